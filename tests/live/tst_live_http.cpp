/*
 * Checks the HTTP layer without a socket: raw request bytes go through parse_request_head, and the
 * head it returns goes with a set of bodies into answer_request, whose status, head bytes, body
 * and close flag are compared. Complete, rejected and incomplete heads are covered first, then the
 * answers built from them. Pipelined input is walked by the length each parse reports. The cases
 * are table rows: a slot whose name ends in _data fills the table for the slot of the same name,
 * so the two must be renamed together.
 */
#include "live/live_http.h"
#include "support/test_env.h"

#include <QCoreApplication>

namespace {

using State = HttpRequestHead::State;

LiveBodies sample_bodies() {
    LiveBodies bodies;
    bodies.page = "<!DOCTYPE html><p>page</p>";
    bodies.script = "\"use strict\";";
    bodies.style = "body{}";
    bodies.results_json = "{\"event\":null}";
    bodies.results_csv = "position,team\r\n";
    // The length 4 is needed because the bytes start with a zero: without it the constructor would
    // stop there and give an empty array. The whole icon is 8 bytes with zeros inside, so an
    // answer that cut a body at a zero byte would show.
    bodies.icon = QByteArray("\0\0\1\0", 4) + "icon";
    return bodies;
}

// The value of one header line of an answer's head, or a null array.
QByteArray header_value(const QByteArray& head, const QByteArray& name) {
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    // The colon is part of the match below, so a name that is just the beginning of a longer one
    // does not match. The first match is returned.
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith(name.toLower() + ':'))
            return l.mid(name.size() + 1).trimmed();
    }
    return {};
}

} // namespace

class tst_live_http : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void rejects_data();
    void rejects();
    void waits_for_the_end_of_the_head_data();
    void waits_for_the_end_of_the_head();
    void head_limit_is_exact();
    void pipelined_requests_are_read_one_at_a_time();
    void answers_data();
    void answers();
    void icon_not_found_without_one();
    void every_answer_carries_the_policy_headers_data();
    void every_answer_carries_the_policy_headers();
};

void tst_live_http::parses_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("keep_alive");
    QTest::newRow("plain GET") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n")
                               << QByteArray("GET") << QByteArray("/") << true;
    QTest::newRow("HEAD") << QByteArray("HEAD /results.json HTTP/1.1\r\nHost: x\r\n\r\n")
                          << QByteArray("HEAD") << QByteArray("/results.json") << true;
    QTest::newRow("query dropped") << QByteArray("GET /results.json?t=17 HTTP/1.1\r\n\r\n")
                                   << QByteArray("GET") << QByteArray("/results.json") << true;
    QTest::newRow("connection close") << QByteArray("GET / HTTP/1.1\r\nConnection: close\r\n\r\n")
                                      << QByteArray("GET") << QByteArray("/") << false;
    // The header name is in lower case and the value is a list, so the parser has to compare names
    // without case and find Close as one item among several.
    QTest::newRow("connection list with close")
        << QByteArray("GET / HTTP/1.1\r\nconnection: Upgrade, Close\r\n\r\n") << QByteArray("GET")
        << QByteArray("/") << false;
    QTest::newRow("1.0 closes by default")
        << QByteArray("GET / HTTP/1.0\r\n\r\n") << QByteArray("GET") << QByteArray("/") << false;
    QTest::newRow("1.0 keep-alive")
        << QByteArray("GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n") << QByteArray("GET")
        << QByteArray("/") << true;
    QTest::newRow("bare LF lines") << QByteArray("GET /app.js HTTP/1.1\nHost: x\n\n")
                                   << QByteArray("GET") << QByteArray("/app.js") << true;
    // The skipped blank lines count towards the length: parses() expects the size of the whole
    // request, the 4 leading bytes included, since a caller moves on by that number.
    QTest::newRow("blank lines before the request")
        << QByteArray("\r\n\r\nGET /app.css HTTP/1.1\r\n\r\n") << QByteArray("GET")
        << QByteArray("/app.css") << true;
    // A length of 0 leaves nothing to read after the head, so this is accepted, while a length of
    // 1 is refused with 413 in rejects_data().
    QTest::newRow("zero content length is no body")
        << QByteArray("GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n") << QByteArray("GET")
        << QByteArray("/") << true;
    QTest::newRow("absolute form")
        << QByteArray("GET http://10.0.0.2:8080/results.csv HTTP/1.1\r\n\r\n") << QByteArray("GET")
        << QByteArray("/results.csv") << true;
    QTest::newRow("other method still parses")
        << QByteArray("DELETE /results.json HTTP/1.1\r\n\r\n") << QByteArray("DELETE")
        << QByteArray("/results.json") << true;
}

void tst_live_http::parses() {
    QFETCH(QByteArray, request);
    const HttpRequestHead head = parse_request_head(request);
    QCOMPARE(head.state, State::Complete);
    QTEST(head.method, "method");
    QTEST(head.path, "path");
    QTEST(head.keep_alive, "keep_alive");
    // No request here has bytes after its head, so the length must equal the full size. One less
    // would leave a line feed before the next request, one more would eat its first letter.
    QCOMPARE(head.length, request.size());
}

void tst_live_http::rejects_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // The padding alone is as long as the whole head may be, so with the request line added the
    // limit is passed whatever its value.
    const QByteArray big_header = "X-Pad: " + QByteArray(LIVE_MAX_HEAD_BYTES, 'a') + "\r\n";
    QTest::newRow("body by length")
        << QByteArray("POST /results.json HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello") << 413;
    QTest::newRow("GET with a body")
        << QByteArray("GET / HTTP/1.1\r\nContent-Length: 1\r\n\r\nx") << 413;
    QTest::newRow("chunked body")
        << QByteArray("PUT / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n")
        << 413;
    QTest::newRow("headers over 8 KiB, ended")
        << QByteArray("GET / HTTP/1.1\r\n" + big_header + "\r\n") << 431;
    // Here the blank line is missing. The parser must refuse once the limit is passed instead of
    // reporting Incomplete, or the caller would go on buffering.
    QTest::newRow("headers over 8 KiB, never ended")
        << QByteArray("GET / HTTP/1.1\r\n" + big_header) << 431;
    QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << 400;
    QTest::newRow("two blanks") << QByteArray("GET  / HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("relative target") << QByteArray("GET results.json HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("not HTTP") << QByteArray("GET / FTP/1.1\r\n\r\n") << 400;
    QTest::newRow("HTTP/2 in text") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505;
    QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nHost x\r\n\r\n") << 400;
    QTest::newRow("blank before colon") << QByteArray("GET / HTTP/1.1\r\nHost : x\r\n\r\n") << 400;
    QTest::newRow("folded header") << QByteArray("GET / HTTP/1.1\r\nX-A: 1\r\n  2\r\n\r\n") << 400;
    QTest::newRow("length not a number")
        << QByteArray("GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n") << 400;
    // The lengths disagree on where the next request begins: straight after the head by the first,
    // 4 bytes later by the second. The expected status is 400, not the 413 that a lone length
    // above 0 brings.
    QTest::newRow("two different lengths")
        << QByteArray("GET / HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 4\r\n\r\n") << 400;
    QTest::newRow("control character in target") << QByteArray("GET /\x01 HTTP/1.1\r\n\r\n") << 400;
}

void tst_live_http::rejects() {
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    const HttpRequestHead head = parse_request_head(request);
    QCOMPARE(head.state, State::Rejected);
    QCOMPARE(head.status, status);
    // The rejected head goes on to answer_request as it is: a refusal is answered too, with the
    // status the parser chose. It must also close the connection, since after a refused head there
    // is no sure place where a next request starts.
    const HttpAnswer answer = answer_request(head, sample_bodies());
    QCOMPARE(answer.status, status);
    QVERIFY(answer.close);
    QVERIFY(answer.head.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '));
    QCOMPARE(header_value(answer.head, "Connection"), QByteArray("close"));
}

void tst_live_http::waits_for_the_end_of_the_head_data() {
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("half a request line") << QByteArray("GET /res");
    QTest::newRow("no blank line yet") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n");
    // Blank lines ahead of a request are skipped, so two of them alone are not an empty head but a
    // request that has not started.
    QTest::newRow("blank lines only") << QByteArray("\r\n\r\n");
    // The text before the padding is 19 bytes, so 19 + limit - 24 makes the row 5 bytes short of
    // the limit. The 4 bytes that would end the head still fit, so the parser has to wait.
    QTest::newRow("just under the limit")
        << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(LIVE_MAX_HEAD_BYTES - 24, 'a'));
}

void tst_live_http::waits_for_the_end_of_the_head() {
    QFETCH(QByteArray, received);
    QCOMPARE(parse_request_head(received).state, State::Incomplete);
}

void tst_live_http::head_limit_is_exact() {
    const QByteArray start = "GET / HTTP/1.1\r\nX-Pad: ";
    const QByteArray end = "\r\n\r\n";
    // The request line and header name take 23 bytes and the end 4, so the padding is the limit
    // less 27 and the total is the limit exactly. The closing blank line counts towards it.
    const QByteArray at_limit =
        start + QByteArray(LIVE_MAX_HEAD_BYTES - start.size() - end.size(), 'a') + end;
    QCOMPARE(at_limit.size(), LIVE_MAX_HEAD_BYTES);
    QCOMPARE(parse_request_head(at_limit).state, State::Complete);
    // One more 'a' goes in after the header name, which gives a well-formed head of limit + 1
    // bytes: its size is the only cause for the 431.
    const QByteArray over = start + 'a' + at_limit.mid(start.size());
    QCOMPARE(parse_request_head(over).status, 431);
}

void tst_live_http::pipelined_requests_are_read_one_at_a_time() {
    const QByteArray first = "GET /results.json HTTP/1.1\r\nHost: x\r\n\r\n";
    const QByteArray second = "HEAD /app.js HTTP/1.1\r\nHost: x\r\n\r\n";
    // The first request is 39 bytes and the second 34, so the parses start at 0, 39 and 73. Each
    // length counts from the start of the view passed in, not of the whole buffer, which is why
    // the two are added for the third start.
    const QByteArray both = first + second + "GET /res";
    const HttpRequestHead a = parse_request_head(both);
    QCOMPARE(a.path, QByteArray("/results.json"));
    QCOMPARE(a.length, first.size());
    const HttpRequestHead b = parse_request_head(QByteArrayView(both).sliced(a.length));
    QCOMPARE(b.method, QByteArray("HEAD"));
    QCOMPARE(b.path, QByteArray("/app.js"));
    QCOMPARE(parse_request_head(QByteArrayView(both).sliced(a.length + b.length)).state,
             State::Incomplete);
}

void tst_live_http::answers_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("body");
    const LiveBodies b = sample_bodies();
    const QByteArray html = "text/html; charset=utf-8";
    const QByteArray text = "text/plain; charset=utf-8";
    QTest::newRow("page") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 200 << html << b.page;
    QTest::newRow("script") << QByteArray("GET /app.js HTTP/1.1\r\n\r\n") << 200
                            << QByteArray("text/javascript; charset=utf-8") << b.script;
    QTest::newRow("style") << QByteArray("GET /app.css HTTP/1.1\r\n\r\n") << 200
                           << QByteArray("text/css; charset=utf-8") << b.style;
    QTest::newRow("json") << QByteArray("GET /results.json HTTP/1.1\r\n\r\n") << 200
                          << QByteArray("application/json") << b.results_json;
    QTest::newRow("csv") << QByteArray("GET /results.csv HTTP/1.1\r\n\r\n") << 200
                         << QByteArray("text/csv; charset=utf-8") << b.results_csv;
    QTest::newRow("icon") << QByteArray("GET /favicon.ico HTTP/1.1\r\n\r\n") << 200
                          << QByteArray("image/x-icon") << b.icon;
    QTest::newRow("HEAD of the page")
        << QByteArray("HEAD / HTTP/1.1\r\n\r\n") << 200 << html << QByteArray();
    QTest::newRow("unknown path") << QByteArray("GET /index.html HTTP/1.1\r\n\r\n") << 404 << text
                                  << QByteArray("404 Not Found\n");
    QTest::newRow("no file of the disk") << QByteArray("GET /../../etc/passwd HTTP/1.1\r\n\r\n")
                                         << 404 << text << QByteArray("404 Not Found\n");
    QTest::newRow("case matters") << QByteArray("GET /RESULTS.JSON HTTP/1.1\r\n\r\n") << 404 << text
                                  << QByteArray("404 Not Found\n");
    QTest::newRow("HEAD of unknown path")
        << QByteArray("HEAD /x HTTP/1.1\r\n\r\n") << 404 << text << QByteArray();
    QTest::newRow("POST without body") << QByteArray("POST /results.json HTTP/1.1\r\n\r\n") << 405
                                       << text << QByteArray("405 Method Not Allowed\n");
    QTest::newRow("lower-case get") << QByteArray("get / HTTP/1.1\r\n\r\n") << 405 << text
                                    << QByteArray("405 Method Not Allowed\n");
    // The target * does not begin with a slash yet has to parse as Complete, where "results.json"
    // is rejected as a relative target. The 405 then comes from the method.
    QTest::newRow("OPTIONS *") << QByteArray("OPTIONS * HTTP/1.1\r\n\r\n") << 405 << text
                               << QByteArray("405 Method Not Allowed\n");
}

void tst_live_http::answers() {
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    const HttpRequestHead head = parse_request_head(request);
    QCOMPARE(head.state, State::Complete);
    const HttpAnswer answer = answer_request(head, sample_bodies());
    QCOMPARE(answer.status, status);
    QVERIFY(answer.head.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '));
    QVERIFY(answer.head.endsWith("\r\n\r\n"));
    QTEST(header_value(answer.head, "Content-Type"), "type");
    QCOMPARE(answer.body, body);
    // HEAD announces the length GET would send.
    const HttpAnswer as_get = answer_request(
        parse_request_head(QByteArray(request).replace("HEAD ", "GET ")), sample_bodies());
    // For HEAD / the body is empty, yet the header must say 26, the size of the page. In the rows
    // without HEAD the replacement changes nothing, and the announced length is compared with the
    // size of the body sent.
    QCOMPARE(header_value(answer.head, "Content-Length"), QByteArray::number(as_get.body.size()));
    QVERIFY(!answer.close);
    QCOMPARE(header_value(answer.head, "Connection"), QByteArray("keep-alive"));
    QCOMPARE(header_value(answer.head, "Allow").isNull(), status != 405);
    if (status == 405)
        QCOMPARE(header_value(answer.head, "Allow"), QByteArray("GET, HEAD"));
}

void tst_live_http::icon_not_found_without_one() {
    LiveBodies bodies = sample_bodies();
    // With an empty icon the path must give the same answer as an unknown one, rather than a 200
    // with no bytes.
    bodies.icon.clear();
    const HttpAnswer answer =
        answer_request(parse_request_head("GET /favicon.ico HTTP/1.1\r\n\r\n"), bodies);
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.body, QByteArray("404 Not Found\n"));
}

void tst_live_http::every_answer_carries_the_policy_headers_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("200") << QByteArray("GET /results.json HTTP/1.1\r\n\r\n");
    QTest::newRow("HEAD") << QByteArray("HEAD /app.css HTTP/1.1\r\n\r\n");
    QTest::newRow("404") << QByteArray("GET /nope HTTP/1.1\r\n\r\n");
    QTest::newRow("405") << QByteArray("PUT / HTTP/1.1\r\n\r\n");
    QTest::newRow("413") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\n");
    QTest::newRow("431") << QByteArray("GET / HTTP/1.1\r\n") + QByteArray(9000, 'a');
    QTest::newRow("close asked") << QByteArray("GET / HTTP/1.0\r\n\r\n");
}

void tst_live_http::every_answer_carries_the_policy_headers() {
    QFETCH(QByteArray, request);
    // The status is not compared here: the row names just say which one is meant. Connection is
    // compared with the close flag, so the header a client reads and the flag the caller acts on
    // must agree.
    const HttpAnswer answer = answer_request(parse_request_head(request), sample_bodies());
    QCOMPARE(header_value(answer.head, "Cache-Control"), QByteArray("no-store"));
    QCOMPARE(header_value(answer.head, "Content-Security-Policy"),
             QByteArray("default-src 'self'"));
    QCOMPARE(header_value(answer.head, "X-Content-Type-Options"), QByteArray("nosniff"));
    QCOMPARE(header_value(answer.head, "Connection"),
             QByteArray(answer.close ? "close" : "keep-alive"));
}

TQ_TEST_CORE_MAIN(tst_live_http)
#include "tst_live_http.moc"
