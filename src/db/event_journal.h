#pragma once

#include "db/event_db.h"
#include "db/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The journal of an event: `<name>.tqr.journal` beside `<name>.tqr.json`, UTF-8 JSON Lines,
// one change a line, appended and never rewritten. Its first line is a `baseline` holding the
// whole document in `after`; every later line is one change:
//   {"seq", "at", "action", "team", "before", "after", "doc"} (+ "reason", "undoes", "members")
// where `before`/`after` are the crew's team record (null where there is none) when `team` is
// a crew, with the other top-level members that changed in `members` {"before", "after"};
// otherwise `before`/`after` hold the top-level members that changed (a member only in
// `before` was removed). `doc` is `text_hash` of the event file's text after the change.

// The journal's name for the event file `event_path`.
QString journal_path(const QString& event_path);
// Where a torn last line of `journal` is kept.
QString torn_path(const QString& journal);

// SHA-256 (hex) of an event file's text, its line breaks read as LF, so a file written on
// either platform has one hash.
QString text_hash(QByteArrayView text);

// A journal as read: its complete entries, and a last line cut in the middle of its write.
struct JournalRead {
    std::vector<json> entries;
    QByteArray torn;      // the cut last line; empty when the journal ends with a whole line
    qint64 kept_size = 0; // the bytes of the whole lines
};

// Reads the journal at `path` (a link or anything but a regular file is refused). A line that
// is not an entry before the last one fails with its number; a missing file fails with
// `no_journal_text()`.
Outcome<JournalRead> read_journal(const QString& path);
QString no_journal_text();

// The document a journal's entries rebuild: the baseline `entries[0]`, then `count` entries
// after it applied in order (all when `count` is below 0).
Outcome<json> replay_journal(const std::vector<json>& entries, qint64 count = -1);

// Applies one entry after the baseline to `doc`.
Outcome<void> apply_entry(json& doc, const json& entry);

// The index of the last entry whose `doc` is `hash`; none when no entry matches.
std::optional<std::size_t> last_entry_of(const std::vector<json>& entries, const QString& hash);

// The entry of one change of `last` (the document as last journaled) into `doc`. `team`
// empty: a change of top-level members. `seq` and `at` are the caller's.
json journal_entry(qint64 seq, const QString& at, const char* action, const QString& team,
                   const json& last, const json& doc, const QString& hash);
// The baseline of `doc`.
json baseline_entry(const QString& at, const json& doc, const QString& hash);
// The entry as one line of the journal, LF included.
QByteArray journal_line(const json& entry);
// The local time now, ISO 8601 with its offset ("2025-11-09T10:31:05+01:00").
QString journal_time_now();

// One entry in words, as the history shows it.
struct HistoryRow {
    qint64 seq = 0;
    QString at;     // as stored
    QString action; // in words: "Scansione", "Ostacolo 3", "OK TEAM", …
    QString team;   // empty when none
    QString change; // what changed in words
    QString reason;
};
// The words as written (the text, CSV and JSON outputs, the same in every language), or in the
// interface's language (the history window's table and its printed sheet).
enum class HistoryWords { source, shown };
std::vector<HistoryRow> history_rows(const std::vector<json>& entries,
                                     HistoryWords words = HistoryWords::source);
// The history as text (one line an entry), CSV (RFC 4180, CR LF, a header line) or JSON
// (an array of objects).
QByteArray history_text(const std::vector<HistoryRow>& rows);
QByteArray history_csv(const std::vector<HistoryRow>& rows);
QByteArray history_json(const std::vector<HistoryRow>& rows);

// The event file `event_path` and its journal compared: the journal replayed from its
// baseline must give the file's document. `ok` with "OK: N changes, file and journal agree";
// otherwise "DIFFERENT: …" naming the first crew or member that differs, or why the journal
// cannot be read. Writes nothing.
struct VerifyReport {
    bool ok = false;
    QString message;
};
VerifyReport verify_event_journal(const QString& event_path);

// The first crew or top-level member in which `a` and `b` differ ("TEAM 12", "member
// scan_closed"); empty when they are equal.
QString first_difference(const json& a, const json& b);
