#pragma once

#include "db/event_db.h"

#include <QList>
#include <QString>
#include <QStringList>

// The TRIAL setup as the CRITERIA page yields it.
struct TrialSetup {
    QList<int> attempt_points{100, 60, 20}; // 1st, 2nd, 3rd attempt
    QStringList obstacle_names;             // nine names, blanks read as default names
    int kd_penalty = 1;                     // points per knocked-down pole
    int rv_penalty = 3;                     // points per reverse
    int n = 1;                              // obstacles in use, 1 to 9
};
