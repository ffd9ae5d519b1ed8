#pragma once

#include "db/atomic_save.h"
#include "db/event_limits.h"
#include "db/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>

// The few file operations whose semantics differ between Windows and POSIX systems, for the
// reader and the writer of the event file. Nothing outside this layer knows the platform.

// The platform's text line break, which the event file is written with: CR LF on Windows, LF
// elsewhere. Readers accept either on every platform.
#ifdef Q_OS_WIN
inline constexpr const char* TEXT_LINE_END = "\r\n";
#else
inline constexpr const char* TEXT_LINE_END = "\n";
#endif

// `text` (line breaks as LF; no other LF in it, as in serialised JSON) with the platform's
// line breaks, in `scratch` when they are not LF. The view is valid while both live.
QByteArrayView platform_text(const std::string& text, std::string& scratch);

// A regular file's bytes as read, and whether the file may not be written: no write bit for
// anyone in a POSIX mode (whoever runs the program, root included), the read-only attribute
// on Windows.
// `identity` is the file's as the writer tells it (`identity_of_path`), taken from the opened
// file where the platform can.
struct FileBytes {
    QByteArray bytes;
    bool read_only = false;
    FileIdentity identity;
};

// Reads the regular file at `path` whole, refusing without reading (and without blocking)
// anything else: a folder, a FIFO, a socket, a device (on Windows also a reserved device name
// such as CON, NUL, COM1, whatever folder or extension it has), and a file of more than
// MAX_EVENT_FILE_BYTES, checked on the opened file and while reading. A link at `path` is
// followed, as an editor would. The failure is the description for the operator.
Outcome<FileBytes> read_regular_file(const QString& path);

// Whether the last component of `path` is one of Windows' reserved device names (CON, PRN,
// AUX, NUL, COM1 to COM9, LPT1 to LPT9, alone or with an extension, in any case). Always
// false on other platforms, where those are ordinary names.
bool is_reserved_device_name(const QString& path);

// Creates `path` new and exclusively (O_EXCL | O_NOFOLLOW; CREATE_NEW with the reparse
// point itself opened), writes `bytes` through and flushes them to disk (fsync;
// FlushFileBuffers). A link standing at `path` makes the creation fail: it is never written
// through. On POSIX systems the new file takes the permission bits of the regular file at
// `mode_of` when there is one. On failure nothing of it is left. The failure is the cause.
// `written`, when given, receives the new file's identity (taken from the open file where
// the platform can).
Outcome<void> create_file_written(const QString& path, QByteArrayView bytes, const QString& mode_of,
                                  FileIdentity* written = nullptr);

// Appends `bytes` to the regular file `path`, created when it is missing (its permission bits
// those of the regular file at `mode_of` on POSIX systems), and flushes them to disk. A link
// or anything but a regular file at `path` is refused, never written through. When `keep` is
// 0 or more, whatever the file holds past its first `keep` bytes is cut off first (a line
// an earlier write left half written). `size`, when given, receives the file's size after
// the write. The failure is the cause.
Outcome<void> append_file_synced(const QString& path, QByteArrayView bytes, qint64 keep,
                                 const QString& mode_of, qint64* size = nullptr);

// Renames `from` over `to` in one step (rename; MoveFileExW with MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH): the name `to` itself is replaced, a link there is never followed.
Outcome<void> replace_file(const QString& from, const QString& to);

// Removes the name `path` itself (a link, not its target; never a folder). Succeeds when
// nothing stands there afterwards; otherwise the failure is the cause.
Outcome<void> remove_name(const QString& path);

// Whether the process `pid` is running on this host (one that may not be signalled or
// queried counts as running).
bool process_running(qint64 pid);

// Whether `path` itself (a link not followed) is a regular file.
bool is_plain_file(const QString& path);

// Makes the renames in `folder` durable where the platform needs it (fsync of the folder on
// POSIX systems; on Windows MOVEFILE_WRITE_THROUGH already has).
void sync_folder(const QString& folder);

// Standard output takes bytes as they are: on Windows it is switched to binary mode, so a
// LF is never written as CR LF.
void set_binary_stdout();

// Reads up to MAX_EVENT_FILE_BYTES + 1 bytes through `read_some(buffer, room)` (the bytes
// read, 0 at the end, below 0 on an error whose text `error_text()` gives), starting from
// `size_hint`: the file may grow while it is read, and never more than the limit is kept. The
// platforms' readers share it.
template <class ReadSome, class ErrorText>
Outcome<QByteArray> read_bounded(qint64 size_hint, ReadSome read_some, ErrorText error_text);

// The shared texts of the refusals, the same on every platform.
namespace file_texts {
QString not_regular_folder();
QString not_regular_fifo();
QString not_regular_device();
QString not_regular_socket();
QString not_regular_unknown();
QString name_not_utf8();
} // namespace file_texts

template <class ReadSome, class ErrorText>
Outcome<QByteArray> read_bounded(qint64 size_hint, ReadSome read_some, ErrorText error_text) {
    constexpr qint64 max_bytes = MAX_EVENT_FILE_BYTES;
    QByteArray bytes;
    bytes.resize(qsizetype(qMin(size_hint, max_bytes) + 1));
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > max_bytes)
                return Outcome<QByteArray>::failure(file_size_limit_text(used));
            bytes.resize(qsizetype(qMin(qint64(used) * 2 + 4096, max_bytes + 1)));
        }
        const qint64 n = read_some(bytes.data() + used, qint64(bytes.size() - used));
        if (n < 0)
            return Outcome<QByteArray>::failure(error_text());
        if (n == 0)
            break;
        used += qsizetype(n);
    }
    if (used > max_bytes)
        return Outcome<QByteArray>::failure(file_size_limit_text(used));
    bytes.truncate(used);
    return Outcome<QByteArray>::success(std::move(bytes));
}
