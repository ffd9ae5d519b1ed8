#include "scan/scanner_router.h"

#include "scan/scan_pane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <limits>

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

bool ScannerRouter::PassingKey::same_key(const QKeyEvent* event) const {
    return event->key() == key && event->modifiers() == modifiers && event->text() == text &&
           event->timestamp() == timestamp && event->nativeScanCode() == scan_code;
}

bool ScannerRouter::_on_its_way_up(QWidget* receiver, const QKeyEvent* key) const {
    // A key goes first to the focus widget, then, while ignored, to each parent in turn; a
    // new key never starts at a parent of the widget the last one went to with the very same
    // key, modifiers, text and time.
    QWidget* last = _passing.at.data();
    return last && last != receiver && receiver->isAncestorOf(last) && _passing.same_key(key);
}

bool ScannerRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || _replaying || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (_on_its_way_up(receiver, key)) {
        _passing.at = receiver;
        return false;
    }
    if (_on_key(receiver, key)) {
        _passing = {};
        return true;
    }
    _passing = {receiver,    key->key(),       key->modifiers(),
                key->text(), key->timestamp(), key->nativeScanCode()};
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

void ScannerRouter::_note_key(const QKeyEvent* key, LastKey what) {
    _last_key_at = _clock.elapsed();
    _last_key_stamp = key->timestamp();
    _last_key = what;
}

bool ScannerRouter::_on_key(QWidget* receiver, QKeyEvent* key) {
    if (!_target && (!_hooks.scanning_open || !_hooks.scanning_open())) {
        _replay();
        return false;
    }
    if (is_modifier_alone(key))
        return false; // Shift and the like neither end nor start a run

    const bool fast = _gap_since_last(key) <= _gap_ms;
    if (!_held.isEmpty() && !fast)
        _replay();

    if (ScanPane::is_line_end(key)) {
        if (fast && _last_key == LastKey::run_end) {
            _note_key(key, LastKey::run_end);
            return true; // the LF of a CR LF: the line it ends was already ended
        }
        const bool ends_run = fast && _last_key == LastKey::printable;
        _note_key(key, ends_run ? LastKey::run_end : LastKey::other);
        if (ends_run && _held.size() >= _min_chars) {
            QString line;
            for (const HeldKey& held : std::as_const(_held))
                line += held.text;
            _held.clear();
            _replay_timer.stop();
            _deliver(line);
            return true;
        }
        _replay();
        return false;
    }
    if (!is_printable(key)) {
        _replay();
        _note_key(key, LastKey::other);
        return false;
    }
    _held.append({receiver, key->key(), key->modifiers(), key->text()});
    _note_key(key, LastKey::printable);
    _waited_for_queue = false;
    _replay_timer.start();
    return true;
}

void ScannerRouter::_deliver(const QString& line) {
    if (_target) {
        _target(line);
        return;
    }
    if (QApplication::activeModalWidget() || !_waiting.isEmpty()) {
        _waiting << line;
        _waiting_timer.start();
    } else {
        _hooks.deliver(line);
    }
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
