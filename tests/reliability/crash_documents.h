#pragma once

#include "db/event_db.h"

#include <QString>

// The event document number `k` (k >= 0) of the crash-consistency run. Deterministic, so the
// test can rebuild any document the saver wrote; its title carries `k`, so every one is
// distinct; the crews grow from 1 to CRASH_MAX_CREWS and start again, so the file size moves
// between a few and about a hundred kilobytes.
json crash_document(qint64 k);

inline constexpr int CRASH_MAX_CREWS = 150;

// The `k` written in a crash document's title, or -1 when `doc` is not one.
qint64 crash_document_index(const json& doc);

// Name of the event file inside the saver's folder, and of its log of finished saves.
inline constexpr const char* CRASH_EVENT_FILE = "crash.tqr.json";
inline constexpr const char* CRASH_PROGRESS_FILE = "progress.log";
