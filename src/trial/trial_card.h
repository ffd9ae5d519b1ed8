#pragma once

#include "db/trial_setup.h"

#include <QList>

#include <array>
#include <optional>

// One crew's TRIAL card: the nine obstacle rows with their attempts, knocked-down poles and
// reverses, the setup they are scored with, and what each operator action changes. The TRIAL
// page only draws a card; what is stored comes from the card, never from what a widget shows.

enum class AttemptRole { fail, pass };

// The values a card scores with: points of a pass at the 1st, 2nd and 3rd attempt, the
// penalty per knocked-down pole and per reverse, and the obstacles in use (the first ones).
struct CardSetup {
    std::array<int, 3> attempt_points = DEFAULT_ATTEMPT_POINTS;
    int kd_penalty = DEFAULT_KD_PENALTY;
    int rv_penalty = DEFAULT_RV_PENALTY;
    int n_obst = 9;
};

// One obstacle row.
struct CardRow {
    int base = 0;                       // attempt points of the pass; 0 while not passed
    int kd = 0;                         // knocked-down poles, 0..20
    int rv = 0;                         // reverses, 0..20
    int points = 0;                     // the row's points as shown
    int next = 1;                       // the attempt due, 1..3; 4 when the attempts are used up
    std::optional<int> chosen;          // the attempt passed
    bool done = false;                  // passed, or failed three times
    bool locked = false;                // closed to input
    bool from_record = false;           // carried a stored result when the crew was entered
    std::array<bool, 3> failed{};       // the fail button of each attempt is checked
    std::array<bool, 3> passed{};       // the pass button of each attempt is checked
    std::array<bool, 3> pair_enabled{}; // both buttons of the attempt take clicks
    bool counts_enabled = false;        // KD and RV can be changed
};

// A concluded row as it is to be stored: state code 1..3 (passed at that attempt) or 4
// (failed three times), its points, and its knocked-down and reverse counts.
struct RowReport {
    int row = 0;
    int state = 0;
    int points = 0;
    int kd = 0;
    int rv = 0;
};

// What one operator action did.
struct TrialStep {
    bool taken = false;              // the action changed the card
    bool warn_no_team = false;       // refused: no crew is entered
    std::optional<RowReport> report; // a row concluded (or its counts changed after): store it
};

// The card of the crew on the TRIAL page, or of no crew.
struct TrialCard {
    std::array<CardRow, TRIAL_ROWS> rows{};
    CardSetup setup;
    bool has_crew = false;      // a crew is entered
    bool closed = false;        // the TRIAL is closed: the card only shows the record
    bool course_marked = false; // rows beyond the course are greyed (after a restore)
    // The crew was reopened for correction: a row in use with a result opens again (a press
    // on its name), from its first attempt, to be recorded anew.
    bool reopened = false;
};

// The state code of a concluded row (1..3 passed at that attempt, 4 failed three times); 0
// for a row that is not concluded.
int row_state(const CardRow& row);

// The points a row is worth: a passed row its attempt points less the penalties, a row failed
// three times 0 whatever its counts, a row without result 0 less its penalties.
int row_points(const CardRow& row, const CardSetup& setup);

// The rows in use, 0..9.
int rows_in_use(const TrialCard& card);

// Sum of the points of the rows in use.
long long card_total(const TrialCard& card);

// Every row in use is concluded, or carries a stored result.
bool all_rows_concluded(const TrialCard& card);

// OK TEAM can close the crew: a crew is entered, the TRIAL is open and every row in use is
// concluded.
bool ok_team_allowed(const TrialCard& card);

// A new setup (the CRITERIA push): rows that carry a result keep their points; the others are
// scored with the new values.
void set_card_setup(TrialCard& card, const CardSetup& setup);

// Opens a row (a press on its obstacle name, or the conclusion of the row before). Only the
// first row without a result opens, and on a reopened crew's card any row with a result (its
// result withdrawn from the card until the row is concluded again; the conclusion of the row
// before never does this); a row beyond the course refuses, with a warning when no crew is
// entered.
TrialStep open_row(TrialCard& card, int row);

// A click on an attempt button. A pass or a third fail concludes the row, reports it and opens
// the next row; a click on a shown result withdraws it.
TrialStep click_attempt(TrialCard& card, int row, int attempt, AttemptRole role);

// A change of a row's knocked-down poles or reverses. A row concluded in this visit is
// reported again with its new points.
TrialStep set_kd(TrialCard& card, int row, int kd);
TrialStep set_rv(TrialCard& card, int row, int rv);

// Rebuilds the card from a crew's trial record (lists may be short or empty): rows with a
// stored result are drawn and closed, the first row without one is open, the others closed.
void restore_card(TrialCard& card, const QList<int>& states, const QList<int>& points,
                  const QList<int>& kd, const QList<int>& rv);

// Entering a crew that is being recorded: every attempt and count is disabled until the
// operator opens the first open row. A crew whose rows all carry a result can still be closed.
void lock_view_only(TrialCard& card);

// OK TEAM's record of the crew: points, knocked-down and reverse counts of the rows in use.
struct OkTeamRecord {
    QList<int> points;
    QList<int> kd;
    QList<int> rv;
};

// OK TEAM: the record to store when the crew can be closed, and the card emptied (every row
// closed, counts 0, no crew). Nothing, and the card unchanged, otherwise.
std::optional<OkTeamRecord> ok_team(TrialCard& card);

// Ends the crew on the card: no crew, every row back to its starting state.
void clear_card(TrialCard& card);
