#pragma once

#include "db/event_db.h"
#include "db/outcome.h"

#include <QString>

#include <cstddef>

// Accepts one scanned line into the event document: parses it, checks the event's date and
// refuses a crew already scanned; otherwise stores the crew (its META record, a trial record
// made sure, `scanned_at` = `now`) and recounts `scan_count`. Returns the crew's team
// number, or the text for the preview box. A refusal leaves `doc` exactly as it was.
Outcome<QString> accept_scan(json& doc, const QString& line, const QString& now);

// What is known of a document's scanned crews between two scans: the number of team records
// with a scan time, and how many team records there were then. `scanned` below 0: not known.
struct ScanTally {
    int scanned = -1;
    std::size_t teams = 0;
};

// As above, with the count of scanned crews kept in `tally` instead of recounted: it is counted
// only when unknown or when the team records changed in number since, and otherwise raised by
// the accepted crew. The tally then describes `doc` again.
Outcome<QString> accept_scan(json& doc, const QString& line, const QString& now, ScanTally& tally);

// As above for a crew admitted by the organiser: its date is not checked against the event's.
Outcome<QString> admit_scan(json& doc, const QString& line, const QString& now, ScanTally& tally);

// The number of team records whose `scanned_at` is not empty.
int count_scanned(const json& doc);
