/*
 * Moves the window between the real event and a simulated one. Switching on sets the real state
 * aside in `_sim_backup`, then `_sim_refresh` puts a generated document in its place and rebuilds
 * counter and ranking from it; switching off goes through `_leave_sim`.
 */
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
        // Order matters: `_sim_refresh` returns at once unless `sim_mode` is set, and it
        // overwrites `event_state()`, so the backup has to be taken before it runs.
        sim_mode = true;
        _sim_backup = event_state();
        _sim_base.reset();
        _sim_refresh(true);
        _enforce_flow_locks();
        tabs->setCurrentIndex(tab_after(StageChange::sim_on, _event_stage()));
        return;
    }

    _leave_sim();
}

SimSeeds MainWindow::_sim_make_base() const {
    return make_sim_seeds();
}

void MainWindow::_sim_refresh(bool init) {
    if (!sim_mode)
        return;
    const QString title = sim_event_title(header->event_title->text());
    const QString date = sim_event_date(header->event_date->text());
    // The crews are drawn at the start and then kept, so a later refresh applies changed criteria,
    // trial setup, title or date to the same crews.
    if (init || !_sim_base)
        _sim_base = _sim_make_base();

    // Without a path nothing is ever saved while simulating.
    event_state() = EventState{.db = simulation_document(*_sim_base, _read_criteria_from_ui(),
                                                         _criteria_read_trial_setup(), title, date),
                               .scan_count = int(_sim_base->size()),
                               .trial_finished = true};
    page_scan->set_scanned_count(scan_count);
    _show_counter(scan_count);

    _rebuild_ranking_basic();
    _recompute_total_column();
    _event_changed();
}
