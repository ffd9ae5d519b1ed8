#pragma once

#include "db/atomic_save.h"
#include "db/event_db.h"
#include "db/event_limits.h"
#include "db/outcome.h"

#include <QString>

// What Open shows in front of the description of a file it cannot open: the prefix as the
// default interface (and the companion) shows it, and the whole message in the interface's
// language.
inline constexpr const char* OPEN_FAILURE_PREFIX = "Errore apertura DB: ";
QString open_failure_text(const QString& reason);

// An event file as read from disk.
struct EventFile {
    json doc;
    // No write bit for anyone in the file's mode (whoever runs the program, root included),
    // or the read-only attribute on Windows:
    // the event is shown and printed but never written.
    bool read_only = false;
    // What was read, and from which file: the writer's reference for "still ours".
    QByteArray bytes;
    FileIdentity identity;
};

// Reads and validates the event file at `path` as Open does, without changing anything on
// disk: the name must be valid UTF-8, the file a regular file of at most MAX_EVENT_FILE_BYTES
// (`read_regular_file`: a FIFO, device, device name, socket or folder is refused without
// being read and without blocking); its bytes must pass `parse_event_file`, which takes
// either line break.
// The failure is the description for the operator.
Outcome<EventFile> open_event_file(const QString& path);

// The document of `open_event_file`, for readers that do not need the file's mode.
Outcome<json> read_event_file(const QString& path);
