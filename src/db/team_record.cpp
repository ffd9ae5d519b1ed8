/*
 * Repairs a team's stored record in place so its trial lists can be read, and hands back a
 * reference into that record. Work goes from the outside in: team record, trial object, older key,
 * then each list.
 */
#include "db/team_record.h"
#include "db/trial_setup.h"

#include <cstddef>

namespace {

void ensure_list(json& trial, const char* key, bool nine_rows) {
    json& list = trial[key];
    if (!list.is_array())
        list = nine_zeros();
    // Only ever pads: seven entries gain two zeros, while twelve stay twelve.
    if (nine_rows)
        while (list.size() < std::size_t(TRIAL_ROWS))
            list.push_back(0);
}

} // namespace

json& ensure_trial_record(json& team_record, TrialLists lists) {
    if (!team_record.is_object())
        team_record = json::object();
    json& trial = team_record["trial"];
    if (!trial.is_object())
        trial = json::object();
    if (trial.contains("scores") && !trial.contains("points")) {
        json scores = std::move(trial["scores"]);
        trial.erase("scores");
        trial["points"] = std::move(scores);
    }
    const bool nine_rows = lists != TrialLists::as_stored;
    ensure_list(trial, "states", nine_rows);
    ensure_list(trial, "points", nine_rows);
    if (lists == TrialLists::nine_rows_with_counts) {
        ensure_list(trial, "kd", true);
        ensure_list(trial, "rv", true);
    }
    return trial;
}
