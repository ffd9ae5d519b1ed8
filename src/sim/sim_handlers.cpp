#include "app/main_window.h"

void MainWindow::_on_sim_toggled(bool) {}
SimSeeds MainWindow::_sim_make_base() const {
    return {};
}
void MainWindow::_sim_refresh(bool) {}
