#include "db/atomic_save.h"

#include "db/json_read.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN

QString last_error_text() {
    return qt_error_string(int(GetLastError())).trimmed(); // the system's words, as errno's
}

// No inode here: size and modification time, and the bytes when those differ.
FileIdentity identity_at(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return FileIdentity{.known = true,
                        .size = info.size(),
                        .modified_ns = info.lastModified().toMSecsSinceEpoch() * 1000000};
}

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// Creates `tmp` new (a link standing there is deleted, never followed), writes and flushes.
bool write_new_file(const QString& tmp, const QString& /*target*/, QByteArrayView bytes,
                    QString* error, FileIdentity* written) {
    const std::wstring wtmp = native(tmp);
    DeleteFileW(wtmp.c_str());
    HANDLE h = CreateFileW(wtmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = last_error_text();
        return false;
    }
    DWORD count = 0;
    const bool ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &count, nullptr) &&
                    count == DWORD(bytes.size()) && FlushFileBuffers(h);
    if (!ok)
        *error = last_error_text();
    CloseHandle(h);
    if (!ok)
        DeleteFileW(wtmp.c_str());
    else if (written)
        *written = identity_at(tmp);
    return ok;
}

bool replace_file(const QString& from, const QString& to, QString* error) {
    if (MoveFileExW(native(from).c_str(), native(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *error = last_error_text();
    DeleteFileW(native(from).c_str());
    return false;
}

void sync_folder(const QString&) {} // MOVEFILE_WRITE_THROUGH made each rename durable

bool process_running(qint64 pid) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
}

bool is_plain_file(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

#else

QString errno_text() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

FileIdentity identity_of(const struct stat& st) {
    return FileIdentity{.known = true,
                        .device = quint64(st.st_dev),
                        .inode = quint64(st.st_ino),
                        .size = qint64(st.st_size),
                        .modified_ns =
                            qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec)};
}

// The identity of what stands at `path` (a link is not followed); unknown when nothing does.
FileIdentity identity_at(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return identity_of(st);
}

// Permission bits for the new file that replaces `target`: those of the file standing there
// when it is a regular file (not followed when it is a link), otherwise the default.
bool kept_mode(const QByteArray& target, mode_t* mode) {
    struct stat st {};
    if (::lstat(target.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *mode = st.st_mode & 0777;
    return true;
}

bool write_all(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Creates `tmp` new and exclusively, writes `bytes`, flushes them to disk. Whatever stood at
// `tmp` is unlinked first, which removes a link or a FIFO itself; a folder there stays and
// makes the creation fail.
bool write_new_file(const QString& tmp, const QString& target, QByteArrayView bytes, QString* error,
                    FileIdentity* written) {
    const QByteArray name = QFile::encodeName(tmp);
    const int removed = ::unlink(name.constData()) == 0 ? 0 : errno;
    mode_t mode = 0644;
    const bool keep = kept_mode(QFile::encodeName(target), &mode);
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        // What stands in the way (a folder) says more than "File exists".
        if (errno == EEXIST && removed != 0 && removed != ENOENT)
            errno = removed;
        *error = errno_text();
        return false;
    }
    // The creation mode passes through the umask; a kept mode is set as it was.
    bool ok = (!keep || ::fchmod(fd, mode) == 0) && write_all(fd, bytes);
    // Without this flush a power cut after the rename can leave an empty file.
    ok = ok && ::fsync(fd) == 0;
    struct stat st {};
    ok = ok && ::fstat(fd, &st) == 0;
    if (!ok)
        *error = errno_text();
    else if (written)
        *written = identity_of(st);
    if (::close(fd) != 0 && ok) {
        *error = errno_text();
        ok = false;
    }
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

bool replace_file(const QString& from, const QString& to, QString* error) {
    const QByteArray source = QFile::encodeName(from);
    if (::rename(source.constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = errno_text();
    ::unlink(source.constData());
    return false;
}

bool process_running(qint64 pid) {
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

bool is_plain_file(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A rename is durable only once the folder's entry is on disk.
void sync_folder(const QString& folder) {
    const int dfd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

#endif

} // namespace

QString temporary_name(const QString& path) {
    return path + QStringLiteral(".tmp.") + QString::number(QCoreApplication::applicationPid());
}

namespace {

// Writes `bytes` through this process's own temporary name and renames it over `path`; a
// failure is told with the name it concerns and the cause. `written`, when given, receives
// the identity of the new file.
bool replace_with(const QString& path, QByteArrayView bytes, QString* error,
                  FileIdentity* written = nullptr) {
    const QString tmp = temporary_name(path);
    QString why;
    if (!write_new_file(tmp, path, bytes, &why, written)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(tmp), why);
        return false;
    }
    if (!replace_file(tmp, path, &why)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

// The event's text in the file's form, in a buffer that keeps its capacity between saves,
// so a save of a large event allocates nothing once the buffer has grown.
QByteArrayView serialise(const json& doc) {
    thread_local std::string buffer;
    write_event_text(doc, buffer);
#ifdef Q_OS_WIN
    // JSON strings never hold a raw line feed, so every "\n" here is a line break.
    thread_local std::string crlf;
    crlf.clear();
    for (char c : buffer) {
        if (c == '\n')
            crlf.push_back('\r');
        crlf.push_back(c);
    }
    return QByteArrayView(crlf.data(), qsizetype(crlf.size()));
#else
    return QByteArrayView(buffer.data(), qsizetype(buffer.size()));
#endif
}

} // namespace

FileIdentity identity_of_path(const QString& path) {
    return identity_at(path);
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
        if (is_plain_file(stale) && QFile::remove(stale))
            ++removed;
    }
    return removed;
}

Outcome<void> write_file_atomic(const QString& path, QByteArrayView bytes) {
    // The caller names the file; the failure is the cause alone.
    const QString tmp = temporary_name(path);
    QString why;
    if (!write_new_file(tmp, path, bytes, &why, nullptr) || !replace_file(tmp, path, &why))
        return Outcome<void>::failure(why);
    sync_folder(QFileInfo(path).absolutePath());
    return Outcome<void>::success();
}

namespace {

// Steps 3 and 4 of a save: the event file through its temporary name, then the legacy copy.
bool write_event_and_legacy_copy(const QString& path, QByteArrayView bytes, QString* error,
                                 FileIdentity* written) {
    if (!replace_with(path, bytes, error, written)) {
        std::fprintf(stderr, "TQ Ranking: event file not saved: %s\n", qUtf8Printable(*error));
        return false;
    }
    // The legacy copy is a file of its own, so a program that rewrites it in place never
    // touches the event. Its failures are not the event's and are ignored.
    const QString folder = QFileInfo(path).absolutePath();
    QString ignored;
    replace_with(QDir(folder).filePath(QString::fromLatin1(LEGACY_COPY_NAME)), bytes, &ignored);
    sync_folder(folder);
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
}

void EventWriter::take_new(const QString& path) {
    _path = path;
    _identity = {};
    _last_bytes.clear();
    _changed_elsewhere = false;
}

void EventWriter::forget() {
    take_new(QString());
}

const QString& EventWriter::changed_elsewhere_text() {
    static const QString text = QStringLiteral("il file è stato cambiato da un altro programma");
    return text;
}

bool EventWriter::near_limits(const json& doc) const {
    const json* teams = member(doc, "teams");
    return near_event_limits(_last_members, qint64(_last_bytes.size()),
                             teams && teams->is_object() ? teams->size() : 0);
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

SaveReport EventWriter::save(const json& doc, const QString& path) {
    if (path != _path)
        take_new(path);
    // Never a document that Open would refuse.
    const QByteArrayView bytes = serialise(doc);
    qint64 members = 0;
    if (const Outcome<void> room = check_event_limits(doc, bytes.size(), &members); !room.ok())
        return {SaveRefusal::limit, QLatin1String(LIMIT_REACHED_PREFIX) + room.error()};

    // 1. (journal) – the change's line goes here once the event keeps one.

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

    // 5. (backup) – handed to the backup writer by the caller.
    return {};
}
