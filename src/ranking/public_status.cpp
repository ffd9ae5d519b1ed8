/*
 * Condenses an event document into the few facts shown beside the ranking, counting crews and
 * TRIALs afresh on each call, and words the three counters for display.
 */
#include "ranking/public_status.h"

#include "db/json_read.h"
#include "trial/trial_record.h"

#include <QCoreApplication>

namespace {

// A record with no object under `trial` counts as not completed, and read_stored_trial() is called
// only on an object.
bool completed(const json& record) {
    const json* trial = member(record, "trial");
    return trial && trial->is_object() && read_stored_trial(*trial).completed;
}

} // namespace

PublicStatus public_status(const std::optional<json>& db, bool simulation,
                           const std::optional<QString>& trial_crew) {
    PublicStatus status;
    if (!db || !db->is_object() || db->empty())
        return status;
    const json& doc = *db;
    status.event = true;
    status.simulation = simulation;
    status.title = read_text(doc, "event_title");
    // The date under `scan_rules` wins; `event_date` is used only when that one is missing or
    // empty.
    const json* rules = member(doc, "scan_rules");
    QString date = rules ? read_text(*rules, "allowed_date") : QString();
    if (date.isEmpty())
        date = read_text(doc, "event_date");
    status.date = shown_date(date);
    status.crews = team_record_count(doc);
    if (const json* teams = member(doc, "teams"); teams && teams->is_object()) {
        for (const auto& record : teams->items())
            status.trials_completed += completed(record.value()) ? 1 : 0;
    }
    const bool recording = trial_crew && !trial_crew->isEmpty() && !read_flag(doc, "trial_closed");
    // `recording` already implies a crew, so trial_crew is dereferenced only when it holds a
    // value.
    status.trials_in_progress = recording && !trial_completed(doc, *trial_crew) ? 1 : 0;
    return status;
}

// The Italian text is also the key of its translation in the context "PublicStatus": changing it
// here loses the translation.
QString crews_text(int crews) {
    return QCoreApplication::translate("PublicStatus", "Equipaggi: %1").arg(crews);
}

QString trials_completed_text(int completed) {
    return QCoreApplication::translate("PublicStatus", "TRIAL completati: %1").arg(completed);
}

QString trials_in_progress_text(int in_progress) {
    return QCoreApplication::translate("PublicStatus", "TRIAL in corso: %1").arg(in_progress);
}
