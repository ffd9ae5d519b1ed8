#pragma once

#include "db/event_db.h"
#include "db/outcome.h"

#include <QString>

// What Open shows in front of the description of a file it cannot open.
inline constexpr const char* OPEN_FAILURE_PREFIX = "Errore apertura DB: ";

// Reads an event file and validates it (`parse_event_file`), as Open does, without changing
// anything on disk. The failure is the description for the operator.
Outcome<json> read_event_file(const QString& path);
