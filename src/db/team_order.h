#pragma once

#include <string_view>

// The numeric team order, in which the rankings list crews that no figure ranks and the TRIAL
// page lists its crews.
//
// A key is a team number when, without blanks at both ends, it is the digits 0-9 with at most
// one sign ("+" or "-") in front. Team numbers come first, by value: leading zeros do not count
// ("007" and "7" are equal, "-0" is 0) and numbers of any length compare exactly. Every other
// key comes after all team numbers, and such keys are equal to each other here: a stable sort
// keeps them in the order they had (the rankings), or the caller orders them further (the
// TRIAL list orders them by their characters).
class TeamOrderKey {
public:
    // `key` must outlive the order key, which refers to its digits.
    explicit TeamOrderKey(std::string_view key);

    bool is_team_number() const { return _numeric; }
    bool operator<(const TeamOrderKey& other) const;

private:
    bool _numeric = false;
    bool _negative = false;
    std::string_view _magnitude; // digits without leading zeros, empty for zero
};
