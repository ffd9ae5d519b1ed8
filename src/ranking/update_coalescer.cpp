/*
 * A change starts a one-shot timer unless one is already waiting, and the timeout notes the time
 * before it calls the view's callback.
 */
#include "ranking/update_coalescer.h"

#include <algorithm>
#include <utility>

UpdateCoalescer::UpdateCoalescer(int interval_ms, std::function<void()> update, QObject* parent)
    : QObject(parent), _interval_ms(interval_ms), _update_view(std::move(update)) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, [this] { _update(); });
}

void UpdateCoalescer::changed() {
    if (_timer.isActive())
        return; // the waiting update shows this change too
    const qint64 since = _since_update.isValid() ? _since_update.elapsed() : _interval_ms;
    // At 250 ms, a change 100 ms after the last update waits 150 ms; the first change waits 0.
    _timer.start(int(std::max<qint64>(0, _interval_ms - since)));
}

void UpdateCoalescer::_update() {
    _since_update.start();
    ++_updates;
    _update_view();
}
