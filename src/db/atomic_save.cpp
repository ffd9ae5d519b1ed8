#include "db/atomic_save.h"

#include "db/event_backup.h"
#include "db/file_platform.h"
#include "db/json_read.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string>

QString temporary_name(const QString& path) {
    return path + QStringLiteral(".tmp.") + QString::number(QCoreApplication::applicationPid());
}

namespace {

std::function<void(SaveStage)>& stage_hook() {
    static std::function<void(SaveStage)> hook;
    return hook;
}

void reached(SaveStage stage) {
    if (const auto& hook = stage_hook())
        hook(stage);
}

// The folder a file's name is in, for the flush after a rename.
QString folder_of(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// Why an atomic write failed: the name it concerns (the temporary file for its creation and
// writing, the target for the rename) and the system's reason.
struct WriteFailure {
    QString name;
    QString cause;
    QString text() const {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), cause);
    }
};

// Writes `bytes` through this process's own temporary name and renames it over `path`;
// nothing of the temporary file is left when it fails. `written`, when given, receives the
// identity of the new file.
bool replace_with(const QString& path, QByteArrayView bytes, WriteFailure* failure,
                  FileIdentity* written = nullptr, bool event_file = false) {
    const QString tmp = temporary_name(path);
    // Whatever stands at the temporary name (a link, a FIFO, a file of an earlier crash) is
    // removed itself, never followed; a folder there stays and says why.
    Outcome<void> step = remove_name(tmp);
    if (step.ok())
        step = create_file_written(tmp, bytes, path, written);
    if (!step.ok()) {
        *failure = {tmp, step.error()};
        return false;
    }
    if (event_file)
        reached(SaveStage::temporary);
    if (step = replace_file(tmp, path); !step.ok()) {
        remove_name(tmp);
        *failure = {path, step.error()};
        return false;
    }
    return true;
}

// The event's text in the file's form, in a buffer that keeps its capacity between saves,
// so a save of a large event allocates nothing once the buffer has grown.
QByteArrayView serialise(const json& doc) {
    thread_local std::string buffer;
    thread_local std::string scratch;
    write_event_text(doc, buffer);
    return platform_text(buffer, scratch);
}

} // namespace

void set_save_stage_hook(std::function<void(SaveStage)> hook) {
    stage_hook() = std::move(hook);
}

int remove_stale_temporaries(const QString& path) {
    const QFileInfo event(path);
    const QString prefix = event.fileName() + QStringLiteral(".tmp.");
    const QDir folder = event.absoluteDir();
    const qint64 own = QCoreApplication::applicationPid();
    int removed = 0;
    for (const QString& name :
         folder.entryList({prefix + u'*'}, QDir::Files | QDir::System | QDir::Hidden)) {
        bool number = false;
        const qint64 pid = QStringView(name).mid(prefix.size()).toLongLong(&number);
        if (!number || pid <= 0 || pid == own || process_running(pid))
            continue;
        const QString stale = folder.filePath(name);
        if (is_plain_file(stale) && remove_name(stale).ok())
            ++removed;
    }
    return removed;
}

Outcome<void> write_file_atomic(const QString& path, QByteArrayView bytes) {
    // The caller names the file; the failure is the cause alone.
    WriteFailure failure;
    if (!replace_with(path, bytes, &failure))
        return Outcome<void>::failure(failure.cause);
    sync_folder(folder_of(path));
    return Outcome<void>::success();
}

Outcome<void> write_copy_atomic(const QString& path, QByteArrayView bytes) {
    WriteFailure failure;
    if (!replace_with(path, bytes, &failure))
        return Outcome<void>::failure(failure.text());
    sync_folder(folder_of(path));
    return Outcome<void>::success();
}

namespace {

// Steps 3 and 4 of a save: the event file through its temporary name, then the legacy copy.
bool write_event_and_legacy_copy(const QString& path, QByteArrayView bytes, QString* error,
                                 FileIdentity* written) {
    if (WriteFailure failure; !replace_with(path, bytes, &failure, written, true)) {
        *error = failure.text();
        std::fprintf(stderr, "TQ Ranking: event file not saved: %s\n", qUtf8Printable(*error));
        return false;
    }
    // The legacy copy is a file of its own, so a program that rewrites it in place never
    // touches the event. Its failures are not the event's and are ignored.
    const QString folder = folder_of(path);
    WriteFailure ignored;
    reached(SaveStage::renamed);
    replace_with(QDir(folder).filePath(QString::fromLatin1(LEGACY_COPY_NAME)), bytes, &ignored);
    sync_folder(folder);
    reached(SaveStage::legacy);
    return true;
}

} // namespace

Outcome<void> save_db_atomic(const json& doc, const QString& path) {
    QString why;
    if (!write_event_and_legacy_copy(path, serialise(doc), &why, nullptr))
        return Outcome<void>::failure(why);
    return Outcome<void>::success();
}

void EventWriter::take_opened(const QString& path, const QByteArray& bytes,
                              const FileIdentity& identity) {
    _path = path;
    _identity = identity;
    _last_bytes = bytes;
    _changed_elsewhere = false;
    _stage.reset();
    _created = false;
    _saved = false;
}

void EventWriter::take_new(const QString& path) {
    _path = path;
    _identity = {};
    _last_bytes.clear();
    _changed_elsewhere = false;
    _stage.reset();
    _created = !path.isEmpty();
    _saved = false;
}

void EventWriter::forget() {
    take_new(QString());
}

QString EventWriter::changed_elsewhere_text() {
    return QCoreApplication::translate("EventWriter",
                                       "il file è stato cambiato da un altro programma");
}

bool EventWriter::near_limits(const json& doc) const {
    const json* teams = member(doc, "teams");
    return near_event_limits(_last_members, qint64(_last_bytes.size()),
                             teams && teams->is_object() ? teams->size() : 0);
}

std::optional<json> EventWriter::last_saved() const {
    if (!_saved)
        return std::nullopt;
    json doc = json::parse(_last_bytes.begin(), _last_bytes.end(), nullptr, false);
    if (doc.is_discarded())
        return std::nullopt;
    return doc;
}

void EventWriter::copy_to_backup() {
    if (_backup && _identity.known && !_changed_elsewhere && !_last_bytes.isEmpty())
        _backup->copy_saved(_path, _last_bytes, false);
}

bool EventWriter::_file_is_still_ours() const {
    const FileIdentity now = identity_of_path(_path);
    // A file that is gone (its folder deleted and made again) holds nobody's crews: writing
    // it again loses nothing.
    if (now == _identity || !now.known)
        return true;
    // Something touched the file (a copy over it, a tool that rewrites in place, a clock
    // step): it is still ours when it holds exactly what was written.
    if (!now.known || now.size != qint64(_last_bytes.size()))
        return false;
    QFile file(_path);
    return file.open(QIODevice::ReadOnly) && file.read(now.size + 1) == _last_bytes;
}

SaveReport EventWriter::save(const json& doc, const QString& path, const JournalStep& journal) {
    if (path != _path)
        take_new(path);
    // Never a document that Open would refuse.
    const QByteArrayView bytes = serialise(doc);
    qint64 members = 0;
    if (const Outcome<void> room = check_event_limits(doc, bytes.size(), &members); !room.ok())
        return {SaveRefusal::limit, limit_reached_text(room.error())};

    // 1. The journal's line, on disk before the file changes.
    if (journal)
        if (const Outcome<void> logged = journal(bytes); !logged.ok())
            return {SaveRefusal::write, logged.error()};
    reached(SaveStage::journal);

    // 2. One writer: the file must still be the one this station last wrote or opened.
    if (!_changed_elsewhere && _identity.known && !_file_is_still_ours())
        _changed_elsewhere = true;
    if (_changed_elsewhere)
        return {SaveRefusal::changed_elsewhere, changed_elsewhere_text()};

    // 3. and 4. The event file through its own temporary name, then the legacy copy.
    QString why;
    FileIdentity written;
    if (!write_event_and_legacy_copy(path, bytes, &why, &written))
        return {SaveRefusal::write, why};
    _identity = written;
    _last_bytes = QByteArray(bytes.data(), bytes.size());
    _last_members = members;
    _saved = true;

    // 5. The backup folder, on its own thread: it never holds the save up.
    const std::pair stage{read_flag(doc, "scan_closed"), read_flag(doc, "trial_closed")};
    const bool finish = _created || (_stage && *_stage != stage);
    _created = false;
    _stage = stage;
    if (_backup)
        _backup->copy_saved(path, _last_bytes, finish);
    return {};
}
