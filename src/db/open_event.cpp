#include "app/main_window.h"

void MainWindow::open_db_dialog() {}
void MainWindow::open_db_file(const QString&) {}
void MainWindow::_migrate_db() {}
