#include "app/main_window.h"

void MainWindow::print_pdf_dialog() {}
void MainWindow::print_criteria_pdf(QPrinter*, QPainter*) {}
void MainWindow::print_ranking_pdf(QPrinter*, QPainter*) {}
