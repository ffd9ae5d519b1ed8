#pragma once

#include "db/event_db.h"

#include <QString>

#include <optional>

// What the public screen says about the open event besides its ranking.
struct PublicStatus {
    bool event = false;      // an event, or the simulation, is open
    bool simulation = false; // the document is SIM's
    QString title;           // the event's title as stored
    QString date;            // DD/MM/YY, or the stored text when it is not six digits
    int crews = 0;           // team records
    int trials_completed = 0;
    int trials_in_progress = 0; // 0 or 1: the crew on the TRIAL course
};

// The status of `db` (absent or empty: no event). `trial_crew` is the crew the TRIAL page is
// recording, if any; it counts as in progress while its record is not completed and the
// TRIAL is not closed.
PublicStatus public_status(const std::optional<json>& db, bool simulation,
                           const std::optional<QString>& trial_crew);

// The status band's texts: "Equipaggi: N", "TRIAL completati: M", "TRIAL in corso: K".
QString crews_text(int crews);
QString trials_completed_text(int completed);
QString trials_in_progress_text(int in_progress);
