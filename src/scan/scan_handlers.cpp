#include "app/main_window.h"

void MainWindow::on_scan(const QString&) {}
