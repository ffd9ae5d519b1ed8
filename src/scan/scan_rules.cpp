/*
 * Checks a scanned line against the event document and stores the crew it names. The public entry
 * points all lead to `take_scan` and differ in whether the date is compared and who holds the
 * tally. Refusals come before the crew's record is touched, and a tally kept between scans spares
 * a walk over all teams.
 */
#include "scan/scan_rules.h"

#include "db/json_read.h"
#include "db/team_record.h"
#include "scan/meta_line.h"

#include <QCoreApplication>

int count_scanned(const json& doc) {
    const json* teams = member(doc, "teams");
    if (!teams || !teams->is_object())
        return 0;
    int count = 0;
    for (const auto& [key, record] : teams->items())
        if (!read_text(record, "scanned_at").isEmpty())
            ++count;
    return count;
}

Outcome<QString> accept_scan(json& doc, const QString& line, const QString& now) {
    ScanTally tally;
    // A fresh tally holds -1, so an accepted scan through this overload counts every record.
    return accept_scan(doc, line, now, tally);
}

namespace {

Outcome<QString> take_scan(json& doc, const QString& line, const QString& now, ScanTally& tally,
                           bool check_date) {
    Outcome<json> parsed = parse_meta_line(line);
    if (!parsed.ok())
        return Outcome<QString>::failure(
            QCoreApplication::translate("ScanRules", "ERRORE: %1").arg(parsed.error()));
    json& meta = parsed.value();

    const QString team = team_number(qstr(meta["team"].get<std::string>()).trimmed());
    QString allowed;
    if (const json* rules = member(doc, "scan_rules"))
        allowed = read_text(*rules, "allowed_date");
    const QString date = qstr(meta["data"].get<std::string>());
    // Dates are compared as text, and an event without an allowed date takes any.
    if (check_date && !allowed.isEmpty() && !date.isEmpty() && date != allowed)
        return Outcome<QString>::failure(
            QCoreApplication::translate("ScanRules",
                                        "TEAM %1: DATA NON VALIDA (%2 ≠ %3) — QR rifiutato")
                .arg(team, date, allowed));

    const std::string key = ustr(team);
    // A `teams` object made here is empty, so the duplicate check below cannot refuse the crew and
    // leave `doc` changed.
    if (!doc.contains("teams") || !doc["teams"].is_object())
        doc["teams"] = json::object();
    json& teams = doc["teams"];
    if (teams.contains(key) && !read_text(teams[key], "scanned_at").isEmpty())
        return Outcome<QString>::failure(
            QCoreApplication::translate("ScanRules", "TEAM %1 già scansionato").arg(team));

    // Only the number of records is compared: code that edits a scan time in place must set
    // `scanned` below 0.
    if (tally.scanned < 0 || tally.teams != teams.size())
        tally.scanned = count_scanned(doc);
    json& record = teams[key]; // a new record goes at the end of `teams`
    if (!record.is_object())
        record = json::object();
    record["meta"] = std::move(meta);
    ensure_trial_record(record, TrialLists::as_stored);
    record["scanned_at"] = ustr(now);
    // The crew had no scan time before (or it was refused above), so it is one more.
    ++tally.scanned;
    // Read after the insert: a new crew turns 8 records into 9, and keeping 8 would force a
    // recount at the next scan.
    tally.teams = teams.size();
    doc["scan_count"] = tally.scanned;
    return Outcome<QString>::success(team);
}

} // namespace

Outcome<QString> accept_scan(json& doc, const QString& line, const QString& now, ScanTally& tally) {
    return take_scan(doc, line, now, tally, true);
}

Outcome<QString> admit_scan(json& doc, const QString& line, const QString& now, ScanTally& tally) {
    return take_scan(doc, line, now, tally, false);
}
