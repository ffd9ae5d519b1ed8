/*
 * Checks how the station's command line becomes a file name and two flags, and how a refused line
 * is worded. Qt Test feeds each table row to the test that shares the data function's name, with
 * accepted lines in one table and refused ones in the other. Both tests put the program name in
 * front before calling the reader, then compare the value or the error. The usage text is checked
 * on its own, by its opening and two fragments.
 */
#include "app/station_arguments.h"
#include "support/test_env.h"

class tst_station_arguments : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void usage_names_the_file();
};

void tst_station_arguments::reads_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::newRow("nothing") << QStringList{} << QString() << false << false;
    QTest::newRow("one file") << QStringList{"/tmp/raduno.tqr.json"} << "/tmp/raduno.tqr.json"
                              << false << false;
    QTest::newRow("relative name")
        << QStringList{"raduno.tqr.json"} << "raduno.tqr.json" << false << false;
    QTest::newRow("a name with blanks")
        << QStringList{"Raduno 2025.tqr.json"} << "Raduno 2025.tqr.json" << false << false;
    // The -- ends option reading, so the --version after it is taken as a file name and the
    // version flag stays false.
    QTest::newRow("a name like an option, after --")
        << QStringList{"--", "--version"} << "--version" << false << false;
    QTest::newRow("--help") << QStringList{"--help"} << QString() << true << false;
    QTest::newRow("-h") << QStringList{"-h"} << QString() << true << false;
    QTest::newRow("--version") << QStringList{"--version"} << QString() << false << true;
}

void tst_station_arguments::reads() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(bool, help);
    QFETCH(bool, version);
    // The rows list what follows the program name, while the reader takes the whole list, so the
    // "nothing" row reaches it as one element.
    arguments.prepend(QStringLiteral("tq-ranking"));
    const Outcome<StationArguments> read = read_station_arguments(arguments);
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(read.value().file, file);
    QCOMPARE(read.value().help, help);
    QCOMPARE(read.value().version, version);
}

void tst_station_arguments::refuses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("two files") << QStringList{"a.tqr.json", "b.tqr.json"}
                               << "one event file at most, 2 given";
    QTest::newRow("an unknown option")
        << QStringList{"--fullscreen"} << "Unknown option 'fullscreen'.";
    // After a single dash each character counts as an option of its own, so the dot and the r are
    // reported twice.
    QTest::newRow("a name like an option, without --")
        << QStringList{"-x.tqr.json"} << "Unknown options: x, ., t, q, r, ., j, s, o, n.";
}

void tst_station_arguments::refuses() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    arguments.prepend(QStringLiteral("tq-ranking"));
    const Outcome<StationArguments> read = read_station_arguments(arguments);
    QVERIFY(!read.ok());
    QCOMPARE(read.error(), message);
}

void tst_station_arguments::usage_names_the_file() {
    const QString usage = station_usage();
    QVERIFY2(usage.startsWith(QStringLiteral("Usage: tq-ranking [options] [FILE]\n")),
             qPrintable(usage));
    QVERIFY2(usage.contains(QStringLiteral("--version")), qPrintable(usage));
    QVERIFY2(usage.contains(QStringLiteral("*.tqr.json")), qPrintable(usage));
}

TQ_TEST_CORE_MAIN(tst_station_arguments)
#include "tst_station_arguments.moc"
