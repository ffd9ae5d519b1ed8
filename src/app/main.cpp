#include "app/main_window.h"
#include "app/station_arguments.h"
#include "app/version.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {

void write_to(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// The station's icon at every size built into the program (data/CMakeLists.txt), so the
// window shows it wherever the program runs from, installed or not.
QIcon station_icon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/tq-ranking/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

// tq-ranking [FILE]: the station, with FILE opened at start as File > Open opens it.
int main(int argc, char** argv) {
    // Silences Qt's image input/output messages (the header reads a PNG logo).
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio.*=false");
    QApplication app(argc, argv);
    // Read once Qt has taken its own options (-platform, -display, ...).
    const Outcome<StationArguments> arguments =
        read_station_arguments(QCoreApplication::arguments());
    if (!arguments.ok()) {
        write_to(stderr,
                 QStringLiteral("tq-ranking: %1\n\n%2").arg(arguments.error(), station_usage()));
        return 2;
    }
    if (arguments.value().help) {
        write_to(stdout, station_usage());
        return 0;
    }
    if (arguments.value().version) {
        write_to(stdout, QStringLiteral("tq-ranking %1\n").arg(QLatin1String(APP_VERSION)));
        return 0;
    }
    // Ties the window to the installed desktop entry (its name and icon in the desktop's menu).
    QGuiApplication::setDesktopFileName(QStringLiteral("tq-ranking"));
    QApplication::setWindowIcon(station_icon());
    MainWindow window;
    window.showMaximized();
    if (!arguments.value().file.isEmpty())
        window.open_start_file(arguments.value().file);
    return app.exec();
}
