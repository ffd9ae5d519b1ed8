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
    _begin_change();
    const Outcome<QString> accepted = accept_scan(*db, text, local_timestamp_now(), _scan_tally);
    if (!accepted.ok()) {
        _show_scan_refusal(accepted.error());
        return;
    }
    // A crew accepted while the file cannot be written stays accepted in memory; the counter
    // counts it and the banner and the save indicator say that it is not on disk yet. A crew
    // that would pass one of Open's limits is not accepted at all.
    const bool saved = _save_db();
    if (!_change_withdrawn.isEmpty()) {
        page_scan->meta_box->setText(_change_withdrawn);
        return;
    }
    scan_count = read_int(*db, "scan_count", 0);
    page_scan->set_scanned_count(scan_count);
    _show_counter(scan_count);
    _enforce_flow_locks();
    const QString team = visible_text(accepted.value());
    if (saved)
        show_banner(BannerKind::accepted, QStringLiteral("TEAM %1 OK").arg(team));
    else
        show_banner(BannerKind::refused, QStringLiteral("TEAM %1 NON SALVATO").arg(team));
}

void MainWindow::_show_scan_refusal(const QString& message) {
    page_scan->meta_box->setText(message);
    show_banner(BannerKind::refused, message);
}
