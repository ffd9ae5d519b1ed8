#pragma once

#include "db/event_db.h"

#include <QString>

#include <vector>

// One line of a ranking column: the crew's team number and its value.
struct RankingRow {
    QString team;
    double value = 0.0;
};
using RankingColumn = std::vector<RankingRow>;
