#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QWidget;

// Brings a scanner's lines to the SCAN acceptance wherever the keyboard focus is, the scan
// field included, while scanning is open (otherwise every key goes where it was going). A barcode
// scanner types like a keyboard, only faster. Each key is decided on what it is: the time since the
// key before it (the platform's time of each key), whether it is printable, and where the focus is.
// Printable keys are held while each follows the one before within `gap_ms`. A held run of at least
// `min_chars` characters ended within the gap by a line end is a scanned line and goes to
// `deliver`, never to a widget; otherwise, once `gap_ms` pass without a key, the held keys are
// replayed in order to the widget they were going to, so typing by hand keeps working. A line end
// within the gap after one that ended such a run (the LF of a CR LF) is dropped. A line scanned
// while a modal dialog is open is kept until no dialog is open, so that it neither presses the
// dialog's buttons nor goes into its fields. A key let through reaches its widget once: on its way
// up to the parents of a widget that ignored it, it is recognised by what it is and where it goes,
// and left alone.
class ScannerRouter : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> scanning_open; // lines are taken at all
        std::function<void(const QString&)> deliver;
    };
    ScannerRouter(Hooks hooks, int gap_ms, int min_chars, QObject* parent = nullptr);
    ~ScannerRouter() override;

    int gap_ms() const { return _gap_ms; }
    int min_chars() const { return _min_chars; }
    // Every scanned line goes to `target` instead, at once, whatever dialog is open and whether
    // scanning is open or not (a dialog that takes a META line); null: back to `deliver`.
    void set_line_target(std::function<void(const QString&)> target) {
        _target = std::move(target);
    }
    // Lines scanned while a modal dialog is open, waiting for it to close.
    qsizetype waiting_lines() const { return _waiting.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        QPointer<QWidget> receiver; // where the key was going
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // A key let through, as it goes on to the parents of a widget that ignores it.
    struct PassingKey {
        QPointer<QWidget> at;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint64 timestamp = 0;
        quint32 scan_code = 0;
        bool same_key(const QKeyEvent* event) const;
    };
    // What the last key was, for the one after it.
    enum class LastKey { other, printable, run_end };
    bool _on_key(QWidget* receiver, QKeyEvent* key);
    bool _on_its_way_up(QWidget* receiver, const QKeyEvent* key) const;
    qint64 _gap_since_last(const QKeyEvent* key) const;
    void _note_key(const QKeyEvent* key, LastKey what);
    void _on_quiet();
    void _replay();
    void _deliver(const QString& line);
    void _deliver_waiting();

    Hooks _hooks;
    std::function<void(const QString&)> _target;
    int _gap_ms;
    int _min_chars;
    QList<HeldKey> _held;
    QTimer _replay_timer;
    QTimer _waiting_timer;
    QStringList _waiting; // lines scanned while a modal dialog was open
    QElapsedTimer _clock;
    qint64 _last_key_at = -1;    // on `_clock`
    quint64 _last_key_stamp = 0; // the platform's time of the last key, 0 when unknown
    LastKey _last_key = LastKey::other;
    bool _waited_for_queue = false; // the replay timer fired late once for the held keys
    PassingKey _passing;
    bool _replaying = false;
};
