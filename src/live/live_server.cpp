#include "live/live_server.h"

#include <QHostAddress>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include <algorithm>

namespace {

// Answers are not produced faster than a client reads them: past this many unsent bytes the
// connection's further requests wait (and the kernel holds back its sender).
constexpr qint64 MAX_UNSENT_BYTES = 1 << 20;

// Every connection is a descriptor: the process may need more than the usual soft limit of
// 1,024 open files to hold them all beside its own.
// (Windows has no such per-process limit on sockets.)
void allow_descriptors_for_every_connection() {
#ifndef Q_OS_WIN
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = 4 * rlim_t(LIVE_MAX_CONNECTIONS);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        limit.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
#endif
}

#ifdef Q_OS_LINUX
// Bodies at least this large are sent from a file of their own.
constexpr qint64 FILE_BODY_BYTES = 64 * 1024;

// A file in memory holding `body`; -1 when it cannot be made.
int body_file(const QByteArray& body) {
    const int fd = ::memfd_create("tq-live-body", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    qint64 written = 0;
    while (written < body.size()) {
        const ssize_t n = ::write(fd, body.constData() + written, size_t(body.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        written += n;
    }
    return fd;
}

// sendfile() to a socket whose client may have gone: the SIGPIPE that would end the process
// is held back while it runs and taken away when it was this call's.
ssize_t send_from_file(int socket, int fd, qint64 offset, qint64 count) {
    sigset_t pipe, before;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    off_t at = off_t(offset);
    ssize_t n = 0;
    do
        n = ::sendfile(socket, fd, &at, size_t(count));
    while (n < 0 && errno == EINTR);
    const int error = errno;
    // Also after a partial count: the system may have sent some and then met the closed
    // connection, raising the signal all the same.
    sigset_t pending;
    if (!sigismember(&before, SIGPIPE) && sigpending(&pending) == 0 &&
        sigismember(&pending, SIGPIPE)) {
        const timespec none{};
        sigtimedwait(&pipe, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return n;
}
#endif

} // namespace

LiveServer::BodyFile::~BodyFile() {
#ifdef Q_OS_LINUX
    if (fd >= 0)
        ::close(fd);
#endif
}

LiveServer::LiveServer(QObject* parent) : QObject(parent) {
    // Sweeping at this interval, a 5000 ms limit closes a connection roughly 5.0 to 5.25 s after
    // its deadline was set.
    _sweeper.setInterval(250);
    connect(&_sweeper, &QTimer::timeout, this, [this] { _sweep(); });
}

LiveServer::~LiveServer() {
    stop();
}

Outcome<void> LiveServer::start(int port) {
    if (_server && _server->serverPort() == port)
        return Outcome<void>::success();
    auto* server = new QTcpServer(this);
    server->setMaxPendingConnections(LIVE_MAX_CONNECTIONS);
    server->setListenBacklogSize(LIVE_MAX_CONNECTIONS);
    if (port < 1 || port > 65535 || !server->listen(QHostAddress::AnyIPv4, quint16(port))) {
        const QString why =
            port < 1 || port > 65535 ? tr("porta fuori intervallo") : server->errorString();
        delete server;
        return Outcome<void>::failure(why);
    }
    stop();
    allow_descriptors_for_every_connection();
    _server = server;
    connect(_server, &QTcpServer::newConnection, this, [this] { _accept(); });
    _sweeper.start();
    return Outcome<void>::success();
}

void LiveServer::stop() {
    _sweeper.stop();
    // The connections first: the listening server owns their sockets.
    auto connections = std::move(_connections);
    _connections.clear();
    _by_client.clear();
    for (auto& [socket, connection] : connections) {
        if (connection.writable)
            connection.writable->setEnabled(false);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (_server) {
        _server->close();
        _server->deleteLater();
        _server = nullptr;
    }
}

bool LiveServer::is_running() const {
    return _server && _server->isListening();
}

int LiveServer::port() const {
    return _server ? _server->serverPort() : 0;
}

void LiveServer::set_bodies(LiveBodies bodies) {
    _bodies = std::move(bodies);
    _body_files.clear(); // a connection still sending an older one keeps it
#ifdef Q_OS_LINUX
    for (const QByteArray* body : {&_bodies.page, &_bodies.results_json, &_bodies.results_csv}) {
        if (body->size() < FILE_BODY_BYTES)
            continue;
        auto file = std::make_shared<BodyFile>();
        file->fd = body_file(*body);
        if (file->fd < 0)
            continue; // sent from memory
        file->data = body->constData();
        file->size = body->size();
        _body_files.push_back(std::move(file));
    }
#endif
}

void LiveServer::_accept() {
    while (_server && _server->hasPendingConnections()) {
        QTcpSocket* socket = _server->nextPendingConnection();
        if (!socket)
            break;
        const quint32 client = socket->peerAddress().toIPv4Address();
        std::deque<QTcpSocket*>& own = _by_client[client];
        if (connection_count() >= LIVE_SHARED_ABOVE && int(own.size()) >= LIVE_MAX_PER_CLIENT) {
            _close(own.front()); // the client's own oldest makes room
        } else if (connection_count() >= LIVE_MAX_CONNECTIONS) {
            if (own.empty())
                _by_client.erase(client);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The kernel keeps what this connection sends beyond a head or two until it is read.
        socket->setReadBufferSize(2 * LIVE_MAX_HEAD_BYTES);
        // An answer's head and its body leave by two calls: the body's last segment must not
        // wait for the acknowledgement of the head (a client delays it up to 40 ms).
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Connection& connection = _connections[socket];
        connection.client = client;
        _by_client[client].push_back(socket);
        connection.deadline = QDeadlineTimer(_idle_timeout_ms);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _serve(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { _serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { _drop(socket); });
        _serve(socket);
    }
}

void LiveServer::_serve(QTcpSocket* socket) {
    // Writing can report bytes written at once: that report finds this call still at work.
    if (_serving == socket)
        return;
    _serving = socket;
    const auto done = qScopeGuard([this] { _serving = nullptr; });
    const auto it = _connections.find(socket);
    if (it == _connections.end())
        return;
    Connection& connection = it->second;
    if (connection.closing) {
        socket->readAll(); // a closing connection reads no further request
        return;
    }
    while (true) {
        if (connection.sending) {
            bool closed = false;
            if (!_send_file(socket, connection, closed) || closed)
                return;
            if (connection.close_after_sending) {
                connection.closing = true;
                connection.deadline = QDeadlineTimer(_idle_timeout_ms);
                socket->disconnectFromHost();
                return;
            }
        }
        if (socket->bytesToWrite() >= MAX_UNSENT_BYTES)
            return;
        const qint64 room = 2 * LIVE_MAX_HEAD_BYTES - connection.received.size();
        if (room > 0 && socket->bytesAvailable() > 0)
            connection.received += socket->read(room);
        const HttpRequestHead request = parse_request_head(connection.received);
        if (request.state == HttpRequestHead::State::Incomplete)
            return;
        const HttpAnswer answer = answer_request(request, _bodies);
        ++_answers;
        const bool close = answer.close || request.state == HttpRequestHead::State::Rejected;
        for (const auto& file : _body_files)
            if (!answer.body.isEmpty() && file->data == answer.body.constData() &&
                file->size == answer.body.size())
                connection.sending = file;
        if (connection.sending) {
            // The head goes out with the file's first bytes.
            connection.head = answer.head;
            connection.sent = -answer.head.size();
            connection.close_after_sending = close;
        } else {
            socket->write(answer.head);
            if (!answer.body.isEmpty())
                socket->write(answer.body);
        }
        connection.deadline = QDeadlineTimer(_idle_timeout_ms);
        if (close) {
            connection.received.clear();
            if (connection.sending)
                continue; // closed once the body has left
            connection.closing = true;
            // Once the answer has left; the sweep ends it if the client never reads it.
            socket->disconnectFromHost();
            return;
        }
        connection.received.remove(0, request.length);
    }
}

bool LiveServer::_send_file(QTcpSocket* socket, Connection& connection, bool& closed) {
#ifdef Q_OS_LINUX
    // What the socket holds in its own buffer (the head) leaves first.
    if (socket->bytesToWrite() > 0)
        socket->flush();
    if (!_connections.count(socket)) {
        closed = true; // the flush found the client gone
        return false;
    }
    if (socket->bytesToWrite() > 0)
        return false; // the socket reports when it has written it
    const BodyFile& file = *connection.sending;
    const int fd = int(socket->socketDescriptor());
    // `sent` counts from the end of the head: below 0 while some of the head is left.
    while (connection.sent < file.size) {
        ssize_t n = 0;
        if (connection.sent < 0) {
            const qsizetype at = connection.head.size() + qsizetype(connection.sent);
            do
                n = ::send(fd, connection.head.constData() + at,
                           size_t(connection.head.size() - at), MSG_MORE | MSG_NOSIGNAL);
            while (n < 0 && errno == EINTR);
        } else {
            n = send_from_file(fd, file.fd, connection.sent, file.size - connection.sent);
        }
        if (n > 0) {
            connection.sent += n;
            connection.deadline = QDeadlineTimer(_idle_timeout_ms);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!connection.writable) {
                connection.writable =
                    new QSocketNotifier(socket->socketDescriptor(), QSocketNotifier::Write, socket);
                connect(connection.writable, &QSocketNotifier::activated, this,
                        [this, socket] { _serve(socket); });
            }
            connection.writable->setEnabled(true);
            return false;
        }
        closed = true;
        _close(socket);
        return false;
    }
    if (connection.writable)
        connection.writable->setEnabled(false);
    connection.sending.reset();
    return true;
#else
    Q_UNUSED(socket)
    Q_UNUSED(closed)
    connection.sending.reset();
    return true;
#endif
}

int LiveServer::connection_count(const QHostAddress& client) const {
    const auto it = _by_client.find(client.toIPv4Address());
    return it == _by_client.end() ? 0 : int(it->second.size());
}

void LiveServer::_drop(QTcpSocket* socket) {
    const auto it = _connections.find(socket);
    if (it == _connections.end())
        return;
    const auto own = _by_client.find(it->second.client);
    if (own != _by_client.end()) {
        std::erase(own->second, socket);
        if (own->second.empty())
            _by_client.erase(own);
    }
    if (it->second.writable)
        it->second.writable->setEnabled(false);
    _connections.erase(it);
    socket->deleteLater();
}

void LiveServer::_close(QTcpSocket* socket) {
    socket->disconnect(this);
    socket->abort();
    _drop(socket);
}

void LiveServer::_sweep() {
    std::vector<QTcpSocket*> expired;
    for (const auto& [socket, connection] : _connections)
        if (connection.deadline.hasExpired())
            expired.push_back(socket);
    for (QTcpSocket* socket : expired)
        _close(socket);
}
