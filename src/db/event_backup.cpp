#include "db/event_backup.h"

#include "db/atomic_save.h"
#include "db/event_journal.h"
#include "db/file_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// A stamped copy is kept at most this often, FINISH aside.
constexpr qint64 STAMP_INTERVAL_S = 10 * 60;

// How long the end of the program waits for copies still to be written.
constexpr auto CLOSE_WAIT = std::chrono::seconds(5);

constexpr QLatin1StringView EVENT_SUFFIX(".tqr.json");

// How much of the end of the backup's journal is compared with the event's journal at the
// same place before the lines it lacks are appended.
constexpr qint64 JOURNAL_TAIL = 4096;

struct Job {
    quint64 generation = 0;
    QString event_path;
    QString folder;
    QByteArray bytes;
    QString stamped_name;     // empty: no stamped copy with this one
    qint64 journal_size = -1; // the event's journal as this save left it; -1: none
};

std::mutex hook_mutex;
std::function<void()>& write_hook() {
    static std::function<void()> hook;
    return hook;
}

void before_write() {
    std::function<void()> hook;
    {
        const std::lock_guard lock(hook_mutex);
        hook = write_hook();
    }
    if (hook)
        hook();
}

// Whether `dir` (canonical) is `folder` (canonical) or lies below it.
bool lies_inside(const QString& dir, const QString& folder) {
    if (dir == folder)
        return true;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return dir.startsWith(prefix);
}

BackupState failed(const QString& reason) {
    return {BackupState::Kind::failed, reason};
}

Outcome<QByteArray> read_range(QFile& file, qint64 from, qint64 size) {
    QByteArray bytes;
    if (file.seek(from))
        bytes = file.read(size);
    if (bytes.size() != size)
        return Outcome<QByteArray>::failure(
            QDir::toNativeSeparators(file.fileName()) + QStringLiteral(": ") +
            QCoreApplication::translate("EventBackup", "lettura non riuscita"));
    return Outcome<QByteArray>::success(std::move(bytes));
}

// The event's journal `source`, its first `size` bytes, beside the copy as `target`: the
// lines the target lacks appended when it holds the start of the source (a line an earlier
// copy cut short is finished the same way), the whole written anew otherwise (a new journal
// was started, or the target is another's).
Outcome<void> copy_journal(const QString& source, const QString& target, qint64 size) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Outcome<void>::failure(QDir::toNativeSeparators(source) + QStringLiteral(": ") +
                                      in.errorString());
    const QFileInfo held(target);
    const qint64 kept = held.exists() && held.isFile() && !held.isSymLink() ? held.size() : -1;
    if (kept >= 0 && kept <= size) {
        const qint64 tail = std::min(kept, JOURNAL_TAIL);
        QFile out(target);
        const Outcome<QByteArray> theirs = read_range(in, kept - tail, tail);
        if (!theirs.ok())
            return Outcome<void>::failure(theirs.error());
        if (out.open(QIODevice::ReadOnly) && out.seek(kept - tail) &&
            out.read(tail) == theirs.value()) {
            out.close();
            if (kept == size)
                return Outcome<void>::success();
            const Outcome<QByteArray> lines = read_range(in, kept, size - kept);
            if (!lines.ok())
                return Outcome<void>::failure(lines.error());
            const Outcome<void> appended = append_file_synced(target, lines.value(), kept, source);
            if (!appended.ok())
                return Outcome<void>::failure(QDir::toNativeSeparators(target) +
                                              QStringLiteral(": ") + appended.error());
            return appended;
        }
    }
    const Outcome<QByteArray> whole = read_range(in, 0, size);
    if (!whole.ok())
        return Outcome<void>::failure(whole.error());
    return write_copy_atomic(target, whole.value());
}

// Writes one job's copies; runs on the backup thread.
BackupState write_copies(const Job& job) {
    const QString shown_folder = QDir::toNativeSeparators(job.folder);
    const QFileInfo folder_info(job.folder);
    const QString folder = folder_info.canonicalFilePath();
    if (folder.isEmpty())
        return failed(QCoreApplication::translate("EventBackup", "cartella non trovata: ") +
                      shown_folder);
    if (!QFileInfo(folder).isDir())
        return failed(QCoreApplication::translate("EventBackup", "non è una cartella: ") +
                      shown_folder);
    const QFileInfo event(job.event_path);
    const QString event_dir = QFileInfo(event.absolutePath()).canonicalFilePath();
    if (event_dir.isEmpty()) // gone: nothing says the copy would not land on the event itself
        return failed(
            QCoreApplication::translate("EventBackup", "cartella dell'evento non trovata: ") +
            QDir::toNativeSeparators(event.absolutePath()));
    if (lies_inside(event_dir, folder))
        return {BackupState::Kind::inside, {}};

    // The journal first, as beside the event: a copy never holds a change its journal lacks.
    if (job.journal_size >= 0) {
        before_write();
        const Outcome<void> copied = copy_journal(
            journal_path(job.event_path), journal_path(QDir(job.folder).filePath(event.fileName())),
            job.journal_size);
        if (!copied.ok())
            return failed(copied.error());
    }
    QStringList names{event.fileName()};
    if (!job.stamped_name.isEmpty())
        names.append(job.stamped_name);
    for (const QString& name : names) {
        before_write();
        const QString target = QDir(job.folder).filePath(name);
        if (const Outcome<void> written = write_copy_atomic(target, job.bytes); !written.ok())
            return failed(written.error());
    }
    return {BackupState::Kind::copied, {}};
}

} // namespace

struct EventBackup::Shared {
    std::mutex mutex;
    std::condition_variable wake; // a job or the end
    std::condition_variable idle; // no job left
    std::deque<Job> queue;
    bool busy = false;
    bool stop = false;
    EventBackup* receiver = nullptr; // cleared, under the mutex, before it is destroyed
    std::thread thread;
    quint64 generation = 0; // the folder's; results of an older one are dropped
};

EventBackup::EventBackup(QObject* parent)
    : QObject(parent), _shared(std::make_shared<Shared>()),
      _now([] { return QDateTime::currentDateTime(); }) {
    qRegisterMetaType<BackupState>();
    _shared->receiver = this;
    // The thread keeps what it uses alive, so a disk that never answers can be left behind.
    _shared->thread = std::thread([shared = _shared] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&] { return shared->stop || !shared->queue.empty(); });
            if (shared->queue.empty())
                return;
            const Job job = std::move(shared->queue.front());
            shared->queue.pop_front();
            shared->busy = true;
            lock.unlock();
            const BackupState state = write_copies(job);
            lock.lock();
            shared->busy = false;
            if (EventBackup* receiver = shared->receiver) {
                QMetaObject::invokeMethod(
                    receiver,
                    [receiver, generation = job.generation, state] {
                        if (generation == receiver->_shared->generation)
                            receiver->_take_result(state);
                    },
                    Qt::QueuedConnection);
            }
            if (shared->queue.empty())
                shared->idle.notify_all();
        }
    });
}

EventBackup::~EventBackup() {
    std::unique_lock lock(_shared->mutex);
    _shared->receiver = nullptr;
    _shared->stop = true;
    _shared->wake.notify_all();
    const bool drained = _shared->idle.wait_for(
        lock, CLOSE_WAIT, [&] { return _shared->queue.empty() && !_shared->busy; });
    lock.unlock();
    if (drained)
        _shared->thread.join();
    else
        _shared->thread.detach();
}

void EventBackup::set_folder(const QString& folder) {
    if (folder == _folder)
        return;
    _folder = folder;
    _stamped_path.clear();
    {
        const std::lock_guard lock(_shared->mutex);
        ++_shared->generation;
    }
    _take_result({});
}

void EventBackup::copy_saved(const QString& path, const QByteArray& bytes, bool finish) {
    if (_folder.isEmpty() || path.isEmpty())
        return;
    const QDateTime now = _now();
    QString stamped;
    if (finish || path != _stamped_path || !_stamped_at.isValid() ||
        qAbs(_stamped_at.secsTo(now)) >= STAMP_INTERVAL_S) {
        stamped = stamped_name(QFileInfo(path).fileName(), now);
        _stamped_path = path;
        _stamped_at = now;
    }
    // The journal as this save left it (its line is appended before the file is written).
    const QFileInfo journal(journal_path(path));
    const qint64 journal_size = journal.isFile() ? journal.size() : -1;
    const std::lock_guard lock(_shared->mutex);
    if (stamped.isEmpty() && !_shared->queue.empty()) {
        // A copy not started yet is overtaken by this newer one of the same file.
        Job& last = _shared->queue.back();
        if (last.stamped_name.isEmpty() && last.event_path == path && last.folder == _folder) {
            last.bytes = bytes;
            last.journal_size = journal_size;
            return;
        }
    }
    _shared->queue.push_back(Job{_shared->generation, path, _folder, bytes, stamped, journal_size});
    _shared->wake.notify_one();
}

bool EventBackup::wait_idle(int ms) {
    std::unique_lock lock(_shared->mutex);
    return _shared->idle.wait_for(lock, std::chrono::milliseconds(ms),
                                  [&] { return _shared->queue.empty() && !_shared->busy; });
}

void EventBackup::set_clock(std::function<QDateTime()> now) {
    _now = std::move(now);
}

void EventBackup::set_write_hook(std::function<void()> hook) {
    const std::lock_guard lock(hook_mutex);
    write_hook() = std::move(hook);
}

QString EventBackup::stamped_name(const QString& file_name, const QDateTime& when) {
    QString base = file_name;
    if (base.endsWith(EVENT_SUFFIX, Qt::CaseInsensitive))
        base.chop(EVENT_SUFFIX.size());
    return base + u'.' + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + EVENT_SUFFIX;
}

void EventBackup::_take_result(const BackupState& state) {
    if (state == _state)
        return;
    _state = state;
    emit state_changed(_state);
}
