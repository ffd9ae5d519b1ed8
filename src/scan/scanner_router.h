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

// Brings a scanner's lines to the SCAN acceptance wherever the keyboard focus is. A barcode
// scanner types like a keyboard, only faster: while scanning is open and the focus is not in
// the scan field, printable keys are held while each follows the one before within `gap_ms`.
// A held run of at least `min_chars` characters ended by a line end is a scanned line and
// goes to `deliver`; otherwise, once `gap_ms` pass without a key, the held keys are replayed
// in order to the widget they were going to, so typing by hand keeps working. A line scanned
// while a modal dialog is open is kept until no dialog is open, so that it neither presses
// the dialog's buttons nor goes into its fields.
class ScannerRouter : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> scanning_open;  // lines are taken at all
        std::function<QWidget*()> scan_field; // keys typed there go there directly
        std::function<void(const QString&)> deliver;
    };
    ScannerRouter(Hooks hooks, int gap_ms, int min_chars, QObject* parent = nullptr);
    ~ScannerRouter() override;

    int gap_ms() const { return _gap_ms; }
    int min_chars() const { return _min_chars; }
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
    bool _on_key(QWidget* receiver, QKeyEvent* key);
    qint64 _gap_since_last(const QKeyEvent* key) const;
    void _on_quiet();
    void _replay();
    void _deliver_waiting();

    Hooks _hooks;
    int _gap_ms;
    int _min_chars;
    QList<HeldKey> _held;
    QTimer _replay_timer;
    QTimer _waiting_timer;
    QStringList _waiting; // lines scanned while a modal dialog was open
    QElapsedTimer _clock;
    qint64 _last_key_at = -1;        // on `_clock`
    quint64 _last_key_stamp = 0;     // the platform's time of the last key, 0 when unknown
    bool _waited_for_queue = false;  // the replay timer fired late once for the held keys
    const QEvent* _passed = nullptr; // a key let through, seen again on its way to the parents
    bool _replaying = false;
};
