#pragma once

#include "db/event_db.h"
#include "db/outcome.h"

#include <QByteArrayView>
#include <QString>

// Name of the legacy copy written beside every event file.
inline constexpr const char* LEGACY_COPY_NAME = "nomeranking.json";

// Writes `doc` to `path` through `path + ".tmp"`, flushed to disk and renamed over `path` in
// one step, so the file always holds either the previous or the new complete document. Then
// writes the legacy copy "nomeranking.json" beside it the same way, as a separate file,
// ignoring its failures; the folder is flushed last.
//
// The temporary file is always created new: whatever stands at its name (a file, a link, a
// FIFO) is removed first without being followed, and a link there is never written through.
// A rename replaces the name itself, so a link at `path` or at the legacy name is replaced,
// never its target. A file that is rewritten keeps its permission bits.
//
// The text is serialised into one buffer kept between saves (per thread) and written from
// there for both files.
//
// Fails, with a description of the path and the cause, when the event file could not be
// written; the previous file is then left as it was.
Outcome<void> save_db_atomic(const json& doc, const QString& path);

// Writes `bytes` to `path` atomically the same way (new temporary file, flush, rename, flush
// of the folder). Fails with the cause.
Outcome<void> write_file_atomic(const QString& path, QByteArrayView bytes);
