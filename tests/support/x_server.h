#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

#include "support/test_env.h"

class QProcess;

namespace tq::test {

// A private X server for tests in which focus, activation, window size or real keystrokes
// matter: Xvfb on a display of its own, a small window manager (openbox) on it, and xdotool
// to type and click as an operator does. Everything started here is stopped by the
// destructor.
// One display of the X server: a name (what QScreen::name() reports) and its place.
struct XMonitor {
    QString name;
    QRect geometry;
};

class XServer {
public:
    // Starts Xvfb with one screen of `screen` pixels and the window manager. Returns null and
    // says why in `why_not` when the programs are missing or do not come up.
    static std::unique_ptr<XServer> start(QSize screen, QString* why_not);
    // Starts Xvfb with several displays side by side: one X screen as large as all of them,
    // cut into RandR monitors (the first one primary), which both the window manager (through
    // Xinerama) and Qt (one QScreen each) see as separate displays.
    static std::unique_ptr<XServer> start(const QList<XMonitor>& monitors, QString* why_not);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The display name, for example ":42".
    QString display() const { return _display; }

    // Runs an X client program (xdotool, xprop, …) against this display and waits for it.
    // Returns its exit code, -1 when it did not run; its standard output goes to `out`.
    int run(const QString& program, const QStringList& args, QByteArray* out = nullptr) const;

    // Runs xdotool with `args`; true when it succeeded.
    bool xdotool(const QStringList& args) const;

    // Holds the window manager still (SIGSTOP) and lets it go on (SIGCONT): while it is held,
    // whatever a window asks of it waits, as with a window manager slower than the station.
    bool hold_window_manager() const;
    bool release_window_manager() const;

private:
    XServer() = default;
    QString _display;
    std::unique_ptr<QProcess> _xvfb;
    std::unique_ptr<QProcess> _wm;
};

// The X server of a test program, started by TQ_X_TEST_MAIN before the application object
// exists and stopped after it is gone. Null where it could not start; the application then
// runs offscreen and each test that needs it calls TQ_REQUIRE_X(), which skips it with the
// reason.
XServer* x_server();
QString x_server_missing_reason();

// Starts the test program's X server and points the application at it (DISPLAY and the xcb
// platform); stops it when destroyed.
struct XSession {
    explicit XSession(QSize screen);
    explicit XSession(const QList<XMonitor>& monitors);
    ~XSession();
};

// Two displays side by side: the operator's laptop (1366 x 768, primary) and a television
// (1920 x 1080) to its right.
QList<XMonitor> laptop_and_tv();

} // namespace tq::test

#define TQ_REQUIRE_X()                                                                             \
    do {                                                                                           \
        if (!tq::test::x_server())                                                                 \
            QSKIP(qPrintable(tq::test::x_server_missing_reason()));                                \
    } while (false)

// main() for a widget test on a real X server with a screen of width x height pixels.
#define TQ_X_TEST_MAIN_SIZED(TestObject, width, height)                                            \
    int main(int argc, char** argv) {                                                              \
        tq::test::prepare_environment();                                                           \
        tq::test::XSession x_session(QSize(width, height));                                        \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define TQ_X_TEST_MAIN(TestObject) TQ_X_TEST_MAIN_SIZED(TestObject, 1366, 768)

// main() for a widget test on a real X server with the displays `monitors`.
#define TQ_X_TEST_MAIN_MONITORS(TestObject, monitors)                                              \
    int main(int argc, char** argv) {                                                              \
        tq::test::prepare_environment();                                                           \
        tq::test::XSession x_session(monitors);                                                    \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
