/*
 * Keeps the score of one crew's run over the obstacle rows as plain state that operator actions
 * change in place. A click, an opened row or a new count is first checked against the flags of the
 * card and the row; the returned TrialStep says whether it was taken and carries a report to store
 * when a row concludes. Concluding a row opens the next through open_row, so input moves down the
 * course. restore_card fills the same state from stored lists, and ok_team reads it out and
 * empties it.
 */
#include "trial/trial_card.h"

#include <algorithm>

namespace {

constexpr int MAX_COUNT = 20;

bool valid_row(int row) {
    return row >= 0 && row < TRIAL_ROWS;
}

// Enables the attempt pairs 1..last of a row and disables the others.
void enable_pairs_up_to(CardRow& row, int last) {
    for (int a = 0; a < 3; ++a)
        row.pair_enabled[std::size_t(a)] = a < last;
}

void close_row(CardRow& row) {
    row.locked = true;
    row.next = 1;
    enable_pairs_up_to(row, 0);
    row.counts_enabled = false;
}

// Unchecks every attempt and forgets the row's result; locks, counts and points stay.
void reset_attempts(CardRow& row) {
    row.failed = {};
    row.passed = {};
    row.done = false;
    row.base = 0;
    row.chosen.reset();
    row.next = 1;
}

// The row after the leading run of rows with a result: the only one that can be opened.
int first_open_target(const TrialCard& card) {
    int target = 0;
    // With results in rows 0, 1 and 4 this stops at 2; with results everywhere it returns
    // TRIAL_ROWS, which matches no valid row.
    while (target < TRIAL_ROWS &&
           (card.rows[std::size_t(target)].done || card.rows[std::size_t(target)].from_record))
        ++target;
    return target;
}

bool has_result(const CardRow& row) {
    return row.done || row.from_record;
}

bool concluded_here(const CardRow& row) {
    return row.done && !row.from_record;
}

RowReport report_of(const TrialCard& card, int row_idx) {
    const CardRow& row = card.rows[std::size_t(row_idx)];
    return RowReport{row_idx, row_state(row), row.points, row.kd, row.rv};
}

// The conclusion of a row opens the next one of the course.
void offer_next(TrialCard& card, int row_idx) {
    // The check for a result matters on a reopened card, where open_row would otherwise withdraw
    // the next row's result.
    if (row_idx + 1 < rows_in_use(card) && !has_result(card.rows[std::size_t(row_idx + 1)]))
        open_row(card, row_idx + 1);
}

TrialStep set_count(TrialCard& card, int row_idx, int value, int CardRow::*count) {
    TrialStep step;
    if (!valid_row(row_idx) || card.closed)
        return step;
    CardRow& row = card.rows[std::size_t(row_idx)];
    if (!row.counts_enabled)
        return step;
    // A value of 25 becomes 20; when the row already holds 20, nothing is taken and nothing is
    // reported.
    const int clamped = std::clamp(value, 0, MAX_COUNT);
    if (row.*count == clamped)
        return step;
    row.*count = clamped;
    row.points = row_points(row, card.setup);
    step.taken = true;
    if (concluded_here(row))
        step.report = report_of(card, row_idx);
    return step;
}

} // namespace

int row_state(const CardRow& row) {
    if (!row.done)
        return 0;
    // A click sets `chosen`; a restored pass leaves it empty and is found through `passed`, so a
    // fail followed by a pass at the second attempt gives 2.
    if (row.chosen)
        return *row.chosen;
    for (int a = 0; a < 3; ++a)
        if (row.passed[std::size_t(a)])
            return a + 1;
    return 4;
}

int row_points(const CardRow& row, const CardSetup& setup) {
    // A restored pass is also `done` without `chosen` and would score 0 here, so rows still marked
    // `from_record` must keep their stored points instead of being scored again.
    if (row.done && !row.chosen)
        return 0; // failed three times
    // No floor is applied: a base of 100 with 2 poles at 10 and 1 reverse at 5 gives 75, and
    // without a pass the same counts give -25.
    return row.base - row.kd * setup.kd_penalty - row.rv * setup.rv_penalty;
}

int rows_in_use(const TrialCard& card) {
    return std::clamp(card.setup.n_obst, 0, TRIAL_ROWS);
}

long long card_total(const TrialCard& card) {
    long long total = 0;
    for (int i = 0; i < rows_in_use(card); ++i)
        total += card.rows[std::size_t(i)].points;
    return total;
}

bool all_rows_concluded(const TrialCard& card) {
    for (int i = 0; i < rows_in_use(card); ++i) {
        const CardRow& row = card.rows[std::size_t(i)];
        if (!row.done && !row.from_record && row.next <= 3)
            return false;
    }
    return true;
}

bool ok_team_allowed(const TrialCard& card) {
    return card.has_crew && !card.closed && all_rows_concluded(card);
}

void set_card_setup(TrialCard& card, const CardSetup& setup) {
    card.setup = setup;
    // A row concluded earlier by clicks meets the new penalties only if its counts change later;
    // its `base` stays as it was.
    for (CardRow& row : card.rows)
        if (!row.done && !row.from_record)
            row.points = row_points(row, card.setup);
}

TrialStep open_row(TrialCard& card, int row_idx) {
    TrialStep step;
    if (!valid_row(row_idx) || card.closed)
        return step;
    if (row_idx >= rows_in_use(card)) {
        step.warn_no_team = !card.has_crew;
        return step;
    }
    CardRow& row = card.rows[std::size_t(row_idx)];
    if (row_idx != first_open_target(card)) {
        if (!card.reopened || !has_result(row))
            return step;
        // Recorded anew: the counts stay as stored until they are changed.
        reset_attempts(row);
        row.from_record = false;
        row.points = row_points(row, card.setup);
    }
    row.locked = false;
    row.next = 1;
    enable_pairs_up_to(row, 1);
    row.counts_enabled = true;
    step.taken = true;
    return step;
}

TrialStep click_attempt(TrialCard& card, int row_idx, int attempt, AttemptRole role) {
    TrialStep step;
    if (!valid_row(row_idx) || attempt < 1 || attempt > 3 || card.closed)
        return step;
    if (row_idx >= rows_in_use(card))
        return step;
    CardRow& row = card.rows[std::size_t(row_idx)];
    const std::size_t a = std::size_t(attempt - 1);
    if (!card.has_crew) {
        row.failed[a] = false;
        row.passed[a] = false;
        step.warn_no_team = true;
        return step;
    }
    if (row.from_record)
        return step; // a stored result is never changed here
    // A click on a locked row first tries to open it. Success sets `next` to 1 and enables only
    // the first pair, so a click on attempt 2 is still refused below.
    if (row.locked) {
        open_row(card, row_idx);
        if (row.locked)
            return step;
    }
    // A pair showing a result hides the other button.
    const bool hidden = role == AttemptRole::pass ? row.failed[a] : row.passed[a];
    if (hidden || !row.pair_enabled[a])
        return step;
    const int due = row.next;
    const std::optional<int> chosen = row.chosen;
    // Accepted are the attempt due, the passed attempt (to withdraw it) and, while nothing is
    // passed, earlier attempts: after two fails attempt 3 is due, and 1 and 2 can still be
    // changed.
    if (!(attempt == due || chosen == attempt || (!chosen && attempt < due)))
        return step;

    step.taken = true;
    if (role == AttemptRole::pass && !row.passed[a]) {
        row.passed[a] = true;
        row.failed[a] = false;
        row.chosen = attempt;
        row.done = true;
        row.base = card.setup.attempt_points[a];
        row.pair_enabled = {};
        row.pair_enabled[a] = true;
        row.next = attempt + 1;
        // row_points reads `done`, `chosen` and `base`, so they are set first; the report copies
        // the points afterwards.
        row.points = row_points(row, card.setup);
        step.report = report_of(card, row_idx);
        offer_next(card, row_idx);
    } else if (role == AttemptRole::pass) {
        row.chosen.reset();
        row.done = false;
        row.base = 0;
        row.passed[a] = false;
        row.failed[a] = false;
        enable_pairs_up_to(row, due);
        row.points = row_points(row, card.setup);
    } else if (!row.failed[a]) {
        row.failed[a] = true;
        row.passed[a] = false;
        row.base = 0;
        if (attempt == 3) {
            row.done = true;
            row.next = 4;
            row.locked = false;
            row.points = row_points(row, card.setup);
            step.report = report_of(card, row_idx);
            offer_next(card, row_idx);
        } else {
            // Failing attempt 1 again while 3 is due keeps 3; failing attempt 2 when it is due
            // gives 3.
            row.next = std::max(due, attempt + 1);
            row.points = row_points(row, card.setup);
        }
        enable_pairs_up_to(row, row.next);
    } else {
        row.failed[a] = false;
        row.passed[a] = false;
        enable_pairs_up_to(row, row.next);
        row.points = row_points(row, card.setup);
    }
    return step;
}

TrialStep set_kd(TrialCard& card, int row_idx, int kd) {
    return set_count(card, row_idx, kd, &CardRow::kd);
}

TrialStep set_rv(TrialCard& card, int row_idx, int rv) {
    return set_count(card, row_idx, rv, &CardRow::rv);
}

void restore_card(TrialCard& card, const QList<int>& states, const QList<int>& points,
                  const QList<int>& kd, const QList<int>& rv) {
    // Short lists read as 0, so missing entries look like rows without a result.
    const auto entry = [](const QList<int>& list, int i) { return i < list.size() ? list[i] : 0; };
    std::optional<int> first_open;
    for (int i = 0; i < TRIAL_ROWS; ++i) {
        CardRow& row = card.rows[std::size_t(i)];
        const int state = entry(states, i);
        const int pts = entry(points, i);
        row.kd = std::clamp(entry(kd, i), 0, MAX_COUNT);
        row.rv = std::clamp(entry(rv, i), 0, MAX_COUNT);
        row.points = pts;
        reset_attempts(row);
        // Points alone are enough: state 0 with nonzero points counts as stored, though no attempt
        // is drawn and `done` stays false.
        row.from_record = state != 0 || pts != 0;
        if (state >= 1 && state <= 4) {
            // The failed attempts before the pass are always drawn.
            const int fails = state == 4 ? 3 : state - 1;
            for (int a = 0; a < fails; ++a)
                row.failed[std::size_t(a)] = true;
            if (state <= 3)
                row.passed[std::size_t(state - 1)] = true;
            row.done = true;
            row.next = 4;
            row.locked = true;
        }
        if (!first_open && state == 0 && pts == 0)
            first_open = i;
    }
    for (int i = 0; i < TRIAL_ROWS; ++i) {
        CardRow& row = card.rows[std::size_t(i)];
        if (first_open && i == *first_open) {
            row.locked = false;
            row.next = 1;
            enable_pairs_up_to(row, 1);
            row.counts_enabled = true;
        } else {
            close_row(row);
        }
    }
    if (!first_open)
        return;
    card.course_marked = true;
    // Runs after the loop that opens a row, because the first open row may lie beyond the course
    // and must then be disabled again. With `n_obst` 7, indexes 7 and 8 are blanked.
    for (int i = rows_in_use(card); i < TRIAL_ROWS; ++i) {
        CardRow& row = card.rows[std::size_t(i)];
        row.failed = {};
        row.passed = {};
        enable_pairs_up_to(row, 0);
        row.counts_enabled = false;
        row.points = 0;
    }
}

void lock_view_only(TrialCard& card) {
    for (CardRow& row : card.rows) {
        // `locked` and `next` stay as they are, so open_row can enable the first open row again;
        // ok_team_allowed does not look at the flags cleared here.
        enable_pairs_up_to(row, 0);
        row.counts_enabled = false;
    }
}

std::optional<OkTeamRecord> ok_team(TrialCard& card) {
    if (!ok_team_allowed(card))
        return std::nullopt;
    OkTeamRecord record;
    for (int i = 0; i < rows_in_use(card); ++i) {
        const CardRow& row = card.rows[std::size_t(i)];
        record.points << row.points;
        record.kd << row.kd;
        record.rv << row.rv;
    }
    // The record is complete before this loop zeroes the rows, and rows beyond the course are
    // emptied too.
    for (CardRow& row : card.rows) {
        reset_attempts(row);
        close_row(row);
        row.kd = 0;
        row.rv = 0;
        row.points = 0;
        row.from_record = false;
    }
    card.has_crew = false;
    card.reopened = false;
    return record;
}

void clear_card(TrialCard& card) {
    for (CardRow& row : card.rows) {
        reset_attempts(row);
        enable_pairs_up_to(row, 0);
        row.counts_enabled = false;
        // Unlike after ok_team, the rows are left unlocked; click_attempt still refuses them
        // because no crew is entered.
        row.locked = false;
        row.kd = 0;
        row.rv = 0;
        row.points = 0;
        row.from_record = false;
    }
    card.has_crew = false;
    card.reopened = false;
}
