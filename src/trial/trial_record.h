#pragma once

#include "db/event_db.h"
#include "trial/trial_card.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <unordered_set>

// Rules of a crew's trial record inside the event document. Crews are named by their team
// number (`team_number`). A document whose `teams` is not an object is never rewritten: the
// functions below then change nothing and report it.

// A stored entry as a whole number: integers as they are, fractions cut toward zero, both
// clamped to the range of int; any other value reads as 0.
int trial_entry(const json& value);

// The entries of the list `key` of a trial record, `trial_entry` each; empty when the list is
// missing or is not a list.
QList<int> read_trial_list(const json& trial, const char* key);

// A crew's trial record as the TRIAL page shows it.
struct StoredTrial {
    QList<int> states;
    QList<int> points;
    QList<int> kd; // empty when not yet stored
    QList<int> rv;
    bool completed = false;
    // The crew was reopened for correction: its rows with a result can be recorded anew. Set
    // by whoever holds the crew's team record (`read_stored_trial` reads the trial record).
    bool reopened = false;
};
StoredTrial read_stored_trial(const json& trial);

// The crew's trial record, or null when the document holds none.
const json* find_trial_record(const json& doc, const QString& team_no);

// True only when the crew's trial record holds `completed` true.
bool trial_completed(const json& doc, const QString& team_no);
// The keys of `teams` whose trial record is completed, as `trial_completed` finds them, read in
// one pass: a lookup in `teams` walks its members, so asking for each crew in turn would cost
// the square of the crews.
std::unordered_set<std::string> completed_team_numbers(const json& doc);

// Writes the TRIAL page's setup into `trial_setup`: the attempt points, the nine obstacle names
// (a blank name becomes its default name) and the two penalties. False when `doc` is not an
// object.
bool store_trial_setup(json& doc, const QList<int>& attempt_points, const QStringList& names,
                       int kd_penalty, int rv_penalty);

// The crew's trial record, created where missing (`ensure_trial_record`, db/team_record.h,
// with nine rows): the team record (empty), its `trial`, and `states` and `points` as nine
// zeros; with `with_counts` also `kd` and `rv`. A member of the wrong type is replaced, a list
// shorter than nine is filled up with zeros. Null when the document has no usable `teams`.
json* make_trial_record(json& doc, const QString& team_no, bool with_counts);

enum class RowStore {
    stored,    // the row's state code and points were written
    completed, // the crew is completed: nothing was written
    refused,   // no record could be kept, or the row index is outside 0..8
};

// Stores a concluded obstacle row: its state code, points, knocked-down and reverse counts.
// A completed crew's row is written only when it carried no stored result as the crew was
// entered (`open_on_entry`): rows with a result never change.
RowStore store_concluded_row(json& doc, const QString& team_no, const RowReport& report,
                             bool open_on_entry);

// What a text typed into the TRIAL crew box is.
enum class CrewText {
    known,     // a crew with a team record: entered at once
    new_crew,  // a crew number of 1 to 3 digits without a team record: asked first
    meta_line, // a whole META line: handed to the scan acceptance
    invalid,   // anything else
};
CrewText classify_crew_text(const json& doc, const QString& text);

// Closes a crew (OK TEAM): entries 0 … size−1 of `points`, `kd` and `rv` (at most nine) are
// written from the lists, and `completed` becomes true. `states` is left as it is. False when
// no record could be kept.
bool store_ok_team(json& doc, const QString& team_no, const QList<int>& points,
                   const QList<int>& kd, const QList<int>& rv);

// The number of team records in `teams`.
int team_record_count(const json& doc);
