#pragma once

#include "db/event_db.h"

#include <QString>

#include <optional>

// Tab indices, fixed for the life of the program.
enum TabIndex { TAB_CRITERIA = 0, TAB_SCAN = 1, TAB_TRIAL = 2, TAB_RANKING = 3 };

// Where the open event stands. Never stored: it follows from the document, SIM and whether
// the event's file can be written.
struct EventStage {
    enum Kind {
        no_event,
        simulation, // the simulation's crews are all scanned and through the TRIAL
        scan_open_trial_open,
        scan_open_trial_closed, // the TRIAL was finished first
        scan_closed_trial_open,
        closed,
    };
    Kind kind = no_event;
    bool criteria_locked = false; // the criteria and the TRIAL setup can no longer change
    bool trial_on = false;        // the TRIAL criterion counts
    bool trial_only = false;      // ... and none of the other four does
    bool view_only = false;       // the file is never written: every stage is closed
    bool trial_finished = false;  // the window's mark of a finished TRIAL; SCAN's FINISH
                                  // leads past the TRIAL after it
    // The TRIAL is closed, but a crew reopened for correction is still to be recorded: that
    // crew alone, until its OK TEAM.
    bool trial_reopened = false;

    bool scan_closed() const;
    bool trial_closed() const;
    friend bool operator==(const EventStage&, const EventStage&) = default;
};

// The stage of `db` (absent: no event). A view-only event is closed and its criteria locked,
// whatever its flags say. A closed TRIAL of a writable event with a crew marked `reopened`
// is `trial_reopened`.
EventStage event_stage(const std::optional<json>& db, bool sim_mode, bool view_only,
                       bool trial_finished);

// How the stage sets one control: switched on, switched off, or left as the control's own
// rules set it (the scan count for SCAN's FINISH, the crew's rows for OK TEAM).
enum class Switch { keep, on, off };

// Every control the stage decides.
struct FlowLocks {
    // The four tabs and their pages are always enabled: a stage disables controls inside the
    // pages, never a tab.
    Switch criteria = Switch::keep; // the five cards, CRITERIA's FINISH, SIM, the obstacle count
    bool scan_input = false;
    Switch scan_finish = Switch::off;
    bool trial_page = false;
    // Inside an enabled TRIAL page (`keep` while it is disabled). Closed: entering a crew only
    // shows its record, the crew box is read-only and disabled, OK TEAM and TRIAL's FINISH are
    // off. Open: the crew box is editable and enabled, the buttons as the crew's rows set them.
    Switch trial_closed = Switch::keep;
    Switch trial_setup = Switch::keep; // off: the page's own points and penalty boxes too
    // TRIAL's FINISH button: off whatever the crew's rows say (a closed TRIAL reopened for one
    // crew keeps its FINISH); `keep` as the rows set it.
    Switch trial_finish = Switch::keep;
    friend bool operator==(const FlowLocks&, const FlowLocks&) = default;
};

FlowLocks flow_locks(const EventStage& stage);

// The operations that move an event from stage to stage.
enum class StageChange {
    criteria_finish,
    scan_finish,
    trial_finish,
    new_event,
    open,
    sim_on,
    sim_off
};

// The current tab after `change`, from the stage the change led to.
TabIndex tab_after(StageChange change, const EventStage& stage);
