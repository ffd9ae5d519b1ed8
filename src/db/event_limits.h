#pragma once

#include "db/event_db.h"
#include "db/outcome.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

// What Open accepts, and so what the station may write: one table for the reader of event
// files, the numeric checks of an opened document and the check before every save. These bound
// the time and memory an opening can take; a real event (team numbers have three digits, about
// 1 kB a crew) stays far below them.
struct EventLimits {
    qint64 file_bytes;  // size of the file
    int object_members; // members of one object
    int event_members;  // members of all objects together
    int nesting;        // lists and objects inside one another, the document itself not counted
    // Largest magnitude of a weight and of the regularity speed: no control comes near it, and
    // the FinalScore of any crew stays finite below it.
    double decimal_bound;
    // Largest magnitude of a whole value (a count, points, a META number): the parser's own
    // bound, the 64-bit integer.
    double whole_bound;
};

inline constexpr EventLimits EVENT_LIMITS{
    .file_bytes = qint64(64) * 1024 * 1024,
    .object_members = 5000,
    .event_members = 250000,
    .nesting = 64,
    .decimal_bound = 1e6,
    .whole_bound = 9223372036854775807.0,
};

inline constexpr qint64 MAX_EVENT_FILE_BYTES = EVENT_LIMITS.file_bytes;
inline constexpr int MAX_EVENT_NESTING = EVENT_LIMITS.nesting;
inline constexpr int MAX_OBJECT_MEMBERS = EVENT_LIMITS.object_members;
inline constexpr int MAX_EVENT_MEMBERS = EVENT_LIMITS.event_members;

// What the operator is told in front of a limit a change would pass: the prefix as the
// default interface shows it, and the whole message in the interface's language.
inline constexpr const char* LIMIT_REACHED_PREFIX = "Limite raggiunto: ";
QString limit_reached_text(const QString& limit);

// The names of the limits, the same words for a file refused by Open and a change refused.
QString file_size_limit_text(qint64 size);
QString object_members_limit_text();
QString event_members_limit_text();
QString nesting_limit_text();

// Succeeds when a document of this shape, written as `text_bytes` bytes, stays within every
// limit of EVENT_LIMITS that Open checks on the file's structure; otherwise names the first
// limit passed.
// `members`, when given, receives the members counted (all of them when it succeeds).
Outcome<void> check_event_limits(const json& doc, qint64 text_bytes, qint64* members = nullptr);

// Whether one more change of the size of one crew (a team record with its META and trial
// records) could pass a limit of a document that had `members` members and `text_bytes`
// bytes when last written, and `teams` crews now.
bool near_event_limits(qint64 members, qint64 text_bytes, std::size_t teams);
