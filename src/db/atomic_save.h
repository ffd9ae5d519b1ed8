#pragma once

#include "db/event_db.h"

#include <QString>

// Name of the legacy copy written beside every event file.
inline constexpr const char* LEGACY_COPY_NAME = "nomeranking.json";

// Writes `doc` to `path` through `path + ".tmp"`, flushed to disk and renamed over `path` in
// one step, so the file always holds either the previous or the new complete document. Then
// writes the legacy copy "nomeranking.json" beside it the same way, ignoring its failures.
// Returns false, with a description in `error`, when the event file could not be written;
// the previous file is then left as it was.
bool save_db_atomic(const json& doc, const QString& path, QString* error = nullptr);

// Writes `bytes` to `path` atomically (temporary file, flush, rename, flush of the folder).
bool write_file_atomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);
