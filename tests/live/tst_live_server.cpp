/*
 * Runs a real LiveServer on a loopback port and talks to it through client sockets in the same
 * process. Most tests make a Running, which sets the bodies and starts listening, then call
 * live_get or live_request for one exchange, or hold their own socket and feed what arrives to
 * parse_live_reply. Waits use qWaitFor or processEvents where sockets need events processed to
 * make progress. Timeouts, connection limits, port changes and stop() are checked by the server's
 * counters and by the state the client sees. The QR code tests stand apart and need no server.
 */
#include "live/live_server.h"
#include "live/qr_code.h"
#include "live_client.h"
#include "support/test_env.h"

#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

LiveBodies bodies(const QByteArray& json) {
    LiveBodies b;
    b.page = "<!DOCTYPE html><p>page</p>";
    b.script = "\"use strict\";";
    b.style = "body{}";
    b.results_json = json;
    b.results_csv = "position,team\r\n1,7\r\n";
    b.icon = QByteArray("\0\0\1\0", 4) + "icon";
    return b;
}

// A server listening on a free port with sample bodies.
struct Running {
    LiveServer server;
    int port = free_loopback_port();
    // The members are initialised before this body runs, so the port is known when start() is
    // called. The bodies go in first, so that even the earliest request finds them. A failed start
    // just prints a warning, which leaves it to the test's own checks to fail.
    Running() {
        server.set_bodies(bodies("{\"n\":1}"));
        const Outcome<void> started = server.start(port);
        if (!started.ok())
            qWarning() << "cannot start:" << started.error();
    }
};

// A loopback connection to the server, from the client address `from`.
std::unique_ptr<QTcpSocket> open_connection(int port,
                                            const QString& from = QStringLiteral("127.0.0.1")) {
    auto socket = std::make_unique<QTcpSocket>();
    // Binding to a source address before connecting decides which client the server counts this
    // connection for. The socket is returned while it may still be connecting: callers wait for it
    // or for the server's count.
    socket->bind(QHostAddress(from));
    socket->connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket;
}

// A body of `size` bytes that no shifted copy of itself matches.
QByteArray large_body(qsizetype size, char seed) {
    QByteArray body(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        // The arithmetic wraps at 32 bits, as unsigned types do. The top byte is taken because the
        // low bits of such a generator repeat early: the lowest byte would come round again after
        // at most 256 steps, and a body shifted by 256 bytes would then look right.
        state = state * 1664525u + 1013904223u;
        body[i] = char(state >> 24);
    }
    return body;
}

} // namespace

class tst_live_server : public QObject {
    Q_OBJECT
private slots:
    void serves_every_path_data();
    void serves_every_path();
    void refusals_over_the_socket_data();
    void refusals_over_the_socket();
    void keeps_the_connection_for_the_next_request();
    void pipelined_requests_answered_in_order();
    void new_bodies_are_served_at_once();
    void large_bodies_sent_whole_data();
    void large_bodies_sent_whole();
    void client_gone_in_the_middle_of_a_large_body();
    void idle_connection_closed();
    void slow_request_closed_though_it_trickles();
    void stop_closes_the_port();
    void busy_port_refused_with_reason();
    void moving_to_a_busy_port_keeps_the_old_one();
    void qr_code_decodes_to_the_text_data();
    void qr_code_decodes_to_the_text();
    void qr_view_draws_a_readable_code();
    // Last: the thousand connections they open linger for a while, holding loopback ports a
    // later test could choose.
    void at_most_1024_connections_data();
    void at_most_1024_connections();
    void one_client_holds_its_share_above_512();
};

void tst_live_server::serves_every_path_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("body");
    const LiveBodies b = bodies("{\"n\":1}");
    QTest::newRow("/") << QByteArray("GET") << QByteArray("/") << 200
                       << QByteArray("text/html; charset=utf-8") << b.page;
    QTest::newRow("/app.js") << QByteArray("GET") << QByteArray("/app.js") << 200
                             << QByteArray("text/javascript; charset=utf-8") << b.script;
    QTest::newRow("/app.css") << QByteArray("GET") << QByteArray("/app.css") << 200
                              << QByteArray("text/css; charset=utf-8") << b.style;
    QTest::newRow("/results.json") << QByteArray("GET") << QByteArray("/results.json") << 200
                                   << QByteArray("application/json") << b.results_json;
    QTest::newRow("/results.csv") << QByteArray("GET") << QByteArray("/results.csv") << 200
                                  << QByteArray("text/csv; charset=utf-8") << b.results_csv;
    QTest::newRow("HEAD /results.json") << QByteArray("HEAD") << QByteArray("/results.json") << 200
                                        << QByteArray("application/json") << QByteArray();
    QTest::newRow("/favicon.ico") << QByteArray("GET") << QByteArray("/favicon.ico") << 200
                                  << QByteArray("image/x-icon") << b.icon;
    QTest::newRow("404") << QByteArray("GET") << QByteArray("/robots.txt") << 404
                         << QByteArray("text/plain; charset=utf-8")
                         << QByteArray("404 Not Found\n");
}

void tst_live_server::serves_every_path() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    Running r;
    QVERIFY(r.server.is_running());
    const LiveReply reply = live_get(r.port, path, method);
    QVERIFY(reply.answered);
    QTEST(reply.status, "status");
    QTEST(reply.headers.value("content-type"), "type");
    QTEST(reply.body, "body");
    QCOMPARE(reply.headers.value("cache-control"), QByteArray("no-store"));
    QCOMPARE(reply.headers.value("content-security-policy"), QByteArray("default-src 'self'"));
    QCOMPARE(reply.headers.value("x-content-type-options"), QByteArray("nosniff"));
}

void tst_live_server::refusals_over_the_socket_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("closes");
    // A 405 leaves the connection open because its head was read whole and no body follows. In the
    // 413 row the bytes abcd stand where a next request would start, so that one closes, as do the
    // other heads the parser refuses.
    QTest::newRow("405") << QByteArray("DELETE /results.json HTTP/1.1\r\n\r\n") << 405 << false;
    QTest::newRow("413") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcd") << 413
                         << true;
    QTest::newRow("431") << QByteArray("GET / HTTP/1.1\r\nX-Pad: ") + QByteArray(9000, 'a') +
                                "\r\n\r\n"
                         << 431 << true;
    QTest::newRow("431 without an end")
        << QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(20000, 'a') << 431 << true;
    QTest::newRow("400") << QByteArray("HELLO\r\n\r\n") << 400 << true;
}

void tst_live_server::refusals_over_the_socket() {
    QFETCH(QByteArray, request);
    QFETCH(bool, closes);
    Running r;
    const LiveReply reply = live_request(r.port, request, 5000, closes ? 5000 : 0);
    QVERIFY(reply.answered);
    QTEST(reply.status, "status");
    QCOMPARE(reply.closed, closes);
    QCOMPARE(reply.headers.value("connection"), QByteArray(closes ? "close" : "keep-alive"));
    // The server goes on serving.
    QCOMPARE(live_get(r.port, "/results.json").status, 200);
}

void tst_live_server::keeps_the_connection_for_the_next_request() {
    Running r;
    auto socket = open_connection(r.port);
    QByteArray received;
    connect(socket.get(), &QTcpSocket::readyRead, this, [&] { received += socket->readAll(); });
    QVERIFY(socket->waitForConnected(5000));
    for (const QByteArray path : {"/results.json", "/results.csv"}) {
        // Cleared before each request, or the first answer would still be in the buffer and
        // satisfy the wait for the second.
        received.clear();
        socket->write("GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
        LiveReply reply;
        QVERIFY(
            QTest::qWaitFor([&] { return (reply = parse_live_reply(received, false)).answered; }));
        QCOMPARE(reply.status, 200);
    }
    QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(r.server.connection_count(), 1);
}

void tst_live_server::pipelined_requests_answered_in_order() {
    Running r;
    auto socket = open_connection(r.port);
    QByteArray received;
    connect(socket.get(), &QTcpSocket::readyRead, this, [&] { received += socket->readAll(); });
    QVERIFY(socket->waitForConnected(5000));
    // Four requests in one write, so that later ones can arrive before the first is answered. Only
    // the last asks to close, and the disconnect then marks the end of the data.
    socket->write(
        "GET /results.csv HTTP/1.1\r\n\r\nHEAD /app.js HTTP/1.1\r\n\r\n"
        "GET /nothing HTTP/1.1\r\n\r\nGET /results.json HTTP/1.1\r\nConnection: close\r\n\r\n");
    QVERIFY(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
    received += socket->readAll();
    QList<int> statuses;
    QList<QByteArray> payloads;
    qsizetype used = 0;
    // The answer to HEAD announces the length of the script without sending it, so the parser has
    // to be told, or it would take the next answer for the body. The order must match the requests
    // above.
    const bool heads[] = {false, true, false, false};
    for (bool head_only : heads) {
        qsizetype n = 0;
        const LiveReply reply = parse_live_reply(received.mid(used), head_only, &n);
        QVERIFY(reply.answered);
        statuses << reply.status;
        payloads << reply.body;
        used += n;
    }
    QCOMPARE(statuses, QList<int>({200, 200, 404, 200}));
    QCOMPARE(payloads[0], QByteArray("position,team\r\n1,7\r\n"));
    QCOMPARE(payloads[1], QByteArray());
    QCOMPARE(payloads[3], QByteArray("{\"n\":1}"));
    // Bytes left over would mean a body sent for HEAD or something sent after the last answer.
    QCOMPARE(used, received.size());
}

void tst_live_server::new_bodies_are_served_at_once() {
    Running r;
    QCOMPARE(live_get(r.port, "/results.json").body, QByteArray("{\"n\":1}"));
    r.server.set_bodies(bodies("{\"n\":2}"));
    QCOMPARE(live_get(r.port, "/results.json").body, QByteArray("{\"n\":2}"));
}

void tst_live_server::large_bodies_sent_whole_data() {
    QTest::addColumn<bool>("slow");       // the client's window is small: the station must wait
    QTest::addColumn<bool>("replaced");   // new bodies while the first answer is being sent
    QTest::addColumn<bool>("close_last"); // the last request asks to close
    QTest::newRow("kept connection") << false << false << false;
    QTest::newRow("client reads slowly") << true << false << false;
    QTest::newRow("bodies replaced while sending") << true << true << false;
    QTest::newRow("closed after the last") << true << false << true;
}

void tst_live_server::large_bodies_sent_whole() {
    QFETCH(bool, slow);
    QFETCH(bool, replaced);
    QFETCH(bool, close_last);
    Running r;
    // Larger than what the system buffers on a loopback connection.
    LiveBodies first = bodies(large_body(12 << 20, 'j'));
    first.results_csv = large_body(200 << 10, 'c');
    first.page = large_body(64 << 10, 'p');
    r.server.set_bodies(first);
    // Seven bytes longer than the first and made from another seed, so a length or a piece taken
    // from the wrong set shows. The csv and page of this set are the short ones, unlike those of
    // the first.
    LiveBodies second = bodies(large_body((12 << 20) + 7, 'k'));

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(r.port));
    QVERIFY(socket.waitForConnected(5000));
    if (slow)
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 65536);
    QByteArray received;
    const auto take = [&] { received += socket.readAll(); };
    // Pipelined: a large body, a small one, two more large ones and the first again.
    socket.write(QByteArray("GET /results.json HTTP/1.1\r\n\r\nGET /app.css HTTP/1.1\r\n\r\n"
                            "GET /results.csv HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n") +
                 "GET /results.json HTTP/1.1\r\n" +
                 (close_last ? "Connection: close\r\n\r\n" : "\r\n"));
    QElapsedTimer clock;
    const QList<QByteArray> before = {first.results_json, first.style, first.results_csv,
                                      first.page, first.results_json};
    // The first answer began before the exchange and keeps its old body; the four after it begin
    // later and take the new ones.
    const QList<QByteArray> after = {first.results_json, second.style, second.results_csv,
                                     second.page, second.results_json};
    if (replaced) {
        // One pass of the loop at a time until the first answer has begun.
        const qint64 answers = r.server.answers_served();
        clock.start();
        while (r.server.answers_served() == answers && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        // The count must be exactly one higher. Had a second answer begun already, it would have
        // been made from the old bodies and the expectations in the list "after" would not fit.
        QCOMPARE(r.server.answers_served(), answers + 1);
        r.server.set_bodies(second);
    }
    const QList<QByteArray>& expected = replaced ? after : before;
    QList<QByteArray> got;
    QList<int> statuses;
    qsizetype used = 0;
    // The loop turns without a pause, so that the client takes what the small window lets
    // through at once.
    clock.start();
    while (got.size() < before.size() && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        take();
        // One read can finish several answers, so whole ones are taken out until the rest is
        // incomplete; used then points at the start of the next. The outer loop ends at five
        // answers or after 30 seconds.
        while (got.size() < before.size()) {
            qsizetype n = 0;
            const LiveReply reply = parse_live_reply(received.mid(used), false, &n);
            if (!reply.answered)
                break;
            statuses << reply.status;
            got << reply.body;
            used += n;
        }
    }
    // This has to come before the bodies are compared: after a timeout the list is shorter than
    // five, the comparison fails and ends the test, and got[i] is not read past its end.
    QCOMPARE(statuses, QList<int>(before.size(), 200));
    // Each answer whole, from the bodies as they were when it began: the first one's from
    // the bodies it began with, though they were replaced while it was sent.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(got[i] == expected[i], qPrintable(QStringLiteral("answer %1").arg(i)));
    QCOMPARE(used, received.size());
    if (close_last) {
        QVERIFY(QTest::qWaitFor([&] {
            take();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }));
        QCOMPARE(socket.bytesAvailable(), 0);
    } else {
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(r.server.connection_count(), 1);
    }
}

void tst_live_server::client_gone_in_the_middle_of_a_large_body() {
    Running r;
    const LiveBodies large = bodies(large_body(8 << 20, 'g'));
    r.server.set_bodies(large);
    for (int i = 0; i < 3; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(r.port));
        QVERIFY(socket.waitForConnected(5000));
        // Both buffers are made small, Qt's own and the system's, so that the client does not take
        // in the 8 MiB while it waits and the server is still sending when the connection is
        // dropped.
        socket.setReadBufferSize(4096);
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        socket.write("GET /results.json HTTP/1.1\r\n\r\n");
        QVERIFY(QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 5000));
        socket.abort(); // the rest cannot be sent: the station goes on
        QVERIFY(QTest::qWaitFor([&] { return r.server.connection_count() == 0; }, 5000));
    }
    const LiveReply reply = live_get(r.port, "/results.json");
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body == large.results_json);
}

void tst_live_server::idle_connection_closed() {
    Running r;
    r.server.set_idle_timeout_ms(300);
    auto idle = open_connection(r.port);
    // The count has to reach 1 first. Without this a count of 0 at the end could also mean that
    // the connection was never taken in.
    QVERIFY(QTest::qWaitFor([&] { return r.server.connection_count() == 1; }));
    QVERIFY(QTest::qWaitFor([&] { return idle->state() == QAbstractSocket::UnconnectedState; }));
    QCOMPARE(r.server.connection_count(), 0);
}

void tst_live_server::slow_request_closed_though_it_trickles() {
    Running r;
    r.server.set_idle_timeout_ms(400);
    auto slow = open_connection(r.port);
    QVERIFY(slow->waitForConnected(5000));
    QElapsedTimer clock;
    clock.start();
    // The request is 236 bytes, 36 of them before the padding, and has no blank line at its end.
    // At 20 ms a byte it would take about 4720 ms, more than the 4000 ms of the wait, so the bytes
    // cannot run out first.
    const QByteArray request = "GET /results.json HTTP/1.1\r\nX-Slow: " + QByteArray(200, 'a');
    qsizetype sent = 0;
    // One byte every 20 ms never completes the head; the deadline does not move.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // sent * 20 is the due time of the next byte: byte 0 goes almost at once, byte 10
            // after 200 ms. The state is checked first, since a closed socket takes no more
            // writes.
            if (slow->state() == QAbstractSocket::ConnectedState && sent < request.size() &&
                clock.elapsed() > sent * 20)
                slow->write(request.mid(sent++, 1));
            return slow->state() == QAbstractSocket::UnconnectedState;
        },
        4000));
    // Part of the request must be left, which shows that the close cut it short. With a deadline
    // of 400 ms that is expected after some 20 bytes.
    QVERIFY(sent < request.size());
}

void tst_live_server::at_most_1024_connections_data() {
    QTest::addColumn<QString>("newcomer");
    QTest::addColumn<bool>("served");
    // A client already at its share closes its own oldest; a new one is turned away.
    QTest::newRow("a client holding its share") << "127.0.0.2" << true;
    QTest::newRow("a client holding none") << "127.0.0.60" << false;
}

void tst_live_server::at_most_1024_connections() {
    // A thousand loopback connections linger after the test and take ports the suite's other
    // live tests choose; they run on request (TQ_VENUE_TESTS=1), beside the serving benchmark.
    if (qEnvironmentVariable("TQ_VENUE_TESTS") != QLatin1String("1"))
        QSKIP("a thousand loopback connections: set TQ_VENUE_TESTS=1 to run");
    QFETCH(QString, newcomer);
    QFETCH(bool, served);
    // Both ends of each connection belong to this process, so a full server needs more than 2048
    // open descriptors.
    Running r;
    // 512 from one client, then 16 clients with 32 each: the server is full.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < LIVE_SHARED_ABOVE; ++i)
        held.push_back(open_connection(r.port));
    // This wait fixes the order: one client may pass its share of 32 only while the total is
    // within 512, so its connections must be in before the others arrive.
    QVERIFY(
        QTest::qWaitFor([&] { return r.server.connection_count() == LIVE_SHARED_ABOVE; }, 10000));
    // 16 times 32 adds 512 and makes 1024. Each of these clients stops right at its share, so none
    // of them pushes out a connection of its own.
    for (int c = 0; c < 16; ++c)
        for (int i = 0; i < LIVE_MAX_PER_CLIENT; ++i)
            held.push_back(open_connection(r.port, QStringLiteral("127.0.0.%1").arg(2 + c)));
    QVERIFY(QTest::qWaitFor([&] { return r.server.connection_count() == LIVE_MAX_CONNECTIONS; },
                            10000));
    // The vector keeps the order of opening: index 512 is the oldest connection of the first of
    // the 16 clients, index 0 the oldest of the client that holds 512.
    QTcpSocket* oldest_of_2 = held[LIVE_SHARED_ABOVE].get();
    QTcpSocket* first_of_1 = held.front().get();

    LiveReply reply;
    {
        QTcpSocket socket;
        QVERIFY(socket.bind(QHostAddress(newcomer)));
        socket.connectToHost(QHostAddress::LocalHost, quint16(r.port));
        QByteArray received;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { received += socket.readAll(); });
        // Connecting succeeds even when the server is full, because the system completes the
        // handshake before the server sees the connection. Being turned away shows only as a close
        // without an answer.
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET /results.json HTTP/1.1\r\n\r\n");
        (void)QTest::qWaitFor(
            [&] {
                reply = parse_live_reply(received, false);
                return reply.answered || socket.state() == QAbstractSocket::UnconnectedState;
            },
            5000);
        QCOMPARE(reply.answered, served);
        QCOMPARE(r.server.connection_count(), LIVE_MAX_CONNECTIONS);
    }
    // Only the newcomer's own oldest went, never another client's.
    if (served)
        QVERIFY(QTest::qWaitFor(
            [&] { return oldest_of_2->state() == QAbstractSocket::UnconnectedState; }));
    else
        QCOMPARE(oldest_of_2->state(), QAbstractSocket::ConnectedState);
    // This client holds 512, sixteen times the share, and still loses nothing: going over the
    // share costs a client a connection when it opens a new one itself, not when others arrive.
    QCOMPARE(first_of_1->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(r.server.connection_count(QHostAddress(QStringLiteral("127.0.0.1"))),
             LIVE_SHARED_ABOVE);
}

void tst_live_server::one_client_holds_its_share_above_512() {
    // A thousand loopback connections linger after the test and take ports the suite's other
    // live tests choose; they run on request (TQ_VENUE_TESTS=1), beside the serving benchmark.
    if (qEnvironmentVariable("TQ_VENUE_TESTS") != QLatin1String("1"))
        QSKIP("a thousand loopback connections: set TQ_VENUE_TESTS=1 to run");
    Running r;
    std::vector<std::unique_ptr<QTcpSocket>> held;
    // This opens 552 connections: number 513 closes number 1, and so on until number 552 closes
    // number 40. The newest 512 must be the ones left.
    for (int i = 0; i < LIVE_SHARED_ABOVE + 40; ++i)
        held.push_back(open_connection(r.port));
    // Up to 512 it may hold them all; beyond, each new one closes its oldest.
    QVERIFY(QTest::qWaitFor(
        [&] {
            int closed = 0;
            for (int i = 0; i < 40; ++i)
                closed += held[std::size_t(i)]->state() == QAbstractSocket::UnconnectedState;
            return closed == 40;
        },
        10000));
    QCOMPARE(r.server.connection_count(), LIVE_SHARED_ABOVE);
    for (std::size_t i = 40; i < held.size(); ++i)
        QCOMPARE(held[i]->state(), QAbstractSocket::ConnectedState);
    // Another client is still served, and keeps its connections.
    std::vector<std::unique_ptr<QTcpSocket>> other;
    // These 32 lie above the 512 already held and bring the total to 544. They stay because this
    // client does not exceed its share.
    for (int i = 0; i < LIVE_MAX_PER_CLIENT; ++i)
        other.push_back(open_connection(r.port, QStringLiteral("127.0.0.2")));
    QVERIFY(QTest::qWaitFor(
        [&] { return r.server.connection_count() == LIVE_SHARED_ABOVE + LIVE_MAX_PER_CLIENT; }));
    QByteArray received;
    connect(other.front().get(), &QTcpSocket::readyRead, this,
            [&] { received += other.front()->readAll(); });
    other.front()->write("GET /results.json HTTP/1.1\r\n\r\n");
    QVERIFY(QTest::qWaitFor([&] { return parse_live_reply(received, false).answered; }));
    QCOMPARE(r.server.connection_count(QHostAddress(QStringLiteral("127.0.0.2"))),
             LIVE_MAX_PER_CLIENT);
}

void tst_live_server::stop_closes_the_port() {
    Running r;
    auto open = open_connection(r.port);
    QVERIFY(QTest::qWaitFor([&] { return r.server.connection_count() == 1; }));
    r.server.stop();
    QVERIFY(!r.server.is_running());
    // The count is 0 as soon as stop() returns, while the client learns of the close only when
    // events are processed.
    QCOMPARE(r.server.connection_count(), 0);
    QVERIFY(QTest::qWaitFor([&] { return open->state() == QAbstractSocket::UnconnectedState; }));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(r.port));
    QVERIFY(!probe.waitForConnected(3000));
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
}

void tst_live_server::busy_port_refused_with_reason() {
    QTcpServer squatter;
    // Port 0 lets the system choose a free one, and listening on every IPv4 address keeps that
    // port busy for the server started below.
    QVERIFY(squatter.listen(QHostAddress::AnyIPv4, 0));
    LiveServer server;
    const Outcome<void> busy = server.start(squatter.serverPort());
    QVERIFY(!busy.ok());
    QVERIFY(!server.is_running());
    QVERIFY2(!busy.error().isEmpty(), "the reason is given");
    // Here 0 is an invalid port, not a request for a free one. 70000 is above 65535 and must be
    // refused as it is: cut to 16 bits it would turn into 4464.
    QVERIFY(!server.start(0).ok());
    QVERIFY(!server.start(70000).ok());
}

void tst_live_server::moving_to_a_busy_port_keeps_the_old_one() {
    Running r;
    QTcpServer squatter;
    QVERIFY(squatter.listen(QHostAddress::AnyIPv4, 0));
    // The failed start must leave the old listener alone, so port() still gives the first port and
    // requests to it are answered. Only a start that succeeds moves the server, with no stop() in
    // between.
    QVERIFY(!r.server.start(squatter.serverPort()).ok());
    QVERIFY(r.server.is_running());
    QCOMPARE(r.server.port(), r.port);
    QCOMPARE(live_get(r.port, "/").status, 200);
    const int next = free_loopback_port();
    QVERIFY(r.server.start(next).ok());
    QCOMPARE(r.server.port(), next);
    QCOMPARE(live_get(next, "/").status, 200);
}

void tst_live_server::qr_code_decodes_to_the_text_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("private address") << "http://192.168.1.20:8080/";
    QTest::newRow("long address") << "http://172.16.254.199:65535/";
    QTest::newRow("loopback") << "http://127.0.0.1:8080/";
}

void tst_live_server::qr_code_decodes_to_the_text() {
    QFETCH(QString, text);
    const QrMatrix matrix = qr_encode(text.toUtf8());
    QVERIFY(matrix.size >= 21);
    // Version 1 has 21 modules a side and version 2 has 25, so size - 17 is 4, 8 and so on.
    QCOMPARE((matrix.size - 17) % 4, 0); // a QR version's side: 17 + 4 per version
    const QString decoded = decode_with_zbar(qr_image(matrix, 6));
    if (decoded.isNull())
        QSKIP("zbarimg (Debian zbar-tools) is not installed");
    QCOMPARE(decoded, text);
}

void tst_live_server::qr_view_draws_a_readable_code() {
    QrCodeView view;
    view.resize(300, 260);
    view.set_text(QStringLiteral("http://10.0.0.5:8080/"));
    QImage shot = view.grab().toImage();
    // Whole pixels per module, the quiet zone white all round.
    const int modules = view.matrix().size + 2 * QR_QUIET_ZONE;
    // With 33 modules, for example, px is 260 / 33 = 7, the code is 231 pixels wide, left is 34
    // and top is 14. The height is used because it is the smaller side. These positions hold when
    // the grabbed image has one pixel per unit of the widget.
    const int px = 260 / modules;
    const int left = (300 - modules * px) / 2, top = (260 - modules * px) / 2;
    for (int i = 0; i < QR_QUIET_ZONE * px; ++i) {
        QCOMPARE(shot.pixelColor(left + i, top + modules * px / 2), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(left + modules * px / 2, top + i), QColor(Qt::white));
    }
    // The finder pattern's corner module is dark.
    QCOMPARE(shot.pixelColor(left + QR_QUIET_ZONE * px, top + QR_QUIET_ZONE * px),
             QColor(Qt::black));
    // Decoding the drawn image tests the encoder and the view together; the pixel checks before it
    // have run even where the decoder is missing.
    const QString decoded = decode_with_zbar(shot);
    if (decoded.isNull())
        QSKIP("zbarimg (Debian zbar-tools) is not installed");
    QCOMPARE(decoded, QStringLiteral("http://10.0.0.5:8080/"));
}

TQ_TEST_MAIN(tst_live_server)
#include "tst_live_server.moc"
