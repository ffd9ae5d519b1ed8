// The public screen on a real X server with two displays (a laptop and a television beside it)
// under a window manager, driven by real keys and clicks: it never takes the keyboard, a
// scanner keeps typing into SCAN while it is up, F11 toggles it, it covers the television.

#include "app/main_window.h"
#include "ranking/public_screen.h"
#include "scan/scan_pane.h"
#include "support/x_server.h"
#include "support/x_station.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>

namespace {

using tq::test::crew_line;

// How long the window manager and the X server may take over what is asked of them: the
// whole suite runs at once, also under the sanitizers.
constexpr int X_WAIT_MS = 20000;

QScreen* screen_named(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// Counts what reaches the public screen's window: activations, focus and mouse presses.
struct PublicScreenWatch : QObject {
    int activations = 0;
    int focus_ins = 0;
    int presses = 0;

    PublicScreenWatch() { qApp->installEventFilter(this); }
    ~PublicScreenWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window()->objectName() != QLatin1String("publicScreen"))
            return false;
        if (event->type() == QEvent::WindowActivate && widget->isWindow())
            ++activations;
        else if (event->type() == QEvent::FocusIn)
            ++focus_ins;
        else if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// The station maximised on the laptop with a fresh event, on SCAN.
struct Station : tq::test::XStation {
    Station() { w->tabs->setCurrentIndex(TAB_SCAN); }

    // A scanner: the line and Enter at 3 ms a key.
    bool scan(int team) const {
        return tq::test::x_server()->xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                                              QStringLiteral("3"),
                                              crew_line(team) + QLatin1Char('\n')});
    }
    // A real click of the left button at `global` (screen coordinates).
    bool click(QPoint global) const {
        return tq::test::x_server()->xdotool(
            {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    }
    int stored() const { return int(w->session().document()->at("teams").size()); }
    // The window the X server gives the keyboard to, as the window manager set it.
    static QString x_focus() {
        QByteArray out;
        tq::test::x_server()->run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")},
                                  &out);
        return QString::fromLatin1(out.trimmed());
    }
    bool keyboard_with_the_station() const {
        return QApplication::activeWindow() == w.get() &&
               QApplication::focusWidget() == w->page_scan->scan_input &&
               x_focus() == QString::number(w->winId());
    }
};

// The window manager's frame around the window `id` (_NET_FRAME_EXTENTS), as xprop prints it:
// "left, right, top, bottom"; empty when it has none.
QString frame_extents(WId id) {
    QByteArray out;
    tq::test::x_server()->run(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_FRAME_EXTENTS")}, &out);
    const QString text = QString::fromLatin1(out).simplified();
    return text.contains(u'=') ? text.section(u'=', 1).trimmed() : QString();
}

// Whether the window manager has put a frame with a title bar around the window `id`.
bool framed(WId id) {
    const QStringList sides = frame_extents(id).split(QStringLiteral(", "));
    return sides.size() == 4 && sides[2].toInt() > 0;
}

// "x,y wxh", for the messages of failed checks.
QString rect_text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

PublicScreen* public_screen() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("publicScreen") && top->isVisible())
            return qobject_cast<PublicScreen*>(top);
    return nullptr;
}

// The window manager's state of the window `id` (_NET_WM_STATE), as xprop prints it.
QString wm_state(WId id) {
    QByteArray out;
    tq::test::x_server()->run(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_STATE")}, &out);
    return QString::fromLatin1(out);
}

} // namespace

class tst_public_screen_x : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void two_displays();
    void shown_by_f11_without_taking_the_keyboard();
    void a_click_on_it_leaves_the_keyboard_with_the_station();
    void a_scanner_keeps_typing_into_scan();
    void f11_takes_it_down_and_brings_it_back();
    void the_station_display_gives_a_normal_window();
    void each_move_is_right_with_a_slow_window_manager_data();
    void each_move_is_right_with_a_slow_window_manager();
};

void tst_public_screen_x::init() {
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    settings.clear();
}

void tst_public_screen_x::cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("publicScreen"))
            delete top;
}

void tst_public_screen_x::two_displays() {
    TQ_REQUIRE_X();
    QScreen* laptop = screen_named(QStringLiteral("laptop"));
    QScreen* tv = screen_named(QStringLiteral("tv"));
    QVERIFY(laptop && tv);
    QCOMPARE(QGuiApplication::primaryScreen(), laptop);
    QCOMPARE(laptop->geometry(), QRect(0, 0, 1366, 768));
    QCOMPARE(tv->geometry(), QRect(1366, 0, 1920, 1080));
}

void tst_public_screen_x::shown_by_f11_without_taking_the_keyboard() {
    TQ_REQUIRE_X();
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    QCOMPARE(s.w->screen()->name(), QStringLiteral("laptop"));
    s.w->page_scan->scan_input->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);
    PublicScreenWatch watch;

    QVERIFY(s.key(QStringLiteral("F11")));
    QTRY_VERIFY_WITH_TIMEOUT(public_screen(), X_WAIT_MS);
    PublicScreen* screen = public_screen();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // Full screen and frameless, covering the television exactly, as the window manager
    // placed it.
    QScreen* tv = screen_named(QStringLiteral("tv"));
    QCOMPARE(screen->screen(), tv);
    QTRY_COMPARE_WITH_TIMEOUT(screen->frameGeometry(), tv->geometry(), X_WAIT_MS);
    QCOMPARE(screen->geometry(), tv->geometry());
    QVERIFY(screen->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(screen->isFullScreen());
    QTRY_VERIFY_WITH_TIMEOUT(wm_state(screen->winId()).contains(u"_NET_WM_STATE_FULLSCREEN"),
                             X_WAIT_MS);
    QCOMPARE(screen->scale(), 1.0);
    // The window manager mapped it without moving the keyboard: it was never activated.
    QVERIFY(s.keyboard_with_the_station());
    QCOMPARE(watch.activations, 0);
    QCOMPARE(watch.focus_ins, 0);
    QVERIFY(s.w->act_public_screen->isChecked());
}

void tst_public_screen_x::a_click_on_it_leaves_the_keyboard_with_the_station() {
    TQ_REQUIRE_X();
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->page_scan->scan_input->setFocus();
    s.w->act_public_screen->trigger();
    PublicScreen* screen = public_screen();
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QTRY_COMPARE_WITH_TIMEOUT(screen->frameGeometry(),
                              screen_named(QStringLiteral("tv"))->geometry(), X_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);
    PublicScreenWatch watch;

    // On the status band, then on a column.
    const QWidget* column = screen->views.value(RankingColumnId::CAP);
    for (const QPoint at : {screen->mapToGlobal(QPoint(screen->width() / 2, 20)),
                            column->mapToGlobal(column->rect().center())}) {
        const int presses = watch.presses;
        QVERIFY(s.click(at));
        QTRY_VERIFY_WITH_TIMEOUT(watch.presses > presses, X_WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);
        QVERIFY(screen->isVisible());
    }
    // Never activated on the way, not even for a moment.
    QCOMPARE(watch.activations, 0);
    QCOMPARE(watch.focus_ins, 0);
    // What is typed next goes to the station.
    QVERIFY(s.scan(5));
    QTRY_COMPARE_WITH_TIMEOUT(s.stored(), 1, X_WAIT_MS);
    QCOMPARE(s.w->scan_banner->text(), QStringLiteral("TEAM 5 OK"));
}

void tst_public_screen_x::a_scanner_keeps_typing_into_scan() {
    TQ_REQUIRE_X();
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->page_scan->scan_input->setFocus();
    QVERIFY(s.key(QStringLiteral("F11")));
    QTRY_VERIFY_WITH_TIMEOUT(public_screen(), X_WAIT_MS);
    PublicScreen* screen = public_screen();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // The pointer rests on the television, as it does after the public screen is dragged.
    QVERIFY(tq::test::x_server()->xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("2300"), QStringLiteral("600")}));
    QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);

    for (int team = 1; team <= 3; ++team) {
        QVERIFY(s.scan(team));
        QTRY_COMPARE_WITH_TIMEOUT(s.stored(), team, X_WAIT_MS);
        QCOMPARE(s.w->scan_banner->text(), QStringLiteral("TEAM %1 OK").arg(team));
        QCOMPARE(s.w->page_scan->scan_input->text(), QString());
        // The public sees each crew at once.
        QTRY_COMPARE_WITH_TIMEOUT(screen->findChild<QLabel*>(QStringLiteral("publicCrews"))->text(),
                                  QStringLiteral("Equipaggi: %1").arg(team), X_WAIT_MS);
        QCOMPARE(screen->views.value(RankingColumnId::FinalScore)->row_count(), team);
    }
    QCOMPARE(s.w->session().scan_count(), 3);
    QVERIFY(s.keyboard_with_the_station());
}

void tst_public_screen_x::f11_takes_it_down_and_brings_it_back() {
    TQ_REQUIRE_X();
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->page_scan->scan_input->setFocus();
    QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    for (int round = 0; round < 2; ++round) {
        QVERIFY(s.key(QStringLiteral("F11")));
        QTRY_VERIFY_WITH_TIMEOUT(public_screen(), X_WAIT_MS);
        QVERIFY(QTest::qWaitForWindowExposed(public_screen()));
        QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(),
                 QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);
        QVERIFY(s.key(QStringLiteral("F11")));
        QTRY_VERIFY_WITH_TIMEOUT(!public_screen(), X_WAIT_MS);
        QVERIFY(!s.w->act_public_screen->isChecked());
        QCOMPARE(settings.value(QStringLiteral("public_screen_on")).toString(),
                 QStringLiteral("0"));
        QVERIFY(s.keyboard_with_the_station());
    }
    // Nothing of the two keys reached the scan field.
    QCOMPARE(s.w->page_scan->scan_input->text(), QString());
}

// Moved to the station's own display, with crews already on the ranking: a normal window of
// the window manager there, framed, inside the display; back to the television, full screen.
void tst_public_screen_x::the_station_display_gives_a_normal_window() {
    TQ_REQUIRE_X();
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->page_scan->scan_input->setFocus();
    for (int team = 1; team <= 3; ++team) {
        QVERIFY(s.scan(team));
        QTRY_COMPARE_WITH_TIMEOUT(s.stored(), team, X_WAIT_MS);
    }
    QVERIFY(s.key(QStringLiteral("F11")));
    QTRY_VERIFY_WITH_TIMEOUT(public_screen(), X_WAIT_MS);
    PublicScreen* screen = public_screen();
    QScreen* tv = screen_named(QStringLiteral("tv"));
    QScreen* laptop = screen_named(QStringLiteral("laptop"));
    QTRY_COMPARE_WITH_TIMEOUT(screen->frameGeometry(), tv->geometry(), X_WAIT_MS);
    PublicScreenWatch watch;

    s.w->menu_public_display->actions().at(0)->trigger(); // "laptop"
    QTRY_VERIFY_WITH_TIMEOUT(public_screen(), X_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!wm_state(screen->winId()).contains(u"_NET_WM_STATE_FULLSCREEN"),
                             X_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(framed(screen->winId()), X_WAIT_MS);
    QVERIFY(!screen->isFullScreen());
    QVERIFY(!(screen->windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(screen->screen(), laptop);
    QTRY_VERIFY2_WITH_TIMEOUT(laptop->availableGeometry().contains(screen->frameGeometry()),
                              qPrintable(rect_text(screen->frameGeometry())), X_WAIT_MS);
    QVERIFY(screen->width() < laptop->geometry().width());
    QVERIFY(screen->scale() < 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);
    QCOMPARE(watch.activations, 0);

    s.w->menu_public_display->actions().at(1)->trigger(); // "tv"
    QTRY_VERIFY_WITH_TIMEOUT(public_screen(), X_WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(screen->frameGeometry(), tv->geometry(), X_WAIT_MS);
    QVERIFY(screen->isFullScreen());
    QVERIFY(screen->windowFlags() & Qt::FramelessWindowHint);
    QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);
    QCOMPARE(watch.activations, 0);
    QVERIFY(s.scan(4));
    QTRY_COMPARE_WITH_TIMEOUT(s.stored(), 4, X_WAIT_MS);
}

void tst_public_screen_x::each_move_is_right_with_a_slow_window_manager_data() {
    QTest::addColumn<QStringList>("moves");
    QTest::newRow("to the laptop") << QStringList{"laptop"};
    QTest::newRow("to the laptop and back") << QStringList{"laptop", "tv"};
    QTest::newRow("there and back twice") << QStringList{"laptop", "tv", "laptop", "tv"};
}

// The window manager takes its time over each move (it is held while the station asks, as a
// busy one would be): the window still ends as asked, full screen on the television, a
// framed window inside the laptop.
void tst_public_screen_x::each_move_is_right_with_a_slow_window_manager() {
    TQ_REQUIRE_X();
    QFETCH(QStringList, moves);
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->page_scan->scan_input->setFocus();
    QVERIFY(s.scan(1));
    QTRY_COMPARE_WITH_TIMEOUT(s.stored(), 1, X_WAIT_MS);
    s.w->act_public_screen->trigger();
    PublicScreen* screen = public_screen();
    QVERIFY(screen);
    QScreen* tv = screen_named(QStringLiteral("tv"));
    QScreen* laptop = screen_named(QStringLiteral("laptop"));
    QTRY_COMPARE_WITH_TIMEOUT(screen->frameGeometry(), tv->geometry(), X_WAIT_MS);
    for (const QString& display : moves) {
        QAction* entry = nullptr;
        for (QAction* action : s.w->menu_public_display->actions())
            if (action->text() == display)
                entry = action;
        QVERIFY(entry);
        {
            const tq::test::XServer* x = tq::test::x_server();
            QVERIFY(x->hold_window_manager());
            const auto release = qScopeGuard([x] { x->release_window_manager(); });
            entry->trigger();
            QCoreApplication::processEvents();
        }
        if (display == u"tv") {
            QTRY_COMPARE_WITH_TIMEOUT(screen->frameGeometry(), tv->geometry(), X_WAIT_MS);
            QTRY_VERIFY_WITH_TIMEOUT(
                wm_state(screen->winId()).contains(u"_NET_WM_STATE_FULLSCREEN"), X_WAIT_MS);
            QVERIFY(screen->isFullScreen());
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(framed(screen->winId()),
                                      qPrintable(frame_extents(screen->winId())), X_WAIT_MS);
            QTRY_VERIFY2_WITH_TIMEOUT(laptop->availableGeometry().contains(screen->frameGeometry()),
                                      qPrintable(rect_text(screen->frameGeometry())), X_WAIT_MS);
            QVERIFY(!wm_state(screen->winId()).contains(u"_NET_WM_STATE_FULLSCREEN"));
            QVERIFY(!screen->isFullScreen());
        }
        QCOMPARE(screen->screen()->name(), display);
        QTRY_VERIFY_WITH_TIMEOUT(s.keyboard_with_the_station(), X_WAIT_MS);
    }
    QVERIFY(s.scan(2));
    QTRY_COMPARE_WITH_TIMEOUT(s.stored(), 2, X_WAIT_MS);
}

TQ_X_TEST_MAIN_MONITORS(tst_public_screen_x, tq::test::laptop_and_tv())
#include "tst_public_screen_x.moc"
