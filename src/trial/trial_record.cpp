/*
 * Reads and writes the crews' trial records and the TRIAL setup inside the event's JSON document,
 * and classifies what is typed into the crew box. The readers take a const document and treat
 * missing or wrongly typed parts as absent. Everything written for a crew goes through
 * `make_trial_record`, which completes the record first so that its rows can then be set by index.
 * Only the document in memory changes; saving it is left to the caller.
 */
#include "trial/trial_record.h"

#include "db/json_read.h"
#include "db/team_record.h"
#include "scan/meta_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// `teams` made sure; null when the document cannot hold crews without losing others.
json* crews(json& doc) {
    if (!doc.is_object())
        return nullptr;
    json& teams = doc["teams"];
    // `operator[]` has just added a missing `teams` as null, so an absent member and a stored null
    // both become an empty object. Any other type is left untouched and refused.
    if (teams.is_null())
        teams = json::object();
    return teams.is_object() ? &teams : nullptr;
}

// Unlike `crews`, this replaces a child of the wrong type, and its old content is lost.
json& object_in(json& parent, const std::string& key) {
    json& child = parent[key];
    if (!child.is_object())
        child = json::object();
    return child;
}

} // namespace

int trial_entry(const json& value) {
    return as_int(value).value_or(0);
}

QList<int> read_trial_list(const json& trial, const char* key) {
    return read_int_list(trial, key);
}

namespace {

// A trial record is completed only when it holds `completed` as the boolean true.
bool holds_completed(const json& trial) {
    const json* completed = member(trial, "completed");
    // The type test must come before `get<bool>()`, which throws on other types. A stored 1 or
    // "true" therefore counts as not completed.
    return completed && completed->is_boolean() && completed->get<bool>();
}

} // namespace

StoredTrial read_stored_trial(const json& trial) {
    StoredTrial stored;
    stored.states = read_trial_list(trial, "states");
    stored.points = read_trial_list(trial, "points");
    stored.kd = read_trial_list(trial, "kd");
    stored.rv = read_trial_list(trial, "rv");
    stored.completed = holds_completed(trial);
    return stored;
}

const json* find_trial_record(const json& doc, const QString& team_no) {
    const json* teams = member(doc, "teams");
    if (!teams)
        return nullptr;
    const json* record = member(*teams, ustr(team_no).c_str());
    if (!record)
        return nullptr;
    const json* trial = member(*record, "trial");
    // A `trial` that is a list or a number counts as no record, so callers may read its members
    // without checking the type again.
    return trial && trial->is_object() ? trial : nullptr;
}

bool trial_completed(const json& doc, const QString& team_no) {
    const json* trial = find_trial_record(doc, team_no);
    return trial && read_stored_trial(*trial).completed;
}

std::unordered_set<std::string> completed_team_numbers(const json& doc) {
    std::unordered_set<std::string> numbers;
    const json* teams = member(doc, "teams");
    if (!teams || !teams->is_object())
        return numbers;
    for (const auto& [key, record] : teams->items()) {
        const json* trial = member(record, "trial");
        if (!trial || !trial->is_object())
            continue;
        if (holds_completed(*trial))
            numbers.insert(key);
    }
    return numbers;
}

bool store_trial_setup(json& doc, const QList<int>& attempt_points, const QStringList& names,
                       int kd_penalty, int rv_penalty) {
    if (!doc.is_object())
        return false;
    json& setup = object_in(doc, "trial_setup");
    json points = json::array();
    for (int p : attempt_points)
        points.push_back(p);
    json stored_names = json::array();
    for (int i = 0; i < TRIAL_ROWS; ++i) {
        // Trimming only decides whether a name is blank: " Log " is stored with its blanks, while
        // "  " or a name missing from a short list becomes the default. `names[i]` is read only
        // when the name is not blank, which also proves the index is in range.
        const QString name = i < names.size() ? names[i].trimmed() : QString();
        stored_names.push_back(ustr(name.isEmpty() ? default_obstacle_name(i) : names[i]));
    }
    setup["attempt_points"] = std::move(points);
    setup["obstacle_names"] = std::move(stored_names);
    setup["kd_penalty"] = kd_penalty;
    setup["rv_penalty"] = rv_penalty;
    return true;
}

// Adds the crew when its number is new, so a mere look belongs to `find_trial_record`. The pointer
// leads into `doc` and must not be kept while crews are added or removed.
json* make_trial_record(json& doc, const QString& team_no, bool with_counts) {
    json* teams = crews(doc);
    if (!teams)
        return nullptr;
    return &ensure_trial_record((*teams)[ustr(team_no)], with_counts
                                                             ? TrialLists::nine_rows_with_counts
                                                             : TrialLists::nine_rows);
}

RowStore store_concluded_row(json& doc, const QString& team_no, const RowReport& report,
                             bool open_on_entry) {
    // Tested before the record is made, so that a bad index adds no crew to the document.
    if (report.row < 0 || report.row >= TRIAL_ROWS)
        return RowStore::refused;
    json* trial = make_trial_record(doc, team_no, true);
    if (!trial)
        return RowStore::refused;
    if (read_stored_trial(*trial).completed && !open_on_entry)
        return RowStore::completed;
    // The index is valid in all four lists because the record was just made with nine entries in
    // each.
    const auto row = std::size_t(report.row);
    (*trial)["states"][row] = report.state;
    (*trial)["points"][row] = report.points;
    (*trial)["kd"][row] = report.kd;
    (*trial)["rv"][row] = report.rv;
    return RowStore::stored;
}

CrewText classify_crew_text(const json& doc, const QString& text) {
    const QString trimmed = text.trimmed();
    const json* teams = member(doc, "teams");
    // The lookup comes first, so a crew with a record is known whatever its text looks like. Blank
    // text is not looked up.
    if (!trimmed.isEmpty() && teams && member(*teams, ustr(team_number(trimmed)).c_str()))
        return CrewText::known;
    // Only ASCII digits count, whereas `QChar::isDigit` would accept those of other scripts. "007"
    // passes; "1234" is too long and goes on to the META test.
    const bool digits =
        trimmed.size() >= 1 && trimmed.size() <= 3 &&
        std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits)
        return CrewText::new_crew;
    if (parse_meta_line(trimmed).ok())
        return CrewText::meta_line;
    return CrewText::invalid;
}

bool store_ok_team(json& doc, const QString& team_no, const QList<int>& points,
                   const QList<int>& kd, const QList<int>& rv) {
    json* trial = make_trial_record(doc, team_no, true);
    if (!trial)
        return false;
    const auto write = [trial](const char* key, const QList<int>& values) {
        json& list = (*trial)[key];
        // A list of five writes entries 0 to 4 and leaves 5 to 8 as stored; entries past the ninth
        // are ignored.
        for (int i = 0; i < std::min<int>(int(values.size()), TRIAL_ROWS); ++i)
            list[std::size_t(i)] = values[i];
    };
    write("points", points);
    write("kd", kd);
    write("rv", rv);
    (*trial)["completed"] = true;
    return true;
}

int team_record_count(const json& doc) {
    const json* teams = member(doc, "teams");
    // `size()` would also count the elements of a list, hence the object test.
    return teams && teams->is_object() ? int(teams->size()) : 0;
}
