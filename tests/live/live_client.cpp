/*
 * Talks raw HTTP to a local server from the test's own thread: each wait runs the Qt event loop,
 * and signal handlers gather the answer's bytes in one buffer meanwhile. The buffer is parsed
 * again from its start at each check, until a whole answer is there or the connection ends. A port
 * is found by a short trial listen, and QR images are read by an outside program.
 */
#include "live_client.h"

#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

int free_loopback_port() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // The listener closes on return, so the port is free but not reserved; another process may
    // take it before the caller does.
    return probe.serverPort();
}

LiveReply parse_live_reply(const QByteArray& data, bool head_only, qsizetype* used) {
    LiveReply reply;
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> status_line = lines.front().trimmed().split(' ');
    if (status_line.size() < 2)
        return reply;
    reply.status = status_line[1].toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            reply.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                 lines[i].mid(colon + 1).trimmed());
    }
    // A HEAD answer announces the length a GET would send, so counting it would wait for bytes
    // that don't come. A missing header reads as 0.
    const qsizetype length = head_only ? 0 : reply.headers.value("content-length").toLongLong();
    // Status and headers may already be filled in here; only answered tells that the body is
    // whole.
    if (data.size() < end + 4 + length)
        return reply;
    reply.body = data.mid(end + 4, length);
    reply.answered = true;
    if (used)
        *used = end + 4 + length;
    return reply;
}

LiveReply live_request(int port, const QByteArray& request, int timeout_ms, int wait_close_ms) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    QByteArray received;
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] {
        // Bytes that arrive together with the close must be taken before closed ends the waiting.
        if (socket.isOpen())
            received += socket.readAll();
        closed = true;
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&] { closed = true; });
    if (!QTest::qWaitFor(
            [&] { return socket.state() == QAbstractSocket::ConnectedState || closed; },
            timeout_ms) ||
        closed)
        return {};
    socket.write(request);
    const bool head_only = request.startsWith("HEAD ");
    LiveReply reply;
    (void)QTest::qWaitFor(
        [&] {
            reply = parse_live_reply(received, head_only);
            return reply.answered || closed;
        },
        timeout_ms);
    if (wait_close_ms > 0)
        (void)QTest::qWaitFor([&] { return closed; }, wait_close_ms);
    reply.closed = closed;
    return reply;
}

LiveReply live_get(int port, const QByteArray& path, const QByteArray& method) {
    return live_request(port, method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

QString decode_with_zbar(const QImage& image) {
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        return {};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (!image.save(path))
        return {};
    QProcess p;
    p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
