#include "app/coalesced_update.h"

#include <algorithm>

CoalescedUpdate::CoalescedUpdate(std::function<void()> update, int gap_ms, QObject* parent)
    : QObject(parent), _update(std::move(update)), _gap_ms(gap_ms) {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, [this] { _run(); });
}

void CoalescedUpdate::request() {
    if (_timer.isActive())
        return;
    const qint64 wait = _since_run.isValid() ? _gap_ms - _since_run.elapsed() : 0;
    _timer.start(int(std::clamp<qint64>(wait, 0, _gap_ms)));
}

void CoalescedUpdate::cancel() {
    _timer.stop();
}

void CoalescedUpdate::_run() {
    _since_run.start();
    ++_runs;
    _update();
}
