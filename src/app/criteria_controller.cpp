/*
 * Feeds edits on the criteria page to the TRIAL page and, while SIM runs, to the session, which
 * rebuilds its simulated document from them. The page's signals drive it: a changed setup reaches
 * the TRIAL page first and then refresh_sim, while the SIM toggle leads to switch_sim_on or leaves
 * as sim_off_asked. Page and header are read afresh at each call, so no copy here can go stale.
 * The widgets and the session are held as plain pointers and must outlive their use here.
 */
#include "app/criteria_controller.h"

#include "app/event_session.h"
#include "app/header.h"
#include "criteria/criteria.h"
#include "criteria/criteria_page.h"
#include "trial/trial_page.h"

#include <QLineEdit>
#include <QMessageBox>

CriteriaController::CriteriaController(EventSession* session, CriteriaPage* criteria,
                                       TrialPage* trial, Header* header, QWidget* dialogs)
    : _session(session), _criteria(criteria), _trial(trial), _header(header), _dialogs(dialogs) {
    // The page's setup reaches the TRIAL page, which scores with it from then on.
    connect(criteria, &CriteriaPage::trial_setup_changed, this, [this](const TrialSetup& setup) {
        _trial->apply_setup(setup);
        refresh_sim();
    });
    connect(criteria, &CriteriaPage::obstacle_count_changed, this,
            [this](int n) { _trial->set_obstacle_count(n); });
    connect(criteria, &CriteriaPage::criteria_changed, this, [this] { refresh_sim(); });
    connect(criteria, &CriteriaPage::sim_toggled, this, [this](bool on) {
        if (on)
            switch_sim_on();
        else
            emit sim_off_asked();
    });
}

void CriteriaController::switch_sim_on() {
    if (_session->sim())
        return;
    // Heading, setup and criteria go in before sim_on, which builds the simulated document from
    // what the session then holds. The discarded outcomes fail on locked criteria, the condition
    // sim_on itself refuses, so the reason is shown once.
    _session->set_sim_heading(_header->event_title->text(), _header->event_date->text());
    (void)_session->set_setup(_criteria->read_trial_setup());
    (void)_session->set_criteria(_criteria->read_criteria());
    const Outcome<void> on =
        _session->sim_on(_header->event_title->text(), _header->event_date->text());
    if (!on.ok()) {
        _criteria->set_sim_checked(false, false);
        QMessageBox::information(_dialogs, QStringLiteral("SIM"), on.error());
        return;
    }
    emit sim_started();
}

void CriteriaController::refresh_sim() {
    if (!_session->sim())
        return;
    _session->set_sim_heading(_header->event_title->text(), _header->event_date->text());
    // set_setup rebuilds the whole simulation, so an equal setup is skipped. set_criteria rebuilds
    // in any case, which is also what brings a changed heading into the document.
    if (const TrialSetup setup = _criteria->read_trial_setup(); !(setup == _session->setup()))
        (void)_session->set_setup(setup);
    (void)_session->set_criteria(_criteria->read_criteria());
}

QString CriteriaController::summary_text(const QString& title, const QString& allowed_date) const {
    return criteria_summary_text(title, allowed_date, _criteria->read_criteria(),
                                 _criteria->read_trial_setup());
}

bool CriteriaController::confirm(const QString& title, const QString& allowed_date) {
    QMessageBox box(_dialogs);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(tr("Conferma criteri"));
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("Confermi il setup di CRITERIA?"));
    box.setDetailedText(summary_text(title, allowed_date));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
