#include "app/main_window.h"

void MainWindow::on_trial_team_change(const QString&, bool) {}
void MainWindow::on_trial_row_update(int, int, int) {}
bool MainWindow::_is_team_completed(const QString&) const {
    return false;
}
