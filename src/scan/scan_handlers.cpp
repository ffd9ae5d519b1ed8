#include "app/main_window.h"

#include "db/json_read.h"
#include "scan/scan_pane.h"
#include "scan/scan_rules.h"

#include <QLineEdit>

void MainWindow::on_scan(const QString& text) {
    if (!db)
        return; // the scan field is disabled while no event is open
    const Outcome<QString> accepted = accept_scan(*db, text, local_timestamp_now(), _scan_tally);
    if (!accepted.ok()) {
        page_scan->meta_box->setText(accepted.error());
        return;
    }
    if (!_save_db())
        return; // the crew stays in memory; the next successful save writes it
    scan_count = read_int(*db, "scan_count", 0);
    page_scan->set_scanned_count(scan_count);
    _show_counter(scan_count);
    _enforce_flow_locks();
}
