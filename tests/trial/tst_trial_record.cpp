/*
 * Checks how crew records of the trial are read from and written to an event document, working on
 * plain json with no window and no file. A test builds a small document, often with deliberately
 * wrong types, passes it to the functions of trial_record.h and compares the document afterwards.
 * Two outcomes matter equally: what a call writes, and that a refused call leaves the document as
 * it was. The lists of a record hold one number per obstacle row, nine in all, and rows are
 * indexed from 0.
 */
#include "support/test_env.h"
#include "trial/trial_record.h"
#include "trial_lists.h"

#include <limits>

namespace QTest {
// QCOMPARE prints both values of a failed comparison through this template, so the json text
// appears in the test log. It has to be declared before the first QCOMPARE on json. QTest releases
// the returned text with delete[], hence qstrdup and not a pointer into the temporary string.
template <> inline char* toString(const json& value) {
    return qstrdup(value.dump().c_str());
}
} // namespace QTest

namespace {

// `teams` may be json of any type; record_count() passes an array to get a document whose `teams`
// is unusable.
json doc_with_teams(json teams) {
    json doc = json::object();
    doc["version"] = 1;
    doc["teams"] = std::move(teams);
    doc["scan_count"] = 0;
    return doc;
}

// The keys come in the order the document iterates them. QStringList comparison heeds order, so a
// test using this also pins where a new key is placed: `states` is expected before `points`, which
// is insertion order and not alphabetical.
QStringList keys_of(const json& obj) {
    QStringList keys;
    for (const auto& [key, value] : obj.items())
        keys << qstr(key);
    return keys;
}

} // namespace

// QTest runs the private slots in the order declared here. A slot ending in `_data` fills the
// table for the slot of the same name, which then runs once for each row of it.
class tst_trial_record : public QObject {
    Q_OBJECT
private slots:
    void entry_values_data();
    void entry_values();
    void lists_of_other_types();
    void crew_entry_creates_record();
    void crew_entry_keeps_what_exists();
    void crew_entry_mends_wrong_types();
    void unusable_teams_are_left_alone();
    void setup_is_written();
    void concluded_row_is_stored();
    void completed_crew_is_not_changed();
    void counts_stored_with_the_row();
    void crew_text_data();
    void crew_text();
    void row_outside_the_course_is_refused();
    void ok_team_record();
    void completed_flag_data();
    void completed_flag();
    void record_count();
};

void tst_trial_record::entry_values_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    QTest::newRow("integer") << "45" << 45;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("fraction cut toward zero") << "45.9" << 45;
    QTest::newRow("negative fraction") << "-3.9" << -3;
    QTest::newRow("text") << "\"45\"" << 0;
    QTest::newRow("boolean") << "true" << 0;
    QTest::newRow("null") << "null" << 0;
    QTest::newRow("list") << "[1]" << 0;
    // 99999999999 does not fit a 32-bit int. The expected value is the nearest limit, not the low
    // bits left by a wrap-around.
    QTest::newRow("above int") << "99999999999" << std::numeric_limits<int>::max();
    QTest::newRow("below int") << "-99999999999" << std::numeric_limits<int>::min();
    // Converting a double outside the range of int is undefined in C++, so the limit has to be
    // applied before the conversion.
    QTest::newRow("huge fraction") << "1e300" << std::numeric_limits<int>::max();
}

void tst_trial_record::entry_values() {
    QFETCH(QString, stored);
    QFETCH(int, value);
    QCOMPARE(trial_entry(json::parse(ustr(stored))), value);
}

void tst_trial_record::lists_of_other_types() {
    const json trial = json::parse(R"({"states": [1, "x", 2.5, null], "points": "45",
                                       "kd": {"a": 1}})");
    // An element that is not a number becomes 0 instead of being dropped; otherwise the 2 from 2.5
    // would move from index 2 to index 1 and belong to another row.
    QCOMPARE(read_trial_list(trial, "states"), QList<int>({1, 0, 2, 0}));
    // Text, an object, a missing key and a root that is no object each give an empty list. The
    // caller therefore cannot tell a missing list from a malformed one.
    QVERIFY(read_trial_list(trial, "points").isEmpty());
    QVERIFY(read_trial_list(trial, "kd").isEmpty());
    QVERIFY(read_trial_list(trial, "rv").isEmpty());
    QVERIFY(read_trial_list(json::array(), "states").isEmpty());
    const StoredTrial stored = read_stored_trial(json::parse(R"({"completed": "true"})"));
    QVERIFY(!stored.completed);
}

void tst_trial_record::crew_entry_creates_record() {
    json doc = doc_with_teams(json::object());
    // The last argument asks for the counts. With false the new record has just `states` and
    // `points`; `kd` and `rv` are added by the first stored row.
    json* trial = make_trial_record(doc, QStringLiteral("7"), false);
    QVERIFY(trial);
    QCOMPARE(keys_of(doc["teams"]), QStringList({"7"}));
    QCOMPARE(keys_of(doc["teams"]["7"]), QStringList({"trial"}));
    QCOMPARE(keys_of(*trial), QStringList({"states", "points"}));
    QCOMPARE(read_trial_list(*trial, "states"), nine({}));
    QCOMPARE(read_trial_list(*trial, "points"), nine({}));

    // A document without `teams` gets one.
    json bare = json::object();
    QVERIFY(make_trial_record(bare, QStringLiteral("3"), false));
    QCOMPARE(keys_of(bare["teams"]), QStringList({"3"}));
}

void tst_trial_record::crew_entry_keeps_what_exists() {
    json doc = doc_with_teams(json::parse(R"({
        "5": {"meta": {"team": "005"}, "trial": {"states": [1,0,0,0,0,0,0,0,0],
              "points": [100,0,0,0,0,0,0,0,0], "kd": [2,0,0,0,0,0,0,0,0]}, "scanned_at": "x"}})"));
    const json before = doc;
    // `rv` is missing from this record, yet with false nothing is added: entering a crew whose two
    // basic lists are complete must not alter its record.
    json* trial = make_trial_record(doc, QStringLiteral("5"), false);
    QVERIFY(trial);
    QCOMPARE(doc, before);
    // With the counts asked for, only `rv` is added, after the others.
    make_trial_record(doc, QStringLiteral("5"), true);
    QCOMPARE(keys_of(doc["teams"]["5"]["trial"]), QStringList({"states", "points", "kd", "rv"}));
    QCOMPARE(keys_of(doc["teams"]["5"]), QStringList({"meta", "trial", "scanned_at"}));
}

void tst_trial_record::crew_entry_mends_wrong_types() {
    // The wrong type sits one level deeper each time: the record is a number, then `trial` is a
    // list, then `states` is text.
    json doc = doc_with_teams(json::parse(R"({"1": 5, "2": {"trial": [1]},
                                               "3": {"trial": {"states": "x", "points": [4, 5]}}})"));
    QVERIFY(make_trial_record(doc, QStringLiteral("1"), false));
    QVERIFY(make_trial_record(doc, QStringLiteral("2"), false));
    QVERIFY(make_trial_record(doc, QStringLiteral("3"), false));
    QCOMPARE(read_trial_list(doc["teams"]["1"]["trial"], "states"), nine({}));
    QCOMPARE(read_trial_list(doc["teams"]["2"]["trial"], "points"), nine({}));
    QCOMPARE(read_trial_list(doc["teams"]["3"]["trial"], "states"), nine({}));
    // Reading does not fill up a short list, so nine values here mean that the record itself was
    // extended. The 4 and 5 keep their places.
    QCOMPARE(read_trial_list(doc["teams"]["3"]["trial"], "points"), nine({4, 5}));
}

void tst_trial_record::unusable_teams_are_left_alone() {
    // `teams` as a list, `teams` as text, and a root that is no object. Replacing any of these
    // with a fresh map would destroy data, so each writer has to report failure and leave the
    // document equal to the copy taken before.
    for (const char* text : {R"({"teams": [1, 2]})", R"({"teams": "none"})", "[1]"}) {
        json doc = json::parse(text);
        const json before = doc;
        QVERIFY(!make_trial_record(doc, QStringLiteral("7"), false));
        QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {0, 1, 100}, false),
                 RowStore::refused);
        QVERIFY(!store_ok_team(doc, QStringLiteral("7"), {1}, {0}, {0}));
        QVERIFY(!trial_completed(doc, QStringLiteral("7")));
        QCOMPARE(doc, before);
    }
}

void tst_trial_record::setup_is_written() {
    json doc = json::parse(R"({"version": 1, "trial_setup": {"attempt_points": [1, 2, 3],
        "obstacle_names": [], "kd_penalty": 9, "rv_penalty": 9}, "teams": {}})");
    // Index 1 holds a blank and index 2 nothing. Both get a default built from index + 1, "2
    // Obst." and "3 Obst.", so a name of blanks counts as no name.
    const QStringList names = {"Ponte",   " ",       "",        "4 Obst.", "5 Obst.",
                               "6 Obst.", "7 Obst.", "8 Obst.", "Guado"};
    QVERIFY(store_trial_setup(doc, {100, 60, 20}, names, 1, 3));
    const json expected = json::parse(R"({"attempt_points": [100, 60, 20],
        "obstacle_names": ["Ponte", "2 Obst.", "3 Obst.", "4 Obst.", "5 Obst.", "6 Obst.",
                           "7 Obst.", "8 Obst.", "Guado"], "kd_penalty": 1, "rv_penalty": 3})");
    QCOMPARE(doc["trial_setup"], expected);
    // Existing values are replaced under the same key, so `trial_setup` keeps its place between
    // `version` and `teams`.
    QCOMPARE(keys_of(doc), QStringList({"version", "trial_setup", "teams"}));
    json not_an_object = json::array();
    QVERIFY(!store_trial_setup(not_an_object, {100, 60, 20}, names, 1, 3));
}

void tst_trial_record::concluded_row_is_stored() {
    json doc = doc_with_teams(json::object());
    make_trial_record(doc, QStringLiteral("7"), false);
    // The braces give row index, state and points, here row 1, state 3, 15 points. Two more
    // numbers, the `kd` and `rv` counts, may follow; left out, they are stored as 0.
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {1, 3, 15}, false), RowStore::stored);
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {2, 4, 0}, false), RowStore::stored);
    const json& trial = doc["teams"]["7"]["trial"];
    QCOMPARE(keys_of(trial), QStringList({"states", "points", "kd", "rv"}));
    QCOMPARE(read_trial_list(trial, "states"), nine({0, 3, 4}));
    QCOMPARE(read_trial_list(trial, "points"), nine({0, 15, 0}));
    QCOMPARE(read_trial_list(trial, "kd"), nine({}));

    // A record missing altogether is made first; a short list is filled up, never with null.
    json short_lists = doc_with_teams(json::parse(R"({"4": {"trial": {"states": [1],
                                                       "points": [100]}}})"));
    // Row 5 is stored into lists of length one, so indexes 1 to 4 must be filled with 0 first.
    QCOMPARE(store_concluded_row(short_lists, QStringLiteral("4"), {5, 2, 45}, false),
             RowStore::stored);
    QCOMPARE(read_trial_list(short_lists["teams"]["4"]["trial"], "states"),
             nine({1, 0, 0, 0, 0, 2}));
    // With nlohmann json, writing through operator[] beyond the end of an array fills the gap with
    // null, so the whole text is searched for it.
    QVERIFY(short_lists.dump().find("null") == std::string::npos);
    json empty = doc_with_teams(json::object());
    QCOMPARE(store_concluded_row(empty, QStringLiteral("9"), {0, 1, 100}, false), RowStore::stored);
    QCOMPARE(read_trial_list(empty["teams"]["9"]["trial"], "points"), nine({100}));
}

void tst_trial_record::completed_crew_is_not_changed() {
    json doc = doc_with_teams(json::parse(R"({"7": {"trial": {"states": [1,0,0,0,0,0,0,0,0],
        "points": [100,0,0,0,0,0,0,0,0], "kd": [0,0,0,0,0,0,0,0,0],
        "rv": [0,0,0,0,0,0,0,0,0], "completed": true}}})"));
    const json before = doc;
    // Row 1 still has state 0 here, so it is the flag `completed` that blocks the write. Passing
    // true as the last argument, as below, lets the caller store into a completed record.
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {1, 2, 60}, false), RowStore::completed);
    QCOMPARE(doc, before);
    // A row that carried no result when the crew was entered is stored, with its counts.
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {1, 2, 57, 0, 1}, true),
             RowStore::stored);
    const json& trial = doc["teams"]["7"]["trial"];
    QCOMPARE(read_trial_list(trial, "states"), nine({1, 2}));
    QCOMPARE(read_trial_list(trial, "points"), nine({100, 57}));
    QCOMPARE(read_trial_list(trial, "rv"), nine({0, 1}));
    // Storing the late row must not reopen the crew: the flag stays set next to the new values.
    QCOMPARE(trial["completed"], json(true));
}

void tst_trial_record::counts_stored_with_the_row() {
    json doc = doc_with_teams(json::object());
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {0, 1, 98, 2, 0}, false),
             RowStore::stored);
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {2, 4, 0, 1, 3}, false),
             RowStore::stored);
    const json& trial = doc["teams"]["7"]["trial"];
    // The points arrive already reduced by the penalties. 98 is written as given and the count 2
    // goes beside it; nothing is subtracted a second time.
    QCOMPARE(read_trial_list(trial, "points"), nine({98, 0, 0}));
    QCOMPARE(read_trial_list(trial, "kd"), nine({2, 0, 1}));
    QCOMPARE(read_trial_list(trial, "rv"), nine({0, 0, 3}));
}

void tst_trial_record::crew_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // The kinds travel as int because a test data column needs a type known to Qt's meta-type
    // system.
    const int known = int(CrewText::known);
    const int new_crew = int(CrewText::new_crew);
    const int meta = int(CrewText::meta_line);
    const int invalid = int(CrewText::invalid);
    QTest::newRow("scanned crew") << "12" << known;
    // Leading zeros are ignored in the lookup, so 012 finds the record stored under 12.
    QTest::newRow("scanned crew with zeros") << "012" << known;
    // A text equal to an existing key is accepted before the rule of at most three digits is
    // applied. Compare 1234, which is a key, with 5678, which is not and is invalid.
    QTest::newRow("older key, not a number") << "A7" << known;
    QTest::newRow("older key, four digits") << "1234" << known;
    QTest::newRow("typo") << "77" << new_crew;
    QTest::newRow("three digits") << " 999 " << new_crew;
    QTest::newRow("zero") << "000" << new_crew;
    QTest::newRow("four digits") << "5678" << invalid;
    QTest::newRow("letters") << "abc" << invalid;
    QTest::newRow("sign") << "-5" << invalid;
    QTest::newRow("markup") << "<b>7</b>" << invalid;
    QTest::newRow("META line") << "0010911251238161248450054000001830012000000046263" << meta;
    // The line begins with 012 and crew 12 has a record, but the text as a whole decides: it is
    // still a META line.
    QTest::newRow("META line of a scanned crew")
        << "0120911251238161248450054000001830012000000046263" << meta;
}

void tst_trial_record::crew_text() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    const json doc = doc_with_teams(json::parse(R"({"12": {}, "A7": {}, "1234": {}})"));
    QCOMPARE(int(classify_crew_text(doc, text)), kind);
}

void tst_trial_record::row_outside_the_course_is_refused() {
    json doc = doc_with_teams(json::object());
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {9, 1, 100}, false), RowStore::refused);
    QCOMPARE(store_concluded_row(doc, QStringLiteral("7"), {-1, 1, 100}, false), RowStore::refused);
    // Valid rows are 0 to 8. The check comes before the record is made, or a refused row would
    // leave an empty crew 7 behind.
    QCOMPARE(doc["teams"], json::object());
}

void tst_trial_record::ok_team_record() {
    json doc = doc_with_teams(json::parse(R"({"7": {"meta": {}, "trial": {
        "states": [1,3,4,2,0,0,0,0,0], "points": [100,15,0,60,5,0,0,0,0]}}})"));
    // Three rows are given: points, then `kd`, then `rv`. There is no argument for the states, so
    // those in the record stay. Points may be negative, as the -1 of row 2.
    QVERIFY(store_ok_team(doc, QStringLiteral("7"), {100, 15, -1}, {0, 2, 1}, {0, 1, 0}));
    const json& trial = doc["teams"]["7"]["trial"];
    QCOMPARE(keys_of(trial), QStringList({"states", "points", "kd", "rv", "completed"}));
    QCOMPARE(read_trial_list(trial, "states"), nine({1, 3, 4, 2}));
    // Rows 3 and 4 lie beyond the three given and keep their stored 60 and 5; the call overwrites
    // the front of the list and does not replace it.
    QCOMPARE(read_trial_list(trial, "points"), nine({100, 15, -1, 60, 5}));
    QCOMPARE(read_trial_list(trial, "kd"), nine({0, 2, 1}));
    QCOMPARE(read_trial_list(trial, "rv"), nine({0, 1, 0}));
    QCOMPARE(trial["completed"], json(true));
    QVERIFY(trial_completed(doc, QStringLiteral("7")));

    // More than nine rows given: the tenth is not written.
    QVERIFY(store_ok_team(doc, QStringLiteral("8"), QList<int>(10, 1), QList<int>(10, 0),
                          QList<int>(10, 0)));
    // QCOMPARE needs both sides to be of one type, hence the cast. Crew 8 had no record, so this
    // call also shows that one is made.
    QCOMPARE(doc["teams"]["8"]["trial"]["points"].size(), std::size_t(9));
}

void tst_trial_record::completed_flag_data() {
    QTest::addColumn<QString>("teams");
    QTest::addColumn<bool>("completed");
    QTest::newRow("completed") << R"({"7": {"trial": {"completed": true}}})" << true;
    QTest::newRow("not completed") << R"({"7": {"trial": {"states": []}}})" << false;
    QTest::newRow("false") << R"({"7": {"trial": {"completed": false}}})" << false;
    // Only the json boolean true counts; the text "true" must not lock a crew's record.
    QTest::newRow("text true") << R"({"7": {"trial": {"completed": "true"}}})" << false;
    QTest::newRow("no trial") << R"({"7": {"meta": {}}})" << false;
    QTest::newRow("trial not a map") << R"({"7": {"trial": true}})" << false;
    QTest::newRow("no record") << R"({"8": {"trial": {"completed": true}}})" << false;
}

void tst_trial_record::completed_flag() {
    QFETCH(QString, teams);
    QFETCH(bool, completed);
    const json doc = doc_with_teams(json::parse(ustr(teams)));
    QCOMPARE(trial_completed(doc, QStringLiteral("7")), completed);
}

void tst_trial_record::record_count() {
    QCOMPARE(team_record_count(doc_with_teams(json::parse(R"({"1": {}, "7": {}})"))), 2);
    // A missing `teams`, or one that is no map, counts as zero records.
    QCOMPARE(team_record_count(json::object()), 0);
    QCOMPARE(team_record_count(doc_with_teams(json::array())), 0);
}

TQ_TEST_CORE_MAIN(tst_trial_record)
#include "tst_trial_record.moc"
