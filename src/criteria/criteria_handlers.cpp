/*
 * Links the main window to the criteria page, which is asked for the criteria and the trial setup
 * each time they are needed. A setup pushed from there is passed to the trial page and followed by
 * _sim_refresh. The summary and the confirmation dialog use what the page holds at the moment of
 * the call.
 */
#include "app/main_window.h"

#include "criteria/criteria.h"
#include "criteria/criteria_page.h"
#include "trial/trial_page.h"

#include <QMessageBox>

json MainWindow::_read_criteria_from_ui() const {
    return page_criteria->read_criteria();
}

void MainWindow::_on_criteria_changed() {
    _sim_refresh();
}

TrialSetup MainWindow::_criteria_read_trial_setup() const {
    return page_criteria->read_trial_setup();
}

void MainWindow::_criteria_apply_trial_setup(const QList<int>& attempt_points,
                                             const QStringList& names, int kd, int rv, int n_obst,
                                             bool locked) {
    page_criteria->apply_trial_setup(attempt_points, names, kd, rv, n_obst, locked);
}

void MainWindow::_criteria_push_trial_setup() {
    page_criteria->push_trial_setup();
}

void MainWindow::_on_criteria_setup_pushed(const TrialSetup& setup) {
    // While there is no trial page the setup is dropped and no refresh follows.
    if (!page_trial)
        return;
    // Applied first, so the refresh runs with the new setup already on the trial page.
    page_trial->apply_setup(setup);
    _on_criteria_changed();
}

QString MainWindow::_criteria_summary_text(const QString& title,
                                           const QString& allowed_date) const {
    return criteria_summary_text(title, allowed_date, _read_criteria_from_ui(),
                                 _criteria_read_trial_setup());
}

bool MainWindow::_criteria_confirm_dialog(const QString& title, const QString& allowed_date) {
    QMessageBox box(this);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Conferma criteri"));
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("Confermi il setup di CRITERIA?"));
    box.setDetailedText(_criteria_summary_text(title, allowed_date));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Escape counts as Cancel, so only OK returns true.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
