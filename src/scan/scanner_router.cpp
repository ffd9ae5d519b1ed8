#include "scan/scanner_router.h"

#include "scan/scan_pane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Checks for the end of a modal dialog while lines wait for it.
constexpr int MODAL_CHECK_MS = 50;

bool is_printable(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return text.size() == 1 && text.at(0).isPrint();
}

bool is_modifier_alone(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

ScannerRouter::ScannerRouter(Hooks hooks, int gap_ms, int min_chars, QObject* parent)
    : QObject(parent), _hooks(std::move(hooks)), _gap_ms(gap_ms), _min_chars(min_chars) {
    _clock.start();
    _replay_timer.setSingleShot(true);
    _replay_timer.setInterval(_gap_ms);
    connect(&_replay_timer, &QTimer::timeout, this, [this] { _on_quiet(); });
    _waiting_timer.setInterval(MODAL_CHECK_MS);
    connect(&_waiting_timer, &QTimer::timeout, this, [this] { _deliver_waiting(); });
    qApp->installEventFilter(this);
}

ScannerRouter::~ScannerRouter() {
    qApp->removeEventFilter(this);
}

bool ScannerRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || _replaying || !watched->isWidgetType())
        return false;
    if (event == _passed)
        return false; // the same key, handed on to a parent of the widget that ignored it
    _passed = nullptr;
    auto* key = static_cast<QKeyEvent*>(event);
    if (_on_key(static_cast<QWidget*>(watched), key))
        return true;
    _passed = event;
    return false;
}

qint64 ScannerRouter::_gap_since_last(const QKeyEvent* key) const {
    if (_last_key_at < 0)
        return std::numeric_limits<qint64>::max();
    // The platform's own time of each key is used where it has one: keys that waited in the
    // queue while the window was busy still show the pace at which they were typed.
    if (key->timestamp() != 0 && _last_key_stamp != 0 && key->timestamp() >= _last_key_stamp)
        return qint64(key->timestamp() - _last_key_stamp);
    return _clock.elapsed() - _last_key_at;
}

bool ScannerRouter::_on_key(QWidget* receiver, QKeyEvent* key) {
    const bool open = _hooks.scanning_open && _hooks.scanning_open();
    QWidget* field = _hooks.scan_field ? _hooks.scan_field() : nullptr;
    const bool in_field = field && receiver == field;
    if (!open || in_field) {
        _replay();
        return false;
    }
    if (is_modifier_alone(key))
        return false;

    const qint64 gap = _gap_since_last(key);
    const bool in_run = !_held.isEmpty() && gap <= _gap_ms;
    if (!_held.isEmpty() && !in_run)
        _replay();

    if (ScanPane::is_line_end(key)) {
        if (in_run && _held.size() >= _min_chars) {
            QString line;
            for (const HeldKey& held : std::as_const(_held))
                line += held.text;
            _held.clear();
            _replay_timer.stop();
            _last_key_at = -1;
            _last_key_stamp = 0;
            if (QApplication::activeModalWidget()) {
                _waiting << line;
                _waiting_timer.start();
            } else {
                _hooks.deliver(line);
            }
            return true;
        }
        _replay();
        return false;
    }
    if (!is_printable(key)) {
        _replay();
        return false;
    }
    _held.append({receiver, key->key(), key->modifiers(), key->text()});
    _last_key_at = _clock.elapsed();
    _last_key_stamp = key->timestamp();
    _waited_for_queue = false;
    _replay_timer.start();
    return true;
}

void ScannerRouter::_on_quiet() {
    // A timer that fires well after its time means the station was busy meanwhile: keys typed
    // then may still wait in the queue, behind this timer. The queue gets one more gap to
    // bring them before the held keys are replayed.
    if (!_waited_for_queue && _clock.elapsed() - _last_key_at > _gap_ms + _gap_ms / 2) {
        _waited_for_queue = true;
        _replay_timer.start();
        return;
    }
    _replay();
}

void ScannerRouter::_replay() {
    _replay_timer.stop();
    if (_held.isEmpty())
        return;
    const QList<HeldKey> keys = std::exchange(_held, {});
    _replaying = true;
    for (const HeldKey& held : keys) {
        QWidget* target = held.receiver ? held.receiver.data() : QApplication::focusWidget();
        if (!target)
            continue;
        QKeyEvent press(QEvent::KeyPress, held.key, held.modifiers, held.text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, held.key, held.modifiers, held.text);
        QApplication::sendEvent(target, &release);
    }
    _replaying = false;
}

void ScannerRouter::_deliver_waiting() {
    if (QApplication::activeModalWidget())
        return;
    _waiting_timer.stop();
    const QStringList lines = std::exchange(_waiting, {});
    for (const QString& line : lines)
        _hooks.deliver(line);
}
