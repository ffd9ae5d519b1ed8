// The journal kept ahead of every save, without a window: sequences of changes and
// corrections, after each of which the journal replayed gives the file; Open's cases (changes the
// file lacks, a torn line, a journal of another file); the history in words.
#include "app/change_journal.h"
#include "app/event_session.h"
#include "db/atomic_save.h"
#include "db/event_file.h"
#include "db/event_journal.h"
#include "db/json_read.h"
#include "ranking/ranking.h"
#include "support/test_env.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests a journal of changes that is written ahead of each save of an event file. A small helper
// turns short operation texts into calls on a session whose changes go to a journal, and the tests
// then hold the file's bytes, the journal's entries and the session's document against each other.
// Tests of opening first let one session write both files, end it, alter one of the files, and
// open the event with a second session. Because the journal line comes first, a file that lags
// behind its journal is an expected state, while a journal that does not match the file must be
// left unused. Separate tables pin the words stored in the journal and the hash that ties an entry
// to a file's text.
class tst_change_journal : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: a slot ending in _data fills the table, and the slot without
    // that ending then runs once for each row of it. Renaming one of a pair without the other
    // breaks the link, and the test's QFETCH then finds no data.
    void sequences_data();
    void sequences();
    void entries_hold_the_change();
    void action_names_data();
    void action_names();
    void open_applies_what_the_file_lacks_data();
    void open_applies_what_the_file_lacks();
    void torn_last_line_is_set_aside();
    void journal_of_another_file_is_never_applied_data();
    void journal_of_another_file_is_never_applied();
    void older_event_gets_a_baseline_and_read_only_none();
    void link_at_the_journal_is_refused();
    void start_new_journal_keeps_the_old_one();
    void hash_reads_either_line_break();
    void hash_is_sha256_of_the_lf_text_data();
    void hash_is_sha256_of_the_lf_text();
    void corrections_refused_data();
    void corrections_refused();
    void reopened_crew_stays_in_progress_across_open();
    void worked_example_keeps_its_values_data();
    void worked_example_keeps_its_values();
};

namespace {

// Builds a scan line of 49 characters: three digits of crew number, six of date, forty fixed. For
// crew 7 it begins 007091125. A shorter date shortens the line, which is how "admit 9 0911" comes
// to 47 characters and is refused as incomplete. The figures after the date are the same for each
// crew.
QString crew_line(int crew, const QString& date = QStringLiteral("091125")) {
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) + date +
           QStringLiteral("1238161248450054000001830012000000046263");
}

// The trial's n of 3 fits the three points that the "ok_team" operation records, and the rows 0 to
// 2 that the sequences use.
json criteria() {
    return json{{"accuracy", {{"enabled", true}, {"weight", 1.0}}},
                {"cap", {{"enabled", true}, {"weight", 1.0}}},
                {"speed", {{"enabled", true}, {"weight", 1.0}}},
                {"regularity", {{"enabled", true}, {"weight", 1.0}, {"avg_kmh", 24.0}}},
                {"trial", {{"enabled", true}, {"weight", 1.0}, {"n", 3}}}};
}

// A session with its journal on one event file, driven by short operation texts.
struct Station {
    // The session is given the address of this object's own journal, so a Station has to stay
    // where it was built: a copy's session would still point at the first one's journal.
    explicit Station(const QString& path) : path(path) { session.set_change_log(&journal); }

    // Runs one operation, a name and its arguments split at single spaces, and returns "ok" or the
    // error text. Tests can therefore list operations and expected outcomes side by side.
    // Arguments cannot hold spaces themselves, which is why the reason and the times are fixed in
    // here.
    QString run(const QString& op) {
        const QStringList part = op.split(u' ');
        const QString& name = part.first();
        // A generic lambda, since the session's calls return outcomes of different value types and
        // only ok() and error() are needed from them.
        const auto said = [](const auto& outcome) {
            return outcome.ok() ? QStringLiteral("ok") : outcome.error();
        };
        const QString reason = QStringLiteral("giuria");
        // The allowed date is the one crew_line uses by default, so a plain "scan 7" passes the
        // date check and only an operation that names another date departs from it.
        if (name == QLatin1String("create"))
            return said(session.create({.title = QStringLiteral("Raduno"),
                                        .criteria = criteria(),
                                        .allowed_date = QStringLiteral("091125"),
                                        .setup = {},
                                        .path = path,
                                        .created_at = QStringLiteral("2025-11-09T08:00:00")}));
        // Scans are stamped 09:00:00 and admissions 11:00:00, so the history's text shows by which
        // way a crew came in.
        if (name == QLatin1String("scan"))
            return said(session.accept_scan(
                crew_line(part[1].toInt(), part.size() > 2 ? part[2] : QStringLiteral("091125")),
                QStringLiteral("2025-11-09T09:00:00")));
        if (name == QLatin1String("admit"))
            return said(session.admit(
                crew_line(part[1].toInt(), part.size() > 2 ? part[2] : QStringLiteral("091125")),
                QStringLiteral("2025-11-09T11:00:00"), reason));
        if (name == QLatin1String("crew")) {
            // The crew counts as in progress only once the session has let it in; a refused entry
            // leaves the previous one in place.
            const Outcome<StoredTrial> entered = session.enter_trial_crew(part[1]);
            if (entered.ok())
                in_progress = part[1];
            return said(entered);
        }
        // The row is counted from 0 here but from 1 in the history: "row 7 2 2 60 2" is reported
        // as obstacle 3 going from 0 to 60 with KD 2. Recording a row does not touch in_progress;
        // only "crew" sets it.
        if (name == QLatin1String("row")) // row <team> <row> <state> <points> [kd]
            return said(
                session.conclude_row(part[1],
                                     RowReport{part[2].toInt(), part[3].toInt(), part[4].toInt(),
                                               part.size() > 5 ? part[5].toInt() : 0, 0},
                                     true));
        if (name == QLatin1String("ok_team")) {
            // Cleared before the call, so the crew no longer counts as in progress for a later
            // "void" or "undo", whatever ok_team answers.
            in_progress.clear();
            return said(
                session.ok_team(part[1], OkTeamRecord{{100, 60, 20}, {0, 0, 0}, {0, 0, 0}}));
        }
        // Takes the points from the operation's text, for events whose number of obstacles is not
        // three. The two other lists are zeros of the same length, so nine points give nine zeros
        // in each.
        if (name == QLatin1String("ok_team_as")) { // ok_team_as <team> <points,…>
            in_progress.clear();
            QList<int> points, zeros;
            for (const QString& value : part[2].split(u','))
                points << value.toInt();
            zeros.resize(points.size());
            return said(session.ok_team(part[1], OkTeamRecord{points, zeros, zeros}));
        }
        // Takes the whole scan line as written, for a crew whose figures must differ from those
        // crew_line gives.
        if (name == QLatin1String("admit_line"))
            return said(
                session.admit(part[1], QStringLiteral("2025-11-09T11:00:00"), QStringLiteral("x")));
        if (name == QLatin1String("finish_scan"))
            return said(session.finish_scan());
        if (name == QLatin1String("finish_trial"))
            return said(session.finish_trial());
        if (name == QLatin1String("reopen"))
            return said(session.reopen_trial(part[1], reason));
        // The crew in progress is handed over with the call because the session refuses to void
        // it: after "crew 8", "void 8" answers that TEAM 8 is on the TRIAL.
        if (name == QLatin1String("void"))
            return said(session.void_crew(part[1], reason, in_progress));
        if (name == QLatin1String("undo")) {
            // Undo takes two steps: the journal names the newest change that can be undone, and
            // the session then carries it out or refuses it. With no such change the session is
            // not called at all, and this text stands in for its answer.
            const std::optional<UndoTarget> target = journal.last_undoable();
            if (!target)
                return QStringLiteral("nothing to undo");
            return said(session.undo(*target, in_progress));
        }
        // A directory at the temporary name keeps the save from creating its file there, so the
        // journal gets its line while the event file stays as it was.
        if (name == QLatin1String("block")) // the next saves cannot write the file
            return QDir().mkpath(temporary_name(path)) ? QStringLiteral("ok") : QStringLiteral("?");
        if (name == QLatin1String("unblock"))
            return QDir(temporary_name(path)).removeRecursively() ? QStringLiteral("ok")
                                                                  : QStringLiteral("?");
        // An operation misspelt in a table gives a text that matches neither "ok" nor an expected
        // error, so the test fails instead of passing over it.
        return QStringLiteral("unknown operation ") + op;
    }

    QString path;
    EventSession session;
    ChangeJournal journal;
    // The crew now on the TRIAL, empty for none. Station keeps it and passes it to void_crew and
    // undo, which refuse to act on that crew.
    QString in_progress;
};

// The history's rows as "action|team|change|reason".
QStringList history_of(const QString& path) {
    // A journal that cannot be read gives one row with the error text, so a failed comparison
    // shows the cause rather than an empty list.
    const Outcome<JournalRead> read = read_journal(journal_path(path));
    if (!read.ok())
        return {read.error()};
    QStringList out;
    for (const HistoryRow& row : history_rows(read.value().entries))
        out << QStringLiteral("%1|%2|%3|%4").arg(row.action, row.team, row.change, row.reason);
    return out;
}

// Replaces the whole content. The file is opened without QIODevice::Text, so line breaks reach the
// disk unchanged, as later comparisons of bytes need.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that is missing or cannot be opened reads as empty. Checks that nothing changed therefore
// also work where no file was ever written: empty before, empty after.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The change text of a scan made by the "scan" operation; the time is the one that operation
// passes.
const QString scanned = QStringLiteral("scansionato alle 09:00:00");

} // namespace

// Each row gives the operations, one outcome for each of them, and the history expected at the
// end. A refused operation has an outcome but no history row, and neither has "crew" for a crew
// already scanned, so the history can be shorter than the list of operations.
void tst_change_journal::sequences_data() {
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("history");

    // OK TEAM's row lists every obstacle it changes. The row before had set obstacle 3 to 60, and
    // the record 100, 60, 20 then gives 0 → 100, 0 → 60 and 60 → 20.
    QTest::newRow("scans, rows, OK TEAM, both FINISH steps")
        << QStringList{"create",         "scan 7",    "scan 12",     "crew 7",
                       "row 7 2 2 60 2", "ok_team 7", "finish_scan", "finish_trial"}
        << QStringList{"ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok"}
        << QStringList{"Inizio registro||0 TEAM|",
                       "Scansione|7|" + scanned + "|",
                       "Scansione|12|" + scanned + "|",
                       "Ostacolo 3|7|ostacolo 3: 0 → 60, KD 2|",
                       "OK TEAM|7|ostacolo 1: 0 → 100; ostacolo 2: 0 → 60; ostacolo 3: 60 → 20; "
                       "completato|",
                       "FINISH SCAN||scan_closed: false → true|",
                       "FINISH TRIAL||trial_closed: false → true|"};
    // The first OK TEAM does not mention obstacle 1, because its row had already set it to 100.
    // After the reopening it is recorded as 60, so the second OK TEAM changes only that one back
    // to 100. "reopen 9" is refused and leaves no history row.
    QTest::newRow("reopen after TRIAL's FINISH, re-record, OK TEAM")
        << QStringList{"create",       "scan 7",   "crew 7",       "row 7 0 1 100", "ok_team 7",
                       "finish_trial", "reopen 7", "row 7 0 2 60", "ok_team 7",     "reopen 9"}
        << QStringList{"ok", "ok", "ok", "ok", "ok",
                       "ok", "ok", "ok", "ok", "TEAM 9 non è completato."}
        << QStringList{"Inizio registro||0 TEAM|",
                       "Scansione|7|" + scanned + "|",
                       "Ostacolo 1|7|ostacolo 1: 0 → 100|",
                       "OK TEAM|7|ostacolo 2: 0 → 60; ostacolo 3: 0 → 20; completato|",
                       "FINISH TRIAL||trial_closed: false → true|",
                       "Riapertura TRIAL|7|in corso|giuria",
                       "Ostacolo 1|7|ostacolo 1: 100 → 60|",
                       "OK TEAM|7|ostacolo 1: 60 → 100; completato|"};
    // A voided crew is no longer a duplicate: "scan 8" after "void 8" is accepted as a first scan.
    // The undone void gives the crew its scan back, time included.
    QTest::newRow("void, then undo brings the crew back; a voided crew scanned again")
        << QStringList{"create", "scan 7", "scan 8", "void 7", "undo", "void 8", "scan 8"}
        << QStringList{"ok", "ok", "ok", "ok", "ok", "ok", "ok"}
        << QStringList{"Inizio registro||0 TEAM|",     "Scansione|7|" + scanned + "|",
                       "Scansione|8|" + scanned + "|", "Annullamento|7|TEAM rimosso|giuria",
                       "Annulla|7|" + scanned + "|",   "Annullamento|8|TEAM rimosso|giuria",
                       "Scansione|8|" + scanned + "|"};
    // Once SCAN is finished a scan is refused, yet an admission passes, even with a date that is
    // not the event's. It still keeps the other rules: the same crew twice and a line of 47
    // characters are both refused.
    QTest::newRow("admit past SCAN's FINISH and another date; a second scan still refused")
        << QStringList{"create",         "scan 7",  "finish_scan", "scan 8",
                       "admit 8 101125", "admit 8", "admit 9 0911"}
        << QStringList{"ok",
                       "ok",
                       "ok",
                       "SCAN chiuso — QR rifiutato",
                       "ok",
                       "TEAM 8 già scansionato",
                       "ERRORE: META incompleto: attesi 49 char, ricevuti 47"}
        << QStringList{"Inizio registro||0 TEAM|", "Scansione|7|" + scanned + "|",
                       "FINISH SCAN||scan_closed: false → true|",
                       "Ammissione|8|scansionato alle 11:00:00|giuria"};
    // Entries count from the baseline at 0, so the scan is 1, the row 2, OK TEAM 3 and FINISH SCAN
    // 4. The first undo passes over 4 and takes 3, the next take 2 and 1. An undo is not undone in
    // its turn: the fourth finds nothing left.
    QTest::newRow("undo of each kind, newest first, never a FINISH")
        << QStringList{"create", "scan 7", "crew 7", "row 7 0 1 100", "ok_team 7", "finish_scan",
                       "undo",   "undo",   "undo",   "undo",          "undo"}
        << QStringList{"ok",
                       "ok",
                       "ok",
                       "ok",
                       "ok",
                       "ok",
                       "ok",
                       "ok",
                       "ok",
                       "nothing to undo",
                       "nothing to undo"}
        << QStringList{"Inizio registro||0 TEAM|",
                       "Scansione|7|" + scanned + "|",
                       "Ostacolo 1|7|ostacolo 1: 0 → 100|",
                       "OK TEAM|7|ostacolo 2: 0 → 60; ostacolo 3: 0 → 20; completato|",
                       "FINISH SCAN||scan_closed: false → true|",
                       "Annulla|7|annulla la voce 3; ostacolo 2: 60 → 0; ostacolo 3: 20 → 0; in "
                       "corso|",
                       "Annulla|7|annulla la voce 2; ostacolo 1: 100 → 0|",
                       "Annulla|7|TEAM rimosso|"};
    // The first undo would take back the scan of TEAM 7 while that crew is on the TRIAL, so it is
    // refused and adds no row. The second removes the repeated scan of TEAM 8, which is free.
    // "crew 8" then creates the removed crew anew, and from there on voiding it is refused.
    QTest::newRow("undo refused: the crew changed since, the crew in progress")
        << QStringList{"create", "scan 7", "crew 7", "undo", "row 7 0 1 100", "ok_team 7",
                       "scan 8", "void 8", "scan 8", "undo", "crew 8",        "void 8"}
        << QStringList{"ok", "ok", "ok", "TEAM 7 è in corso sul TRIAL.", "ok", "ok", "ok", "ok",
                       "ok", "ok", "ok", "TEAM 8 è in corso sul TRIAL."}
        << QStringList{"Inizio registro||0 TEAM|",
                       "Scansione|7|" + scanned + "|",
                       "Ostacolo 1|7|ostacolo 1: 0 → 100|",
                       "OK TEAM|7|ostacolo 2: 0 → 60; ostacolo 3: 0 → 20; completato|",
                       "Scansione|8|" + scanned + "|",
                       "Annullamento|8|TEAM rimosso|giuria",
                       "Scansione|8|" + scanned + "|",
                       "Annulla|8|TEAM rimosso|",
                       "Ingresso TRIAL|8|TEAM creato|"};
    // The scans made while the file cannot be written still answer "ok", since their journal lines
    // are down. The save after "unblock" brings the file level again, which the check after each
    // step in sequences() confirms.
    QTest::newRow("failed saves in the middle: journaled first, written by the next save")
        << QStringList{"create", "scan 7", "block", "scan 8", "scan 9", "unblock", "scan 10"}
        << QStringList{"ok", "ok", "ok", "ok", "ok", "ok", "ok"}
        << QStringList{"Inizio registro||0 TEAM|", "Scansione|7|" + scanned + "|",
                       "Scansione|8|" + scanned + "|", "Scansione|9|" + scanned + "|",
                       "Scansione|10|" + scanned + "|"};
}

void tst_change_journal::sequences() {
    QFETCH(QStringList, ops);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, history);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    Station station(path);
    QStringList seen;
    for (const QString& op : ops) {
        // Outcomes are only collected here and compared after the loop, so a journal that
        // disagrees with the file is reported first, at the operation that caused it.
        seen << station.run(op);
        // These two only put up and take away the obstacle to saving; the session sees no change.
        if (op == QLatin1String("block") || op == QLatin1String("unblock"))
            continue;
        // After every step the journal replayed is the file, unless the file is behind.
        const VerifyReport report = verify_event_journal(path);
        // While saves fail, the file must be reported as different from the journal. Accepting
        // "OK" here would hide a verification that misses a file left behind.
        if (station.session.file_behind())
            QVERIFY2(report.message.startsWith(QLatin1String("DIFFERENT: ")),
                     qPrintable(op + ": " + report.message));
        else
            QVERIFY2(report.ok, qPrintable(op + ": " + report.message));
    }
    QCOMPARE(seen, outcomes);
    QCOMPARE(history_of(path), history);
    // The journal rebuilds the document the session holds.
    const Outcome<JournalRead> read = read_journal(journal_path(path));
    QVERIFY(read.ok());
    // Replaying starts from the entries alone, so equal texts show that they hold enough to
    // rebuild the document without the event file.
    const Outcome<json> rebuilt = replay_journal(read.value().entries);
    QVERIFY(rebuilt.ok());
    QCOMPARE(QString::fromStdString(event_text(rebuilt.value())),
             QString::fromStdString(event_text(*station.session.document())));
}

void tst_change_journal::action_names_data() {
    QTest::addColumn<ChangeKind>("kind");
    QTest::addColumn<QString>("action"); // as journals already written hold it
    // Several actions differ from the kind's own name: opened is stored as "migrate", created as
    // "baseline", voided as "void", and both cleared and sim as "change". An action therefore does
    // not always lead back to a single kind.
    const std::pair<ChangeKind, const char*> rows[] = {
        {ChangeKind::scan, "scan"},
        {ChangeKind::trial_crew, "trial_crew"},
        {ChangeKind::trial_row, "trial_row"},
        {ChangeKind::ok_team, "ok_team"},
        {ChangeKind::finish_scan, "finish_scan"},
        {ChangeKind::finish_trial, "finish_trial"},
        {ChangeKind::criteria, "criteria"},
        {ChangeKind::setup, "setup"},
        {ChangeKind::opened, "migrate"},
        {ChangeKind::created, "baseline"},
        {ChangeKind::cleared, "change"},
        {ChangeKind::sim, "change"},
        {ChangeKind::reopen_trial, "reopen_trial"},
        {ChangeKind::voided, "void"},
        {ChangeKind::admit, "admit"},
        {ChangeKind::undo, "undo"},
    };
    for (const auto& [kind, action] : rows)
        QTest::newRow(change_kind_name(kind)) << kind << QString::fromLatin1(action);
}

// The journal's actions are its file's words: a change of the kinds' names leaves them.
void tst_change_journal::action_names() {
    QFETCH(ChangeKind, kind);
    QFETCH(QString, action);
    QCOMPARE(QLatin1String(journal_action(kind)), action);
}

// Checks the stored JSON itself rather than its wording in the history: what an entry holds before
// and after a scan, a void and the undo of that void.
void tst_change_journal::entries_hold_the_change() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    Station station(path);
    QCOMPARE(station.run(QStringLiteral("create")), QStringLiteral("ok"));
    QCOMPARE(station.run(QStringLiteral("scan 12")), QStringLiteral("ok"));
    QCOMPARE(station.run(QStringLiteral("void 12")), QStringLiteral("ok"));
    QCOMPARE(station.run(QStringLiteral("undo")), QStringLiteral("ok"));
    const Outcome<JournalRead> read = read_journal(journal_path(path));
    QVERIFY(read.ok());
    const std::vector<json>& e = read.value().entries;
    // Four operations give four entries: the baseline is number 0 and the changes are 1 to 3. This
    // is also why the verification below speaks of 3 changes.
    QCOMPARE(int(e.size()), 4);
    QCOMPARE(e[0]["action"], "baseline");
    // A null "before" means there was nothing earlier: no event for the baseline, no crew for the
    // scan. A void is the mirror case, with null in "after".
    QVERIFY(e[0]["before"].is_null());
    QCOMPARE(e[0]["after"]["event_title"], "Raduno");
    QCOMPARE(e[1]["seq"], 1);
    QCOMPARE(e[1]["action"], "scan");
    QCOMPARE(e[1]["team"], "12");
    QVERIFY(e[1]["before"].is_null());
    QCOMPARE(e[1]["after"]["scanned_at"], "2025-11-09T09:00:00");
    // Values of the document that lie outside the crew, such as the scan count, are kept apart
    // under "members".
    QCOMPARE(e[1]["members"]["after"]["scan_count"], 1);
    // Local time with its offset.
    const QString at = QString::fromStdString(e[1]["at"].get<std::string>());
    QVERIFY2(
        QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$)"))
            .match(at)
            .hasMatch(),
        qPrintable(at));
    QCOMPARE(e[2]["action"], "void");
    QCOMPARE(e[2]["reason"], "giuria");
    QVERIFY(e[2]["after"].is_null());
    // The void keeps the crew exactly as the scan left it, and that is what lets the undo put back
    // the same value.
    QCOMPARE(e[2]["before"], e[1]["after"]);
    QCOMPARE(e[3]["action"], "undo");
    // Points at the number of the entry undone: the void is entry 2.
    QCOMPARE(e[3]["undoes"], 2);
    QCOMPARE(e[3]["after"], e[1]["after"]);
    // The last entry's hash is the file's.
    QCOMPARE(QString::fromStdString(e[3]["doc"].get<std::string>()), text_hash(read_all(path)));
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 3 changes, file and journal agree"));
}

void tst_change_journal::open_applies_what_the_file_lacks_data() {
    QTest::addColumn<bool>("apply");
    QTest::newRow("Yes: applied") << true;
    QTest::newRow("No: the file as it is, the journal untouched") << false;
}

void tst_change_journal::open_applies_what_the_file_lacks() {
    QFETCH(bool, apply);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // Filled inside the block below and used after it, so that the first Station is gone before
    // the file is put back to this older state.
    QByteArray after_one;
    {
        Station station(path);
        QCOMPARE(station.run(QStringLiteral("create")), QStringLiteral("ok"));
        QCOMPARE(station.run(QStringLiteral("scan 7")), QStringLiteral("ok"));
        after_one = read_all(path);
        QCOMPARE(station.run(QStringLiteral("scan 8")), QStringLiteral("ok"));
        QCOMPARE(station.run(QStringLiteral("row 8 0 1 100")), QStringLiteral("ok"));
    }
    // A crash between the journal and the file, twice over: the file holds one crew.
    write_file(path, after_one);
    // The journal now holds entries 0 to 3 while the file matches entry 1, the scan of TEAM 7.
    // Entries 2 and 3 are what the file lacks, hence the 2 passed to the question.
    const QByteArray journal_before = read_all(journal_path(path));
    Outcome<EventFile> file = open_event_file(path);
    QVERIFY(file.ok());
    Station station(path);
    QList<int> asked;
    // The question has to be set before open(), which is where it is asked. The list records each
    // call, so the comparison below also shows that it was asked exactly once.
    station.journal.set_ask([&](int pending) {
        asked << pending;
        return apply;
    });
    QVERIFY(station.session.open(path, std::move(file).value(), false, {}).ok());
    QCOMPARE(asked, QList<int>{2});
    QCOMPARE(pending_changes_question(2),
             QStringLiteral("Il registro contiene 2 modifiche non presenti nel file. Applicarle?"));
    // A file that is merely behind is not a mismatch, whichever way the question is answered.
    QVERIFY(station.journal.last_opening().incoherent.isEmpty());
    const json& teams = station.session.document()->at("teams");
    QCOMPARE(teams.contains("8"), apply);
    QCOMPARE(station.session.scan_count(), apply ? 2 : 1);
    // When applied, the journal goes on: entries 2 and 3 stay, opening adds its own as entry 4,
    // and "scan 9" becomes entry 5, hence 5 changes.
    if (apply) {
        QCOMPARE(station.run(QStringLiteral("scan 9")), QStringLiteral("ok"));
        // Open's migration closed the crew with a row: an entry of its own.
        QCOMPARE(history_of(path).at(4), QStringLiteral("Aggiornamento del file||TEAM|"));
        QCOMPARE(verify_event_journal(path).message,
                 QStringLiteral("OK: 5 changes, file and journal agree"));
    } else {
        // After a "No" the event can still be worked on, but the journal is inactive. A line added
        // now would follow changes that the file never received.
        QCOMPARE(station.run(QStringLiteral("scan 9")), QStringLiteral("ok"));
        QCOMPARE(read_all(journal_path(path)), journal_before);
        QVERIFY(!station.journal.active());
    }
}

void tst_change_journal::torn_last_line_is_set_aside() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    {
        Station station(path);
        QCOMPARE(station.run(QStringLiteral("create")), QStringLiteral("ok"));
        QCOMPARE(station.run(QStringLiteral("scan 7")), QStringLiteral("ok"));
    }
    const QString journal = journal_path(path);
    const QByteArray whole = read_all(journal);
    {
        // Appends the start of a line with no line break at its end, as a write cut off midway
        // would leave it. The fragment is 24 bytes long, the number the verification names.
        QFile file(journal);
        QVERIFY(file.open(QIODevice::Append));
        file.write("{\"seq\": 2, \"action\": \"sc");
    }
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("Registro interrotto: l'ultima riga è incompleta (24 byte)"));
    // Verification above only reported the fragment; it is the opening that moves it to a file of
    // its own.
    Outcome<EventFile> file = open_event_file(path);
    QVERIFY(file.ok());
    Station station(path);
    QVERIFY(station.session.open(path, std::move(file).value(), false, {}).ok());
    // The fragment does not count as a change that the file lacks. The entries before it already
    // match the file, so nothing is pending.
    QCOMPARE(station.journal.last_opening().pending, 0);
    QVERIFY(station.journal.last_opening().incoherent.isEmpty());
    QCOMPARE(station.journal.note(),
             QStringLiteral("Registro: l'ultima riga interrotta è stata spostata in %1")
                 .arg(QDir::toNativeSeparators(torn_path(journal))));
    QCOMPARE(read_all(torn_path(journal)), QByteArray("{\"seq\": 2, \"action\": \"sc"));
    // The next line has to start where the whole lines ended. If the fragment were still there,
    // the new entry's brace would follow it directly and give "sc{, which the check below looks
    // for.
    QCOMPARE(station.run(QStringLiteral("scan 8")), QStringLiteral("ok"));
    // Cut off before the next line.
    QVERIFY(read_all(journal).startsWith(whole));
    QVERIFY(!read_all(journal).contains("\"sc{"));
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 2 changes, file and journal agree"));
}

void tst_change_journal::journal_of_another_file_is_never_applied_data() {
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<QString>("banner");
    // Each line here is readable, but the only hash, "00", is not the file's, so there is no entry
    // from which the file could be brought up to date.
    QTest::newRow("no entry holds the file")
        << QByteArray("{\"seq\":0,\"action\":\"baseline\",\"team\":null,\"before\":null,"
                      "\"after\":{},\"doc\":\"00\"}\n")
        << "Registro non coerente con il file: nessuna voce corrisponde al file "
           "(raduno.tqr.journal)";
    QTest::newRow("a line that is no entry")
        << QByteArray("{\"seq\":0,\"action\":\"baseline\"}\nnot json\n{\"seq\":1}\n")
        << "Registro non coerente con il file: registro: riga 2 non leggibile";
}

void tst_change_journal::journal_of_another_file_is_never_applied() {
    QFETCH(QByteArray, journal);
    QFETCH(QString, banner);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    {
        Station station(path);
        QCOMPARE(station.run(QStringLiteral("create")), QStringLiteral("ok"));
        QCOMPARE(station.run(QStringLiteral("scan 7")), QStringLiteral("ok"));
    }
    // Puts a foreign journal beside a valid event file. The Station that wrote both is already
    // gone, so nothing is held in memory from the real one.
    write_file(journal_path(path), journal);
    Outcome<EventFile> file = open_event_file(path);
    QVERIFY(file.ok());
    Station station(path);
    QVERIFY(station.session.open(path, std::move(file).value(), false, {}).ok());
    QCOMPARE(station.journal.last_opening().incoherent, banner);
    QCOMPARE(station.journal.last_opening().pending, 0);
    // Work on the event goes on without the journal. The comparison after it shows that the
    // foreign journal's bytes are left as they were.
    QCOMPARE(station.run(QStringLiteral("scan 8")), QStringLiteral("ok"));
    QCOMPARE(read_all(journal_path(path)), journal); // no line added
    QVERIFY(!station.journal.active());
    // A new journal begins from the file.
    QVERIFY(station.journal.start_new(path, *station.session.document()).ok());
    QCOMPARE(station.run(QStringLiteral("scan 9")), QStringLiteral("ok"));
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 1 changes, file and journal agree"));
}

void tst_change_journal::older_event_gets_a_baseline_and_read_only_none() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    {
        // No change log is set on this session, so it writes the event file alone. This gives an
        // event without a journal, as the next check confirms.
        EventSession plain; // a station without a journal wrote it
        QVERIFY(plain
                    .create({.title = QStringLiteral("Raduno"),
                             .criteria = criteria(),
                             .allowed_date = QStringLiteral("091125"),
                             .setup = {},
                             .path = path,
                             .created_at = QStringLiteral("2025-11-09T08:00:00")})
                    .ok());
    }
    QVERIFY(!QFileInfo::exists(journal_path(path)));
    {
        // The third argument of open() asks for reading only. This comes before the normal opening
        // on purpose: once a journal exists, the test could no longer see that a reader creates
        // none.
        Outcome<EventFile> file = open_event_file(path);
        Station station(path);
        QVERIFY(
            station.session.open(path, std::move(file).value(), true, QStringLiteral("x")).ok());
        QVERIFY(!QFileInfo::exists(journal_path(path))); // a read-only event writes none
    }
    Outcome<EventFile> file = open_event_file(path);
    Station station(path);
    QVERIFY(station.session.open(path, std::move(file).value(), false, {}).ok());
    // Opening for writing has created a journal holding just the baseline, which counts as 0
    // changes; the scan that follows is the first.
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 0 changes, file and journal agree"));
    QCOMPARE(station.run(QStringLiteral("scan 3")), QStringLiteral("ok"));
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 1 changes, file and journal agree"));
}

void tst_change_journal::link_at_the_journal_is_refused() {
#ifdef Q_OS_WIN
    QSKIP("links are POSIX's here");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    write_file(target, "kept\n");
    // QFile::link makes a symbolic link on these platforms, so a write that followed it would end
    // up in the target file.
    QVERIFY(QFile::link(target, journal_path(path)));
    Station station(path);
    // Refused like a link at the event file's temporary name: nothing written through it, and
    // the event file not written either.
    QCOMPARE(station.run(QStringLiteral("create")),
             QDir::toNativeSeparators(journal_path(path)) +
                 QStringLiteral(": non è un file ordinario: tipo sconosciuto"));
    QCOMPARE(read_all(target), QByteArray("kept\n"));
    // The event file is missing because the journal is written first: when that fails, the save
    // does not go on to the file.
    QVERIFY(!QFileInfo::exists(path));
#endif
}

void tst_change_journal::start_new_journal_keeps_the_old_one() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    Station station(path);
    QCOMPARE(station.run(QStringLiteral("create")), QStringLiteral("ok"));
    QCOMPARE(station.run(QStringLiteral("scan 7")), QStringLiteral("ok"));
    const QByteArray old = read_all(journal_path(path));
    QVERIFY(station.journal.start_new(path, *station.session.document()).ok());
    // The pattern asks for a further dot and ending after the journal's name, so it finds the
    // journal set aside and not the new one in use.
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("raduno.tqr.journal.*")});
    QCOMPARE(kept.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral(R"(^raduno\.tqr\.journal\.\d{8}-\d{6}$)"))
                .match(kept.first())
                .hasMatch());
    QCOMPARE(read_all(dir.filePath(kept.first())), old);
    // The scan is no longer a row of its own: it is part of the new baseline, which therefore
    // begins with 1 TEAM, and the count of changes starts again from 0.
    QCOMPARE(history_of(path), QStringList{"Inizio registro||1 TEAM|"});
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 0 changes, file and journal agree"));
}

void tst_change_journal::hash_reads_either_line_break() {
    // A file whose line breaks were turned from LF to CR LF must still match its journal entry.
    // The next check guards the other side: a changed value has to give another hash.
    QCOMPARE(text_hash("{\r\n  \"a\": 1\r\n}"), text_hash("{\n  \"a\": 1\n}"));
    QVERIFY(text_hash("{\n  \"a\": 1\n}") != text_hash("{\n  \"a\": 2\n}"));
    QCOMPARE(text_hash(""),
             QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

void tst_change_journal::hash_is_sha256_of_the_lf_text_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("hash"); // empty: SHA-256 of the text with CR LF read as LF
    QTest::newRow("abc") << QByteArray("abc")
                         << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    // These 56 bytes no longer leave room in one 64-byte block for SHA-256's padding and length,
    // so a second block is needed.
    QTest::newRow("two blocks")
        << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
        << "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
    // A million bytes are exactly 15625 blocks of 64, so the padding falls in a block of its own
    // after them.
    QTest::newRow("a million a")
        << QByteArray(1000000, 'a')
        << "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
    QTest::newRow("CR alone is kept") << QByteArray("a\rb\rc") << QString();
    // Only a CR directly before an LF is dropped. The seven bytes a CR CR LF b CR LF become the
    // five bytes a CR LF b LF; the pair that this leaves is not converted again.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb\r\n") << QString();
    QByteArray large;
    // Three line breaks in each of 40000 entries, with numbers of changing length between them, so
    // that the CR LF pairs fall at many different positions in the text.
    for (int i = 0; i < 40000; ++i)
        large += "  \"" + QByteArray::number(i) + "\": [\r\n    " + QByteArray::number(i % 101) +
                 "\r\n  ],\r\n";
    QTest::newRow("a large event's text, CR LF") << large << QString();
}

// Open and verify compare hashes written by either platform's build, so every build must give
// SHA-256 itself.
void tst_change_journal::hash_is_sha256_of_the_lf_text() {
    QFETCH(QByteArray, text);
    QFETCH(QString, hash);
    // Rows without a hash get theirs from Qt's own SHA-256 over the converted text. The rows with
    // a literal hash do not depend on Qt's result.
    if (hash.isEmpty()) {
        QByteArray lf = text;
        lf.replace("\r\n", "\n");
        hash =
            QString::fromLatin1(QCryptographicHash::hash(lf, QCryptographicHash::Sha256).toHex());
    }
    QCOMPARE(text_hash(text), hash);
}

namespace {

// The six columns as "title: team value | …".
QStringList columns_of(const json& doc) {
    QStringList out;
    for (const auto& [id, column] : screen_ranking_columns(doc)) {
        QStringList rows;
        // Seventeen significant digits are enough to tell any two doubles apart, so comparing
        // these strings compares the scores exactly and not after rounding.
        for (const RankingRow& row : column)
            rows << row.team + u' ' + QString::number(row.value, 'g', 17);
        out << ranking_column_title(id) + QStringLiteral(": ") + rows.join(QStringLiteral(" | "));
    }
    return out;
}

} // namespace

void tst_change_journal::corrections_refused_data() {
    QTest::addColumn<QString>("state"); // none, read_only, sim, open
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("message");
    // Each of the four corrections is tried in each of three states that forbid it, which gives
    // twelve rows. Within one state the message is the same whichever correction is asked for.
    for (const QString& op : {QStringLiteral("reopen 7"), QStringLiteral("void 7"),
                              QStringLiteral("admit 7"), QStringLiteral("undo")}) {
        QTest::addRow("%s without an event", qPrintable(op))
            << "none" << op << QStringLiteral("Nessun evento aperto.");
        QTest::addRow("%s read-only", qPrintable(op))
            << "read_only" << op << QStringLiteral("Evento in sola lettura.");
        QTest::addRow("%s in SIM", qPrintable(op))
            << "sim" << op << QStringLiteral("Non disponibile in SIM.");
    }
    // TEAM 7 has only been scanned in this state and OK TEAM was never given, so there is no
    // completed trial to reopen.
    QTest::newRow("reopen of a crew in progress")
        << "open"
        << "reopen 7" << QStringLiteral("TEAM 7 non è completato.");
    QTest::newRow("void of a crew unknown") << "open"
                                            << "void 70" << QStringLiteral("TEAM 70 non trovato.");
    // "void_unreasoned" and "void_long" are not operations of Station, which always gives a
    // reason. corrections_refused() recognises them by "void_" and calls the session itself.
    QTest::newRow("reason missing")
        << "open"
        << "void_unreasoned 7" << QStringLiteral("Motivo richiesto (da 1 a 200 caratteri).");
    QTest::newRow("reason too long")
        << "open"
        << "void_long 7" << QStringLiteral("Motivo richiesto (da 1 a 200 caratteri).");
}

void tst_change_journal::corrections_refused() {
    QFETCH(QString, state);
    QFETCH(QString, op);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    Station station(path);
    // Built by hand because Station's "undo" asks the journal first, and without an event it would
    // answer "nothing to undo" before the session could refuse.
    const std::optional<UndoTarget> undo_seven = UndoTarget{.seq = 1,
                                                            .kind = ChangeKind::scan,
                                                            .team = QStringLiteral("7"),
                                                            .before = {},
                                                            .after = {},
                                                            .at = {}};
    // Apart from "none", each state starts from the same event with TEAM 7 scanned. A refusal then
    // comes from the state, not from a missing crew.
    if (state != QLatin1String("none")) {
        QCOMPARE(station.run(QStringLiteral("create")), QStringLiteral("ok"));
        QCOMPARE(station.run(QStringLiteral("scan 7")), QStringLiteral("ok"));
    }
    if (state == QLatin1String("read_only"))
        station.session.set_view_only(true, QStringLiteral("altra stazione"));
    if (state == QLatin1String("sim")) {
        QVERIFY(station.session.new_event().ok());
        QVERIFY(station.session.sim_on(QStringLiteral("Prova"), QStringLiteral("010100")).ok());
    }
    // Taken after the state is set up and before the correction, so that the comparisons at the
    // end see only what the refused call did. The document is copied as text, since the session's
    // own could change in place; with no event it is empty.
    const QByteArray file = read_all(path), journal = read_all(journal_path(path));
    const std::string doc = station.session.document() ? station.session.document()->dump() : "";
    QString said;
    if (op == QLatin1String("undo"))
        said = station.session.undo(*undo_seven, {}).error();
    else if (op.startsWith(QLatin1String("void_")))
        said = station.session
                   .void_crew(QStringLiteral("7"),
                              op.startsWith(QLatin1String("void_long")) ? QString(201, u'x')
                                                                        : QStringLiteral("  "),
                              {})
                   .error();
    else
        said = station.run(op);
    QCOMPARE(said, message);
    QCOMPARE(read_all(path), file);
    QCOMPARE(read_all(journal_path(path)), journal);
    QCOMPARE(station.session.document() ? station.session.document()->dump() : "", doc);
}

void tst_change_journal::reopened_crew_stays_in_progress_across_open() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    {
        Station station(path);
        for (const char* op : {"create", "scan 7", "crew 7", "row 7 0 1 100", "ok_team 7",
                               "finish_trial", "reopen 7"})
            QCOMPARE(station.run(QString::fromLatin1(op)), QStringLiteral("ok"));
    }
    Outcome<EventFile> file = open_event_file(path);
    QVERIFY(file.ok());
    Station station(path);
    QVERIFY(station.session.open(path, std::move(file).value(), false, {}).ok());
    // Opening normally completes a crew that has rows, as open_applies_what_the_file_lacks()
    // shows. This crew has rows too but was reopened, and it has to come back uncompleted, with
    // its mark still in the file.
    QVERIFY(!trial_completed(*station.session.document(), QStringLiteral("7")));
    QCOMPARE(station.session.document()->at("teams").at("7").at("reopened"), true);
    // Only that crew can be recorded on the closed TRIAL; OK TEAM ends the correction.
    QCOMPARE(station.run(QStringLiteral("row 8 0 1 100")), QStringLiteral("TRIAL chiuso"));
    QCOMPARE(station.run(QStringLiteral("row 7 1 1 100")), QStringLiteral("ok"));
    QCOMPARE(station.run(QStringLiteral("ok_team 7")), QStringLiteral("ok"));
    QVERIFY(!station.session.document()->at("teams").at("7").contains("reopened"));
    QCOMPARE(station.run(QStringLiteral("row 7 2 1 100")), QStringLiteral("TRIAL chiuso"));
    // The first Station left changes 1 to 5: scan, row, OK TEAM, FINISH TRIAL and reopening. The
    // row and OK TEAM here are 6 and 7. The opening and the two refused rows added none.
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 7 changes, file and journal agree"));
}

// Each row changes a crew and then brings back the same values, so the rankings must end where
// they began. The nine points in "ok_team_as" are those of an event with nine obstacles.
void tst_change_journal::worked_example_keeps_its_values_data() {
    QTest::addColumn<QStringList>("ops");
    QTest::newRow("reopen after TRIAL's FINISH, re-record, OK TEAM")
        << QStringList{"reopen 12", "row 12 1 1 59", "ok_team_as 12 100,59,0,20,0,0,0,0,0"};
    QTest::newRow("void, undo") << QStringList{"void 12", "undo"};
    // TEAM 31 comes back with a full line of 49 characters, written out because crew_line's fixed
    // figures would not restore this crew's own results. The literal is split in two only to fit
    // the width; the parts join without a gap.
    QTest::newRow("void, admitted again past SCAN's FINISH")
        << QStringList{"void 31", "admit_line 031091125100000101820020009000300001000000008224"
                                  "5"};
}

void tst_change_journal::worked_example_keeps_its_values() {
    QFETCH(QStringList, ops);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(
        QFile::copy(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")), path));
    // QFile::copy also copies the permissions, and the test data may be read-only. The session
    // needs a file it can save.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Computed from the copied file before any session has opened it, so the next comparisons also
    // show that opening alone leaves the rankings as they were.
    const QStringList expected = columns_of(json::parse(read_all(path).toStdString()));
    // Fixes one column to literal values. Without it, a change in the ranking itself would alter
    // both sides of the later comparisons and go unnoticed.
    QCOMPARE(expected.first(), QStringLiteral("FinalScore: 7 118.75 | 12 1009.5 | 31 1520"));
    Outcome<EventFile> file = open_event_file(path);
    QVERIFY(file.ok());
    Station station(path);
    QVERIFY(station.session.open(path, std::move(file).value(), false, {}).ok());
    QCOMPARE(columns_of(*station.session.document()), expected);
    for (const QString& op : ops) {
        QCOMPARE(station.run(op), QStringLiteral("ok"));
        // Checked after each operation, so a mismatch in the middle is caught even if the last
        // operation would even it out.
        QVERIFY2(verify_event_journal(path).ok, qPrintable(verify_event_journal(path).message));
    }
    QCOMPARE(columns_of(*station.session.document()), expected);
    // The file is read again from disk, because the session's document could be right while the
    // saved one is not.
    QCOMPARE(columns_of(json::parse(read_all(path).toStdString())), expected);
}

// Runs the slots with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// declared in this source file, which is why moc's output is included after it.
QTEST_GUILESS_MAIN(tst_change_journal)
#include "tst_change_journal.moc"
