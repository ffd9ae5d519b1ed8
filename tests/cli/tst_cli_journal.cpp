// The companion's history and verify as a user meets them: run as a process on an event and the
// journal a station wrote beside it.

#include "app/change_journal.h"
#include "app/event_session.h"
#include "db/event_journal.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using tq::test::Ran;

// Each test builds its own event and journal in a temporary folder with make_event, starts the
// companion on it, and compares exit code, output and error text exactly. Exit code 0 goes with
// agreement or a printed history, 1 with a difference or a journal that can't be read, 2 with
// wrong arguments. The verify failure tests alter the event file or the journal between make_event
// and the run. The expected sequence numbers, counts and line numbers rest on the baseline and
// five changes make_event records, so a step added there changes them all.
Ran run_cli(const QStringList& args) {
    // QStringLiteral accepts a literal only, so the build must define TQ_CLI as a quoted string.
    return tq::test::run_program(QStringLiteral(TQ_CLI), args);
}

QString crew_line(int crew) {
    // The crew is padded to three digits, 7 giving "007"; the fixed part begins with 091125, the
    // same value make_event passes as allowed_date.
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
           QStringLiteral("0911251238161248450054000001830012000000046263");
}

// A file that can't be opened reads as empty, the same as one with no bytes.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failing QVERIFY returns from this helper only: the test is marked failed, but the caller
    // goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Maps file name to content, so comparing two states shows a file added, removed or changed,
// hidden ones included. Subfolders are not entered.
QMap<QString, QByteArray> folder_state(const QString& folder) {
    QMap<QString, QByteArray> state;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        state[name] = read_all(dir.filePath(name));
    return state;
}

// An event of crews 7 and 8 (8 voided for a reason), 7's first obstacle at 60 with two poles
// down, SCAN closed; the journal's times fixed at 10:31:05 so the history reads the same
// every run. Returns the event file.
QString make_event(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    EventSession session;
    ChangeJournal journal;
    // Attached before create(), so the journal starts with the empty event: entry 0 of the history
    // reads "0 TEAM".
    session.set_change_log(&journal);
    json criteria = json::object();
    for (const char* name : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[name] = {{"enabled", true}, {"weight", 1.0}};
    criteria["trial"]["n"] = 3;
    criteria["regularity"]["avg_kmh"] = 24.0;
    // The chain stops at the first step that fails, and an empty path is returned. After the
    // baseline, each later step is one journal entry, in this order: scans 1 and 2, obstacle 3,
    // void 4, FINISH SCAN 5.
    const bool made =
        session
            .create({.title = QStringLiteral("Raduno"),
                     .criteria = criteria,
                     .allowed_date = QStringLiteral("091125"),
                     .setup = {},
                     .path = path,
                     .created_at = QStringLiteral("2025-11-09T08:00:00")})
            .ok() &&
        session.accept_scan(crew_line(7), QStringLiteral("2025-11-09T10:31:05")).ok() &&
        session.accept_scan(crew_line(8), QStringLiteral("2025-11-09T10:32:00")).ok() &&
        session.conclude_row(QStringLiteral("7"), RowReport{0, 2, 60, 2, 0}, true).ok() &&
        session.void_crew(QStringLiteral("8"), QStringLiteral("iscritto due volte, \"B\""), {})
            .ok() &&
        session.finish_scan().ok();
    if (!made)
        return {};
    // The times as a station at +01:00 would have written them.
    const QString journal_file = journal_path(path);
    QByteArray fixed;
    const Outcome<JournalRead> read = read_journal(journal_file);
    for (json entry : read.value().entries) {
        // Only the entry's own time is replaced. The scan times inside the changes stay, so crew 8
        // still shows "scansionato alle 10:32:00" beside an entry time of 10:31:05.
        entry["at"] = "2025-11-09T10:31:05+01:00";
        // Nothing is put between entries, so journal_line has to supply the line end itself.
        fixed += journal_line(entry);
    }
    QFile file(journal_file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The bytes may still be buffered here; the file is flushed and closed on return, before a
    // test starts the companion.
    file.write(fixed);
    return path;
}

// What the companion wrote to a console, its lines ended by LF: a Windows console program
// ends them CR LF.
QString console_text(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

class tst_cli_journal : public QObject {
    Q_OBJECT
private slots:
    void verify_agrees_and_writes_nothing();
    void verify_names_the_first_difference_data();
    void verify_names_the_first_difference();
    void verify_without_a_readable_journal_data();
    void verify_without_a_readable_journal();
    void history_formats_data();
    void history_formats();
    void usage_errors_data();
    void usage_errors();
};

void tst_cli_journal::verify_agrees_and_writes_nothing() {
    QTemporaryDir dir;
    const QString path = make_event(dir);
    QVERIFY(!path.isEmpty());
    const auto before = folder_state(dir.path());
    const Ran run = run_cli({QStringLiteral("verify"), path});
    QCOMPARE(console_text(run.err), QString());
    // The baseline, entry 0, is not counted as a change: six entries make "5 changes".
    QCOMPARE(run.out, QByteArray("OK: 5 changes, file and journal agree\n"));
    QCOMPARE(run.code, 0);
    QCOMPARE(folder_state(dir.path()), before);
}

void tst_cli_journal::verify_names_the_first_difference_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("a crew's points edited by hand")
        << "points" << QByteArray("DIFFERENT: TEAM 7\n");
    QTest::newRow("a crew added by hand") << "crew" << QByteArray("DIFFERENT: TEAM 99\n");
    QTest::newRow("SCAN reopened by hand")
        << "member" << QByteArray("DIFFERENT: member scan_closed\n");
}

void tst_cli_journal::verify_names_the_first_difference() {
    QFETCH(QString, edit);
    QFETCH(QByteArray, out);
    QTemporaryDir dir;
    const QString path = make_event(dir);
    QVERIFY(!path.isEmpty());
    json doc = json::parse(read_all(path).toStdString());
    // Each edit touches the event file alone and makes one difference. For "points", crew 7's
    // first obstacle goes from the journal's 60 to 100; crew 99 was never scanned.
    if (edit == QLatin1String("points"))
        doc["teams"]["7"]["trial"]["points"][0] = 100;
    else if (edit == QLatin1String("crew"))
        doc["teams"]["99"] = json::object();
    else
        doc["scan_closed"] = false;
    write_file(path, QByteArray::fromStdString(event_text(doc)));
    const Ran run = run_cli({QStringLiteral("verify"), path});
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QByteArray());
    // A difference is a result, printed on standard output; an unreadable journal also ends with 1
    // but is reported on standard error.
    QCOMPARE(run.code, 1);
}

void tst_cli_journal::verify_without_a_readable_journal_data() {
    QTest::addColumn<QByteArray>("journal"); // "-": none
    QTest::addColumn<QString>("err");
    QTest::newRow("no journal") << QByteArray("-")
                                << "Registro non leggibile: nessun registro (@JOURNAL@)\n";
    // The first character is a marker the test removes; the 15 bytes left, with no line end, are
    // the count in the message.
    QTest::newRow("a torn last line")
        << QByteArray("+{\"seq\": 6, \"act")
        << "Registro interrotto: l'ultima riga è incompleta (15 byte)\n";
    QTest::newRow("a line that is no entry")
        << QByteArray("+garbage\n")
        << "Registro non leggibile: registro: riga 7 non leggibile (@JOURNAL@)\n";
}

void tst_cli_journal::verify_without_a_readable_journal() {
    QFETCH(QByteArray, journal);
    QFETCH(QString, err);
    QTemporaryDir dir;
    const QString path = make_event(dir);
    QVERIFY(!path.isEmpty());
    const QString journal_file = journal_path(path);
    if (journal == "-") {
        QVERIFY(QFile::remove(journal_file));
    } else {
        // The inner scope closes the file, so the appended bytes are on disk before the snapshot
        // and the run.
        QFile file(journal_file);
        QVERIFY(file.open(QIODevice::Append));
        file.write(journal.mid(1));
    }
    // Taken after the damage, so the comparison below shows that verify leaves a torn or missing
    // journal as it found it.
    const auto before = folder_state(dir.path());
    const Ran run = run_cli({QStringLiteral("verify"), path});
    QCOMPARE(run.out, QByteArray());
    // The path is known only once the temporary folder exists, hence the placeholder; the message
    // shows it with the platform's own separators.
    QCOMPARE(console_text(run.err),
             err.replace(QStringLiteral("@JOURNAL@"), QDir::toNativeSeparators(journal_file)));
    QCOMPARE(run.code, 1);
    QCOMPARE(folder_state(dir.path()), before);
}

void tst_cli_journal::history_formats_data() {
    QTest::addColumn<QStringList>("format");
    QTest::addColumn<QString>("out");
    const QString at = QStringLiteral("2025-11-09T10:31:05+01:00");
    QTest::newRow("text, the default")
        << QStringList()
        << QStringLiteral("0  %1  Inizio registro  -  0 TEAM\n"
                          "1  %1  Scansione  7  scansionato alle 10:31:05\n"
                          "2  %1  Scansione  8  scansionato alle 10:32:00\n"
                          "3  %1  Ostacolo 1  7  ostacolo 1: 0 → 60, KD 2\n"
                          "4  %1  Annullamento  8  TEAM rimosso  (iscritto due volte, \"B\")\n"
                          "5  %1  FINISH SCAN  -  scan_closed: false → true\n")
               .arg(at);
    // A field holding a comma or a quote is quoted, with inner quotes doubled; a missing crew is
    // an empty field here and "-" in the text format.
    QTest::newRow("csv")
        << QStringList{"--format", "csv"}
        << QStringLiteral("seq,at,action,team,change,reason\r\n"
                          "0,%1,Inizio registro,,0 TEAM,\r\n"
                          "1,%1,Scansione,7,scansionato alle 10:31:05,\r\n"
                          "2,%1,Scansione,8,scansionato alle 10:32:00,\r\n"
                          "3,%1,Ostacolo 1,7,\"ostacolo 1: 0 → 60, KD 2\",\r\n"
                          "4,%1,Annullamento,8,TEAM rimosso,\"iscritto due volte, \"\"B\"\"\"\r\n"
                          "5,%1,FINISH SCAN,,scan_closed: false → true,\r\n")
               .arg(at);
}

void tst_cli_journal::history_formats() {
    QFETCH(QStringList, format);
    QFETCH(QString, out);
    QTemporaryDir dir;
    const QString path = make_event(dir);
    QVERIFY(!path.isEmpty());
    const Ran run = run_cli(QStringList{QStringLiteral("history"), path} + format);
    QCOMPARE(run.err, QByteArray());
    // Compared without console_text: CSV lines must end in CR LF and text lines in LF on every
    // platform.
    QCOMPARE(QString::fromUtf8(run.out), out);
    QCOMPARE(run.code, 0);

    const Ran as_json = run_cli(
        {QStringLiteral("history"), path, QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(as_json.code, 0);
    const json rows = json::parse(as_json.out.toStdString());
    // The baseline and five changes, so a row's index equals its sequence number.
    QCOMPARE(rows.size(), 6u);
    QCOMPARE(rows[3]["action"], "Ostacolo 1");
    QCOMPARE(rows[3]["team"], "7");
    QCOMPARE(rows[4]["reason"], "iscritto due volte, \"B\"");
    QVERIFY(rows[0]["team"].is_null());
}

void tst_cli_journal::usage_errors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("history, unknown format") << QStringList{"history", "@FILE@", "--format", "xml"}
                                             << "unknown format 'xml': use text, csv or json";
    QTest::newRow("verify takes no format") << QStringList{"verify", "@FILE@", "--format", "csv"}
                                            << "unknown option '--format' for verify";
    QTest::newRow("verify without FILE") << QStringList{"verify"} << "verify needs FILE";
}

void tst_cli_journal::usage_errors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = make_event(dir);
    // QFETCH made a local copy, so replacing in place leaves the data row as it was.
    for (QString& arg : args)
        arg.replace(QStringLiteral("@FILE@"), path);
    const Ran run = run_cli(args);
    QCOMPARE(run.code, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(console_text(run.err),
             QStringLiteral("tq-ranking-cli: ") + message + QStringLiteral(" (see --help)\n"));
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_cli_journal)
#include "tst_cli_journal.moc"
