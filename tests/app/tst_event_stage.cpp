// The stage of an event, the controls each stage switches and the tab after each change.

#include "app/event_stage.h"
#include "support/json_to_string.h"

#include <QTest>

// Checks how an event document and the window's state become a stage, and how that stage drives
// the switched controls and the next tab. Documents built by event_doc go through event_stage; the
// resulting EventStage is compared directly, or passed on to flow_locks or tab_after. Most tests
// pair a _data slot, which fills rows, with a slot that fetches them by column name, so names and
// types must agree in both. The types registered here are the ones the rows carry, since QTest
// keeps each cell by its meta-type.
Q_DECLARE_METATYPE(EventStage::Kind)
Q_DECLARE_METATYPE(Switch)
Q_DECLARE_METATYPE(StageChange)
Q_DECLARE_METATYPE(EventStage)
Q_DECLARE_METATYPE(FlowLocks)
Q_DECLARE_METATYPE(std::optional<json>)

namespace {

// An open event: the TRIAL criterion and Accuracy as asked, the stage flags as given.
json event_doc(bool trial_on, bool accuracy_on, bool scan_closed, bool trial_closed) {
    // Cap, Speed and Regularity stay off in every document, so accuracy_on alone decides whether
    // anything besides the TRIAL is asked. event_doc(true, false, ...) is thus a TRIAL-only event.
    json c = json::object();
    c["accuracy"] = {{"enabled", accuracy_on}, {"weight", 1.0}};
    for (const char* key : {"cap", "speed"})
        c[key] = {{"enabled", false}, {"weight", 1.0}};
    c["regularity"] = {{"enabled", false}, {"weight", 1.0}, {"avg_kmh", 24.5}};
    c["trial"] = {{"enabled", trial_on}, {"weight", 1.0}, {"n", 3}};
    return json{{"criteria", c},
                {"criteria_locked", true},
                {"scan_closed", scan_closed},
                {"trial_closed", trial_closed}};
}

// The simulation document's flags: criteria open, scan and TRIAL closed.
json simulation_doc() {
    // Both closed flags are set, so a simulation read by its flags alone would come out as closed;
    // the sim argument has to win over them.
    json doc = event_doc(true, true, true, true);
    doc["criteria_locked"] = false;
    return doc;
}

// Short names keep the rows of the lock table narrow enough to read as columns.
constexpr Switch K = Switch::keep;
constexpr Switch ON = Switch::on;
constexpr Switch OFF = Switch::off;

// Every control and its switch, so that a failing row names the control.
QString describe(const FlowLocks& l) {
    // The lock table compares only this text, so a field of FlowLocks left out here would go
    // unchecked there. The arguments must follow the order of %1 to %7, or a failing row names the
    // wrong control.
    auto sw = [](Switch s) {
        return s == Switch::keep ? QStringLiteral("keep")
                                 : (s == Switch::on ? QStringLiteral("on") : QStringLiteral("off"));
    };
    auto on = [](bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); };
    return QStringLiteral("criteria %1, scan input %2, SCAN's FINISH %3, TRIAL page %4, TRIAL "
                          "closed %5, points header %6, TRIAL's FINISH %7")
        .arg(sw(l.criteria), on(l.scan_input), sw(l.scan_finish), on(l.trial_page),
             sw(l.trial_closed), sw(l.trial_setup), sw(l.trial_finish));
}

} // namespace

// QTest runs the private slots in the order declared and calls a slot once for each row of its
// _data partner; header_date has no partner and runs once.
class tst_event_stage : public QObject {
    Q_OBJECT
private slots:
    void stage_data();
    void stage();
    void reopened_crew_data();
    void reopened_crew();
    void flow_locks_table_data();
    void flow_locks_table();
    void tab_after_change_data();
    void tab_after_change();
    void header_date();
};

void tst_event_stage::stage_data() {
    QTest::addColumn<std::optional<json>>("db");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<bool>("view_only");
    QTest::addColumn<EventStage::Kind>("stage");
    QTest::addColumn<bool>("criteria_locked");

    // The explicit std::optional<json> matters in these rows: the streamed type must be exactly
    // the column's type, and a bare json would not match.
    QTest::newRow("no event") << std::optional<json>() << false << false << EventStage::no_event
                              << false;
    // The sim flag alone makes no simulation: without a document the stage is still no_event.
    QTest::newRow("SIM without a document is no event")
        << std::optional<json>() << true << false << EventStage::no_event << false;
    QTest::newRow("simulation") << std::optional<json>(simulation_doc()) << true << false
                                << EventStage::simulation << false;
    QTest::newRow("scan open, trial open")
        << std::optional<json>(event_doc(true, true, false, false)) << false << false
        << EventStage::scan_open_trial_open << true;
    QTest::newRow("scan open, trial closed")
        << std::optional<json>(event_doc(true, true, false, true)) << false << false
        << EventStage::scan_open_trial_closed << true;
    QTest::newRow("scan closed, trial open")
        << std::optional<json>(event_doc(true, true, true, false)) << false << false
        << EventStage::scan_closed_trial_open << true;
    QTest::newRow("closed") << std::optional<json>(event_doc(true, true, true, true)) << false
                            << false << EventStage::closed << true;
    // Both flags say open, yet the stage is closed. criteria_locked is still read from the
    // document, hence true.
    QTest::newRow("view-only is closed whatever its flags")
        << std::optional<json>(event_doc(true, true, false, false)) << false << true
        << EventStage::closed << true;
    // An empty object also reads as criteria not locked, unlike the documents of event_doc, which
    // set that flag to true.
    QTest::newRow("missing flags read as open")
        << std::optional<json>(json::object()) << false << false << EventStage::scan_open_trial_open
        << false;
    // Only a JSON boolean counts: the number 1, the text "true" and null each read as false, so
    // the event comes out open with its criteria not locked.
    QTest::newRow("flags of the wrong type read as false")
        << std::optional<json>(
               json{{"criteria_locked", 1}, {"scan_closed", "true"}, {"trial_closed", nullptr}})
        << false << false << EventStage::scan_open_trial_open << false;
}

void tst_event_stage::stage() {
    QFETCH(std::optional<json>, db);
    QFETCH(bool, sim);
    QFETCH(bool, view_only);
    QFETCH(EventStage::Kind, stage);
    QFETCH(bool, criteria_locked);

    // The last argument is the window's own mark of a finished TRIAL; it stays false here, so even
    // the trial-closed rows get their stage from the document's flag.
    const EventStage s = event_stage(db, sim, view_only, false);
    QCOMPARE(s.kind, stage);
    QCOMPARE(s.criteria_locked, criteria_locked);
    // View-only is a property of an open document, so the expected value needs both.
    QCOMPARE(s.view_only, db && view_only);
}

// A crew marked reopened keeps a closed TRIAL open for it, in a writable event only.
void tst_event_stage::reopened_crew_data() {
    QTest::addColumn<bool>("scan_closed");
    QTest::addColumn<bool>("trial_closed");
    QTest::addColumn<bool>("view_only");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QByteArray>("crew"); // the crew's record as JSON text
    QTest::addColumn<bool>("reopened");

    const QByteArray marked = R"({"reopened": true, "trial": {"completed": false}})";
    const QByteArray plain = R"({"trial": {"completed": true}})";
    QTest::newRow("TRIAL closed, SCAN open") << false << true << false << false << marked << true;
    QTest::newRow("both closed") << true << true << false << false << marked << true;
    // The mark counts only against a closed TRIAL; with the TRIAL open the same crew gives false.
    QTest::newRow("TRIAL open: the TRIAL records anyway")
        << false << false << false << false << marked << false;
    QTest::newRow("view-only") << true << true << true << false << marked << false;
    QTest::newRow("SIM") << true << true << false << true << marked << false;
    QTest::newRow("no crew reopened") << true << true << false << false << plain << false;
    // As with the stage flags, a text in place of a boolean is no mark.
    QTest::newRow("the mark of the wrong type")
        << true << true << false << false << QByteArray(R"({"reopened": "yes"})") << false;
}

void tst_event_stage::reopened_crew() {
    QFETCH(bool, scan_closed);
    QFETCH(bool, trial_closed);
    QFETCH(bool, view_only);
    QFETCH(bool, sim);
    QFETCH(QByteArray, crew);
    QFETCH(bool, reopened);
    json doc = event_doc(true, true, scan_closed, trial_closed);
    // Crew 8 is completed and unmarked in every row, so one marked crew among others is enough to
    // reopen the TRIAL.
    doc["teams"] = {{"7", json::parse(crew.toStdString())},
                    {"8", {{"trial", {{"completed", true}}}}}};
    // The window's mark is given the same value as the document's flag, so the two agree in every
    // row.
    const EventStage s = event_stage(doc, sim, view_only, trial_closed);
    QCOMPARE(s.trial_reopened, reopened);
    // The page opens for the crew, its FINISH stays off; otherwise the TRIAL's own locks.
    const FlowLocks locks = flow_locks(s);
    if (reopened) {
        QCOMPARE(locks.trial_closed, OFF);
        QCOMPARE(locks.trial_finish, OFF);
    } else {
        // Only TRIAL's FINISH is checked here, because trial_closed differs among these rows: on
        // for a closed event with no crew reopened, keep in SIM.
        QCOMPARE(locks.trial_finish, K);
    }
}

// One row per stage: every control the stage switches.
void tst_event_stage::flow_locks_table_data() {
    QTest::addColumn<EventStage>("stage");
    QTest::addColumn<FlowLocks>("locks");

    // The defaults describe a usual running event: TRIAL on, criteria locked, writable.
    // trial_reopened is not named here, so the rows that need it set it afterwards.
    auto at = [](EventStage::Kind kind, bool trial_on = true, bool locked = true,
                 bool view_only = false) {
        return EventStage{
            .kind = kind, .criteria_locked = locked, .trial_on = trial_on, .view_only = view_only};
    };
    using S = EventStage;
    // clang-format off
    //                                                    criteria scan   finish trial  closed setup
    QTest::newRow("no event") << at(S::no_event, false, false)
                              << FlowLocks{ON,  false, OFF, false, K,   K};
    // Same locks as with no event, although the TRIAL is on: the simulation leaves the criteria
    // editable and opens neither SCAN nor the TRIAL page.
    QTest::newRow("simulation") << at(S::simulation, true, false)
                              << FlowLocks{ON,  false, OFF, false, K,   K};
    QTest::newRow("scan open, trial open") << at(S::scan_open_trial_open)
                              << FlowLocks{OFF, true,  K,   true,  OFF, K};
    // Closing the TRIAL does not take its page away: the page stays on and only the closed switch
    // changes from the row above.
    QTest::newRow("scan open, trial closed") << at(S::scan_open_trial_closed)
                              << FlowLocks{OFF, true,  K,   true,  ON,  K};
    QTest::newRow("scan closed, trial open") << at(S::scan_closed_trial_open)
                              << FlowLocks{OFF, false, OFF, true,  OFF, K};
    QTest::newRow("closed") << at(S::closed)
                              << FlowLocks{OFF, false, OFF, true,  ON,  K};
    // With the TRIAL off its page is off and its closed switch is left alone, whatever the stage;
    // the next row shows the same for a closed event.
    QTest::newRow("TRIAL off") << at(S::scan_open_trial_open, false)
                              << FlowLocks{OFF, true,  K,   false, K,   K};
    QTest::newRow("TRIAL off, closed") << at(S::closed, false)
                              << FlowLocks{OFF, false, OFF, false, K,   K};
    // Differs from the "scan open, trial open" row in the first column only: the criteria follow
    // criteria_locked, not the stage.
    QTest::newRow("criteria not locked") << at(S::scan_open_trial_open, true, false)
                              << FlowLocks{ON,  true,  K,   true,  OFF, K};
    // The points header is switched off only when the event is view-only and the TRIAL is on; the
    // next row, with the TRIAL off, keeps it.
    QTest::newRow("view-only") << at(S::closed, true, true, true)
                              << FlowLocks{OFF, false, OFF, true,  ON,  OFF};
    QTest::newRow("view-only, TRIAL off") << at(S::closed, false, true, true)
                              << FlowLocks{OFF, false, OFF, false, K,   K};
    EventStage reopened = at(S::closed);
    reopened.trial_reopened = true;
    // The seventh value is TRIAL's FINISH. Rows with six values leave it at its default, and
    // reopened_crew expects keep there when no crew is reopened. Against the plain "closed" row,
    // the closed switch turns from on to off while SCAN stays shut.
    QTest::newRow("closed, a crew reopened") << reopened
                              << FlowLocks{OFF, false, OFF, true,  OFF, K,  OFF};
    // The variable can be reused because the row above already holds its own copy. SCAN is open in
    // this stage, so its input is on and its FINISH is kept.
    reopened.kind = S::scan_open_trial_closed;
    QTest::newRow("TRIAL closed, a crew reopened") << reopened
                              << FlowLocks{OFF, true,  K,   true,  OFF, K,  OFF};
    // clang-format on
}

void tst_event_stage::flow_locks_table() {
    QFETCH(EventStage, stage);
    QFETCH(FlowLocks, locks);
    // Compared as text, so a mismatch prints the state of all seven controls on both sides.
    QCOMPARE(describe(flow_locks(stage)), describe(locks));
}

void tst_event_stage::tab_after_change_data() {
    QTest::addColumn<StageChange>("change");
    QTest::addColumn<std::optional<json>>("db");
    QTest::addColumn<bool>("view_only");
    QTest::addColumn<bool>("trial_finished");
    QTest::addColumn<int>("tab");

    // An event whose window marks the TRIAL finished exactly when its document does.
    auto row = [](const char* name, StageChange change, const std::optional<json>& db, TabIndex tab,
                  bool view_only = false) {
        // No document means not finished. The tab travels as an int, which needs no registration
        // as a meta-type.
        const bool finished = db && db->value("trial_closed", false);
        QTest::newRow(name) << change << db << view_only << finished << int(tab);
    };
    using C = StageChange;
    row("CRITERIA's FINISH", C::criteria_finish, event_doc(true, true, false, false), TAB_SCAN);
    // The documents show the state after the change: scan_closed is already true when SCAN's
    // FINISH asks for the next tab.
    row("SCAN's FINISH, trial on", C::scan_finish, event_doc(true, true, true, false), TAB_TRIAL);
    row("SCAN's FINISH, trial off", C::scan_finish, event_doc(false, true, true, false),
        TAB_RANKING);
    row("SCAN's FINISH, trial finished", C::scan_finish, event_doc(true, true, true, true),
        TAB_RANKING);
    // Accuracy is on and the scan still open, so work remains on SCAN. The next row turns Accuracy
    // off, nothing is left to scan, and the tab is RANKING.
    row("TRIAL's FINISH, scan open, other criteria", C::trial_finish,
        event_doc(true, true, false, true), TAB_SCAN);
    row("TRIAL's FINISH, scan open, trial only", C::trial_finish,
        event_doc(true, false, false, true), TAB_RANKING);
    row("TRIAL's FINISH, scan closed", C::trial_finish, event_doc(true, true, true, true),
        TAB_RANKING);
    row("New", C::new_event, std::nullopt, TAB_CRITERIA);
    // An open TRIAL comes before an open scan: TRIAL is chosen here and in the next row, whether
    // or not the scan is closed.
    row("Open, trial on and open, scan open", C::open, event_doc(true, true, false, false),
        TAB_TRIAL);
    row("Open, trial on and open, scan closed", C::open, event_doc(true, true, true, false),
        TAB_TRIAL);
    row("Open, trial closed, scan closed", C::open, event_doc(true, true, true, true), TAB_RANKING);
    row("Open, trial off, scan closed", C::open, event_doc(false, true, true, false), TAB_RANKING);
    row("Open, trial off, scan open", C::open, event_doc(false, true, false, false), TAB_SCAN);
    row("Open, trial closed, scan open", C::open, event_doc(true, true, false, true), TAB_SCAN);
    // The same document leads to TRIAL when writable; view-only makes the stage closed and leads
    // to RANKING.
    row("Open view-only", C::open, event_doc(true, true, false, false), TAB_RANKING, true);
    row("SIM on", C::sim_on, simulation_doc(), TAB_RANKING);
    row("SIM off", C::sim_off, std::nullopt, TAB_CRITERIA);
    // SCAN's FINISH goes by the window's mark of a finished TRIAL.
    QTest::newRow("SCAN's FINISH, trial marked finished in the window")
        << C::scan_finish << std::optional<json>(event_doc(true, true, true, false)) << false
        << true << int(TAB_RANKING);
}

void tst_event_stage::tab_after_change() {
    QFETCH(StageChange, change);
    QFETCH(std::optional<json>, db);
    QFETCH(bool, view_only);
    QFETCH(bool, trial_finished);
    QFETCH(int, tab);
    // Only switching SIM on leaves a simulation behind; after sim_off the row has no document and
    // the stage is no_event.
    const bool sim = change == StageChange::sim_on;
    QCOMPARE(int(tab_after(change, event_stage(db, sim, view_only, trial_finished))), tab);
}

void tst_event_stage::header_date() {
    QCOMPARE(shown_date(QStringLiteral("091125")), QStringLiteral("09/11/25"));
    // The six digits are only split into pairs: 99/99/99 is no calendar date and is shown all the
    // same.
    QCOMPARE(shown_date(QStringLiteral("999999")), QStringLiteral("99/99/99"));
}

// Runs on a QCoreApplication, so these tests need no display; nothing here may create a widget.
QTEST_GUILESS_MAIN(tst_event_stage)
#include "tst_event_stage.moc"
