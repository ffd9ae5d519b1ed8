#include "app/event_stage.h"

#include "db/json_read.h"

namespace {

bool criterion_enabled(const json& doc, const char* key) {
    const json* criteria = member(doc, "criteria");
    const json* entry = criteria ? member(*criteria, key) : nullptr;
    // A missing criteria object, entry or member all arrive here as null, and read_enabled decides
    // what that means.
    return read_enabled(entry ? member(*entry, "enabled") : nullptr);
}

// A crew of `doc` is reopened for correction.
bool any_reopened(const json& doc) {
    const json* teams = member(doc, "teams");
    if (!teams || !teams->is_object())
        return false;
    for (const auto& [key, record] : teams->items())
        if (record.is_object() && read_flag(record, "reopened"))
            return true;
    return false;
}

} // namespace

// A simulation counts as closed here and in trial_closed; no_event counts as closed in neither.
bool EventStage::scan_closed() const {
    return kind == simulation || kind == scan_closed_trial_open || kind == closed;
}

bool EventStage::trial_closed() const {
    return kind == simulation || kind == scan_open_trial_closed || kind == closed;
}

EventStage event_stage(const std::optional<json>& db, bool sim_mode, bool view_only,
                       bool trial_finished) {
    EventStage s;
    if (!db)
        return s;
    s.trial_finished = trial_finished;
    const json& doc = *db;
    s.view_only = view_only;
    s.criteria_locked = view_only || read_flag(doc, "criteria_locked");
    s.trial_on = criterion_enabled(doc, "trial");
    bool others = false;
    for (const char* key : {"accuracy", "cap", "speed", "regularity"})
        others = others || criterion_enabled(doc, key);
    s.trial_only = s.trial_on && !others;
    if (sim_mode) {
        s.kind = EventStage::simulation;
        return s;
    }
    const bool scan = view_only || read_flag(doc, "scan_closed");
    const bool trial = view_only || read_flag(doc, "trial_closed");
    s.kind = scan ? (trial ? EventStage::closed : EventStage::scan_closed_trial_open)
                  : (trial ? EventStage::scan_open_trial_closed : EventStage::scan_open_trial_open);
    // Only a closed TRIAL is asked: the crews are walked once a change, after TRIAL's FINISH.
    s.trial_reopened = trial && !view_only && s.trial_on && any_reopened(doc);
    return s;
}

FlowLocks flow_locks(const EventStage& s) {
    FlowLocks locks;
    if (s.kind == EventStage::no_event) {
        // Nothing is decided yet: the criteria are open (as at start and after New), and there
        // is nothing to scan or to record.
        locks.criteria = Switch::on;
        return locks;
    }
    const bool simulation = s.kind == EventStage::simulation;
    locks.criteria = s.criteria_locked ? Switch::off : Switch::on;
    locks.scan_input = !simulation && !s.scan_closed();
    locks.scan_finish = locks.scan_input ? Switch::keep : Switch::off;
    locks.trial_page = !simulation && s.trial_on;
    if (!locks.trial_page)
        return locks;
    locks.trial_closed = s.trial_closed() ? Switch::on : Switch::off;
    if (s.trial_reopened && s.kind != EventStage::simulation) {
        // Open for the reopened crew only (the session refuses every other); FINISH stays.
        locks.trial_closed = Switch::off;
        locks.trial_finish = Switch::off;
    }
    // A view-only event's points header would rewrite the setup it shows.
    if (s.view_only)
        locks.trial_setup = Switch::off;
    return locks;
}

TabIndex tab_after(StageChange change, const EventStage& s) {
    switch (change) {
    case StageChange::criteria_finish:
        return TAB_SCAN;
    case StageChange::scan_finish:
        return s.trial_on && !s.trial_finished ? TAB_TRIAL : TAB_RANKING;
    case StageChange::trial_finish:
        // When only the TRIAL counts, an open SCAN does not hold the operator back from RANKING.
        return s.trial_only || s.scan_closed() ? TAB_RANKING : TAB_SCAN;
    case StageChange::new_event:
    case StageChange::sim_off:
        return TAB_CRITERIA;
    case StageChange::open:
        // With both stages open, the TRIAL wins over SCAN.
        if (s.trial_on && !s.trial_closed())
            return TAB_TRIAL;
        return s.scan_closed() ? TAB_RANKING : TAB_SCAN;
    case StageChange::sim_on:
        return TAB_RANKING;
    }
    // Reached only with a value outside the enumerators, since every case above returns.
    return TAB_CRITERIA;
}
