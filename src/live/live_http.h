#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The station's own small HTTP/1.1 responder for the live results: what a request asks, the
// limits a request must keep, and the bytes of the answer. No sockets here; the server feeds
// the bytes it has received and writes the bytes it is given.

// Request line and headers together may take this many bytes; more is answered 431.
inline constexpr qsizetype LIVE_MAX_HEAD_BYTES = 8192;
// Connections served at once; one more is closed at once.
inline constexpr int LIVE_MAX_CONNECTIONS = 1024;
// Above this many open connections, a client address may hold at most LIVE_MAX_PER_CLIENT:
// its next connection closes its own oldest one, never another client's.
inline constexpr int LIVE_SHARED_ABOVE = 512;
inline constexpr int LIVE_MAX_PER_CLIENT = 32;
// A connection that has not completed a request this long after it opened, or after its last
// answer, is closed (slow, idle and half-open clients).
inline constexpr int LIVE_IDLE_TIMEOUT_MS = 5000;

// What the start of a connection's received bytes holds.
struct HttpRequestHead {
    enum class State {
        Incomplete, // the head has not ended yet and is still within the limit
        Complete,   // a well-formed head; `method` and `path` are set
        Rejected    // answered with `status`, then the connection is closed
    };
    State state = State::Incomplete;
    int status = 0;    // for Rejected: 400, 413, 431 or 505
    QByteArray method; // as sent, case-sensitive
    QByteArray path;   // the request target without its query
    bool keep_alive = false;
    qsizetype length = 0; // bytes the head took, its ending blank line included
};

// Reads the head of the first request in `received`. A request that carries a body (a
// non-zero Content-Length, any Transfer-Encoding) is Rejected with 413: nothing is ever
// written through this server. Lines may end with CRLF or a bare LF.
HttpRequestHead parse_request_head(QByteArrayView received);

// The bodies the station serves, rebuilt when the event changes.
struct LiveBodies {
    QByteArray page;         // GET /
    QByteArray script;       // GET /app.js
    QByteArray style;        // GET /app.css
    QByteArray results_json; // GET /results.json
    QByteArray results_csv;  // GET /results.csv
    QByteArray icon;         // GET /favicon.ico; not found while empty
};

// One answer: the status line and headers, then the body (empty for HEAD). `close` asks the
// server to close the connection once both are written.
struct HttpAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;
    bool close = false;
};

// The answer to a Complete or Rejected request head: the six resources to GET and HEAD,
// 404 for any other path, 405 for any other method, the status of a rejected head.
HttpAnswer answer_request(const HttpRequestHead& request, const LiveBodies& bodies);

// The status line and headers of an answer: content type and length, no caching, the
// same-origin content policy, no type sniffing, and whether the connection stays open.
QByteArray response_head(int status, QByteArrayView content_type, qsizetype content_length,
                         bool keep_alive);
