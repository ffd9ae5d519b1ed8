#include "db/atomic_save.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN

QString last_error_text() {
    return QStringLiteral("Windows error %1").arg(GetLastError());
}

bool write_and_flush(const QString& path, const QByteArray& bytes, QString* error) {
    const std::wstring wpath = QDir::toNativeSeparators(path).toStdWString();
    HANDLE h = CreateFileW(wpath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = last_error_text();
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
                    written == DWORD(bytes.size()) && FlushFileBuffers(h);
    if (!ok)
        *error = last_error_text();
    CloseHandle(h);
    return ok;
}

bool hard_link(const QString&, const QString&) {
    return false;
}

bool replace_file(const QString& from, const QString& to, QString* error, bool /*sync*/) {
    const std::wstring wfrom = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring wto = QDir::toNativeSeparators(to).toStdWString();
    if (MoveFileExW(wfrom.c_str(), wto.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *error = last_error_text();
    return false;
}

#else

QString errno_text() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool write_and_flush(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = errno_text();
        return false;
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno_text();
            ::close(fd);
            return false;
        }
        data += n;
        left -= n;
    }
    // Without this flush a power cut after the rename can leave an empty event file.
    if (::fsync(fd) != 0) {
        *error = errno_text();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        *error = errno_text();
        return false;
    }
    return true;
}

bool hard_link(const QString& existing, const QString& link_path) {
    return ::link(QFile::encodeName(existing).constData(),
                  QFile::encodeName(link_path).constData()) == 0;
}

bool replace_file(const QString& from, const QString& to, QString* error, bool sync_folder) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = errno_text();
        return false;
    }
    if (!sync_folder)
        return true;
    // The rename itself is durable only once the folder's entry is on disk.
    const QByteArray dir = QFile::encodeName(QFileInfo(to).absolutePath());
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

#endif

void write_legacy_copy(const QString& event_path, const QString& legacy, const QByteArray& bytes) {
    const QString tmp = legacy + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!hard_link(event_path, tmp)) {
        QFile::remove(tmp);
        QFile out(tmp);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(bytes) != bytes.size()) {
            out.remove();
            return;
        }
        out.close();
    }
    QString ignored;
    if (!replace_file(tmp, legacy, &ignored, false))
        QFile::remove(tmp);
}

QByteArray platform_text(const json& doc) {
    QByteArray bytes = QByteArray::fromStdString(event_text(doc));
#ifdef Q_OS_WIN
    // JSON strings never hold a raw line feed, so every "\n" here is a line break.
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}

} // namespace

bool write_file_atomic(const QString& path, const QByteArray& bytes, QString* error) {
    QString why;
    const QString tmp = path + QStringLiteral(".tmp");
    const bool ok = write_and_flush(tmp, bytes, &why) && replace_file(tmp, path, &why, true);
    if (!ok && error)
        *error = why;
    return ok;
}

bool save_db_atomic(const json& doc, const QString& path, QString* error) {
    const QByteArray bytes = platform_text(doc);
    QString why;
    if (!write_file_atomic(path, bytes, &why)) {
        const QString message = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        std::fprintf(stderr, "TQ Ranking: event file not saved: %s\n", qUtf8Printable(message));
        if (error)
            *error = message;
        return false;
    }
    // The legacy copy's failures are not the event's, and it is never read back, so it is
    // not flushed: where the folder allows it, the event file just written is linked under
    // the legacy name, which costs no second write of the whole text.
    const QString legacy =
        QFileInfo(path).absoluteDir().filePath(QString::fromLatin1(LEGACY_COPY_NAME));
    write_legacy_copy(path, legacy, bytes);
    return true;
}
