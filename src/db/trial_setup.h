#pragma once

#include <QList>
#include <QStringList>

#include <array>

// The TRIAL setup a new event starts with, and the one read where a document holds none:
// points of a pass at the 1st, 2nd and 3rd attempt, and the penalty per knocked-down pole and
// per reverse.
// The obstacle rows of every TRIAL card and trial record.
inline constexpr int TRIAL_ROWS = 9;

inline constexpr std::array<int, 3> DEFAULT_ATTEMPT_POINTS{100, 60, 20};
inline constexpr int DEFAULT_KD_PENALTY = 1;
inline constexpr int DEFAULT_RV_PENALTY = 3;

// The TRIAL setup of an event, as the CRITERIA page yields it and the document stores it.
struct TrialSetup {
    QList<int> attempt_points{DEFAULT_ATTEMPT_POINTS.begin(), DEFAULT_ATTEMPT_POINTS.end()};
    QStringList obstacle_names;          // nine names, blanks read as default names
    int kd_penalty = DEFAULT_KD_PENALTY; // points per knocked-down pole
    int rv_penalty = DEFAULT_RV_PENALTY; // points per reverse
    int n = 1;                           // obstacles in use, 1 to 9
    friend bool operator==(const TrialSetup&, const TrialSetup&) = default;
};
