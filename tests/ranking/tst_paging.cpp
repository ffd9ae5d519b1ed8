/*
 * Checks how a long ranking column is shown in blocks of whole rows, and which figures the public
 * status reports. Row heights give the number of rows that fit, row_block turns a row count, a
 * block size and a step into the rows to show, and block_label writes the position from that
 * result. The status tests feed public_status with a document, a simulation flag and the crew on
 * the course, including documents with values of the wrong type.
 */
#include "ranking/paging.h"
#include "ranking/public_status.h"
#include "support/test_env.h"

namespace {

// The first rows (1-based) of the blocks shown, from the first block on, `steps` steps.
QList<int> first_rows(int count, int size, int steps) {
    QList<int> rows;
    for (int step = 0; step < steps; ++step)
        rows << row_block(count, size, step).first + 1;
    return rows;
}

json parse(const char* text) {
    return json::parse(text);
}

} // namespace

class tst_paging : public QObject {
    Q_OBJECT
private slots:
    void blocks_data();
    void blocks();
    void last_block_holds_the_rest();
    void whole_rows_only_data();
    void whole_rows_only();
    void status_data();
    void status();
    void status_texts();
    void pager_step_data();
    void pager_step();
    void labels_data();
    void labels();
};

// The step wraps round after the last block: 40 rows by 13 make four blocks, the last with row 40
// alone, and the fifth step is back at row 1. An empty column still gives a first row index of 0,
// which appears here as 1.
void tst_paging::blocks_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("firsts");
    QTest::newRow("25 by 10") << 25 << 10 << QList<int>{1, 11, 21, 1, 11};
    QTest::newRow("40 by 13") << 40 << 13 << QList<int>{1, 14, 27, 40, 1};
    QTest::newRow("exactly one block") << 10 << 10 << QList<int>{1, 1, 1};
    QTest::newRow("fewer rows than fit") << 3 << 10 << QList<int>{1, 1};
    QTest::newRow("two full blocks") << 20 << 10 << QList<int>{1, 11, 1};
    QTest::newRow("one more than a block") << 11 << 10 << QList<int>{1, 11, 1};
    QTest::newRow("empty column") << 0 << 10 << QList<int>{1, 1};
    QTest::newRow("a row at a time") << 3 << 1 << QList<int>{1, 2, 3, 1};
}

void tst_paging::blocks() {
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(QList<int>, firsts);
    // The length of the expected list sets how many steps are taken, so a row tests the wrap only
    // if its list goes past the last block.
    QCOMPARE(first_rows(count, size, int(firsts.size())), firsts);
}

void tst_paging::last_block_holds_the_rest() {
    const RowBlock last = row_block(25, 10, 2);
    QCOMPARE(last.block, 2);
    QCOMPARE(last.blocks, 3);
    // Two blocks of 10 come before it, so the last block starts at index 20 and holds the
    // remaining 5 of the 25 rows.
    QCOMPARE(last.first, 20);
    QCOMPARE(last.rows, 5);
    const RowBlock full = row_block(25, 10, 1);
    QCOMPARE(full.rows, 10);
    // Counting back from the first block reaches the last one.
    QCOMPARE(row_block(40, 13, -1).first, 39);
    // Nothing fits: nothing is shown.
    const RowBlock none = row_block(25, 0, 0);
    QCOMPARE(none.rows, 0);
    QCOMPARE(none.first, 0);
}

// The division drops a partial row: 535 / 51 gives 10 and 509 / 51 gives 9. A negative height or a
// row height of 0 gives no rows instead of a negative count or a division by zero.
void tst_paging::whole_rows_only_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("row_height");
    QTest::addColumn<int>("rows");
    QTest::newRow("exact") << 510 << 51 << 10;
    QTest::newRow("half a row more") << 535 << 51 << 10;
    QTest::newRow("one pixel short") << 509 << 51 << 9;
    QTest::newRow("less than a row") << 50 << 51 << 0;
    QTest::newRow("no height") << 0 << 51 << 0;
    QTest::newRow("negative height") << -20 << 51 << 0;
    QTest::newRow("no row height") << 500 << 0 << 0;
}

void tst_paging::whole_rows_only() {
    QFETCH(int, height);
    QFETCH(int, row_height);
    QFETCH(int, rows);
    QCOMPARE(whole_rows(height, row_height), rows);
}

void tst_paging::status_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QString>("crew");
    QTest::addColumn<QStringList>("expected"); // event, title, date, crews, completed, running

    // Three crews of which only 7 has completed the trial; 31 has no trial entry at all and still
    // counts as a crew.
    const QByteArray two_crews =
        R"({"event_title": "Raduno", "scan_rules": {"allowed_date": "091125"},
        "teams": {"7": {"trial": {"completed": true}}, "12": {"trial": {"completed": false}},
                  "31": {"meta": {}}}, "trial_closed": false})";
    // Without an event the list has one element, because the test stops after checking the event
    // flag.
    QTest::newRow("no event") << QByteArray() << false << QString() << QStringList{"0"};
    QTest::newRow("empty document") << QByteArray("{}") << false << QString() << QStringList{"0"};
    QTest::newRow("crew on the course") << two_crews << false << QStringLiteral("12")
                                        << QStringList{"1", "Raduno", "09/11/25", "3", "1", "1"};
    QTest::newRow("completed crew viewed") << two_crews << false << QStringLiteral("7")
                                           << QStringList{"1", "Raduno", "09/11/25", "3", "1", "0"};
    QTest::newRow("no crew on the course")
        << two_crews << false << QString() << QStringList{"1", "Raduno", "09/11/25", "3", "1", "0"};
    // A closed trial leaves nobody running, even with a crew given that has not completed.
    QTest::newRow("trial closed")
        << QByteArray(R"({"event_title": "R", "teams": {"12": {}}, "trial_closed": true})") << false
        << QStringLiteral("12") << QStringList{"1", "R", "", "1", "0", "0"};
    // The allowed date wins over event_date in a simulation too, so 010100 must not show up.
    QTest::newRow("simulation") << QByteArray(R"({"event_title": "SIM", "event_date": "010100",
             "scan_rules": {"allowed_date": "15/06/25"}, "teams": {}, "trial_closed": true})")
                                << true << QString()
                                << QStringList{"1", "SIM", "15/06/25", "0", "0", "0"};
    // Values of the wrong type are passed over: a number as title gives an empty one, and
    // "completed": 1 is not true, so crew 1 still counts as running. A date that is not six digits
    // is shown as written.
    QTest::newRow("hand-edited values")
        << QByteArray(R"({"event_title": 5, "scan_rules": {"allowed_date": "9 nov"},
             "teams": {"1": {"trial": {"completed": 1}}, "2": {"trial": []}}})")
        << false << QStringLiteral("1") << QStringList{"1", "", "9 nov", "2", "0", "1"};
    // A list in place of teams counts as no crews, yet the crew on the course is still reported as
    // running, since no entry marks it completed.
    QTest::newRow("teams not an object")
        << QByteArray(R"({"event_title": "X", "teams": [1, 2]})") << false << QStringLiteral("1")
        << QStringList{"1", "X", "", "0", "0", "1"};
}

void tst_paging::status() {
    QFETCH(QByteArray, doc);
    QFETCH(bool, sim);
    QFETCH(QString, crew);
    QFETCH(QStringList, expected);
    std::optional<json> db;
    // An empty byte array stands for no document, so db stays unset and nothing is parsed.
    if (!doc.isEmpty())
        db = parse(doc.constData());
    const std::optional<QString> trial_crew =
        crew.isEmpty() ? std::nullopt : std::optional<QString>(crew);
    const PublicStatus status = public_status(db, sim, trial_crew);
    QCOMPARE(status.event, expected[0] == QLatin1String("1"));
    // Has to come before the checks below, which read list elements that the rows without an event
    // do not have.
    if (!status.event)
        return;
    QCOMPARE(status.simulation, sim);
    QCOMPARE(status.title, expected[1]);
    QCOMPARE(status.date, expected[2]);
    QCOMPARE(status.crews, expected[3].toInt());
    QCOMPARE(status.trials_completed, expected[4].toInt());
    QCOMPARE(status.trials_in_progress, expected[5].toInt());
}

void tst_paging::status_texts() {
    QCOMPARE(crews_text(12), QStringLiteral("Equipaggi: 12"));
    QCOMPARE(trials_completed_text(0), QStringLiteral("TRIAL completati: 0"));
    QCOMPARE(trials_in_progress_text(1), QStringLiteral("TRIAL in corso: 1"));
}

// The pager moves by the rows that fit, but by 10 at most. Before anything is measured the count
// is 0, and 10 is used so that a step still moves.
void tst_paging::pager_step_data() {
    QTest::addColumn<int>("fitting");
    QTest::addColumn<int>("rows");
    QTest::newRow("nothing measured yet") << 0 << 10;
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("8 rows at 1280 x 720") << 8 << 8;
    QTest::newRow("9 rows at 1366 x 768") << 9 << 9;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("more than ten") << 17 << 10;
}

void tst_paging::pager_step() {
    QFETCH(int, fitting);
    QFETCH(int, rows);
    QCOMPARE(pager_rows(fitting), rows);
}

// The label counts from 1 and stays empty when there is only one block or no rows. 25 rows by 8
// make four blocks, so block 4 wraps to the first and reads "1/4".
void tst_paging::labels_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("label");
    QTest::newRow("one block") << 10 << 10 << 0 << "";
    QTest::newRow("empty") << 0 << 10 << 0 << "";
    QTest::newRow("first of three") << 25 << 10 << 0 << "1/3";
    QTest::newRow("second of three") << 25 << 10 << 1 << "2/3";
    QTest::newRow("last of four by 8") << 25 << 8 << 3 << "4/4";
    QTest::newRow("wraps to the first") << 25 << 8 << 4 << "1/4";
}

void tst_paging::labels() {
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(int, block);
    QFETCH(QString, label);
    QCOMPARE(block_label(row_block(count, size, block)), label);
}

TQ_TEST_CORE_MAIN(tst_paging)
#include "tst_paging.moc"
