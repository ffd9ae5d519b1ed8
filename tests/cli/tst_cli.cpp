// The companion program as a user meets it: run as a process on real files.

#include "app/main_window.h"
#include "db/event_file.h"
#include "db/migration.h"
#include "export/results.h"
#include "scan/scan_pane.h"
#include "support/hostile_documents.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tq::test::Ran;

// TQ_CLI is the program's path, set by the build. Each call starts a new process and hands back
// its exit code, standard output and standard error, so no state passes from one call to the next
// except through files.
Ran run_cli(const QStringList& args) {
    return tq::test::run_program(QStringLiteral(TQ_CLI), args);
}

QByteArray fixture(const QString& name) {
    return tq::test::read_all(tq::test::data_path(name));
}

// Replaces whatever the file held before and returns the path it was given, so that a call can
// initialise a path variable directly.
QString write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// Names and contents of every file in the folder, to show that nothing was written there.
QMap<QString, QByteArray> folder_state(const QString& folder) {
    // The map sorts by name, so two states compare equal whatever order the folder was listed in.
    // Hidden entries are included, which makes a leftover file with a leading dot show up as well.
    QMap<QString, QByteArray> state;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        state[name] = tq::test::read_all(dir.filePath(name));
    return state;
}

// The fresh event with crews "007" and "7" (one crew after the migration) and "012".
QByteArray crews_needing_migration() {
    // The worked example has crews 7, 12 and 31. The third is dropped and the record of 7 is
    // stored under two keys, so three keys stand for two crews. Reopening the scan gives this
    // document a status line different from that of the example it comes from.
    json doc =
        json::parse(fixture(QStringLiteral("ranking_worked_example.tqr.json")).toStdString());
    json teams = json::object();
    teams["007"] = doc["teams"]["7"];
    teams["012"] = doc["teams"]["12"];
    teams["7"] = doc["teams"]["7"];
    doc["teams"] = teams;
    doc["scan_closed"] = false;
    return QByteArray::fromStdString(doc.dump(2));
}

// The first line of every CSV ranking; the expected rows below follow this column order.
const QString header =
    QStringLiteral("position,team,final_score,accuracy,cap,speed,regularity,trial");

} // namespace

class tst_cli : public QObject {
    Q_OBJECT
private slots:
    void links_qt_core_only();
    void check_valid_files_data();
    void check_valid_files();
    void unreadable_files_give_opens_message_data();
    void unreadable_files_give_opens_message();
    void hostile_documents_refused_in_words_data();
    void hostile_documents_refused_in_words();
    void special_files_give_opens_message_data();
    void special_files_give_opens_message();
    void read_only_file_is_read();
    void rank_worked_example_csv();
    void rank_worked_example_json();
    void rank_worked_example_text();
    void rank_after_migration_in_memory();
    void export_writes_the_results_files();
    void export_failure_is_reported();
    void full_output_is_a_failure();
    void usage_errors_data();
    void usage_errors();
    void help_and_version();
};

// ldd also lists what the libraries themselves depend on, so a graphical layer pulled in
// indirectly would be found too. The check for libQt6Core comes first because an empty or failed
// listing would otherwise pass the loop that looks for absent names.
void tst_cli::links_qt_core_only() {
    const QString ldd = QStandardPaths::findExecutable(QStringLiteral("ldd"));
    if (ldd.isEmpty())
        QSKIP("ldd is not installed");
    QProcess process;
    process.start(ldd, {QStringLiteral(TQ_CLI)});
    QVERIFY(process.waitForFinished(30000));
    const QString libraries = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(libraries.contains(QStringLiteral("libQt6Core")), qPrintable(libraries));
    for (const char* layer : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libGL"})
        QVERIFY2(!libraries.contains(QLatin1String(layer)), qPrintable(libraries));
}

void tst_cli::check_valid_files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("fresh event") << fixture(QStringLiteral("fresh_event.tqr.json"))
                                 << "OK: 0 crews, SCAN open, TRIAL open\n";
    QTest::newRow("worked example") << fixture(QStringLiteral("ranking_worked_example.tqr.json"))
                                    << "OK: 3 crews, SCAN closed, TRIAL closed\n";
    QTest::newRow("007 and 7 are one crew")
        << crews_needing_migration() << "OK: 2 crews, SCAN open, TRIAL closed\n";
    // Missing parts have a meaning of their own: without teams there are no crews, and without the
    // two flags both stages count as open.
    QTest::newRow("no teams, no flags")
        << QByteArray("{\"event_title\": \"X\"}") << "OK: 0 crews, SCAN open, TRIAL open\n";
}

void tst_cli::check_valid_files() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = write_file(dir.filePath(QStringLiteral("event.tqr.json")), bytes);
    // The folder is recorded after the event is written and before the program runs, so any
    // difference found later comes from the program.
    const auto before = folder_state(dir.path());
    const Ran run = run_cli({QStringLiteral("check"), path});
    QCOMPARE(run.code, 0);
    QCOMPARE(QString::fromUtf8(run.out), line);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(folder_state(dir.path()), before); // no migration save, no legacy copy
}

void tst_cli::unreadable_files_give_opens_message_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    const QByteArray fresh = fixture(QStringLiteral("fresh_event.tqr.json"));
    // The second column says what to create: false writes the bytes to a file, true makes a folder
    // with the file's name and ignores the bytes.
    QTest::newRow("text that is not JSON") << QByteArray("not an event") << false;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}") << false;
    QTest::newRow("list at top level") << QByteArray("[]") << false;
    QTest::newRow("teams as a list") << QByteArray(R"({"teams": []})") << false;
    QTest::newRow("team record a number") << QByteArray(R"({"teams": {"7": 1}})") << false;
    // In UTF-8 the byte C3 must be followed by a continuation byte, and 28 is not one. The rest of
    // the file is a valid event, so this one spot is the reason for the refusal.
    QTest::newRow("invalid UTF-8")
        << QByteArray(fresh).replace("Raduno", "Rad\xC3\x28uno") << false;
    // A parser that calls itself for each level could run out of stack here. The program has to
    // end with code 1 and a message, which a crash would not give.
    QTest::newRow("nesting a million deep")
        << (QByteArray("{\"teams\":") + QByteArray(1000000, '[')) << false;
    QTest::newRow("cut in the middle") << fresh.left(300) << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("a folder, not a file") << QByteArray() << true;
}

void tst_cli::unreadable_files_give_opens_message() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.tqr.json"));
    if (folder)
        QDir(dir.path()).mkdir(QStringLiteral("bad.tqr.json"));
    else
        write_file(path, bytes);
    const auto before = folder_state(dir.path());

    // What Open shows in the SCAN page's preview box for the same file.
    MainWindow w;
    // The window supplies the expected wording, so this test does not repeat it and the two
    // programs cannot drift apart unnoticed. The folder was recorded before this call, so the
    // window is also held to leaving it unchanged.
    w.open_db_file(path);
    const QString shown = w.page_scan->meta_box->text();
    QVERIFY(shown.startsWith(QStringLiteral("Errore apertura DB: ")));
    // The prefix is 20 characters long with its closing blank, so a longer text means that a
    // reason follows it.
    QVERIFY(shown.size() > 20);

    const QString out = dir.filePath(QStringLiteral("out.csv"));
    // All three commands read the event first and must fail alike. The export names an output that
    // does not exist yet, and the folder comparison in the loop shows that it was not created.
    const QList<QStringList> commands{
        {QStringLiteral("check"), path},
        {QStringLiteral("rank"), path},
        {QStringLiteral("rank"), path, QStringLiteral("--format"), QStringLiteral("json")},
        {QStringLiteral("export"), path, QStringLiteral("--csv"), out},
    };
    for (const QStringList& args : commands) {
        const Ran run = run_cli(args);
        QCOMPARE(run.code, 1);
        QCOMPARE(QString::fromUtf8(run.err), shown + u'\n');
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(folder_state(dir.path()), before);
    }
}

void tst_cli::hostile_documents_refused_in_words_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The documents come from a shared list that pairs the bytes with the words describing them.
    // Unlike the test above, the full message is fixed here, so a change that alters both programs
    // in the same way is noticed too.
    for (const tq::test::HostileDocument& d : tq::test::hostile_documents())
        QTest::newRow(d.name) << d.bytes << QStringLiteral("Errore apertura DB: ") + d.description;
}

// Open and the companion give the same words for a file neither can work with, and neither
// writes anything.
void tst_cli::hostile_documents_refused_in_words() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = write_file(dir.filePath(QStringLiteral("bad.tqr.json")), bytes);
    const auto before = folder_state(dir.path());

    MainWindow w;
    w.open_db_file(path);
    QCOMPARE(w.page_scan->meta_box->text(), message);
    // The message alone is not enough: the session must also be left without a document.
    QVERIFY(!w.session().document());
    QCOMPARE(folder_state(dir.path()), before);

    const Ran run = run_cli({QStringLiteral("check"), path});
    QCOMPARE(run.code, 1);
    QCOMPARE(QString::fromUtf8(run.err), message + u'\n');
    QCOMPARE(folder_state(dir.path()), before);
}

// What stands at the name the companion is given.
enum class Special { fifo, dev_zero_link, too_large, name_not_utf8, missing };

void tst_cli::special_files_give_opens_message_data() {
    QTest::addColumn<Special>("special");
    QTest::newRow("FIFO, nobody writing") << Special::fifo;
    QTest::newRow("/dev/zero through a link") << Special::dev_zero_link;
    QTest::newRow("over 64 MiB") << Special::too_large;
    QTest::newRow("name not UTF-8") << Special::name_not_utf8;
    QTest::newRow("missing file") << Special::missing;
}

// Refused at once with Open's own message; the FIFO is never waited on.
void tst_cli::special_files_give_opens_message() {
    QFETCH(Special, special);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x.tqr.json"));
    // The system calls below need the name as bytes. For most cases these are also the bytes given
    // to the program; the name that is not UTF-8 replaces them.
    const QByteArray native = QFile::encodeName(path);
    QByteArray raw_name = native; // the bytes handed to the companion
    switch (special) {
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and here
    // nobody does. A program that simply opened it would hang until the time limit further down.
    case Special::fifo:
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        break;
    // This device delivers bytes without end, so reading up to the end of the file would not
    // finish. The link gives it an ordinary event name, and what counts is the target.
    case Special::dev_zero_link:
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        break;
    case Special::too_large: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The size is 67,108,865 bytes, one more than 64 MiB, so the file lies just past the
        // limit. Extending it without writing data keeps the test quick and uses hardly any disk
        // space.
        QVERIFY(f.resize(qint64(64) * 1024 * 1024 + 1)); // sparse
        break;
    }
    case Special::name_not_utf8: {
        // The bytes FF and FE do not occur in valid UTF-8, so a QString cannot carry this name
        // through unchanged. The content is the valid fresh event, which leaves the name as the
        // only ground for refusal.
        raw_name = QFile::encodeName(dir.path()) + "/ev\xff\xfe.tqr.json";
        const int fd = ::open(raw_name.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        const QByteArray text = fixture(QStringLiteral("fresh_event.tqr.json"));
        QCOMPARE(::write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
        ::close(fd);
        path = QFile::decodeName(raw_name); // as a file dialog hands it to Open
        break;
    }
    case Special::missing:
        break;
    }

    MainWindow w;
    w.open_db_file(path);
    const QString shown = w.page_scan->meta_box->text();
    QVERIFY(shown.startsWith(QStringLiteral("Errore apertura DB: ")));

    // The name goes to the companion as raw bytes, through the shell.
    QTemporaryDir names;
    // The name is stored in a folder of its own, apart from the one that holds the special file.
    const QString name_file = write_file(names.filePath(QStringLiteral("name")), raw_name);
    QProcess process;
    // In the script $0 is the program and $1 the file holding the name. The quotes around the
    // substitution keep the name as one argument, and exec puts the program in the shell's place,
    // so the exit code is the program's own. QProcess takes its arguments as QString, which could
    // not hold the raw bytes.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" check \"$(cat \"$1\")\""),
                   QStringLiteral(TQ_CLI), name_file});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), shown + u'\n');
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    if (special == Special::name_not_utf8)
        ::unlink(raw_name.constData()); // a name QTemporaryDir cannot remove
}

// A file nobody may write is an event the station shows view-only: the companion reads it.
void tst_cli::read_only_file_is_read() {
    QTemporaryDir dir;
    const QString path = write_file(dir.filePath(QStringLiteral("event.tqr.json")),
                                    fixture(QStringLiteral("ranking_worked_example.tqr.json")));
    // Write permission is taken away only after the content is in place, because write_file needs
    // it.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Ran run = run_cli({QStringLiteral("check"), path});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray("OK: 3 crews, SCAN closed, TRIAL closed\n"));
}

void tst_cli::rank_worked_example_csv() {
    // The program runs on the shared example itself and not on a copy, so the bytes are compared
    // afterwards to show that the other tests still get the same file.
    const QString path = tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json"));
    const QByteArray before = tq::test::read_all(path);
    const Ran run =
        run_cli({QStringLiteral("rank"), path, QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QByteArray());
    const QStringList lines = QString::fromUtf8(run.out).split(QStringLiteral("\r\n"));
    // The lowest final score ranks first: 118.75, then 1009.50, then 1520.00. The empty last
    // element comes from splitting after the final line, which also ends in a carriage return and
    // line feed.
    QCOMPARE(lines,
             QStringList({header, "1,7,118.75,395,0,60,0,257", "2,12,1009.50,870,40,15,267,159",
                          "3,31,1520.00,1400,10,0,105,0", ""}));
    QCOMPARE(tq::test::read_all(path), before);
}

void tst_cli::rank_worked_example_json() {
    const QString path = tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json"));
    const Ran run =
        run_cli({QStringLiteral("rank"), path, QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(run.code, 0);
    const json out = json::parse(run.out.toStdString());
    QCOMPARE(out["title"].get<std::string>(), std::string("Raduno di prova"));
    QCOMPARE(out["date"].get<std::string>(), std::string("09/11/25"));
    // One column for the final score and one for each of the five criteria.
    QCOMPARE(int(out["columns"].size()), 6);
    const json& final_score = out["columns"][0];
    QCOMPARE(final_score["title"].get<std::string>(), std::string("FinalScore"));
    QCOMPARE(final_score["rows"][0],
             json::parse(R"({"position": 1, "team": "7", "value": 118.75})"));
    QCOMPARE(final_score["rows"][1]["value"].get<double>(), 1009.5);
    // Every column has a ranking of its own. Crew 12 is second by final score but third here,
    // since its 40 comes after the 0 of crew 7 and the 10 of crew 31.
    const json& cap = out["columns"][2];
    QCOMPARE(cap["title"].get<std::string>(), std::string("CAP"));
    QCOMPARE(cap["rows"][2], json::parse(R"({"position": 3, "team": "12", "value": 40})"));
    // The JSON library treats 40 and 40.0 as equal, so the comparison above would accept either;
    // this line insists on the integer form.
    QVERIFY(cap["rows"][2]["value"].is_number_integer());
}

void tst_cli::rank_worked_example_text() {
    const QString path = tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json"));
    const Ran run = run_cli({QStringLiteral("rank"), path});
    QCOMPARE(run.code, 0);
    // A blank line separates the columns. The last block has none after it, so it alone keeps its
    // closing line break, as the Trial text below shows.
    const QStringList blocks = QString::fromUtf8(run.out).split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 6);
    // The text form has one decimal and a decimal comma, so 118.75 is rounded to 118,8, while the
    // CSV and JSON forms keep 118.75.
    QCOMPARE(blocks[0], QStringLiteral("FinalScore\n1 7 118,8\n2 12 1009,5\n3 31 1520,0"));
    QCOMPARE(blocks[1], QStringLiteral("Accuracy\n1 7 395\n2 12 870\n3 31 1400"));
    // Trial ranks the other way round from Accuracy: the highest value comes first, 257 before 159
    // before 0.
    QCOMPARE(blocks[5], QStringLiteral("Trial\n1 7 257\n2 12 159\n3 31 0\n"));

    // The text, CSV and JSON forms are the station's own, from the same columns.
    const json doc = read_event_file(path).value();
    QCOMPARE(run.out, results_text(doc).toUtf8());
}

void tst_cli::rank_after_migration_in_memory() {
    QTemporaryDir dir;
    const QByteArray bytes = crews_needing_migration();
    const QString path = write_file(dir.filePath(QStringLiteral("event.tqr.json")), bytes);
    const Ran run =
        run_cli({QStringLiteral("rank"), path, QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(run.code, 0);
    // The keys 007 and 7 come out as a single row for crew 7, and 012 is shown as 12. The file on
    // disk must still hold the three original keys, so the merging takes place in memory only.
    QCOMPARE(
        QString::fromUtf8(run.out).split(QStringLiteral("\r\n")),
        QStringList({header, "1,7,118.75,395,0,60,0,257", "2,12,1009.50,870,40,15,267,159", ""}));
    QCOMPARE(tq::test::read_all(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"event.tqr.json"});
}

void tst_cli::export_writes_the_results_files() {
    QTemporaryDir dir;
    const QByteArray bytes = crews_needing_migration();
    const QString path = write_file(dir.filePath(QStringLiteral("event.tqr.json")), bytes);
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    const QString html = dir.filePath(QStringLiteral("results.html"));
    const QString xlsx = dir.filePath(QStringLiteral("results.xlsx"));
    // One output exists beforehand and the other two do not, so the run covers replacing a file as
    // well as creating one.
    write_file(csv, "an older export");
    const Ran run = run_cli({QStringLiteral("export"), path, QStringLiteral("--csv"), csv,
                             QStringLiteral("--html"), html, QStringLiteral("--xlsx"), xlsx});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());

    json doc = read_event_file(path).value();
    // The file still holds the crews as they were before the migration, so the test has to migrate
    // its own copy. Without this step the expected results would be built from three keys and not
    // from two crews.
    migrate_event_document(doc);
    QCOMPARE(tq::test::read_all(csv), results_csv(doc));
    QCOMPARE(tq::test::read_all(html), results_html(doc));
    // A workbook is a ZIP archive and these are the bytes it opens with. Unlike the CSV and HTML
    // files, it is checked by its start and not compared as a whole.
    QVERIFY(tq::test::read_all(xlsx).startsWith("PK\x03\x04"));
    QCOMPARE(tq::test::read_all(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList({"event.tqr.json", "results.csv", "results.html",
                          "results.xlsx"})); // no temporary left
}

void tst_cli::export_failure_is_reported() {
    QTemporaryDir dir;
    const QString path = tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json"));
    // The folder named missing is not created, so opening the output fails with the system's "No
    // such file or directory". The event itself is valid, which places the failure in the writing
    // step.
    const QString out = dir.filePath(QStringLiteral("missing/results.csv"));
    const Ran run = run_cli({QStringLiteral("export"), path, QStringLiteral("--csv"), out});
    QCOMPARE(run.code, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             export_failure_message(out, QStringLiteral("No such file or directory")) + u'\n');
    QVERIFY(!QFile::exists(out));
}

// Standard output on a full disk: the ranking did not reach its reader.
void tst_cli::full_output_is_a_failure() {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    const QString path = tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json"));
    QProcess process;
    // Every write to this device fails for lack of space. Output as short as this may sit in a
    // buffer until it is flushed, so the program has to check the flush as well as the writes. The
    // process is started here directly because run_cli collects the output itself.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(TQ_CLI), {QStringLiteral("rank"), path, QStringLiteral("--format"),
                                           QStringLiteral("csv")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("tq-ranking-cli: cannot write the output: No space left on device\n"));
}

void tst_cli::usage_errors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // The temporary folder does not exist yet when the rows are built, so they carry placeholders
    // that the test replaces with real paths.
    const QString file = QStringLiteral("@FILE@");
    QTest::newRow("nothing") << QStringList() << "missing command";
    QTest::newRow("unknown command") << QStringList{"list", file} << "unknown command 'list'";
    QTest::newRow("check without FILE") << QStringList{"check"} << "check needs FILE";
    QTest::newRow("check with two files")
        << QStringList{"check", file, "x"} << "unexpected argument 'x'";
    QTest::newRow("rank, unknown format") << QStringList{"rank", file, "--format", "xml"}
                                          << "unknown format 'xml': use text, csv or json";
    QTest::newRow("rank, format without value")
        << QStringList{"rank", file, "--format"} << "--format needs a value";
    QTest::newRow("rank, unknown option")
        << QStringList{"rank", file, "--csv", "x"} << "unknown option '--csv' for rank";
    QTest::newRow("export without output")
        << QStringList{"export", file} << "export needs --csv OUT, --html OUT or --xlsx OUT";
    QTest::newRow("export, csv without value")
        << QStringList{"export", file, "--csv"} << "--csv needs a value";
    // Writing the results here would destroy the event, so the command has to be refused before
    // any output is opened.
    QTest::newRow("export over the event file")
        << QStringList{"export", file, "--html", file} << "OUT must not be the event file";
    // The message names the options in the order they were given, which the next row shows with
    // --xlsx ahead of --html.
    QTest::newRow("export, one file twice")
        << QStringList{"export", file, "--csv", "@DIR@/r", "--html", "@DIR@/r"}
        << "--csv and --html need two different files";
    QTest::newRow("two outputs in one file, workbook")
        << QStringList{"export", file, "--xlsx", "@DIR@/r", "--html", "@DIR@/r"}
        << "--xlsx and --html need two different files";
    QTest::newRow("--xlsx given twice")
        << QStringList{"export", file, "--xlsx", "@DIR@/a", "--xlsx", "@DIR@/b"}
        << "--xlsx given twice";
    QTest::newRow("help with more")
        << QStringList{"--help", "check"} << "unexpected argument 'check'";
}

void tst_cli::usage_errors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QByteArray bytes = fixture(QStringLiteral("ranking_worked_example.tqr.json"));
    const QString path = write_file(dir.filePath(QStringLiteral("event.tqr.json")), bytes);
    // replace() changes the string in place and returns it, so both placeholders are filled in one
    // statement; arguments without a placeholder stay as they are.
    for (QString& arg : args)
        arg.replace(QStringLiteral("@FILE@"), path).replace(QStringLiteral("@DIR@"), dir.path());
    const Ran run = run_cli(args);
    // Code 2 stands for a command line that cannot be used. A file that cannot be read, or a
    // result that cannot be written, gives 1 in the tests above, so scripts can tell the two
    // apart.
    QCOMPARE(run.code, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("tq-ranking-cli: ") + message + QStringLiteral(" (see --help)\n"));
    QCOMPARE(tq::test::read_all(path), bytes);
    // The event must be the only entry left, so a refused export has not created @DIR@/r, @DIR@/a
    // or @DIR@/b on the way.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"event.tqr.json"});
}

void tst_cli::help_and_version() {
    const Ran help = run_cli({QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Usage: tq-ranking-cli check FILE\n"));
    QVERIFY(help.out.contains("rank FILE [--format text|csv|json]"));
    QVERIFY(help.out.contains("export FILE [--csv OUT] [--html OUT] [--xlsx OUT]"));
    QCOMPARE(help.err, QByteArray());

    const Ran version = run_cli({QStringLiteral("--version")});
    QCOMPARE(version.code, 0);
    // The expected text is built from the same constant as the rest of the project uses, so a new
    // version number needs no change here.
    QCOMPARE(version.out, QByteArray("tq-ranking-cli ") + APP_VERSION + '\n');
}

TQ_TEST_MAIN(tst_cli)
#include "tst_cli.moc"
