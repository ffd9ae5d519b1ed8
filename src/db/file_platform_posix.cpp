// The file layer on POSIX systems.

#include "db/file_platform.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Callers pass errno straight after the failing call, before another call can change it.
QString errno_text(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Empty for a regular file; otherwise what the file is instead.
QString not_regular(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return file_texts::not_regular_folder();
    if (S_ISFIFO(mode))
        return file_texts::not_regular_fifo();
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return file_texts::not_regular_device();
    if (S_ISSOCK(mode))
        return file_texts::not_regular_socket();
    return file_texts::not_regular_unknown();
}

FileIdentity identity_of(const struct stat& st) {
    // A default FileIdentity stands for no file, so known is set here. The time joins seconds and
    // nanoseconds: 2 s and 5 ns give 2000000005.
    return FileIdentity{.known = true,
                        .device = quint64(st.st_dev),
                        .inode = quint64(st.st_ino),
                        .size = qint64(st.st_size),
                        .modified_ns =
                            qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec)};
}

// Owns an open descriptor and closes it on every return path. It cannot be copied, because two
// owners would close the same number twice.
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

// write may take only part of the bytes, so the loop moves on by what was taken. On false, errno
// still holds the cause for the caller, and part of the data may already be in the file.
bool write_all(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same piece is
            // tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Permission bits of the regular file at `path` (not followed when it is a link).
bool regular_mode(const QString& path, mode_t* mode) {
    if (path.isEmpty())
        return false;
    struct stat st {};
    // lstat describes a link itself, which is then not a regular file. On false, mode is left
    // alone, so the caller's default stands. The mask 0777 drops the set-id and sticky bits.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *mode = st.st_mode & 0777;
    return true;
}

} // namespace

Outcome<FileBytes> read_regular_file(const QString& path) {
    using Result = Outcome<FileBytes>;
    const QByteArray name = QFile::encodeName(path);
    // A special file is refused before it is opened, so opening has no side effect on it.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Saved first, because the calls below could change errno.
        const int code = errno;
        // A name that was not UTF-8 reaches here with U+FFFD in place of its bytes, and names
        // no existing file.
        if (code == ENOENT && path.contains(QChar::ReplacementCharacter))
            return Result::failure(file_texts::name_not_utf8());
        return Result::failure(errno_text(code));
    }
    if (const QString what = not_regular(st.st_mode); !what.isEmpty())
        return Result::failure(what);

    // Non-blocking, so a name swapped for a FIFO in the meantime cannot hang the window;
    // what counts is the opened file.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0)
        return Result::failure(errno_text(errno));
    // Refills st from the descriptor: from here on the type, size, mode and identity describe the
    // opened file, whatever the name now points to.
    if (::fstat(file.fd, &st) != 0)
        return Result::failure(errno_text(errno));
    if (const QString what = not_regular(st.st_mode); !what.isEmpty())
        return Result::failure(what);
    // Refuses a large file before any buffer is allocated; growth after this point is caught by
    // read_bounded.
    if (st.st_size > MAX_EVENT_FILE_BYTES)
        return Result::failure(file_size_limit_text(st.st_size));

    // The buffer starts one byte larger than the file. For 1000 bytes it holds 1001: one read can
    // take all 1000 and the next, with room for 1, returns 0 and ends the loop without a resize.
    Outcome<QByteArray> bytes = read_bounded(
        st.st_size,
        [&file](char* buffer, qint64 room) {
            for (;;) {
                const ssize_t n = ::read(file.fd, buffer, size_t(room));
                // Only an interrupted read is repeated. Any other error goes back as -1, and
                // read_bounded asks for the text at once, while errno is still that of the read.
                if (n >= 0 || errno != EINTR)
                    return qint64(n);
            }
        },
        [] { return errno_text(errno); });
    if (!bytes.ok())
        return Result::failure(bytes.error());
    FileIdentity identity = identity_of(st);
    // The file may have grown or shrunk since fstat, so the size is that of the bytes kept.
    identity.size = qint64(bytes.value().size());
    // Any one write bit is enough to count as writable: 0444 is read-only, 0464 is not.
    return Result::success(FileBytes{std::move(bytes.value()), (st.st_mode & 0222) == 0, identity});
}

FileIdentity identity_of_path(const QString& path) {
    struct stat st {};
    // Uses lstat, so for a link this is the identity of the link, not of its target.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return identity_of(st);
}

Outcome<void> create_file_written(const QString& path, QByteArrayView bytes, const QString& mode_of,
                                  FileIdentity* written) {
    const QByteArray name = QFile::encodeName(path);
    // The default for a new file when mode_of names no regular file; the umask still applies to
    // it.
    mode_t mode = 0644;
    const bool keep = regular_mode(mode_of, &mode);
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    // Returns without unlinking: with O_EXCL a name that already exists belongs to someone else.
    // After this point the file is ours to remove on failure.
    if (fd < 0)
        return Outcome<void>::failure(errno_text(errno));
    // The creation mode passes through the umask; a kept mode is set as it was.
    bool ok = (!keep || ::fchmod(fd, mode) == 0) && write_all(fd, bytes);
    // Without this flush a power cut after the rename can leave an empty file.
    ok = ok && ::fsync(fd) == 0;
    struct stat st {};
    // Asked after the write and the flush, so the identity carries the final size and modification
    // time.
    ok = ok && (!written || ::fstat(fd, &st) == 0);
    // The text is taken before close, which could overwrite errno.
    QString error = ok ? QString() : errno_text(errno);
    // close runs whatever happened before. Its own failure counts too, since some file systems
    // report a failed write only then, but it never replaces an earlier error.
    if (::close(fd) != 0 && ok) {
        error = errno_text(errno);
        ok = false;
    }
    if (ok) {
        if (written)
            *written = identity_of(st);
        return Outcome<void>::success();
    }
    ::unlink(name.constData());
    return Outcome<void>::failure(error);
}

Outcome<void> append_file_synced(const QString& path, QByteArrayView bytes, qint64 keep,
                                 const QString& mode_of, qint64* size) {
    const QByteArray name = QFile::encodeName(path);
    mode_t mode = 0644;
    const bool keep_mode = regular_mode(mode_of, &mode);
    bool created = false;
    // Tries an existing file first, so that created tells whether the mode and the folder entry
    // need care below. O_NONBLOCK keeps a FIFO without a reader from blocking the open.
    int fd = ::open(name.constData(),
                    O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        // O_EXCL makes this fail if the name has appeared since the first open, instead of
        // appending to an unknown file.
        fd = ::open(name.constData(),
                    O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                    mode);
        created = fd >= 0;
    }
    // ELOOP is how O_NOFOLLOW reports a link at the name on Linux, so it gets the refusal text
    // instead of the system's.
    if (fd < 0)
        return Outcome<void>::failure(errno == ELOOP ? file_texts::not_regular_unknown()
                                                     : errno_text(errno));
    const Descriptor file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Outcome<void>::failure(errno_text(errno));
    if (const QString what = not_regular(st.st_mode); !what.isEmpty())
        return Outcome<void>::failure(what);
    // Only a file created here takes the mode of mode_of; an existing one keeps its own. fchmod is
    // needed because the umask may have removed bits at creation.
    if (created && keep_mode && ::fchmod(fd, mode) != 0)
        return Outcome<void>::failure(errno_text(errno));
    // With keep 120 and a file of 150 bytes, the last 30 are cut. O_APPEND then writes at the new
    // end, so no seek is needed.
    if (keep >= 0 && st.st_size != keep && ::ftruncate(fd, off_t(keep)) != 0)
        return Outcome<void>::failure(errno_text(errno));
    if (!write_all(fd, bytes) || ::fsync(fd) != 0)
        return Outcome<void>::failure(errno_text(errno));
    if (size && ::fstat(fd, &st) == 0)
        *size = qint64(st.st_size);
    // fsync on the file does not cover its new name, so the folder is flushed as well. The outcome
    // is ignored: the data itself is already written.
    if (created) {
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return Outcome<void>::success();
}

Outcome<void> replace_file(const QString& from, const QString& to) {
    // rename works only within one file system, so both names must lie on the same one.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return Outcome<void>::success();
    return Outcome<void>::failure(errno_text(errno));
}

Outcome<void> remove_name(const QString& path) {
    // A name already missing is the wanted result, so ENOENT counts as success.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return Outcome<void>::success();
    return Outcome<void>::failure(errno_text(errno));
}

bool process_running(qint64 pid) {
    // Signal 0 delivers nothing and only checks the process. ESRCH means there is none; EPERM
    // means it exists but belongs to another user.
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
    // A folder that cannot be opened or flushed is passed over silently, as the caller gets no
    // result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// POSIX streams have no text mode, so there is nothing to switch.
void set_binary_stdout() {}
