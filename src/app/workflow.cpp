#include "app/main_window.h"

#include "app/header.h"

#include <QLineEdit>

void MainWindow::lock_criteria_and_open_scan() {}
void MainWindow::enable_trial_and_ranking() {}
void MainWindow::on_trial_finish() {}
void MainWindow::reset_new_event() {}
void MainWindow::_enforce_flow_locks() {}
bool MainWindow::_save_db() {
    return false;
}
void MainWindow::_warn(const QString&, const QString&) {}
void MainWindow::_show_counter(int count) {
    header->counter->setText(QStringLiteral("%1").arg(count, 3, 10, QChar(u'0')));
}
