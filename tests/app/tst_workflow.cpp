/*
 * Drives a real main window through the life of an event: choosing criteria, creating the file,
 * closing the scan and trial stages, and starting over. Events are built in memory by the helpers
 * below and opened in a window, or created by filling in the header and clicking through the
 * dialogs. Answers to dialogs are arranged before the action that opens them. The checks then
 * compare widget states, the current tab, the session's document and, where saving matters, the
 * file read back from disk.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "db/atomic_save.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"
#include "ui/widget_helpers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

using tq::test::SeenBox;

namespace {

// Regularity stays off in every combination, so trial_on with others_on false gives an event whose
// sole criterion is the trial. trial_finish_tab relies on this for its "trial only" row.
json criteria_with(bool trial_on, bool others_on) {
    json c = json::object();
    for (const char* key : {"accuracy", "cap", "speed"})
        c[key] = {{"enabled", others_on}, {"weight", 1.0}};
    c["regularity"] = {{"enabled", false}, {"weight", 1.0}, {"avg_kmh", 24.5}};
    c["trial"] = {{"enabled", trial_on}, {"weight", 1.0}, {"n", 3}};
    return c;
}

// Builds a document without touching the disk. Callers change its flags before they open it, so
// one helper serves every stage.
json event_doc(bool trial_on, bool others_on = true) {
    TrialSetup setup;
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    return new_event_document(QStringLiteral("Raduno"), criteria_with(trial_on, others_on),
                              QStringLiteral("091125"), setup,
                              QStringLiteral("2025-11-09T08:00:00"));
}

// Fills the header and answers the confirmation; the next dialog is the save dialog.
void prepare_finish(MainWindow& w, const QString& title, const QString& date_keys) {
    w.header->event_title->setText(title);
    w.header->event_date->clear();
    // The date is typed as key presses, which the field takes in from the cursor onwards, so the
    // cursor must be at the start. The digits 091125 end up displayed as 09/11/25, as
    // finish_creates_event shows.
    w.header->event_date->setCursorPosition(0);
    QTest::keyClicks(w.header->event_date, date_keys);
}

} // namespace

class tst_workflow : public QObject {
    Q_OBJECT
private slots:
    void flow_locks_data();
    void flow_locks();
    void finish_refusals_data();
    void finish_refusals();
    void finish_cancelled_in_save_dialog();
    void finish_creates_event_data();
    void finish_creates_event();
    void scan_finish_tab_data();
    void scan_finish_tab();
    void scan_finish_without_crews();
    void trial_finish_tab_data();
    void trial_finish_tab();
    void new_event_leaves_file_and_resets();
    void failed_save_stops_scan_finish();
};

void tst_workflow::flow_locks_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("criteria");
    QTest::addColumn<bool>("scan_input");
    QTest::addColumn<bool>("scan_finish");
    QTest::addColumn<bool>("trial_page");
    QTest::addColumn<bool>("crew_box_editable");
    // stage                               criteria scan   finish trial  crew box
    QTest::newRow("no event") << "none" << true << false << false << false << false;
    QTest::newRow("simulation") << "sim" << true << false << false << false << false;
    QTest::newRow("scan open, trial open") << "oo" << false << true << true << true << true;
    QTest::newRow("scan open, trial closed") << "oc" << false << true << true << true << false;
    QTest::newRow("scan closed, trial open") << "co" << false << false << false << true << true;
    QTest::newRow("closed") << "cc" << false << false << false << true << false;
    // A file that cannot be written: every stage closed whatever its flags say.
    QTest::newRow("view-only") << "vo" << false << false << false << true << false;
}

void tst_workflow::flow_locks() {
    QFETCH(QString, stage);
    QFETCH(bool, criteria);
    QFETCH(bool, scan_input);
    QFETCH(bool, scan_finish);
    QFETCH(bool, trial_page);
    QFETCH(bool, crew_box_editable);

    MainWindow w;
    json doc = event_doc(true);
    if (stage == u"sim") {
        // A simulation runs without an opened file: one criterion is switched on and the
        // simulation button does the rest. The expected locks are therefore the same as with no
        // event at all.
        criteria_widgets(w).card_trial->button->setChecked(true);
        criteria_widgets(w).sim_btn->click();
        QVERIFY(w.session().sim());
    } else if (stage == u"vo") {
        QVERIFY(tq::test::open_event_view_only(w, doc));
    } else if (stage != u"none") {
        // For "oc" the first letter is not c, so scan_closed becomes false, and the second is, so
        // trial_closed becomes true. The view-only case is handled before this branch because its
        // code would otherwise be read as flags too.
        doc["scan_closed"] = stage[0] == u'c';
        doc["trial_closed"] = stage[1] == u'c';
        QVERIFY(tq::test::open_event(w, doc));
    }
    // One crew is counted before the locks are worked out, so the finish column is tested with
    // something to close. An empty scan is refused separately, in scan_finish_without_crews.
    w.page_scan->set_scanned_count(1);
    w._enforce_flow_locks();

    // The tabs themselves can be opened at every stage; the locks act on what the pages contain.
    for (int i = 0; i < 4; ++i)
        QVERIFY(w.tabs->isTabEnabled(i));
    for (ToggleCard* card : {criteria_widgets(w).card_accuracy, criteria_widgets(w).card_cap,
                             criteria_widgets(w).card_speed, criteria_widgets(w).card_regularity,
                             criteria_widgets(w).card_trial})
        QCOMPARE(card->isEnabled(), criteria);
    QCOMPARE(criteria_widgets(w).ok_btn->isEnabled(), criteria);
    QCOMPARE(criteria_widgets(w).sim_btn->isEnabled(), criteria);
    QCOMPARE(w.page_scan->scan_input->isEnabled(), scan_input);
    QCOMPARE(w.page_scan->finish_btn->isEnabled(), scan_finish);
    QCOMPARE(w.page_trial->isEnabled(), trial_page);
    if (trial_page) {
        // Qt reports a child as disabled whenever its parent is, so the crew box tells something
        // of its own just where the page is enabled. Enabled and read-only are separate
        // properties, and the box has to agree on both.
        QCOMPARE(trial_widgets(w).team_big->isEnabled(), crew_box_editable);
        QCOMPARE(!trial_widgets(w).team_big->isReadOnly(), crew_box_editable);
        if (!crew_box_editable) {
            QVERIFY(!trial_widgets(w).ok_team_btn->isEnabled());
            QVERIFY(!trial_widgets(w).finish_trial_btn->isEnabled());
        }
        // Only a view-only event also locks the points header, which would rewrite its setup.
        const auto ui = trial_widgets(w);
        for (QSpinBox* spin : {ui.p1, ui.p2, ui.p3, ui.kd_penalty, ui.rv_penalty})
            QCOMPARE(spin->isEnabled(), stage != u"vo");
    }

    // The same event without the TRIAL criterion never enables the TRIAL page.
    if (stage != u"none" && stage != u"sim") {
        doc["criteria"]["trial"]["enabled"] = false;
        // A second window carries over nothing from the first, and doc still has the stage flags
        // set above. The trial criterion is thus the one difference between the two events.
        MainWindow other;
        QVERIFY(stage == u"vo" ? tq::test::open_event_view_only(other, doc)
                               : tq::test::open_event(other, doc));
        other._enforce_flow_locks();
        QVERIFY(!other.page_trial->isEnabled());
    }
}

// Each row has one thing wrong and the other two inputs valid, so the box that appears can be put
// down to that input. A title of three blanks must be treated like an empty one, and 10825 leaves
// one of the six date digits unfilled.
void tst_workflow::finish_refusals_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("criterion");
    QTest::addColumn<QString>("box_title");
    QTest::addColumn<QString>("box_text");
    QTest::newRow("empty title") << ""
                                 << "091125" << true << "Titolo mancante"
                                 << "Inserisci il nome evento.";
    QTest::newRow("blank title") << "   "
                                 << "091125" << true << "Titolo mancante"
                                 << "Inserisci il nome evento.";
    QTest::newRow("five digits") << "Raduno"
                                 << "10825" << true << "Data non valida"
                                 << "Inserisci la data in formato GG/MM/YY.";
    QTest::newRow("no criterion") << "Raduno"
                                  << "091125" << false << "Nessun criterio"
                                  << "Seleziona almeno un criterio.";
}

void tst_workflow::finish_refusals() {
    QFETCH(QString, title);
    QFETCH(QString, date);
    QFETCH(bool, criterion);
    QFETCH(QString, box_title);
    QFETCH(QString, box_text);
    MainWindow w;
    w.show();
    prepare_finish(w, title, date);
    criteria_widgets(w).card_accuracy->button->setChecked(criterion);
    SeenBox seen;
    // The answer has to be arranged first, because the box opens and is answered while click() is
    // still running. By the next line seen already holds its title and text.
    tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
    criteria_widgets(w).ok_btn->click();
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, box_title);
    QCOMPARE(seen.text, box_text);
    // A refusal must leave everything ready for another try: no document, the button still
    // enabled, the same tab in front and the title still marked as required.
    QVERIFY(!w.session().document().has_value());
    QVERIFY(criteria_widgets(w).ok_btn->isEnabled());
    QCOMPARE(w.tabs->currentIndex(), int(TAB_CRITERIA));
    QCOMPARE(w.header->event_title->property("required").toBool(), true);
}

void tst_workflow::finish_cancelled_in_save_dialog() {
    QTemporaryDir dir;
    MainWindow w;
    w.show();
    prepare_finish(w, QStringLiteral("Raduno"), QStringLiteral("091125"));
    criteria_widgets(w).card_accuracy->button->setChecked(true);
    // An empty path stands for leaving the save dialog without choosing a file, after the
    // confirmation was accepted. Giving up at this late point must not create a document or lock
    // the criteria.
    tq::test::answer_confirmation_then_save(QString());
    criteria_widgets(w).ok_btn->click();
    QVERIFY(!w.session().document().has_value());
    QVERIFY(criteria_widgets(w).ok_btn->isEnabled());
    QVERIFY(criteria_widgets(w).card_accuracy->isEnabled());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_workflow::finish_creates_event_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name gets the extension") << "raduno"
                                                  << "raduno.tqr.json";
    // The extension is recognised whatever its case, so this name is not turned into
    // RADUNO.TQR.JSON.tqr.json.
    QTest::newRow("upper-case extension kept") << "RADUNO.TQR.JSON"
                                               << "RADUNO.TQR.JSON";
}

void tst_workflow::finish_creates_event() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    MainWindow w;
    w.show();
    // The blanks around the title are there to be trimmed: the file must hold "Raduno Città", with
    // the accented letter intact.
    prepare_finish(w, QString::fromUtf8("  Raduno Città "), QStringLiteral("091125"));
    criteria_widgets(w).card_accuracy->button->setChecked(true);
    const QString chosen = dir.filePath(typed);
    tq::test::answer_confirmation_then_save(chosen);
    criteria_widgets(w).ok_btn->click();
    QVERIFY(w.session().document().has_value());
    QCOMPARE(w.session().path(), dir.filePath(expected));
    QCOMPARE(w.session().folder(), dir.path());
    // The file is parsed and dumped again before the comparison, so its layout on disk plays no
    // part; content and key order do.
    const json saved = json::parse(tq::test::read_all(w.session().path()).toStdString());
    QCOMPARE(QString::fromStdString(saved.dump()),
             QString::fromStdString(w.session().document()->dump()));
    QStringList keys;
    for (const auto& [key, value] : saved.items())
        keys << QString::fromStdString(key);
    // The list is compared in order, and it is not alphabetical: version comes first and
    // created_at last. A JSON type that sorts its keys would fail here even with the same content.
    QCOMPARE(keys, QStringList({"version", "event_title", "criteria", "criteria_locked",
                                "scan_rules", "trial_setup", "teams", "scan_count", "scan_closed",
                                "trial_closed", "created_at"}));
    QCOMPARE(saved["event_title"].get<std::string>(), std::string("Raduno Città"));
    QCOMPARE(saved["scan_rules"]["allowed_date"].get<std::string>(), std::string("091125"));
    // Creating an event also puts this second file in the folder that was chosen for the event.
    QVERIFY(QFile::exists(dir.filePath("nomeranking.json")));

    // From here on the checks follow the hand-over to scanning: the criteria are locked, the
    // header can no longer be edited, and the scan field is ready for input.
    QCOMPARE(w.tabs->currentIndex(), int(TAB_SCAN));
    QVERIFY(w.page_scan->scan_input->isEnabled());
    QVERIFY(!criteria_widgets(w).ok_btn->isEnabled());
    QVERIFY(!criteria_widgets(w).sim_btn->isEnabled());
    QVERIFY(!criteria_widgets(w).card_accuracy->isEnabled());
    QCOMPARE(w.header->event_date->text(), QStringLiteral("09/11/25"));
    QCOMPARE(w.header->event_title->property("required").toBool(), false);
    QVERIFY(w.header->event_title->isReadOnly());
    QCOMPARE(w.header->event_date->focusPolicy(), Qt::NoFocus);
    // The window's focus widget; it has the keyboard once the window is active again.
    QVERIFY(QTest::qWaitFor([&] { return w.focusWidget() == w.page_scan->scan_input; }));
}

// Closing the scan leads to the trial page while trial work remains. With the criterion off, or
// the trial already finished, nothing is left to enter and the ranking comes up instead.
void tst_workflow::scan_finish_tab_data() {
    QTest::addColumn<bool>("trial_on");
    QTest::addColumn<bool>("trial_finished");
    QTest::addColumn<int>("tab");
    QTest::newRow("trial on") << true << false << int(TAB_TRIAL);
    QTest::newRow("trial off") << false << false << int(TAB_RANKING);
    QTest::newRow("trial finished") << true << true << int(TAB_RANKING);
}

void tst_workflow::scan_finish_tab() {
    QFETCH(bool, trial_on);
    QFETCH(bool, trial_finished);
    QFETCH(int, tab);
    QTemporaryDir dir;
    MainWindow w;
    json doc = event_doc(trial_on);
    doc["scan_count"] = 1;
    doc["trial_closed"] = trial_finished;
    QVERIFY(tq::test::open_event(w, doc, dir.filePath("raduno.tqr.json")));
    QCOMPARE(w.session().trial_finished(), trial_finished);
    // The finish button needs a crew in the page's count, and its state is worked out again by the
    // lock call. Both must come before the click, since click() does nothing on a disabled button.
    w.page_scan->set_scanned_count(1);
    w._enforce_flow_locks();
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere la SCAN?"
    w.page_scan->finish_btn->click();
    QCOMPARE(w.tabs->currentIndex(), tab);
    QVERIFY(!w.page_scan->scan_input->isEnabled());
    QVERIFY(!w.page_scan->finish_btn->isEnabled());
    // Reading the file again shows that the closure was saved and not merely set in the session.
    const json saved = json::parse(tq::test::read_all(w.session().path()).toStdString());
    QCOMPARE(saved["scan_closed"].get<bool>(), true);
}

void tst_workflow::scan_finish_without_crews() {
    MainWindow w;
    w.show();
    SeenBox seen;
    tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
    // The handler is called directly because the finish button is disabled while no event is open,
    // as flow_locks shows, so a click could not reach the message.
    w.enable_trial_and_ranking();
    QCOMPARE(seen.title, QStringLiteral("Nessun equipaggio"));
    QCOMPARE(seen.text,
             QStringLiteral("Scansiona almeno un equipaggio prima di concludere lo SCAN."));
}

// Finishing the trial goes back to scanning if the scan is open and other criteria need it. When
// the trial is the only criterion an open scan does not matter, so the second row goes straight to
// the ranking.
void tst_workflow::trial_finish_tab_data() {
    QTest::addColumn<bool>("others_on");
    QTest::addColumn<bool>("scan_closed");
    QTest::addColumn<int>("tab");
    QTest::newRow("scan open, other criteria") << true << false << int(TAB_SCAN);
    QTest::newRow("scan open, trial only") << false << false << int(TAB_RANKING);
    QTest::newRow("scan closed") << true << true << int(TAB_RANKING);
}

void tst_workflow::trial_finish_tab() {
    QFETCH(bool, others_on);
    QFETCH(bool, scan_closed);
    QFETCH(int, tab);
    QTemporaryDir dir;
    MainWindow w;
    json doc = event_doc(true, others_on);
    doc["scan_closed"] = scan_closed;
    QVERIFY(tq::test::open_event(w, doc, dir.filePath("raduno.tqr.json")));
    w._enforce_flow_locks();
    w.on_trial_finish();
    QCOMPARE(w.tabs->currentIndex(), tab);
    QVERIFY(w.session().trial_finished());
    QCOMPARE(json::parse(tq::test::read_all(w.session().path()).toStdString())["trial_closed"]
                 .get<bool>(),
             true);
    // The page as a whole stays enabled after the finish, while the crew box on it is locked. The
    // scan keeps the state it had before.
    QVERIFY(w.page_trial->isEnabled());
    QVERIFY(!trial_widgets(w).team_big->isEnabled());
    QCOMPARE(w.page_scan->scan_input->isEnabled(), !scan_closed);
}

void tst_workflow::new_event_leaves_file_and_resets() {
    QTemporaryDir dir;
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_doc(true), dir.filePath("raduno.tqr.json")));
    const QByteArray before = tq::test::read_all(w.session().path());
    // These widgets are moved away from what a new event shows, so that a reset can be told from
    // widgets nobody touched: the cap weight has to go from 1.5 back to 1.0 and trial_p1 from 150
    // back to 100.
    w.header->event_title->setText(QStringLiteral("Raduno"));
    w.header->event_title->setReadOnly(true);
    set_required(w.header->event_title, false);
    criteria_widgets(w).card_trial->button->setChecked(true);
    criteria_widgets(w).card_cap->setValue(1.5);
    criteria_widgets(w).trial_p1->setValue(150);
    w._enforce_flow_locks();
    w.tabs->setCurrentIndex(TAB_RANKING);

    w.act_new->trigger();
    QVERIFY(!w.session().document().has_value());
    QVERIFY(w.session().path().isEmpty());
    // The path is forgotten but the folder is kept, and the file left behind must match the bytes
    // read before the change.
    QCOMPARE(w.session().folder(), dir.path());
    QCOMPARE(tq::test::read_all(dir.filePath("raduno.tqr.json")), before);
    QCOMPARE(w.tabs->currentIndex(), int(TAB_CRITERIA));
    QCOMPARE(w.header->counter->text(), QStringLiteral("000"));
    QVERIFY(w.header->event_title->text().isEmpty());
    QVERIFY(!w.header->event_title->isReadOnly());
    QCOMPARE(w.header->event_title->property("required").toBool(), true);
    QCOMPARE(w.header->event_date->property("required").toBool(), true);
    QVERIFY(!criteria_widgets(w).card_trial->button->isChecked());
    QCOMPARE(criteria_widgets(w).card_cap->value(), 1.0);
    QCOMPARE(criteria_widgets(w).card_regularity->value(), 24.5);
    QCOMPARE(criteria_widgets(w).trial_p1->value(), 100);
    QVERIFY(criteria_widgets(w).ok_btn->isEnabled());
    QVERIFY(!w.page_scan->scan_input->isEnabled());
    QVERIFY(!w.page_trial->isEnabled());
}

void tst_workflow::failed_save_stops_scan_finish() {
    QTemporaryDir dir;
    MainWindow w;
    json doc = event_doc(true);
    doc["scan_count"] = 1;
    QVERIFY(tq::test::open_event(w, doc, dir.filePath("raduno.tqr.json")));
    // A folder is put at the name the save uses for its temporary file. A folder cannot be opened
    // for writing as a file, whatever the user's rights, so this blocks the save more surely than
    // removing permissions would.
    QVERIFY(QDir(dir.path())
                .mkdir(QFileInfo(temporary_name(w.session().path()))
                           .fileName())); // the save cannot happen
    w.page_scan->set_scanned_count(1);
    w.tabs->setCurrentIndex(TAB_SCAN);
    w._enforce_flow_locks();
    // This skips the button and its question, so no answer is arranged as it is in
    // scan_finish_tab.
    w.enable_trial_and_ranking();
    QCOMPARE((*w.session().document())["scan_closed"].get<bool>(),
             true); // kept in memory for the next save
    // The window stays on the scan tab although the trial is on and still open, a case that moves
    // to the trial tab when the save works.
    QCOMPARE(w.tabs->currentIndex(), int(TAB_SCAN));
}

TQ_TEST_MAIN(tst_workflow)
#include "tst_workflow.moc"
