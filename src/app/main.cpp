#include "app/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Silences Qt's image input/output messages (the header reads a PNG logo).
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio.*=false");
    QApplication app(argc, argv);
    MainWindow window;
    window.showMaximized();
    return app.exec();
}
