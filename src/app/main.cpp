#include "app/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Silences Qt's image input/output messages (the header reads a PNG logo).
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio.*=false");
    QApplication app(argc, argv);
    // Ties the window to the installed desktop entry (its name and icon in the desktop's menu).
    QGuiApplication::setDesktopFileName(QStringLiteral("tq-ranking"));
    MainWindow window;
    window.showMaximized();
    return app.exec();
}
