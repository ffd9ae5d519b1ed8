#include "app/main_window.h"

#include "app/header.h"
#include "criteria/criteria_page.h"
#include "db/json_read.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// The scan count after SIM: the restored count, replaced by the restored document's own
// `scan_count` when it has one (null or anything that is not a number reads as 0).
int settled_scan_count(const std::optional<json>& doc, int restored) {
    if (!doc || !doc->is_object())
        return restored;
    const auto it = doc->find("scan_count");
    if (it == doc->end())
        return restored;
    return as_int(*it).value_or(0);
}

} // namespace

void MainWindow::_on_sim_toggled(bool checked) {
    if (checked) {
        if (db && read_flag(*db, "criteria_locked")) {
            page_criteria->set_sim_checked(false, false);
            QMessageBox::information(this, QStringLiteral("SIM"),
                                     QStringLiteral("SIM non disponibile dopo FINISH."));
            return;
        }
        // Already simulating: the backup holds the real event and must not be overwritten by
        // the simulation document.
        if (sim_mode)
            return;
        sim_mode = true;
        _sim_backup = SimBackup{db, db_path, db_dir, scan_count, trial_finished};
        _sim_base.reset();
        _sim_refresh(true);
        _enforce_flow_locks();
        tabs->setCurrentIndex(TAB_RANKING);
        return;
    }

    // Nothing to restore when SIM is not on; the event in memory stays as it is.
    if (!sim_mode)
        return;
    sim_mode = false;
    page_ranking->clear_all();
    if (_sim_backup) {
        db = _sim_backup->db;
        _scan_tally = {};
        db_path = _sim_backup->db_path;
        db_dir = _sim_backup->db_dir;
        scan_count = _sim_backup->scan_count;
        trial_finished = _sim_backup->trial_finished;
    } else {
        db.reset();
        _scan_tally = {};
        db_path.clear();
        db_dir.clear();
        scan_count = 0;
        trial_finished = false;
    }
    scan_count = settled_scan_count(db, scan_count);
    _show_counter(scan_count);
    page_scan->set_scanned_count(scan_count);
    _sim_backup.reset();
    _sim_base.reset();
    if (page_criteria->sim_checked())
        page_criteria->set_sim_checked(false, false);
    _enforce_flow_locks();
    tabs->setCurrentIndex(TAB_CRITERIA);
    _event_changed();
}

SimSeeds MainWindow::_sim_make_base() const {
    return make_sim_seeds();
}

void MainWindow::_sim_refresh(bool init) {
    if (!sim_mode)
        return;
    const QString title = sim_event_title(header->event_title->text());
    const QString date = sim_event_date(header->event_date->text());
    if (init || !_sim_base)
        _sim_base = _sim_make_base();

    db = simulation_document(*_sim_base, _read_criteria_from_ui(), _criteria_read_trial_setup(),
                             title, date);
    _scan_tally = {};
    // Without a path nothing is ever saved while simulating.
    db_path.clear();
    db_dir.clear();
    scan_count = int(_sim_base->size());
    trial_finished = true;
    page_scan->set_scanned_count(scan_count);
    _show_counter(scan_count);

    _rebuild_ranking_basic();
    _recompute_total_column();
    _event_changed();
}
