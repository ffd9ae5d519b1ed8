/*
 * Routes the main window's style sheet through one shared function.
 */
#include "app/style.h"

#include "app/main_window.h"

QString station_style_sheet() {
    return QString();
}

void MainWindow::apply_styles() {
    setStyleSheet(station_style_sheet());
}
