#pragma once

#include "db/event_db.h"
#include "db/outcome.h"

#include <QString>

// Accepts one scanned line into the event document: parses it, checks the event's date and
// refuses a crew already scanned; otherwise stores the crew (its META record, a trial record
// made sure, `scanned_at` = `now`) and recounts `scan_count`. Returns the crew's team
// number, or the text for the preview box. A refusal leaves `doc` exactly as it was.
Outcome<QString> accept_scan(json& doc, const QString& line, const QString& now);

// Makes sure a team record has a trial record with `states` and `points`; an older `scores`
// without `points` becomes `points`.
void ensure_trial_record(json& team_record);

// The number of team records whose `scanned_at` is not empty.
int count_scanned(const json& doc);
