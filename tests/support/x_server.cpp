#include "support/x_server.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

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
    auto fail = [why_not](const QString& reason) {
        if (why_not)
            *why_not = reason;
        return std::unique_ptr<XServer>();
    };
    for (const char* program : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return fail(QStringLiteral("%1 is not installed (scripts/deps.sh installs it)")
                            .arg(QString::fromLatin1(program)));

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

XServer* x_server() {
    return session_server().get();
}

QString x_server_missing_reason() {
    return session_reason();
}

XSession::XSession(QSize screen) {
    QString why;
    session_server() = XServer::start(screen, &why);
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

} // namespace tq::test
