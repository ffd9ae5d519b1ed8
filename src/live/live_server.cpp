#include "live/live_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#ifndef Q_OS_WIN
#include <sys/resource.h>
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

} // namespace

LiveServer::LiveServer(QObject* parent) : QObject(parent) {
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
        const QString why = port < 1 || port > 65535 ? QStringLiteral("porta fuori intervallo")
                                                     : server->errorString();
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
    const auto it = _connections.find(socket);
    if (it == _connections.end())
        return;
    Connection& connection = it->second;
    if (connection.closing) {
        socket->readAll(); // a closing connection reads no further request
        return;
    }
    while (socket->bytesToWrite() < MAX_UNSENT_BYTES) {
        const qint64 room = 2 * LIVE_MAX_HEAD_BYTES - connection.received.size();
        if (room > 0 && socket->bytesAvailable() > 0)
            connection.received += socket->read(room);
        const HttpRequestHead request = parse_request_head(connection.received);
        if (request.state == HttpRequestHead::State::Incomplete)
            return;
        const HttpAnswer answer = answer_request(request, _bodies);
        ++_answers;
        socket->write(answer.head);
        if (!answer.body.isEmpty())
            socket->write(answer.body);
        if (answer.close || request.state == HttpRequestHead::State::Rejected) {
            connection.closing = true;
            connection.received.clear();
            connection.deadline = QDeadlineTimer(_idle_timeout_ms);
            // Once the answer has left; the sweep ends it if the client never reads it.
            socket->disconnectFromHost();
            return;
        }
        connection.received.remove(0, request.length);
        connection.deadline = QDeadlineTimer(_idle_timeout_ms);
    }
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
