#include "app/main_window.h"

void MainWindow::_instr_popup_show() {}
void MainWindow::_instr_popup_hide() {}
void MainWindow::_on_instr_lang(const QString&, bool) {}
void MainWindow::_maybe_show_instructions(int, bool) {}
void MainWindow::check_for_update() {}
