#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What the backup folder holds of the open event, as the save status shows it.
struct BackupState {
    enum class Kind {
        none,   // no backup folder, or nothing copied yet
        copied, // the last copy was written
        failed, // the last copy failed: `reason`
        inside, // the event file lies inside the backup folder and is not copied into itself
    };
    Kind kind = Kind::none;
    QString reason;
    bool operator==(const BackupState&) const = default;
};

// Copies of the event file in a second folder (another disk), written off the caller's
// thread, in the order they were asked for. After every save the folder gets the event file
// under its own name; a save that is a FINISH, and the first save at least 10 minutes after
// the last stamped copy, also leave `<name>.<YYYYMMDD-hhmmss>.tqr.json`, which nothing
// deletes (two asked for within one second share the name: the later one stays). Each copy follows
// the event file's atomic rules (its own temporary name, flushed, renamed, the folder flushed).
// Asking for a copy never waits for the disk: copies not yet started are replaced by a newer one of
// the same file, so a slow disk delays the copy instead of the event. The outcome of each copy
// arrives as `state_changed` on the thread this object lives in.
class EventBackup : public QObject {
    Q_OBJECT
public:
    explicit EventBackup(QObject* parent = nullptr);
    // Waits a few seconds for the copies still to be written, then leaves a disk that does
    // not answer to the process's end.
    ~EventBackup() override;

    // The folder copies go to; empty for none.
    void set_folder(const QString& folder);
    const QString& folder() const { return _folder; }

    // `bytes` were just written to the event file `path`; `finish` when the save was a FINISH.
    void copy_saved(const QString& path, const QByteArray& bytes, bool finish);

    // The state of the last copy that was written or refused (what `state_changed` said).
    const BackupState& state() const { return _state; }

    // Waits up to `ms` for every copy asked for to be written; true when none is left.
    bool wait_idle(int ms);

    // The clock the stamped copies are named and spaced by (the local time by default).
    void set_clock(std::function<QDateTime()> now);

    // Runs before each copy is written, on the writing thread: lets a test make the disk slow.
    static void set_write_hook(std::function<void()> hook);

    // The stamped copy's name for the event file `file_name` at `when`.
    static QString stamped_name(const QString& file_name, const QDateTime& when);

signals:
    void state_changed(const BackupState& state);

private:
    struct Shared;
    void _take_result(const BackupState& state);

    std::shared_ptr<Shared> _shared;
    QString _folder;
    BackupState _state;
    std::function<QDateTime()> _now;
    QString _stamped_path; // the event whose last stamped copy `_stamped_at` was
    QDateTime _stamped_at;
};
