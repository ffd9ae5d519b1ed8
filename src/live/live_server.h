#pragma once

#include "db/outcome.h"
#include "live/live_http.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <map>

class QHostAddress;
class QTcpServer;
class QTcpSocket;

// The live results server: listens on every IPv4 interface and answers from the bodies it was
// last given, on the GUI thread. Requests are read and answered by the rules of live_http;
// this class only moves bytes and enforces the connection limits.
class LiveServer : public QObject {
    Q_OBJECT
public:
    explicit LiveServer(QObject* parent = nullptr);
    ~LiveServer() override;

    // Starts listening at `port`; fails with the reason when it cannot bind. Listening
    // already, it moves to the new port only when that one can be bound.
    Outcome<void> start(int port);
    // Closes the port and every connection.
    void stop();
    bool is_running() const;
    int port() const;

    // The bodies answered from now on. Built once per change of the event.
    void set_bodies(LiveBodies bodies);
    const LiveBodies& bodies() const { return _bodies; }

    int connection_count() const { return static_cast<int>(_connections.size()); }
    // Connections open from one client address.
    int connection_count(const QHostAddress& client) const;
    // How long a connection may go without completing a request (tests shorten it).
    void set_idle_timeout_ms(int ms) { _idle_timeout_ms = ms; }
    // Answers served since the server was made, to show that a load was real.
    qint64 answers_served() const { return _answers; }

private:
    struct Connection {
        quint32 client = 0; // the peer's IPv4 address
        QByteArray received;
        QDeadlineTimer deadline;
        bool closing = false;
    };

    void _accept();
    void _serve(QTcpSocket* socket);
    void _drop(QTcpSocket* socket);
    // Forgets the connection and closes it at once.
    void _close(QTcpSocket* socket);
    void _sweep();

    QTcpServer* _server = nullptr;
    QTimer _sweeper;
    std::map<QTcpSocket*, Connection> _connections;
    std::map<quint32, std::deque<QTcpSocket*>> _by_client; // each client's, oldest first
    LiveBodies _bodies;
    int _idle_timeout_ms = LIVE_IDLE_TIMEOUT_MS;
    qint64 _answers = 0;
};
