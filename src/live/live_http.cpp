/*
 * Turns received bytes into a request head, and a request head into a ready answer, without
 * touching a socket. parse_request_head returns a default head while the closing blank line has
 * yet to come, a Rejected one with its status when the request is refused, and a Complete one
 * otherwise. answer_request then matches method and path against a fixed set of bodies; normal and
 * error answers alike get their header from response_head. Nothing is kept between calls, so the
 * caller holds the bytes and passes them again from the start when more arrive.
 */
#include "live/live_http.h"

#include <QList>

#include <optional>

namespace {

bool is_token_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool is_token(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (!is_token_char(c))
            return false;
    return true;
}

// Strips blanks and tabs, the optional whitespace HTTP allows around a value. The result is a view
// into the caller's bytes and must not outlive them.
QByteArrayView trimmed(QByteArrayView text) {
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

HttpRequestHead rejected(int status) {
    HttpRequestHead head;
    head.state = HttpRequestHead::State::Rejected;
    head.status = status;
    return head;
}

// A header value as a list of comma-separated tokens holds `token` (case-insensitive).
bool has_token(QByteArrayView value, QByteArrayView token) {
    for (QByteArrayView part : QByteArray(value.data(), value.size()).split(','))
        if (trimmed(part).compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A Content-Length value: decimal digits only, no sign, no blanks inside.
std::optional<qint64> content_length(QByteArrayView value) {
    // Eighteen digits at most keep the sum below the qint64 limit of about 9.2e18, so the loop
    // cannot overflow.
    if (value.isEmpty() || value.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

QByteArrayView reason_phrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Error";
    }
}

// A short plain-text answer such as "404 Not Found". With `head_only` the body is left out, but
// Content-Length still gives its size, as HEAD requires.
HttpAnswer error_answer(int status, bool keep_alive, bool head_only) {
    HttpAnswer answer;
    answer.status = status;
    answer.close = !keep_alive;
    const QByteArray body =
        QByteArray::number(status) + ' ' + reason_phrase(status).toByteArray() + '\n';
    answer.head = response_head(status, "text/plain; charset=utf-8", body.size(), keep_alive);
    // The head ends with an empty line, so inserting two bytes before its end puts Allow after the
    // last header and keeps the empty line last.
    if (status == 405)
        answer.head.insert(answer.head.size() - 2, "Allow: GET, HEAD\r\n");
    if (!head_only)
        answer.body = body;
    return answer;
}

} // namespace

HttpRequestHead parse_request_head(QByteArrayView received) {
    // Blank lines before a request line are passed over, as a robust server should.
    qsizetype pos = 0;
    while (pos < received.size() && (received[pos] == '\r' || received[pos] == '\n'))
        ++pos;
    const qsizetype start = pos;

    // The lines are views into `received`, not copies, so they hold only while the caller's bytes
    // do.
    QList<QByteArrayView> lines;
    qsizetype end = -1;
    while (pos < received.size()) {
        const qsizetype nl = received.indexOf('\n', pos);
        if (nl < 0)
            break;
        QByteArrayView line = received.sliced(pos, nl - pos);
        // A line may end in CRLF or in a bare LF; both give the same text.
        if (line.endsWith('\r'))
            line.chop(1);
        pos = nl + 1;
        if (line.isEmpty()) {
            end = pos;
            break;
        }
        lines.append(line);
    }
    if (end < 0) {
        // An unfinished head is measured too, so a client that never sends the blank line gets 431
        // instead of making the buffer grow without end. The skipped blank lines do not count.
        if (received.size() - start > LIVE_MAX_HEAD_BYTES)
            return rejected(431);
        return {};
    }
    if (end - start > LIVE_MAX_HEAD_BYTES)
        return rejected(431);

    // Request line: method, target and version separated by single blanks.
    QList<QByteArray> parts = QByteArray(lines.front().data(), lines.front().size()).split(' ');
    // Two blanks in a row give an empty part and thus more than three, so they are refused as
    // well.
    if (parts.size() != 3 || !is_token(parts[0]) || parts[1].isEmpty())
        return rejected(400);
    // The absolute form a client may send: only its path counts.
    if (parts[1].toLower().startsWith("http://")) {
        const qsizetype slash = parts[1].indexOf('/', 7);
        parts[1] = slash < 0 ? QByteArray("/") : parts[1].sliced(slash);
    }
    if (!parts[1].startsWith('/') && parts[1] != "*")
        return rejected(400);
    const QByteArray& version = parts[2];
    // The shape is checked before the number, so that "HTTP/x.1" gets 400 as malformed while the
    // well-formed "HTTP/2.0" gets 505.
    if (version.size() != 8 || !version.startsWith("HTTP/") || version[6] != '.' ||
        version[5] < '0' || version[5] > '9' || version[7] < '0' || version[7] > '9')
        return rejected(400);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return rejected(505);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    for (char c : parts[1])
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return rejected(400);

    HttpRequestHead head;
    // HTTP/1.1 keeps the connection open by default and HTTP/1.0 closes it; a Connection header
    // below can change either.
    head.keep_alive = version == "HTTP/1.1";
    std::optional<qint64> length;
    bool has_body = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // No blank before the colon, and no folded continuation lines.
        if (colon <= 0 || !is_token(line.first(colon)))
            return rejected(400);
        const QByteArrayView name = line.first(colon);
        const QByteArrayView value = trimmed(line.sliced(colon + 1));
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            const std::optional<qint64> n = content_length(value);
            // Repeated lengths are accepted only when they agree, since differing ones leave the
            // end of the request unclear.
            if (!n || (length && *length != *n))
                return rejected(400);
            length = n;
            has_body = has_body || *n > 0;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            has_body = true;
        } else if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
            if (has_token(value, "close"))
                head.keep_alive = false;
            else if (has_token(value, "keep-alive"))
                head.keep_alive = true;
        }
    }
    // No request with a body is served. The test waits until all headers are read, so a malformed
    // later line still gets 400, and "Content-Length: 0" passes.
    if (has_body)
        return rejected(413);

    head.state = HttpRequestHead::State::Complete;
    head.method = parts[0];
    const qsizetype query = parts[1].indexOf('?');
    head.path = query < 0 ? parts[1] : parts[1].first(query);
    // Counted from the start of `received`, skipped blank lines included: the number of bytes this
    // request used up, after which the next one may begin.
    head.length = end;
    return head;
}

// `content_length` is passed in, not measured from a body, so that a HEAD answer can state the
// size of the body it leaves out.
QByteArray response_head(int status, QByteArrayView content_type, qsizetype content_length,
                         bool keep_alive) {
    QByteArray head;
    head.reserve(320);
    head += "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason_phrase(status).toByteArray() +
            "\r\n";
    head += "Content-Type: " + content_type.toByteArray() + "\r\n";
    head += "Content-Length: " + QByteArray::number(content_length) + "\r\n";
    head += "Cache-Control: no-store\r\n";
    head += "Content-Security-Policy: default-src 'self'\r\n";
    head += "X-Content-Type-Options: nosniff\r\n";
    head += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    return head;
}

// Expects a Complete or a Rejected head, as there is no branch for an unfinished one. A rejected
// request closes the connection, because where the next request would begin is not known.
HttpAnswer answer_request(const HttpRequestHead& request, const LiveBodies& bodies) {
    if (request.state == HttpRequestHead::State::Rejected)
        return error_answer(request.status, false, false);
    const bool head_only = request.method == "HEAD";
    if (!head_only && request.method != "GET")
        return error_answer(405, request.keep_alive, false);

    struct Resource {
        QByteArrayView path;
        QByteArrayView type;
        const QByteArray& body;
    };
    // Each entry refers to a body in `bodies` without copying it. That also lets the loop
    // recognise the icon by its address; an empty icon is skipped and ends in 404, while the other
    // bodies are served even when empty.
    const Resource resources[] = {
        {"/", "text/html; charset=utf-8", bodies.page},
        {"/app.js", "text/javascript; charset=utf-8", bodies.script},
        {"/app.css", "text/css; charset=utf-8", bodies.style},
        {"/results.json", "application/json", bodies.results_json},
        {"/results.csv", "text/csv; charset=utf-8", bodies.results_csv},
        {"/favicon.ico", "image/x-icon", bodies.icon},
    };
    for (const Resource& resource : resources) {
        if (request.path != resource.path ||
            (&resource.body == &bodies.icon && bodies.icon.isEmpty()))
            continue;
        HttpAnswer answer;
        answer.status = 200;
        answer.close = !request.keep_alive;
        answer.head = response_head(200, resource.type, resource.body.size(), request.keep_alive);
        if (!head_only)
            answer.body = resource.body;
        return answer;
    }
    return error_answer(404, request.keep_alive, head_only);
}
