// The public screen on a station with two displays (the offscreen platform with two screens):
// its window and menu, the keyboard staying with the main window, its status band following
// every change of the event.

#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "ranking/public_screen.h"
#include "ranking/ranking_delegate.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/ranking_rows.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_record.h"
#include "trial/trial_widgets.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTime>

#include <memory>

namespace {

// Two displays side by side: the operator's and a television.
QString write_two_screens(const QString& folder) {
    // The file lists the laptop first and the television second. Qt keeps that order, so action 0
    // of the display menu is "laptop" and action 1 is "tv" throughout the tests.
    const QString path = folder + QStringLiteral("/screens.json");
    QFile f(path);
    // An empty path is the sign of failure; it then ends up in the platform string that main()
    // builds.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The television starts at x 1366, exactly where the laptop's width ends, so the two areas
    // touch without overlapping. Tests that expect QRect(1366, 0, 1920, 1080) depend on these
    // numbers and have to change with them.
    f.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false,
 "screens": [
  {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0},
  {"name": "tv", "x": 1366, "y": 0, "width": 1920, "height": 1080,
   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    return path;
}

// Looks the window up by object name among all top-level widgets, hidden ones included. A non-null
// result therefore means only that the window exists; tests check isVisible() separately. Null
// means it was never created or has been deleted.
PublicScreen* find_public_screen() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("publicScreen"))
            return qobject_cast<PublicScreen*>(top);
    return nullptr;
}

// Returns Qt's own screen object, so it can be compared by pointer with QWidget::screen(). Null if
// no display has that name.
QScreen* screen_named(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// A label that does not exist gives a text such as "<no publicCrews>", so a failed comparison
// names the missing label instead of crashing on a null pointer.
QString label_text(PublicScreen* screen, const char* name) {
    auto* label = screen->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// isVisible() is true only when every parent is shown as well, so a label on a page of the stack
// that is not current counts as not shown, even if its text is set. A missing label also counts as
// not shown.
bool label_shown(PublicScreen* screen, const char* name) {
    auto* label = screen->findChild<QLabel*>(QLatin1String(name));
    return label && label->isVisible();
}

// The status band as one line: "Equipaggi: 3 | TRIAL completati: 1 | TRIAL in corso: 0".
QString status_band(PublicScreen* screen) {
    return QStringList{label_text(screen, "publicCrews"),
                       label_text(screen, "publicTrialsCompleted"),
                       label_text(screen, "publicTrialsInProgress")}
        .join(QStringLiteral(" | "));
}

// Lets the update that follows a change run (a few times a second at most, so it may wait).
void settle() {
    // Several rounds, because a handler run in one round can post events that are delivered only
    // in the next.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Waits for every main window alive, since a test may hold more than one. A QVERIFY that fails
    // here leaves only this helper: the test is marked as failed, but its calling function carries
    // on.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<MainWindow*>(window))
            QVERIFY(QTest::qWaitFor([w] { return !w->ranking_view_update_pending(); }));
}

// Enters one line as if typed and confirmed with Return. setText() replaces whatever was left in
// the field, and the key goes straight to the field, so it does not matter where the focus is. On
// return the public screen has caught up.
void scan(MainWindow& w, const QString& line) {
    w.page_scan->scan_input->setText(line);
    QTest::keyClick(w.page_scan->scan_input, Qt::Key_Return);
    settle();
}

void enter_crew(MainWindow& w, const QString& crew) {
    // A crew not yet scanned is confirmed ("TEAM … non ancora scansionato").
    if (w.session().document() &&
        classify_crew_text(*w.session().document(), crew) == CrewText::new_crew)
        tq::test::answer_next_message_box(QStringLiteral("Yes"));
    // The answer above has to be arranged before Return is pressed, because the question comes up
    // while the key is being handled. A crew that is already known raises no question, so none is
    // prepared for it.
    trial_widgets(w).team_big->setFocus();
    trial_widgets(w).team_big->setText(crew);
    QTest::keyClick(trial_widgets(w).team_big, Qt::Key_Return);
    settle();
}

// CRITERIA's FINISH for an event with Accuracy and TRIAL (one obstacle), saved at `path`.
void create_event(MainWindow& w, const QString& path) {
    // The tags are deliberate: the public title has to show them literally, and
    // status_follows_the_event compares the label with this same text.
    w.header->event_title->setText(QStringLiteral("Raduno <b>delle</b> Colline"));
    w.header->event_date->setFocus();
    // The date is typed key by key, so the cursor must stand at the start for the digits to fill
    // the field from the left. "091125" comes out as "09/11/25" on the public screen, and the scan
    // lines carry the same six digits as their second value.
    w.header->event_date->setCursorPosition(0);
    QTest::keyClicks(w.header->event_date, QStringLiteral("091125"));
    criteria_widgets(w).card_accuracy->button->click();
    criteria_widgets(w).card_trial->button->click();
    // Arranged before the click on OK, which brings up the confirmation and the save dialog and
    // returns only once they are dealt with.
    tq::test::answer_confirmation_then_save(path);
    criteria_widgets(w).ok_btn->click();
    settle();
}

// The station shown and its public screen up.
PublicScreen* open_public_screen(MainWindow& w) {
    // trigger() toggles the entry, so this helper needs it to be off beforehand. init() empties
    // the settings for that reason: with "public_screen_on" at "1" the screen would already be up
    // and this call would take it down.
    w.show();
    w.act_public_screen->trigger();
    return find_public_screen();
}

// SIM on with Accuracy, the public screen up: an event on the screen without a file.
PublicScreen* simulate_on_public_screen(MainWindow& w) {
    // Here the event exists before the screen is opened, the reverse of open_public_screen()
    // followed by create_event(). The screen has to pick up a state it did not see change.
    w.show();
    w.header->event_title->setText(QStringLiteral("Prova"));
    criteria_widgets(w).card_accuracy->button->click();
    criteria_widgets(w).sim_btn->click();
    w.act_public_screen->trigger();
    return find_public_screen();
}

// The rows a public column shows, each as "position team value".
QStringList shown_rows(const RankingBlockView* view) {
    // Covers only the block in view, not the whole ranking. A comparison with the full list
    // therefore holds only while all crews fit on one page.
    QStringList rows;
    const RowBlock& block = view->block();
    // block.first counts model rows from 0: with first 10 and rows 5 the loop reads rows 10 to 14.
    for (int row = block.first; row < block.first + block.rows; ++row) {
        QStringList texts;
        for (int column = 0; column < 3; ++column)
            texts << view->model()->index(row, column).data().toString();
        rows << texts.join(QLatin1Char(' '));
    }
    return rows;
}

// A simulation of `crews` crews on the public screen.
json event_of(int crews, const QString& long_team = QString()) {
    // Starts as an empty object, so that with 0 crews the event still holds "teams" as {} and not
    // as null.
    json teams = json::object();
    for (int i = 1; i <= crews; ++i) {
        // Only crew 4 takes the long number, so the other rows stay ordinary for comparison. With
        // fewer than four crews the argument has no effect.
        const std::string team =
            i == 4 && !long_team.isEmpty() ? long_team.toStdString() : std::to_string(i);
        // Every value that varies grows with the crew's number, so no two crews tie on it: crew 4
        // gets 400 for punti_T, 4 for P_CAP, 12 for PSpeed and 40 as its first TRIAL point.
        teams[team] = {{"meta",
                        {{"punti_T", 100 * i},
                         {"P_skip", 0},
                         {"P_extra", 0},
                         {"P_CAP", i},
                         {"PSpeed", 3 * i},
                         {"ora_P", "100000"},
                         {"ora_A", "101000"},
                         {"km_TQ", 40},
                         {"AVG", 245}}},
                       {"trial", {{"points", {10 * i, 0, 0}}, {"completed", true}}}};
    }
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.25}};
    // These two criteria need a value of their own besides the common pair. The TRIAL count of 3
    // matches the three entries in each crew's "points" and has to change together with them.
    criteria["regularity"]["avg_kmh"] = 24.5;
    criteria["trial"]["n"] = 3;
    return {{"event_title", "Raduno"},
            {"criteria", criteria},
            {"teams", teams},
            {"scan_rules", {{"allowed_date", "091125"}}}};
}

} // namespace

// QTest calls init() before and cleanup() after every test, and again for each data row; a slot
// ending in _data only supplies rows to its namesake. Each test builds its own MainWindow, so what
// could leak from one to the next is the stored settings and a public screen still alive, and
// those two methods remove both.
class tst_public_screen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void screen_menu_is_last();
    void full_screen_and_frameless_on_the_second_display();
    void a_normal_window_on_the_main_display_data();
    void a_normal_window_on_the_main_display();
    void display_choice_is_kept();
    void never_takes_the_keyboard();
    void f11_and_the_entry_toggle_it();
    void closing_it_unchecks_the_entry();
    void escape_on_the_main_window_keeps_it();
    void the_setting_brings_it_back();
    void closing_the_station_keeps_it_on_for_next_time();
    void without_an_event_only_the_name();
    void status_follows_the_event();
    void simulation_band();
    void clock_shows_hours_and_minutes();
    void corner_is_free_top_right();
    void page_interval_setting();
    void columns_show_what_ranking_shows();
    void paging_data();
    void paging();
    void long_team_number_hides_no_value_data();
    void long_team_number_hides_no_value();
};

void tst_public_screen::init() {
    // The same names the tests use to read and prepare settings. Without the clearing, a
    // "public_screen_on" of "1" left by one test would bring the screen up as soon as the next one
    // builds its MainWindow.
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    settings.clear();
}

void tst_public_screen::cleanup() {
    // By now the test's own MainWindow is gone, usually with its screen. Deleting a null pointer
    // does nothing, so no check is needed.
    delete find_public_screen();
}

void tst_public_screen::screen_menu_is_last() {
    MainWindow w;
    const QList<QAction*> menus = w.menu_bar->actions();
    // Guards the index size() - 2 used below. Counting from the end keeps the test independent of
    // how many menus come before.
    QVERIFY(menus.size() >= 2);
    // Only "Corrections" follows it.
    QCOMPARE(menus.last()->text(), QStringLiteral("Corrections"));
    QCOMPARE(menus.at(menus.size() - 2)->text(), QStringLiteral("Screen"));
    QMenu* screen_menu = menus.at(menus.size() - 2)->menu();
    QVERIFY(screen_menu);
    const QList<QAction*> entries = screen_menu->actions();
    // The public screen's entries first, then the live results' two.
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[2]->text(), QStringLiteral("Live results on the network"));
    QCOMPARE(entries[3]->text(), QStringLiteral("Show address"));
    QCOMPARE(entries[0]->text(), QStringLiteral("Public screen"));
    QVERIFY(entries[0]->isCheckable());
    QVERIFY(!entries[0]->isChecked());
    // The application-wide context lets F11 work whichever window or field of the program has the
    // focus.
    QCOMPARE(entries[0]->shortcut(), QKeySequence(Qt::Key_F11));
    QCOMPARE(entries[0]->shortcutContext(), Qt::ApplicationShortcut);
    QVERIFY(entries[1]->menu());
    QCOMPARE(entries[1]->text(), QStringLiteral("Public screen display"));
    // Collecting the checked names in a list, rather than testing one entry, also proves that
    // exactly one display is checked.
    QStringList names;
    QStringList checked;
    for (QAction* display : entries[1]->menu()->actions()) {
        QVERIFY(display->isCheckable());
        names << display->text();
        if (display->isChecked())
            checked << display->text();
    }
    QCOMPARE(names, QStringList({"laptop", "tv"}));
    // The display that does not show the station is the default.
    QCOMPARE(checked, QStringList({"tv"}));
}

void tst_public_screen::full_screen_and_frameless_on_the_second_display() {
    MainWindow w;
    // The station has to be up on its display first, because the default for the public screen is
    // the display that does not show the station.
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.screen()->name(), QStringLiteral("laptop"));
    w.act_public_screen->trigger();
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(screen->objectName(), QStringLiteral("publicScreen"));
    QVERIFY(screen->isWindow());
    QVERIFY(screen->isVisible());
    QVERIFY(screen->isFullScreen());
    QVERIFY(screen->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(screen->screen(), screen_named(QStringLiteral("tv")));
    // The whole television, with no margin for a frame or a task bar. At this size of 1920 by 1080
    // the scale is exactly 1.0.
    QCOMPARE(screen->geometry(), QRect(1366, 0, 1920, 1080));
    QCOMPARE(screen->scale(), 1.0);
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    // Already stored while the screen is up, not only when the station closes.
    QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(), QStringLiteral("1"));
}

void tst_public_screen::a_normal_window_on_the_main_display_data() {
    QTest::addColumn<int>("crews");
    // -1 stands for opening no event at all, while 0 opens one whose team list is empty. The test
    // opens an event only when the number is 0 or more.
    QTest::newRow("no event") << -1;
    QTest::newRow("an event without crews") << 0;
    QTest::newRow("an event of 20 crews") << 20;
}

void tst_public_screen::a_normal_window_on_the_main_display() {
    QFETCH(int, crews);
    MainWindow w;
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (crews >= 0)
        QVERIFY(tq::test::open_event(w, event_of(crews)));
    w.act_public_screen->trigger();
    PublicScreen* shown = find_public_screen();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY(shown->isFullScreen());
    settle();
    // The operator picks the station's own display.
    QMenu* displays = w.menu_public_display;
    // Entry 0 is the laptop. The screen is already full screen on the television at this point, so
    // this tests moving a live window, not opening one there.
    displays->actions().at(0)->trigger();
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    // Qt hides a widget when its window flags change, so a switch between frameless and framed has
    // to show it again; the test waits for that.
    QTRY_VERIFY(screen->isVisible());
    QVERIFY(!screen->isFullScreen());
    QVERIFY(!(screen->windowFlags() & Qt::FramelessWindowHint));
    // Refusing the focus must survive the change of flags, or the framed window would start to
    // take the keyboard.
    QVERIFY(screen->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QCOMPARE(screen->screen(), screen_named(QStringLiteral("laptop")));
    const QRect area = screen_named(QStringLiteral("laptop"))->availableGeometry();
    QVERIFY(area.contains(screen->geometry()));
    QVERIFY(screen->width() < area.width());
    // Scaled down with its window: 2/3 of 768 high.
    QVERIFY(screen->scale() < 1.0);
    // The choice is stored by the display's name, not by its position in the menu.
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    QCOMPARE(settings.value(QStringLiteral("public_screen")).toString(), QStringLiteral("laptop"));

    // Back to the television: full screen there again.
    displays->actions().at(1)->trigger();
    // The same pointer as before the move: changing display must reuse the window, not replace it.
    QTRY_VERIFY(screen->isVisible());
    QVERIFY(screen->isFullScreen());
    QVERIFY(screen->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(screen->geometry(), QRect(1366, 0, 1920, 1080));
    QCOMPARE(displays->actions().at(1)->isChecked(), true);
    QCOMPARE(displays->actions().at(0)->isChecked(), false);
}

void tst_public_screen::display_choice_is_kept() {
    {
        // Stored before the MainWindow is built, since the check marks are read straight after its
        // construction.
        QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
        settings.setValue(QStringLiteral("public_screen"), QStringLiteral("laptop"));
    }
    MainWindow w;
    QCOMPARE(w.menu_public_display->actions().at(0)->isChecked(), true);
    QCOMPARE(w.menu_public_display->actions().at(1)->isChecked(), false);

    // A display that is no longer connected gives way to the default.
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    // No display in screens.json has this name. The first window is still alive but never opens a
    // public screen, so the one found below belongs to the second.
    settings.setValue(QStringLiteral("public_screen"), QStringLiteral("projector"));
    MainWindow again;
    again.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    again.act_public_screen->trigger();
    PublicScreen* shown = find_public_screen();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->screen(), screen_named(QStringLiteral("tv")));
    QVERIFY(shown->isFullScreen());
}

void tst_public_screen::never_takes_the_keyboard() {
    MainWindow w;
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A known field gets the focus first. Every later comparison is against this field, so a focus
    // that moved elsewhere within the station would show up too.
    w.header->event_title->setFocus();
    QVERIFY(w.header->event_title->hasFocus());

    w.act_public_screen->trigger();
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // Two separate protections: the attribute keeps showing the window from activating it, and the
    // flag declares that it never wants the focus afterwards.
    QVERIFY(screen->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(screen->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // Where the platform activates every window it shows, the station gets it back at once.
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QVERIFY(!screen->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), w.header->event_title);

    // A click anywhere on it, even where a column is, leaves the keyboard with the station.
    QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(screen->views.value(RankingColumnId::CAP), Qt::LeftButton);
    settle();
    QCOMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(QApplication::focusWidget(), w.header->event_title);
    // findChildren() searches at every depth, so a widget added later inside a column or a band is
    // covered as well. One child that accepts the focus would be enough for a click to draw it.
    for (QWidget* child : screen->findChildren<QWidget*>())
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);

    // Activated all the same (a window manager's own choice), it hands the focus straight back.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("requestActivate")));
    // Qt warns when activation is requested for a window that refuses the focus. The message is
    // announced beforehand and is itself expected: QTest fails the test if it never arrives.
    screen->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(QApplication::focusWidget(), w.header->event_title);
}

void tst_public_screen::f11_and_the_entry_toggle_it() {
    MainWindow w;
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.tabs->setCurrentIndex(TAB_SCAN);

    // The key goes to whatever has the focus on the SCAN tab, as it would for an operator at work,
    // and to the window itself if nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                : static_cast<QWidget*>(&w),
                    Qt::Key_F11);
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    QVERIFY(screen->isVisible());
    QVERIFY(w.act_public_screen->isChecked());
    // One object is enough for all the reads below, because QSettings objects with the same names
    // share their values within a process.
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));

    // The second F11 only hides the window. The pointer stays valid, and the menu entry below
    // shows the same object again.
    QTest::keyClick(&w, Qt::Key_F11);
    QVERIFY(!screen->isVisible());
    QVERIFY(!w.act_public_screen->isChecked());
    QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(), QStringLiteral("0"));

    // The menu entry does the same.
    w.act_public_screen->trigger();
    QVERIFY(screen->isVisible());
    QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(), QStringLiteral("1"));
    w.act_public_screen->trigger();
    QVERIFY(!screen->isVisible());
    QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(), QStringLiteral("0"));
}

void tst_public_screen::closing_it_unchecks_the_entry() {
    MainWindow w;
    PublicScreen* screen = open_public_screen(w);
    QVERIFY(screen && screen->isVisible());
    // close() must be accepted and must hide the window without deleting it, as the next lines
    // still use the pointer.
    QVERIFY(screen->close());
    QVERIFY(!screen->isVisible());
    QVERIFY(!w.act_public_screen->isChecked());
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    // Closing the public screen itself counts as switching it off, so "0" is stored. Closing the
    // whole station does not; see closing_the_station_keeps_it_on_for_next_time.
    QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(), QStringLiteral("0"));
    QVERIFY(w.isVisible());
}

void tst_public_screen::escape_on_the_main_window_keeps_it() {
    MainWindow w;
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.act_public_screen->trigger();
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    // Each tab puts the focus on different widgets, which may handle Escape themselves or pass it
    // on, so the key is tried on every one, both on the focus widget and on the window.
    for (int tab : {TAB_CRITERIA, TAB_SCAN, TAB_TRIAL, TAB_RANKING}) {
        w.tabs->setCurrentIndex(tab);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(&w),
                        Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(screen->isVisible());
        QVERIFY(w.act_public_screen->isChecked());
    }
}

void tst_public_screen::the_setting_brings_it_back() {
    {
        QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
        settings.setValue(QStringLiteral("public_screen_on"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("public_screen"), QStringLiteral("tv"));
    }
    // The window is never shown here: constructing it is enough to bring the public screen up.
    MainWindow w;
    QVERIFY(w.act_public_screen->isChecked());
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    QVERIFY(screen->isVisible());
    QVERIFY(screen->isFullScreen());
    QCOMPARE(screen->screen(), screen_named(QStringLiteral("tv")));

    // "0" (or nothing stored) keeps it down.
    delete screen;
    // The test has just deleted the screen behind the window's back. Without this reset, w would
    // hold a dangling pointer for the rest of the test, as it lives on beside the second window.
    w.public_screen = nullptr;
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("public_screen_on"), QStringLiteral("0"));
    MainWindow off;
    QVERIFY(!off.act_public_screen->isChecked());
    QVERIFY(!find_public_screen());
}

void tst_public_screen::closing_the_station_keeps_it_on_for_next_time() {
    // Held by pointer so that the station can be destroyed in the middle of the test and a second
    // one started, like two runs of the program.
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->act_public_screen->trigger();
    QVERIFY(find_public_screen()->isVisible());
    // Closing the station hides the public screen but leaves the setting at "1", so the next start
    // knows it was in use.
    w->close();
    QVERIFY(!find_public_screen()->isVisible());
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(), QStringLiteral("1"));
    // Destroying the station also destroys its public screen. Otherwise the lookup after the next
    // start could find the old one.
    w.reset();
    QVERIFY(!find_public_screen());
    MainWindow next;
    QVERIFY(find_public_screen() && find_public_screen()->isVisible());
}

void tst_public_screen::without_an_event_only_the_name() {
    MainWindow w;
    PublicScreen* screen = open_public_screen(w);
    QVERIFY(screen);
    auto* stack = screen->findChild<QStackedWidget*>();
    QVERIFY(stack);
    // The idle page is itself the label with the name, which is why the same object name serves
    // for the stack's page and for label_text().
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("publicIdle"));
    QCOMPARE(label_text(screen, "publicIdle"), QStringLiteral("TQ RANKING"));
    QVERIFY(label_shown(screen, "publicIdle"));
    // These labels belong to the display of an event. The name is passed as the message, so a
    // failure says which of the four was showing.
    for (const char* name : {"publicTitle", "publicClock", "publicCrews", "publicSim"})
        QVERIFY2(!label_shown(screen, name), name);
    QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("publicLive"))->isVisible());
}

void tst_public_screen::status_follows_the_event() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno-b-delle-b-colline.tqr.json"));
    MainWindow w;
    PublicScreen* screen = open_public_screen(w);
    QVERIFY(screen);

    // The screen was opened with no event, so everything checked from here on reaches it through
    // updates, not through its construction.
    create_event(w, path);
    QCOMPARE(w.session().path(), path);
    QVERIFY(label_shown(screen, "publicTitle"));
    // Shown as typed, never as markup.
    QCOMPARE(label_text(screen, "publicTitle"), QStringLiteral("Raduno <b>delle</b> Colline"));
    QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("publicTitle"))->textFormat(),
             Qt::PlainText);
    QCOMPARE(label_text(screen, "publicDate"), QStringLiteral("09/11/25"));
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 0 | TRIAL completati: 0 | TRIAL in corso: 0"));
    QVERIFY(!label_shown(screen, "publicSim"));

    // Each accepted scan; a refused one changes nothing.
    scan(w, QStringLiteral("7,091125,235000,001010,95,0,300,0,60,82,245"));
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 1 | TRIAL completati: 0 | TRIAL in corso: 0"));
    scan(w, QStringLiteral("12,091125,093000,102000,120,450,300,40,15,182,245"));
    // The same line a second time is the refused scan: the count goes from 1 to 2 and stays there.
    scan(w, QStringLiteral("12,091125,093000,102000,120,450,300,40,15,182,245"));
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 2 | TRIAL completati: 0 | TRIAL in corso: 0"));
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere la SCAN?"
    w.page_scan->finish_btn->click();
    settle();

    // A crew on the TRIAL course, its row concluded, then OK TEAM.
    enter_crew(w, QStringLiteral("7"));
    // Crew 7 was scanned earlier, so it is no new record: the crews stay at 2 and only the count
    // in progress rises.
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 2 | TRIAL completati: 0 | TRIAL in corso: 1"));
    const TrialWidgets trial = trial_widgets(w);
    // The row is selected first, then one of its buttons concludes it. The event has a single
    // obstacle, so this one row is enough to enable OK TEAM.
    QTest::mouseClick(trial.rows[0].name, Qt::LeftButton);
    trial.rows[0].buttons[0].second->click();
    settle();
    QVERIFY(trial.ok_team_btn->isEnabled());
    trial.ok_team_btn->click();
    settle();
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 2 | TRIAL completati: 1 | TRIAL in corso: 0"));

    // A crew entered on the course without a scan is a team record too.
    enter_crew(w, QStringLiteral("31"));
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 3 | TRIAL completati: 1 | TRIAL in corso: 1"));
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere il TRIAL?"
    trial.finish_trial_btn->click();
    settle();
    // Closing the TRIAL takes crew 31 out of those in progress without counting it as completed,
    // since its row was never concluded.
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 3 | TRIAL completati: 1 | TRIAL in corso: 0"));

    // New: only the name again; Open: the saved event back.
    w.reset_new_event();
    settle();
    QVERIFY(label_shown(screen, "publicIdle"));
    w.open_db_file(path);
    settle();
    QVERIFY(label_shown(screen, "publicTitle"));
    QCOMPARE(label_text(screen, "publicTitle"), QStringLiteral("Raduno <b>delle</b> Colline"));
    // The same numbers as before New, now rebuilt from the saved file alone.
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 3 | TRIAL completati: 1 | TRIAL in corso: 0"));
}

void tst_public_screen::simulation_band() {
    MainWindow w;
    PublicScreen* screen = simulate_on_public_screen(w);
    QVERIFY(screen);
    settle();
    QVERIFY(label_shown(screen, "publicSim"));
    QCOMPARE(label_text(screen, "publicSim"), QStringLiteral("SIMULAZIONE"));
    QCOMPARE(label_text(screen, "publicTitle"), QStringLiteral("Prova"));
    // SIM supplies 20 crews of its own, all with the TRIAL completed, so the band has known
    // numbers without a single scan.
    QCOMPARE(status_band(screen),
             QStringLiteral("Equipaggi: 20 | TRIAL completati: 20 | TRIAL in corso: 0"));
    criteria_widgets(w).sim_btn->click();
    settle();
    QVERIFY(label_shown(screen, "publicIdle"));
    QVERIFY(!label_shown(screen, "publicSim"));
    // On again while the screen is up.
    w.tabs->setCurrentIndex(TAB_CRITERIA);
    criteria_widgets(w).sim_btn->click();
    settle();
    QVERIFY(label_shown(screen, "publicSim"));
}

void tst_public_screen::clock_shows_hours_and_minutes() {
    MainWindow w;
    PublicScreen* screen = simulate_on_public_screen(w);
    QVERIFY(screen);
    // The minute may turn while the clock is being updated. With the time taken before and after,
    // both 10:59 and 11:00 are accepted in that case. The tick is called directly, so the test
    // does not wait for the timer.
    const QTime before = QTime::currentTime();
    screen->_tick_clock();
    const QTime after = QTime::currentTime();
    const QString shown = label_text(screen, "publicClock");
    QVERIFY2(shown == before.toString(QStringLiteral("HH:mm")) ||
                 shown == after.toString(QStringLiteral("HH:mm")),
             qPrintable(shown));
    QVERIFY(label_shown(screen, "publicClock"));
}

void tst_public_screen::corner_is_free_top_right() {
    MainWindow w;
    PublicScreen* screen = simulate_on_public_screen(w);
    QVERIFY(screen);
    settle();
    QWidget* corner = screen->corner();
    QVERIFY(corner);
    QCOMPARE(corner->objectName(), QStringLiteral("publicCorner"));
    // Nothing shows there while the live results are off.
    for (QWidget* child : corner->findChildren<QWidget*>())
        QVERIFY(!child->isVisible());

    // A widget added there shows in the top right corner, above the columns.
    auto* extra = new QLabel(QStringLiteral("QR"));
    extra->setFixedSize(120, 120);
    // The layout hands the label to the corner widget as its child, so it is deleted with the
    // public screen.
    screen->corner_layout()->addWidget(extra);
    settle();
    QVERIFY(extra->isVisible());
    // Translated into the public screen's coordinates, because the label's own position is
    // relative to its parent.
    const QRect at(extra->mapTo(screen, QPoint(0, 0)), extra->size());
    // On the television this means a right edge beyond x 1720 of 1920 and a top edge above y 270
    // of 1080.
    QVERIFY2(at.right() > screen->width() - 200, qPrintable(QString::number(at.right())));
    QVERIFY(at.top() < screen->height() / 4);
    const QWidget* first_column = screen->views.value(RankingColumnId::Trial);
    QVERIFY(at.bottom() < first_column->mapTo(screen, QPoint(0, 0)).y());
}

void tst_public_screen::page_interval_setting() {
    MainWindow w;
    w.show();
    w.act_public_screen->trigger();
    // With nothing stored, the interval falls back to 12 seconds.
    QCOMPARE(find_public_screen()->page_interval(), 12);
    // Taken down, the setting changed, and put up again: the interval is read anew each time the
    // screen is shown, with no restart of the station.
    w.act_public_screen->trigger();
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("public_screen_page_s"), 20);
    w.act_public_screen->trigger();
    QCOMPARE(find_public_screen()->page_interval(), 20);
}

void tst_public_screen::columns_show_what_ranking_shows() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno-b-delle-b-colline.tqr.json"));
    MainWindow w;
    PublicScreen* screen = open_public_screen(w);
    QVERIFY(screen);
    create_event(w, path);
    const QStringList lines{QStringLiteral("7,091125,235000,001010,95,0,300,0,60,82,245"),
                            QStringLiteral("12,091125,093000,102000,120,450,300,40,15,182,245"),
                            QStringLiteral("31,091125,100000,101820,200,900,300,10,0,82,245")};
    const auto compare_with_ranking = [&](const char* when) {
        // What the public saw before the operator entered RANKING.
        QMap<RankingColumnId, QStringList> public_rows;
        // Copied before the tab changes, because both pages share one model per column. If
        // entering RANKING refreshed it, rows read afterwards would match even if the public had
        // been looking at old ones.
        for (const RankingColumnId title : screen->views.keys())
            public_rows[title] = shown_rows(screen->views[title]);
        const int tab = w.tabs->currentIndex();
        w.tabs->setCurrentIndex(TAB_RANKING);
        for (const RankingColumnId title : screen->views.keys()) {
            QCOMPARE(screen->views[title]->model(), w.page_ranking->models[title]);
            QVERIFY2(public_rows[title] == tq::test::ranking_rows(w.page_ranking->cols[title]),
                     qPrintable(QStringLiteral("%1 after %2: %3")
                                    .arg(ranking_column_title(title), QLatin1String(when),
                                         public_rows[title].join(QStringLiteral(", ")))));
        }
        // Back to the tab the operator was on, so that the steps that follow find the station as
        // they left it.
        w.tabs->setCurrentIndex(tab);
        settle();
    };
    for (const QString& line : lines)
        scan(w, line);
    // All three crews fit in one block, which the comparison with the complete RANKING list relies
    // on.
    QCOMPARE(shown_rows(screen->views[RankingColumnId::Accuracy]).size(), 3);
    compare_with_ranking("scans");
    tq::test::answer_next_message_box(QStringLiteral("Yes")); // "Chiudere la SCAN?"
    w.page_scan->finish_btn->click();
    settle();
    enter_crew(w, QStringLiteral("31"));
    QTest::mouseClick(trial_widgets(w).rows[0].name, Qt::LeftButton);
    trial_widgets(w).rows[0].buttons[0].second->click();
    settle();
    // Position 1, team 31, value 100. The row appears as soon as the obstacle is concluded, before
    // OK TEAM is pressed.
    QCOMPARE(shown_rows(screen->views[RankingColumnId::Trial]).first(), QStringLiteral("1 31 100"));
    compare_with_ranking("a concluded row");
    trial_widgets(w).ok_team_btn->click();
    settle();
    compare_with_ranking("OK TEAM");
    w.reset_new_event();
    settle();
    // The columns have to empty with the event, not keep the last ranking on show.
    QCOMPARE(screen->views[RankingColumnId::FinalScore]->row_count(), 0);
    w.open_db_file(path);
    settle();
    QCOMPARE(screen->views[RankingColumnId::FinalScore]->row_count(), 3);
    compare_with_ranking("Open");
}

void tst_public_screen::paging_data() {
    QTest::addColumn<int>("crews");
    QTest::addColumn<int>("fit");
    // The position at the top of the columns at the start and after each page step, counted from
    // 1. The final 1 is the return to the first page.
    QTest::addColumn<QList<int>>("firsts");
    QTest::newRow("25 crews, 10 fit") << 25 << 10 << QList<int>{1, 11, 21, 1};
    // Three full blocks of 13 make 39, so the last page holds crew 40 alone.
    QTest::newRow("40 crews, 13 fit") << 40 << 13 << QList<int>{1, 14, 27, 40, 1};
    // With a single page, a step leaves everything where it was.
    QTest::newRow("all fit") << 8 << 10 << QList<int>{1, 1};
}

void tst_public_screen::paging() {
    QFETCH(int, crews);
    QFETCH(int, fit);
    QFETCH(QList<int>, firsts);
    MainWindow w;
    w.show();
    QVERIFY(tq::test::open_event(w, event_of(crews)));
    w.act_public_screen->trigger();
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // The columns made as high as `fit` rows and a little more than half a row.
    const int row_height = screen->views[RankingColumnId::CAP]->row_height();
    QVERIFY(row_height > 0);
    // The 2 pixels are the one-pixel edge above and below the rows. The extra two thirds of a row
    // must not count as a row: with rows 30 high and 10 to fit, the height is 300 + 2 + 20 = 322
    // and the answer has to stay 10.
    for (RankingBlockView* view : std::as_const(screen->views))
        view->setFixedHeight(fit * row_height + 2 + row_height * 2 / 3);
    settle();
    for (RankingBlockView* view : std::as_const(screen->views))
        QCOMPARE(view->rows_that_fit(), fit);
    QList<int> seen;
    for (int step = 0; step < firsts.size(); ++step) {
        // Step 0 looks at the page shown before any turn. Later ones turn the page by a direct
        // call, so the test does not wait out the interval.
        if (step > 0)
            screen->_page_step();
        // Every column shows the same block, whole rows only.
        for (RankingBlockView* view : std::as_const(screen->views)) {
            QCOMPARE(view->block().first,
                     screen->views[RankingColumnId::FinalScore]->block().first);
            QVERIFY(view->block().rows <= fit);
            // The last page is shorter: with 25 crews and 10 to fit, the block starting at row 20
            // has min(10, 5) = 5 rows.
            QCOMPARE(view->block().rows, std::min(fit, crews - view->block().first));
        }
        seen << screen->views[RankingColumnId::Trial]->block().first + 1;
        // The band tells the block in view.
        const int blocks = (crews + fit - 1) / fit;
        // The number of pages is rounded up: for 25 crews and 10 to fit, (25 + 9) / 10 = 3. The
        // text runs 1/3, 2/3, 3/3 and then 1/3 again, as step 3 leaves remainder 0. A single page
        // shows no text.
        QCOMPARE(label_text(screen, "publicPage"),
                 blocks > 1 ? QStringLiteral("%1/%2").arg(step % blocks + 1).arg(blocks)
                            : QString());
    }
    QCOMPARE(seen, firsts);
    // Reads the first word of the top row, its position, to check that the text on show moved with
    // the block and not just the block's numbers.
    QCOMPARE(
        shown_rows(screen->views[RankingColumnId::Speed]).first().section(QLatin1Char(' '), 0, 0),
        QString::number(firsts.last()));
}

void tst_public_screen::long_team_number_hides_no_value_data() {
    QTest::addColumn<QString>("display");
    QTest::newRow("full screen on the television") << "tv";
    QTest::newRow("a window on the laptop") << "laptop";
}

void tst_public_screen::long_team_number_hides_no_value() {
    QFETCH(QString, display);
    MainWindow w;
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Forty digits, far more than a column can show, given to crew 4 among 20.
    QVERIFY(tq::test::open_event(w, event_of(20, QString(40, u'8'))));
    w.act_public_screen->trigger();
    PublicScreen* screen = find_public_screen();
    QVERIFY(screen);
    settle();
    // The operator picks the display in the menu.
    for (QAction* entry : w.menu_public_display->actions())
        if (entry->text() == display && !entry->isChecked())
            entry->trigger();
    // For "tv" the loop above triggers nothing, because the default display is already checked.
    // For "laptop" it moves the open window.
    settle();
    QCOMPARE(screen->screen(), screen_named(display));
    QCOMPARE(screen->isFullScreen(), display == u"tv");
    if (display == u"laptop")
        QVERIFY(screen->scale() < 1.0);
    for (auto column = screen->views.cbegin(); column != screen->views.cend(); ++column) {
        RankingBlockView* view = column.value();
        // Makes sure the loop below has rows to examine; on an empty block it would pass without
        // checking anything.
        QVERIFY(view->block().rows >= 10);
        // Measures with a font that shrinks with the window, so the width demanded of the value is
        // the right one on both displays.
        const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 24 * screen->scale()));
        for (int i = 0; i < view->block().rows; ++i) {
            // Built by hand as a view would do for painting, so the delegate can be asked where it
            // places the texts without drawing anything.
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.widget = view;
            // The rows lie one pixel in from the view's edge: with rows 30 high, row 2 starts at y
            // 61.
            option.rect =
                QRect(1, 1 + i * view->row_height(), view->width() - 2, view->row_height());
            const QModelIndex index = view->model()->index(i, 0);
            const auto at = screen->row_delegate(column.key())->place(option, index);
            const QString value = view->model()->index(i, 2).data().toString();
            QVERIFY2(at.row.contains(at.value), qPrintable(value));
            // One pixel of tolerance for rounding. The value must get its full width, so when
            // space is short it is the team number that gives way.
            QVERIFY(at.value.width() >= metrics.horizontalAdvance(value) - 1);
            QVERIFY(at.team.right() < at.value.left());
            const QString team = view->model()->index(i, 1).data().toString();
            // Only the 40-digit number may be cut, and then it must end in an ellipsis to show it;
            // the others have to appear whole.
            if (team.size() == 40)
                QVERIFY(at.team_text.endsWith(QChar(0x2026)));
            else
                QCOMPARE(at.team_text, team);
        }
    }
}

int main(int argc, char** argv) {
    // Runs before anything else, so that the application and the settings it reads start in the
    // prepared environment.
    tq::test::prepare_environment();
    // Must live until the tests have finished, because its destructor removes the folder with
    // screens.json in it.
    QTemporaryDir scratch;
    const QString config = write_two_screens(scratch.path());
    // Qt chooses its platform while QApplication is being constructed, so the variable has to be
    // set before that. This is why the test has its own main() instead of QTEST_MAIN.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    // QTEST_MAIN sets this too. With a fixed 96 dpi, point sizes give the same pixel sizes on
    // every machine, which the checks of widths and scale need.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_public_screen tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_public_screen.moc"
