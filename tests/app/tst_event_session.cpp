// The owner of the open event without a window: sequences of operations, and what each leaves
// in the document, on disk, in the stage and in the signals.
#include "app/event_session.h"
#include "db/event_file.h"
#include "db/event_limits.h"
#include "db/file_platform.h"
#include "db/json_read.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The tests drive a session through run(), which turns each operation into a line of text, and
// read its signals through Recorder or a QSignalSpy. Each test, and each data row, has its own
// session and temporary folder, so nothing carries over.
class tst_event_session : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data suffix first, then runs the test of the same name once
    // for each row it made.
    void operation_sequences_data();
    void operation_sequences();
    void failed_save_keeps_the_change_and_the_next_save_writes_it();
    void change_log_sees_each_change_before_its_save();
    void change_past_a_limit_is_withdrawn_whole_data();
    void change_past_a_limit_is_withdrawn_whole();
};

namespace {

// There is no default case, so a compiler can warn when a kind is added without a name. The text
// after the switch covers a value outside the enum.
const char* stage_name(EventStage::Kind kind) {
    switch (kind) {
    case EventStage::no_event:
        return "no_event";
    case EventStage::simulation:
        return "simulation";
    case EventStage::scan_open_trial_open:
        return "scan_open_trial_open";
    case EventStage::scan_open_trial_closed:
        return "scan_open_trial_closed";
    case EventStage::scan_closed_trial_open:
        return "scan_closed_trial_open";
    case EventStage::closed:
        return "closed";
    }
    return "?";
}

// The META line of crew `crew` on 09/11/25 (or `date`).
QString crew_line(int crew, const QString& date = QStringLiteral("091125")) {
    // The number is padded to three digits, so crew 7 gives 007 and then the date. A crew above
    // 999 would be wider and push the date out of its place. The rest is the same for every crew,
    // so two lines differ only in crew and date.
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) + date +
           QStringLiteral("1238161248450054000001830012000000046263");
}

// Of the criteria besides TRIAL, `others` switches only accuracy; cap, speed and regularity stay
// off. So (true, false) means TRIAL alone and (false, true) means accuracy alone.
json criteria(bool trial, bool others) {
    return json{{"accuracy", {{"enabled", others}, {"weight", 1.0}}},
                {"cap", {{"enabled", false}, {"weight", 1.0}}},
                {"speed", {{"enabled", false}, {"weight", 1.0}}},
                {"regularity", {{"enabled", false}, {"weight", 1.0}, {"avg_kmh", 24.5}}},
                {"trial", {{"enabled", trial}, {"weight", 1.0}, {"n", 3}}}};
}

// Records every signal of a session as one line each.
struct Recorder {
    QStringList lines;
    // The lambdas capture this and have no context object, so they run directly at each emission
    // and stay connected as long as the session lives. The lines are therefore in emission order,
    // and a Recorder must not be copied, moved or outlived by a signal.
    explicit Recorder(EventSession& session) {
        QObject::connect(
            &session, &EventSession::changed, [this](ChangeKind kind, const QString& team) {
                // The team is added only when there is one: a scan gives "changed scan 7", a
                // FINISH just "changed finish_scan".
                lines << (QStringLiteral("changed ") + QLatin1String(change_kind_name(kind)) +
                          (team.isEmpty() ? QString() : QStringLiteral(" ") + team));
            });
        QObject::connect(&session, &EventSession::save_failed, [this](const QString& reason) {
            lines << QStringLiteral("save_failed ") + reason;
        });
        QObject::connect(&session, &EventSession::change_withdrawn, [this](const QString& reason) {
            lines << QStringLiteral("withdrawn ") + reason;
        });
        QObject::connect(&session, &EventSession::stage_changed, [this](const EventStage& stage) {
            lines << QStringLiteral("stage ") + QLatin1String(stage_name(stage.kind));
        });
    }
};

// Another program rewrites the event file: every later save refuses.
void rewrite_behind(const QString& path) {
    QFile file(path);
    // In a helper, a failed QVERIFY marks the test as failed but returns only from the helper; the
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This is valid JSON, but not what the session wrote. The text reaches the disk when `file` is
    // destroyed at the end of the function, before the next operation runs.
    file.write("{\"version\": 1, \"teams\": {}}");
}

// Runs one operation named by `op` on `session`; returns "ok" or the failure's message.
QString run(EventSession& session, const QString& op, const QString& path) {
    // The first word is the operation and the rest are its arguments, read by position without a
    // length check unless optional. "scan 7 101125" gives the crew and then the date.
    const QStringList part = op.split(u' ');
    const QString& name = part.first();
    // Generic, so it takes an Outcome of whatever type and drops its value. Operations whose value
    // matters to a row build their own text below.
    const auto said = [](const auto& outcome) {
        return outcome.ok() ? QStringLiteral("ok") : outcome.error();
    };
    if (name == QStringLiteral("create") || name == QStringLiteral("create_trial_only") ||
        name == QStringLiteral("create_no_trial")) {
        // The three names differ only in their criteria: "create" has TRIAL and accuracy, the
        // other two leave out one of them. The allowed date is the default one of crew_line(), so
        // a scan without a date argument is accepted. Fixed times keep the document the same at
        // each run.
        NewEvent event{.title = QStringLiteral("Raduno"),
                       .criteria = criteria(name != QStringLiteral("create_no_trial"),
                                            name != QStringLiteral("create_trial_only")),
                       .allowed_date = QStringLiteral("091125"),
                       .setup = {},
                       .path = path,
                       .created_at = QStringLiteral("2025-11-09T08:00:00")};
        if (part.size() > 1 && part[1] == QStringLiteral("untitled"))
            event.title.clear();
        return said(session.create(event));
    }
    if (name == QStringLiteral("scan")) {
        const Outcome<ScanAccepted> accepted = session.accept_scan(
            crew_line(part[1].toInt(), part.size() > 2 ? part[2] : QStringLiteral("091125")),
            QStringLiteral("2025-11-09T09:00:00"));
        if (!accepted.ok())
            return accepted.error();
        // A scan has three results: the refusal's text, "ok 7" when the crew is in the file, and
        // "unsaved 8" when the crew was accepted but its save failed.
        return accepted.value().saved ? QStringLiteral("ok ") + accepted.value().team
                                      : QStringLiteral("unsaved ") + accepted.value().team;
    }
    if (name == QStringLiteral("crew")) {
        const Outcome<StoredTrial> entered = session.enter_trial_crew(part[1]);
        if (!entered.ok())
            return entered.error();
        // "completed" tells a crew that already had its OK TEAM from one still to be judged, so a
        // row can show that the stored trial came back.
        return entered.value().completed ? QStringLiteral("ok completed") : QStringLiteral("ok");
    }
    if (name == QStringLiteral("row")) // row <team> <row> <state> <points>
        return said(session.conclude_row(
            part[1], RowReport{part[2].toInt(), part[3].toInt(), part[4].toInt(), 0, 0}, true));
    if (name == QStringLiteral("ok_team"))
        return said(session.ok_team(part[1], OkTeamRecord{{100, 60, 20}, {0, 0, 0}, {0, 0, 0}}));
    if (name == QStringLiteral("finish_scan"))
        return said(session.finish_scan());
    if (name == QStringLiteral("finish_trial"))
        return said(session.finish_trial());
    // These criteria have TRIAL on and accuracy off, which differs from what "create" gives.
    if (name == QStringLiteral("criteria"))
        return said(session.set_criteria(criteria(true, false)));
    if (name == QStringLiteral("setup"))
        return said(session.set_setup(TrialSetup{}));
    if (name == QStringLiteral("sim_on"))
        return said(session.sim_on(QStringLiteral("Prova"), QStringLiteral("010100")));
    if (name == QStringLiteral("sim_off"))
        return said(session.sim_off());
    if (name == QStringLiteral("new"))
        return said(session.new_event());
    if (name == QStringLiteral("reopen")) {
        Outcome<EventFile> file = open_event_file(path);
        // A file that can't be read ends the operation here, before the session is asked to open
        // anything.
        if (!file.ok())
            return file.error();
        const bool view_only = part.size() > 1 && part[1] == QStringLiteral("view_only");
        // The contents are moved out of `file`, which must not be used after this call.
        const Outcome<EventView> opened = session.open(path, std::move(file).value(), view_only,
                                                       QStringLiteral("altra stazione"));
        return opened.ok() ? QStringLiteral("ok %1 crews").arg(opened.value().scan_count)
                           : opened.error();
    }
    if (name == QStringLiteral("rewrite_behind")) {
        rewrite_behind(path);
        return QStringLiteral("ok");
    }
    // A misspelt operation gives a text that no row expects, so the row fails instead of skipping
    // a step.
    return QStringLiteral("unknown operation ") + op;
}

// The rows take the text from the writer itself, so a change of wording there needs no change
// here.
QString changed_elsewhere() {
    return EventWriter::changed_elsewhere_text();
}

} // namespace

void tst_event_session::operation_sequences_data() {
    QTest::addColumn<QStringList>("ops");
    // One entry for each operation, while `emitted` has no such pairing: a refused operation adds
    // no line, and a FINISH can add two or three.
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QStringList>("teams"); // the team keys in memory
    QTest::addColumn<bool>("on_disk");      // the file holds the document in memory

    // Every successful create starts with these two lines: the change first, then the stage it
    // leads to.
    const QString created = QStringLiteral("changed created");
    const QString open_open = QStringLiteral("stage scan_open_trial_open");

    // A scan leaves the stage alone and so emits one line. Each FINISH emits its change and then
    // the new stage, and the event is closed only after both.
    QTest::newRow("create, two crews, FINISH of SCAN and of TRIAL")
        << QStringList{"create", "scan 7", "scan 12", "finish_scan", "finish_trial"}
        << QStringList{"ok", "ok 7", "ok 12", "ok", "ok"}
        << QStringList{created,
                       open_open,
                       "changed scan 7",
                       "changed scan 12",
                       "changed finish_scan",
                       "stage scan_closed_trial_open",
                       "changed finish_trial",
                       "stage closed"}
        << "closed" << QStringList{"7", "12"} << true;
    // The three refusals emit nothing. The line with the wrong date doesn't use up the crew: 7 is
    // still accepted with the right date, and only the next scan of it is a duplicate.
    QTest::newRow("a crew scanned twice, a wrong date, SCAN's FINISH with no crew")
        << QStringList{"create", "finish_scan", "scan 7 101125", "scan 7", "scan 7"}
        << QStringList{"ok", "Scansiona almeno un equipaggio prima di concludere lo SCAN.",
                       "TEAM 7: DATA NON VALIDA (101125 ≠ 091125) — QR rifiutato", "ok 7",
                       "TEAM 7 già scansionato"}
        << QStringList{created, open_open, "changed scan 7"} << "scan_open_trial_open"
        << QStringList{"7"} << true;
    // Entering crew 7 again after its OK TEAM reads the stored trial back and emits nothing, so
    // six operations give six lines, two of them from create.
    QTest::newRow("TRIAL: a crew entered, a row concluded, OK TEAM")
        << QStringList{"create", "scan 7", "crew 7", "row 7 0 1 100", "ok_team 7", "crew 7"}
        << QStringList{"ok", "ok 7", "ok", "ok", "ok", "ok completed"}
        << QStringList{created,
                       open_open,
                       "changed scan 7",
                       "changed trial_crew 7",
                       "changed trial_row 7",
                       "changed ok_team 7"}
        << "scan_open_trial_open" << QStringList{"7"} << true;
    // The crew is typed as 015 and stored as "15", so leading zeros can't make a second record for
    // the same crew.
    QTest::newRow("a crew entered on TRIAL before its scan is one more record")
        << QStringList{"create", "crew 015"} << QStringList{"ok", "ok"}
        << QStringList{created, open_open, "changed trial_crew 15"} << "scan_open_trial_open"
        << QStringList{"15"} << true;
    // With TRIAL closed, entering the crew still succeeds but emits no trial_crew line, as nothing
    // is recorded. SCAN is independent and goes on accepting crews.
    QTest::newRow("TRIAL closed: rows and OK TEAM refused, the crew only shown")
        << QStringList{"create",        "scan 7",    "finish_trial", "crew 7",
                       "row 7 0 1 100", "ok_team 7", "scan 8"}
        << QStringList{"ok", "ok 7", "ok", "ok", "TRIAL chiuso", "TRIAL chiuso", "ok 8"}
        << QStringList{created,
                       open_open,
                       "changed scan 7",
                       "changed finish_trial",
                       "stage scan_open_trial_closed",
                       "changed scan 8"}
        << "scan_open_trial_closed" << QStringList{"7", "8"} << true;
    QTest::newRow("SCAN closed: a line refused")
        << QStringList{"create", "scan 7", "finish_scan", "scan 8", "finish_scan"}
        << QStringList{"ok", "ok 7", "ok", "SCAN chiuso — QR rifiutato", "SCAN chiuso"}
        << QStringList{created, open_open, "changed scan 7", "changed finish_scan",
                       "stage scan_closed_trial_open"}
        << "scan_closed_trial_open" << QStringList{"7"} << true;
    // SCAN's FINISH answers with the text for no crews, even though there is no event at all;
    // TRIAL's FINISH names the missing event.
    QTest::newRow("no event: nothing to scan, enter or close")
        << QStringList{"scan 7", "crew 7", "row 7 0 1 100", "finish_scan", "finish_trial"}
        << QStringList{"SCAN chiuso — QR rifiutato", "Nessun evento aperto", "TRIAL chiuso",
                       "Scansiona almeno un equipaggio prima di concludere lo SCAN.",
                       "Nessun evento aperto"}
        << QStringList{} << "no_event" << QStringList{} << false;
    QTest::newRow("create without a title refused")
        << QStringList{"create untitled"} << QStringList{"Inserisci il nome evento."}
        << QStringList{} << "no_event" << QStringList{} << false;
    // "new" clears the session but leaves the file, and the stage comes back from what was saved
    // there.
    QTest::newRow("reopened: the same stage, the crews, saved again")
        << QStringList{"create", "scan 7", "finish_scan", "new", "reopen"}
        << QStringList{"ok", "ok 7", "ok", "ok", "ok 1 crews"}
        << QStringList{created,
                       open_open,
                       "changed scan 7",
                       "changed finish_scan",
                       "stage scan_closed_trial_open",
                       "changed cleared",
                       "stage no_event",
                       "changed opened",
                       "stage scan_closed_trial_open"}
        << "scan_closed_trial_open" << QStringList{"7"} << true;
    // The file was saved with both pages open, yet the view-only stage is closed. Here the stage
    // line comes before "changed opened", the reverse of an ordinary reopening, so listeners
    // already know the event is closed when its data arrives.
    QTest::newRow("reopened view-only: closed, nothing written, nothing recorded")
        << QStringList{"create", "scan 7", "new",         "reopen view_only",
                       "scan 8", "crew 7", "finish_trial"}
        << QStringList{"ok", "ok 7",        "ok", "ok 1 crews", "SCAN chiuso — QR rifiutato",
                       "ok", "TRIAL chiuso"}
        << QStringList{created,          open_open,      "changed scan 7", "changed cleared",
                       "stage no_event", "stage closed", "changed opened"}
        << "closed" << QStringList{"7"} << true;
    // Criteria can be changed during a simulation, while a scan is refused. Switching it off
    // brings back the stage from before, here no_event.
    QTest::newRow("SIM on and off: the event comes back as it was, the simulation never saved")
        << QStringList{"sim_on", "criteria", "scan 1", "sim_off"}
        << QStringList{"ok", "ok", "SCAN chiuso — QR rifiutato", "ok"}
        << QStringList{"changed sim", "stage simulation", "changed criteria", "changed sim",
                       "stage no_event"}
        << "no_event" << QStringList{} << false;
    QTest::newRow("SIM refused after CRITERIA's FINISH, criteria and setup locked")
        << QStringList{"create", "sim_on", "criteria", "setup"}
        << QStringList{"ok", "SIM non disponibile dopo FINISH.", "Criteri bloccati dopo FINISH",
                       "Setup TRIAL bloccato dopo FINISH"}
        << QStringList{created, open_open} << "scan_open_trial_open" << QStringList{} << true;
    QTest::newRow("without the TRIAL criterion, TRIAL's FINISH leaves SCAN open")
        << QStringList{"create_no_trial", "scan 3", "finish_trial"}
        << QStringList{"ok", "ok 3", "ok"}
        << QStringList{created, open_open, "changed scan 3", "changed finish_trial",
                       "stage scan_open_trial_closed"}
        << "scan_open_trial_closed" << QStringList{"3"} << true;
    // The rewriting goes on behind the session and emits nothing. Each change after it stays in
    // memory and its failed save is reported last: FINISH returns the failure's text, yet the
    // stage has already moved on.
    QTest::newRow("file changed by another program: the crew kept in memory, not on disk")
        << QStringList{"create", "scan 7", "rewrite_behind", "scan 8", "finish_scan"}
        << QStringList{"ok", "ok 7", "ok", "unsaved 8", changed_elsewhere()}
        << QStringList{created,
                       open_open,
                       "changed scan 7",
                       "changed scan 8",
                       "save_failed " + changed_elsewhere(),
                       "changed finish_scan",
                       "stage scan_closed_trial_open",
                       "save_failed " + changed_elsewhere()}
        << "scan_closed_trial_open" << QStringList{"7", "8"} << false;
}

void tst_event_session::operation_sequences() {
    QFETCH(QStringList, ops);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, emitted);
    QFETCH(QString, stage);
    QFETCH(QStringList, teams);
    QFETCH(bool, on_disk);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    EventSession session;
    Recorder recorder(session);
    QStringList said;
    for (const QString& op : ops)
        said << run(session, op, path);
    // The operations run to the end whatever they return, and the results are compared as whole
    // lists, so a failure shows up against the full sequence.
    QCOMPARE(said, outcomes);
    QCOMPARE(recorder.lines, emitted);
    QCOMPARE(QLatin1String(stage_name(session.stage().kind)), stage);

    QStringList in_memory;
    // A simulation's crews are left out, as they belong to no event. The keys come in the order
    // they were added: the first row expects 7 before 12, where text order would put 12 first.
    if (session.document() && !session.sim())
        for (const auto& [key, value] : (*session.document())["teams"].items())
            in_memory << QString::fromStdString(key);
    QCOMPARE(in_memory, teams);
    std::string scratch;
    // Without a document or a file the answer is false and nothing is read. Otherwise the bytes
    // are compared with the document's own text, so the same data in another layout would not
    // count as held.
    const bool holds = session.document() && QFile::exists(path) &&
                       tq::test::read_all(path) ==
                           platform_text(event_text(*session.document()), scratch).toByteArray();
    QCOMPARE(holds, on_disk);
    QCOMPARE(session.file_behind(), !session.save_failure().isEmpty());
    // The fallback of -1 can't equal a real count, so a document that lacks the key fails here.
    if (session.document() && !session.sim())
        QCOMPARE(session.scan_count(), read_int(*session.document(), "scan_count", -1));
}

void tst_event_session::failed_save_keeps_the_change_and_the_next_save_writes_it() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    EventSession session;
    QCOMPARE(run(session, QStringLiteral("create"), path), QStringLiteral("ok"));
    QCOMPARE(run(session, QStringLiteral("scan 7"), path), QStringLiteral("ok 7"));
    rewrite_behind(path);
    // Created after the two good operations, so it counts only what the failed save emits.
    QSignalSpy failed(&session, &EventSession::save_failed);
    QCOMPARE(run(session, QStringLiteral("scan 8"), path), QStringLiteral("unsaved 8"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(session.scan_count(), 2);
    QVERIFY(session.file_behind());
    QCOMPARE(session.save_failure(), changed_elsewhere());

    // Elsewhere, the whole event is written, the crew of the failed save included.
    const QString other = dir.filePath(QStringLiteral("altrove.tqr.json"));
    // The new path was not touched by the other program, so this save goes through, clears the
    // failure and becomes the session's path.
    QVERIFY(session.save_as(other).ok());
    QVERIFY(!session.file_behind());
    QCOMPARE(session.path(), other);
    // `path` still names the first file, but a scan ignores it: the save goes where the session
    // now points.
    QCOMPARE(run(session, QStringLiteral("scan 9"), path), QStringLiteral("ok 9"));
    const Outcome<json> read = read_event_file(other);
    QVERIFY(read.ok());
    // Read back from disk, not from memory: crews 7 and 9, and 8, whose own save had failed.
    QCOMPARE(read_int(read.value(), "scan_count", 0), 3);
    QVERIFY(read.value()["teams"].contains("8"));
}

namespace {

// Keeps every change it is shown, and fails when told to.
class KeptLog : public ChangeLog {
public:
    QStringList seen;
    bool fail = false;
    Outcome<void> record(const Change& change, const json& doc, const QString&,
                         QByteArrayView) override {
        // The entry is added before the result is chosen, so a change whose record fails is still
        // seen. An empty team leaves two spaces, as in "created  0".
        seen << QStringLiteral("%1 %2 %3")
                    .arg(QLatin1String(change_kind_name(change.kind)), change.team)
                    .arg(read_int(doc, "scan_count", -1));
        return fail ? Outcome<void>::failure(QStringLiteral("diario non scrivibile"))
                    : Outcome<void>::success();
    }
};

} // namespace

void tst_event_session::change_log_sees_each_change_before_its_save() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    EventSession session;
    KeptLog log;
    session.set_change_log(&log);
    QCOMPARE(run(session, QStringLiteral("create"), path), QStringLiteral("ok"));
    QCOMPARE(run(session, QStringLiteral("scan 7"), path), QStringLiteral("ok 7"));
    // The file as it stands with crew 7 only, to compare with after the failed record.
    const QByteArray on_disk = tq::test::read_all(path);
    log.fail = true;
    QSignalSpy failed(&session, &EventSession::save_failed);
    QCOMPARE(run(session, QStringLiteral("scan 8"), path), QStringLiteral("unsaved 8"));
    // The counts show that the document given to the log already includes the change: 1 at crew 7,
    // 2 at crew 8.
    QCOMPARE(log.seen, (QStringList{"created  0", "scan 7 1", "scan 8 2"}));
    // A failed record stops the save before the file: it holds the first crew only.
    QCOMPARE(tq::test::read_all(path), on_disk);
    QCOMPARE(failed.count(), 1);
    // The log's own reason reaches the signal unchanged.
    QCOMPARE(failed.first().first().toString(), QStringLiteral("diario non scrivibile"));
    QCOMPARE(session.scan_count(), 2);
}

void tst_event_session::change_past_a_limit_is_withdrawn_whole_data() {
    QTest::addColumn<bool>("failed_before");
    QTest::newRow("the file holds the document") << false;
    // The document then holds a crew the file lacks, and goes back to it, not to the file.
    QTest::newRow("the 5,000th crew's save failed") << true;
}

void tst_event_session::change_past_a_limit_is_withdrawn_whole() {
    QFETCH(bool, failed_before);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // An event of 4,999 hand-made crews: one more is its 5,000th, the next one too many.
    json doc =
        json::parse(tq::test::read_all(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")))
                        .toStdString());
    // The keys run from 1000 to 5998, 4,999 in all, so crews 1 and 2 scanned below are new members
    // and not duplicates.
    for (int i = 0; i < MAX_OBJECT_MEMBERS - 1; ++i)
        doc["teams"][std::to_string(1000 + i)] = {{"trial", {{"states", json::array()}}}};
    {
        // The inner block closes the file, and so writes it out, before the session opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(event_text(doc)));
    }
    EventSession session;
    KeptLog log;
    session.set_change_log(&log);
    // The hand-made crews have a trial but no scan, so the count starts at 0 although the object
    // is nearly full.
    QCOMPARE(run(session, QStringLiteral("reopen"), path), QStringLiteral("ok 0 crews"));
    // Taken after the opening, so that the comparison below shows only what the scan of crew 1
    // wrote.
    const QByteArray opened = tq::test::read_all(path);
    // Set only now, so the opening itself is not affected. Crew 1 is within the limit in both
    // rows; they differ only in whether it reaches the file.
    log.fail = failed_before;
    QCOMPARE(run(session, QStringLiteral("scan 1"), path),
             failed_before ? QStringLiteral("unsaved 1") : QStringLiteral("ok 1"));
    // The log works again, so a refusal of crew 2 can come only from the limit.
    log.fail = false;
    const std::string before = session.document()->dump();
    const QByteArray on_disk = tq::test::read_all(path);
    // The file is unchanged exactly in the row where the record failed.
    QCOMPARE(on_disk == opened, failed_before);

    Recorder recorder(session);
    const QString refusal = QStringLiteral("Limite raggiunto: un oggetto con oltre 5000 membri");
    QCOMPARE(run(session, QStringLiteral("scan 2"), path), refusal);
    // Listeners hear of crew 2 before it is taken back, so they must treat "withdrawn" as a reason
    // to read the document again.
    QCOMPARE(recorder.lines, (QStringList{"changed scan 2", "withdrawn " + refusal}));
    QCOMPARE(session.withdrawn(), refusal);
    // The whole text is compared, so a leftover anywhere in the document would show, not just an
    // extra team. Crew 1 is in it in both rows.
    QCOMPARE(session.document()->dump(), before);
    QCOMPARE(session.scan_count(), 1);
    // Withdrawing crew 2 doesn't settle the earlier failure: if crew 1 never reached the file, the
    // file is still behind.
    QCOMPARE(session.file_behind(), failed_before);
    QCOMPARE(tq::test::read_all(path), on_disk);
    // The next change is one of the document as it was.
    QCOMPARE(run(session, QStringLiteral("scan 1"), path),
             QStringLiteral("TEAM 1 già scansionato"));
    // The repeated scan of crew 1 was itself refused, yet it is enough to clear the text of the
    // last withdrawal.
    QVERIFY(session.withdrawn().isEmpty());
}

TQ_TEST_CORE_MAIN(tst_event_session)
#include "tst_event_session.moc"
