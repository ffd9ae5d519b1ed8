// Opening a saved event: File ▸ Open…

#include "app/main_window.h"

#include "app/header.h"
#include "app/widget_helpers.h"
#include "criteria/criteria_page.h"
#include "criteria/toggle_card.h"
#include "db/event_file.h"
#include "db/migration.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "trial/trial_page.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

void MainWindow::open_db_dialog() {
    if (!_may_drop_event())
        return;
    QString folder = db_dir;
    if (folder.isEmpty() && !db_path.isEmpty())
        folder = QFileInfo(db_path).absolutePath();
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Apri database"), folder,
                                                      QStringLiteral("TQ Ranking (*.tqr.json)"),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    open_db_file(path);
}

void MainWindow::open_db_file(const QString& path) {
    Outcome<EventFile> opened = open_event_file(path);
    if (!opened.ok()) {
        page_scan->meta_box->setText(QLatin1String(OPEN_FAILURE_PREFIX) + opened.error());
        return;
    }

    // The crew in progress belongs to the event that was open: it ends before the other is
    // taken over, so nothing of it reaches the new file.
    page_trial->end_crew();
    if (sim_mode) {
        // The switch-off restores the earlier state.
        if (page_criteria->sim_checked())
            page_criteria->set_sim_checked(false, true);
        else
            _on_sim_toggled(false);
        page_ranking->clear_all();
    }

    const EventView before_migration = read_event_view(opened.value().doc);
    db = std::move(opened.value().doc);
    _set_view_only(opened.value().read_only);
    _scan_tally = {};
    trial_finished = before_migration.trial_closed;
    db_path = path;
    db_dir = QFileInfo(path).absolutePath();
    scan_count = before_migration.scan_count;
    page_scan->finish_btn->setEnabled(scan_count > 0 && !before_migration.scan_closed);
    header->event_title->setText(before_migration.title);
    _show_counter(scan_count);

    if (!_migrate_db())
        return;

    const EventView view = read_event_view(*db);
    // The TEAMS list of the opened event: its completed crews, added, sorted and marked once.
    page_trial->set_scanned_teams({});
    page_trial->mark_completed(view.completed_teams);

    page_criteria->show_stored_criteria(view);

    const TrialSetup& setup = view.setup;
    page_trial->show_stored_setup(setup, view.n);

    if (view.allowed_date.size() == 6) {
        header->event_date->setText(ddmmyy(view.allowed_date));
        _lock_header_field(header->event_date, true);
    }

    page_criteria->set_locked(true);
    page_criteria->set_sim_checked(false, false);
    _criteria_apply_trial_setup(setup.attempt_points, setup.obstacle_names, setup.kd_penalty,
                                setup.rv_penalty, view.n, true);

    // A view-only event is opened for its rankings and sheets: no stage can go on.
    const int tab = tab_after(StageChange::open, _event_stage());
    if (tabs->currentIndex() == tab)
        _on_tab_changed(tab); // the page shows the opened event, not the one before
    else
        tabs->setCurrentIndex(tab);
    _enforce_flow_locks();

    // The count label follows the opened event whichever tab is current.
    page_scan->scanned_label->setText(QStringLiteral("crew scanned %1").arg(scan_count));
    if (tabs->currentIndex() == TAB_SCAN) {
        page_scan->set_scanned_count(scan_count);
        QTimer::singleShot(0, page_scan->scan_input, [this] { page_scan->scan_input->setFocus(); });
    }
}

bool MainWindow::_migrate_db() {
    if (!db)
        return true;
    migrate_event_document(*db);
    if (view_only) {
        // Brought up to date in memory only; the pages and screens still follow the event.
        _event_changed();
        return true;
    }
    return _save_db();
}

void MainWindow::_set_view_only(bool on) {
    if (view_only == on)
        return;
    view_only = on;
    emit view_only_changed(on);
}
