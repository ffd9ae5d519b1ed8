#pragma once

#include "db/outcome.h"
#include "live/live_http.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <vector>

class QHostAddress;
class QSocketNotifier;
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
    // A large body kept in a file of its own as well, where the system can send from a file
    // to a socket (Linux's sendfile): answers leave from it without a copy of their own, and
    // a connection keeps the file it has begun to send through later rebuilds.
    struct BodyFile {
        const char* data = nullptr; // the body's bytes, to know an answer's body by
        int fd = -1;
        qint64 size = 0;
        ~BodyFile();
    };
    struct Connection {
        quint32 client = 0; // the peer's IPv4 address
        QByteArray received;
        QDeadlineTimer deadline;
        bool closing = false;
        std::shared_ptr<const BodyFile> sending; // the body being sent from its file
        QByteArray head;                         // the head sent before it
        qint64 sent = 0;
        bool close_after_sending = false;
        QSocketNotifier* writable = nullptr; // while the socket cannot take more of the file
    };

    void _accept();
    void _serve(QTcpSocket* socket);
    void _drop(QTcpSocket* socket);
    // Forgets the connection and closes it at once.
    void _close(QTcpSocket* socket);
    void _sweep();
    // Sends what the socket takes of the connection's body file; false while some is left.
    // May close the connection when the client has gone (then `closed` is set).
    bool _send_file(QTcpSocket* socket, Connection& connection, bool& closed);

    QTcpServer* _server = nullptr;
    QTimer _sweeper;
    std::map<QTcpSocket*, Connection> _connections;
    std::map<quint32, std::deque<QTcpSocket*>> _by_client; // each client's, oldest first
    LiveBodies _bodies;
    std::vector<std::shared_ptr<const BodyFile>> _body_files;
    QTcpSocket* _serving = nullptr; // the connection being served
    int _idle_timeout_ms = LIVE_IDLE_TIMEOUT_MS;
    qint64 _answers = 0;
};
