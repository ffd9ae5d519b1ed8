/*
 * Follows an event file from its bytes to the values the program works with. parse_event_file
 * gives a document or an error message, migrate_event_document brings the parsed document up to
 * date in place, and read_event_view turns a document into typed values, filling the gaps with
 * defaults. The migration rows compare whole documents as text, so the place of a member counts as
 * much as its value. The refusal rows end at the parser, with part of the expected message.
 */
#include "db/migration.h"
#include "support/test_env.h"

class tst_migration : public QObject {
    Q_OBJECT
private slots:
    void migrates_data();
    void migrates();
    void refuses_data();
    void refuses();
    void a_large_real_event_opens();
    void view_defaults();
    void view_of_a_full_document();
};

// Writes the document without blanks and with its members in stored order, so a crew that changed
// places makes the comparison fail.
static QString compact(const json& doc) {
    return QString::fromStdString(doc.dump());
}

void tst_migration::migrates_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QString zeros = QStringLiteral("[0,0,0,0,0,0,0,0,0]");
    // What a crew without a trial receives. Both markers are filled by the one arg call, since arg
    // replaces every occurrence of the lowest number.
    const QString empty_trial = QStringLiteral(R"({"trial":{"states":%1,"points":%1}})").arg(zeros);
    QTest::newRow("keys with leading zeros")
        << R"({"teams":{"007":{},"012":{}}})"
        << QStringLiteral(R"({"teams":{"7":%1,"12":%1}})").arg(empty_trial);
    // One state other than zero is enough to mark the trial as completed, even with all points at
    // zero.
    QTest::newRow("crew in the middle of its trial is completed")
        << R"({"teams":{"3":{"trial":{"states":[1,0,0,0,0,0,0,0,0],"points":[0,0,0,0,0,0,0,0,0]}}}})"
        << R"({"teams":{"3":{"trial":{"states":[1,0,0,0,0,0,0,0,0],"points":[0,0,0,0,0,0,0,0,0],"completed":true}}}})";
    QTest::newRow("nine zeros stay open")
        << QStringLiteral(R"({"teams":{"3":{"trial":{"states":%1,"points":%1}}}})").arg(zeros)
        << QStringLiteral(R"({"teams":{"3":{"trial":{"states":%1,"points":%1}}}})").arg(zeros);
    // The new member goes to the end, behind states. The 10 among the points is the result that
    // marks the trial completed, as the states are all zero.
    QTest::newRow("scores become points, placed last")
        << R"({"teams":{"5":{"trial":{"scores":[10,0,0,0,0,0,0,0,0],"states":[0,0,0,0,0,0,0,0,0]}}}})"
        << R"({"teams":{"5":{"trial":{"states":[0,0,0,0,0,0,0,0,0],"points":[10,0,0,0,0,0,0,0,0],"completed":true}}}})";
    // Existing points win: scores is left as it stands, and its 1 does not count as a result, so
    // no completed mark is added.
    QTest::newRow("both scores and points are kept")
        << QStringLiteral(R"({"teams":{"5":{"trial":{"scores":[1],"points":%1,"states":%1}}}})")
               .arg(zeros)
        << QStringLiteral(R"({"teams":{"5":{"trial":{"scores":[1],"points":%1,"states":%1}}}})")
               .arg(zeros);
    // "007" and "7" are the same crew. The later record replaces the earlier one entirely, so x is
    // 2, but it stands where the earlier one stood, ahead of 9.
    QTest::newRow("later duplicate takes the earlier place")
        << R"({"teams":{"7":{"meta":{"x":1}},"9":{},"007":{"meta":{"x":2}}}})"
        << QStringLiteral(
               R"({"teams":{"7":{"meta":{"x":2},"trial":{"states":%1,"points":%1}},"9":%2}})")
               .arg(zeros, empty_trial);
    // One key that is not its team number among keys that are: the whole object is renamed.
    QTest::newRow("the empty key is team 0")
        << R"({"teams":{"5":{},"":{"meta":{"x":3}}}})"
        << QStringLiteral(
               R"({"teams":{"5":%2,"0":{"meta":{"x":3},"trial":{"states":%1,"points":%1}}}})")
               .arg(zeros, empty_trial);
    QTest::newRow("zeros are team 0")
        << R"({"teams":{"0":{"meta":{"x":1}},"5":{},"00":{"meta":{"x":2}}}})"
        << QStringLiteral(
               R"({"teams":{"0":{"meta":{"x":2},"trial":{"states":%1,"points":%1}},"5":%2}})")
               .arg(zeros, empty_trial);
    QTest::newRow("teams added last") << R"({"version":1,"scan_count":0})"
                                      << R"({"version":1,"scan_count":0,"teams":{}})";
    {
        // 5000 records (as many as an object may hold) in a shuffled order, every tenth team
        // number written with leading zeros, the last record repeating the first crew's
        // number: every place and record as in the small cases.
        QStringList in;
        QStringList out;
        int first = 0;
        for (int i = 0; i < 4999; ++i) {
            // 2003 and 4999 share no factor, so the loop meets each number from 1 to 4999 once: 1,
            // 2004, 4007, 1011 and so on. A repeat would bring in duplicates that the expected
            // text does not have.
            const int team = (i * 2003) % 4999 + 1;
            if (i == 0)
                first = team;
            const QString key =
                team % 10 == 0 ? QStringLiteral("00%1").arg(team) : QString::number(team);
            // Every third crew has a result and must gain the completed mark; the others have a
            // null trial, which is to be replaced by an empty one like a missing trial.
            const QString trial = team % 3 == 0 ? QStringLiteral(R"({"states":[2],"points":[60]})")
                                                : QStringLiteral("null");
            in << QStringLiteral(R"("%1":{"meta":{"x":%2},"trial":%3})")
                      .arg(key)
                      .arg(team)
                      .arg(trial);
            const QString migrated_trial =
                team % 3 == 0 ? QStringLiteral(R"({"states":[2],"points":[60],"completed":true})")
                              : QStringLiteral(R"({"states":%1,"points":%1})").arg(zeros);
            // The first crew expects -1 and an empty trial, because the record added after the
            // loop replaces its own. mid skips the nine characters of {"trial": and leaves out the
            // closing brace, which gives the bare trial object.
            out << QStringLiteral(R"("%1":{"meta":{"x":%2},"trial":%3})")
                       .arg(team)
                       .arg(i == 0 ? -1 : team)
                       .arg(i == 0 ? empty_trial.mid(9, empty_trial.size() - 10) : migrated_trial);
        }
        in << QStringLiteral(R"("000%1":{"meta":{"x":-1}})").arg(first);
        QTest::newRow("5000 records") << "{\"teams\":{" + in.join(',') + "}}"
                                      << "{\"teams\":{" + out.join(',') + "}}";
    }
    {
        // 5000 records already under their team numbers, in a shuffled order: each stays in its
        // place, every third one concluded and marked.
        QStringList in;
        QStringList out;
        for (int i = 0; i < 5000; ++i) {
            // 2003 and 5000 share no factor either, so each number from 0 to 4999 turns up once
            // and no key needs renaming.
            const int team = (i * 2003) % 5000;
            const bool concluded = team % 3 == 0;
            // The result stands in the second place, so looking at the first entry alone would
            // miss it.
            const QString trial = concluded ? QStringLiteral(R"({"states":[0,2],"points":[0,60]})")
                                            : QStringLiteral(R"({"states":[0],"points":[0]})");
            in << QStringLiteral(R"("%1":{"meta":{"x":%1},"trial":%2})").arg(team).arg(trial);
            // Dropping the last brace of the trial opens it again, so that the completed mark can
            // be added as its last member.
            out << QStringLiteral(R"("%1":{"meta":{"x":%1},"trial":%2})")
                       .arg(team)
                       .arg(concluded ? trial.chopped(1) + QStringLiteral(R"(,"completed":true})")
                                      : trial);
        }
        QTest::newRow("5000 records already numbered") << "{\"teams\":{" + in.join(',') + "}}"
                                                       << "{\"teams\":{" + out.join(',') + "}}";
    }
    // The points are cut to whole numbers when looking for a result, so 0.5 counts as 0. The
    // stored value itself is not changed.
    QTest::newRow("a fraction below one is no result")
        << R"({"teams":{"1":{"trial":{"points":[0.5],"states":[]}}}})"
        << R"({"teams":{"1":{"trial":{"points":[0.5],"states":[]}}}})";
}

void tst_migration::migrates() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    Outcome<json> parsed = parse_event_file(input.toUtf8());
    // Checked before value() is used, and the parser's own message is printed when a row fails to
    // open.
    QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
    migrate_event_document(parsed.value());
    QCOMPARE(compact(parsed.value()), expected);
}

void tst_migration::refuses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("hello, rally") << "JSON non valido";
    QTest::newRow("empty file") << QByteArray() << "JSON non valido";
    // The JSON behind the mark is valid on its own, so the message has to name the mark.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}") << "BOM";
    QTest::newRow("list at top level") << QByteArray("[1,2]") << "non è un oggetto JSON";
    QTest::newRow("teams as a list")
        << QByteArray(R"({"teams":[]})") << "\"teams\" non è un oggetto";
    QTest::newRow("team record a number")
        << QByteArray(R"({"teams":{"7":5}})") << "team \"7\": il record non è un oggetto";
    QTest::newRow("points not a list") << QByteArray(R"({"teams":{"7":{"trial":{"points":3}}}})")
                                       << "\"points\" non è una lista di numeri";
    QTest::newRow("meta a list") << QByteArray(R"({"teams":{"7":{"meta":[]}}})")
                                 << "\"meta\" non è un oggetto";
    QTest::newRow("criteria a text")
        << QByteArray(R"({"criteria":"all"})") << "\"criteria\" non è un oggetto";
    // The same rule that makes text rows in the reader tests refuse to open: a weight must be
    // stored as a number.
    QTest::newRow("weight a text") << QByteArray(R"({"criteria":{"cap":{"weight":"1,5"}}})")
                                   << "criterio \"cap\": \"weight\" non è un numero";
    QTest::newRow("names hold a number")
        << QByteArray(R"({"trial_setup":{"obstacle_names":[1]}})") << "obstacle_names";
    QTest::newRow("flag a text") << QByteArray(R"({"scan_closed":"yes"})") << "scan_closed";
    // The byte C3 starts a two-byte character, but 28 is not a valid second byte.
    QTest::newRow("invalid UTF-8")
        << QByteArray("{\"event_title\":\"\xC3\x28\"}") << "JSON non valido";
    QByteArray many_crews("{\"teams\":{");
    // The loop includes the limit itself, so the object gets exactly one member too many.
    for (int i = 0; i <= MAX_OBJECT_MEMBERS; ++i)
        many_crews += (i ? ",\"" : "\"") + QByteArray::number(i) + "\":{}";
    many_crews += "}}";
    QTest::newRow("more crews than one object may hold")
        << many_crews << QStringLiteral("un oggetto con oltre %1 membri").arg(MAX_OBJECT_MEMBERS);
    QByteArray many_members("{\"teams\":{");
    // Each crew brings at least 50 members, meta and its 49 keys, and the division rounds down
    // before 1 is added, so the total passes the limit for any value of it. No single object may
    // exceed MAX_OBJECT_MEMBERS here, or the row would no longer test the total alone.
    for (int i = 0; i < MAX_EVENT_MEMBERS / 50 + 1; ++i) {
        many_members += (i ? ",\"" : "\"") + QByteArray::number(i) + "\":{\"meta\":{";
        for (int k = 0; k < 49; ++k)
            many_members += (k ? ",\"k" : "\"k") + QByteArray::number(k) + "\":0";
        many_members += "}}";
    }
    many_members += "}}";
    QTest::newRow("more members than a file may hold")
        << many_members << QStringLiteral("oltre %1 membri in tutto").arg(MAX_EVENT_MEMBERS);
    // The brackets balance, so depth is the only thing wrong. Nesting this deep could exhaust the
    // stack of a recursive reader, which makes an early stop necessary.
    QTest::newRow("deep nesting") << (QByteArray(100000, '[') + QByteArray(100000, ']'))
                                  << "annidamento oltre 64 livelli";
}

// The message has to contain the expected part, so the wording around it is free to change.
void tst_migration::refuses() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Outcome<json> parsed = parse_event_file(bytes);
    QVERIFY(!parsed.ok());
    QVERIFY2(parsed.error().contains(message), qPrintable(parsed.error()));
}

void tst_migration::a_large_real_event_opens() {
    // A thousand crews (every three-digit team number) with full records.
    json doc = json::object();
    doc["teams"] = json::object();
    // A crew adds 20 members: its key, 3 in the record, 11 in meta and 5 in trial. The whole
    // document has about 20000, which the limits of the refusal rows must let through.
    for (int i = 0; i < 1000; ++i)
        doc["teams"][std::to_string(i)] = json::parse(R"({"meta":{"team":"1","data":"091125",
            "ora_P":"123816","ora_A":"124845","punti_T":54,"P_skip":0,"P_extra":183,"P_CAP":12,
            "PSpeed":0,"km_TQ":46,"AVG":263},"trial":{"states":[1,2,3,4,0,0,0,0,0],
            "points":[100,60,20,0,0,0,0,0,0],"kd":[0,0,0,0,0,0,0,0,0],
            "rv":[0,0,0,0,0,0,0,0,0],"completed":true},"scanned_at":"2025-11-09T09:00:00"})");
    const Outcome<json> parsed = parse_event_file(QByteArray::fromStdString(doc.dump(2)));
    QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
    QCOMPARE(parsed.value()["teams"].size(), size_t(1000));
}

void tst_migration::view_defaults() {
    // An empty object is the extreme case: every value checked below has to come from the
    // defaults.
    const EventView v = read_event_view(json::object());
    QCOMPARE(v.title, QString());
    QCOMPARE(v.scan_count, 0);
    QVERIFY(!v.scan_closed && !v.trial_closed && !v.accuracy.enabled && !v.trial.enabled);
    QCOMPARE(v.cap.weight, 1.0);
    QCOMPARE(v.avg_kmh, 0.0);
    QCOMPARE(v.n, 9);
    QCOMPARE(v.setup.attempt_points, QList<int>({100, 60, 20}));
    QCOMPARE(v.setup.obstacle_names.size(), 9);
    // Names count from 1 while the list counts from 0, so index 8 holds number 9.
    QCOMPARE(v.setup.obstacle_names[8], QStringLiteral("9 Obst."));
    QCOMPARE(v.setup.kd_penalty, 1);
    QCOMPARE(v.setup.rv_penalty, 3);
}

void tst_migration::view_of_a_full_document() {
    // Leaves gaps on purpose: two attempt points of three, an empty second name and a crew whose
    // trial has no completed mark.
    const json doc = json::parse(R"({
        "event_title": "Raduno", "scan_count": 3, "scan_closed": true,
        "criteria": {"cap": {"enabled": true, "weight": 1.5},
                     "regularity": {"enabled": true, "weight": 1.0, "avg_kmh": 24.5},
                     "trial": {"enabled": true, "weight": 0.75, "n": 3}},
        "scan_rules": {"allowed_date": "091125"},
        "trial_setup": {"attempt_points": [90, 50], "obstacle_names": ["Guado", ""],
                        "kd_penalty": 2, "rv_penalty": 4},
        "teams": {"12": {"trial": {"completed": true}}, "3": {"trial": {}},
                  "20": {"trial": {"completed": true}}}})");
    const EventView v = read_event_view(doc);
    QCOMPARE(v.title, QStringLiteral("Raduno"));
    QCOMPARE(v.scan_count, 3);
    QVERIFY(v.scan_closed);
    QVERIFY(v.cap.enabled);
    QCOMPARE(v.cap.weight, 1.5);
    QCOMPARE(v.avg_kmh, 24.5);
    QCOMPARE(v.trial.weight, 0.75);
    QCOMPARE(v.n, 3);
    QCOMPARE(v.allowed_date, QStringLiteral("091125"));
    // The list is filled up by position: 90 and 50 come from the document, the missing third is
    // the default 20.
    QCOMPARE(v.setup.attempt_points, QList<int>({90, 50, 20}));
    // An empty name is treated like a missing one and gets the default for its place.
    QCOMPARE(v.setup.obstacle_names.mid(0, 3), QStringList({"Guado", "2 Obst.", "3 Obst."}));
    QCOMPARE(v.setup.kd_penalty, 2);
    // Crew 3 is left out for want of the mark, and the others keep the order of the document.
    QCOMPARE(v.completed_teams, QStringList({"12", "20"}));
}

TQ_TEST_CORE_MAIN(tst_migration)
#include "tst_migration.moc"
