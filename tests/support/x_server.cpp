#include "support/x_server.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace tq::test {

namespace {

std::unique_ptr<XServer>& session_server() {
    static std::unique_ptr<XServer> server;
    return server;
}

QString& session_reason() {
    static QString reason;
    return reason;
}

void stop(QProcess* process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

} // namespace

std::unique_ptr<XServer> XServer::start(QSize screen, QString* why_not) {
    return start(QList<XMonitor>{{QString(), QRect(QPoint(0, 0), screen)}}, why_not);
}

std::unique_ptr<XServer> XServer::start(const QList<XMonitor>& monitors, QString* why_not) {
    auto fail = [why_not](const QString& reason) {
        if (why_not)
            *why_not = reason;
        return std::unique_ptr<XServer>();
    };
    if (monitors.isEmpty())
        return fail(QStringLiteral("no display asked for"));
    QStringList programs{QStringLiteral("Xvfb"), QStringLiteral("openbox"),
                         QStringLiteral("xdotool"), QStringLiteral("xprop")};
    if (monitors.size() > 1)
        programs << QStringLiteral("xrandr");
    for (const QString& program : programs)
        if (QStandardPaths::findExecutable(program).isEmpty())
            return fail(QStringLiteral("%1 is not installed (scripts/deps.sh test installs it)")
                            .arg(program));
    QRect whole;
    for (const XMonitor& monitor : monitors)
        whole |= monitor.geometry;
    const QSize screen = QSize(whole.right() + 1, whole.bottom() + 1);

    std::unique_ptr<XServer> x(new XServer);
    // Xvfb picks a free display itself and writes its number on the given descriptor once
    // it accepts connections, so there is no race with other servers on the machine.
    x->_xvfb = std::make_unique<QProcess>();
    x->_xvfb->setProcessChannelMode(QProcess::SeparateChannels);
    x->_xvfb->setStandardErrorFile(QProcess::nullDevice());
    x->_xvfb->start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!x->_xvfb->waitForStarted(10000))
        return fail(QStringLiteral("Xvfb did not start"));
    QByteArray number;
    const QDeadlineTimer deadline(15000);
    while (!number.contains('\n') && !deadline.hasExpired()) {
        if (x->_xvfb->state() == QProcess::NotRunning)
            return fail(QStringLiteral("Xvfb stopped before it accepted connections"));
        x->_xvfb->waitForReadyRead(200);
        number += x->_xvfb->readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return fail(QStringLiteral("Xvfb gave no display number in time"));
    x->_display = u':' + QString::fromLatin1(number.trimmed());

    // The displays are RandR monitors of the one X screen. They last because the server does
    // not reset when its last client leaves (-noreset). The first takes over the automatic
    // monitor of Xvfb's only output, so that it is the primary display.
    if (monitors.size() > 1) {
        QByteArray listed;
        x->run(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")}, &listed);
        // " 0: +screen 3286/869x1080/286+0+0  screen": the output is the last word.
        QString output;
        for (const QByteArray& line : listed.split('\n'))
            if (line.trimmed().startsWith("0:"))
                output = QString::fromLatin1(line.simplified().split(' ').last());
        if (output.isEmpty())
            return fail(QStringLiteral("Xvfb reports no RandR output"));
        const auto mm = [](int pixels) { return pixels * 254 / 960; }; // at 96 dpi
        for (qsizetype i = 0; i < monitors.size(); ++i) {
            const QRect& g = monitors[i].geometry;
            const QString place = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                      .arg(g.width())
                                      .arg(mm(g.width()))
                                      .arg(g.height())
                                      .arg(mm(g.height()))
                                      .arg(g.x())
                                      .arg(g.y());
            if (x->run(QStringLiteral("xrandr"),
                       {QStringLiteral("--setmonitor"), monitors[i].name, place,
                        i == 0 ? output : QStringLiteral("none")}) != 0)
                return fail(
                    QStringLiteral("xrandr could not make the display %1").arg(monitors[i].name));
        }
        x->run(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")}, &listed);
        if (!listed.startsWith(QStringLiteral("Monitors: %1").arg(monitors.size()).toLatin1()))
            return fail(QStringLiteral("Xvfb did not keep the displays: ") +
                        QString::fromLatin1(listed.simplified()));
    }

    x->_wm = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x->_display);
    x->_wm->setProcessEnvironment(env);
    x->_wm->setStandardOutputFile(QProcess::nullDevice());
    x->_wm->setStandardErrorFile(QProcess::nullDevice());
    x->_wm->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!x->_wm->waitForStarted(10000))
        return fail(QStringLiteral("openbox did not start"));
    // The window manager is ready once it has announced itself on the root window.
    const QDeadlineTimer wm_deadline(15000);
    for (;;) {
        QByteArray out;
        x->run(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &out);
        if (out.contains("window id"))
            break;
        if (wm_deadline.hasExpired() || x->_wm->state() == QProcess::NotRunning)
            return fail(QStringLiteral("openbox did not take over the display"));
        QThread::msleep(20);
    }
    return x;
}

XServer::~XServer() {
    stop(_wm.get());
    stop(_xvfb.get());
}

int XServer::run(const QString& program, const QStringList& args, QByteArray* out) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), _display);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    // The tested window lives in this process: once it exists it goes on handling its events
    // while the client types, as it would with a real keyboard.
    const bool finished =
        QCoreApplication::instance()
            ? QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 120000)
            : p.waitForFinished(120000);
    if (!finished) {
        p.kill();
        p.waitForFinished(3000);
        return -1;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool XServer::xdotool(const QStringList& args) const {
    return run(QStringLiteral("xdotool"), args) == 0;
}

bool XServer::hold_window_manager() const {
    if (!_wm || _wm->processId() <= 0)
        return false;
    const auto pid = pid_t(_wm->processId());
    // Whether the server answers a client within `ms`; the station's own events wait, since
    // they could ask the server something themselves.
    const auto answers = [this](int ms) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), _display);
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (p.waitForFinished(ms))
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        p.kill();
        p.waitForFinished(3000);
        return false;
    };
    // Stopped while it holds the server (a grab around managing a window), it would stop
    // every client; then it is let go on until it has finished, and stopped again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::kill(pid, SIGSTOP) != 0)
            return false;
        if (answers(1000))
            return true;
        ::kill(pid, SIGCONT);
        answers(10000);
    }
    return false;
}

bool XServer::release_window_manager() const {
    return _wm && _wm->processId() > 0 && ::kill(pid_t(_wm->processId()), SIGCONT) == 0;
}

XServer* x_server() {
    return session_server().get();
}

QString x_server_missing_reason() {
    return session_reason();
}

XSession::XSession(QSize screen)
    : XSession(QList<XMonitor>{{QString(), QRect(QPoint(0, 0), screen)}}) {}

XSession::XSession(const QList<XMonitor>& monitors) {
    QString why;
    session_server() = XServer::start(monitors, &why);
    if (!session_server()) {
        session_reason() = QStringLiteral("no X server for this test: ") + why;
        return;
    }
    qputenv("DISPLAY", session_server()->display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("TQ_UI_SCALE"); // the look follows the real screen
}

XSession::~XSession() {
    session_server().reset();
}

QList<XMonitor> laptop_and_tv() {
    return {{QStringLiteral("laptop"), QRect(0, 0, 1366, 768)},
            {QStringLiteral("tv"), QRect(1366, 0, 1920, 1080)}};
}

} // namespace tq::test
