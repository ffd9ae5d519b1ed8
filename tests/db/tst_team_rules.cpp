/*
 * Checks the rules on crew records without any window: how crew numbers sort, how a trial record
 * is completed, and how an Outcome reports success or failure. The order is tested through stable
 * sorts with TeamOrderKey, first on chosen keys and then on a shuffled list of numbers. For trial
 * records, each row gives a stored record, the TrialLists mode and the expected JSON, and
 * ensure_trial_record is run twice to show that a second run changes nothing.
 */
#include "db/outcome.h"
#include "db/team_order.h"
#include "db/team_record.h"
#include "support/json_to_string.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// Lets TrialLists be a column type in the data table and be read with QFETCH.
Q_DECLARE_METATYPE(TrialLists)

// The rules every subsystem shares about a crew: the numeric team order, and what a trial
// record made sure holds.
class tst_team_rules : public QObject {
    Q_OBJECT
private slots:
    void team_order_data();
    void team_order();
    void real_team_numbers_in_order();
    void trial_record_made_sure_data();
    void trial_record_made_sure();
    void outcome_without_value();
};

// `keys` in a stable sort by the team order, joined by " | ".
static QString sorted(const QStringList& keys) {
    std::vector<std::string> texts;
    for (const QString& key : keys)
        texts.push_back(key.toStdString());
    // The sort must be stable: keys of equal value, such as "007" and "7", compare as neither
    // less, and only stability keeps them in their given order.
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return TeamOrderKey(a) < TeamOrderKey(b);
    });
    QStringList out;
    for (const std::string& text : texts)
        out << QString::fromStdString(text);
    return out.join(QStringLiteral(" | "));
}

// The expected texts contain the keys unchanged, blanks included: in "2  | +4 |  5" the extra
// spaces belong to the keys "2 " and " 5".
void tst_team_rules::team_order_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("order");
    QTest::newRow("by value, not by characters") << QStringList{"12", "3", "20"} << "3 | 12 | 20";
    QTest::newRow("leading zeros do not count; equal keys keep their order")
        << QStringList{"007", "12", "7", "07"} << "007 | 7 | 07 | 12";
    QTest::newRow("zero") << QStringList{"1", "000", "0"} << "000 | 0 | 1";
    QTest::newRow("a sign and blanks read")
        << QStringList{" 5", "+4", "-3", "2 "} << "-3 | 2  | +4 |  5";
    // "-0" comes before "0" only because it was given first; their values are equal.
    QTest::newRow("negative numbers by value, -0 is 0")
        << QStringList{"-0", "-2", "-10", "0"} << "-10 | -2 | -0 | 0";
    // Twenty nines already exceed an unsigned 64-bit integer, so the comparison cannot rely on
    // converting the key to one.
    QTest::newRow("longer than any integer")
        << QStringList{"123456789012345678901234567890", "99999999999999999999", "5"}
        << "5 | 99999999999999999999 | 123456789012345678901234567890";
    // A lone sign, a double sign, a blank between digits and an empty key are not numbers. The
    // empty key comes last here, so the expected text ends with the separator.
    QTest::newRow("other keys after the numbers, in their order")
        << QStringList{"x7", "12", "abc", "1 2", "--1", "+", "", "3"}
        << "3 | 12 | x7 | abc | 1 2 | --1 | + | ";
}

void tst_team_rules::team_order() {
    QFETCH(QStringList, keys);
    QFETCH(QString, order);
    QCOMPARE(sorted(keys), order);
    for (const QString& key : keys) {
        const std::string text = key.toStdString(); // the order key refers to it
        const TeamOrderKey k(text);
        // No key may be less than itself; std::stable_sort requires this of its comparison.
        QVERIFY(!(k < k));
    }
}

// Every team number of a real event (1 to 3 digits, some written with leading zeros), mixed
// up, comes out by value; a number with and without its zeros keeps the order it had.
void tst_team_rules::real_team_numbers_in_order() {
    std::vector<std::string> keys;
    for (int n = 1; n <= 999; ++n) {
        keys.push_back(std::to_string(n));
        // Adds a second spelling for the multiples of 7 below 100, from "007" to "098": 14 more
        // keys, 1013 in all.
        if (n % 7 == 0 && n < 100)
            keys.push_back(QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')).toStdString());
    }
    // The fixed seed gives the same mixture on every run with the same library, so a failure can
    // be repeated.
    std::mt19937 shuffle_with(16);
    std::shuffle(keys.begin(), keys.end(), shuffle_with);
    // Kept from before the sort, to look up which of two equal numbers came first.
    const std::vector<std::string> mixed = keys;
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return TeamOrderKey(a) < TeamOrderKey(b);
    });
    // Comparing neighbours is enough, since a value has at most two spellings. std::stoi reads
    // base 10, so "014" is 14 and not an octal number.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const int before = std::stoi(keys[i - 1]);
        const int after = std::stoi(keys[i]);
        QVERIFY2(before <= after, (keys[i - 1] + " before " + keys[i]).c_str());
        if (before == after) {
            // Each spelling occurs once in the list, so std::find gives its one position.
            const auto first = std::find(mixed.begin(), mixed.end(), keys[i - 1]);
            const auto second = std::find(mixed.begin(), mixed.end(), keys[i]);
            QVERIFY(first < second);
        }
    }
}

// as_stored adds missing lists but leaves the length of existing ones alone, nine_rows also fills
// them up with zeros, and nine_rows_with_counts adds "kd" and "rv". Lists or records of the wrong
// kind are replaced by fresh ones.
void tst_team_rules::trial_record_made_sure_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<TrialLists>("lists");
    QTest::addColumn<QByteArray>("made");
    const QByteArray zeros = "[0,0,0,0,0,0,0,0,0]";
    QTest::newRow("new record") << QByteArray("{}") << TrialLists::as_stored
                                << R"({"trial":{"states":)" + zeros + R"(,"points":)" + zeros +
                                       "}}";
    QTest::newRow("other members kept in their places")
        << QByteArray(R"({"meta":{"team":"005"},"trial":{"points":[5]},"scanned_at":"x"})")
        << TrialLists::as_stored
        << R"({"meta":{"team":"005"},"trial":{"points":[5],"states":)" + zeros +
               R"(},"scanned_at":"x"})";
    // The three old values move to "points" without being filled up, while the missing "states" is
    // made with nine zeros.
    QTest::newRow("older scores become points")
        << QByteArray(R"({"trial":{"scores":[10,0,0]}})") << TrialLists::as_stored
        << R"({"trial":{"points":[10,0,0],"states":)" + zeros + "}}";
    // Existing "points" win: "scores" is then neither moved nor removed.
    QTest::newRow("scores beside points stay")
        << QByteArray(R"({"trial":{"scores":[1],"points":[2],"states":[3]}})")
        << TrialLists::as_stored
        << QByteArray(R"({"trial":{"scores":[1],"points":[2],"states":[3]}})");
    QTest::newRow("short lists kept as stored")
        << QByteArray(R"({"trial":{"states":[1],"points":[100],"completed":true}})")
        << TrialLists::as_stored
        << QByteArray(R"({"trial":{"states":[1],"points":[100],"completed":true}})");
    QTest::newRow("short lists filled up to nine rows")
        << QByteArray(R"({"trial":{"states":[1],"points":[100]}})") << TrialLists::nine_rows
        << QByteArray(R"({"trial":{"states":[1,0,0,0,0,0,0,0,0],"points":[100,0,0,0,0,0,0,0,0]}})");
    // "kd" exists and is filled up where it stands, while "rv" is missing and is added at the end.
    QTest::newRow("counts added after the others")
        << QByteArray(R"({"trial":{"kd":[2],"states":[1],"points":[100]}})")
        << TrialLists::nine_rows_with_counts
        << R"({"trial":{"kd":[2,0,0,0,0,0,0,0,0],"states":[1,0,0,0,0,0,0,0,0],)"
           R"("points":[100,0,0,0,0,0,0,0,0],"rv":)" +
               zeros + "}}";
    QTest::newRow("record of another kind")
        << QByteArray("5") << TrialLists::as_stored
        << R"({"trial":{"states":)" + zeros + R"(,"points":)" + zeros + "}}";
    QTest::newRow("trial and lists of another kind")
        << QByteArray(R"({"trial":{"states":"x","points":null}})") << TrialLists::as_stored
        << R"({"trial":{"states":)" + zeros + R"(,"points":)" + zeros + "}}";
    QTest::newRow("trial not an object")
        << QByteArray(R"({"trial":[1]})") << TrialLists::nine_rows
        << R"({"trial":{"states":)" + zeros + R"(,"points":)" + zeros + "}}";
}

void tst_team_rules::trial_record_made_sure() {
    QFETCH(QByteArray, record);
    QFETCH(TrialLists, lists);
    QFETCH(QByteArray, made);
    json team = json::parse(record.toStdString());
    json& trial = ensure_trial_record(team, lists);
    // The expected text is parsed and dumped as well, so spacing in the table does not count.
    QCOMPARE(QString::fromStdString(team.dump()),
             QString::fromStdString(json::parse(made.toStdString()).dump()));
    // The returned reference must be the member inside `team` and not a copy, so that writing
    // through it changes the record.
    QCOMPARE(&trial, &team["trial"]);
    // Made sure once, it is made sure.
    const json again = team;
    ensure_trial_record(team, lists);
    QCOMPARE(team, again);
}

// A success has an empty error and a failure keeps its text. value_or gives the fallback only on
// failure: -1 for the refused one, 4 for the successful one.
void tst_team_rules::outcome_without_value() {
    const Outcome<void> done = Outcome<void>::success();
    QVERIFY(done.ok());
    QVERIFY(bool(done));
    QVERIFY(done.error().isEmpty());
    const Outcome<void> refused = Outcome<void>::failure(QStringLiteral("disco pieno"));
    QVERIFY(!refused.ok());
    QVERIFY(!refused);
    QCOMPARE(refused.error(), QStringLiteral("disco pieno"));
    const Outcome<int> none = Outcome<int>::failure(QStringLiteral("no"));
    QCOMPARE(none.value_or(-1), -1);
    QCOMPARE(Outcome<int>::success(4).value_or(-1), 4);
}

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(tst_team_rules)
#include "tst_team_rules.moc"
