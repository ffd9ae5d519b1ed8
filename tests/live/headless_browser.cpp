/*
 * Starts a chromium process and drives one page of it by exchanging JSON messages over a
 * WebSocket. A command goes out with a fresh id, and the event loop then runs until the reply with
 * that id has been stored or the connection drops. The same incoming stream carries page events,
 * which update the load flag and the lists of requests and answers. Commands to the page need the
 * session id obtained while starting, so the browser and its page are set up before anything is
 * loaded, evaluated, typed or captured.
 */
#include "headless_browser.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QWebSocket>
#include <QtTest>

#include <unistd.h>

std::unique_ptr<HeadlessBrowser> HeadlessBrowser::start(int width, int height, QString* why) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        *why = QStringLiteral("chromium (Debian chromium) is not installed");
        return nullptr;
    }
    // From here on an early return destroys the object, and its destructor stops whatever process
    // was already started.
    std::unique_ptr<HeadlessBrowser> browser(new HeadlessBrowser);
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--disable-quic"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"),
                     QStringLiteral("--hide-scrollbars"),
                     QStringLiteral("--user-data-dir=") + browser->_profile.path(),
                     QStringLiteral("--remote-debugging-address=127.0.0.1"),
                     QStringLiteral("--remote-debugging-port=0"),
                     QStringLiteral("--window-size=%1,%2").arg(width).arg(height)};
    // The sandbox needs an unprivileged user; as root (CI) chromium refuses to start with it.
    if (::geteuid() == 0)
        args << QStringLiteral("--no-sandbox");
    args << QStringLiteral("about:blank");
    browser->_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    browser->_process.setStandardErrorFile(QProcess::nullDevice());
    browser->_process.start(chromium, args);
    if (!browser->_process.waitForStarted(10000)) {
        *why = QStringLiteral("chromium does not start: ") + browser->_process.errorString();
        return nullptr;
    }
    // The port and the browser's address, once it listens.
    QFile active(browser->_profile.filePath(QStringLiteral("DevToolsActivePort")));
    // Port 0 lets chromium choose a free port, which it writes to this file with the address path
    // on a second line. The file is reopened at each poll because it may not exist yet or may hold
    // just one line.
    QList<QByteArray> lines;
    (void)QTest::qWaitFor(
        [&] {
            if (active.open(QIODevice::ReadOnly)) {
                lines = active.readAll().trimmed().split('\n');
                active.close();
            }
            return lines.size() == 2 || browser->_process.state() == QProcess::NotRunning;
        },
        30000);
    // The wait also ends when chromium exits early, so the line count decides, not the result of
    // the wait.
    if (lines.size() != 2) {
        *why = QStringLiteral("chromium did not open its debugging port");
        return nullptr;
    }
    browser->_socket = std::make_unique<QWebSocket>();
    QWebSocket* socket = browser->_socket.get();
    QObject::connect(socket, &QWebSocket::textMessageReceived,
                     [b = browser.get()](const QString& message) { b->_received(message); });
    socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2")
                          .arg(QString::fromLatin1(lines[0]), QString::fromLatin1(lines[1]))));
    if (!QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; },
                         10000)) {
        *why = QStringLiteral("cannot reach chromium's debugging port: ") + socket->errorString();
        return nullptr;
    }
    // These two commands go to the browser itself, as no page session exists yet. With "flatten",
    // the page's messages then travel on this same socket, told apart by their sessionId.
    const QJsonObject target = browser->_command(QStringLiteral("Target.createTarget"),
                                                 {{"url", QStringLiteral("about:blank")}}, false);
    const QJsonObject attached =
        browser->_command(QStringLiteral("Target.attachToTarget"),
                          {{"targetId", target.value("targetId")}, {"flatten", true}}, false);
    browser->_session = attached.value("sessionId").toString();
    if (browser->_session.isEmpty()) {
        *why = QStringLiteral("cannot attach to a page: ") + browser->_error;
        return nullptr;
    }
    // Without these two the page sends no load or network events: open() would time out and both
    // lists would stay empty.
    browser->_command(QStringLiteral("Page.enable"));
    browser->_command(QStringLiteral("Network.enable"));
    // A scale factor of 1 makes a screenshot pixel equal a CSS pixel, so page coordinates can be
    // used directly on the image.
    browser->_command(
        QStringLiteral("Emulation.setDeviceMetricsOverride"),
        {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", true}});
    return browser;
}

// Asks chromium to close, waits up to 5 s for it to exit and kills it otherwise. The process must
// be gone before the members are destroyed, since _profile, declared first, goes last and deletes
// the directory chromium writes to.
HeadlessBrowser::~HeadlessBrowser() {
    if (_socket && _socket->state() == QAbstractSocket::ConnectedState)
        _command(QStringLiteral("Browser.close"), {}, false, 3000);
    if (_process.state() != QProcess::NotRunning && !_process.waitForFinished(5000)) {
        _process.kill();
        _process.waitForFinished(5000);
    }
}

// Sorts incoming messages: one with an id is a reply, kept for the _command() waiting for it; the
// rest are events, dropped unless they belong to the page's session.
void HeadlessBrowser::_received(const QString& message) {
    const QJsonObject m = QJsonDocument::fromJson(message.toUtf8()).object();
    if (m.contains("id")) {
        _results.emplace_back(m.value("id").toInt(), m);
        return;
    }
    if (m.value("sessionId").toString() != _session)
        return;
    const QString method = m.value("method").toString();
    const QJsonObject params = m.value("params").toObject();
    if (method == QLatin1String("Page.loadEventFired")) {
        _loaded = true;
    } else if (method == QLatin1String("Network.requestWillBeSent")) {
        _requests << params.value("request").toObject().value("url").toString();
    } else if (method == QLatin1String("Network.responseReceived")) {
        const QJsonObject response = params.value("response").toObject();
        _answers << QString::number(response.value("status").toInt()) + u' ' +
                        response.value("url").toString();
    }
}

// The reply is matched by id, not by arrival, because a command that timed out may still get its
// answer later, while another one is waiting.
QJsonObject HeadlessBrowser::_command(const QString& method, const QJsonObject& params,
                                      bool to_page, int timeout_ms) {
    _error.clear();
    const int id = ++_next_id;
    QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
    if (to_page)
        message.insert("sessionId", _session);
    _socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson()));
    QJsonObject reply;
    const bool got = QTest::qWaitFor(
        [&] {
            for (auto it = _results.begin(); it != _results.end(); ++it)
                if (it->first == id) {
                    reply = it->second;
                    _results.erase(it);
                    return true;
                }
            // A lost connection ends the wait at once with the reply still empty, which is why
            // both conditions are tested below.
            return _socket->state() != QAbstractSocket::ConnectedState;
        },
        timeout_ms);
    if (!got || reply.isEmpty()) {
        _error = method + QStringLiteral(": no answer");
        return {};
    }
    if (reply.contains("error")) {
        _error = method + QStringLiteral(": ") +
                 reply.value("error").toObject().value("message").toString();
        return {};
    }
    // An empty object can also mean success, as for commands that return nothing; _error tells the
    // two apart.
    return reply.value("result").toObject();
}

bool HeadlessBrowser::open(const QString& url) {
    // Reset before navigating, since events of the new page can arrive while the command still
    // waits for its reply. A change of fragment alone fires no load event, so going to the same
    // page with another fragment needs a different page opened in between.
    _loaded = false;
    _answers.clear();
    _requests.clear();
    const QJsonObject navigated = _command(QStringLiteral("Page.navigate"), {{"url", url}});
    if (navigated.isEmpty() || navigated.contains("errorText"))
        return false;
    return QTest::qWaitFor([&] { return _loaded; }, 15000);
}

QJsonValue HeadlessBrowser::evaluate(const QString& expression) {
    // By value, arrays and objects come back as JSON rather than as a handle to an object in the
    // page.
    const QJsonObject result =
        _command(QStringLiteral("Runtime.evaluate"),
                 {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
    // A script that throws is still an answered command, so _command() has left _error empty and
    // the text is taken from the result.
    if (result.contains("exceptionDetails")) {
        _error = result.value("exceptionDetails").toObject().value("text").toString() + u' ' +
                 result.value("exceptionDetails")
                     .toObject()
                     .value("exception")
                     .toObject()
                     .value("description")
                     .toString();
        return {};
    }
    return result.value("result").toObject().value("value");
}

void HeadlessBrowser::type(const QString& text) {
    // Each key event waits for its reply before the next is sent, which keeps the order: "040"
    // makes six commands.
    for (const QChar c : text) {
        const QString key(c);
        _command(QStringLiteral("Input.dispatchKeyEvent"),
                 {{"type", "keyDown"}, {"key", key}, {"text", key}, {"unmodifiedText", key}});
        _command(QStringLiteral("Input.dispatchKeyEvent"), {{"type", "keyUp"}, {"key", key}});
    }
}

QImage HeadlessBrowser::screenshot() {
    const QJsonObject shot =
        _command(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}});
    // A failed capture leaves no data to decode, and the result is a null image.
    return QImage::fromData(QByteArray::fromBase64(shot.value("data").toString().toLatin1()),
                            "PNG");
}
