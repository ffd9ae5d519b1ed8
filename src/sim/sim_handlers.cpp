/*
 * Switches the simulation on and off and, while it runs, keeps the session supplied with the
 * header texts, the setup and the criteria, which are also handed over before sim_on is called.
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
    if (!checked) {
        _leave_sim();
        return;
    }
    if (_session->sim())
        return;
    _session->set_sim_heading(header->event_title->text(), header->event_date->text());
    (void)_session->set_setup(page_criteria->read_trial_setup());
    (void)_session->set_criteria(page_criteria->read_criteria());
    const Outcome<void> on =
        _session->sim_on(header->event_title->text(), header->event_date->text());
    if (!on.ok()) {
        // A refused start unchecks SIM before the message opens, so the page does not show it as
        // on behind the box.
        page_criteria->set_sim_checked(false, false);
        QMessageBox::information(this, QStringLiteral("SIM"), on.error());
        return;
    }
    _enforce_flow_locks();
    tabs->setCurrentIndex(tab_after(StageChange::sim_on, _session->stage()));
}

void MainWindow::_sim_refresh() {
    if (!_session->sim())
        return;
    _session->set_sim_heading(header->event_title->text(), header->event_date->text());
    // The setup is sent only when it differs from the session's; the criteria go every time.
    if (const TrialSetup setup = page_criteria->read_trial_setup(); !(setup == _session->setup()))
        (void)_session->set_setup(setup);
    (void)_session->set_criteria(page_criteria->read_criteria());
}
