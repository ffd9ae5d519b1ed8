/*
 * Drives a TrialPage widget the way a user and the main window would, then compares its widgets,
 * its card state and its signals with expected values. A test usually builds the page with
 * make_page, enters a crew with enter, opens a row with press_name and clicks attempt buttons,
 * while row conclusions and crew changes collect in lists on the fixture. Widgets are looked up
 * afresh through ui(), and the logical state of a row is read separately through state(), so a
 * drawing error and a state error show up apart. QSettings is shared by the whole run, which is
 * why it is emptied before a test, and the page is destroyed after it. The TEAMS list model is
 * also exercised alone, without a page.
 */
#include "support/dialogs.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial_buttons.h"
#include "trial_widgets.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include <memory>
#include <tuple>

namespace {

using Report = std::tuple<int, int, int>;

// The counter tests compare whole style sheet texts, so a change of one character or space on the
// page's side has to be made here as well.
const char* const COUNTER_OFF = "color:#fff; font: 22pt 'Arial'; background:#222; "
                                "border:1px solid #333; padding:6px;";
const char* const COUNTER_ON = "color:#000; font: 22pt 'Arial'; background:#ffff66; "
                               "border:1px solid #333; padding:6px;";

// QSettings can be neither copied nor moved; returning it by value works because the returned
// temporary is built directly in the caller's place. The page's settings have to live under the
// same two names for the tests to see them.
QSettings store() {
    return QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
}

// The display of one pair: "open", "fail", "pass", or "?" when inconsistent.
QString display(const TrialRow& row, int attempt) {
    // isHidden() is used rather than isVisible() because it tells whether the button itself was
    // hidden, even while its page is not on screen. An undecided pair is two halves of 56 pixels;
    // a decided one is a single checked bar of 112, with its partner hidden and unchecked. A
    // mixture, such as a checked button still 56 wide, falls through to "?".
    QPushButton* fail = fail_of(row, attempt);
    QPushButton* pass = pass_of(row, attempt);
    if (!fail->isHidden() && !pass->isHidden() && fail->width() == 56 && pass->width() == 56 &&
        !fail->isChecked() && !pass->isChecked())
        return QStringLiteral("open");
    if (!fail->isHidden() && pass->isHidden() && fail->width() == 112 && fail->isChecked() &&
        !pass->isChecked())
        return QStringLiteral("fail");
    if (fail->isHidden() && !pass->isHidden() && pass->width() == 112 && pass->isChecked() &&
        !fail->isChecked())
        return QStringLiteral("pass");
    return QStringLiteral("?");
}

// Element 0 belongs to attempt 1, since attempts count from 1 while rows count from 0.
QStringList displays(const TrialRow& row) {
    return {display(row, 1), display(row, 2), display(row, 3)};
}

// The TEAMS list's rows as its view holds them, to find a crew's row by its text.
const TeamsModel* teams_of(const QListView* list) {
    // Gives null when the view holds some other model, and the callers use the result without
    // checking it.
    return dynamic_cast<const TeamsModel*>(list->model());
}

// The column title showing `text` among the page's labels; null when none does.
QLabel* label_showing(const QWidget* page, const QString& text) {
    // The search goes through nested children too, and the first exact match wins.
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// One tick of the counter's blink, as the running timer gives it.
void tick(QTimer* timer) {
    // QTimer::timeout is a private signal that other code cannot emit, so it is invoked by name.
    // The connected slots in this thread run before the call returns, which lets a caller check
    // the counter at once.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

} // namespace

// Fixture shared by the tests. Qt Test runs the private slots in the order they are declared,
// calls init before and cleanup after a test function or data row, and takes the rows from the
// slot of the same name ending in _data.
class tst_trial_page : public QObject {
    Q_OBJECT

    std::unique_ptr<TrialPage> page;
    // Conclusions in the order they were signalled, as row from 0, state code and points. The code
    // is 1 to 3 for a pass at that attempt and 4 for three fails, so a pass at the third attempt
    // worth 15 on the first row is {0, 3, 15}.
    QList<Report> reports;
    // Crews announced by crew_entered. Several tests expect it to stay empty, which proves that an
    // action was silent.
    QStringList team_changes;
    // Both spies listen to the current page and stay null in tests that build their own page or
    // skip make_page.
    std::unique_ptr<QSignalSpy> ok_teams;
    std::unique_ptr<QSignalSpy> finishes;

    // The page as the main window leaves it after construction: the default CRITERIA setup
    // pushed, with `n` obstacles.
    void make_page(int n) {
        // The listeners are attached before the setup is pushed and the page shown, so a signal
        // sent during either step is recorded too.
        page = std::make_unique<TrialPage>();
        connect(page.get(), &TrialPage::crew_entered, this,
                [this](const QString& team) { team_changes << team; });
        // The crew name and the last flag are dropped here, so the tests built on reports say
        // nothing about them.
        connect(page.get(), &TrialPage::row_concluded, this,
                [this](const QString&, const RowReport& r, bool) {
                    reports << Report{r.row, r.state, r.points};
                });
        ok_teams = std::make_unique<QSignalSpy>(page.get(), &TrialPage::ok_team);
        finishes = std::make_unique<QSignalSpy>(page.get(), &TrialPage::finish_confirmed);
        // The setup goes in before the page is shown, so the first thing on screen is already the
        // course of n rows.
        push_setup(n);
        page->show();
        // A failed QVERIFY in a helper returns from the helper alone: the test is marked as
        // failed, but the calling test function goes on.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // The CRITERIA push with `n` obstacles and the default names.
    void push_setup(int n, QList<int> points = {100, 60, 20}, int kd = 1, int rv = 3) {
        // The default arguments match the values a page has with no stored settings: 100, 60 and
        // 20 points, penalties 1 and 3. A test that wants to tell a push from the defaults has to
        // change one side first.
        TrialSetup setup;
        setup.attempt_points = points;
        // Nine names are sent whatever n is, because the page has nine rows and n merely decides
        // how many belong to the course.
        for (int i = 0; i < 9; ++i)
            setup.obstacle_names << QStringLiteral("%1 Obst.").arg(i + 1);
        setup.kd_penalty = kd;
        setup.rv_penalty = rv;
        setup.n = n;
        page->apply_setup(setup);
    }
    // Asks again at each call instead of keeping the result, so it follows page when make_page
    // replaces it. It needs an existing page.
    TrialWidgets ui() const { return trial_widgets(page.get()); }
    // A crew entered as on Enter in the crew box; nothing is stored for it.
    void enter(const QString& team) {
        // setText does not emit editingFinished, so the signal is sent by hand. The text has to be
        // in place first, as the signal carries none.
        ui().team_big->setText(team);
        emit ui().team_big->editingFinished();
    }
    // Sends a real mouse click to the name field, so the page's own click handling decides whether
    // the row opens. row_idx counts from 0, while the names on screen count from 1.
    void press_name(int row_idx) {
        QTest::mouseClick(ui().rows[std::size_t(row_idx)].name, Qt::LeftButton);
    }
    TrialRow row(int i) const { return ui().rows[std::size_t(i)]; }
    const CardRow& state(int i) const { return page->card().rows[std::size_t(i)]; }

private slots:
    // init gives a test an empty store and empty lists; cleanup runs even when a QVERIFY has left
    // the test early, so destruction of the page belongs there and not at the end of a test.
    void init();
    void cleanup();

    void teams_model_passes_the_qt_model_tester_data();
    void teams_model_passes_the_qt_model_tester();

    void construction();
    void attempt_buttons_carry_their_place();
    void points_header_is_never_shown();
    void settings_follow_the_push();
    void stored_setting_data();
    void stored_setting();
    void load_setup_names();
    void load_team_points();
    void read_setup_after_push();

    void rows_closed_until_first_name_pressed();
    void pass_at_first_attempt();
    void penalties_then_pass_at_third();
    void third_fail_concludes();
    void negative_row_points();
    void withdrawing_a_pass();
    void withdrawing_a_fail();
    void refused_click_changes_nothing();
    void name_of_a_later_row_does_nothing();
    void no_crew_warnings();
    void pressing_the_open_row_again();

    void restore_states_and_points();
    void restore_every_row_with_a_result();
    void restore_with_lists_absent();
    void view_only_lock();

    void resort_numeric_data();
    void resort_numeric();
    void teams_list_keeps_its_order();
    void set_and_mark_completed();
    void teams_list_looks_as_with_each_crew_measured();
    void teams_list_of_5000_crews();
    void counter_blinks_while_in_progress();
    void emptying_the_crew_box();
    void finish_page_side();
    void reset_all();
    void closing_with_the_crew_box_focused();
};

void tst_trial_page::teams_model_passes_the_qt_model_tester_data() {
    // A step is an operation and its arguments separated by blanks, so a crew text containing a
    // blank cannot be written here. For mark, y stands for in progress, g for completed and any
    // other letter for no mark.
    QTest::addColumn<QStringList>(
        "steps"); // "rows a b c", "insert x", "mark i y|g|-", "all g", "clear"
    QTest::addColumn<QStringList>("texts");
    // Inserting 5 into 3, 12, 20 puts it at row 1, so "mark 1 y" and the later "mark 1 -" both
    // refer to the new crew.
    QTest::newRow("rows, an insert in order, marks")
        << QStringList{"rows 3 12 20", "insert 5", "mark 1 y", "mark 0 g", "mark 1 -"}
        << QStringList{"3", "5", "12", "20"};
    // With two rows the valid indexes are 0 and 1; -1 and 2 lie just outside on either side.
    QTest::newRow("marks of no row change nothing")
        << QStringList{"rows 3 12", "mark -1 g", "mark 2 y", "mark 0 g"} << QStringList{"3", "12"};
    // Repeats are judged by text: 7 and 7 fold into one row, while 007 would be a crew of its own.
    // Filling again after the clear shows that no remembered text blocks a new row.
    QTest::newRow("repeated texts kept once, all marked, cleared, filled again")
        << QStringList{"rows 7 7 9", "all g", "clear", "rows 1", "insert 007"}
        << QStringList{"1", "007"};
    // The numbers order by value: as plain text 10 would come before 9.
    QTest::newRow("inserts into an empty list")
        << QStringList{"insert 9", "insert 10", "insert 1"} << QStringList{"1", "9", "10"};
}

// Every change of the TEAMS list keeps the contract Qt's views rely on.
void tst_trial_page::teams_model_passes_the_qt_model_tester() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);
    TeamsModel model;
    // The tester listens to the model's signals and checks the model as it changes, reporting a
    // violation as a test failure. It is attached while the model is still empty so that the very
    // first fill is watched as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString& step : steps) {
        // The first word is taken off as the operation, leaving just the arguments in part.
        QStringList part = step.split(u' ');
        const QString op = part.takeFirst();
        if (op == u"rows") {
            std::vector<TeamsModel::Row> rows;
            for (const QString& text : part)
                rows.push_back({text});
            model.set_rows(rows);
        } else if (op == u"insert") {
            model.insert(part[0]);
        } else if (op == u"mark") {
            // The chain ends in none, so "-" needs no case of its own.
            const TeamsModel::Mark mark = part[1] == u"y"   ? TeamsModel::Mark::in_progress
                                          : part[1] == u"g" ? TeamsModel::Mark::completed
                                                            : TeamsModel::Mark::none;
            model.set_mark(part[0].toInt(), mark);
        } else if (op == u"all") {
            model.mark_all(TeamsModel::Mark::completed);
        } else if (op == u"clear") {
            model.clear();
        }
    }
    // Read back through index and data, the way a view does, rather than through the model's own
    // functions.
    QStringList shown;
    for (int i = 0; i < model.rowCount(); ++i)
        shown << model.index(i).data().toString();
    QCOMPARE(shown, texts);
}

void tst_trial_page::init() {
    // The page's constructor reads its points and penalties from this store. A p1 of 150 left by
    // settings_follow_the_push would otherwise fail the tests that expect 100.
    store().clear();
    reports.clear();
    team_changes.clear();
}

void tst_trial_page::cleanup() {
    // The spies go before the page they watch. Resetting a null pointer is harmless, so this also
    // serves tests that never called make_page.
    ok_teams.reset();
    finishes.reset();
    page.reset();
    // no_crew_warnings ends with an answer still waiting for a box that does not open; a leftover
    // like that must not reach the next test's message box.
    tq::test::forget_pending_answers();
}

// Checks a page before any push. Some values differ from those after one: the big total still
// reads "points" and FINISH is disabled, whereas read_setup_after_push finds "0" and an enabled
// button.
void tst_trial_page::construction() {
    TrialPage fresh;
    QCOMPARE(fresh.setup().n, 9);
    QCOMPARE(trial_widgets(fresh).team_big->objectName(), QStringLiteral("trialTeamBox"));
    // One crew box: the box typed into is the box read.
    QCOMPARE(fresh.findChildren<QLineEdit*>(QStringLiteral("trialTeamBox")).size(), 1);
    QCOMPARE(trial_widgets(fresh).team_big->size(), QSize(220, 80));
    QCOMPARE(trial_widgets(fresh).total_big->objectName(), QStringLiteral("trialTotalBox"));
    QCOMPARE(trial_widgets(fresh).total_big->text(), QStringLiteral("points"));
    QVERIFY(trial_widgets(fresh).total_big->isReadOnly());
    QCOMPARE(trial_widgets(fresh).total_label->text(), QStringLiteral("Totale trial: 0"));
    QCOMPARE(trial_widgets(fresh).ok_team_btn->text(), QStringLiteral("OK TEAM"));
    QCOMPARE(trial_widgets(fresh).ok_team_btn->objectName(), QStringLiteral("trialOkTeamBtn"));
    QVERIFY(!trial_widgets(fresh).ok_team_btn->isEnabled());
    QCOMPARE(trial_widgets(fresh).finish_trial_btn->text(), QStringLiteral("FINISH"));
    QCOMPARE(trial_widgets(fresh).finish_trial_btn->objectName(), QStringLiteral("trialFinishBtn"));
    QVERIFY(!trial_widgets(fresh).finish_trial_btn->isEnabled());
    QCOMPARE(trial_widgets(fresh).trial_count_lbl->text(), QStringLiteral("000"));
    QCOMPARE(trial_widgets(fresh).trial_count_lbl->styleSheet(), QString::fromLatin1(COUNTER_OFF));
    QCOMPARE(rows_of(trial_widgets(fresh).scanned_list), 0);
    QCOMPARE(trial_widgets(fresh).scanned_list->width(), 120);
    QVERIFY(!fresh.current_team());
    QVERIFY(!trial_widgets(fresh).blink_timer->isActive());

    // The expected width is computed from the field's own font, because a fixed pixel count would
    // hold on one machine's fonts only. If nine W measured 120 pixels, the name field would be 152
    // wide and the header offset 32 + 152 + 2 = 186.
    const int name_width = QFontMetrics(trial_widgets(fresh).rows[0].name->font())
                               .horizontalAdvance(QStringLiteral("WWWWWWWWW")) +
                           32;
    const QLabel* name_header = label_showing(&fresh, QStringLiteral("obst.name"));
    QVERIFY(name_header);
    QCOMPARE(name_header->width(), name_width);
    QCOMPARE(trial_widgets(fresh).header_offset->width(), 32 + name_width + 2);
    for (int i = 0; i < 9; ++i) {
        const TrialRow r = trial_widgets(fresh).rows[std::size_t(i)];
        QCOMPARE(r.name->text(), QStringLiteral("%1 Obst.").arg(i + 1));
        QCOMPARE(r.name->objectName(), QStringLiteral("obstName"));
        QCOMPARE(r.name->maxLength(), 12);
        QCOMPARE(r.name->width(), name_width);
        // Read-only, without focus and without a context menu, the name field still has to stay
        // enabled, because a disabled widget would not take the click that opens the row.
        QVERIFY(r.name->isReadOnly());
        QCOMPARE(r.name->focusPolicy(), Qt::NoFocus);
        QCOMPARE(r.name->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(r.name->isEnabled());
        QCOMPARE(r.pts_lbl->text(), QStringLiteral("0"));
        QCOMPARE(r.kd->maximum(), 20);
        QCOMPARE(r.rv->maximum(), 20);
        QVERIFY(!r.kd->isEnabled());
        QVERIFY(!r.rv->isEnabled());
        // enabled_pairs lists the enabled attempts as digits, so an empty text means the row is
        // closed and "12" that attempts 1 and 2 can be clicked.
        QCOMPARE(enabled_pairs(r), QString());
        const CardRow& values = fresh.card().rows[std::size_t(i)];
        // The card already expects attempt 1 although no button is enabled: being due and being
        // opened are separate things.
        QCOMPARE(values.next, 1);
        QVERIFY(!values.locked);
        QVERIFY(!values.done);
        QVERIFY(!values.chosen);
    }

    // Found by object name to prove there are exactly five; the loop below then checks that the
    // known spin boxes are among them.
    const QList<QSpinBox*> header = fresh.findChildren<QSpinBox*>(QStringLiteral("hdrSpin"));
    QCOMPARE(header.size(), 5);
    // Initial value and upper limit of each box: points go up to 999, penalties up to 50.
    const std::tuple<QSpinBox*, int, int> spins[] = {{trial_widgets(fresh).p1, 100, 999},
                                                     {trial_widgets(fresh).p2, 60, 999},
                                                     {trial_widgets(fresh).p3, 20, 999},
                                                     {trial_widgets(fresh).kd_penalty, 1, 50},
                                                     {trial_widgets(fresh).rv_penalty, 3, 50}};
    for (const auto& [spin, value, max] : spins) {
        QVERIFY(header.contains(spin));
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->maximum(), max);
        QCOMPARE(spin->width(), 112);
        QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }
    // findChildren returns children in their order under the parent, so this comparison fixes the
    // order of the captions as well as their wording.
    QStringList labels;
    for (QLabel* label :
         trial_widgets(fresh).points_header->findChildren<QLabel*>(QStringLiteral("trialLabel")))
        labels << label->text();
    QCOMPARE(labels,
             QStringList({QStringLiteral("Points 1º attempt"), QStringLiteral("Points 2º attempt"),
                          QStringLiteral("Points 3º attempt"), QStringLiteral("knocked down"),
                          QStringLiteral("reverse")}));
    QStringList column_titles;
    // Labels without text under the same parent are skipped, as they are not column titles.
    for (QLabel* label : name_header->parentWidget()->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            column_titles << label->text();
    QCOMPARE(column_titles,
             QStringList({QStringLiteral("obst.name"), QStringLiteral("1ª attempt"),
                          QStringLiteral("2ª attempt"), QStringLiteral("3ª attempt"),
                          QStringLiteral("knockedDown"), QStringLiteral("Reverse")}));
}

void tst_trial_page::attempt_buttons_carry_their_place() {
    TrialPage fresh;
    const QList<QPushButton*> buttons =
        fresh.findChildren<QPushButton*>(QStringLiteral("attemptBtn"));
    // Nine rows of three attempts with two buttons each: 9 * 3 * 2 = 54.
    QCOMPARE(buttons.size(), 54);
    for (int i = 0; i < 9; ++i)
        for (int a = 1; a <= 3; ++a) {
            const TrialRow r = trial_widgets(fresh).rows[std::size_t(i)];
            for (QPushButton* b : {fail_of(r, a), pass_of(r, a)}) {
                // The properties are what identifies a button: attempt counts from 1, row from 0.
                // Swapping the two bases would send a click to a neighbouring place.
                QCOMPARE(b->property("attempt").toInt(), a);
                QCOMPARE(b->property("row").toInt(), i);
                QCOMPARE(b->size(), QSize(56, 28));
                QVERIFY(b->isCheckable());
                // With autoExclusive on, checking one button would uncheck its siblings under the
                // same parent, and a row could not show several fails at once.
                QVERIFY(!b->autoExclusive());
                QVERIFY(b->text().isEmpty());
            }
            QCOMPARE(fail_of(r, a)->property("role").toString(), QStringLiteral("fail"));
            QCOMPARE(pass_of(r, a)->property("role").toString(), QStringLiteral("pass"));
        }
}

void tst_trial_page::points_header_is_never_shown() {
    make_page(3);
    // make_page has already shown the page, so a false isVisible() here means the header itself is
    // hidden and not merely its window.
    QVERIFY(!ui().points_header->isVisible());
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    QVERIFY(!ui().points_header->isVisible());
    page->reset_all();
    QVERIFY(!ui().points_header->isVisible());
    // The offset follows the name fields after a resize.
    page->resize(page->width() + 10, page->height());
    // The resize reaches the layout through events, so the check waits for the new width instead
    // of reading it at once.
    QVERIFY(QTest::qWaitFor(
        [&] { return ui().header_offset->width() == 32 + row(0).name->width() + 2; }));
}

void tst_trial_page::settings_follow_the_push() {
    {
        // The inner block ends this QSettings before the page is built; its destructor writes out
        // what is still pending.
        QSettings s = store();
        s.setValue("trial/p1", 150);
        s.setValue("trial/p2", 90);
        s.setValue("trial/p3", 30);
        s.setValue("trial/kd", 2);
        s.setValue("trial/rv", 4);
    }
    page = std::make_unique<TrialPage>();
    QCOMPARE(ui().p1->value(), 150);
    QCOMPARE(ui().p2->value(), 90);
    QCOMPARE(ui().p3->value(), 30);
    QCOMPARE(ui().kd_penalty->value(), 2);
    QCOMPARE(ui().rv_penalty->value(), 4);
    // The push overrides what was loaded from the store: 150 becomes 100, and the penalties 2 and
    // 4 become 1 and 3.
    push_setup(1);
    QCOMPARE(ui().p1->value(), 100);
    QCOMPARE(ui().kd_penalty->value(), 1);
    QCOMPARE(ui().rv_penalty->value(), 3);
    const QSettings s = store();
    QCOMPARE(s.value("trial/p1").toInt(), 100);
    QCOMPARE(s.value("trial/p2").toInt(), 60);
    QCOMPARE(s.value("trial/p3").toInt(), 20);
    // The push stores the points but not the penalties. The boxes show 1 and 3 while the store
    // keeps 2 and 4, so a new page would start from 2 and 4 until its own push.
    QCOMPARE(s.value("trial/kd").toInt(), 2);
    QCOMPARE(s.value("trial/rv").toInt(), 4);
}

void tst_trial_page::stored_setting_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("p1");
    QTest::newRow("missing") << QVariant() << 100;
    QTest::newRow("in range") << QVariant(150) << 150;
    // A number out of range is drawn to the nearest limit, 1500 to 999 and -5 to 0, while text
    // that is no number falls back to the default of 100.
    QTest::newRow("above 999") << QVariant(1500) << 999;
    QTest::newRow("text of a number") << QVariant(QStringLiteral("250")) << 250;
    QTest::newRow("not a number") << QVariant(QStringLiteral("tanti")) << 100;
    QTest::newRow("empty text") << QVariant(QString()) << 100;
    // A fraction loses its decimals: 80.5 gives 80, where a plain conversion of that text to an
    // integer would fail.
    QTest::newRow("fraction") << QVariant(QStringLiteral("80.5")) << 80;
    QTest::newRow("negative") << QVariant(-5) << 0;
    // A value too large for int must still end at the upper limit and not wrap round or count as
    // unreadable.
    QTest::newRow("beyond int") << QVariant(QStringLiteral("99999999999999")) << 999;
}

void tst_trial_page::stored_setting() {
    QFETCH(QVariant, stored);
    QFETCH(int, p1);
    // An invalid QVariant stands for a key that is absent, so nothing is written; init has already
    // emptied the store.
    if (stored.isValid())
        store().setValue("trial/p1", stored);
    TrialPage fresh;
    QCOMPARE(trial_widgets(fresh).p1->value(), p1);
    QCOMPARE(trial_widgets(fresh).p2->value(), 60);
    // Reading writes nothing back.
    QCOMPARE(store().contains("trial/p2"), false);
}

void tst_trial_page::load_setup_names() {
    make_page(3);
    // A name set directly on the widget, to show that a shorter list of names leaves the later
    // rows as they are.
    row(2).name->setText(QStringLiteral("Guado"));
    // Both lists are shorter than the page: two points leave the third at 20, and two names leave
    // rows 2 to 8 alone. The first name is cut to the field's limit of 12 characters, blank
    // included.
    page->load_setup({120, 70}, {QStringLiteral("Ponte sospeso sul"), QStringLiteral("Tronchi")});
    QCOMPARE(ui().p1->value(), 120);
    QCOMPARE(ui().p2->value(), 70);
    QCOMPARE(ui().p3->value(), 20);
    QCOMPARE(row(0).name->text(), QStringLiteral("Ponte sospes"));
    QCOMPARE(row(1).name->text(), QStringLiteral("Tronchi"));
    QCOMPARE(row(2).name->text(), QStringLiteral("Guado"));
    QCOMPARE(row(8).name->text(), QStringLiteral("9 Obst."));
    QCOMPARE(page->setup().n, 3);
    QCOMPARE(ui().kd_penalty->value(), 1);
    // Loading is silent towards the main window.
    QVERIFY(team_changes.isEmpty());
    // Out of range points are limited as stored ones are: 5000 shows 999 and -4 shows 0.
    page->load_setup({5000, -4, 1}, {});
    QCOMPARE(ui().p1->value(), 999);
    QCOMPARE(ui().p2->value(), 0);
    // Nor is a change outside loading a crew entered: the stored setup is the event's.
    ui().team_big->setText(QStringLiteral(" 7 "));
    ui().p3->setValue(25);
    QVERIFY(team_changes.isEmpty());
}

void tst_trial_page::load_team_points() {
    make_page(3);
    // Row 4 lies outside the course of three and has no entry in the list, so its label must keep
    // the 9 and the total must not count it.
    row(4).pts_lbl->setText(QStringLiteral("9"));
    // 10 - 3 + 0 = 7: the total is a signed sum of the list, not of the labels on screen.
    page->load_team_points({10, -3, 0});
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("10"));
    QCOMPARE(row(1).pts_lbl->text(), QStringLiteral("-3"));
    QCOMPARE(row(2).pts_lbl->text(), QStringLiteral("0"));
    QCOMPARE(row(4).pts_lbl->text(), QStringLiteral("9"));
    QCOMPARE(ui().total_label->text(), QStringLiteral("Totale trial: 7"));
    QCOMPARE(ui().total_big->text(), QStringLiteral("7"));
    // Entries beyond the rows in use are summed as well.
    page->load_team_points({1, 1, 1, 0, 0, 0, 0, 0, 5});
    QCOMPARE(ui().total_big->text(), QStringLiteral("8"));
}

void tst_trial_page::read_setup_after_push() {
    make_page(3);
    // All nine names come back, including those of rows outside the course of three.
    const auto [points, names] = page->read_setup();
    QCOMPARE(points, QList<int>({100, 60, 20}));
    QCOMPARE(names.size(), 9);
    QCOMPARE(names.first(), QStringLiteral("1 Obst."));
    QCOMPARE(names.last(), QStringLiteral("9 Obst."));
    // The push leaves every row at 0 and FINISH enabled.
    QCOMPARE(ui().total_label->text(), QStringLiteral("Totale trial: 0"));
    QCOMPARE(ui().total_big->text(), QStringLiteral("0"));
    QVERIFY(ui().finish_trial_btn->isEnabled());
}

void tst_trial_page::rows_closed_until_first_name_pressed() {
    make_page(3);
    // With a setup but no crew the points header is still open; the same boxes are checked again
    // after a crew has been entered.
    for (QSpinBox* s : {ui().p1, ui().p2, ui().p3, ui().kd_penalty, ui().rv_penalty})
        QVERIFY(s->isEnabled());
    enter(QStringLiteral("7"));
    QCOMPARE(team_changes, QStringList{QStringLiteral("7")});
    // The loop binds to a member of the temporary that ui() returns, which keeps that temporary
    // alive until the loop ends.
    for (const TrialRow& r : ui().rows) {
        QCOMPARE(enabled_pairs(r), QString());
        QVERIFY(!r.kd->isEnabled());
    }
    press_name(0);
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("1"));
    QVERIFY(row(0).kd->isEnabled());
    QVERIFY(row(0).rv->isEnabled());
    QVERIFY(!state(0).locked);
    // Opening the first row does not open the second: that one waits for the first to conclude.
    QCOMPARE(enabled_pairs(row(1)), QString());
    // The first crew entered locks the points header, and so does the first click on an
    // attempt (after a reset, the click alone: see reset_all).
    for (QSpinBox* s : {ui().p1, ui().p2, ui().p3, ui().kd_penalty, ui().rv_penalty})
        QVERIFY(!s->isEnabled());
    QVERIFY(press(fail_of(row(0), 1)));
    QVERIFY(!ui().p1->isEnabled());
    QVERIFY(!ui().rv_penalty->isEnabled());
}

void tst_trial_page::pass_at_first_attempt() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    // Attempts 2 and 3 stay drawn as open although they can no longer be clicked; display looks at
    // shape and check marks, not at whether a button is enabled.
    QCOMPARE(displays(row(0)), QStringList({"pass", "open", "open"}));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
    QCOMPARE(reports, QList<Report>({{0, 1, 100}}));
    // The passed attempt stays enabled so that a second click can withdraw the pass.
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("1"));
    QVERIFY(state(0).done);
    QCOMPARE(state(0).chosen, std::optional<int>(1));
    // next moves past the attempt just used, while base keeps the points of the passed attempt
    // before penalties.
    QCOMPARE(state(0).next, 2);
    QCOMPARE(state(0).base, 100);
    // The conclusion of a row opens the following one by itself, without a press on its name.
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("1"));
    QVERIFY(row(1).kd->isEnabled());
    QCOMPARE(ui().total_label->text(), QStringLiteral("Totale trial: 100"));
    // One of three rows is concluded, and OK TEAM waits for the whole course.
    QVERIFY(!ui().ok_team_btn->isEnabled());
}

void tst_trial_page::penalties_then_pass_at_third() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    row(0).kd->setValue(2);
    row(0).rv->setValue(1);
    // Penalties show before any attempt is made: 2 * 1 + 1 * 3 = 5, hence -5.
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("-5"));
    QVERIFY(press(fail_of(row(0), 1)));
    // A failed attempt stays enabled beside the one now due, so the fail can still be withdrawn.
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("12"));
    QCOMPARE(state(0).next, 2);
    QVERIFY(press(fail_of(row(0), 2)));
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("123"));
    QVERIFY(reports.isEmpty());
    QVERIFY(press(pass_of(row(0), 3)));
    QCOMPARE(displays(row(0)), QStringList({"fail", "fail", "pass"}));
    // The third attempt gives 20, less the penalties of 5: 15. Failed attempts cost nothing beyond
    // the lower value of the next one.
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("15"));
    QCOMPARE(reports, QList<Report>({{0, 3, 15}}));
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("3"));
    // 4 means that no attempt is left.
    QCOMPARE(state(0).next, 4);
}

void tst_trial_page::third_fail_concludes() {
    // With a course of one row, that row's conclusion alone decides whether OK TEAM is enabled.
    make_page(1);
    enter(QStringLiteral("7"));
    press_name(0);
    row(0).kd->setValue(1);
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("-1"));
    QVERIFY(press(fail_of(row(0), 1)));
    QVERIFY(press(fail_of(row(0), 2)));
    QVERIFY(!ui().ok_team_btn->isEnabled());
    QVERIFY(press(fail_of(row(0), 3)));
    QCOMPARE(reports, QList<Report>({{0, 4, 0}}));
    QCOMPARE(displays(row(0)), QStringList({"fail", "fail", "fail"}));
    QVERIFY(state(0).done);
    QCOMPARE(state(0).next, 4);
    // After three fails the whole row stays enabled, unlike after a pass, because any one of the
    // fails may be withdrawn.
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("123"));
    // A row failed three times is worth 0 whatever its counts.
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("0"));
    QVERIFY(ui().ok_team_btn->isEnabled());
    // Row 2 lies outside the course: it is not offered.
    QCOMPARE(enabled_pairs(row(1)), QString());
}

void tst_trial_page::negative_row_points() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    row(0).kd->setValue(5);
    row(0).rv->setValue(6);
    QVERIFY(press(fail_of(row(0), 1)));
    QVERIFY(press(fail_of(row(0), 2)));
    QVERIFY(press(pass_of(row(0), 3)));
    // 5 * 1 + 6 * 3 = 23 in penalties against 20 points gives -3. Neither the row nor the total is
    // held at zero.
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("-3"));
    QCOMPARE(reports, QList<Report>({{0, 3, -3}}));
    QCOMPARE(ui().total_label->text(), QStringLiteral("Totale trial: -3"));
    QCOMPARE(ui().total_big->text(), QStringLiteral("-3"));
}

void tst_trial_page::withdrawing_a_pass() {
    make_page(1);
    enter(QStringLiteral("7"));
    press_name(0);
    row(0).rv->setValue(1);
    QVERIFY(press(pass_of(row(0), 1)));
    QVERIFY(ui().ok_team_btn->isEnabled());
    QVERIFY(!press(fail_of(row(0), 1))); // hidden behind the green bar
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(displays(row(0)), QStringList({"open", "open", "open"}));
    // Withdrawing the pass does not move the row back to its start: attempt 2 had become due and
    // stays so, beside attempt 1.
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("12"));
    // The 100 points go away but the penalty for one reverse remains. The list still holds just
    // the first report, 100 - 3 = 97, so a withdrawal is not reported.
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("-3"));
    QCOMPARE(reports, QList<Report>({{0, 1, 97}}));
    QVERIFY(!state(0).done);
    QVERIFY(!state(0).chosen);
    QCOMPARE(state(0).base, 0);
    QVERIFY(!ui().ok_team_btn->isEnabled());
    // The row can conclude again; the new result is reported.
    QVERIFY(press(pass_of(row(0), 2)));
    // This time the second attempt counts: 60 - 3 = 57.
    QCOMPARE(reports.last(), Report(0, 2, 57));
}

void tst_trial_page::withdrawing_a_fail() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(fail_of(row(0), 1)));
    QVERIFY(press(fail_of(row(0), 1)));
    QCOMPARE(displays(row(0)), QStringList({"open", "open", "open"}));
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("12"));
    // A withdrawn fail still counts as used up for the order of attempts, yet attempt 1 can be
    // clicked again and then pays its full 100.
    QCOMPARE(state(0).next, 2);
    QVERIFY(reports.isEmpty());
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(reports, QList<Report>({{0, 1, 100}}));
    QCOMPARE(displays(row(0)), QStringList({"pass", "open", "open"}));

    // After three fails, withdrawing the first leaves the row concluded with all pairs open.
    QVERIFY(press(fail_of(row(1), 1)));
    QVERIFY(press(fail_of(row(1), 2)));
    QVERIFY(press(fail_of(row(1), 3)));
    QVERIFY(press(fail_of(row(1), 1)));
    QCOMPARE(displays(row(1)), QStringList({"open", "fail", "fail"}));
    QVERIFY(state(1).done);
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("123"));
    // One report for the pass of the first row and one for the third fail of the second;
    // withdrawing a fail adds none.
    QCOMPARE(reports.size(), 2);
}

void tst_trial_page::refused_click_changes_nothing() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    // Attempt 3 is not due on a freshly opened row: a click reaching it all the same (a
    // button enabled a moment too long) flips it, and the flip is taken back, the button
    // drawn disabled again.
    QPushButton* third = pass_of(row(0), 3);
    // click() does nothing on a disabled button, so it is enabled by force to let the click reach
    // the page's own check.
    third->setEnabled(true);
    third->click();
    QVERIFY(!third->isChecked());
    QVERIFY(!third->isEnabled());
    QCOMPARE(displays(row(0)), QStringList({"open", "open", "open"}));
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("1"));
    QVERIFY(!state(0).done);
    QCOMPARE(state(0).next, 1);
    QVERIFY(reports.isEmpty());
    // Rows beyond the course refuse alike.
    QPushButton* outside = fail_of(row(5), 1);
    outside->setEnabled(true);
    outside->click();
    QVERIFY(!outside->isChecked());
    QVERIFY(!outside->isEnabled());
    // Rows and attempts outside the card are refused by the card (tst_trial_card's
    // acceptance_rule): every button and name field names one inside it.
    QVERIFY(reports.isEmpty());
}

void tst_trial_page::name_of_a_later_row_does_nothing() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    press_name(2);
    QCOMPARE(enabled_pairs(row(2)), QString());
    QVERIFY(!row(2).kd->isEnabled());
    QVERIFY(press(pass_of(row(0), 1)));
    // Withdrawing row 1's pass leaves row 2 open, but only row 1 can be opened by its name.
    QVERIFY(press(pass_of(row(0), 1)));
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("1"));
    QVERIFY(press(fail_of(row(1), 1)));
    QVERIFY(press(fail_of(row(1), 2)));
    press_name(1);
    // Two fails have made attempt 3 due. Had the press on the name opened the row anew, next would
    // be back at 1, as in pressing_the_open_row_again.
    QCOMPARE(state(1).next, 3);
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("123"));
}

void tst_trial_page::no_crew_warnings() {
    make_page(3);
    // The focus is moved away first, so that finding it in the crew box later proves the warning
    // put it there. The text is set after that, since leaving the box afterwards could enter it as
    // a crew.
    ui().scanned_list->setFocus();
    ui().team_big->setText(QStringLiteral("abc"));

    tq::test::SeenBox seen;
    // The answer is armed before the click because the box appears while the click is being
    // handled, and seen is read straight after.
    tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
    press_name(5);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("TEAM"));
    QCOMPARE(seen.text, QStringLiteral("Inserisci prima il TEAM."));
    QCOMPARE(page->focusWidget(), ui().team_big);
    // The text typed so far is selected as a whole, so the next key replaces it.
    QCOMPARE(ui().team_big->selectedText(), QStringLiteral("abc"));
    QCOMPARE(enabled_pairs(row(5)), QString());

    // Row 1 opens without a crew, but its attempts refuse with the same warning.
    ui().team_big->clear();
    press_name(0);
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("1"));
    tq::test::SeenBox again;
    tq::test::answer_next_message_box(QStringLiteral("ok"), &again);
    // press succeeds because the button is enabled and takes the click; the refusal shows in the
    // check mark being taken back and in the unchanged card.
    QVERIFY(press(pass_of(row(0), 1)));
    QVERIFY(again.seen);
    QCOMPARE(again.title, QStringLiteral("TEAM"));
    QCOMPARE(again.text, QStringLiteral("Inserisci prima il TEAM."));
    QVERIFY(!pass_of(row(0), 1)->isChecked());
    QVERIFY(!state(0).done);
    QVERIFY(reports.isEmpty());
    QVERIFY(!page->current_team());

    // With a crew, a row beyond the course refuses silently.
    enter(QStringLiteral("7"));
    static tq::test::SeenBox none; // outlives the test while the answerer waits
    tq::test::answer_next_message_box(QStringLiteral("ok"), &none);
    press_name(5);
    QVERIFY(!none.seen);
}

void tst_trial_page::pressing_the_open_row_again() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(fail_of(row(0), 1)));
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("12"));
    press_name(0);
    // For the row that can be opened by its name, the press starts the order again: next goes from
    // 2 back to 1 and attempt 2 closes. The fail already recorded stays drawn.
    QCOMPARE(state(0).next, 1);
    QCOMPARE(enabled_pairs(row(0)), QStringLiteral("1"));
    QCOMPARE(displays(row(0)), QStringList({"fail", "open", "open"}));
}

void tst_trial_page::restore_states_and_points() {
    make_page(3);
    enter(QStringLiteral("7"));
    // The lists hold, by row, state codes, points and knocked down counts. Code 2 is a pass at the
    // second attempt, drawn as fail, pass, open; 4 is three fails; 0 is no result yet.
    page->init_rows_from_team({2, 4, 0, 0, 0, 0, 0, 0, 0}, {45, 0, 0, 0, 0, 0, 0, 0, 0},
                              {1, 0, 0, 0, 0, 0, 0, 0, 0}, {});
    QCOMPARE(displays(row(0)), QStringList({"fail", "pass", "open"}));
    // Restored points are shown as given and not worked out again: attempt 2 with one knocked down
    // would come to 60 - 1 = 59, but the label has to read 45.
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("45"));
    QCOMPARE(row(0).kd->value(), 1);
    QCOMPARE(displays(row(1)), QStringList({"fail", "fail", "fail"}));
    QCOMPARE(row(1).pts_lbl->text(), QStringLiteral("0"));
    for (int i : {0, 1}) {
        QVERIFY(state(i).locked);
        QVERIFY(state(i).done);
        QCOMPARE(enabled_pairs(row(i)), QString());
        QVERIFY(!fail_of(row(i), 1)->isEnabled());
        QVERIFY(!row(i).kd->isEnabled());
    }
    // The first course row without a result opens by itself, while the restored rows before it
    // stay locked.
    QVERIFY(!state(2).locked);
    QCOMPARE(enabled_pairs(row(2)), QStringLiteral("1"));
    QVERIFY(row(2).kd->isEnabled());
    QCOMPARE(displays(row(2)), QStringList({"open", "open", "open"}));
    // Rows 3 to 8 are outside the course and are greyed by their own style sheet, which is why a
    // later restore has to clear that sheet.
    for (int i = 3; i < 9; ++i) {
        QVERIFY(!row(i).name->isEnabled());
        QCOMPARE(row(i).name->styleSheet(), QStringLiteral("color:#777;"));
        QCOMPARE(row(i).pts_lbl->text(), QStringLiteral("0"));
        QCOMPARE(row(i).pts_lbl->styleSheet(), QStringLiteral("color:#777;"));
        QCOMPARE(enabled_pairs(row(i)), QString());
        QCOMPARE(displays(row(i)), QStringList({"open", "open", "open"}));
    }
    QCOMPARE(ui().total_label->text(), QStringLiteral("Totale trial: 45"));
    // Restoring records no conclusion.
    QVERIFY(reports.isEmpty());
    // The rows go on from the first open row, and the recorded result is reported.
    press_name(2);
    QCOMPARE(enabled_pairs(row(2)), QStringLiteral("1"));
    QVERIFY(press(pass_of(row(2), 1)));
    QCOMPARE(reports, QList<Report>({{2, 1, 100}}));
    // The two restored rows and the new one make up the whole course, so OK TEAM opens.
    QVERIFY(ui().ok_team_btn->isEnabled());

    // A later restore with more obstacles clears the grey again.
    page->set_obstacle_count(9);
    page->init_rows_from_team({}, {}, {}, {});
    QVERIFY(row(5).name->isEnabled());
    QCOMPARE(row(5).name->styleSheet(), QString());
    QCOMPARE(row(5).pts_lbl->styleSheet(), QString());
}

void tst_trial_page::restore_every_row_with_a_result() {
    make_page(3);
    enter(QStringLiteral("7"));
    page->init_rows_from_team({1, 2, 3, 4, 1, 0, 0, 0, 0}, {100, 60, 20, 0, 0, 5, 5, 5, 5}, {}, {});
    for (int i = 0; i < 9; ++i) {
        const TrialRow& r = row(i);
        QVERIFY(state(i).locked);
        // Restoring sets no attempt order: next stays at 1 even in a row shown as passed at the
        // third attempt, and it is the lock that keeps the row closed.
        QCOMPARE(state(i).next, 1);
        QCOMPARE(enabled_pairs(r), QString());
        QVERIFY(!fail_of(r, 1)->isEnabled());
        QVERIFY(!pass_of(r, 3)->isEnabled());
        QVERIFY(!r.kd->isEnabled());
        QVERIFY(!r.rv->isEnabled());
    }
    QCOMPARE(displays(row(2)), QStringList({"fail", "fail", "pass"}));
    // The total counts the rows in use.
    QCOMPARE(ui().total_label->text(), QStringLiteral("Totale trial: 180"));
    // Every row in use is concluded: the crew can be closed.
    QVERIFY(ui().ok_team_btn->isEnabled());
    // No row can be opened.
    for (int i = 0; i < 3; ++i) {
        press_name(i);
        QCOMPARE(enabled_pairs(row(i)), QString());
    }
}

void tst_trial_page::restore_with_lists_absent() {
    make_page(3);
    enter(QStringLiteral("7"));
    // Entries missing from a short list count as no result, so the second row becomes the first
    // open one.
    page->init_rows_from_team({1}, {100}, {}, {});
    QCOMPARE(displays(row(0)), QStringList({"pass", "open", "open"}));
    QVERIFY(!state(1).locked);
    QCOMPARE(enabled_pairs(row(1)), QStringLiteral("1"));
    // A state code outside 0..4 draws nothing and closes the row.
    page->init_rows_from_team({7, 0, 0}, {0, 0, 0}, {50, -1}, {});
    QCOMPARE(displays(row(0)), QStringList({"open", "open", "open"}));
    QVERIFY(state(0).locked);
    // Counts are held to the range of the spin box, so 50 becomes 20 and -1 becomes 0.
    QCOMPARE(row(0).kd->value(), 20);
    QCOMPARE(row(1).kd->value(), 0);
    QVERIFY(!state(1).locked);
}

void tst_trial_page::view_only_lock() {
    make_page(3);
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(fail_of(row(0), 1)));
    // Works on the widgets alone: the drawing stays, and the card still says that attempt 2 is due
    // and the row is not locked.
    page->lock_trial_inputs_viewonly();
    for (const TrialRow& r : ui().rows) {
        QCOMPARE(enabled_pairs(r), QString());
        QVERIFY(!fail_of(r, 1)->isEnabled());
        QVERIFY(!r.kd->isEnabled());
    }
    QVERIFY(!ui().ok_team_btn->isEnabled());
    QCOMPARE(displays(row(0)), QStringList({"fail", "open", "open"}));
    QCOMPARE(state(0).next, 2);
    QVERIFY(!state(0).locked);
}

void tst_trial_page::resort_numeric_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("by value") << QStringList{"12", "3", "20"} << QStringList{"3", "12", "20"};
    // 007 and 7 have the same value, so the order in which they arrived decides; the next row has
    // them the other way round to rule out a tie broken by text.
    QTest::newRow("equal values keep their order")
        << QStringList{"007", "12", "7"} << QStringList{"007", "7", "12"};
    QTest::newRow("equal values, other order")
        << QStringList{"7", "12", "007"} << QStringList{"7", "007", "12"};
    QTest::newRow("numbers before other texts")
        << QStringList{"B2", "10", "A1", "9"} << QStringList{"9", "10", "A1", "B2"};
    // Thirty digits do not fit a 64 bit integer, so an order that converts the text to one would
    // misplace this crew.
    QTest::newRow("longer than any integer") << QStringList{"123456789012345678901234567890", "5"}
                                             << QStringList{"5", "123456789012345678901234567890"};
    QTest::newRow("zero") << QStringList{"1", "000", "0"} << QStringList{"000", "0", "1"};
    // Blanks and a sign are read as part of the number, so " 5" sorts as 5 after 4, yet the listed
    // text keeps its blank.
    QTest::newRow("a sign and blanks read as in the rankings")
        << QStringList{"B2", " 5", "-3", "4"} << QStringList{"-3", "4", " 5", "B2"};
    // Repeats are dropped by exact text, at their first place: 7 and 007 both stay, in that order,
    // because 7 came first.
    QTest::newRow("a text given twice is listed once")
        << QStringList{"7", "A1", "007", "7", "A1", "3", "007"}
        << QStringList{"3", "7", "007", "A1"};
}

void tst_trial_page::resort_numeric() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    make_page(3);
    page->set_scanned_teams(before);
    QCOMPARE(texts_of(ui().scanned_list), after);
    // Sorting again (the re-sort of a completion) keeps the order.
    page->mark_completed({});
    QCOMPARE(texts_of(ui().scanned_list), after);
    // Filling and sorting must not leave a current row behind, as that would look like a chosen
    // crew.
    QVERIFY(!ui().scanned_list->currentIndex().isValid());
    for (int i = 0; i < rows_of(ui().scanned_list); ++i)
        QCOMPARE(index_of(ui().scanned_list, i).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));
}

// Whatever adds a crew (Open, the crew box, a completion, a click), the list stays in its one
// order, and a click never moves the row under the pointer.
void tst_trial_page::teams_list_keeps_its_order() {
    make_page(3);
    page->set_scanned_teams({"60", "7", "55", "A1", "58"});
    QCOMPARE(texts_of(ui().scanned_list), QStringList({"7", "55", "58", "60", "A1"}));
    // The crew box enters crews not listed yet.
    for (const char* crew : {"8", "59", "007", "B", "1"}) {
        enter(QLatin1String(crew));
        QVERIFY(!press(ui().ok_team_btn)); // no row concluded: the crew stays in progress
    }
    page->mark_completed({"100", "9"});
    // 7 stands before 007 because it was listed first; the two are equal in value. Crew texts that
    // are no numbers close the list.
    const QStringList order{"1", "7", "007", "8", "9", "55", "58", "59", "60", "100", "A1", "B"};
    QCOMPARE(texts_of(ui().scanned_list), order);
    // row_of has to agree with the visible order after all these insertions, not just with the
    // order of the first fill.
    for (int row = 0; row < order.size(); ++row)
        QCOMPARE(teams_of(ui().scanned_list)->row_of(order[row]), row);

    // The list is made tall because a row scrolled out of sight has a rectangle outside the
    // viewport, and the click would miss it.
    ui().scanned_list->resize(200, 800);
    ui().scanned_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui().scanned_list->window()));
    // A middle row, the first and the last. The position is taken before the click, so the same
    // point must still hold the same crew afterwards.
    for (int row : {5, 0, 11}) {
        const QRect at = ui().scanned_list->visualRect(index_of(ui().scanned_list, row));
        QTest::mouseClick(ui().scanned_list->viewport(), Qt::LeftButton, {}, at.center());
        // Lets work that the click has queued run before the order is compared.
        QApplication::processEvents();
        QCOMPARE(texts_of(ui().scanned_list), order);
        QCOMPARE(ui().scanned_list->indexAt(at.center()).data().toString(), order[row]);
        QVERIFY(!press(ui().ok_team_btn));
    }
}

void tst_trial_page::set_and_mark_completed() {
    make_page(3);
    const QStringList completed = {"12", "3", "20"};
    page->is_team_completed = [completed](const QString& t) { return completed.contains(t); };
    page->set_scanned_teams(completed);
    // The counter pads to at least three digits; larger counts simply grow, as 5002 does in
    // teams_list_of_5000_crews.
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("003"));
    page->mark_completed(completed);
    QCOMPARE(texts_of(ui().scanned_list), QStringList({"3", "12", "20"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(mark_of(ui().scanned_list, i), QStringLiteral("green"));
    // A crew named completed joins green; a later re-sort asks the event again and takes
    // the green from crews that are not completed.
    page->mark_completed({QStringLiteral("5")});
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("004"));
    QCOMPARE(texts_of(ui().scanned_list), QStringList({"3", "5", "12", "20"}));
    QCOMPARE(mark_of(ui().scanned_list, 1), QStringLiteral("green"));
    page->mark_completed({});
    QCOMPARE(texts_of(ui().scanned_list), QStringList({"3", "5", "12", "20"}));
    // The callback set above knows 12, 3 and 20 only, so 5 goes back to no mark once the caller no
    // longer names it.
    QCOMPARE(mark_of(ui().scanned_list, 1), QStringLiteral("none"));
    // Crews named twice, listed or not, join once and are marked green.
    page->mark_completed({"8", "5", "8", "5"});
    QCOMPARE(texts_of(ui().scanned_list), QStringList({"3", "5", "8", "12", "20"}));
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("005"));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(mark_of(ui().scanned_list, i), QStringLiteral("green"));
    QCOMPARE(teams_of(ui().scanned_list)->row_of(QStringLiteral("8")), 2);
    QCOMPARE(teams_of(ui().scanned_list)->row_of(QStringLiteral("12")), 3);

    page->set_scanned_teams({});
    QCOMPARE(rows_of(ui().scanned_list), 0);
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("000"));
}

// The TEAMS list gives every crew the first crew's size instead of measuring each: for crew
// numbers and short keys, marked or not, it draws exactly what measuring each would draw.
void tst_trial_page::teams_list_looks_as_with_each_crew_measured() {
    make_page(3);
    QStringList keys;
    // 17 and 40 share no factor, so the formula yields every number from 1 to 40 once, in mixed
    // order.
    for (int i = 0; i < 40; ++i)
        keys << QString::number((i * 17) % 40 + 1);
    keys << QStringLiteral("A1") << QStringLiteral("1234567") << QStringLiteral("007");
    page->set_scanned_teams(keys);
    page->mark_completed({QStringLiteral("3"), QStringLiteral("A1"), QStringLiteral("1234567")});
    enter(QStringLiteral("5")); // in progress: yellow
    QListView* list = ui().scanned_list;
    QCOMPARE(mark_of(list, teams_of(list)->row_of(QStringLiteral("5"))), QStringLiteral("yellow"));
    QVERIFY(list->uniformItemSizes());
    for (const bool to_bottom : {false, true}) {
        // Changing the mode alone would not prove anything: doItemsLayout lays the rows out at
        // once, so the picture taken next belongs to the mode just set.
        list->setUniformItemSizes(true);
        list->doItemsLayout();
        // The scroll position is set again after each layout, so both pictures start from the same
        // place.
        to_bottom ? list->scrollToBottom() : list->scrollToTop();
        const QImage uniform = list->grab().toImage();
        list->setUniformItemSizes(false);
        list->doItemsLayout();
        to_bottom ? list->scrollToBottom() : list->scrollToTop();
        const QImage measured = list->grab().toImage();
        // Sizes are compared first to give a clearer message than two unequal pictures would.
        QCOMPARE(uniform.size(), measured.size());
        QVERIFY2(uniform == measured, to_bottom ? "scrolled to the bottom" : "at the top");
    }
    list->setUniformItemSizes(true);
}

void tst_trial_page::teams_list_of_5000_crews() {
    make_page(3);
    // The completed crews of a large event, in scan order: every number once, mixed up, and
    // two keys that are not numbers.
    QStringList keys;
    for (int i = 0; i < 5000; ++i)
        keys << QString::number((i * 7919) % 5000 + 1);
    keys.insert(1234, QStringLiteral("B2"));
    keys.insert(17, QStringLiteral("A1"));
    int asked = 0;
    // Counts the questions, so the test can tell whether marking the list went through the
    // callback.
    page->is_team_completed = [&asked](const QString&) {
        ++asked;
        return true;
    };
    page->set_scanned_teams(keys);
    page->mark_completed(keys);
    QStringList expected;
    for (int n = 1; n <= 5000; ++n)
        expected << QString::number(n);
    expected << QStringLiteral("A1") << QStringLiteral("B2");
    QCOMPARE(texts_of(ui().scanned_list), expected);
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("5002"));
    for (int i = 0; i < rows_of(ui().scanned_list); ++i)
        QCOMPARE(mark_of(ui().scanned_list, i), QStringLiteral("green"));
    // The crews named by the caller are marked without asking about each one.
    QCOMPARE(asked, 0);
    // Items are found by their text after the re-sort: a listed crew entered is shown on
    // its row, not listed again.
    QCOMPARE(teams_of(ui().scanned_list)->row_of(QStringLiteral("4321")), 4320);
    enter(QStringLiteral("4321"));
    QCOMPARE(ui().scanned_list->currentIndex().row(), 4320);
    QCOMPARE(rows_of(ui().scanned_list), 5002);
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("5002"));
    // -1 is the answer for a crew that is not listed.
    QCOMPARE(teams_of(ui().scanned_list)->row_of(QStringLiteral("5001")), -1);
}

void tst_trial_page::counter_blinks_while_in_progress() {
    make_page(3);
    enter(QStringLiteral("7"));
    // A disabled list is the sign of a crew in progress, and the blink relies on it further down.
    QVERIFY(!ui().scanned_list->isEnabled());
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("001"));
    QVERIFY(ui().blink_timer->isActive());
    QCOMPARE(ui().blink_timer->interval(), 450);
    QCOMPARE(ui().trial_count_lbl->styleSheet(), QString::fromLatin1(COUNTER_OFF));
    // The running timer cannot slip in between these checks, because nothing here returns to the
    // event loop; the ticks sent by hand are the only ones.
    tick(ui().blink_timer);
    QCOMPARE(ui().trial_count_lbl->styleSheet(), QString::fromLatin1(COUNTER_ON));
    tick(ui().blink_timer);
    QCOMPARE(ui().trial_count_lbl->styleSheet(), QString::fromLatin1(COUNTER_OFF));
    tick(ui().blink_timer);
    // The running timer ticks on its own too.
    QVERIFY(QTest::qWaitFor(
        [&] { return ui().trial_count_lbl->styleSheet() == QString::fromLatin1(COUNTER_OFF); }));
    // Disabling the whole page is not the end of a crew: the counter blinks on.
    page->setEnabled(false);
    const QString before = ui().trial_count_lbl->styleSheet();
    tick(ui().blink_timer);
    QVERIFY(ui().blink_timer->isActive());
    QVERIFY(ui().trial_count_lbl->styleSheet() != before);
    // The list was disabled in its own right, so enabling the page does not enable it again and
    // the crew is still in progress.
    page->setEnabled(true);
    // A tick after the crew is no longer in progress (the list enabled again) stops the
    // blinking.
    ui().scanned_list->setEnabled(true);
    tick(ui().blink_timer);
    QVERIFY(!ui().blink_timer->isActive());
    QCOMPARE(ui().trial_count_lbl->styleSheet(), QString::fromLatin1(COUNTER_OFF));
}

void tst_trial_page::emptying_the_crew_box() {
    make_page(3);
    enter(QStringLiteral("7"));
    // Gives the box a style of its own, so that the empty style sheet checked below proves it was
    // removed.
    ui().team_big->setStyleSheet(QStringLiteral("background-color:#ffa500; color:#000000;"));
    // Blanks alone count as an empty box: no crew is announced, and 7 stays the current one.
    enter(QStringLiteral("  "));
    QCOMPARE(team_changes.size(), 1);
    QCOMPARE(ui().team_big->styleSheet(), QString());
    QCOMPARE(page->current_team(), std::optional<QString>(QStringLiteral("7")));
    QVERIFY(ui().blink_timer->isActive());
    // OK TEAM does nothing while the box is empty.
    press_name(0);
    // Three passes conclude the course, as each opens the next row, so OK TEAM is enabled and the
    // press reaches the page. That no signal follows is then due to the box.
    QVERIFY(press(pass_of(row(0), 1)));
    QVERIFY(press(pass_of(row(1), 1)));
    QVERIFY(press(pass_of(row(2), 1)));
    QVERIFY(press(ui().ok_team_btn));
    QCOMPARE(ok_teams->count(), 0);
    QCOMPARE(page->current_team(), std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
}

void tst_trial_page::finish_page_side() {
    make_page(3);
    page->set_scanned_teams({"3", "5"});
    enter(QStringLiteral("7"));
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    // FINISH asks first; No leaves everything as it was.
    tq::test::SeenBox asked;
    // Armed before the press, since the question opens while the click is being handled.
    tq::test::answer_next_message_box(QStringLiteral("No"), &asked);
    QVERIFY(press(ui().finish_trial_btn));
    QVERIFY(asked.seen);
    QCOMPARE(asked.title, QStringLiteral("FINISH"));
    QCOMPARE(
        asked.text,
        QStringLiteral("Chiudere il TRIAL? Dopo FINISH non si potranno più registrare prove."));
    QCOMPARE(finishes->count(), 0);
    QCOMPARE(page->current_team(), std::optional<QString>(QStringLiteral("7")));
    // 7 sorts after 3 and 5, which puts the crew in progress on row 2.
    QCOMPARE(mark_of(ui().scanned_list, 2), QStringLiteral("yellow"));
    QVERIFY(ui().blink_timer->isActive());
    // Yes: the page's side, then the confirmation reported once.
    tq::test::answer_next_message_box(QStringLiteral("Yes"));
    QVERIFY(press(ui().finish_trial_btn));
    QCOMPARE(finishes->count(), 1);
    QCOMPARE(texts_of(ui().scanned_list), QStringList({"3", "5", "7"}));
    // The current crew turns green as well, although two of its three rows have no result.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(mark_of(ui().scanned_list, i), QStringLiteral("green"));
    QVERIFY(!page->current_team());
    QVERIFY(ui().scanned_list->isEnabled());
    QVERIFY(!ui().blink_timer->isActive());
    QCOMPARE(ui().trial_count_lbl->styleSheet(), QString::fromLatin1(COUNTER_OFF));
    // The crew box and the rows stay as they were.
    QCOMPARE(ui().team_big->text(), QStringLiteral("7"));
    QCOMPARE(row(0).pts_lbl->text(), QStringLiteral("100"));
}

void tst_trial_page::reset_all() {
    make_page(3);
    page->set_scanned_teams({"3"});
    enter(QStringLiteral("7"));
    press_name(0);
    // From here on the page is brought out of its initial state in as many ways as possible, so
    // that a part the reset forgets stands out.
    row(0).kd->setValue(2);
    QVERIFY(press(pass_of(row(0), 1)));
    row(1).name->setText(QStringLiteral("Guado"));
    // setValue works on a disabled box too; the lock stops the user and not the code.
    ui().p1->setValue(150); // header locked, value still taken
    ui().team_big->setReadOnly(true);
    // Emptied just before the reset, so that any key found afterwards could have come from the
    // reset alone.
    store().clear();

    page->reset_all();
    QVERIFY(!page->current_team());
    QVERIFY(!ui().team_big->isReadOnly());
    QCOMPARE(ui().team_big->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(ui().team_big->text(), QString());
    for (QSpinBox* s : {ui().p1, ui().p2, ui().p3, ui().kd_penalty, ui().rv_penalty})
        QVERIFY(s->isEnabled());
    QCOMPARE(ui().p1->value(), 100);
    QCOMPARE(ui().kd_penalty->value(), 1);
    QVERIFY(store().allKeys().isEmpty());
    QVERIFY(!ui().ok_team_btn->isEnabled());
    QCOMPARE(rows_of(ui().scanned_list), 0);
    QVERIFY(ui().scanned_list->isEnabled());
    QCOMPARE(ui().trial_count_lbl->text(), QStringLiteral("000"));
    QVERIFY(!ui().blink_timer->isActive());
    for (int i = 0; i < 9; ++i) {
        const TrialRow& r = row(i);
        QCOMPARE(r.name->text(), QStringLiteral("%1 Obst.").arg(i + 1));
        QCOMPARE(r.pts_lbl->text(), QStringLiteral("0"));
        QVERIFY(!state(i).locked);
        QCOMPARE(state(i).next, 1);
        QVERIFY(!state(i).done);
        QCOMPARE(r.kd->value(), 0);
        QVERIFY(!r.kd->isEnabled());
        QCOMPARE(enabled_pairs(r), QString());
        QCOMPARE(displays(r), QStringList({"open", "open", "open"}));
    }
    QCOMPARE(ui().total_label->text(), QStringLiteral("Totale trial: 0"));
    // The total goes back to the text of a fresh page, and not to the "0" that a push leaves.
    QCOMPARE(ui().total_big->text(), QStringLiteral("points"));

    // The points header was locked once, at the first crew: the next crew leaves it as the
    // reset made it, and its first attempt locks it again.
    enter(QStringLiteral("8"));
    for (QSpinBox* s : {ui().p1, ui().p2, ui().p3, ui().kd_penalty, ui().rv_penalty})
        QVERIFY(s->isEnabled());
    press_name(0);
    QVERIFY(press(pass_of(row(0), 1)));
    for (QSpinBox* s : {ui().p1, ui().p2, ui().p3, ui().kd_penalty, ui().rv_penalty})
        QVERIFY(!s->isEnabled());
}

void tst_trial_page::closing_with_the_crew_box_focused() {
    make_page(3);
    page->activateWindow();
    // A widget gets real keyboard focus only in the active window, so the test waits for that
    // before using the box.
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    ui().team_big->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return ui().team_big->hasFocus(); }));
    // Typed key by key and without Enter, so the box holds an edit that has not been finished when
    // the page goes.
    QTest::keyClicks(ui().team_big, QStringLiteral("12"));
    // Destroyed here and not in cleanup so that the list can be checked afterwards. A line edit
    // losing focus emits editingFinished, and a half typed 12 must not be announced as a crew
    // while the page is being torn down.
    page.reset();
    QVERIFY(team_changes.isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
TQ_TEST_MAIN(tst_trial_page)
#include "tst_trial_page.moc"
