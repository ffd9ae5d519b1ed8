#include "db/atomic_save.h"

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
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN

QString last_error_text() {
    return QStringLiteral("Windows error %1").arg(GetLastError());
}

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// Creates `tmp` new (a link standing there is deleted, never followed), writes and flushes.
bool write_new_file(const QString& tmp, const QString& /*target*/, QByteArrayView bytes,
                    QString* error) {
    const std::wstring wtmp = native(tmp);
    DeleteFileW(wtmp.c_str());
    HANDLE h = CreateFileW(wtmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = last_error_text();
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                    written == DWORD(bytes.size()) && FlushFileBuffers(h);
    if (!ok)
        *error = last_error_text();
    CloseHandle(h);
    if (!ok)
        DeleteFileW(wtmp.c_str());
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

#else

QString errno_text() {
    return QString::fromLocal8Bit(std::strerror(errno));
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
bool write_new_file(const QString& tmp, const QString& target, QByteArrayView bytes,
                    QString* error) {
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
    if (!ok)
        *error = errno_text();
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

bool replace_with(const QString& path, QByteArrayView bytes, QString* error) {
    const QString tmp = path + QStringLiteral(".tmp");
    return write_new_file(tmp, path, bytes, error) && replace_file(tmp, path, error);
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

Outcome<void> write_file_atomic(const QString& path, QByteArrayView bytes) {
    QString why;
    if (!replace_with(path, bytes, &why))
        return Outcome<void>::failure(why);
    sync_folder(QFileInfo(path).absolutePath());
    return Outcome<void>::success();
}

Outcome<void> save_db_atomic(const json& doc, const QString& path) {
    const QByteArrayView bytes = serialise(doc);
    QString why;
    if (!replace_with(path, bytes, &why)) {
        const QString message = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        std::fprintf(stderr, "TQ Ranking: event file not saved: %s\n", qUtf8Printable(message));
        return Outcome<void>::failure(message);
    }
    // The legacy copy is a file of its own, so a program that rewrites it in place never
    // touches the event. Its failures are not the event's and are ignored.
    const QString folder = QFileInfo(path).absolutePath();
    QString ignored;
    replace_with(QDir(folder).filePath(QString::fromLatin1(LEGACY_COPY_NAME)), bytes, &ignored);
    sync_folder(folder);
    return Outcome<void>::success();
}
