#pragma once

#include "criteria/criteria.h"
#include "db/event_db.h"

#include <QString>

#include <array>
#include <vector>

// One simulated crew, drawn once per simulation and reused by every refresh.
struct SimSeed {
    int team = 0; // place 1 to 20, shown as 001 … 020
    int km_tq = 0;
    int pts = 0;
    int p_skip = 0;
    int p_extra = 0;
    int p_cap = 0;
    int p_spd = 0;
    int start_sec = 0;
    int delta_sec = 0;
    std::array<int, 9> tri_attempts{};
    std::array<int, 9> tri_kd{};
    std::array<int, 9> tri_rv{};
};

using SimSeeds = std::vector<SimSeed>;

inline constexpr int SIM_CREWS = 20;
inline constexpr unsigned SIM_RANDOM_SEED = 42;

// The twenty crews of a simulation: one generator seeded with 42 each time, drawn crew after
// crew in the order of the seed's members, so every simulation shows the same crews on every
// platform.
SimSeeds make_sim_seeds();

// Whole seconds as a six-digit clock text HHMMSS; a time past midnight wraps into the next
// day (37230 gives "102030", 90061 gives "010101").
QString hhmmss_from_sec(long long sec);

// The `AVG` text of a simulated crew: the average speed × 10 rounded half to even, at least
// three digits (24.5 gives "245", 1.0 gives "010").
QString sim_avg_text(double avg_kmh);

// The header's title as the simulation uses it: trimmed, "SIM" when nothing is left.
QString sim_event_title(const QString& header_title);

// The header's date text as the simulation uses it: trimmed and otherwise as typed, "010100"
// when no digit was typed (the date mask alone reads "//").
QString sim_event_date(const QString& header_date);

// The simulation document of `seeds` under the criteria dictionary and the trial setup of the
// CRITERIA page. It has no `version` and no `created_at` and is never saved.
json simulation_document(const SimSeeds& seeds, const json& criteria, const TrialSetup& setup,
                         const QString& title, const QString& date);
