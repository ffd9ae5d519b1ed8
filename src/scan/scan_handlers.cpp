#include "app/main_window.h"

#include "db/json_read.h"
#include "scan/scan_pane.h"
#include "scan/scan_rules.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

namespace {

// How long the outcome of a scan stays over the page.
constexpr int SCAN_BANNER_MS = 3000;

} // namespace

bool MainWindow::_scanning_open() const {
    return flow_locks(_event_stage()).scan_input;
}

void MainWindow::on_scan(const QString& text) {
    // A line can reach here after the SCAN closed: one held while a dialog that closed it
    // was open.
    if (!_scanning_open()) {
        _show_scan_refusal(QStringLiteral("SCAN chiuso — QR rifiutato"));
        return;
    }
    const Outcome<QString> accepted = accept_scan(*db, text, local_timestamp_now(), _scan_tally);
    if (!accepted.ok()) {
        _show_scan_refusal(accepted.error());
        return;
    }
    // A crew accepted while the file cannot be written stays accepted in memory; the counter
    // counts it and the banner and the save indicator say that it is not on disk yet.
    const bool saved = _save_db();
    scan_count = read_int(*db, "scan_count", 0);
    page_scan->set_scanned_count(scan_count);
    _show_counter(scan_count);
    _enforce_flow_locks();
    _show_scan_banner(QStringLiteral("TEAM %1 %2")
                          .arg(visible_text(accepted.value()),
                               saved ? QStringLiteral("OK") : QStringLiteral("NON SALVATO")),
                      saved);
}

void MainWindow::_show_scan_refusal(const QString& message) {
    page_scan->meta_box->setText(message);
    _show_scan_banner(message, false);
    QApplication::beep();
}

void MainWindow::_build_scan_banner() {
    scan_banner = new QLabel(tabs);
    scan_banner->setObjectName(QStringLiteral("scanBanner"));
    scan_banner->setTextFormat(Qt::PlainText);
    scan_banner->setAlignment(Qt::AlignCenter);
    scan_banner->setWordWrap(true);
    scan_banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    scan_banner->hide();
    _banner_timer = new QTimer(this);
    _banner_timer->setSingleShot(true);
    _banner_timer->setInterval(SCAN_BANNER_MS);
    connect(_banner_timer, &QTimer::timeout, scan_banner, &QLabel::hide);
}

void MainWindow::_show_scan_banner(const QString& text, bool ok) {
    scan_banner->setText(text);
    scan_banner->setProperty("outcome", ok ? QStringLiteral("ok") : QStringLiteral("refused"));
    scan_banner->style()->unpolish(scan_banner);
    scan_banner->style()->polish(scan_banner);
    _place_scan_banner();
    scan_banner->show();
    scan_banner->raise();
    _banner_timer->start();
}

void MainWindow::_place_scan_banner() {
    if (!scan_banner)
        return;
    // Across the page, below the tab bar, in the middle of the page's height.
    const int margin = 24;
    const int width = std::max(0, tabs->width() - 2 * margin);
    const int height = std::min(scan_banner->heightForWidth(width), tabs->height());
    const int top = std::max(0, (tabs->height() - height) / 2);
    scan_banner->setGeometry(margin, top, width, std::max(height, 0));
}
