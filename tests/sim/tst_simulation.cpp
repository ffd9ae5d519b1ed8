/*
 * Checks the simulation functions without a window, from the drawn crews to the finished document.
 * make_sim_seeds draws twenty crews with raw values, and simulation_document combines them with
 * criteria, a trial setup, a title and a date into the json that the ranking reads. Some tests
 * pass one handmade crew to get exact times and points; others use the drawn crews and depend on
 * each call returning the same ones. The last test feeds the result to the ranking's
 * regularity_penalty to check that both sides agree on times.
 */
#include "ranking/ranking.h"
#include "sim/simulation.h"
#include "support/test_env.h"

#include <set>

namespace {

// Nine obstacle names are filled in whatever n is, so n alone says how many obstacles count. The
// defaults give 100, 60 or 20 points by attempt, less 1 for a pole down and 3 for a reverse.
TrialSetup setup_with(int n, QList<int> points = {100, 60, 20}, int kd = 1, int rv = 3) {
    TrialSetup setup;
    setup.attempt_points = points;
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    setup.kd_penalty = kd;
    setup.rv_penalty = rv;
    setup.n = n;
    return setup;
}

// The average speed sits under regularity and nowhere else. The n of 9 under trial is fixed, even
// in tests whose TrialSetup has a smaller n.
json criteria_with_speed(double avg_kmh) {
    json c = json::object();
    for (const char* key : {"accuracy", "cap", "speed"})
        c[key] = {{"enabled", true}, {"weight", 1.0}};
    c["regularity"] = {{"enabled", true}, {"weight", 1.0}, {"avg_kmh", avg_kmh}};
    c["trial"] = {{"enabled", true}, {"weight", 1.0}, {"n", 9}};
    return c;
}

// km_tq is in tenths of a kilometre, so 245 means 24.5 km. start_sec counts from midnight, and
// delta_sec is negative for an early arrival and positive for a late one. Fields not set here keep
// SimSeed's own defaults.
SimSeed seed(int team, int km_tq, int start_sec, int delta_sec) {
    SimSeed s;
    s.team = team;
    s.km_tq = km_tq;
    s.start_sec = start_sec;
    s.delta_sec = delta_sec;
    return s;
}

// Returns the keys in iteration order. The lists expected below are not alphabetical, so they
// match only while json keeps insertion order; a sorted json type would fail these tests.
QStringList keys_of(const json& obj) {
    QStringList keys;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        keys << qstr(it.key());
    return keys;
}

} // namespace

class tst_simulation : public QObject {
    Q_OBJECT
private slots:
    void seeds_are_fixed_and_in_range();
    void clock_text_data();
    void clock_text();
    void avg_text_data();
    void avg_text();
    void title_and_date_data();
    void title_and_date();
    void document_shape();
    void leg_times_data();
    void leg_times();
    void obstacle_points_data();
    void obstacle_points();
    void obstacles_beyond_count_stay_zero();
    void regularity_penalty_follows_delta();
};

void tst_simulation::seeds_are_fixed_and_in_range() {
    const SimSeeds seeds = make_sim_seeds();
    QCOMPARE(int(seeds.size()), 20);
    // Skip penalties come in steps of 450, so membership in this set is checked where a range
    // would let values such as 100 pass.
    const std::set<int> skips{0, 450, 900, 1350, 1800, 2250};
    std::set<int> distinct_km;
    for (int i = 0; i < 20; ++i) {
        const SimSeed& s = seeds[i];
        QCOMPARE(s.team, i + 1);
        QVERIFY(s.km_tq >= 0 && s.km_tq <= 2500);
        QVERIFY(s.pts >= 0 && s.pts <= 9999);
        QVERIFY(skips.count(s.p_skip) == 1);
        QVERIFY(s.p_extra >= 300 && s.p_extra <= 9999);
        QVERIFY(s.p_cap >= 0 && s.p_cap <= 900);
        QVERIFY(s.p_spd >= 0 && s.p_spd <= 200);
        // Departures lie between 07:00:00 and 11:59:59, and the arrival offset between 15 minutes
        // early and 30 minutes late.
        QVERIFY(s.start_sec >= 7 * 3600 && s.start_sec <= 11 * 3600 + 59 * 60 + 59);
        QVERIFY(s.delta_sec >= -900 && s.delta_sec <= 1800);
        for (int j = 0; j < 9; ++j) {
            QVERIFY(s.tri_attempts[j] >= 0 && s.tri_attempts[j] <= 3);
            QVERIFY(s.tri_kd[j] == 0 || s.tri_kd[j] == 1);
            QVERIFY(s.tri_rv[j] == 0 || s.tri_rv[j] == 1);
        }
        distinct_km.insert(s.km_tq);
    }
    // Really drawn, not a constant.
    QVERIFY(distinct_km.size() > 10);

    // Seeded with the same value each time: the same twenty crews.
    const SimSeeds again = make_sim_seeds();
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(again[i].km_tq, seeds[i].km_tq);
        QCOMPARE(again[i].start_sec, seeds[i].start_sec);
        QCOMPARE(again[i].delta_sec, seeds[i].delta_sec);
        QCOMPARE(again[i].tri_attempts, seeds[i].tri_attempts);
        QCOMPARE(again[i].tri_kd, seeds[i].tri_kd);
        QCOMPARE(again[i].tri_rv, seeds[i].tri_rv);
    }
}

// The text is hours, minutes and seconds without separators, taken modulo one day. 90061 s is
// 86400 + 3661, which leaves 01:01:01, and 925200 s is ten days plus 61200 s, which is 17:00:00.
void tst_simulation::clock_text_data() {
    QTest::addColumn<qlonglong>("sec");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << 0LL << "000000";
    QTest::newRow("10:20:30") << 37230LL << "102030";
    QTest::newRow("last second of the day") << 86399LL << "235959";
    QTest::newRow("next midnight wraps") << 86400LL << "000000";
    QTest::newRow("past midnight wraps") << 90061LL << "010101";
    QTest::newRow("days later") << 925200LL << "170000";
}

void tst_simulation::clock_text() {
    QFETCH(qlonglong, sec);
    QFETCH(QString, text);
    QCOMPARE(hhmmss_from_sec(sec), text);
}

void tst_simulation::avg_text_data() {
    QTest::addColumn<double>("avg");
    QTest::addColumn<QString>("text");
    QTest::newRow("24.5") << 24.5 << "245";
    QTest::newRow("1.0 padded") << 1.0 << "010";
    QTest::newRow("30") << 30.0 << "300";
    // The text is the speed in tenths, padded to three digits. 24.25 and 24.75 are exact in
    // binary, so 242.5 and 247.5 are true ties and go to the even neighbours 242 and 248; rounding
    // halves up would give 243 for the first.
    QTest::newRow("half to even, down") << 24.25 << "242";
    QTest::newRow("half to even, up") << 24.75 << "248";
}

void tst_simulation::avg_text() {
    QFETCH(double, avg);
    QFETCH(QString, text);
    QCOMPARE(sim_avg_text(avg), text);
}

void tst_simulation::title_and_date_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("sim_title");
    QTest::addColumn<QString>("sim_date");
    QTest::newRow("empty fields") << ""
                                  << ""
                                  << "SIM"
                                  << "010100";
    // An input mask leaves its separators in an empty field, so a date without digits has to count
    // as empty, as does a title of spaces. A single digit is enough for the date to be kept as
    // typed, even when incomplete.
    QTest::newRow("date mask without digits") << "   "
                                              << "//"
                                              << "SIM"
                                              << "010100";
    QTest::newRow("as typed, trimmed") << "  Raduno  "
                                       << "15/06/25"
                                       << "Raduno"
                                       << "15/06/25";
    QTest::newRow("partial date kept") << "X"
                                       << "15/0/"
                                       << "X"
                                       << "15/0/";
}

void tst_simulation::title_and_date() {
    QFETCH(QString, title);
    QFETCH(QString, date);
    QFETCH(QString, sim_title);
    QFETCH(QString, sim_date);
    QCOMPARE(sim_event_title(title), sim_title);
    QCOMPARE(sim_event_date(date), sim_date);
}

void tst_simulation::document_shape() {
    const json criteria = criteria_with_speed(24.5);
    const TrialSetup setup = setup_with(9);
    const json doc = simulation_document(make_sim_seeds(), criteria, setup, QStringLiteral("SIM"),
                                         QStringLiteral("010100"));
    // The key order is part of the check, as is the absence of further keys: one extra or moved
    // entry makes the lists differ.
    QCOMPARE(keys_of(doc), QStringList({"event_title", "event_date", "criteria", "teams",
                                        "trial_setup", "criteria_locked", "scan_closed",
                                        "trial_closed", "scan_rules", "scan_count"}));
    QCOMPARE(doc["event_title"], json("SIM"));
    QCOMPARE(doc["event_date"], json("010100"));
    QCOMPARE(doc["criteria"], criteria);
    QCOMPARE(doc["trial_setup"], trial_setup_json(setup));
    // Scanning and the trial are marked closed while the criteria stay unlocked.
    QCOMPARE(doc["criteria_locked"], json(false));
    QCOMPARE(doc["scan_closed"], json(true));
    QCOMPARE(doc["trial_closed"], json(true));
    // The date appears again in the scan rules, so the allowed date always matches event_date in
    // this document.
    QCOMPARE(doc["scan_rules"], json({{"allowed_date", "010100"}}));
    QCOMPARE(doc["scan_count"], json(20));

    QStringList teams;
    for (int i = 1; i <= 20; ++i)
        teams << QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
    QCOMPARE(keys_of(doc["teams"]), teams);
    const json& first = doc["teams"]["001"];
    QCOMPARE(keys_of(first), QStringList({"meta", "trial", "scanned_at"}));
    QCOMPARE(first["scanned_at"], json("SIM"));
    QCOMPARE(keys_of(first["meta"]),
             QStringList({"team", "data", "ora_P", "ora_A", "punti_T", "P_skip", "P_extra", "P_CAP",
                          "PSpeed", "km_TQ", "AVG"}));
    QCOMPARE(first["meta"]["team"], json("001"));
    QCOMPARE(first["meta"]["data"], json("010100"));
    QCOMPARE(first["meta"]["AVG"], json("245"));
    // The distance is stored as an integer in tenths of a kilometre, whereas AVG, also in tenths,
    // is a text.
    QVERIFY(first["meta"]["km_TQ"].is_number_integer());
    QCOMPARE(keys_of(first["trial"]), QStringList({"states", "points", "completed"}));
    QCOMPARE(first["trial"]["completed"], json(true));
}

// The arrival is the start plus the driving time plus the offset. In the "early" row 3600 - 900 =
// 2700 s after 10:00:00 gives 10:45:00, and in the "late" row 3600 + 1800 = 5400 s gives 11:30:00.
void tst_simulation::leg_times_data() {
    QTest::addColumn<double>("avg");
    QTest::addColumn<int>("km_tq");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("ora_p");
    QTest::addColumn<QString>("ora_a");
    QTest::addColumn<QString>("avg_text");
    // 24.5 km at 24.5 km/h: one hour.
    QTest::newRow("early") << 24.5 << 245 << 36000 << -900 << "100000"
                           << "104500"
                           << "245";
    QTest::newRow("late") << 24.5 << 245 << 36000 << 1800 << "100000"
                          << "113000"
                          << "245";
    // 1 km at 24.5 km/h is 146.9 s, 147; 900 s early clamps the leg to nothing.
    QTest::newRow("clamped to zero") << 24.5 << 10 << 30000 << -900 << "082000"
                                     << "082000"
                                     << "245";
    // 0 km/h drives at 1 km/h: 250 km take 900000 s and the arrival wraps past midnight.
    QTest::newRow("speed 0 uses 1 km/h") << 0.0 << 2500 << 25200 << 0 << "070000"
                                         << "170000"
                                         << "010";
}

void tst_simulation::leg_times() {
    QFETCH(double, avg);
    QFETCH(int, km_tq);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(QString, ora_p);
    QFETCH(QString, ora_a);
    QFETCH(QString, avg_text);
    const json doc =
        simulation_document({seed(1, km_tq, start, delta)}, criteria_with_speed(avg), setup_with(9),
                            QStringLiteral("SIM"), QStringLiteral("010100"));
    // A reference into doc, so doc has to stay in a named variable for as long as meta is used.
    const json& meta = doc["teams"]["001"]["meta"];
    QCOMPARE(qstr(meta["ora_P"].get<std::string>()), ora_p);
    QCOMPARE(qstr(meta["ora_A"].get<std::string>()), ora_a);
    QCOMPARE(qstr(meta["AVG"].get<std::string>()), avg_text);
    QCOMPARE(meta["km_TQ"], json(km_tq));
}

void tst_simulation::obstacle_points_data() {
    QTest::addColumn<int>("attempt");
    QTest::addColumn<int>("kd");
    QTest::addColumn<int>("rv");
    QTest::addColumn<int>("points");
    // Points are those of the attempt less the penalties: 60 - 1 = 59 here and 100 - (1 + 3) = 96
    // in the next row. Attempt 0 stays at 0 in the last row, where subtracting would otherwise
    // give -4.
    QTest::newRow("2nd attempt, one pole down") << 2 << 1 << 0 << 59;
    QTest::newRow("1st attempt, pole and reverse") << 1 << 1 << 1 << 96;
    QTest::newRow("3rd attempt, clean") << 3 << 0 << 0 << 20;
    QTest::newRow("not passed: no points, no penalty") << 0 << 1 << 1 << 0;
}

void tst_simulation::obstacle_points() {
    QFETCH(int, attempt);
    QFETCH(int, kd);
    QFETCH(int, rv);
    QFETCH(int, points);
    SimSeed s = seed(1, 245, 36000, 0);
    s.tri_attempts[0] = attempt;
    s.tri_kd[0] = kd;
    s.tri_rv[0] = rv;
    const json doc = simulation_document({s}, criteria_with_speed(24.5), setup_with(1),
                                         QStringLiteral("SIM"), QStringLiteral("010100"));
    const json& trial = doc["teams"]["001"]["trial"];
    // The state is the attempt number itself, unaffected by penalties; those show in the points
    // alone.
    QCOMPARE(trial["states"][0], json(attempt));
    QCOMPARE(trial["points"][0], json(points));
}

// Attempts are drawn for nine obstacles whatever the setup says, so the document has to drop those
// from the fourth on. The criteria still say n = 9 here, which shows that the limit comes from the
// TrialSetup. The arrays keep nine entries all the same.
void tst_simulation::obstacles_beyond_count_stay_zero() {
    const json doc = simulation_document(make_sim_seeds(), criteria_with_speed(24.5), setup_with(3),
                                         QStringLiteral("SIM"), QStringLiteral("010100"));
    const SimSeeds seeds = make_sim_seeds();
    bool some_points = false;
    for (int i = 0; i < 20; ++i) {
        const json& trial =
            doc["teams"][ustr(QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0')))]["trial"];
        QCOMPARE(int(trial["states"].size()), 9);
        QCOMPARE(int(trial["points"].size()), 9);
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(trial["states"][j], json(seeds[i].tri_attempts[j]));
            // Guards against an empty success: if the points were zero everywhere, the other
            // checks on them would still pass.
            some_points = some_points || trial["points"][j] != json(0);
        }
        for (int j = 3; j < 9; ++j) {
            QCOMPARE(trial["states"][j], json(0));
            QCOMPARE(trial["points"][j], json(0));
        }
    }
    QVERIFY(some_points);
}

void tst_simulation::regularity_penalty_follows_delta() {
    // The ranking derives the expected time in its own order of operations, so a crew's
    // penalty may differ from its drawn offset by one second.
    const double avg = 24.5;
    const SimSeeds seeds = make_sim_seeds();
    const json doc = simulation_document(seeds, criteria_with_speed(avg), setup_with(9),
                                         QStringLiteral("SIM"), QStringLiteral("010100"));
    int checked = 0;
    for (const SimSeed& s : seeds) {
        // Driving time in seconds at the set speed: 245 tenths at 24.5 km/h is 1 h, so 3600. The
        // same avg goes into the criteria and into regularity_penalty, otherwise the two would
        // measure against different times.
        const double expected = s.km_tq / 10.0 / avg * 3600.0;
        if (expected + s.delta_sec < 1 || s.start_sec + expected + s.delta_sec >= 86400)
            continue; // clamped or past midnight: shifted on purpose
        const json& meta =
            doc["teams"][ustr(QStringLiteral("%1").arg(s.team, 3, 10, QChar(u'0')))]["meta"];
        const long long penalty = regularity_penalty(meta, avg);
        // An early crew pays one point for each second, while a late one has 59 seconds free: an
        // offset of -100 costs 100, +100 costs 41 and +59 costs nothing.
        const long long ideal = s.delta_sec < 0 ? -s.delta_sec : std::max(0, s.delta_sec - 59);
        QVERIFY2(std::abs(penalty - ideal) <= 1,
                 qPrintable(QStringLiteral("crew %1: penalty %2, offset %3")
                                .arg(s.team)
                                .arg(penalty)
                                .arg(s.delta_sec)));
        ++checked;
    }
    // Skipped crews are not checked, so this makes sure that at least half of the twenty really
    // were.
    QVERIFY(checked >= 10);
}

TQ_TEST_CORE_MAIN(tst_simulation)
#include "tst_simulation.moc"
