#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>

// A plain HTTP client for the live server's tests, on the loopback interface only. It runs
// the event loop while it waits, so a server on the same thread answers.

struct LiveReply {
    bool answered = false; // a whole answer arrived
    int status = 0;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    bool closed = false; // the server closed the connection after the answer
};

// A free TCP port of the loopback interface, at the time of asking.
int free_loopback_port();

// Sends `request` as it is to 127.0.0.1:`port` and reads one answer (a HEAD answer has no
// body). Waits up to `timeout_ms`, then also for the connection to close for `wait_close_ms`.
LiveReply live_request(int port, const QByteArray& request, int timeout_ms = 5000,
                       int wait_close_ms = 0);

// GET or HEAD of `path`.
LiveReply live_get(int port, const QByteArray& path, const QByteArray& method = "GET");

// The whole answers in `data` (status, headers, body by Content-Length); `head_only` for
// answers to HEAD.
LiveReply parse_live_reply(const QByteArray& data, bool head_only, qsizetype* used = nullptr);

// What zbarimg (Debian zbar-tools) reads in the image, or a null text when it cannot run.
QString decode_with_zbar(const QImage& image);
