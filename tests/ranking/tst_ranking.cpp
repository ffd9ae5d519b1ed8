/*
 * Checks the ranking arithmetic against figures worked out by hand: the six columns, the order of
 * their rows, and the rounding and text of their values. A JSON event, from a fixture or built in
 * place, goes through the column functions, and the dump helpers flatten each result to one line
 * of text that is compared with a literal. Reading, order and rounding are thereby checked
 * together. For the table-driven tests Qt Test runs the slot with the `_data` suffix first, then
 * the test once for each row. The tests share no mutable state: each one loads or builds its own
 * document.
 */
#include "ranking/ranking.h"
#include "support/test_env.h"

#include <cmath>

namespace {

// json::parse throws on malformed text, so a damaged fixture ends the test with an exception
// instead of ranking as an empty event.
json load_fixture(const QString& name) {
    return json::parse(tq::test::read_all(tq::test::data_path(name)).toStdString());
}

// Each call parses the fixture again and returns its own document, so a test may switch criteria
// off in it without touching what another test sees.
json worked_example() {
    return load_fixture(QStringLiteral("ranking_worked_example.tqr.json"));
}

// Empty text is not valid JSON and throws here. The rows that use an empty QByteArray to mean
// "member absent" must therefore be tested with isEmpty() before they are parsed.
json parse(const QByteArray& text) {
    return json::parse(text.toStdString());
}

// "7 118.75 | 12 1009.5 | 31 1520": team numbers and values in column order, each value in
// its shortest exact form.
QString dump(const RankingColumn& column) {
    // The shortest form that reads back as the same double differs for any two unequal values, so
    // comparing these texts is exact, while QCOMPARE on two doubles accepts a small relative
    // error. An empty column gives an empty string.
    QStringList rows;
    for (const RankingRow& row : column)
        rows << row.team + QLatin1Char(' ') +
                    QString::number(row.value, 'g', QLocale::FloatingPointShortest);
    return rows.join(QStringLiteral(" | "));
}

// A column that is not in the set comes back as a marker text with its title, so the comparison
// fails with a readable message.
QString dump(const RankingSet& set, RankingColumnId wanted) {
    for (const auto& [id, column] : set)
        if (id == wanted)
            return dump(column);
    return QStringLiteral("<no column %1>").arg(ranking_column_title(wanted));
}

// The titles keep the order of the set, so a comparison with TITLES catches a missing, doubled or
// misplaced column at once.
QStringList titles_of(const RankingSet& set) {
    QStringList titles;
    for (const auto& entry : set)
        titles << ranking_column_title(entry.first);
    return titles;
}

// Written out instead of built from ranking_column_title(), so that a changed title or a changed
// column order fails here. RANKING_COLUMN_IDS must follow the same order, see column_titles().
const QStringList TITLES{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"};

// An event with the given criteria and team records, members in the order given.
json make_event(const QByteArray& criteria, const QByteArray& teams) {
    json doc = json::object();
    doc["criteria"] = parse(criteria);
    doc["teams"] = parse(teams);
    return doc;
}

// With every weight at 1.0 the expected FinalScore is a plain sum: Accuracy + CAP + Speed +
// Regularity - Trial.
const QByteArray ALL_ON = R"({
    "accuracy": {"enabled": true, "weight": 1.0}, "cap": {"enabled": true, "weight": 1.0},
    "speed": {"enabled": true, "weight": 1.0},
    "regularity": {"enabled": true, "weight": 1.0, "avg_kmh": 24.5},
    "trial": {"enabled": true, "weight": 1.0, "n": 9}})";

// The weights stay at 1.0, so a zero in a column or in FinalScore can only come from the enabled
// flag.
const QByteArray ALL_OFF = R"({
    "accuracy": {"enabled": false, "weight": 1.0}, "cap": {"enabled": false, "weight": 1.0},
    "speed": {"enabled": false, "weight": 1.0},
    "regularity": {"enabled": false, "weight": 1.0, "avg_kmh": 24.5},
    "trial": {"enabled": false, "weight": 1.0, "n": 9}})";

// 17 significant digits tell any two doubles apart, and the suffix marks a set sign bit, so that
// 0.0 and -0.0 do not pass as equal. QCOMPARE on the doubles themselves would let both differences
// through.
QString exact(double value) {
    return QString::number(value, 'g', 17) + (std::signbit(value) ? "(-)" : "");
}

} // namespace

// Several slots bear the name of the function they test (regularity_penalty, round_to_cents,
// final_score_text). Inside the class the slot hides the free function, so the tests must call the
// latter with a leading `::`. A row's columns are fetched by name, so the name in addColumn and
// the variable in QFETCH have to match.
class tst_ranking : public QObject {
    Q_OBJECT
private slots:
    void worked_example_on_screen();
    void worked_example_print_set();
    void worked_example_cap_and_trial_off();
    void regularity_off();
    void clock_time_data();
    void clock_time();
    void regularity_penalty_data();
    void regularity_penalty();
    void trial_points_data();
    void trial_points();
    void equal_trial_points_keep_insertion_order();
    void equal_final_scores_keep_insertion_order();
    void disabled_columns_order_data();
    void disabled_columns_order();
    void meta_number_reading_data();
    void meta_number_reading();
    void criteria_reading_data();
    void criteria_reading();
    void unexpected_shapes_data();
    void unexpected_shapes();
    void crew_without_meta_is_ranked();
    void hand_edited_document_is_ranked();
    void overflowing_weights_sort_last();
    void round_to_cents_data();
    void round_to_cents();
    void final_score_text_data();
    void final_score_text();
    void value_text_data();
    void value_text();
    void column_titles();
};

void tst_ranking::worked_example_on_screen() {
    const json db = worked_example();
    const RankingSet set = screen_ranking_columns(db);
    QCOMPARE(titles_of(set), TITLES);
    // The figures fit weights of 1 for Accuracy, 1.5 for CAP, 0.75 for Speed, 1 for Regularity and
    // 1.25 for Trial. Crew 7: 395 + 60 x 0.75 - 257 x 1.25 = 118.75. Crew 12: 870 + 40 x 1.5 + 15
    // x 0.75 + 267 - 159 x 1.25 = 1009.5. Changing a weight or a crew in the fixture means working
    // these out again.
    QCOMPARE(dump(set, RankingColumnId::FinalScore),
             QStringLiteral("7 118.75 | 12 1009.5 | 31 1520"));
    QCOMPARE(dump(set, RankingColumnId::Accuracy), QStringLiteral("7 395 | 12 870 | 31 1400"));
    QCOMPARE(dump(set, RankingColumnId::CAP), QStringLiteral("7 0 | 31 10 | 12 40"));
    QCOMPARE(dump(set, RankingColumnId::Speed), QStringLiteral("31 0 | 12 15 | 7 60"));
    QCOMPARE(dump(set, RankingColumnId::Regularity), QStringLiteral("7 0 | 31 105 | 12 267"));
    // Trial is the one column where more is better: it sorts from the highest points down, the
    // others from the lowest value up.
    QCOMPARE(dump(set, RankingColumnId::Trial), QStringLiteral("7 257 | 12 159 | 31 0"));

    // The single operations give the same columns as the set.
    QCOMPARE(dump(final_score_column(db)), dump(set, RankingColumnId::FinalScore));
    QCOMPARE(dump(accuracy_column(db)), dump(set, RankingColumnId::Accuracy));
    QCOMPARE(dump(cap_column(db)), dump(set, RankingColumnId::CAP));
    QCOMPARE(dump(speed_column(db)), dump(set, RankingColumnId::Speed));
    QCOMPARE(dump(regularity_column(db)), dump(set, RankingColumnId::Regularity));
    QCOMPARE(dump(trial_column(db)), dump(set, RankingColumnId::Trial));

    // The column keeps 118.75 in full and only the text is cut to one decimal, with a decimal
    // comma. The order therefore never depends on the rounded text.
    QStringList shown;
    for (const RankingRow& row : final_score_column(db))
        shown << ::final_score_text(row.value);
    QCOMPARE(shown, QStringList({"118,8", "1009,5", "1520,0"}));
}

// Every criterion on: the sheet's columns are the screen's (worked_example_on_screen).
void tst_ranking::worked_example_print_set() {
    const RankingSet set = print_ranking_columns(worked_example());
    const RankingSet screen = screen_ranking_columns(worked_example());
    QCOMPARE(titles_of(set), TITLES);
    for (const RankingColumnId column : RANKING_COLUMN_IDS)
        QCOMPARE(dump(set, column), dump(screen, column));
}

void tst_ranking::worked_example_cap_and_trial_off() {
    json db = worked_example();
    db["criteria"]["cap"]["enabled"] = false;
    db["criteria"]["trial"]["enabled"] = false;
    // Compared with the document at the end, to show that building either set leaves the event as
    // it was.
    const json before = db;

    const RankingSet screen = screen_ranking_columns(db);
    // Without CAP and Trial, crew 12 has 870 + 15 x 0.75 + 267 = 1148.25 and crew 7 has 395 + 60 x
    // 0.75 = 440.
    QCOMPARE(dump(screen, RankingColumnId::FinalScore),
             QStringLiteral("7 440 | 12 1148.25 | 31 1505"));
    // Both columns are all zeros on screen but list the crews differently: CAP keeps the order of
    // the document (12 first), Trial goes by team number. disabled_columns_order() pins this down
    // for all five criteria.
    QCOMPARE(dump(screen, RankingColumnId::CAP), QStringLiteral("12 0 | 7 0 | 31 0"));
    QCOMPARE(dump(screen, RankingColumnId::Trial), QStringLiteral("7 0 | 12 0 | 31 0"));
    QCOMPARE(dump(screen, RankingColumnId::Accuracy), QStringLiteral("7 395 | 12 870 | 31 1400"));
    QCOMPARE(dump(screen, RankingColumnId::Speed), QStringLiteral("31 0 | 12 15 | 7 60"));
    QCOMPARE(dump(screen, RankingColumnId::Regularity), QStringLiteral("7 0 | 31 105 | 12 267"));

    // The print set shows the real figures of a criterion that is off, while its FinalScore still
    // leaves that criterion out and equals the one on screen.
    const RankingSet print = print_ranking_columns(db);
    QCOMPARE(dump(print, RankingColumnId::FinalScore), dump(screen, RankingColumnId::FinalScore));
    QCOMPARE(dump(print, RankingColumnId::CAP), QStringLiteral("7 0 | 31 10 | 12 40"));
    QCOMPARE(dump(print, RankingColumnId::Trial), QStringLiteral("7 257 | 12 159 | 31 0"));

    QStringList shown;
    for (const RankingRow& row : final_score_column(db))
        shown << ::final_score_text(row.value);
    // 1148.25 is an exact tie between 1148.2 and 1148.3 and goes to the even digit, 2.
    QCOMPARE(shown, QStringList({"440,0", "1148,2", "1505,0"}));
    QCOMPARE(db, before);
}

void tst_ranking::regularity_off() {
    json db = worked_example();
    db["criteria"]["regularity"]["enabled"] = false;
    // Crew 12 was scanned before crew 7; the zeros still list 7 first.
    QCOMPARE(dump(regularity_column(db)), QStringLiteral("7 0 | 12 0 | 31 0"));
    // The penalty simply drops out: 1009.5 - 267 = 742.5 for crew 12 and 1520 - 105 = 1415 for
    // crew 31. Crew 7 had no penalty and keeps 118.75.
    QCOMPARE(dump(final_score_column(db)), QStringLiteral("7 118.75 | 12 742.5 | 31 1415"));
    QCOMPARE(dump(print_ranking_columns(db), RankingColumnId::Regularity),
             QStringLiteral("7 0 | 31 105 | 12 267"));
}

void tst_ranking::clock_time_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("seconds"); // -1: no time

    QTest::newRow("six digits") << QByteArray(R"("093000")") << 34200;
    QTest::newRow("blanks around") << QByteArray(R"(" 235000 ")") << 85800;
    QTest::newRow("whole number") << QByteArray("102000") << 37200;
    // Each pair of digits is multiplied out as it stands: 25 x 3600 + 61 x 60 + 61 = 93721.
    QTest::newRow("parts not range-checked") << QByteArray(R"("256161")") << 93721;
    QTest::newRow("five digits") << QByteArray(R"("93000")") << -1;
    QTest::newRow("five-digit number") << QByteArray("93000") << -1;
    QTest::newRow("colons") << QByteArray(R"("09:30:00")") << -1;
    // The same digits as a JSON integer are a time (37200 above). Written with a decimal point
    // they parse as a floating-point number, which is refused even though its value is whole.
    QTest::newRow("fractional number") << QByteArray("102000.0") << -1;
    // Six characters long, so a check of the length alone would let it through; all six must be
    // digits.
    QTest::newRow("sign") << QByteArray(R"("-12345")") << -1;
    QTest::newRow("letter") << QByteArray(R"("12345a")") << -1;
    QTest::newRow("empty text") << QByteArray(R"("")") << -1;
    QTest::newRow("null") << QByteArray("null") << -1;
    QTest::newRow("boolean") << QByteArray("true") << -1;
    QTest::newRow("list") << QByteArray(R"(["093000"])") << -1;
}

void tst_ranking::clock_time() {
    QFETCH(QByteArray, value);
    QFETCH(int, seconds);
    // Hours, minutes and seconds are built from unsigned digits and cannot add up to less than 0,
    // so -1 is free to stand for "no time".
    const std::optional<int> result = hhmmss_to_sec(parse(value));
    QCOMPARE(result.value_or(-1), seconds);
}

void tst_ranking::regularity_penalty_data() {
    QTest::addColumn<QByteArray>("meta");
    QTest::addColumn<double>("avg_kmh");
    QTest::addColumn<qlonglong>("penalty");

    // 8.2 km at 24.5 km/h: 1204.9 s expected, rounded to 1205; departure 10:00:00.
    const auto leg = [](const char* arrival) {
        return QByteArray(R"({"ora_P": "100000", "ora_A": ")") + arrival +
               R"(", "km_TQ": 82, "AVG": 245})";
    };
    // Distance and AVG are stored in tenths: km_TQ 82 is 8.2 km and AVG 245 is 24.5 km/h. A crew
    // leaving at 10:00:00 is due 1205 s later, at 10:20:05.
    QTest::newRow("on time") << leg("102005") << 24.5 << 0LL;
    QTest::newRow("59 s late") << leg("102104") << 24.5 << 0LL;
    // Late arrivals have 59 s of grace and then pay 1 point a second, counted from the end of the
    // grace: 60 - 59 = 1.
    QTest::newRow("60 s late") << leg("102105") << 24.5 << 1LL;
    // Early arrivals have no grace: every second costs a point from the first one on.
    QTest::newRow("1 s early") << leg("102004") << 24.5 << 1LL;
    QTest::newRow("105 s early") << leg("101820") << 24.5 << 105LL;
    // 18.2 km at 24.5 km/h takes 2674.3 s, rounded to 2674. The crew took 50 minutes, 3000 s, so
    // it is 326 s late and pays 326 - 59 = 267.
    QTest::newRow("crew 12: 326 s late")
        << QByteArray(R"({"ora_P": "093000", "ora_A": "102000", "km_TQ": 182})") << 24.5 << 267LL;
    // The arrival reads as earlier than the departure, so a day is added: 610 - 85800 + 86400 =
    // 1210 s, which is 5 s late and within the grace.
    QTest::newRow("midnight leg") << QByteArray(
                                         R"({"ora_P": "235000", "ora_A": "001010", "km_TQ": 82})")
                                  << 24.5 << 0LL;
    // 720 - 85800 + 86400 = 1320 s, 115 s late, 115 - 59 = 56.
    QTest::newRow("midnight leg, late")
        << QByteArray(R"({"ora_P": "235000", "ora_A": "001200", "km_TQ": 82})") << 24.5 << 56LL;
    // 09:61:61 counts as 36121 s, 121 s after the departure at 36000 s. Against 1205 s that is
    // 1084 s early.
    QTest::newRow("clock parts not range-checked") << leg("096161") << 24.5 << 1084LL;
    QTest::newRow("clock times as whole numbers")
        << QByteArray(R"({"ora_P": 100000, "ora_A": 102004, "km_TQ": 82})") << 24.5 << 1LL;
    QTest::newRow("blanks around clock times")
        << QByteArray(R"({"ora_P": " 100000 ", "ora_A": "102004\t", "km_TQ": 82})") << 24.5 << 1LL;
    QTest::newRow("departure of five digits")
        << QByteArray(R"({"ora_P": "93000", "ora_A": "102004", "km_TQ": 82})") << 24.5 << 0LL;
    // Read as ten o'clock, this departure and the fractional one below would make the crew 1 s
    // early and cost 1 point. The expected 0 shows that an unreadable time means no penalty.
    QTest::newRow("departure with colons")
        << QByteArray(R"({"ora_P": "10:00:00", "ora_A": "102004", "km_TQ": 82})") << 24.5 << 0LL;
    QTest::newRow("departure as fractional number")
        << QByteArray(R"({"ora_P": 100000.0, "ora_A": "102004", "km_TQ": 82})") << 24.5 << 0LL;
    QTest::newRow("arrival absent")
        << QByteArray(R"({"ora_P": "100000", "km_TQ": 82})") << 24.5 << 0LL;
    QTest::newRow("arrival null") << QByteArray(
                                         R"({"ora_P": "100000", "ora_A": null, "km_TQ": 82})")
                                  << 24.5 << 0LL;
    // A distance that is absent, unreadable, zero or negative gives no expected time, and so no
    // penalty. The times are 1 s early for 8.2 km, as the row with the distance as text shows with
    // its 1 point.
    QTest::newRow("zero distance")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": 0})") << 24.5 << 0LL;
    QTest::newRow("distance absent")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004"})") << 24.5 << 0LL;
    QTest::newRow("distance not a number")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": "abc"})") << 24.5 << 0LL;
    QTest::newRow("negative distance")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": -82})") << 24.5 << 0LL;
    QTest::newRow("distance as text")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": " 82 "})") << 24.5 << 1LL;
    // 1259 km at 7200 km/h: exactly 629.5 s; 1261 km: exactly 630.5 s. Both round to 630.
    QTest::newRow("expected 629.5 s rounds to 630")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "101029", "km_TQ": 12590})") << 7200.0 << 1LL;
    // Ties go to the even second, and it takes both rows to show it. Here the crew took 630 s;
    // rounding halves up would expect 631 and charge 1. In the row above it took 629 s; rounding
    // halves down would expect 629 and charge nothing.
    QTest::newRow("expected 630.5 s rounds to 630")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "101030", "km_TQ": 12610})") << 7200.0 << 0LL;
    QTest::newRow("AVG used when the event speed is 0") << leg("102004") << 0.0 << 1LL;
    QTest::newRow("AVG as text")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": 82, "AVG": "245"})") << 0.0
        << 1LL;
    // At the crew's own 10.0 km/h the leg would take 2952 s, and an arrival after 1204 s would
    // cost 1748 points. The 1 comes from the event speed.
    QTest::newRow("event speed wins over AVG")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": 82, "AVG": 100})") << 24.5
        << 1LL;
    QTest::newRow("event speed 0 and AVG 0")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": 82, "AVG": 0})") << 0.0
        << 0LL;
    QTest::newRow("event speed 0 and no AVG")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": 82})") << 0.0 << 0LL;
    // Only an event speed of 0 hands over to the crew's AVG. This leg carries AVG 245, which would
    // give 1 point, yet a negative event speed yields no penalty.
    QTest::newRow("negative event speed") << leg("102004") << -24.5 << 0LL;
    // The crew took 629 s. 4.6 km at 26.3 km/h takes 629.7 s, rounded to 630, so it is 1 s early.
    // At the 24.5 km/h of the next row the leg takes 676 s and the same arrival is 47 s early.
    QTest::newRow("META example, crew's own speed")
        << QByteArray(R"({"ora_P": "123816", "ora_A": "124845", "km_TQ": 46, "AVG": 263})") << 0.0
        << 1LL;
    QTest::newRow("META example, event speed")
        << QByteArray(R"({"ora_P": "123816", "ora_A": "124845", "km_TQ": 46, "AVG": 263})") << 24.5
        << 47LL;
    // The expected time overflows to infinity, which has no whole-number value, so the penalty
    // stops at 9e15. That is below 2^53, so the cap is still exact when it is held in a double.
    QTest::newRow("absurd distance saturates")
        << QByteArray(R"({"ora_P": "100000", "ora_A": "102004", "km_TQ": 1e300})") << 1e-300
        << 9000000000000000LL;
    QTest::newRow("empty META") << QByteArray("{}") << 24.5 << 0LL;

    // Ready penalties: the first key whose value reads as a whole number wins.
    QTest::newRow("direct key wins over the times")
        << QByteArray(R"({"P_REG": 40, "ora_P": "100000", "ora_A": "102004", "km_TQ": 82})") << 24.5
        << 40LL;
    QTest::newRow("unreadable key passed over")
        << QByteArray(R"({"P_REG": "x", "PReg": "40", "ora_P": "100000", "ora_A": "102004",
                          "km_TQ": 82})")
        << 24.5 << 40LL;
    // Text must be a whole number to count, so "12.5" is skipped, while the number 12.9 further
    // down is cut to 12. REG_PEN is reached before pen_reg, and a ready penalty may be negative.
    QTest::newRow("null, empty and 12.5 texts passed over")
        << QByteArray(R"({"P_REG": null, "PReg": "", "PRegularity": "12.5", "REG_PEN": " -3 ",
                          "pen_reg": 9})")
        << 24.5 << -3LL;
    QTest::newRow("keys tried in their order, not the record's")
        << QByteArray(R"({"pen_reg": 9, "REG_PEN": 8, "PRegularity": 7})") << 24.5 << 7LL;
    QTest::newRow("last key") << QByteArray(R"({"pen_reg": 9})") << 24.5 << 9LL;
    QTest::newRow("fractional penalty cut toward zero")
        << QByteArray(R"({"PRegularity": 12.9})") << 24.5 << 12LL;
    // With none of the ready penalties usable, the times decide: 1 s early, 1 point.
    QTest::newRow("keys of unexpected types passed over")
        << QByteArray(R"({"P_REG": [5], "PReg": {"v": 5}, "REG_PEN": true, "ora_P": "100000",
                          "ora_A": "102004", "km_TQ": 82})")
        << 24.5 << 1LL;
    // Arriving 60 s late would cost 1 point. A stored 0 is a value like any other and not a sign
    // that the penalty is missing.
    QTest::newRow("direct zero wins")
        << QByteArray(R"({"P_REG": 0, "ora_P": "100000", "ora_A": "102105", "km_TQ": 82})") << 24.5
        << 0LL;
}

void tst_ranking::regularity_penalty() {
    QFETCH(QByteArray, meta);
    QFETCH(double, avg_kmh);
    QFETCH(qlonglong, penalty);
    QCOMPARE(::regularity_penalty(parse(meta), avg_kmh), penalty);
}

void tst_ranking::trial_points_data() {
    QTest::addColumn<QByteArray>("trial");
    QTest::addColumn<QByteArray>("n"); // empty: no `n` member
    QTest::addColumn<double>("points");

    // Only the first n entries count: 100 + 59 + 0 = 159, and the 20 in fourth place is left out.
    QTest::newRow("n 3 of nine") << QByteArray(R"({"points": [100, 59, 0, 20, 0, 0, 0, 0, 0]})")
                                 << QByteArray("3") << 159.0;
    QTest::newRow("n smaller than the list")
        << QByteArray(R"({"points": [10, 20, 30]})") << QByteArray("2") << 30.0;
    QTest::newRow("n larger than the list")
        << QByteArray(R"({"points": [10, 20]})") << QByteArray("9") << 30.0;
    // Ten entries, so that the limit shows: 1 to 9 add up to 45, and counting the tenth would give
    // 55.
    QTest::newRow("n absent counts 9")
        << QByteArray(R"({"points": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})") << QByteArray() << 45.0;
    QTest::newRow("n null counts 9") << QByteArray(R"({"points": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})")
                                     << QByteArray("null") << 45.0;
    QTest::newRow("n as text") << QByteArray(R"({"points": [10, 20, 30]})") << QByteArray(R"("2")")
                               << 30.0;
    QTest::newRow("n fractional") << QByteArray(R"({"points": [10, 20, 30]})") << QByteArray("2.7")
                                  << 30.0;
    QTest::newRow("n 0") << QByteArray(R"({"points": [10, 20, 30]})") << QByteArray("0") << 0.0;
    QTest::newRow("negative n") << QByteArray(R"({"points": [10, 20, 30]})") << QByteArray("-1")
                                << 0.0;
    QTest::newRow("negative points count")
        << QByteArray(R"({"points": [10, -15, 3]})") << QByteArray("3") << -2.0;
    // Each entry is read like a META number: "5" is 5, 2.9 is cut to 2, and everything unreadable
    // is 0 but still takes up its place. 5 + 2 = 7.
    QTest::newRow("texts, fractions and junk entries")
        << QByteArray(R"({"points": ["5", 2.9, null, "x", [1], {"p": 1}]})") << QByteArray("9")
        << 7.0;
    QTest::newRow("points absent") << QByteArray(R"({"states": [1]})") << QByteArray("3") << 0.0;
    QTest::newRow("points null") << QByteArray(R"({"points": null})") << QByteArray("3") << 0.0;
    QTest::newRow("points an object")
        << QByteArray(R"({"points": {"a": 10}})") << QByteArray("3") << 0.0;
    QTest::newRow("points a number") << QByteArray(R"({"points": 10})") << QByteArray("3") << 0.0;
    QTest::newRow("trial a list") << QByteArray("[10, 20]") << QByteArray("3") << 0.0;
    QTest::newRow("trial null") << QByteArray("null") << QByteArray("3") << 0.0;
}

void tst_ranking::trial_points() {
    QFETCH(QByteArray, trial);
    QFETCH(QByteArray, n);
    QFETCH(double, points);
    json db = make_event(ALL_ON, R"({"5": {}})");
    db["teams"]["5"]["trial"] = parse(trial);
    // ALL_ON already carries n 9, the same as the default. Unless the member is erased, the rows
    // for an absent n would pass without ever reaching the default.
    if (!n.isEmpty())
        db["criteria"]["trial"]["n"] = parse(n);
    else
        db["criteria"]["trial"].erase("n");
    const RankingSet print = print_ranking_columns(db);
    QCOMPARE(dump(trial_column(db)), QStringLiteral("5 %1").arg(points));
    QCOMPARE(dump(print, RankingColumnId::Trial), QStringLiteral("5 %1").arg(points));
    // FinalScore subtracts the same points.
    QCOMPARE(dump(print, RankingColumnId::FinalScore),
             QStringLiteral("5 %1").arg(points == 0 ? 0 : -points));
}

// Ties follow the document, not the team number: crew 3 is entered before crew 1, and crew 5
// before crew 8, whose 20 + 30 makes the same 50.
void tst_ranking::equal_trial_points_keep_insertion_order() {
    const json db = make_event(ALL_ON, R"({"5": {"trial": {"points": [50]}},
                                      "3": {"trial": {"points": [80]}},
                                      "8": {"trial": {"points": [20, 30]}},
                                      "1": {"trial": {"points": [80]}}})");
    QCOMPARE(dump(trial_column(db)), QStringLiteral("3 80 | 1 80 | 5 50 | 8 50"));
    QCOMPARE(dump(print_ranking_columns(db), RankingColumnId::Trial),
             QStringLiteral("3 80 | 1 80 | 5 50 | 8 50"));
}

void tst_ranking::equal_final_scores_keep_insertion_order() {
    const json db = make_event(ALL_ON, R"({"20": {"meta": {"punti_T": 100, "P_CAP": 10}},
                                      "3": {"meta": {"punti_T": 110}},
                                      "11": {"meta": {"P_skip": 60, "PSpeed": 50}},
                                      "4": {"meta": {"punti_T": 30}},
                                      "2": {"meta": {"punti_T": 140},
                                            "trial": {"points": [30]}}})");
    // Four crews reach 110 by different routes: 100 + 10, 110, 60 + 50 and 140 - 30. They keep
    // their order in the document, and only crew 4 moves ahead of them.
    QCOMPARE(dump(final_score_column(db)),
             QStringLiteral("4 30 | 20 110 | 3 110 | 11 110 | 2 110"));
    QCOMPARE(dump(accuracy_column(db)), QStringLiteral("4 30 | 11 60 | 20 100 | 3 110 | 2 140"));
}

void tst_ranking::disabled_columns_order_data() {
    QTest::addColumn<RankingColumnId>("column");
    QTest::addColumn<QString>("order");
    QTest::newRow("Accuracy: insertion order")
        << RankingColumnId::Accuracy << "12 | x7 | 010 | 7 | 001 | -3 | abc";
    QTest::newRow("CAP: insertion order")
        << RankingColumnId::CAP << "12 | x7 | 010 | 7 | 001 | -3 | abc";
    QTest::newRow("Speed: insertion order")
        << RankingColumnId::Speed << "12 | x7 | 010 | 7 | 001 | -3 | abc";
    // Teams sort by numeric value, so 001 comes before 7 and 7 before 010, which a text sort would
    // not give. Names that are not numbers follow at the end in document order: x7 before abc.
    QTest::newRow("Regularity: numeric team order")
        << RankingColumnId::Regularity << "-3 | 001 | 7 | 010 | 12 | x7 | abc";
    QTest::newRow("Trial: numeric team order")
        << RankingColumnId::Trial << "-3 | 001 | 7 | 010 | 12 | x7 | abc";
}

void tst_ranking::disabled_columns_order() {
    QFETCH(RankingColumnId, column);
    QFETCH(QString, order);
    // Every crew has figures that would rank it differently if the criterion were on.
    const json db = make_event(ALL_OFF, R"({
        "12": {"meta": {"punti_T": 5, "P_CAP": 5, "PSpeed": 5, "P_REG": 5},
               "trial": {"points": [5]}},
        "x7": {"meta": {"punti_T": 4, "P_CAP": 4, "PSpeed": 4, "P_REG": 4},
               "trial": {"points": [4]}},
        "010": {"meta": {"punti_T": 3, "P_CAP": 3, "PSpeed": 3, "P_REG": 3},
                "trial": {"points": [3]}},
        "7": {"meta": {"punti_T": 2, "P_CAP": 2, "PSpeed": 2, "P_REG": 2},
              "trial": {"points": [2]}},
        "001": {"meta": {"punti_T": 1, "P_CAP": 1, "PSpeed": 1, "P_REG": 1},
                "trial": {"points": [1]}},
        "-3": {"meta": {"punti_T": 7, "P_CAP": 7, "PSpeed": 7, "P_REG": 7},
               "trial": {"points": [7]}},
        "abc": {"meta": {"punti_T": 0, "P_CAP": 0, "PSpeed": 0, "P_REG": 0},
                "trial": {"points": [0]}}})");
    const QString rows = dump(screen_ranking_columns(db), column);
    QStringList teams;
    // The blank in " 0" matters: it makes the whole value 0, where a bare "0" would also accept
    // 10. What precedes the first blank is the team.
    for (const QString& row : rows.split(QStringLiteral(" | "))) {
        QVERIFY2(row.endsWith(QStringLiteral(" 0")), qPrintable(row));
        teams << row.section(QLatin1Char(' '), 0, 0);
    }
    QCOMPARE(teams.join(QStringLiteral(" | ")), order);
    // Off criteria weigh nothing.
    QCOMPARE(dump(final_score_column(db)),
             QStringLiteral("12 0 | x7 0 | 010 0 | 7 0 | 001 0 | -3 0 | abc 0"));
}

void tst_ranking::meta_number_reading_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("accuracy");

    QTest::newRow("whole number") << QByteArray("120") << 120.0;
    QTest::newRow("zero") << QByteArray("0") << 0.0;
    QTest::newRow("negative") << QByteArray("-7") << -7.0;
    QTest::newRow("fractional cut toward zero") << QByteArray("12.9") << 12.0;
    QTest::newRow("negative fractional cut toward zero") << QByteArray("-12.9") << -12.0;
    QTest::newRow("text with blanks") << QByteArray(R"("  12 ")") << 12.0;
    QTest::newRow("text with plus sign") << QByteArray(R"("+5")") << 5.0;
    QTest::newRow("text with minus sign") << QByteArray(R"("-7")") << -7.0;
    QTest::newRow("text with leading zeros") << QByteArray(R"("0054")") << 54.0;
    // A fractional number is cut to its whole part, but a fractional text is not a whole number
    // and reads as 0.
    QTest::newRow("fractional text") << QByteArray(R"("12.5")") << 0.0;
    QTest::newRow("letters") << QByteArray(R"("abc")") << 0.0;
    QTest::newRow("sign and blank") << QByteArray(R"("- 5")") << 0.0;
    QTest::newRow("empty text") << QByteArray(R"("")") << 0.0;
    QTest::newRow("only blanks") << QByteArray(R"("   ")") << 0.0;
    QTest::newRow("null") << QByteArray("null") << 0.0;
    QTest::newRow("boolean") << QByteArray("true") << 0.0;
    QTest::newRow("list") << QByteArray("[5]") << 0.0;
    QTest::newRow("object") << QByteArray(R"({"v": 5})") << 0.0;
    // A number or text beyond the integer range reads as 0; it is not clamped to the largest
    // integer.
    QTest::newRow("too large a number") << QByteArray("1e30") << 0.0;
    QTest::newRow("too long a text") << QByteArray(R"("99999999999999999999")") << 0.0;
}

void tst_ranking::meta_number_reading() {
    QFETCH(QByteArray, value);
    QFETCH(double, accuracy);
    // The value under test is punti_T; P_skip and P_extra add 400 and 3 as stored.
    json db = make_event(ALL_ON, R"({"9": {"meta": {"P_skip": "400", "P_extra": 3.5}}})");
    // With 12.9 under test the column shows 12 + 400 + 3 = 415. The 403 from the other two members
    // also proves that an unreadable punti_T does not spoil the rest of the sum.
    db["teams"]["9"]["meta"]["punti_T"] = parse(value);
    QCOMPARE(dump(accuracy_column(db)), QStringLiteral("9 %1").arg(accuracy + 403));
    // The same reading for CAP and Speed.
    db["teams"]["9"]["meta"]["P_CAP"] = parse(value);
    db["teams"]["9"]["meta"]["PSpeed"] = parse(value);
    QCOMPARE(dump(cap_column(db)), QStringLiteral("9 %1").arg(accuracy));
    QCOMPARE(dump(speed_column(db)), QStringLiteral("9 %1").arg(accuracy));
}

void tst_ranking::criteria_reading_data() {
    QTest::addColumn<QByteArray>("criteria");
    QTest::addColumn<QString>("final_score");

    // The crew: Accuracy 100, CAP 10, Speed 4, Regularity 0, Trial 8.
    QTest::newRow("all on, weights 1") << ALL_ON << "106";
    QTest::newRow("criteria absent") << QByteArray() << "0";
    QTest::newRow("criteria null") << QByteArray("null") << "0";
    QTest::newRow("criteria a list") << QByteArray("[1, 2]") << "0";
    // The damaged accuracy entry counts as off and leaves the others alone: 10 + 4 = 14.
    QTest::newRow("entry null") << QByteArray(R"({"accuracy": null, "cap": {"enabled": true},
                                                 "speed": {"enabled": true}})")
                                << "14";
    QTest::newRow("entry a number")
        << QByteArray(R"({"accuracy": 1, "cap": {"enabled": true}})") << "10";
    QTest::newRow("enabled absent is off") << QByteArray(R"({"accuracy": {"weight": 1.0}})") << "0";
    QTest::newRow("enabled null is off") << QByteArray(R"({"accuracy": {"enabled": null}})") << "0";
    QTest::newRow("enabled 1 is on") << QByteArray(R"({"accuracy": {"enabled": 1}})") << "100";
    QTest::newRow("enabled 0 is off") << QByteArray(R"({"accuracy": {"enabled": 0}})") << "0";
    // Any non-empty text switches a criterion on, even "no". A list leaves it off whatever it
    // holds, as the row with [true] shows.
    QTest::newRow("enabled text is on")
        << QByteArray(R"({"accuracy": {"enabled": "no"}})") << "100";
    QTest::newRow("enabled empty text is off")
        << QByteArray(R"({"accuracy": {"enabled": ""}})") << "0";
    QTest::newRow("enabled list is off")
        << QByteArray(R"({"accuracy": {"enabled": [true]}})") << "0";
    QTest::newRow("weight absent is 1.0") << QByteArray(R"({"cap": {"enabled": true}})") << "10";
    QTest::newRow("weight null is 1.0")
        << QByteArray(R"({"cap": {"enabled": true, "weight": null}})") << "10";
    QTest::newRow("weight as text")
        << QByteArray(R"({"cap": {"enabled": true, "weight": " 0.25 "}})") << "2.5";
    // A weight that is not a finite number falls back to 1.0, not to 0, so a criterion that is on
    // keeps counting.
    QTest::newRow("weight unreadable text is 1.0")
        << QByteArray(R"({"cap": {"enabled": true, "weight": "heavy"}})") << "10";
    QTest::newRow("weight inf text is 1.0")
        << QByteArray(R"({"cap": {"enabled": true, "weight": "inf"}})") << "10";
    QTest::newRow("weight list is 1.0")
        << QByteArray(R"({"cap": {"enabled": true, "weight": [2]}})") << "10";
    QTest::newRow("weight of a disabled criterion drops out")
        << QByteArray(R"({"accuracy": {"enabled": true, "weight": 0.5},
                         "cap": {"enabled": false, "weight": 1.75}})")
        << "50";
    // 4 x 0.35 - 8 x 0.35 = 1.4 - 2.8 = -1.4.
    QTest::newRow("weight not on the quarter grid")
        << QByteArray(R"({"speed": {"enabled": true, "weight": 0.35},
                         "trial": {"enabled": true, "weight": 0.35, "n": 9}})")
        << "-1.4";
    // With n 1 only the first of the points 3 and 5 is subtracted.
    QTest::newRow("trial n as text")
        << QByteArray(R"({"trial": {"enabled": true, "weight": 1.0, "n": "1"}})") << "-3";
    QTest::newRow("trial n absent is 9")
        << QByteArray(R"({"trial": {"enabled": true, "weight": 1.0}})") << "-8";
}

void tst_ranking::criteria_reading() {
    QFETCH(QByteArray, criteria);
    QFETCH(QString, final_score);
    json db = json::object();
    // The member is left out altogether for the empty row, which is a different case from a
    // criteria member holding null.
    if (!criteria.isEmpty())
        db["criteria"] = parse(criteria);
    db["teams"] = parse(R"({"3": {"meta": {"punti_T": 100, "P_CAP": 10, "PSpeed": 4},
                                  "trial": {"points": [3, 5]}}})");
    QCOMPARE(dump(final_score_column(db)), QStringLiteral("3 ") + final_score);
}

void tst_ranking::unexpected_shapes_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("final_score");

    QTest::newRow("document a list") << QByteArray("[1, 2]") << "";
    QTest::newRow("document a text") << QByteArray(R"("event")") << "";
    QTest::newRow("document null") << QByteArray("null") << "";
    QTest::newRow("no teams") << QByteArray(R"({"criteria": {}})") << "";
    QTest::newRow("empty teams") << QByteArray(R"({"teams": {}})") << "";
    QTest::newRow("teams a list") << QByteArray(R"({"teams": [{"meta": {}}]})") << "";
    QTest::newRow("teams null") << QByteArray(R"({"teams": null})") << "";
    QTest::newRow("team record a number") << QByteArray(R"({"teams": {"5": 3}})") << "5 0";
    QTest::newRow("team record null") << QByteArray(R"({"teams": {"5": null}})") << "5 0";
    QTest::newRow("meta a list") << QByteArray(R"({"teams": {"5": {"meta": [1, 2]}}})") << "5 0";
    QTest::newRow("meta a text") << QByteArray(R"({"teams": {"5": {"meta": "x"}}})") << "5 0";
    QTest::newRow("trial a text") << QByteArray(R"({"teams": {"5": {"trial": "x"}}})") << "5 0";
    QTest::newRow("criteria entries lists")
        << QByteArray(R"({"criteria": {"accuracy": [], "trial": [1]},
                          "teams": {"5": {"meta": {"punti_T": 3}}}})")
        << "5 0";
}

void tst_ranking::unexpected_shapes() {
    QFETCH(QByteArray, document);
    QFETCH(QString, final_score);
    const json db = parse(document);
    // An empty expected text stands for an event without crews. A team key with an unusable record
    // still counts as a crew and is ranked with 0.
    const int crews = final_score.isEmpty() ? 0 : 1;
    for (const RankingSet& set : {screen_ranking_columns(db), print_ranking_columns(db)}) {
        QCOMPARE(titles_of(set), TITLES);
        for (const auto& entry : set)
            QCOMPARE(int(entry.second.size()), crews);
        QCOMPARE(dump(set, RankingColumnId::FinalScore), final_score);
    }
}

// A document edited by hand, values of every wrong kind: ranked, each unreadable value as 0.
void tst_ranking::hand_edited_document_is_ranked() {
    const json db = load_fixture(QStringLiteral("hand_edited_event.json"));
    const RankingSet set = screen_ranking_columns(db);
    QCOMPARE(dump(set, RankingColumnId::FinalScore), QStringLiteral("5 0 | 7 0 | 6 12"));
    QCOMPARE(dump(set, RankingColumnId::Accuracy), QStringLiteral("5 0 | 7 0 | 6 12"));
    QCOMPARE(dump(set, RankingColumnId::Trial), QStringLiteral("5 0 | 6 0 | 7 0"));
}

void tst_ranking::crew_without_meta_is_ranked() {
    // Crew 4 was entered on the TRIAL course but never scanned.
    const json db = make_event(ALL_ON, R"({"9": {"meta": {"punti_T": 10, "P_CAP": 2, "PSpeed": 1},
                                            "trial": {"states": [0], "points": [0]}},
                                      "4": {"trial": {"states": [1, 2], "points": [30, 5]}}})");
    const RankingSet set = screen_ranking_columns(db);
    QCOMPARE(dump(set, RankingColumnId::Accuracy), QStringLiteral("4 0 | 9 10"));
    QCOMPARE(dump(set, RankingColumnId::CAP), QStringLiteral("4 0 | 9 2"));
    QCOMPARE(dump(set, RankingColumnId::Speed), QStringLiteral("4 0 | 9 1"));
    // Regularity is on here, so equal values keep the document order, 9 before 4. Were the
    // criterion off, the zeros would be listed by team number, with 4 first.
    QCOMPARE(dump(set, RankingColumnId::Regularity), QStringLiteral("9 0 | 4 0"));
    QCOMPARE(dump(set, RankingColumnId::Trial), QStringLiteral("4 35 | 9 0"));
    // No META means 0 in the four penalty columns, but the TRIAL points still count: 0 - (30 + 5)
    // = -35, ahead of the 10 + 2 + 1 = 13 of crew 9.
    QCOMPARE(dump(set, RankingColumnId::FinalScore), QStringLiteral("4 -35 | 9 13"));
}

void tst_ranking::overflowing_weights_sort_last() {
    // Weights far beyond the cards' range overflow to infinities; inf - inf is not a number.
    const json db = make_event(R"({"accuracy": {"enabled": true, "weight": 1e308},
                             "trial": {"enabled": true, "weight": 1e308, "n": 9}})",
                               R"({"1": {"meta": {"punti_T": 100}, "trial": {"points": [8]}},
                              "2": {"meta": {"punti_T": 0}},
                              "3": {"meta": {"punti_T": 5}},
                              "4": {"trial": {"points": [8]}}})");
    // Crew 1 has infinity minus infinity, which is NaN, crew 2 has 0, crew 3 has 5 x 1e308 =
    // infinity and crew 4 has minus infinity. NaN compares false with everything, so a plain `<`
    // is no valid ordering for a sort once one is present; it needs a fixed place, here the last.
    // The crew with NaN is first in the document, so its place at the end comes from the sort.
    const RankingColumn column = final_score_column(db);
    QCOMPARE(int(column.size()), 4);
    QCOMPARE(column[0].team, QStringLiteral("4"));
    QVERIFY(std::isinf(column[0].value) && column[0].value < 0);
    QCOMPARE(column[1].team, QStringLiteral("2"));
    QCOMPARE(column[1].value, 0.0);
    QCOMPARE(column[2].team, QStringLiteral("3"));
    QVERIFY(std::isinf(column[2].value) && column[2].value > 0);
    QCOMPARE(column[3].team, QStringLiteral("1"));
    QVERIFY(std::isnan(column[3].value));
}

void tst_ranking::round_to_cents_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("118.75 stays") << 118.75 << 118.75;
    QTest::newRow("1148.25 stays") << 1148.25 << 1148.25;
    QTest::newRow("-12.25 stays") << -12.25 << -12.25;
    QTest::newRow("whole number") << 1520.0 << 1520.0;
    // 0.125 and 0.375 can be held exactly in binary, so these are true ties: 12.5 cents goes to 12
    // and 37.5 cents to 38.
    QTest::newRow("exact tie 0.125 to even") << 0.125 << 0.12;
    QTest::newRow("exact tie 0.375 to even") << 0.375 << 0.38;
    QTest::newRow("exact tie -0.625 to even") << -0.625 << -0.62;
    // The literals below lie just under or over the tie; only the exact value decides.
    QTest::newRow("2.675 lies below the tie") << 2.675 << 2.67;
    QTest::newRow("1.005 lies below the tie") << 1.005 << 1.0;
    QTest::newRow("0.155 lies below the tie") << 0.155 << 0.15;
    QTest::newRow("0.165 lies above the tie") << 0.165 << 0.17;
    // The product is 1.0499999999999998, and rounding must return the very double of the literal
    // 1.05.
    QTest::newRow("0.35 x 3 lies just below 1.05") << 0.35 * 3 << 1.05;
    // The result must be plain 0.0. Rounding alone would keep the sign and give -0.0, which
    // exact() tells apart.
    QTest::newRow("tiny negative becomes zero") << -0.004 << 0.0;
    // The nearest double is about 123456789012.3450012, just above the tie, so it rounds up to
    // .35.
    QTest::newRow("large value") << 123456789012.345 << 123456789012.35;
}

void tst_ranking::round_to_cents() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(exact(::round_to_cents(value)), exact(rounded));
}

void tst_ranking::final_score_text_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("118.75") << 118.75 << "118,8";
    QTest::newRow("1148.25") << 1148.25 << "1148,2";
    QTest::newRow("440.0") << 440.0 << "440,0";
    QTest::newRow("-12.25") << -12.25 << "-12,2";
    QTest::newRow("1009.5") << 1009.5 << "1009,5";
    QTest::newRow("zero") << 0.0 << "0,0";
    QTest::newRow("0.25 tie to even") << 0.25 << "0,2";
    // The double nearest to 0.35 is slightly smaller than 0.35 and the one nearest to 0.45
    // slightly larger. The first therefore rounds down to 0,3 and the second up to 0,5.
    QTest::newRow("0.35 lies below the tie") << 0.35 << "0,3";
    QTest::newRow("0.45 lies above the tie") << 0.45 << "0,5";
    QTest::newRow("-0.04 shows no minus") << -0.04 << "0,0";
    // No thousands separator and no exponent.
    QTest::newRow("a million") << 1e6 << "1000000,0";
}

void tst_ranking::final_score_text() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(::final_score_text(value), text);
    // ranking_value_text() has to give FinalScore the same one-decimal form; the other columns are
    // written as whole numbers, see value_text().
    QCOMPARE(ranking_value_text(RankingColumnId::FinalScore, value), text);
}

void tst_ranking::value_text_data() {
    QTest::addColumn<RankingColumnId>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("Accuracy") << RankingColumnId::Accuracy << 1400.0 << "1400";
    QTest::newRow("Regularity") << RankingColumnId::Regularity << 267.0 << "267";
    QTest::newRow("negative Trial") << RankingColumnId::Trial << -15.0 << "-15";
    QTest::newRow("zero CAP") << RankingColumnId::CAP << 0.0 << "0";
    // The largest penalty is written out digit by digit. A general number format with its usual
    // six digits would print 9e+15.
    QTest::newRow("saturated penalty") << RankingColumnId::Regularity << 9e15 << "9000000000000000";
}

void tst_ranking::value_text() {
    QFETCH(RankingColumnId, column);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ranking_value_text(column, value), text);
}

// The titles as the sheets, the exports and the live page carry them, in every language.
void tst_ranking::column_titles() {
    QStringList titles;
    for (const RankingColumnId column : RANKING_COLUMN_IDS) {
        titles << ranking_column_title(column);
        // The title must lead back to the same column, so no two columns may share one.
        QCOMPARE(ranking_column_titled(ranking_column_title(column)), std::optional(column));
    }
    QCOMPARE(titles, TITLES);
}

// The test class is declared in this .cpp with Q_OBJECT, so the code moc generates for it has to
// be included below, after the class. Without that include the class has no meta-object code and
// the program does not link.
TQ_TEST_CORE_MAIN(tst_ranking)
#include "tst_ranking.moc"
