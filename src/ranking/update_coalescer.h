#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

// Turns a stream of changes into few updates of a view: the first change after a quiet
// period updates at once (once the operation that made it is over, on the next turn of the
// event loop), and later changes update at most once per `interval_ms`, the last of them
// always included. 20 changes 50 ms apart at 250 ms make at most 5 updates.
class UpdateCoalescer : public QObject {
public:
    UpdateCoalescer(int interval_ms, std::function<void()> update, QObject* parent = nullptr);

    // A change: the update follows as described above.
    void changed();
    // Whether an update is waiting to run.
    bool pending() const { return _timer.isActive(); }
    // Updates run so far.
    std::uint64_t updates() const { return _updates; }

private:
    void _update();

    int _interval_ms;
    std::function<void()> _update_view;
    QTimer _timer;
    QElapsedTimer _since_update; // invalid until the first update
    std::uint64_t _updates = 0;
};
