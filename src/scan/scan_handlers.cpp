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

void MainWindow::on_scan(const QString& text) {
    const Outcome<ScanAccepted> accepted = _session->accept_scan(text, local_timestamp_now());
    if (!accepted.ok()) {
        // A change withdrawn at a limit is already shown in the banner.
        if (_session->withdrawn().isEmpty())
            _show_scan_refusal(accepted.error());
        else
            page_scan->meta_box->setText(accepted.error());
        return;
    }
    // A crew accepted while the file cannot be written stays accepted in memory; the counter
    // counts it and the banner and the save indicator say that it is not on disk yet.
    page_scan->set_scanned_count(_session->scan_count());
    _show_counter(_session->scan_count());
    _enforce_flow_locks();
    const QString team = visible_text(accepted.value().team);
    if (accepted.value().saved)
        show_banner(BannerKind::accepted, QStringLiteral("TEAM %1 OK").arg(team));
    else
        show_banner(BannerKind::refused, QStringLiteral("TEAM %1 NON SALVATO").arg(team));
}

void MainWindow::_show_scan_refusal(const QString& message) {
    page_scan->meta_box->setText(message);
    show_banner(BannerKind::refused, message);
}
