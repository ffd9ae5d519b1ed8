#include "db/event_file.h"

#include "db/migration.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString NAME_NOT_UTF8 = QStringLiteral("nome del file non valido (non UTF-8)");

#ifndef Q_OS_WIN

QString errno_text(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Empty for a regular file; otherwise what the file is instead.
QString not_regular(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    const QString head = QStringLiteral("non è un file ordinario: ");
    if (S_ISDIR(mode))
        return head + QStringLiteral("è una cartella");
    if (S_ISFIFO(mode))
        return head + QStringLiteral("è una FIFO (pipe)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return head + QStringLiteral("è un dispositivo");
    if (S_ISSOCK(mode))
        return head + QStringLiteral("è un socket");
    return head + QStringLiteral("tipo sconosciuto");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

Outcome<EventFile> read_posix(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // A special file is refused before it is opened, so opening has no side effect on it.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int code = errno;
        // A name that was not UTF-8 reaches here with U+FFFD in place of its bytes, and names
        // no existing file.
        if (code == ENOENT && path.contains(QChar::ReplacementCharacter))
            return Outcome<EventFile>::failure(NAME_NOT_UTF8);
        return Outcome<EventFile>::failure(errno_text(code));
    }
    if (const QString what = not_regular(st.st_mode); !what.isEmpty())
        return Outcome<EventFile>::failure(what);

    // Non-blocking, so a name swapped for a FIFO in the meantime cannot hang the window;
    // what counts is the opened file.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0)
        return Outcome<EventFile>::failure(errno_text(errno));
    if (::fstat(file.fd, &st) != 0)
        return Outcome<EventFile>::failure(errno_text(errno));
    if (const QString what = not_regular(st.st_mode); !what.isEmpty())
        return Outcome<EventFile>::failure(what);
    if (st.st_size > MAX_EVENT_FILE_BYTES)
        return Outcome<EventFile>::failure(file_size_limit_text(st.st_size));

    // The file may grow while it is read: never more than the limit is kept.
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > MAX_EVENT_FILE_BYTES)
                return Outcome<EventFile>::failure(file_size_limit_text(used));
            bytes.resize(
                qsizetype(std::min<qint64>(qint64(used) * 2 + 4096, MAX_EVENT_FILE_BYTES + 1)));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Outcome<EventFile>::failure(errno_text(errno));
        }
        if (n == 0)
            break;
        used += n;
    }
    if (used > MAX_EVENT_FILE_BYTES)
        return Outcome<EventFile>::failure(file_size_limit_text(used));
    bytes.truncate(used);

    Outcome<json> parsed = parse_event_file(bytes);
    if (!parsed.ok())
        return Outcome<EventFile>::failure(parsed.error());
    const FileIdentity identity{.known = true,
                                .device = quint64(st.st_dev),
                                .inode = quint64(st.st_ino),
                                .size = qint64(used),
                                .modified_ns = qint64(st.st_mtim.tv_sec) * 1000000000 +
                                               qint64(st.st_mtim.tv_nsec)};
    return Outcome<EventFile>::success(
        EventFile{std::move(parsed.value()), (st.st_mode & 0222) == 0, bytes, identity});
}

#else

Outcome<EventFile> read_windows(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Outcome<EventFile>::failure(QStringLiteral("non è un file ordinario"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome<EventFile>::failure(file.errorString());
    if (file.size() > MAX_EVENT_FILE_BYTES)
        return Outcome<EventFile>::failure(file_size_limit_text(file.size()));
    const QByteArray bytes = file.read(MAX_EVENT_FILE_BYTES + 1);
    if (bytes.size() > MAX_EVENT_FILE_BYTES)
        return Outcome<EventFile>::failure(file_size_limit_text(bytes.size()));
    Outcome<json> parsed = parse_event_file(bytes);
    if (!parsed.ok())
        return Outcome<EventFile>::failure(parsed.error());
    const bool writable = info.permissions() & (QFile::WriteOwner | QFile::WriteUser |
                                                QFile::WriteGroup | QFile::WriteOther);
    return Outcome<EventFile>::success(
        EventFile{std::move(parsed.value()), !writable, bytes, identity_of_path(path)});
}

#endif

} // namespace

Outcome<EventFile> open_event_file(const QString& path) {
#ifdef Q_OS_WIN
    return read_windows(path);
#else
    return read_posix(path);
#endif
}

Outcome<json> read_event_file(const QString& path) {
    Outcome<EventFile> opened = open_event_file(path);
    if (!opened.ok())
        return Outcome<json>::failure(opened.error());
    return Outcome<json>::success(std::move(opened.value().doc));
}
