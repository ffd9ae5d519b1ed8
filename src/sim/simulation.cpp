/*
 * Generates a repeatable set of crews and turns it into a complete event document. The work is
 * split in two: `make_sim_seeds` draws raw values that depend on no setting, and
 * `simulation_document` combines them with the criteria and trial setup to get times and points.
 * The same seeds can therefore be rendered again under other settings.
 */
#include "sim/simulation.h"

#include "db/json_read.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// A whole number from lo to hi, both included. The standard distributions differ between
// library implementations; rejection on the raw engine output keeps the draws the same
// everywhere.
class SimDraws {
public:
    explicit SimDraws(unsigned seed) : engine_(seed) {}

    int between(int lo, int hi) {
        const std::uint64_t span = std::uint64_t(hi - lo) + 1;
        const std::uint64_t outputs = std::uint64_t(std::mt19937::max()) + 1;
        // `limit` is the largest multiple of `span` the engine can fill; values from there up are
        // redrawn, as they would favour the low results. For 0 to 5, 4294967296 % 6 is 4, so the
        // top four outputs are rejected. `lo` must not exceed `hi`.
        const std::uint64_t limit = outputs - outputs % span;
        std::uint64_t r = engine_();
        while (r >= limit)
            r = engine_();
        return lo + int(r % span);
    }

private:
    std::mt19937 engine_;
};

// Rounds half to even: 629.5 and 630.5 both give 630.
long long round_half_even(double x) {
    // `std::remainder` gives the signed distance to the nearest whole number, ties going to the
    // even one: for 629.5 it is -0.5, for 630.5 it is 0.5, and subtracting it lands on 630 both
    // times.
    return static_cast<long long>(x - std::remainder(x, 1.0));
}

// The result is above 0 even when `regularity` is missing, which the division by it in
// `simulation_document` relies on.
double average_speed(const json& criteria) {
    const json* regularity = member(criteria, "regularity");
    const double avg = regularity ? read_double(*regularity, "avg_kmh", 0.0) : 0.0;
    // 0 km/h means "each crew's own AVG" in a real event; a simulated crew has none of its
    // own, so the simulation drives at 1 km/h.
    return avg > 0.0 ? avg : 1.0;
}

// Slots past `setup.n` stay 0, and so do the points of attempt 0, whatever penalties were drawn.
// Attempt 2 worth 80 points, with `tri_kd` 1 at a penalty of 10 and `tri_rv` 0, gives 80 - 10 =
// 70. An attempt beyond the end of `attempt_points` starts from 0.
json sim_trial_record(const SimSeed& seed, const TrialSetup& setup) {
    json states = nine_zeros();
    json points = nine_zeros();
    const int n = std::clamp(setup.n, 1, 9);
    for (int j = 0; j < n; ++j) {
        const int attempt = seed.tri_attempts[j];
        states[j] = attempt;
        if (attempt >= 1 && attempt <= 3) {
            const int base =
                attempt <= setup.attempt_points.size() ? setup.attempt_points[attempt - 1] : 0;
            points[j] =
                base - (seed.tri_kd[j] * setup.kd_penalty + seed.tri_rv[j] * setup.rv_penalty);
        }
    }
    return json{{"states", states}, {"points", points}, {"completed", true}};
}

} // namespace

SimSeeds make_sim_seeds() {
    static constexpr int skips[] = {0, 450, 900, 1350, 1800, 2250};
    SimDraws draw(SIM_RANDOM_SEED);
    SimSeeds seeds;
    seeds.reserve(SIM_CREWS);
    for (int place = 1; place <= SIM_CREWS; ++place) {
        SimSeed s;
        s.team = place;
        // All draws share one engine, so adding, removing or moving one changes the values drawn
        // after it, for this crew and the following ones.
        s.km_tq = draw.between(0, 2500);
        s.pts = draw.between(0, 9999);
        s.p_skip = skips[draw.between(0, 5)];
        s.p_extra = draw.between(300, 9999);
        s.p_cap = draw.between(0, 900);
        s.p_spd = draw.between(0, 200);
        // Hour, minute and second are drawn in separate statements because C++ does not fix the
        // order in which the operands of one sum are evaluated.
        const int hour = draw.between(7, 11);
        const int minute = draw.between(0, 59);
        const int second = draw.between(0, 59);
        s.start_sec = hour * 3600 + minute * 60 + second;
        s.delta_sec = draw.between(-900, 1800);
        for (int& a : s.tri_attempts)
            a = draw.between(0, 3);
        for (int& kd : s.tri_kd)
            kd = draw.between(0, 1);
        for (int& rv : s.tri_rv)
            rv = draw.between(0, 1);
        seeds.push_back(s);
    }
    return seeds;
}

QString hhmmss_from_sec(long long sec) {
    sec %= 86400;
    // `%` keeps the sign of a negative operand: -1 stays -1 and becomes 86399, "235959".
    if (sec < 0)
        sec += 86400;
    const QChar zero(u'0');
    return QStringLiteral("%1%2%3")
        .arg(sec / 3600, 2, 10, zero)
        .arg((sec % 3600) / 60, 2, 10, zero)
        .arg(sec % 60, 2, 10, zero);
}

QString sim_avg_text(double avg_kmh) {
    return QStringLiteral("%1").arg(round_half_even(avg_kmh * 10.0), 3, 10, QChar(u'0'));
}

QString sim_event_title(const QString& header_title) {
    const QString title = header_title.trimmed();
    return title.isEmpty() ? QStringLiteral("SIM") : title;
}

QString sim_event_date(const QString& header_date) {
    const QString date = header_date.trimmed();
    QString typed = date;
    typed.remove(u'/');
    return typed.trimmed().isEmpty() ? QStringLiteral("010100") : date;
}

json simulation_document(const SimSeeds& seeds, const json& criteria, const TrialSetup& setup,
                         const QString& title, const QString& date) {
    const double avg = average_speed(criteria);
    const std::string avg_text = ustr(sim_avg_text(avg));
    const std::string date_text = ustr(date);

    json teams = json::object();
    for (const SimSeed& seed : seeds) {
        const std::string team = ustr(QStringLiteral("%1").arg(seed.team, 3, 10, QChar(u'0')));
        const double distance = seed.km_tq / 10.0;
        // `km_tq` is in tenths of a kilometre: 1234 at 50 km/h is 123.4 km, 8884.8 s, rounded to
        // 8885. A `delta_sec` of -900 leaves 7985 s, so a start at 08:00:00 arrives at 10:13:05.
        // The floor at 0 keeps a short distance with a negative delta from arriving before its
        // start.
        const long long expected = round_half_even(distance / avg * 3600.0);
        const long long duration = std::max(0LL, expected + seed.delta_sec);
        const long long arrival = seed.start_sec + duration;

        json meta = json::object();
        meta["team"] = team;
        meta["data"] = date_text;
        meta["ora_P"] = ustr(hhmmss_from_sec(seed.start_sec));
        meta["ora_A"] = ustr(hhmmss_from_sec(arrival));
        meta["punti_T"] = seed.pts;
        meta["P_skip"] = seed.p_skip;
        meta["P_extra"] = seed.p_extra;
        meta["P_CAP"] = seed.p_cap;
        meta["PSpeed"] = seed.p_spd;
        meta["km_TQ"] = seed.km_tq;
        meta["AVG"] = avg_text;

        // Any non-empty `scanned_at` counts as scanned, so `count_scanned` agrees with the
        // `scan_count` set below.
        teams[team] =
            json{{"meta", meta}, {"trial", sim_trial_record(seed, setup)}, {"scanned_at", "SIM"}};
    }

    json doc = json::object();
    doc["event_title"] = ustr(title);
    doc["event_date"] = date_text;
    doc["criteria"] = criteria;
    doc["teams"] = teams;
    doc["trial_setup"] = trial_setup_json(setup);
    // Stays false so that the FINISH check in `_on_sim_toggled` does not fire on the simulation
    // itself.
    doc["criteria_locked"] = false;
    doc["scan_closed"] = true;
    doc["trial_closed"] = true;
    doc["scan_rules"] = json{{"allowed_date", date_text}};
    doc["scan_count"] = int(seeds.size());
    return doc;
}
