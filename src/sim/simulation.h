#pragma once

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
