#pragma once

#include "db/event_db.h"
#include "db/event_limits.h"
#include "db/outcome.h"
#include "db/trial_setup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads the bytes of an event file: refuses a byte-order mark, text that is not JSON (told by
// line, column and reason), anything but white space after the document, a key repeated in
// one object, an integer beyond the parser's bound, the structural limits of EVENT_LIMITS and
// a document this program cannot work with (`check_event_document`). The failure is a
// description for the operator.
Outcome<json> parse_event_file(const QByteArray& bytes);

// Succeeds when `doc` can be opened; otherwise fails with what is wrong with it. Missing
// members and values that the readers default are accepted; containers of the wrong kind are
// not, nor numbers no control comes near (EVENT_LIMITS' bounds). Values merely outside a
// control's range are accepted.
Outcome<void> check_event_document(const json& doc);

// Brings an opened document to the current form: `teams` made sure (added last), team keys
// as team numbers (a later duplicate takes the earlier one's place), trial records made sure
// with `scores` renamed `points`, and crews with any concluded row marked completed.
void migrate_event_document(json& doc);

// One criterion as the CRITERIA page shows it.
struct CriterionView {
    bool enabled = false;
    double weight = 1.0;
};

// What the interface restores from an opened event; every missing value at its default.
struct EventView {
    QString title;
    int scan_count = 0;
    bool scan_closed = false;
    bool trial_closed = false;
    QString allowed_date;
    CriterionView accuracy, cap, speed, regularity, trial;
    double avg_kmh = 0.0;
    int n = 9;
    TrialSetup setup;            // its `n` is the criteria's `n`
    QStringList completed_teams; // in the order of `teams`
};
EventView read_event_view(const json& doc);
