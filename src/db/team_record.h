#pragma once

#include "db/event_db.h"

// How the lists of a trial record are left when it is made sure.
enum class TrialLists {
    // `states` and `points`, each at the length it is stored with. The scan and the opening
    // take a record as they find it, so a file is not rewritten for a short list.
    as_stored,
    // `states` and `points`, a short list filled up with zeros to nine entries: the TRIAL page
    // reads and writes each row by its index.
    nine_rows,
    // As `nine_rows`, with the knocked-down and reverse counts `kd` and `rv` as well.
    nine_rows_with_counts,
};

// Makes sure `team_record` holds a trial record and returns it. The team record becomes an
// object and its `trial` an object where they are of another kind (or missing); an older
// `scores` without `points` becomes `points`; each list of `lists` that is missing or not a
// list becomes nine zeros, added after the members already there. Everything else of the
// record is kept as it is.
json& ensure_trial_record(json& team_record, TrialLists lists);
