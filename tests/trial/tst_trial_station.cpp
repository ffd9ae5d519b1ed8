/*
 * Drives the TRIAL tab through a real MainWindow, as an operator would, with key clicks in the
 * crew box, presses on row names and attempt buttons, and changes of the count boxes. A test opens
 * an event in a fresh temporary folder, enters crews, concludes rows, and then compares three
 * places that must agree or differ in known ways: the widgets, the document in memory and the JSON
 * file on disk. Dialogs block the code that raises them, so an answer has to be queued before the
 * action that opens one. The window, the folder and the widget pointers are shared by the helpers
 * and rebuilt for each test, so no test relies on another.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria.h"
#include "criteria/criteria_widgets.h"
#include "db/atomic_save.h"
#include "db/json_read.h"
#include "live/live_server.h"
#include "ranking/public_screen.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/ranking_rows.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_record.h"
#include "trial_buttons.h"
#include "trial_lists.h"
#include "trial_widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace QTest {
template <> inline char* toString(const json& value) {
    // QTest releases the returned text with delete[], so it must be a heap copy made by qstrdup.
    // The dump's own buffer dies at the end of this statement.
    return qstrdup(value.dump().c_str());
}
} // namespace QTest

namespace {

// QSettings cannot be copied; returning it by value works because the temporary is built directly
// in the caller's object. Calls with the same two names reach the same stored settings.
QSettings store() {
    return QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
}

// Builds the criteria block of an event with TRIAL on and n obstacles. Three other criteria are on
// with equal weight, so a crew can also be ranked; regularity is present but off.
json criteria_with_trial(int n) {
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed"})
        criteria[key] = json{{"enabled", true}, {"weight", 1.0}};
    criteria["regularity"] = json{{"enabled", false}, {"weight", 1.0}, {"avg_kmh", 0.0}};
    criteria["trial"] = json{{"enabled", true}, {"weight", 1.0}, {"n", n}};
    return criteria;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each run. A slot whose name ends in _data is not a test: it fills the table of the test
// with the same stem, and that test then runs once per row, with a new window and folder each
// time.
class tst_trial_station : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Declared after the folder, so even without cleanup() the window is destroyed first and the
    // files outlive it.
    std::unique_ptr<MainWindow> w;
    // Not owned: page and the pointers held in ui belong to the window in w. Whenever w is
    // replaced both must be looked up again, or they dangle.
    TrialPage* page = nullptr;
    TrialWidgets ui;

    QString path() const { return folder->filePath(QStringLiteral("raduno.tqr.json")); }
    // What has really reached the file, as opposed to the document in memory. An empty text gives
    // a null json, because parsing it would throw.
    json on_disk() const {
        const QByteArray text = tq::test::read_all(path());
        return text.isEmpty() ? json() : json::parse(text.toStdString());
    }
    // Reads the document in memory, not the file. The reference points into that document, so copy
    // it to compare a record before and after an action. An event must be open and the team must
    // have a trial record.
    const json& trial_of(const char* team) const {
        return (*w->session().document())["teams"][team]["trial"];
    }
    // A list such as "states" or "points" from the record in memory. In "states" 0 is an open row,
    // 1 to 3 the attempt that was passed, and 4 a row failed three times.
    QList<int> stored(const char* team, const char* list) const {
        return read_trial_list(trial_of(team), list);
    }
    TrialRow& row(int i) { return ui.rows[std::size_t(i)]; }
    // The page's own data for row i, where `locked` is kept; row(i) gives the widgets of the same
    // row. Both count from 0, while attempts in pass_of and fail_of count from 1.
    const CardRow& state(int i) const { return page->card().rows[std::size_t(i)]; }

    // An open event with the TRIAL criterion on and `n` obstacles, its file in a fresh folder,
    // opened as File ▸ Open opens it; `edit` changes the document before.
    void open_event(int n, json teams = json::object(),
                    const std::function<void(json&)>& edit = {}) {
        json doc = new_event_document(QStringLiteral("Raduno"), criteria_with_trial(n),
                                      QStringLiteral("021125"), TrialSetup{},
                                      QStringLiteral("2025-11-02T08:00:00"));
        doc["teams"] = std::move(teams);
        // Runs after the teams are in place, so an edit can change them too. An empty function is
        // skipped.
        if (edit)
            edit(doc);
        // A failing QVERIFY returns from this helper alone and the calling test goes on; the
        // failure is still recorded, but the checks after it may then fail for the same cause.
        QVERIFY(tq::test::open_event(*w, doc, path()));
        page->set_obstacle_count(n);
        // The locks are worked out again last, from the opened document and the count just set, so
        // that the test starts with the controls enabled as the event's stage allows.
        w->_enforce_flow_locks();
    }
    // The operator types a crew number and presses Enter; a crew not yet scanned is confirmed.
    void enter(const QString& team) {
        // The Yes is queued only when a question is due: with an event open and a valid number
        // that has no record. Queued for a known crew it would stay pending and could answer a
        // later, unrelated box.
        if (w->session().document() && !team.trimmed().isEmpty() &&
            classify_crew_text(*w->session().document(), team) == CrewText::new_crew)
            tq::test::answer_next_message_box(QStringLiteral("Yes"));
        // Typed keys are added to what the box holds, so it is emptied first; otherwise 9 after 7
        // would be entered as 79.
        ui.team_big->clear();
        QTest::keyClicks(ui.team_big, team);
        QTest::keyClick(ui.team_big, Qt::Key_Return);
    }
    // A mouse click on the label rather than a call into the page, so that a disabled name is
    // tested as the operator meets it.
    void press_name(int i) { QTest::mouseClick(row(i).name, Qt::LeftButton); }

private slots:
    void init();
    void cleanup();

    void settings_follow_the_startup_push();
    void scripted_course();
    void entering_a_crew_without_record();
    void failed_save_stops_crew_entry();
    void zeros_make_a_second_item();
    void switching_crews_mid_trial();
    void language_change_mid_trial();
    void rebuilt_list_marks_what_the_records_say();
    void enter_again_rebuilds_the_rows();
    void crew_left_with_all_rows_concluded();
    void completed_crew_viewed();
    void completed_crew_with_an_open_row();
    void emptied_crew_box_stores_nothing();
    void finish_with_a_crew_in_progress();
    void completed_crews_listed_in_order();
    void completion_predicate_data();
    void completion_predicate();
    void no_event_stores_nothing();
    void focus_leaving_the_crew_box();

    void criteria_visit_keeps_stored_rows();
    void crew_reentered_after_its_last_row();
    void open_and_new_end_the_crew_data();
    void open_and_new_end_the_crew();
    void closed_trial_only_views();
    void counts_after_a_pass_are_stored();
    void crew_box_text_data();
    void crew_box_text();
    void meta_line_in_the_crew_box_is_scanned();
    void focus_loss_enters_only_known_crews();
    void finish_asks_first_data();
    void finish_asks_first();
    void ok_team_leaves_no_focus_on_finish();
    void ok_team_gives_the_crew_box_the_keyboard();
    void stored_setup_is_a_value();
};

void tst_trial_station::init() {
    // Emptied before the window is built, because its start-up both depends on and writes the
    // stored trial values; leftovers from an earlier test would change what this one sees.
    store().clear();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    w = std::make_unique<MainWindow>();
    page = w->findChild<TrialPage*>();
    ui = trial_widgets(page);
}

void tst_trial_station::cleanup() {
    // An answer queued for a box that did not appear would otherwise reply to the first box of the
    // next test.
    tq::test::forget_pending_answers();
    // The window goes before the folder, so nothing is still using the event file when the
    // directory is deleted.
    w.reset();
    folder.reset();
}

// Starting the window replaces the stored attempt points with those of the setup it shows, while
// the stored penalties stay as they were.
void tst_trial_station::settings_follow_the_startup_push() {
    // The window made by init() has already done its start-up, so it is dropped before the
    // settings are prepared and a second one is built on them.
    w.reset();
    {
        // The inner scope destroys this object, which writes its values out before the new window
        // starts.
        QSettings s = store();
        s.setValue("trial/p1", 150);
        s.setValue("trial/p2", 90);
        s.setValue("trial/p3", 30);
        s.setValue("trial/kd", 2);
        s.setValue("trial/rv", 4);
    }
    w = std::make_unique<MainWindow>();
    page = w->findChild<TrialPage*>();
    ui = trial_widgets(page);
    // The page does not take 150 and 2 from the settings: it shows 100 points and a penalty of 1.
    QCOMPARE(ui.p1->value(), 100);
    QCOMPARE(ui.kd_penalty->value(), 1);
    const QSettings s = store();
    const QList<int> values = {s.value("trial/p1").toInt(), s.value("trial/p2").toInt(),
                               s.value("trial/p3").toInt(), s.value("trial/kd").toInt(),
                               s.value("trial/rv").toInt()};
    // The points 150, 90 and 30 have become 100, 60 and 20. The penalties are still the 2 and 4
    // set above, although the page shows 1 for poles.
    QCOMPARE(values, QList<int>({100, 60, 20, 2, 4}));
}

// One crew's whole run over three obstacles: a clean pass, a pass on the third attempt with
// penalties, and a failure, followed by OK TEAM. Each step is checked on the widgets, in the
// record, and at the end in the file.
void tst_trial_station::scripted_course() {
    open_event(3);
    enter(QStringLiteral("7"));
    // Entering the crew opens no row. enabled_pairs lists the attempts whose buttons can be
    // pressed, and it is empty until a name is pressed.
    for (const TrialRow& r : ui.rows)
        QCOMPARE(enabled_pairs(r), QString());

    press_name(0);
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("1"));
    QVERIFY(row(0).kd->isEnabled() && row(0).rv->isEnabled());
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    QCOMPARE(stored("7", "states"), nine({1}));
    QCOMPARE(stored("7", "points"), nine({100}));
    // Concluding a row opens the next one by itself, at attempt 1. The name is pressed only once,
    // to start.
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("1"));

    // The counts are set before the row is concluded. A pass on attempt 3 is worth 20, less 2
    // poles at 1 and 1 reverse at 3, which gives 15.
    row(1).kd->setValue(2);
    row(1).rv->setValue(1);
    QVERIFY(press(fail_of(row(1), 1)));
    QVERIFY(press(fail_of(row(1), 2)));
    QVERIFY(press(pass_of(row(1), 3)));
    QCOMPARE(row(1).pts_lbl->text(), QStringLiteral("15"));
    QCOMPARE(stored("7", "states"), nine({1, 3}));
    QCOMPARE(stored("7", "points"), nine({100, 15}));

    // An open row shows its penalties at once, with no attempt points yet: 0 less 1 is -1. After
    // the third failure the row is worth 0, so the pole no longer takes the total below what the
    // other rows earned.
    row(2).kd->setValue(1);
    QCOMPARE(row(2).pts_lbl->text(), QStringLiteral("-1"));
    QVERIFY(press(fail_of(row(2), 1)));
    QVERIFY(press(fail_of(row(2), 2)));
    // Two failures leave the last row open, and OK TEAM waits until it is concluded.
    QVERIFY(!ui.ok_team_btn->isEnabled());
    QVERIFY(press(fail_of(row(2), 3)));
    QCOMPARE(stored("7", "states"), nine({1, 3, 4}));
    QCOMPARE(stored("7", "points"), nine({100, 15, 0}));
    QCOMPARE(row(2).pts_lbl->text(), QStringLiteral("0"));
    QCOMPARE(ui.total_label->text(), QStringLiteral("Totale trial: 115"));
    QCOMPARE(ui.total_big->text(), QStringLiteral("115"));
    QVERIFY(ui.ok_team_btn->isEnabled());
    // Every conclusion was written to the file.
    QCOMPARE(read_trial_list(on_disk()["teams"]["7"]["trial"], "states"), nine({1, 3, 4}));
    // Concluding the last row does not complete the crew; the flag is added by OK TEAM.
    QVERIFY(!trial_of("7").contains("completed"));

    QVERIFY(press(ui.ok_team_btn));
    // With no crew left, the greyed names beyond the course take no press.
    static tq::test::SeenBox none; // outlives the test while the answerer waits
    tq::test::answer_next_message_box(QStringLiteral("ok"), &none);
    QVERIFY(!row(5).name->isEnabled());
    press_name(5);
    QVERIFY(!none.seen);
    // The counts of the failed row are kept in "kd" although they cost no points. The lists have
    // nine places whatever the number of obstacles, with zeros beyond the course.
    const json expected = json::parse(R"({"states": [1,3,4,0,0,0,0,0,0],
        "points": [100,15,0,0,0,0,0,0,0], "kd": [0,2,1,0,0,0,0,0,0],
        "rv": [0,1,0,0,0,0,0,0,0], "completed": true})");
    QCOMPARE(trial_of("7"), expected);
    QCOMPARE(on_disk()["teams"]["7"]["trial"], expected);

    // Goes over the nine rows of the page, not just the three of the course, as the reset must
    // leave no open row or old count anywhere.
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(row(i).pts_lbl->text(), QStringLiteral("0"));
        QCOMPARE(enabled_pairs(row(i)), QString());
        QCOMPARE(row(i).kd->value(), 0);
        QVERIFY(state(i).locked);
    }
    QCOMPARE(ui.total_label->text(), QStringLiteral("Totale trial: 0"));
    // With no crew entered the big total shows this word instead of a number, so it can be told
    // apart from a crew whose total is 0.
    QCOMPARE(ui.total_big->text(), QStringLiteral("points"));
    QCOMPARE(ui.team_big->text(), QString());
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("green"));
    QVERIFY(ui.scanned_list->isEnabled());
    QVERIFY(ui.scanned_list->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(!ui.blink_timer->isActive());
    QVERIFY(!ui.ok_team_btn->isEnabled());
    QVERIFY(ui.finish_trial_btn->isEnabled());
    QVERIFY(!page->current_team());
}

// A crew that SCAN has not seen gets a minimal record as soon as it is entered. Only that record
// is written: the scan count and the stored setup keep their values.
void tst_trial_station::entering_a_crew_without_record() {
    json teams = json::parse(R"({"3": {"meta": {"team": "003"}, "trial": {
        "states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]}, "scanned_at": "x"}})");
    open_event(3, teams);
    page->set_scanned_teams({QStringLiteral("3")});
    // Changes what the page shows without touching the document, so a save that copied the page's
    // setup into the event would be caught below by the name Ponte.
    page->load_setup({100, 60, 20}, {QStringLiteral("Ponte")});
    const json stored_setup = (*w->session().document())["trial_setup"];
    enter(QStringLiteral("7"));

    const json empty_trial = json::parse(R"({"states": [0,0,0,0,0,0,0,0,0],
                                             "points": [0,0,0,0,0,0,0,0,0]})");
    // The new record has neither "meta" nor "scanned_at", nor the lists "kd" and "rv"; those come
    // from scanning or from recorded rows.
    QCOMPARE((*w->session().document())["teams"]["7"], json({{"trial", empty_trial}}));
    // The record reached the file; the event's setup is as it was stored, whatever the page
    // shows.
    const json file = on_disk();
    QCOMPARE(file["teams"]["7"], json({{"trial", empty_trial}}));
    QCOMPARE(file["trial_setup"], stored_setup);
    QCOMPARE(file["scan_count"], json(0));

    QCOMPARE(texts_of(ui.scanned_list), QStringList({"3", "7"}));
    QCOMPARE(mark_of(ui.scanned_list, 1), QStringLiteral("yellow"));
    QCOMPARE(ui.scanned_list->currentIndex(), index_of(ui.scanned_list, 1));
    // While a crew is in progress the list is disabled and the timer runs, so a click cannot swap
    // the crew under the operator. Another crew is still reached by typing its number.
    QVERIFY(!ui.scanned_list->isEnabled());
    QVERIFY(ui.blink_timer->isActive());
    // Counts the items of the list, here 3 and 7, not the scanned crews: scan_count is still 0.
    QCOMPARE(ui.trial_count_lbl->text(), QStringLiteral("002"));
    QCOMPARE(w->header->counter->text(), QStringLiteral("002"));
    QCOMPARE(ui.team_big->styleSheet(), QString());
    // The points header is locked once the crew is entered.
    for (QSpinBox* spin : {ui.p1, ui.p2, ui.p3, ui.kd_penalty, ui.rv_penalty})
        QVERIFY(!spin->isEnabled());
}

// A save that fails must leave the old file whole, while the entry stays in memory. Document and
// file then differ until a later save works.
void tst_trial_station::failed_save_stops_crew_entry() {
    open_event(3);
    // The next save cannot happen: the temporary file's name is taken.
    QVERIFY(QDir(folder->path()).mkdir(QFileInfo(temporary_name(path())).fileName()));
    const QByteArray before = tq::test::read_all(path());
    // Without a crew a row can still be opened and its penalties shown: two poles at 1 give -2.
    // None of it belongs to a record, and the entry that follows must not turn it into one.
    press_name(0);
    row(0).kd->setValue(2);
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("-2"));
    enter(QStringLiteral("7"));
    // Entering writes no setup: the crew is in memory, the file could not take it, and the
    // header counter waits for a save that succeeds.
    QVERIFY((*w->session().document())["teams"].contains("7"));
    QCOMPARE(w->header->counter->text(), QStringLiteral("000"));
    QCOMPARE(tq::test::read_all(path()), before);
}

// The list keeps the text as typed, the document the number without leading zeros. 7 and 007 are
// therefore two items in the list and one record under "teams".
void tst_trial_station::zeros_make_a_second_item() {
    open_event(3);
    enter(QStringLiteral("7"));
    enter(QStringLiteral("007"));
    QCOMPARE(texts_of(ui.scanned_list), QStringList({"7", "007"}));
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("green"));
    QCOMPARE(mark_of(ui.scanned_list, 1), QStringLiteral("yellow"));
    QStringList keys;
    for (const auto& [key, value] : (*w->session().document())["teams"].items())
        keys << qstr(key);
    QCOMPARE(keys, QStringList({"7"}));
    // Both name the same crew: a conclusion under 007 is stored for 7.
    press_name(0);
    // Attempt 2 is closed until attempt 1 has failed, so press() returns false and nothing is
    // recorded.
    QVERIFY(!press(pass_of(row(0), 2)));
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(stored("7", "states"), nine({1}));
}

// Each rebuild of the TEAMS list marks every listed crew as its record says, whatever the list
// showed before: a crew left green when another was entered loses it, a text with leading
// zeros counts as its crew.
void tst_trial_station::rebuilt_list_marks_what_the_records_say() {
    json teams = json::object();
    // Crew 5 has a record and no concluded row: an opened file marks a crew with one completed.
    teams["5"] = json{{"trial", {{"states", nine({})}, {"points", nine({})}}}};
    teams["7"] =
        json{{"trial", {{"states", nine({1})}, {"points", nine({100})}, {"completed", true}}}};
    open_event(3, std::move(teams));
    // Crew 5 is made green by being left for crew 9, not by its record. This gives the rebuild
    // below a mark that it has to take away.
    enter(QStringLiteral("5"));
    enter(QStringLiteral("9"));
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("green")); // not completed

    enter(QStringLiteral("007")); // completed: the list is rebuilt
    // The list keeps its one order whatever adds a crew.
    QCOMPARE(texts_of(ui.scanned_list), QStringList({"5", "7", "007", "9"}));
    QStringList marks;
    for (int i = 0; i < rows_of(ui.scanned_list); ++i)
        marks << mark_of(ui.scanned_list, i);
    // Crew 5 loses its green since its record is not completed, and 007 is green because crew 7
    // is. Crew 9 was in progress until 007 was entered and still shows yellow.
    QCOMPARE(marks, QStringList({"none", "green", "green", "yellow"}));

    // This time the crew being left is the completed 007, so nothing is in progress any more. Crew
    // 9 has no completed record and loses its yellow.
    enter(QStringLiteral("7"));
    QCOMPARE(texts_of(ui.scanned_list), QStringList({"5", "7", "007", "9"}));
    marks.clear();
    for (int i = 0; i < rows_of(ui.scanned_list); ++i)
        marks << mark_of(ui.scanned_list, i);
    QCOMPARE(marks, QStringList({"none", "green", "green", "none"}));
}

// A change of the interface's language while a crew is on its obstacles, the public screen is
// up and the live results are served: only the texts change.
void tst_trial_station::language_change_mid_trial() {
    open_event(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    row(1).kd->setValue(2);
    w->act_public_screen->setChecked(true);
    {
        // Listening without a port number makes the system choose a free one. The probe closes at
        // the end of the scope, so the server can take that port when the live action is switched
        // on below.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        store().setValue(QStringLiteral("live_port"), probe.serverPort());
    }
    w->act_live->setChecked(true);
    QCoreApplication::processEvents();
    // The six rankings as RANKING shows them, and what the live results serve.
    const auto rankings = [&] {
        QStringList rows;
        for (auto it = w->page_ranking->cols.cbegin(); it != w->page_ranking->cols.cend(); ++it)
            rows << ranking_column_title(it.key()) + u':' +
                        tq::test::ranking_rows(it.value()).join(u'|');
        return rows;
    };
    // Gives an empty text while there is no server, so the same call serves to wait for the first
    // results and to compare them later.
    const auto served = [&] {
        const auto* server = w->findChild<LiveServer*>();
        return server ? server->bodies().results_json : QByteArray();
    };
    QTRY_VERIFY(!served().isEmpty());
    // The RANKING tab is visited so that its lists are filled before they are read. The copy taken
    // here is what they must still show after each change of language.
    w->tabs->setCurrentIndex(TAB_RANKING);
    QCoreApplication::processEvents();
    const QStringList ranked = rankings();
    // Guards the comparison in the loop: without crew 7 in the rankings, two empty lists would be
    // equal and prove nothing.
    QVERIFY2(ranked.join(u' ').contains(QStringLiteral(" 7 ")), qPrintable(ranked.join(u'\n')));
    w->tabs->setCurrentIndex(TAB_TRIAL);
    QCoreApplication::processEvents();
    const QByteArray results = served();
    // A copy, not a reference. A reference into the document would be compared with itself and
    // could not show a change.
    const json document = *w->session().document();
    const QByteArray file = tq::test::read_all(path());
    const QString total = ui.total_big->text();
    const QString points = row(0).pts_lbl->text();
    const auto in_progress = [&] {
        return w->public_screen->findChild<QLabel*>(QStringLiteral("publicTrialsInProgress"))
            ->text();
    };
    QTRY_COMPARE(in_progress(), QStringLiteral("TRIAL in corso: 1"));

    // Spanish, English, Italian, and last the default entry, whose action has no code in its name.
    // The default is expected to give the Italian texts.
    for (const char* code : {"es", "en", "it", ""}) {
        QAction* entry =
            QString::fromLatin1(code).isEmpty()
                ? w->act_ui_default
                : w->findChild<QAction*>(QStringLiteral("act_ui_") + QLatin1String(code));
        entry->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(*w->session().document(), document);
        QCOMPARE(tq::test::read_all(path()), file);
        QCOMPARE(ui.team_big->text(), QStringLiteral("7"));
        QCOMPARE(ui.total_big->text(), total);
        QCOMPARE(row(0).pts_lbl->text(), points);
        // The poles on the open row are stored nowhere yet, so they survive only if the rows are
        // not rebuilt by the change of language. The same goes for the checked button above them.
        QCOMPARE(row(1).kd->value(), 2);
        QVERIFY(pass_of(row(0), 1)->isChecked());
        QVERIFY(w->public_screen && w->public_screen->isVisible());
        QVERIFY(w->act_live->isChecked());
        QCOMPARE(rankings(), ranked);
        // Waits instead of comparing at once, as the server may take up its new contents only
        // after events are handled.
        QTRY_COMPARE(served(), results);
        const QString lang(code);
        QCOMPARE(in_progress(), lang == QLatin1String("es") ? QStringLiteral("TRIAL en curso: 1")
                                : lang == QLatin1String("en")
                                    ? QStringLiteral("TRIAL in progress: 1")
                                    : QStringLiteral("TRIAL in corso: 1"));
        QTRY_VERIFY(w->findChild<LiveServer*>()->bodies().page.contains(
            "<html lang=\"" + QByteArray(lang.isEmpty() ? "it" : code) + '"'));
    }
    // After the loop the interface is back on its default. The number is taken from the copy made
    // at the start, so this proves that the text around it changed and the total did not.
    const QString written = QStringLiteral("Totale trial: %1").arg(total);
    QCOMPARE(ui.total_label->text(), written);
    w->act_ui_es->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(ui.total_label->text(), QStringLiteral("Total trial: %1").arg(total));
    w->act_ui_en->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(ui.total_label->text(), QStringLiteral("Trial total: %1").arg(total));
    // Ends on the default language with the live results off, leaving nothing switched on for the
    // tests that follow.
    w->act_ui_default->trigger();
    QCoreApplication::processEvents();
    w->act_live->setChecked(false);
}

// Leaving a crew keeps its concluded rows and drops what was done on the open one. On return the
// stored rows come back locked and the rest of the course starts afresh.
void tst_trial_station::switching_crews_mid_trial() {
    open_event(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    // Three poles and one failed attempt on a row that is not concluded. Neither has a place in
    // the record yet, so both are lost when crew 9 is entered.
    row(1).kd->setValue(3);
    QVERIFY(press(fail_of(row(1), 1)));

    enter(QStringLiteral("9"));
    QCOMPARE(texts_of(ui.scanned_list), QStringList({"7", "9"}));
    // Green here means left, not completed: the check on the record below says that crew 7 is
    // still to be finished.
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("green"));
    QCOMPARE(mark_of(ui.scanned_list, 1), QStringLiteral("yellow"));
    QVERIFY(!ui.scanned_list->isEnabled());
    QVERIFY(ui.blink_timer->isActive());
    for (const TrialRow& r : ui.rows) {
        QCOMPARE(enabled_pairs(r), QString());
        QCOMPARE(r.pts_lbl->text(), QStringLiteral("0"));
        QVERIFY(!fail_of(r, 1)->isChecked() && !pass_of(r, 1)->isChecked());
    }
    QCOMPARE(stored("7", "states"), nine({1}));
    QCOMPARE(stored("7", "kd"), nine({}));
    QVERIFY(!w->_is_team_completed(QStringLiteral("7")));

    enter(QStringLiteral("7"));
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("yellow"));
    QCOMPARE(mark_of(ui.scanned_list, 1), QStringLiteral("green"));
    QVERIFY(pass_of(row(0), 1)->isChecked());
    QVERIFY(state(0).locked);
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    QVERIFY(!fail_of(row(1), 1)->isChecked());
    QCOMPARE(row(1).kd->value(), 0);
    QVERIFY(!state(1).locked);
    // All inputs stay locked until the first open row's name is pressed.
    QCOMPARE(enabled_pairs(row(1)), QString());
    press_name(1);
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("1"));
    QVERIFY(row(1).kd->isEnabled());
}

// A second Enter on the crew in progress reloads the rows from its record. What was stored
// returns, and the failed attempt on the open row does not.
void tst_trial_station::enter_again_rebuilds_the_rows() {
    open_event(3);
    enter(QStringLiteral("7"));
    press_name(0);
    row(0).kd->setValue(2);
    QVERIFY(press(pass_of(row(0), 1)));
    QVERIFY(press(fail_of(row(1), 1)));
    QCOMPARE(row(0).kd->value(), 2);
    enter(QStringLiteral("7"));
    // The knocked-down poles were stored with the row's points.
    QCOMPARE(row(0).kd->value(), 2);
    // 100 less two poles at 1. The count is read back with the points, so the row shows how its 98
    // came about.
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("98"));
    QVERIFY(!fail_of(row(1), 1)->isChecked());
    QCOMPARE(texts_of(ui.scanned_list), QStringList({"7"}));
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("yellow"));
}

// A crew whose rows are concluded may be left without OK TEAM. Nothing opens when it is entered
// again, yet it must still be possible to complete it.
void tst_trial_station::crew_left_with_all_rows_concluded() {
    open_event(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    QVERIFY(press(pass_of(row(1), 1)));
    QVERIFY(press(pass_of(row(2), 1)));
    QVERIFY(ui.ok_team_btn->isEnabled());
    enter(QStringLiteral("9"));
    enter(QStringLiteral("7"));
    for (int i = 0; i < 9; ++i) {
        press_name(i);
        QCOMPARE(enabled_pairs(row(i)), QString());
        // Rows beyond the course hold no result, so they are not required to be locked; it is
        // enough that pressing their names opens nothing.
        QVERIFY(state(i).locked || i >= page->setup().n);
    }
    QCOMPARE(ui.total_big->text(), QStringLiteral("300"));
    // Every row carries its stored result: the crew can still be closed.
    QVERIFY(press(ui.ok_team_btn));
    QVERIFY(w->_is_team_completed(QStringLiteral("7")));
    QCOMPARE(stored("7", "points"), nine({100, 100, 100}));
}

// Looking at a completed crew changes nothing in its record, and the page shows it without
// starting a run: orange box, list enabled, no blinking.
void tst_trial_station::completed_crew_viewed() {
    json teams = json::parse(R"({"5": {"trial": {"states": [1,2,4,0,0,0,0,0,0],
        "points": [100,57,0,0,0,0,0,0,0], "kd": [0,1,0,0,0,0,0,0,0],
        "rv": [0,0,2,0,0,0,0,0,0], "completed": true}}})");
    open_event(3, teams);
    const json before = trial_of("5");
    enter(QStringLiteral("5"));
    QCOMPARE(ui.team_big->styleSheet(), QStringLiteral("background-color:#ffa500; color:#000000;"));
    QCOMPARE(texts_of(ui.scanned_list), QStringList({"5"}));
    QCOMPARE(ui.scanned_list->currentIndex(), index_of(ui.scanned_list, 0));
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("green"));
    QVERIFY(ui.scanned_list->isEnabled());
    QVERIFY(!ui.blink_timer->isActive());
    for (const TrialRow& r : ui.rows) {
        QCOMPARE(enabled_pairs(r), QString());
        QVERIFY(!r.kd->isEnabled());
    }
    QCOMPARE(row(1).kd->value(), 1);
    QCOMPARE(row(2).rv->value(), 2);
    // 100 + 57 + 0. The stored 57 is shown as it is: working it out again from attempt 2 and one
    // pole would give 60 less 1, which is 59. Stored points must therefore not be recalculated for
    // display.
    QCOMPARE(ui.total_big->text(), QStringLiteral("157"));
    QVERIFY(ui.ok_team_btn->isEnabled());
    // FINISH is off while the completed crew is shown and comes back once OK TEAM has emptied the
    // page.
    QVERIFY(!ui.finish_trial_btn->isEnabled());
    QCOMPARE(trial_of("5"), before);

    // OK TEAM stores what is shown again and empties the page.
    QVERIFY(press(ui.ok_team_btn));
    QCOMPARE(stored("5", "points"), nine({100, 57, 0}));
    QCOMPARE(stored("5", "kd"), nine({0, 1, 0}));
    QCOMPARE(stored("5", "rv"), nine({0, 0, 2}));
    QCOMPARE(ui.total_big->text(), QStringLiteral("points"));
    QVERIFY(ui.finish_trial_btn->isEnabled());
}

// The completed flag does not close rows that have no result. Such a crew can record them, and OK
// TEAM waits for the last one as usual.
void tst_trial_station::completed_crew_with_an_open_row() {
    // As an event reopened in the middle of a crew's TRIAL leaves it: completed, row 2 open.
    json teams = json::parse(R"({"5": {"trial": {"states": [1,0,0,0,0,0,0,0,0],
        "points": [100,0,0,0,0,0,0,0,0], "completed": true}}})");
    open_event(3, teams);
    enter(QStringLiteral("5"));
    // Here the first open row is ready at once, without a press on its name, unlike a crew that is
    // not completed.
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("1"));
    QVERIFY(!ui.ok_team_btn->isEnabled());
    QVERIFY(press(pass_of(row(1), 1)));
    QVERIFY(press(fail_of(row(2), 1)));
    QVERIFY(press(pass_of(row(2), 2)));
    // The rows that were open are stored at their conclusion, as for any crew; the row
    // with a result stays as it was.
    QCOMPARE(stored("5", "states"), nine({1, 1, 2}));
    QCOMPARE(stored("5", "points"), nine({100, 100, 60}));
    QCOMPARE(on_disk()["teams"]["5"]["trial"]["points"], json::parse("[100,100,60,0,0,0,0,0,0]"));
    QCOMPARE(ui.total_big->text(), QStringLiteral("260"));
    QVERIFY(ui.ok_team_btn->isEnabled());
    QVERIFY(press(ui.ok_team_btn));
    QCOMPARE(stored("5", "points"), nine({100, 100, 60}));
    QCOMPARE(stored("5", "states"), nine({1, 1, 2}));
}

// The crew stays current when its box is emptied, but conclusions are stored only while the box
// names it. The page goes on showing points that the record does not have.
void tst_trial_station::emptied_crew_box_stores_nothing() {
    open_event(3);
    enter(QStringLiteral("7"));
    enter(QString());
    QCOMPARE(page->current_team(), std::optional<QString>(QStringLiteral("7")));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    QCOMPARE(stored("7", "states"), nine({}));
    QVERIFY(press(pass_of(row(1), 1)));
    QVERIFY(press(pass_of(row(2), 1)));
    QVERIFY(ui.ok_team_btn->isEnabled());
    // The button takes the press but completes nothing, and the crew remains current. The operator
    // gets a usable page back by entering the number again.
    QVERIFY(press(ui.ok_team_btn));
    QVERIFY(!w->_is_team_completed(QStringLiteral("7")));
    QCOMPARE(page->current_team(), std::optional<QString>(QStringLiteral("7")));
    // Entering the crew again brings back what is stored: nothing.
    enter(QStringLiteral("7"));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("0"));
    QVERIFY(!pass_of(row(0), 1)->isChecked());
}

// Closing the TRIAL ends the crew in progress: its concluded rows stay, its open row is dropped,
// and it is not marked as completed.
void tst_trial_station::finish_with_a_crew_in_progress() {
    open_event(3);
    page->set_scanned_teams({QStringLiteral("3")});
    enter(QStringLiteral("7"));
    press_name(0);
    row(0).rv->setValue(1);
    QVERIFY(press(pass_of(row(0), 1)));
    // Set on the open row on purpose. These four poles must not turn up in the record after
    // FINISH.
    row(1).kd->setValue(4);
    QVERIFY(ui.finish_trial_btn->isEnabled());
    tq::test::answer_next_message_box(QStringLiteral("Yes"));
    QVERIFY(press(ui.finish_trial_btn));
    for (int i = 0; i < rows_of(ui.scanned_list); ++i)
        QCOMPARE(mark_of(ui.scanned_list, i), QStringLiteral("green"));
    QVERIFY(!ui.blink_timer->isActive());
    QVERIFY(ui.scanned_list->isEnabled());
    QVERIFY(!page->current_team());
    QCOMPARE(stored("7", "states"), nine({1}));
    // 100 less one reverse at 3.
    QCOMPARE(stored("7", "points"), nine({97}));
    // The concluded row's reverse is stored with it; the open row's count is not.
    QCOMPARE(stored("7", "rv"), nine({1}));
    QCOMPARE(stored("7", "kd"), nine({}));
    QVERIFY(!w->_is_team_completed(QStringLiteral("7")));
    QCOMPARE((*w->session().document())["trial_closed"], json(true));
    QCOMPARE(on_disk()["trial_closed"], json(true));
    // The TRIAL is closed: the page is view-only.
    QVERIFY(ui.team_big->isReadOnly());
    QCOMPARE(enabled_pairs(row(1)), QString());
    QVERIFY(!row(1).kd->isEnabled());
}

// The list is ordered by number, not by the order of the records or of their text: sorting 12, 3
// and 20 as text would put 20 before 3.
void tst_trial_station::completed_crews_listed_in_order() {
    const json done = json::parse(R"({"trial": {"states": [1,0,0,0,0,0,0,0,0],
        "points": [100,0,0,0,0,0,0,0,0], "completed": true}})");
    json teams = json::object();
    teams["12"] = done;
    teams["3"] = done;
    teams["20"] = done;
    open_event(3, teams);
    const QStringList keys = {"12", "3", "20"};
    page->set_scanned_teams(keys);
    page->mark_completed(keys);
    QCOMPARE(texts_of(ui.scanned_list), QStringList({"3", "12", "20"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(mark_of(ui.scanned_list, i), QStringLiteral("green"));
    QCOMPARE(ui.trial_count_lbl->text(), QStringLiteral("003"));
    // A click on an item views that crew.
    w->tabs->setCurrentIndex(TAB_TRIAL);
    // The click below needs a window on the screen, since the place of an item in the list is
    // known only once the view has been laid out.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QListView* list = ui.scanned_list;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(index_of(list, 1)).center());
    QCOMPARE(ui.team_big->text(), QStringLiteral("12"));
    QCOMPARE(page->current_team(), std::optional<QString>(QStringLiteral("12")));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    // A completed crew chosen from the list is viewed, not run, so the list stays enabled for the
    // next click.
    QVERIFY(ui.scanned_list->isEnabled());
}

void tst_trial_station::completion_predicate_data() {
    QTest::addColumn<QString>("team");
    QTest::addColumn<bool>("completed");
    QTest::newRow("completed crew") << "7" << true;
    QTest::newRow("leading zeros") << "007" << true;
    QTest::newRow("blanks around") << " 7 " << true;
    QTest::newRow("not completed") << "8" << false;
    QTest::newRow("no record") << "9" << false;
    QTest::newRow("empty") << "" << false;
    // Zeros alone name crew 0. The event below has a record for it without a trial, which must
    // read as not completed rather than fail.
    QTest::newRow("zero") << "000" << false;
}

void tst_trial_station::completion_predicate() {
    QFETCH(QString, team);
    QFETCH(bool, completed);
    // Before an event is open the answer is no, even for the crew that will turn out to be
    // completed.
    QVERIFY(!w->_is_team_completed(QStringLiteral("7")));
    // The record may be partial: crew 7 has the flag and no lists, crew 8 a list and no flag. The
    // flag alone decides.
    open_event(3, json::parse(R"({"7": {"trial": {"completed": true}},
                                  "8": {"trial": {"states": [0]}}, "0": {"meta": {}}})"));
    QCOMPARE(w->_is_team_completed(team), completed);
}

// The page can run a crew with no event behind it. Points, marks and totals work on the screen,
// and no document comes into being.
void tst_trial_station::no_event_stores_nothing() {
    // Enabled by hand, because without an event the locks keep the page disabled.
    page->setEnabled(true);
    page->set_obstacle_count(1);
    enter(QStringLiteral("7"));
    QVERIFY(!w->session().document());
    QCOMPARE(page->current_team(), std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("yellow"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    QVERIFY(press(ui.ok_team_btn));
    QVERIFY(!w->session().document());
    // The mark shows that the crew was closed on the page; there is no record it could come from.
    QCOMPARE(mark_of(ui.scanned_list, 0), QStringLiteral("green"));
    QCOMPARE(ui.total_big->text(), QStringLiteral("points"));
}

void tst_trial_station::focus_leaving_the_crew_box() {
    open_event(3);
    w->tabs->setCurrentIndex(TAB_TRIAL);
    w->show();
    // Focus is given only in an active window, so merely showing it would not be enough for the
    // checks that follow.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    ui.team_big->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return ui.team_big->hasFocus(); }));
    enter(QStringLiteral("7"));
    press_name(0);
    // The focus moves from the crew box to the attempt button: the crew is not entered again.
    QTest::mouseClick(pass_of(row(0), 1), Qt::LeftButton);
    // Entering the crew again would rebuild the rows and close row 0, and the click would then
    // find its button disabled. The stored pass shows that it did not happen.
    QCOMPARE(stored("7", "states"), nine({1}));
    QVERIFY(pass_of(row(0), 1)->isChecked());
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("1"));
}

// Visiting CRITERIA, or pushing the setup again, must not reset the rows of a crew that is half
// way through its course.
void tst_trial_station::criteria_visit_keeps_stored_rows() {
    // Crew 7 stored rows 1 and 2 and was left; it is entered again, then CRITERIA is visited.
    json teams = json::parse(R"({"7": {"trial": {"states": [1,2,0,0,0,0,0,0,0],
        "points": [100,59,0,0,0,0,0,0,0], "kd": [0,1,0,0,0,0,0,0,0],
        "rv": [0,0,0,0,0,0,0,0,0]}}})");
    open_event(3, teams);
    w->_criteria_apply_trial_setup({100, 60, 20}, {}, 1, 3, 3, true);
    w->_enforce_flow_locks();
    w->tabs->setCurrentIndex(TAB_TRIAL);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    enter(QStringLiteral("7"));
    QTest::mouseClick(w->tabs->tabBar(), Qt::LeftButton, {},
                      w->tabs->tabBar()->tabRect(TAB_CRITERIA).center());
    QCOMPARE(w->tabs->currentIndex(), int(TAB_CRITERIA));
    // A locked CRITERIA's name fields take no focus, so none ends an editing.
    const QList<QLineEdit*> names = criteria_widgets(*w).trial_name_edits;
    for (QLineEdit* name : names) {
        QCOMPARE(name->focusPolicy(), Qt::NoFocus);
        QVERIFY(!name->hasFocus());
    }
    QTest::mouseClick(criteria_widgets(*w).trial_name_edits[0], Qt::LeftButton);
    QVERIFY(!criteria_widgets(*w).trial_name_edits[0]->hasFocus());
    QTest::mouseClick(w->tabs->tabBar(), Qt::LeftButton, {},
                      w->tabs->tabBar()->tabRect(TAB_TRIAL).center());
    // Any push of the setup leaves the stored rows as they are.
    w->_criteria_push_trial_setup();
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    QCOMPARE(row(1).pts_lbl->text(), QStringLiteral("59"));
    QCOMPARE(ui.total_label->text(), QStringLiteral("Totale trial: 159"));
    // The first two rows have results, 100 and 60 less one pole, but row 3 is open, so the crew
    // cannot be closed yet.
    QVERIFY(!ui.ok_team_btn->isEnabled());
    QCOMPARE(stored("7", "points"), nine({100, 59}));
    // The crew goes on from row 3 and is closed with what was stored.
    press_name(2);
    QVERIFY(press(pass_of(row(2), 1)));
    w->_criteria_push_trial_setup();
    QVERIFY(press(ui.ok_team_btn));
    QCOMPARE(stored("7", "points"), nine({100, 59, 100}));
    QCOMPARE(stored("7", "kd"), nine({0, 1}));
    QVERIFY(w->_is_team_completed(QStringLiteral("7")));
}

// Entering the crew again and pushing the setup after the last row must leave OK TEAM enabled.
// With no row left to conclude, there would be no other way to complete the crew.
void tst_trial_station::crew_reentered_after_its_last_row() {
    open_event(3);
    enter(QStringLiteral("7"));
    press_name(0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(press(pass_of(row(i), 1)));
    // A second Enter on the crew in progress.
    QTest::keyClick(ui.team_big, Qt::Key_Return);
    w->_criteria_push_trial_setup();
    QVERIFY(ui.ok_team_btn->isEnabled());
    QVERIFY(press(ui.ok_team_btn));
    QVERIFY(w->_is_team_completed(QStringLiteral("7")));
    QCOMPARE(stored("7", "points"), nine({100, 100, 100}));
    QVERIFY(ui.scanned_list->isEnabled());
    QVERIFY(!ui.blink_timer->isActive());
}

void tst_trial_station::open_and_new_end_the_crew_data() {
    QTest::addColumn<bool>("by_open");
    QTest::newRow("Open") << true;
    QTest::newRow("New") << false;
}

// Opening another event or starting a new one ends the crew in progress. Its rows must not be
// written to the old file or to the event that takes its place.
void tst_trial_station::open_and_new_end_the_crew() {
    QFETCH(bool, by_open);
    open_event(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    QVERIFY(press(fail_of(row(1), 1)));
    // Taken after a pass and one failed attempt, so it holds the first row's result and nothing of
    // the second.
    const QByteArray a_before = tq::test::read_all(path());
    QVERIFY(!a_before.isEmpty());

    const QString other = folder->filePath(QStringLiteral("altro.tqr.json"));
    if (by_open) {
        json b = new_event_document(QStringLiteral("Altro"), criteria_with_trial(3),
                                    QStringLiteral("031125"), TrialSetup{},
                                    QStringLiteral("2025-11-03T08:00:00"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(b.dump(2)));
        file.close();
        // The file dialog blocks inside trigger(), so its answer must be waiting before the action
        // starts.
        tq::test::answer_next_file_dialog(other);
        w->act_open->trigger();
        QCOMPARE(w->session().path(), other);
    } else {
        w->act_new->trigger();
        QVERIFY(!w->session().document());
    }
    // The crew in progress has ended with its event.
    QVERIFY(!page->current_team());
    QCOMPARE(ui.team_big->text(), QString());
    // Without an event (New) the stage locks disable the list; an opened event enables it.
    QCOMPARE(ui.scanned_list->isEnabled(), by_open);
    QVERIFY(!ui.blink_timer->isActive());
    for (int i = 0; i < 9; ++i) {
        QVERIFY(!pass_of(row(i), 1)->isChecked() && !fail_of(row(i), 1)->isChecked());
        QCOMPARE(enabled_pairs(row(i)), QString());
    }
    // Read after the switch, so that only what happens from here on counts. With New this file is
    // not created and both readings are alike.
    const QByteArray b_after_open = tq::test::read_all(other);
    // Nothing recorded afterwards reaches either file.
    if (page->isEnabled()) {
        press_name(0);
        tq::test::answer_next_message_box(QStringLiteral("ok"));
        // The result of press() is ignored: the button may refuse, or a box may be raised and
        // answered. What matters is that no pass is shown and no file changes.
        press(pass_of(row(0), 1));
        QVERIFY(!pass_of(row(0), 1)->isChecked());
    }
    QCOMPARE(tq::test::read_all(path()), a_before);
    QCOMPARE(tq::test::read_all(other), b_after_open);
    if (by_open)
        QVERIFY(!(*w->session().document())["teams"].contains("7"));
}

// Once the TRIAL is closed, crews can be chosen and looked at but nothing can be recorded, whether
// the crew is completed, completed with open rows, or not started.
void tst_trial_station::closed_trial_only_views() {
    json teams = json::parse(R"({
        "5": {"trial": {"states": [1,2,4,0,0,0,0,0,0], "points": [100,57,0,0,0,0,0,0,0],
              "kd": [0,1,0,0,0,0,0,0,0], "rv": [0,0,2,0,0,0,0,0,0], "completed": true}},
        "7": {"trial": {"states": [1,0,0,0,0,0,0,0,0], "points": [100,0,0,0,0,0,0,0,0],
              "completed": true}},
        "9": {"trial": {"states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]}}})");
    // teams is passed as a copy here, not moved, since the last check compares a record with the
    // original.
    open_event(3, teams, [](json& doc) {
        doc["scan_closed"] = true;
        doc["trial_closed"] = true;
    });
    page->set_scanned_teams({"5", "7", "9"});
    w->tabs->setCurrentIndex(TAB_TRIAL);
    w->_enforce_flow_locks();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QByteArray before = tq::test::read_all(path());
    QListView* list = ui.scanned_list;
    // A left click in the middle of an item, aimed at the viewport because that is the widget
    // which receives the mouse in a list view.
    const auto choose = [&](int item) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(index_of(list, item)).center());
    };
    for (int item = 0; item < 3; ++item) {
        choose(item);
        QCOMPARE(ui.team_big->text(), text_of(list, item));
        for (int i = 0; i < 3; ++i) {
            press_name(i);
            QCOMPARE(enabled_pairs(row(i)), QString());
            QVERIFY(!row(i).kd->isEnabled());
        }
        QVERIFY(!ui.ok_team_btn->isEnabled());
        QVERIFY(list->isEnabled());
        QVERIFY(!ui.blink_timer->isActive());
    }
    choose(0);
    QCOMPARE(row(1).pts_lbl->text(), QStringLiteral("57"));
    QCOMPARE(row(2).rv->value(), 2);
    // Crew 7 is the case where a completed crew's open row would be ready at once in an open
    // TRIAL; closing the TRIAL takes precedence.
    choose(1); // completed on reopening, row 2 never recorded: still nothing opens
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    QCOMPARE(tq::test::read_all(path()), before);
    QCOMPARE(trial_of("9"), teams["9"]["trial"]);
}

// Counts may change after a row is concluded. The points are then worked out again and stored at
// once, without waiting for the next conclusion or OK TEAM.
void tst_trial_station::counts_after_a_pass_are_stored() {
    open_event(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    // The marshal reports two poles after the crew has left the obstacle.
    row(0).kd->setFocus();
    // The 0 in the box is selected so that the typed 2 replaces it instead of being added to it.
    row(0).kd->selectAll();
    QTest::keyClicks(row(0).kd, QStringLiteral("2"));
    // Keys typed fast outside the scan field reach the box once the scanner gap has passed.
    QTRY_COMPARE(row(0).pts_lbl->text(), QStringLiteral("98"));
    QCOMPARE(stored("7", "points"), nine({98}));
    QCOMPARE(stored("7", "kd"), nine({2}));
    QCOMPARE(read_trial_list(on_disk()["teams"]["7"]["trial"], "kd"), nine({2}));
    // 100 less two poles at 1 and one reverse at 3 is 95.
    row(0).rv->setValue(1);
    QCOMPARE(stored("7", "points"), nine({95}));
    QCOMPARE(stored("7", "rv"), nine({1}));
    // The next conclusion keeps them; OK TEAM stores the same.
    QVERIFY(press(pass_of(row(1), 1)));
    QVERIFY(press(fail_of(row(2), 1)));
    QVERIFY(press(pass_of(row(2), 2)));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("95"));
    QVERIFY(press(ui.ok_team_btn));
    QCOMPARE(stored("7", "points"), nine({95, 100, 60}));
    QCOMPARE(stored("7", "kd"), nine({2}));
    QCOMPARE(stored("7", "rv"), nine({1}));
}

// Each row gives the typed text, whether SCAN is closed, the answer to the box, the title and text
// it must have, and the crews in the document afterwards. Crew 3 is there from the start.
void tst_trial_station::crew_box_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scan_closed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("crews");
    QTest::newRow("typo, No") << "77" << false << "No"
                              << "TEAM"
                              << "TEAM 77 non ancora scansionato. Registrare il TRIAL?"
                              << QStringList{"3"};
    // Typed with a leading zero, asked about and stored as 77.
    QTest::newRow("not scanned, Yes")
        << "077" << false << "Yes"
        << "TEAM"
        << "TEAM 77 non ancora scansionato. Registrare il TRIAL?" << QStringList{"3", "77"};
    QTest::newRow("letters") << "abc" << false << "ok"
                             << "TEAM"
                             << "Numero TEAM non valido: abc" << QStringList{"3"};
    // The number is quoted back as typed. The markup has to appear as characters, tags included,
    // not as bold text.
    QTest::newRow("markup shown as it is")
        << "<b>9</b>" << false << "ok"
        << "TEAM"
        << "Numero TEAM non valido: <b>9</b>" << QStringList{"3"};
    QTest::newRow("META line, scanning closed")
        << "0010911251238161248450054000001830012000000046263" << true << "ok"
        << "TEAM"
        << "SCAN chiusa: riga META non accettata." << QStringList{"3"};
}

void tst_trial_station::crew_box_text() {
    QFETCH(QString, text);
    QFETCH(bool, scan_closed);
    QFETCH(QString, answer);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QStringList, crews);
    open_event(3, json::parse(R"({"3": {"meta": {"team": "3"}, "trial": {
        "states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]}, "scanned_at": "x"}})"),
               [&](json& doc) { doc["scan_closed"] = scan_closed; });
    w->_enforce_flow_locks();
    tq::test::SeenBox seen;
    // This one may live on the stack: the box opens and is answered inside the Return key click
    // below, before the function can end.
    tq::test::answer_next_message_box(answer, &seen);
    // Types by hand instead of calling enter(), which would queue its own Yes for a new crew and
    // spoil the rows that answer No.
    ui.team_big->clear();
    QTest::keyClicks(ui.team_big, text);
    QTest::keyClick(ui.team_big, Qt::Key_Return);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, message);
    QStringList keys;
    for (const auto& [key, value] : (*w->session().document())["teams"].items())
        keys << qstr(key);
    QCOMPARE(keys, crews);
    if (answer == u"Yes") {
        // The current crew keeps the text as typed, 077, while its record is under 77.
        QCOMPARE(page->current_team(), std::optional<QString>(text));
        return;
    }
    // Refused: the box is emptied, no crew is entered, nothing is stored.
    QCOMPARE(ui.team_big->text(), QString());
    QVERIFY(!page->current_team());
    QCOMPARE(rows_of(ui.scanned_list), 0);
    QCOMPARE(on_disk()["teams"], (*w->session().document())["teams"]);
}

// A META line typed or scanned into the crew box is treated as a scan, not as a crew number, so a
// scanner used on the wrong tab loses nothing.
void tst_trial_station::meta_line_in_the_crew_box_is_scanned() {
    // The permitted date is set to the six digits that follow the leading 001 in the line, as
    // SCAN's rules apply here too.
    open_event(3, json::object(), [](json& doc) { doc["scan_rules"]["allowed_date"] = "091125"; });
    w->tabs->setCurrentIndex(TAB_TRIAL);
    const QString line = QStringLiteral("0010911251238161248450054000001830012000000046263");
    ui.team_big->clear();
    QTest::keyClicks(ui.team_big, line);
    QTest::keyClick(ui.team_big, Qt::Key_Return);
    // Accepted exactly as on SCAN; the tab stays, no crew is entered on TRIAL.
    QVERIFY((*w->session().document())["teams"].contains("1"));
    QCOMPARE((*w->session().document())["teams"]["1"]["meta"]["team"], json("1"));
    QCOMPARE(w->session().scan_count(), 1);
    QVERIFY(on_disk()["teams"].contains("1"));
    QCOMPARE(w->tabs->currentIndex(), int(TAB_TRIAL));
    // The box is empty again, so the next line can be typed without clearing it.
    QCOMPARE(ui.team_big->text(), QString());
    QVERIFY(!page->current_team());
    // A second time it is refused on SCAN's preview box, as a second scan would be.
    QTest::keyClicks(ui.team_big, line);
    QTest::keyClick(ui.team_big, Qt::Key_Return);
    QCOMPARE(w->page_scan->meta_box->text(), QStringLiteral("TEAM 1 già scansionato"));
    // The refused line leaves the count at 1. Crew 1 is neither counted twice nor replaced.
    QCOMPARE(w->session().scan_count(), 1);
}

// Leaving the crew box enters a number that has a record. A new or invalid one just stays in the
// box, without a question, because moving the focus is not a decision to add a crew.
void tst_trial_station::focus_loss_enters_only_known_crews() {
    open_event(3, json::parse(R"({"3": {"trial": {"states": [], "points": []}}})"));
    w->tabs->setCurrentIndex(TAB_TRIAL);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    static tq::test::SeenBox none; // outlives the test while the answerer waits
    // Queued so that an unexpected box would be answered and noted instead of blocking the test.
    // It should still be pending at the end, and cleanup() drops it.
    tq::test::answer_next_message_box(QStringLiteral("ok"), &none);
    for (const QString& text : {QStringLiteral("77"), QStringLiteral("abc")}) {
        ui.team_big->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return ui.team_big->hasFocus(); }));
        ui.team_big->clear();
        QTest::keyClicks(ui.team_big, text);
        // Keys typed fast outside the scan field are held briefly, then replayed to the box.
        QVERIFY(QTest::qWaitFor([&] { return ui.team_big->text() == text; }));
        ui.scanned_list->setFocus(); // the box loses the focus
        QVERIFY(QTest::qWaitFor([&] { return !ui.team_big->hasFocus(); }));
        QCOMPARE(ui.team_big->text(), text);
        QVERIFY(!page->current_team());
    }
    QVERIFY(!none.seen);
    QVERIFY(!(*w->session().document())["teams"].contains("77"));
    ui.team_big->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return ui.team_big->hasFocus(); }));
    ui.team_big->clear();
    QTest::keyClicks(ui.team_big, QStringLiteral("3"));
    QVERIFY(QTest::qWaitFor([&] { return ui.team_big->text() == QStringLiteral("3"); }));
    ui.scanned_list->setFocus();
    // No Return is pressed here: the loss of focus alone must enter crew 3, so the test waits for
    // it to take effect.
    QVERIFY(QTest::qWaitFor([&] { return page->current_team().has_value(); }));
    QCOMPARE(*page->current_team(), QStringLiteral("3"));
}

void tst_trial_station::finish_asks_first_data() {
    QTest::addColumn<bool>("trial");
    QTest::addColumn<QString>("text");
    QTest::newRow("TRIAL") << true
                           << "Chiudere il TRIAL? Dopo FINISH non si potranno più registrare "
                              "prove.";
    QTest::newRow("SCAN") << false
                          << "Chiudere la SCAN? Dopo FINISH non si potranno più accettare "
                             "equipaggi.";
}

// FINISH on SCAN and on TRIAL follow the same course: a question first, no change after No, and
// after Yes the flag in both document and file with the button disabled.
void tst_trial_station::finish_asks_first() {
    QFETCH(bool, trial);
    QFETCH(QString, text);
    open_event(3, json::parse(R"({"3": {"meta": {"team": "3"}, "trial": {
        "states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]}, "scanned_at": "x"}})"),
               [](json& doc) { doc["scan_count"] = 1; });
    // Changing the document does not fill the count that the SCAN page holds, so it is set to
    // match before the locks are worked out.
    w->page_scan->set_scanned_count(1);
    w->_enforce_flow_locks();
    w->tabs->setCurrentIndex(trial ? TAB_TRIAL : TAB_SCAN);
    if (trial)
        w->_criteria_push_trial_setup(); // FINISH enabled as after the start-up push
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QPushButton* finish = trial ? ui.finish_trial_btn : w->page_scan->finish_btn;
    QVERIFY(finish->isEnabled());
    // With no focus policy, neither Tab nor a click leaves the keyboard on FINISH, so a later
    // Space or Enter cannot press it.
    QCOMPARE(finish->focusPolicy(), Qt::NoFocus);
    const char* flag = trial ? "trial_closed" : "scan_closed";
    const QByteArray before = tq::test::read_all(path());

    tq::test::SeenBox seen;
    tq::test::answer_next_message_box(QStringLiteral("No"), &seen);
    QTest::mouseClick(finish, Qt::LeftButton);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("FINISH"));
    QCOMPARE(seen.text, text);
    QVERIFY(!read_flag(*w->session().document(), flag));
    // Compares the whole file, not just the flag, so a refused FINISH that saved anything else
    // would show too.
    QCOMPARE(tq::test::read_all(path()), before);
    QVERIFY(finish->isEnabled());
    QVERIFY(!finish->hasFocus());

    tq::test::answer_next_message_box(QStringLiteral("Yes"));
    QTest::mouseClick(finish, Qt::LeftButton);
    QVERIFY(read_flag(*w->session().document(), flag));
    QVERIFY(read_flag(on_disk(), flag));
    QVERIFY(!finish->isEnabled());
}

void tst_trial_station::ok_team_leaves_no_focus_on_finish() {
    // One obstacle, so a single pass concludes the course and enables OK TEAM.
    open_event(1);
    w->tabs->setCurrentIndex(TAB_TRIAL);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    ui.team_big->setFocus();
    enter(QStringLiteral("7"));
    press_name(0);
    // Mouse clicks instead of press(), because this test is about where the focus goes when
    // buttons are clicked and then disabled.
    QTest::mouseClick(pass_of(row(0), 1), Qt::LeftButton);
    QTest::mouseClick(ui.ok_team_btn, Qt::LeftButton);
    QVERIFY(w->_is_team_completed(QStringLiteral("7")));
    QVERIFY(ui.finish_trial_btn->isEnabled());
    QVERIFY(!ui.finish_trial_btn->hasFocus());
    // A Space or an Enter from the scanner does not end the TRIAL.
    static tq::test::SeenBox none; // outlives the test while the answerer waits
    tq::test::answer_next_message_box(QStringLiteral("No"), &none);
    // There may be no focus widget at all; then no key can reach FINISH and there is nothing to
    // send.
    if (QWidget* focused = QApplication::focusWidget()) {
        QTest::keyClick(focused, Qt::Key_Space);
        QTest::keyClick(focused, Qt::Key_Return);
    }
    QVERIFY(!read_flag(*w->session().document(), "trial_closed"));
}

// After OK TEAM the next crew number is typed at once: the keyboard is in the crew box, never
// in a header field.
void tst_trial_station::ok_team_gives_the_crew_box_the_keyboard() {
    // Crew 7 has a record already, so enter() raises no question and no box disturbs the focus
    // being tested.
    open_event(1, json::parse(R"({"7": {"meta": {"team": "007"}, "trial": {
        "states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]}, "scanned_at": "x"}})"));
    w->tabs->setCurrentIndex(TAB_TRIAL);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    ui.team_big->setFocus();
    enter(QStringLiteral("7"));
    press_name(0);
    QTest::mouseClick(pass_of(row(0), 1), Qt::LeftButton);
    QTest::mouseClick(ui.ok_team_btn, Qt::LeftButton);
    QVERIFY(w->_is_team_completed(QStringLiteral("7")));
    QCOMPARE(QApplication::focusWidget(), ui.team_big);
    // Sent to whatever has the focus, as a keyboard would, so the text arrives in the crew box
    // only if the focus is really there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
    // Keys typed fast may be held for a moment before they reach the box, so the text is waited
    // for.
    QTRY_COMPARE(ui.team_big->text(), QStringLiteral("8"));
}

// An event made by hand with a setup the controls cannot show: crews entered, rows recorded
// and OK TEAM leave its `trial_setup` byte for byte, the crews are scored with it, and the
// editor shows each value beside its control, marked.
void tst_trial_station::stored_setup_is_a_value() {
    TrialSetup setup;
    setup.attempt_points = {1200, 60, 20};
    setup.obstacle_names = {QStringLiteral("Guado del Fiume Nord")};
    // Starts at 1, since place 0 has its own name. Together they fill the nine names of a setup.
    for (int i = 1; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    setup.kd_penalty = 60;
    setup.rv_penalty = -2;
    // Written and opened by hand, because open_event() builds its document with a default
    // TrialSetup.
    json doc =
        new_event_document(QStringLiteral("Raduno"), criteria_with_trial(2),
                           QStringLiteral("021125"), setup, QStringLiteral("2025-11-02T08:00:00"));
    QVERIFY(save_db_atomic(doc, path()).ok());
    w->open_db_file(path());
    QVERIFY(w->session().document());
    // Kept as text, so that a change in the order of keys or in how a number is written counts as
    // a difference too.
    const std::string stored_setup = on_disk()["trial_setup"].dump();
    QCOMPARE(QString::fromStdString(stored_setup),
             QStringLiteral(R"({"attempt_points":[1200,60,20],"obstacle_names":["Guado del )"
                            R"(Fiume Nord","2 Obst.","3 Obst.","4 Obst.","5 Obst.","6 Obst.",)"
                            R"("7 Obst.","8 Obst.","9 Obst."],"kd_penalty":60,"rv_penalty":-2})"));
    w->tabs->setCurrentIndex(TAB_TRIAL);

    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(stored("7", "points"), nine({1200}));
    row(0).kd->setValue(1);
    row(0).rv->setValue(1);
    // A negative penalty adds points: 1200 less 60 for the pole, and less -2 for the reverse, is
    // 1142. Scoring uses the stored values even where the controls cannot show them.
    QCOMPARE(stored("7", "points"), nine({1200 - 60 + 2}));
    QVERIFY(press(fail_of(row(1), 1)));
    QVERIFY(press(pass_of(row(1), 2)));
    QCOMPARE(stored("7", "points"), nine({1142, 60}));
    QVERIFY(press(ui.ok_team_btn));
    enter(QStringLiteral("8"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    // Entering the crew again reads the 1200 back from the record; it must not be cut down to what
    // the control allows.
    enter(QStringLiteral("8")); // a second Enter on the crew in progress
    QCOMPARE(stored("8", "points"), nine({1200}));

    QCOMPARE(on_disk()["trial_setup"].dump(), stored_setup);
    QCOMPARE((*w->session().document())["trial_setup"].dump(), stored_setup);

    QStringList marked;
    // The window is not shown in this test, so isVisible() would be false for these labels.
    // isHidden() tells whether a label itself was hidden.
    for (const QLabel* label : w->findChildren<QLabel*>(QStringLiteral("trialOutOfRange")))
        if (!label->isHidden())
            marked << label->text();
    // Sorted because the order in which the labels are found is not part of what is tested.
    marked.sort();
    // The 60 is the pole penalty. The second attempt is worth 60 as well but fits its control, so
    // the number appears once.
    QCOMPARE(marked,
             QStringList({"-2 (fuori intervallo)", "1200 (fuori intervallo)",
                          "60 (fuori intervallo)", "Guado del Fiume Nord (fuori intervallo)"}));
}

// The .moc file included after this line holds the code Qt generates for a Q_OBJECT class declared
// in a .cpp; without it the test class would not link.
TQ_TEST_MAIN(tst_trial_station)
#include "tst_trial_station.moc"
