/*
 * Spaces out runs of a callback with a single-shot timer: request() arms it for the rest of the
 * gap, and _run() makes one step per firing, rearming at zero delay until the callback returns
 * true.
 */
#include "app/coalesced_update.h"

#include <algorithm>
#include <utility>

CoalescedUpdate::CoalescedUpdate(Step update, int gap_ms, QObject* parent)
    : QObject(parent), _update(std::move(update)), _gap_ms(gap_ms) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, [this] { _run(); });
}

CoalescedUpdate::CoalescedUpdate(const std::function<void()>& update, int gap_ms, QObject* parent)
    : CoalescedUpdate(Step([update](int) {
                          update();
                          return true;
                      }),
                      gap_ms, parent) {}

void CoalescedUpdate::request() {
    if (_step > 0) {
        _again = true; // the run under way took the document as it was before
        return;
    }
    if (_timer.isActive())
        return;
    // Gap 250, last run begun 100 ms ago: wait 150. Begun 400 ms ago: -150, clamped to 0.
    const qint64 wait = _since_run.isValid() ? _gap_ms - _since_run.elapsed() : 0;
    _timer.start(int(std::clamp<qint64>(wait, 0, _gap_ms)));
}

void CoalescedUpdate::cancel() {
    _timer.stop();
    _step = 0;
    if (std::exchange(_again, false))
        request();
}

void CoalescedUpdate::_run() {
    if (_step == 0) {
        _since_run.start();
        ++_runs;
    }
    // _step is raised before the callback's body runs, so a request() made inside it sets _again.
    if (!_update(_step++)) {
        _timer.start(0); // the next step on the next turn
        return;
    }
    _step = 0;
    if (std::exchange(_again, false))
        request();
}
