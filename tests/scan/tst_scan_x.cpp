#include "app/main_window.h"
#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "ranking/public_screen.h"
#include "scan/scan_pane.h"
#include "scan/scanner_router.h"
#include "support/dialogs.h"
#include "support/x_server.h"
#include "support/x_station.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

using tq::test::crew_line;
// A shown, active main window holding a freshly created event.
using Station = tq::test::XStation;

} // namespace

class tst_scan_x : public QObject {
    Q_OBJECT
private slots:
    void thirty_lines_wherever_the_focus_is_data();
    void thirty_lines_wherever_the_focus_is();
    void line_typed_into_the_print_dialog_waits_for_it();
    void hand_typing_outside_the_scan_field_still_works();
    void line_survives_the_station_stalling_mid_line();
    void cr_lf_is_one_line_end_data();
    void cr_lf_is_one_line_end();
    void hand_key_before_each_line_data();
    void hand_key_before_each_line();
};

// The keys of `text` as xdotool names them.
QStringList keysyms(const QString& text) {
    QStringList keys;
    for (QChar c : text)
        keys << (c == u',' ? QStringLiteral("comma") : QString(c));
    return keys;
}

// Thirty lines, each ended by the key `end`, in one xdotool run at 3 ms a key, so that the
// pace is the scanner's alone.
QStringList thirty_lines(const QString& end) {
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("3")};
    for (int team = 1; team <= 30; ++team)
        args << keysyms(crew_line(team)) << end;
    return args;
}

void tst_scan_x::thirty_lines_wherever_the_focus_is_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("end");
    QTest::newRow("scan field, Enter") << "scan field"
                                       << "Return";
    QTest::newRow("scan field, LF") << "scan field"
                                    << "Linefeed";
    QTest::newRow("scan field, Ctrl+J") << "scan field"
                                        << "ctrl+j";
    QTest::newRow("scan field, keypad Enter") << "scan field"
                                              << "KP_Enter";
    QTest::newRow("RANKING") << "ranking"
                             << "Return";
    QTest::newRow("RANKING, LF") << "ranking"
                                 << "Linefeed";
    QTest::newRow("preview box") << "preview box"
                                 << "Return";
    QTest::newRow("TRIAL crew box") << "crew box"
                                    << "Return";
}

void tst_scan_x::thirty_lines_wherever_the_focus_is() {
    TQ_REQUIRE_X();
    QFETCH(QString, focus);
    QFETCH(QString, end);
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    QWidget* target = nullptr;
    if (focus == u"scan field") {
        s.w->tabs->setCurrentIndex(TAB_SCAN);
        target = s.w->page_scan->scan_input;
    } else if (focus == u"ranking") {
        s.w->tabs->setCurrentIndex(TAB_RANKING);
        target = s.w->tabs->tabBar();
    } else if (focus == u"preview box") {
        s.w->tabs->setCurrentIndex(TAB_SCAN);
        target = s.w->page_scan->meta_box;
    } else {
        s.w->tabs->setCurrentIndex(TAB_TRIAL);
        target = trial_widgets(*s.w).team_big;
    }
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const int tab = s.w->tabs->currentIndex();

    QVERIFY(tq::test::x_server()->xdotool(thirty_lines(end)));
    QCOMPARE(s.w->scanner_router->gap_ms(), 150);
    QTRY_COMPARE_WITH_TIMEOUT(s.stored(), 30, 20000);
    QCOMPARE(s.w->session().scan_count(), 30);
    for (int team = 1; team <= 30; ++team)
        QVERIFY(s.w->session().document()->at("teams").contains(std::to_string(team)));
    QCOMPARE(s.w->tabs->currentIndex(), tab);
    // Nothing landed anywhere else; the preview box shows the last line, as after any scan.
    QCOMPARE(s.w->page_scan->meta_box->text(), crew_line(30));
    QCOMPARE(s.w->page_scan->scan_input->text(), QString());
    QCOMPARE(trial_widgets(*s.w).team_big->text(), QString());
    QVERIFY(QDir(s.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// Whether the window manager has made `window` the active one. Until then it may still be
// setting the window up with the server held to itself, and keys faked meanwhile get the time
// the server is let go: a line would read as two, which a real scanner's keys, stamped as
// they are typed, never do.
bool window_manager_done_with(const QWidget* window) {
    return QTest::qWaitFor([window] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), tq::test::x_server()->display());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
        return p.waitForFinished(3000) && p.exitCode() == 0 &&
               p.readAllStandardOutput().trimmed().toULongLong() == window->winId();
    });
}

// While the Print dialog is open, a scanned line neither presses OK nor becomes a file
// name; it is taken when the dialog closes.
void tst_scan_x::line_typed_into_the_print_dialog_waits_for_it() {
    TQ_REQUIRE_X();
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->tabs->setCurrentIndex(TAB_RANKING);
    QString title;
    bool typed = false;
    bool held = false;
    bool still_open = false;
    int stored_while_open = -1;
    tq::test::answer_next_modal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (!QTest::qWaitForWindowActive(dialog) || !window_manager_done_with(dialog))
            return static_cast<QDialog*>(dialog)->reject();
        typed = tq::test::x_server()->xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("3")}
            << keysyms(crew_line(7)) << QStringLiteral("Return"));
        // The whole line, its Return too, is held for later, so nothing of it reached the dialog.
        held = QTest::qWaitFor([&] { return s.w->scanner_router->waiting_lines() == 1; }, 20000);
        still_open = QApplication::activeModalWidget() == dialog;
        stored_while_open = s.stored();
        s.key(QStringLiteral("Escape"));
        if (QApplication::activeModalWidget() == dialog)
            static_cast<QDialog*>(dialog)->reject();
    });
    s.w->print_pdf_dialog();
    QCOMPARE(title, QStringLiteral("Print"));
    QVERIFY(typed);
    QVERIFY(held);
    QVERIFY(still_open);
    QCOMPARE(stored_while_open, 0);
    QTRY_COMPARE(s.stored(), 1);
    QVERIFY(s.w->session().document()->at("teams").contains("7"));
    QCOMPARE(s.w->scan_banner->text(), QStringLiteral("TEAM 7 OK"));
    QVERIFY(QDir(s.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// The station active on TRIAL with the focus in the crew box; null when it did not get there.
QLineEdit* focus_crew_box(Station& s) {
    if (!QTest::qWaitForWindowActive(s.w.get()))
        return nullptr;
    s.w->tabs->setCurrentIndex(TAB_TRIAL);
    QLineEdit* crew_box = trial_widgets(*s.w).team_big;
    crew_box->setFocus();
    if (!QTest::qWaitFor([crew_box] { return QApplication::focusWidget() == crew_box; }))
        return nullptr;
    return crew_box;
}

// Keys typed by hand reach the focused field, a little late, and Enter does its own work.
void tst_scan_x::hand_typing_outside_the_scan_field_still_works() {
    TQ_REQUIRE_X();
    Station s;
    QLineEdit* crew_box = focus_crew_box(s);
    QVERIFY(crew_box);
    QVERIFY(s.type(QStringLiteral("12"), 400));
    QTRY_COMPARE(crew_box->text(), QStringLiteral("12"));
    // Fast, but shorter than any META line: still the operator's.
    QVERIFY(s.type(QStringLiteral("3"), 3));
    QTRY_COMPARE(crew_box->text(), QStringLiteral("123"));
    QCOMPARE(s.stored(), 0);
}

namespace {

// Counts the key presses the application receives, before anyone else sees them.
class KeyCounter : public QObject {
public:
    KeyCounter() { qApp->installEventFilter(this); }
    ~KeyCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            ++presses;
        return false;
    }
};

} // namespace

// The station is busy for longer than the scanner's gap while a line arrives (a slow disk, a
// machine under load): the keys typed meanwhile wait in the queue, and the line still arrives
// whole instead of part of it going into the focused field.
void tst_scan_x::line_survives_the_station_stalling_mid_line() {
    TQ_REQUIRE_X();
    Station s;
    QLineEdit* crew_box = focus_crew_box(s);
    QVERIFY(crew_box);

    KeyCounter counter;
    QProcess scanner;
    scanner.start(QStringLiteral("xdotool"),
                  QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("4")}
                      << keysyms(crew_line(7)) << QStringLiteral("Return"));
    QVERIFY(scanner.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return counter.presses >= 10; }, 20000));
    // The station does not look at its queue for a while: the rest of the line is typed.
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 3 * s.w->scanner_router->gap_ms()) {
    }
    QVERIFY(scanner.waitForFinished());
    QTRY_COMPARE(s.stored(), 1);
    QVERIFY(s.w->session().document()->at("teams").contains("7"));
    QCOMPARE(crew_box->text(), QString());
}

void tst_scan_x::cr_lf_is_one_line_end_data() {
    QTest::addColumn<QString>("second");
    QTest::newRow("CR LF") << "Linefeed";
    QTest::newRow("CR as Enter, LF as Enter") << "Return";
    QTest::newRow("CR, Ctrl+J") << "ctrl+j";
}

// A scanner that ends its lines with two line ends: the second is dropped, not read as an
// Enter of its own in the focused field (here, a crew number typed but not yet entered).
void tst_scan_x::cr_lf_is_one_line_end() {
    TQ_REQUIRE_X();
    QFETCH(QString, second);
    Station s;
    QLineEdit* crew_box = focus_crew_box(s);
    QVERIFY(crew_box);
    QVERIFY(s.type(QStringLiteral("44"), 60));
    QTRY_COMPARE(crew_box->text(), QStringLiteral("44"));
    for (int team = 1; team <= 5; ++team)
        QVERIFY(tq::test::x_server()->xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("3")}
            << keysyms(crew_line(team)) << QStringLiteral("Return") << second));
    QTRY_COMPARE(s.stored(), 5);
    QTest::qWait(2 * s.w->scanner_router->gap_ms());
    QCOMPARE(crew_box->text(), QStringLiteral("44"));
    QVERIFY(!s.w->session().document()->at("teams").contains("44")); // never entered
    QCOMPARE(s.w->page_scan->meta_box->text(), crew_line(5));
}

void tst_scan_x::hand_key_before_each_line_data() {
    QTest::addColumn<QString>("focus");
    for (const char* focus : {"CRITERIA", "scan field", "preview box", "TRIAL crew box in progress",
                              "TRIAL KD box", "RANKING", "pop-up", "public screen"})
        QTest::newRow(focus) << focus;
}

// An ordinary key pressed by hand a few hundred milliseconds before each scanned line
// neither switches the routing off nor lets a line into the focused widget: every line is
// stored, wherever the focus is, and the widget keeps what it had.
void tst_scan_x::hand_key_before_each_line() {
    TQ_REQUIRE_X();
    QFETCH(QString, focus);
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .remove(QStringLiteral("instr_lang"));
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->on_scan(crew_line(90)); // a crew for the TRIAL page
    QWidget* target = nullptr;
    QSpinBox* kd = nullptr;
    QLineEdit* crew_box = trial_widgets(*s.w).team_big;
    if (focus == u"CRITERIA") {
        s.w->tabs->setCurrentIndex(TAB_CRITERIA);
        target = s.w->tabs->tabBar();
    } else if (focus == u"scan field" || focus == u"pop-up") {
        s.w->tabs->setCurrentIndex(TAB_SCAN);
        target = s.w->page_scan->scan_input;
    } else if (focus == u"preview box") {
        s.w->tabs->setCurrentIndex(TAB_SCAN);
        target = s.w->page_scan->meta_box;
    } else if (focus.startsWith(u"TRIAL")) {
        s.w->tabs->setCurrentIndex(TAB_TRIAL);
        crew_box->setText(QStringLiteral("90"));
        QTest::keyClick(crew_box, Qt::Key_Return);
        TrialRow row = trial_widgets(*s.w).rows[0];
        QTest::mouseClick(row.name, Qt::LeftButton);
        QVERIFY(row.kd->isEnabled());
        row.kd->setValue(2);
        kd = row.kd;
        target = focus.endsWith(u"KD box") ? static_cast<QWidget*>(row.kd) : crew_box;
    } else {
        s.w->tabs->setCurrentIndex(TAB_RANKING);
        target = s.w->tabs->tabBar();
    }
    if (focus == u"pop-up") {
        s.w->act_instr_en->setChecked(true);
        s.w->act_popup_show->trigger();
        QWidget* box = s.w->findChild<QWidget*>(QStringLiteral("instructionBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
    }
    if (focus == u"public screen") {
        s.w->act_public_screen->setChecked(true);
        QTRY_VERIFY(s.w->public_screen && s.w->public_screen->isVisible());
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    }
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QString crew_text = crew_box->text();
    const QString scan_text = s.w->page_scan->scan_input->text();

    // Keys that move nothing on their own: the focus stays where the row put it.
    const QStringList hand = {QStringLiteral("shift"), QStringLiteral("Escape"),
                              QStringLiteral("ctrl"), QStringLiteral("shift")};
    // The hand's key and the line in one run of xdotool, so that the station takes them in
    // one stretch of its event loop, as it does in a day at the station.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(tq::test::x_server()->xdotool(
            QStringList{QStringLiteral("key"), hand[i % hand.size()], QStringLiteral("sleep"),
                        QString::number(0.2 + 0.04 * i), QStringLiteral("key"),
                        QStringLiteral("--delay"), QStringLiteral("3")}
            << keysyms(crew_line(i + 1)) << QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(
            s.w->session().document()->at("teams").contains(std::to_string(i + 1)), 5000);
    }
    QCOMPARE(s.stored(), 9);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(crew_box->text(), crew_text);
    QCOMPARE(s.w->page_scan->scan_input->text(), scan_text);
    if (kd)
        QCOMPARE(kd->value(), 2);
    // Crew 90's stored record is as it was: no line reached its KD box or its crew box.
    const json& crew = s.w->session().document()->at("teams").at("90");
    QCOMPARE(QString::fromStdString(crew.at("trial").at("points").dump()),
             QStringLiteral("[0,0,0,0,0,0,0,0,0]"));
    QVERIFY(!crew.at("trial").contains("kd") ||
            crew.at("trial").at("kd") == json({0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TQ_X_TEST_MAIN(tst_scan_x)
#include "tst_scan_x.moc"
