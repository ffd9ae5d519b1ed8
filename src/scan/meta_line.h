#pragma once

#include "db/event_db.h"
#include "db/outcome.h"

#include <QString>

// The eleven fields of a META line, in their order on the line.
inline constexpr const char* META_KEYS[11] = {"team",    "data",   "ora_P",   "ora_A",
                                              "punti_T", "P_skip", "P_extra", "P_CAP",
                                              "PSpeed",  "km_TQ",  "AVG"};

// Field widths of the fixed 49-character form.
inline constexpr int META_WIDTHS[11] = {3, 6, 6, 6, 4, 4, 4, 4, 4, 5, 3};
inline constexpr int META_LENGTH = 49;

// Turns one META line (the fixed 49-character form, or eleven values separated by commas or
// blanks) into the META record: `team`, `data`, `ora_P`, `ora_A` as text (`team` without
// its leading zeros) and the other seven as integers. The team field, blanks around it
// aside, must be one to three decimal digits. Fails with the operator's message.
Outcome<json> parse_meta_line(const QString& line);
