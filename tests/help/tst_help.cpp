/*
 * Drives the main window's instruction pop-up and its update notice as a user would, through menu
 * actions, tab changes and keys, and checks what is shown and what is stored. The pop-up depends
 * on two settings that outlive the window, the chosen language and whether pop-ups are enabled, so
 * many tests read or write the store beside the widgets. That store is cleared before each test,
 * and a test of start-up must fill it before it builds its window. Helpers find the pop-up by
 * object name, since it does not exist before its first showing. Some effects come at once and
 * others from the event loop, which is why some checks follow a call directly while others settle
 * or retry first.
 */
#include "app/interface_language.h"
#include "app/main_window.h"
#include "help/instructions.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTabWidget>
#include <QUrl>

namespace {

// A new object on the same organisation and application at each call, so values written through
// one are seen through the next. QSettings cannot be copied; returning it by value works because
// it is built directly in the caller's place.
QSettings store() {
    return QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
}

// A key that was never written and one stored as an empty text both give an empty string.
QString stored(const char* key) {
    return store().value(QLatin1String(key)).toString();
}

// The instruction pop-up, found by its object name; none before its first showing.
QWidget* instr_box(const MainWindow& w) {
    return w.findChild<QWidget*>(QStringLiteral("instructionBox"));
}

// The box must exist: unlike box_up() this does not test for null, so it may be called, as may
// box_text(), only after a first showing.
QLabel* instr_label(const MainWindow& w) {
    return instr_box(w)->findChild<QLabel*>(QStringLiteral("instructionText"));
}

QString box_text(const MainWindow& w) {
    return instr_label(w)->text();
}

// False both for a box not yet created and for one that is hidden. Tests that care which it is
// look at instr_box() as well.
bool box_up(const MainWindow& w) {
    return instr_box(w) && instr_box(w)->isVisible();
}

// The text is looked up by the label of the current tab, so call this after the tab change it is
// meant to check.
QString expected_text(const MainWindow& w, const QString& lang) {
    return instruction_text(lang, w.tabs->tabText(w.tabs->currentIndex()));
}

// Lets every zero-delay step that is already scheduled run.
void settle() {
    // More than one round, because a step that runs in the first may schedule another.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void show_active(MainWindow& w) {
    w.show();
    w.activateWindow();
    // A failed QVERIFY leaves only this helper. The failure is recorded, but the calling test goes
    // on.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void press(MainWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to the widget with the focus, as a real one would, and to the window itself
    // only when nothing has it.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, modifiers);
}

} // namespace

class tst_help : public QObject {
    Q_OBJECT
public slots:
    // Stands in for the desktop's browser. It is a public slot because QDesktopServices calls it
    // by name, while Qt Test would run a private slot as a test.
    void record_url(const QUrl& url) { opened << url; }

private slots:
    void init();
    void first_start_shows_nothing_until_a_language();
    void switching_language_replaces_the_text();
    void unchecking_language_stops_popups();
    void hide_then_show();
    void title_bar_close_hides_as_ctrl_f1();
    void tab_change_shows_each_tab_once();
    void start_up_showing_data();
    void start_up_showing();
    void restart_after_normal_exit();
    void popup_never_takes_the_focus();
    void popup_window_properties();
    void update_notice_data();
    void update_notice();

private:
    // Addresses received by record_url() in the current test or data row, in order.
    QList<QUrl> opened;
};

// Qt Test calls this before each test and before each row of a data-driven one, so no language,
// switch or address left by one reaches the next.
void tst_help::init() {
    QSettings s = store();
    s.clear();
    // Writes the cleared state out at once instead of waiting for the event loop.
    s.sync();
    opened.clear();
}

void tst_help::first_start_shows_nothing_until_a_language() {
    MainWindow w;
    settle();
    for (QAction* a : {w.act_instr_it, w.act_instr_es, w.act_instr_en})
        QVERIFY(!a->isChecked());
    // Index 0 comes last so that it too is entered from another tab; setting the tab that is
    // already current is no change.
    for (int i : {1, 2, 3, 0})
        w.tabs->setCurrentIndex(i);
    settle();
    // Stronger than a hidden box: without a language the pop-up must not even have been created.
    QVERIFY(!instr_box(w));

    w.tabs->setCurrentIndex(TAB_TRIAL);
    // Choosing a language shows the text for the current tab at once, before any event is
    // processed.
    w.act_instr_it->trigger();
    QVERIFY(box_up(w));
    QCOMPARE(instr_box(w)->windowTitle(), QStringLiteral("Istruzioni"));
    QCOMPARE(box_text(w), instruction_text(QStringLiteral("it"), QStringLiteral("TRIAL")));
    QCOMPARE(stored("instr_lang"), QStringLiteral("it"));
}

void tst_help::switching_language_replaces_the_text() {
    MainWindow w;
    w.act_instr_it->setChecked(true);
    QWidget* box = instr_box(w);
    QVERIFY(box);
    w.act_instr_en->setChecked(true);
    // The three language actions exclude one another: checking one unchecks the one before.
    QVERIFY(!w.act_instr_it->isChecked());
    QVERIFY(!w.act_instr_es->isChecked());
    QVERIFY(w.act_instr_en->isChecked());
    // The same widget is filled again, not replaced, so a pointer to the box stays good across
    // languages.
    QCOMPARE(instr_box(w), box);
    QVERIFY(box_up(w));
    QCOMPARE(box->windowTitle(), QStringLiteral("Instructions"));
    QCOMPARE(box_text(w), expected_text(w, QStringLiteral("en")));
    QCOMPARE(stored("instr_lang"), QStringLiteral("en"));

    w.act_instr_es->setChecked(true);
    QVERIFY(!w.act_instr_en->isChecked());
    QCOMPARE(box->windowTitle(), QStringLiteral("Instrucciones"));
    QCOMPARE(stored("instr_lang"), QStringLiteral("es"));
}

void tst_help::unchecking_language_stops_popups() {
    MainWindow w;
    show_active(w);
    w.act_instr_en->setChecked(true);
    const QString shown = box_text(w);
    w.act_instr_en->setChecked(false);
    // Unchecking the language clears the stored one but takes nothing down: the box stays up with
    // the text it had.
    QCOMPARE(stored("instr_lang"), QString());
    QVERIFY(box_up(w));
    QCOMPARE(box_text(w), shown);

    w.tabs->setCurrentIndex(TAB_RANKING);
    // With no language chosen a tab change leaves the old text standing, although the tab is now
    // RANKING.
    QCOMPARE(box_text(w), shown);

    // F1 switches pop-ups on and, with no language chosen, shows the current tab's text in the
    // interface's language (the system's with the default interface) without choosing it.
    store().setValue(QStringLiteral("instr_popup_enabled"), QStringLiteral("0"));
    press(w, Qt::Key_F1);
    // The switch was set to "0" just before, so the "1" can only come from F1.
    QCOMPARE(stored("instr_popup_enabled"), QStringLiteral("1"));
    QCOMPARE(box_text(w),
             instruction_text(instruction_fallback_language(QString()), QStringLiteral("RANKING")));
    QCOMPARE(stored("instr_lang"), QString());
}

void tst_help::hide_then_show() {
    MainWindow w;
    show_active(w);
    w.act_instr_it->setChecked(true);
    QVERIFY(box_up(w));

    press(w, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(!box_up(w));
    QCOMPARE(stored("instr_popup_enabled"), QStringLiteral("0"));
    // Two tab changes, since each would show a text if pop-ups were enabled. The last one also
    // leaves a different tab for F1 to show.
    w.tabs->setCurrentIndex(TAB_SCAN);
    w.tabs->setCurrentIndex(TAB_RANKING);
    settle();
    QVERIFY(!box_up(w));

    press(w, Qt::Key_F1);
    QVERIFY(box_up(w));
    // F1 shows the text of the tab that is current now, not the one that was up when the box was
    // hidden.
    QCOMPARE(box_text(w), instruction_text(QStringLiteral("it"), QStringLiteral("RANKING")));
    QCOMPARE(stored("instr_popup_enabled"), QStringLiteral("1"));

    // The menu entries do the same.
    w.act_popup_hide->trigger();
    QVERIFY(!box_up(w));
    w.act_popup_show->trigger();
    QVERIFY(box_up(w));
}

// The window system's close button hides the pop-up and keeps it hidden, as Ctrl+F1 does.
void tst_help::title_bar_close_hides_as_ctrl_f1() {
    MainWindow w;
    show_active(w);
    w.act_instr_it->setChecked(true);
    QVERIFY(box_up(w));
    instr_box(w)->close();
    // Retried, because the effect of the close may come only once events are processed.
    QTRY_VERIFY(!box_up(w));
    QCOMPARE(stored("instr_popup_enabled"), QStringLiteral("0"));
    w.tabs->setCurrentIndex(TAB_SCAN);
    settle();
    QVERIFY(!box_up(w));
    press(w, Qt::Key_F1);
    QVERIFY(box_up(w));
}

void tst_help::tab_change_shows_each_tab_once() {
    MainWindow w;
    w.act_instr_es->setChecked(true);
    w.tabs->setCurrentIndex(TAB_SCAN);
    QCOMPARE(box_text(w), instruction_text(QStringLiteral("es"), QStringLiteral("SCAN")));

    // Taken down by hand: the same tab again is not shown again unless forced.
    instr_box(w)->hide();
    // SCAN was the last tab shown, so this call does nothing. The second argument set to true
    // overrides that.
    w._maybe_show_instructions(TAB_SCAN);
    QVERIFY(!box_up(w));
    w._maybe_show_instructions(TAB_SCAN, true);
    QVERIFY(box_up(w));
    w.tabs->setCurrentIndex(TAB_RANKING);
    QCOMPARE(box_text(w), instruction_text(QStringLiteral("es"), QStringLiteral("RANKING")));
}

// Only the first row shows anything: the language must be a known one and the switch exactly the
// text "1".
void tst_help::start_up_showing_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("shown");
    QTest::newRow("stored language, pop-ups on") << "es"
                                                 << "1" << true;
    QTest::newRow("stored language, pop-ups off") << "es"
                                                  << "0" << false;
    QTest::newRow("enabled only as the text 1") << "es"
                                                << "true" << false;
    QTest::newRow("unknown language") << "fr"
                                      << "1" << false;
}

void tst_help::start_up_showing() {
    QFETCH(QString, lang);
    QFETCH(QString, enabled);
    QFETCH(bool, shown);
    // Both settings must be stored before the window is built, because they stand for what an
    // earlier run left behind.
    store().setValue(QStringLiteral("instr_lang"), lang);
    store().setValue(QStringLiteral("instr_popup_enabled"), enabled);
    MainWindow w;
    QVERIFY(!instr_box(w)); // only once the window is up
    if (shown) {
        // The showing comes from the event loop after the constructor, hence the retry. In the
        // other rows there is nothing to wait for, so pending events are run and the box must
        // still be down.
        QTRY_VERIFY(box_up(w));
        QCOMPARE(instr_box(w)->windowTitle(), QStringLiteral("Instrucciones"));
        QCOMPARE(box_text(w), instruction_text(QStringLiteral("es"), QStringLiteral("CRITERIA")));
    } else {
        settle();
        QVERIFY(!box_up(w));
    }
    // The language is ticked even when pop-ups are off; the switch governs only the showing.
    QCOMPARE(w.act_instr_es->isChecked(), lang == u"es");
    // Starting up must not rewrite the stored language, not even the unknown "fr".
    QCOMPARE(stored("instr_lang"), lang);
}

void tst_help::restart_after_normal_exit() {
    {
        // The inner scope destroys the first window before the second is built, as a restart
        // would, so only the settings carry over.
        MainWindow w;
        show_active(w);
        w.act_instr_it->setChecked(true);
        QVERIFY(box_up(w));
        w.close();
        QVERIFY(!box_up(w));
    }
    // Closing the main window takes the pop-up down and stores the switch as "0", as closing the
    // box itself does. After a normal exit the language is therefore remembered but nothing
    // appears until F1.
    QCOMPARE(stored("instr_popup_enabled"), QStringLiteral("0"));
    QCOMPARE(stored("instr_lang"), QStringLiteral("it"));

    MainWindow w;
    show_active(w);
    settle();
    QVERIFY(w.act_instr_it->isChecked());
    QVERIFY(!box_up(w));
    w.tabs->setCurrentIndex(TAB_SCAN);
    settle();
    QVERIFY(!box_up(w));
    press(w, Qt::Key_F1);
    QVERIFY(box_up(w));
    QCOMPARE(box_text(w), instruction_text(QStringLiteral("it"), QStringLiteral("SCAN")));
}

void tst_help::popup_never_takes_the_focus() {
    MainWindow w;
    TrialSetup setup;
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    json criteria = json::object();
    // Accuracy alone is enabled. The comparison needs a std::string, as two character pointers
    // would be compared by address and not by text.
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", key == std::string("accuracy")}, {"weight", 1.0}};
    QVERIFY(tq::test::open_event(w, new_event_document(QStringLiteral("Raduno"), criteria,
                                                       QStringLiteral("091125"), setup,
                                                       QStringLiteral("2025-11-09T08:00:00"))));
    // Starts away from SCAN so that the later move there is a real tab change, which refills the
    // pop-up.
    w.tabs->setCurrentIndex(TAB_CRITERIA);
    w._enforce_flow_locks();
    show_active(w);
    w.act_instr_en->setChecked(true);
    QVERIFY(box_up(w));

    w.tabs->setCurrentIndex(TAB_SCAN);
    QCOMPARE(box_text(w), instruction_text(QStringLiteral("en"), QStringLiteral("SCAN")));
    QLineEdit* scan = w.page_scan->scan_input;
    // Checked before any event is processed: the SCAN field has the focus as soon as the tab
    // changes, even with the pop-up just filled.
    QCOMPARE(QApplication::focusWidget(), scan);

    // A scanner types at once, into whichever window the window system gives the keyboard
    // meanwhile; every character lands in the SCAN field.
    const QString line = QStringLiteral("0010911251238161248450054000001830012000000046263");
    // The focus window is asked for anew at each character, since it can change between two of
    // them and may be the pop-up.
    for (const QChar c : line)
        QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
    QTRY_COMPARE(scan->text(), line); // held for a moment: a scanner's run without its line end
    QVERIFY(box_up(w));

    // Once the showing has been handled the main window and the SCAN field have the keyboard.
    settle();
    QTRY_VERIFY(w.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), scan);

    // F1 refills the box while SCAN keeps typing.
    scan->clear();
    press(w, Qt::Key_F1);
    QTest::keyClick(QGuiApplication::focusWindow(), '7');
    QTest::keyClick(QGuiApplication::focusWindow(), '8');
    QTRY_COMPARE(scan->text(), QStringLiteral("78"));
    settle();
    QTRY_VERIFY(w.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), scan);
    QVERIFY(box_up(w));
}

void tst_help::popup_window_properties() {
    MainWindow w;
    show_active(w);
    w.act_instr_it->setChecked(true);
    QWidget* box = instr_box(w);
    QVERIFY(box_up(w));
    QCOMPARE(box->parentWidget(), &w);
    // The mask keeps the window type and drops the hint flags, which may vary.
    QCOMPARE(box->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(box->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!box->isModal());
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    // The search goes through children at any depth, so no widget inside the box can take the
    // focus from SCAN either.
    for (QWidget* child : box->findChildren<QWidget*>())
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    // Without buttons there is nothing in the box to answer: it is taken down with Ctrl+F1, the
    // menu entry or the window's own close button.
    QVERIFY(box->findChildren<QAbstractButton*>().isEmpty());
    for (const QLabel* label : box->findChildren<QLabel*>())
        QVERIFY(label->pixmap().isNull()); // no icon
    QCOMPARE(instr_label(w)->textFormat(), Qt::RichText);
    QVERIFY(!QApplication::activeModalWidget());

    // Activated by hand, the box hands the keyboard back at once.
    box->activateWindow();
    // The box is activated first and gives the activation back through events, so they must run
    // before the check.
    settle();
    QTRY_VERIFY(w.isActiveWindow());
    QVERIFY(box_up(w));
}

// `answer` is the text of the button to press, or "escape" for the key. An empty `setting` stores
// no address, and an empty `url` means that nothing may be opened.
void tst_help::update_notice_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("url");
    QTest::newRow("Close") << "Close"
                           << ""
                           << "";
    QTest::newRow("Escape") << "escape"
                            << ""
                            << "";
    QTest::newRow("Open page, default address") << "Open page"
                                                << ""
                                                << "https://tqranking.example/";
    QTest::newRow("Open page, address from the settings") << "Open page"
                                                          << "https://example.org/tq"
                                                          << "https://example.org/tq";
    QTest::newRow("unusable setting falls back") << "Open page"
                                                 << "not an address"
                                                 << "https://tqranking.example/";
    QTest::newRow("plain http with a host") << "Open page"
                                            << "http://example.org/tq?v=2"
                                            << "http://example.org/tq?v=2";
    // Only web addresses with a host reach the desktop.
    for (const char* hostile :
         {"javascript:alert(1)", "file:///etc/passwd", "/usr/share/applications/evil.desktop",
          "evil.desktop", "ftp://example.org/tq", "https://", "http:///etc/passwd",
          "data:text/html,<script>alert(1)</script>", "mailto:a@example.org"})
        QTest::newRow(hostile) << "Open page" << hostile << "https://tqranking.example/";
}

void tst_help::update_notice() {
    QFETCH(QString, answer);
    QFETCH(QString, setting);
    QFETCH(QString, url);
    if (!setting.isEmpty())
        store().setValue(QStringLiteral("update_url"), setting);
    const QStringList schemes{QStringLiteral("https"), QStringLiteral("http"),
                              QStringLiteral("file"),  QStringLiteral("javascript"),
                              QStringLiteral("ftp"),   QStringLiteral("data"),
                              QStringLiteral("mailto")};
    // Diverts these schemes to record_url(), so nothing leaves the test. Schemes that should be
    // refused are included as well: if one were opened it would be recorded and the final
    // comparison would fail.
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "record_url");
    MainWindow w;
    QString title, text;
    QStringList buttons;
    QList<QMessageBox::ButtonRole> roles;
    // Set up before check_for_update(), which does not return until its modal dialog is answered.
    // Title, text and buttons are copied to locals for the checks that follow, when the dialog has
    // been closed.
    tq::test::answer_next_modal([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        // Plain text, so an address taken from the settings cannot be shown as markup.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->parentWidget(), &w);
        for (QAbstractButton* b : box->buttons()) {
            buttons << b->text();
            roles << box->buttonRole(b);
        }
        if (answer == u"escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == answer)
                b->click();
    });
    w.check_for_update();
    // The handlers point at this object, so they are taken away again before the comparisons,
    // which could leave the function early.
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);

    QCOMPARE(title, QStringLiteral("Check for update"));
    // The address that "Open page" opens, whichever button is pressed.
    const QString shown = url.isEmpty() ? QStringLiteral("https://tqranking.example/") : url;
    QCOMPARE(text, QStringLiteral("Installed version: 2.0.3\n\nTo see if a newer version is "
                                  "available, open the official page.\nIndirizzo: ") +
                       shown);
    QCOMPARE(buttons, QStringList({"Open page", "Close"}));
    // The roles follow the order of the buttons: "Open page" accepts and "Close" rejects.
    QCOMPARE(roles,
             QList<QMessageBox::ButtonRole>({QMessageBox::AcceptRole, QMessageBox::RejectRole}));
    // The whole list is compared: closing opens nothing, and "Open page" opens exactly one
    // address, once.
    if (url.isEmpty())
        QVERIFY(opened.isEmpty());
    else
        QCOMPARE(opened, QList<QUrl>({QUrl(url)}));
}

TQ_TEST_MAIN(tst_help)
#include "tst_help.moc"
