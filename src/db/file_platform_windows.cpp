// The file layer on Windows.

#ifndef NOMINMAX
#define NOMINMAX
#endif

#include "db/file_platform.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// Reads the thread's last error, so it must run before any other system call that could replace
// it. The trim removes the line break Windows puts at the end of its messages.
QString last_error_text() {
    return qt_error_string(int(GetLastError())).trimmed();
}

// The wide functions take UTF-16 paths, and Qt's forward slashes become backslashes.
std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// Owns an open handle and closes it on every return path. Copies are forbidden, since a second
// owner would close the handle again.
class Handle {
public:
    explicit Handle(HANDLE h) : h(h) {}
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    const HANDLE h;
};

// Empty when the opened handle is a file on disk; otherwise what it is instead.
QString not_regular(HANDLE h, const BY_HANDLE_FILE_INFORMATION& info) {
    // The folder bit comes from info, so it is seen only when the caller has filled that in; a
    // zeroed info leaves the decision to GetFileType.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return file_texts::not_regular_folder();
    switch (GetFileType(h)) {
    case FILE_TYPE_DISK:
        return {};
    case FILE_TYPE_PIPE:
        return file_texts::not_regular_fifo();
    case FILE_TYPE_CHAR:
        return file_texts::not_regular_device();
    default:
        return file_texts::not_regular_unknown();
    }
}

bool write_all(HANDLE h, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB: 2.5
        // GiB needs at least three calls.
        const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        // A call that succeeds but writes nothing is treated as a failure; otherwise the loop
        // would never end.
        if (!WriteFile(h, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

Outcome<FileBytes> read_regular_file(const QString& path) {
    using Result = Outcome<FileBytes>;
    // A device name opens the device whatever folder it is given in: refused by its name.
    if (is_reserved_device_name(path))
        return Result::failure(file_texts::not_regular_device());
    const std::wstring name = native(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Result::failure(last_error_text());
    // Caught here for a clear message: CreateFileW without backup semantics refuses a folder with
    // a mere access error.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Result::failure(file_texts::not_regular_folder());

    // Full sharing lets other programs go on writing, renaming or deleting the file while it is
    // read. The size may therefore change, which read_bounded allows for.
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.h == INVALID_HANDLE_VALUE)
        return Result::failure(last_error_text());
    // Zeroed because the next test may hand it to not_regular before it is filled.
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.h) != FILE_TYPE_DISK) // no information to ask a pipe or a device
        return Result::failure(not_regular(file.h, info));
    if (!GetFileInformationByHandle(file.h, &info))
        return Result::failure(last_error_text());
    if (const QString what = not_regular(file.h, info); !what.isEmpty())
        return Result::failure(what);
    // The size comes in two 32-bit halves. The high one is widened before the shift: high 1 and
    // low 5 give 4294967301.
    const qint64 size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > MAX_EVENT_FILE_BYTES)
        return Result::failure(file_size_limit_text(size));

    Outcome<QByteArray> bytes = read_bounded(
        size,
        [&file](char* buffer, qint64 room) {
            // At the end of the file ReadFile succeeds with n at 0, which ends read_bounded. A
            // failure becomes -1, and read_bounded then fetches the text of that error.
            DWORD n = 0;
            const DWORD chunk = DWORD(std::min<qint64>(room, 1 << 30));
            return ReadFile(file.h, buffer, chunk, &n, nullptr) ? qint64(n) : qint64(-1);
        },
        [] { return last_error_text(); });
    if (!bytes.ok())
        return Result::failure(bytes.error());
    // The read-only flag comes from the opened handle, but the identity is asked by path, in the
    // same form identity_of_path gives elsewhere, so the two can be compared.
    return Result::success(FileBytes{std::move(bytes.value()),
                                     (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0,
                                     identity_of_path(path)});
}

// No inode here: size and modification time, and the bytes when those differ.
FileIdentity identity_of_path(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // Device and inode keep their defaults. The time has millisecond precision, scaled to
    // nanoseconds: 5 ms become 5000000.
    return FileIdentity{.known = true,
                        .size = info.size(),
                        .modified_ns = info.lastModified().toMSecsSinceEpoch() * 1000000};
}

// The mode argument has no name because permission bits are not carried over on Windows.
Outcome<void> create_file_written(const QString& path, QByteArrayView bytes, const QString&,
                                  FileIdentity* written) {
    const std::wstring name = native(path);
    // CREATE_NEW fails on any name that exists, a link included; the reparse point itself
    // would be opened, never its target.
    const HANDLE h = CreateFileW(
        name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // Nothing is deleted here: the name may belong to a file that was there before.
    if (h == INVALID_HANDLE_VALUE)
        return Outcome<void>::failure(last_error_text());
    // Each step runs only if the one before succeeded, so the last error is that of the step that
    // failed.
    bool ok = GetFileType(h) == FILE_TYPE_DISK && write_all(h, bytes) && FlushFileBuffers(h);
    // Taken before CloseHandle, which could change the last error.
    const QString error = ok ? QString() : last_error_text();
    CloseHandle(h);
    if (ok) {
        // Asked by path once the handle is closed, when size and time are settled.
        if (written)
            *written = identity_of_path(path);
        return Outcome<void>::success();
    }
    // Must follow CloseHandle: the file was opened without sharing, so deleting it while the
    // handle is open would fail.
    DeleteFileW(name.c_str());
    return Outcome<void>::failure(error);
}

Outcome<void> append_file_synced(const QString& path, QByteArrayView bytes, qint64 keep,
                                 const QString&, qint64* size) {
    // Checked by name first, because OPEN_ALWAYS would open the device itself.
    if (is_reserved_device_name(path))
        return Outcome<void>::failure(file_texts::not_regular_device());
    const std::wstring name = native(path);
    // The reparse point itself is opened, so a link is refused below instead of followed.
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    // OPEN_ALWAYS opens the file or creates it when missing. Sharing only reads makes the open
    // fail while another program has the file open for writing.
    if (file.h == INVALID_HANDLE_VALUE)
        return Outcome<void>::failure(last_error_text());
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.h) != FILE_TYPE_DISK)
        return Outcome<void>::failure(not_regular(file.h, info));
    if (!GetFileInformationByHandle(file.h, &info))
        return Outcome<void>::failure(last_error_text());
    if (const QString what = not_regular(file.h, info); !what.isEmpty())
        return Outcome<void>::failure(what);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Outcome<void>::failure(file_texts::not_regular_unknown());
    LARGE_INTEGER end{};
    // end is the offset where the new bytes go: the file's size, or keep when the two differ.
    end.QuadPart = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (keep >= 0 && end.QuadPart != keep) {
        end.QuadPart = keep;
        // SetEndOfFile cuts at the current position, so the pointer has to be moved first. With
        // keep 120 and 150 bytes, the last 30 go.
        if (!SetFilePointerEx(file.h, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.h))
            return Outcome<void>::failure(last_error_text());
    }
    // There is no append mode on this handle, so the pointer is set explicitly; without it the
    // write would start at offset 0 when nothing was cut.
    if (!SetFilePointerEx(file.h, end, nullptr, FILE_BEGIN) || !write_all(file.h, bytes) ||
        !FlushFileBuffers(file.h))
        return Outcome<void>::failure(last_error_text());
    // Computed, not asked: writing 40 bytes at 120 gives 160.
    if (size)
        *size = end.QuadPart + bytes.size();
    return Outcome<void>::success();
}

Outcome<void> replace_file(const QString& from, const QString& to) {
    if (MoveFileExW(native(from).c_str(), native(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Outcome<void>::success();
    return Outcome<void>::failure(last_error_text());
}

Outcome<void> remove_name(const QString& path) {
    const std::wstring name = native(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Outcome<void>::success();
    // A junction or a link to a folder is removed as a folder entry, never emptied.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // Removes only the link's own entry; the target folder and its contents stay. DeleteFileW
        // does not work on folder entries.
        if (RemoveDirectoryW(name.c_str()))
            return Outcome<void>::success();
        return Outcome<void>::failure(last_error_text());
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Outcome<void>::failure(file_texts::not_regular_folder());
    // The read-only attribute would refuse the deletion of a stale temporary file.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(name.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (DeleteFileW(name.c_str()))
        return Outcome<void>::success();
    return Outcome<void>::failure(last_error_text());
}

bool process_running(qint64 pid) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    // Being denied access proves that the process exists; other errors count as not running.
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
}

bool is_plain_file(const QString& path) {
    const QFileInfo info(path);
    // isFile follows a link to its target, so links have to be excluded separately.
    return info.isFile() && !info.isSymLink();
}

void sync_folder(const QString&) {} // MOVEFILE_WRITE_THROUGH made each rename durable

void set_binary_stdout() {
    _setmode(_fileno(stdout), _O_BINARY);
}
