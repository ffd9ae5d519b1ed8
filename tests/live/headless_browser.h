#pragma once

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QWebSocket;

// Debian's chromium, headless with a fresh profile, driven over its remote debugging protocol
// on the loopback interface through one page. Every call runs the event loop while it waits,
// so a server on the same thread answers the page.
class HeadlessBrowser {
public:
    // A browser showing an empty page of `width` x `height` CSS pixels as a phone does; null
    // with the reason when chromium is missing or does not start.
    static std::unique_ptr<HeadlessBrowser> start(int width, int height, QString* why);
    ~HeadlessBrowser();

    // Loads `url` and waits until the page and its deferred script have run.
    bool open(const QString& url);
    // The value of a JavaScript expression in the page (a promise is awaited); an undefined
    // value or an exception gives a null value, the exception in last_error().
    QJsonValue evaluate(const QString& expression);
    // Types `text` into the focused field as a keyboard does.
    void type(const QString& text);
    // What the viewport shows.
    QImage screenshot();
    QString last_error() const { return _error; }

    // Every answer the page received as "status url", and every address it asked for, in
    // order, since the page was opened.
    QStringList answers() const { return _answers; }
    QStringList requests() const { return _requests; }

private:
    HeadlessBrowser() = default;
    // Sends a command to the page (or to the browser with an empty session) and waits for its
    // result; empty on an error, the message in _error.
    QJsonObject _command(const QString& method, const QJsonObject& params = {}, bool to_page = true,
                         int timeout_ms = 15000);
    void _received(const QString& message);

    QTemporaryDir _profile;
    QProcess _process;
    std::unique_ptr<QWebSocket> _socket;
    QString _session;
    int _next_id = 0;
    std::vector<std::pair<int, QJsonObject>> _results;
    QStringList _answers;
    QStringList _requests;
    bool _loaded = false;
    QString _error;
};
