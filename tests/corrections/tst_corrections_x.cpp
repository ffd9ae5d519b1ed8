// The "Corrections" menu as the operator meets it on a real X server, at each screen of the
// station: one sequence of real keys and clicks, the stored record checked after each step.
// Every dialog dismissed with Escape changes nothing; Ctrl+Z undoes a field's own typing
// where it has some and the last change everywhere else; the admit dialog takes a scanned line
// into its META field; the history window follows the journal.

#include "app/change_journal.h"
#include "app/corrections_controller.h"
#include "app/main_window.h"
#include "db/event_journal.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "support/x_server.h"
#include "support/x_station.h"
#include "trial/trial_page.h"
#include "trial/trial_record.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

namespace {

using Station = tq::test::XStation;

bool xdo(const QStringList& args) {
    return tq::test::x_server()->xdotool(args);
}

bool click_at(QPoint at) {
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

bool click(const QWidget* widget) {
    return click_at(widget->mapToGlobal(widget->rect().center()));
}

// Opens "Corrections" on the menu bar and clicks `entry` in it, as the operator does.
bool choose(MainWindow& w, const QString& entry) {
    QAction* menu_action = nullptr;
    for (QAction* action : w.menu_bar->actions())
        if (action->text() == QLatin1String("Corrections"))
            menu_action = action;
    if (!menu_action ||
        !click_at(w.menu_bar->mapToGlobal(w.menu_bar->actionGeometry(menu_action).center())))
        return false;
    QMenu* menu = menu_action->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
        return false;
    for (QAction* action : menu->actions())
        if (action->text() == entry)
            return click_at(menu->mapToGlobal(menu->actionGeometry(action).center()));
    return false;
}

// Escape pressed in `dialog`, as the operator dismisses it; rejected if it stays.
void escape(QWidget* dialog) {
    xdo({QStringLiteral("key"), QStringLiteral("Escape")});
    if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000))
        static_cast<QDialog*>(dialog)->reject();
}

// Runs `open` (keys or a menu choice) and, once a modal dialog is up, `inside` with it, from
// the dialog's own loop (a dialog blocks whatever opened it until it closes). True when the
// dialog came and is gone again.
bool through_dialog(const std::function<bool()>& open, const std::function<void(QWidget*)>& inside,
                    int wait_ms = 15000) {
    bool seen = false;
    tq::test::answer_next_modal(
        [&](QWidget* up) {
            seen = true;
            if (QTest::qWaitForWindowActive(up, 10000))
                inside(up);
            if (!QTest::qWaitFor([up] { return !up->isVisible(); }, 5000))
                static_cast<QDialog*>(up)->reject();
        },
        wait_ms);
    if (!open())
        return false;
    return QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); },
                           wait_ms + 5000);
}

QStringList teams_of(const MainWindow& w) {
    QStringList out;
    for (const auto& [key, record] : w.session().document()->at("teams").items())
        out << QString::fromStdString(key);
    return out;
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The actions of the journal beside `path`, in order.
QStringList journal_actions(const QString& path) {
    QStringList actions;
    for (const QByteArray& line : read_all(journal_path(path)).split('\n'))
        if (!line.trimmed().isEmpty())
            actions << QString::fromStdString(
                json::parse(line.toStdString(), nullptr, false).value("action", std::string()));
    return actions;
}

json file_doc(const QString& path) {
    return json::parse(read_all(path).toStdString(), nullptr, false);
}

// The TRIAL page's attempt button of `row` (from 0), `attempt` (1..3), "pass" or "fail".
QAbstractButton* attempt_button(MainWindow& w, int row, int attempt, const char* role) {
    for (QAbstractButton* button :
         w.page_trial->findChildren<QAbstractButton*>(QStringLiteral("attemptBtn")))
        if (button->property("row").toInt() == row &&
            button->property("attempt").toInt() == attempt &&
            button->property("role").toString() == QLatin1String(role))
            return button;
    return nullptr;
}

QWidget* obstacle_name(MainWindow& w, int row) {
    const QList<QWidget*> names = w.page_trial->findChildren<QWidget*>(QStringLiteral("obstName"));
    return row < names.size() ? names[row] : nullptr;
}

// A click on `button` once it takes clicks.
bool click_when_enabled(QWidget* button) {
    return button && QTest::qWaitFor([button] { return button->isEnabled(); }, 5000) &&
           click(button);
}

bool to_tab(MainWindow& w, int tab) {
    QTabBar* bar = w.tabs->tabBar();
    return click_at(bar->mapToGlobal(bar->tabRect(tab).center())) &&
           QTest::qWaitFor([&] { return w.tabs->currentIndex() == tab; }, 5000);
}

// The crew typed into TRIAL's crew box by hand and entered with Return.
bool type_crew(const Station& s, MainWindow& w, const QString& crew) {
    auto* box = w.page_trial->findChild<QLineEdit*>(QStringLiteral("trialTeamBox"));
    if (!box || !click(box) || !QTest::qWaitFor([box] { return box->hasFocus(); }, 5000))
        return false;
    return s.key(QStringLiteral("ctrl+a")) && s.type(crew, 80) && s.key(QStringLiteral("Return"));
}

} // namespace

class tst_corrections_x : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void operator_sequence();
    void reopen_after_trial_finish();
    void history_files_and_a_new_journal();
    void warnings_without_an_event();
};

void tst_corrections_x::init() {
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")).clear();
}

void tst_corrections_x::cleanup() {
    tq::test::forget_pending_answers();
    while (QWidget* up = QApplication::activeModalWidget())
        static_cast<QDialog*>(up)->reject();
}

void tst_corrections_x::operator_sequence() {
    TQ_REQUIRE_X();
    Station s;
    MainWindow& w = *s.w;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The menu sits after "Screen".
    QStringList menus;
    for (QAction* action : w.menu_bar->actions())
        menus << action->text();
    QVERIFY2(menus.indexOf(QStringLiteral("Corrections")) ==
                 menus.indexOf(QStringLiteral("Screen")) + 1,
             qPrintable(menus.join(u',')));

    w.tabs->setCurrentIndex(TAB_SCAN);
    auto* scan = w.findChild<QLineEdit*>(QStringLiteral("scanInput"));
    QVERIFY(scan);
    scan->setFocus();
    QTRY_VERIFY(scan->hasFocus());
    // Two crews scanned, as a scanner types them.
    for (int crew : {7, 8}) {
        QVERIFY(s.type(tq::test::crew_line(crew), 3));
        QVERIFY(s.key(QStringLiteral("Return")));
        QTRY_COMPARE(s.stored(), crew == 7 ? 1 : 2);
    }
    const QString path = w.session().path();
    const QString journal = journal_path(path);
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 2 changes, file and journal agree"));

    // Ctrl+Z in the scan field just emptied: the last scan, after a question; Escape: nothing.
    QTRY_VERIFY(scan->hasFocus());
    QByteArray file = read_all(path), lines = read_all(journal);
    QString asked, title;
    bool no_default = false;
    QVERIFY(through_dialog([&] { return s.key(QStringLiteral("ctrl+z")); },
                           [&](QWidget* up) {
                               auto* box = qobject_cast<QMessageBox*>(up);
                               if (!box)
                                   return;
                               asked = box->text();
                               title = box->windowTitle();
                               no_default = box->defaultButton() == box->button(QMessageBox::No);
                               escape(up);
                           }));
    QCOMPARE(title, QStringLiteral("Corrections"));
    QVERIFY2(asked.startsWith(QLatin1String("Annullare: TEAM 8 scansionato alle ")),
             qPrintable(asked));
    QVERIFY(no_default);
    QCOMPARE(teams_of(w), (QStringList{"7", "8"}));
    QCOMPARE(read_all(path), file);
    QCOMPARE(read_all(journal), lines);
    // Asked again and answered Yes: crew 8 is gone.
    QVERIFY(through_dialog([&] { return s.key(QStringLiteral("ctrl+z")); },
                           [&](QWidget* up) {
                               if (auto* box = qobject_cast<QMessageBox*>(up))
                                   click(box->button(QMessageBox::Yes));
                           }));
    QTRY_COMPARE(teams_of(w), QStringList{"7"});
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 3 changes, file and journal agree"));

    // Typing of its own: Ctrl+Z takes back the typing, no question, nothing stored changes.
    scan->setFocus();
    QTRY_VERIFY(scan->hasFocus());
    QVERIFY(s.type(QStringLiteral("12"), 200));
    QTRY_COMPARE(scan->text(), QStringLiteral("12"));
    QVERIFY(s.key(QStringLiteral("ctrl+z")));
    QTRY_VERIFY(scan->text() != QLatin1String("12"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(teams_of(w), QStringList{"7"});
    scan->clear();

    // Void: OK waits for a crew and a reason; Escape changes nothing.
    QString name;
    int crews = -1;
    bool ok_at_first = true, ok_with_crew = true, ok_with_reason = false;
    file = read_all(path);
    const auto fill_void = [&](QWidget* up) {
        name = up->objectName();
        auto* ok = up->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        auto* list = up->findChild<QListWidget*>(QStringLiteral("correctionCrewList"));
        auto* reason = up->findChild<QLineEdit*>(QStringLiteral("correctionReason"));
        if (!ok || !list || !reason)
            return;
        crews = list->count();
        ok_at_first = ok->isEnabled();
        click_at(list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center()));
        (void)QTest::qWaitFor([list] { return list->currentItem() != nullptr; }, 5000);
        ok_with_crew = ok->isEnabled();
        click(reason);
        (void)QTest::qWaitFor([reason] { return reason->hasFocus(); }, 5000);
        xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
             QStringLiteral("doppio")});
        ok_with_reason = QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000);
    };
    QVERIFY(through_dialog([&] { return choose(w, QStringLiteral("Void crew…")); },
                           [&](QWidget* up) {
                               fill_void(up);
                               escape(up);
                           }));
    QCOMPARE(name, QStringLiteral("voidDialog"));
    QCOMPARE(crews, 1);
    QVERIFY(!ok_at_first);
    QVERIFY(!ok_with_crew); // no reason yet
    QVERIFY(ok_with_reason);
    QCOMPARE(teams_of(w), QStringList{"7"});
    QCOMPARE(read_all(path), file);
    // Again, to the end: the crew is voided with its reason.
    QVERIFY(through_dialog([&] { return choose(w, QStringLiteral("Void crew…")); },
                           [&](QWidget* up) {
                               fill_void(up);
                               xdo({QStringLiteral("key"), QStringLiteral("Return")});
                           }));
    QTRY_COMPARE(teams_of(w), QStringList());

    // Admit: a scanned line goes into the META field, not to SCAN; Escape changes nothing.
    QString meta_text;
    bool still_open = false;
    QVERIFY(through_dialog([&] { return choose(w, QStringLiteral("Admit crew…")); },
                           [&](QWidget* up) {
                               name = up->objectName();
                               auto* meta = up->findChild<QLineEdit*>(QStringLiteral("admitMeta"));
                               if (!meta)
                                   return;
                               s.type(tq::test::crew_line(9), 3);
                               s.key(QStringLiteral("Return"));
                               (void)QTest::qWaitFor([meta] { return !meta->text().isEmpty(); },
                                                     5000);
                               meta_text = meta->text();
                               still_open = up->isVisible(); // the scanner's Return pressed nothing
                               escape(up);
                           }));
    QCOMPARE(name, QStringLiteral("admitDialog"));
    QCOMPARE(meta_text, tq::test::crew_line(9));
    QVERIFY(still_open);
    QCOMPARE(teams_of(w), QStringList());
    // Scans go to SCAN again afterwards.
    scan->setFocus();
    QTRY_VERIFY(scan->hasFocus());
    QVERIFY(s.type(tq::test::crew_line(9), 3));
    QVERIFY(s.key(QStringLiteral("Return")));
    QTRY_COMPARE(teams_of(w), QStringList{"9"});

    // History (Ctrl+H): one row an entry, filtered by the crew box.
    QVERIFY(s.key(QStringLiteral("ctrl+h")));
    QWidget* history = nullptr;
    QTRY_VERIFY((history = w.findChild<QWidget*>(QStringLiteral("historyWindow"))) &&
                history->isVisible());
    auto* table = history->findChild<QTableWidget*>(QStringLiteral("historyTable"));
    QVERIFY(table);
    QTRY_COMPARE(table->rowCount(), 6); // baseline, 7, 8, undo, void, 9
    QCOMPARE(table->item(4, 1)->text(), QStringLiteral("Annullamento"));
    QCOMPARE(table->item(4, 4)->text(), QStringLiteral("doppio"));
    auto* filter = history->findChild<QLineEdit*>(QStringLiteral("historyTeamFilter"));
    QVERIFY(click(filter));
    QTRY_VERIFY(filter->hasFocus());
    QVERIFY(s.type(QStringLiteral("7"), 50));
    QTRY_COMPARE(table->rowCount(), 2);
    history->close();
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 5 changes, file and journal agree"));
}

// TRIAL's FINISH, then a crew reopened with a reason: the TRIAL page takes that crew alone,
// its row recorded again by clicks and the crew closed with OK TEAM, and locks again after it.
void tst_corrections_x::reopen_after_trial_finish() {
    TQ_REQUIRE_X();
    Station s;
    MainWindow& w = *s.w;
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    criteria["trial"]["n"] = 3;
    TrialSetup setup;
    setup.n = 3;
    const QString path = s.dir.filePath(QStringLiteral("prova.tqr.json"));
    QVERIFY(tq::test::open_event(w,
                                 new_event_document(QStringLiteral("Prova"), criteria,
                                                    QStringLiteral("091125"), setup,
                                                    QStringLiteral("2025-11-09T08:00:00")),
                                 path));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(to_tab(w, TAB_SCAN));
    auto* scan = w.findChild<QLineEdit*>(QStringLiteral("scanInput"));
    QTRY_VERIFY(scan->hasFocus());
    for (int crew : {7, 8}) {
        QVERIFY(s.type(tq::test::crew_line(crew), 3));
        QVERIFY(s.key(QStringLiteral("Return")));
        QTRY_COMPARE(s.stored(), crew == 7 ? 1 : 2);
    }

    // Crew 7 through its three obstacles (a pass at the first attempt each) and OK TEAM.
    QVERIFY(to_tab(w, TAB_TRIAL));
    QVERIFY(type_crew(s, w, QStringLiteral("7")));
    QTRY_COMPARE(w.page_trial->current_team().value_or(QString()), QStringLiteral("7"));
    QVERIFY(click(obstacle_name(w, 0)));
    for (int row = 0; row < 3; ++row) {
        QVERIFY(click_when_enabled(attempt_button(w, row, 1, "pass")));
        QTRY_COMPARE(
            w.session().document()->at("teams").at("7").at("trial").at("states")[row].get<int>(),
            1);
    }
    auto* ok_team = w.page_trial->findChild<QPushButton*>(QStringLiteral("trialOkTeamBtn"));
    auto* finish = w.page_trial->findChild<QPushButton*>(QStringLiteral("trialFinishBtn"));
    auto* box = w.page_trial->findChild<QLineEdit*>(QStringLiteral("trialTeamBox"));
    QVERIFY(click_when_enabled(ok_team));
    QTRY_VERIFY(trial_completed(*w.session().document(), QStringLiteral("7")));

    // TRIAL's FINISH, confirmed with Yes: the page takes no crew any more.
    QVERIFY(through_dialog([&] { return click_when_enabled(finish); },
                           [&](QWidget* up) {
                               if (auto* question = qobject_cast<QMessageBox*>(up))
                                   click(question->button(QMessageBox::Yes));
                           }));
    QTRY_VERIFY(w.session().document()->value("trial_closed", false));
    QVERIFY(to_tab(w, TAB_TRIAL));
    QVERIFY(!box->isEnabled());
    QVERIFY(!finish->isEnabled());

    // Reopen crew 7 with a reason, from the list of completed crews.
    QStringList listed;
    QVERIFY(through_dialog(
        [&] { return choose(w, QStringLiteral("Reopen crew TRIAL…")); },
        [&](QWidget* up) {
            auto* list = up->findChild<QListWidget*>(QStringLiteral("correctionCrewList"));
            auto* reason = up->findChild<QLineEdit*>(QStringLiteral("correctionReason"));
            if (!list || !reason || list->count() == 0)
                return;
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            click_at(list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center()));
            (void)QTest::qWaitFor([list] { return list->currentItem() != nullptr; }, 5000);
            click(reason);
            (void)QTest::qWaitFor([reason] { return reason->hasFocus(); }, 5000);
            xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                 QStringLiteral("reclamo")});
            (void)QTest::qWaitFor([reason] { return reason->text() == QLatin1String("reclamo"); },
                                  5000);
            xdo({QStringLiteral("key"), QStringLiteral("Return")});
        }));
    QCOMPARE(listed, QStringList{"7"});
    QTRY_VERIFY(w.session().document()->at("teams").at("7").value("reopened", false));
    QVERIFY(w.session().document()->value("trial_closed", false)); // the FINISH stays
    QCOMPARE(journal_actions(path).mid(journal_actions(path).indexOf("finish_trial")),
             (QStringList{"finish_trial", "reopen_trial"}));
    QCOMPARE(json::parse(read_all(journal_path(path)).trimmed().split('\n').last().toStdString())
                 .value("reason", std::string()),
             std::string("reclamo"));

    // The page takes crew 7 again, and no other crew: 8 is refused with a warning.
    if (w.tabs->currentIndex() != TAB_TRIAL)
        QVERIFY(to_tab(w, TAB_TRIAL));
    QTRY_VERIFY(box->isEnabled());
    QVERIFY(!finish->isEnabled());
    const json crew_8 = w.session().document()->at("teams").at("8");
    QByteArray file = read_all(path), lines = read_all(journal_path(path));
    QString warned;
    QVERIFY(through_dialog([&] { return type_crew(s, w, QStringLiteral("8")); },
                           [&](QWidget* up) {
                               if (auto* message = qobject_cast<QMessageBox*>(up))
                                   warned = message->text();
                               escape(up);
                           }));
    QCOMPARE(warned, QStringLiteral("TRIAL chiuso: si registrano solo i TEAM riaperti."));
    QVERIFY(!w.page_trial->current_team());
    QVERIFY(w.session().document()->at("teams").at("8") == crew_8);
    QCOMPARE(read_all(path), file);
    QCOMPARE(read_all(journal_path(path)), lines);

    // Crew 7: its second obstacle recorded anew (a fail, then a pass at the second attempt).
    QVERIFY(type_crew(s, w, QStringLiteral("7")));
    QTRY_COMPARE(w.page_trial->current_team().value_or(QString()), QStringLiteral("7"));
    QVERIFY(ok_team->isEnabled()); // every row holds its result
    QVERIFY(click(obstacle_name(w, 1)));
    QVERIFY(click_when_enabled(attempt_button(w, 1, 1, "fail")));
    QVERIFY(click_when_enabled(attempt_button(w, 1, 2, "pass")));
    QTRY_COMPARE(w.session().document()->at("teams").at("7").at("trial").at("states")[1].get<int>(),
                 2);
    QCOMPARE(w.session().document()->at("teams").at("7").at("trial").at("points")[1].get<int>(),
             60);
    QVERIFY(file_doc(path) == *w.session().document());
    QVERIFY(!finish->isEnabled());
    QVERIFY(click_when_enabled(ok_team));
    QTRY_VERIFY(trial_completed(*w.session().document(), QStringLiteral("7")));

    // Stored: the new row, the crew closed without its mark, the journal agreeing with it.
    const json& seven = w.session().document()->at("teams").at("7");
    QVERIFY(!seven.contains("reopened"));
    QList<int> points;
    for (int row = 0; row < 3; ++row)
        points << seven.at("trial").at("points")[row].get<int>();
    QCOMPARE(points, (QList<int>{100, 60, 100}));
    QVERIFY(file_doc(path) == *w.session().document());
    const QStringList actions = journal_actions(path);
    QCOMPARE(actions.mid(actions.indexOf("finish_trial")),
             (QStringList{"finish_trial", "reopen_trial", "trial_row", "ok_team"}));
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: %1 changes, file and journal agree").arg(actions.size() - 1));
    // Locked again: the crew box and FINISH off.
    QTRY_VERIFY(!box->isEnabled());
    QVERIFY(!finish->isEnabled());
    QVERIFY(!ok_team->isEnabled());
}

namespace {

// The history window's `button` pressed, the file dialog answered with `path` typed into its
// name field and Return, or with Escape when `path` is empty.
bool save_through(const Station& s, QWidget* button, const QString& path) {
    return through_dialog(
        // The operator clicks once the window is back in front after the dialog before.
        [&] { return QTest::qWaitForWindowActive(button->window(), 10000) && click(button); },
        [&](QWidget* up) {
            if (!qobject_cast<QFileDialog*>(up))
                return;
            if (path.isEmpty()) {
                escape(up);
                return;
            }
            auto* name = up->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name || !QTest::qWaitFor([name] { return name->hasFocus(); }, 5000))
                return;
            s.key(QStringLiteral("ctrl+a"));
            s.type(path, 10);
            (void)QTest::qWaitFor([&] { return name->text() == path; }, 5000);
            s.key(QStringLiteral("Return"));
        },
        // A file dialog lists its folder first, slowly on a busy machine.
        60000);
}

// The question of "Start a new journal", answered with `key` ("Escape") or a click on `button`.
QString ask_new_journal(MainWindow& w, const std::function<void(QMessageBox*)>& answer) {
    QString asked;
    through_dialog([&] { return choose(w, QStringLiteral("Start a new journal")); },
                   [&](QWidget* up) {
                       auto* box = qobject_cast<QMessageBox*>(up);
                       if (!box)
                           return;
                       asked = box->windowTitle() + u'|' + box->text() +
                               (box->defaultButton() == box->button(QMessageBox::No)
                                    ? QStringLiteral("|No")
                                    : QStringLiteral("|Yes"));
                       answer(box);
                   });
    return asked;
}

} // namespace

// The history window's "Stampa…" and "Esporta CSV…" write what it shows (Escape writes
// nothing), and "Start a new journal" keeps the old journal under its date after Yes only.
void tst_corrections_x::history_files_and_a_new_journal() {
    TQ_REQUIRE_X();
    TQ_REQUIRE_PROGRAMS(QStringLiteral("pdftotext"));
    Station s;
    MainWindow& w = *s.w;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(to_tab(w, TAB_SCAN));
    auto* scan = w.findChild<QLineEdit*>(QStringLiteral("scanInput"));
    QTRY_VERIFY(scan->hasFocus());
    for (int crew : {7, 8}) {
        QVERIFY(s.type(tq::test::crew_line(crew), 3));
        QVERIFY(s.key(QStringLiteral("Return")));
        QTRY_COMPARE(s.stored(), crew == 7 ? 1 : 2);
    }
    QTRY_VERIFY(scan->hasFocus());
    QVERIFY(through_dialog([&] { return s.key(QStringLiteral("ctrl+z")); },
                           [&](QWidget* up) {
                               if (auto* box = qobject_cast<QMessageBox*>(up))
                                   click(box->button(QMessageBox::Yes));
                           }));
    QTRY_COMPARE(s.stored(), 1);
    const QString path = w.session().path();
    const QString journal = journal_path(path);

    QVERIFY(s.key(QStringLiteral("ctrl+h")));
    QWidget* history = nullptr;
    QTRY_VERIFY((history = w.findChild<QWidget*>(QStringLiteral("historyWindow"))) &&
                history->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(history));
    auto* table = history->findChild<QTableWidget*>(QStringLiteral("historyTable"));
    QTRY_COMPARE(table->rowCount(), 4); // baseline, 7, 8, undo of 8
    const auto cell = [table](int row, int column) { return table->item(row, column)->text(); };
    QCOMPARE((QStringList{cell(1, 1), cell(1, 2), cell(2, 1), cell(2, 2), cell(3, 1), cell(3, 2)}),
             (QStringList{"Scansione", "7", "Scansione", "8", "Annulla", "8"}));
    auto* print = history->findChild<QPushButton*>(QStringLiteral("historyPrint"));
    auto* csv = history->findChild<QPushButton*>(QStringLiteral("historyExportCsv"));
    QVERIFY(print && csv);

    // Escape in the file dialog writes nothing.
    const QStringList before = QDir(s.dir.path()).entryList(QDir::Files);
    QVERIFY(save_through(s, print, QString()));
    QVERIFY(save_through(s, csv, QString()));
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files), before);

    // Stampa…: every row's time, action and crew on one line of the sheet, in the table's order.
    const QString pdf = s.dir.filePath(QStringLiteral("storico.pdf"));
    QVERIFY(save_through(s, print, pdf));
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    const tq::test::Ran text = tq::test::run_program(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QCOMPARE(text.code, 0);
    const QStringList lines = QString::fromUtf8(text.out).split(u'\n');
    const auto words_of = [](const QString& line) {
        return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QVERIFY2(!lines.filter(QStringLiteral("Ora")).isEmpty(), qPrintable(lines.join(u'\n')));
    qsizetype at = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QStringList expected =
            words_of(cell(row, 0)) + words_of(cell(row, 1)) + words_of(cell(row, 2));
        bool found = false;
        for (; at < lines.size() && !found; ++at) {
            const QStringList words = words_of(lines[at]);
            found = words.mid(0, expected.size()) == expected;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("row %1 (%2) not on the sheet:\n%3")
                                       .arg(row)
                                       .arg(expected.join(u' '), lines.join(u'\n'))));
    }

    // Esporta CSV… with the crew box at 8: the header and crew 8's two rows.
    auto* filter = history->findChild<QLineEdit*>(QStringLiteral("historyTeamFilter"));
    QVERIFY(click(filter));
    QTRY_VERIFY(filter->hasFocus());
    QVERIFY(s.type(QStringLiteral("8"), 50));
    QTRY_COMPARE(table->rowCount(), 2);
    const QString csv_path = s.dir.filePath(QStringLiteral("storico.csv"));
    QVERIFY(save_through(s, csv, csv_path));
    QTRY_VERIFY(QFileInfo(csv_path).size() > 0);
    const QList<QByteArray> rows = read_all(csv_path).split('\n');
    QCOMPARE(rows.size(), 4); // three lines and the empty rest after the last CR LF
    QCOMPARE(rows[0], QByteArray("seq,at,action,team,change,reason\r"));
    QStringList fields;
    for (int r : {1, 2}) {
        const QStringList row = QString::fromUtf8(rows[r]).split(u',');
        QVERIFY2(row.size() >= 4, rows[r].constData());
        fields << row[2] << row[3];
    }
    QCOMPARE(fields, (QStringList{"Scansione", "8", "Annulla", "8"}));
    history->close();

    // "Start a new journal": Escape and No keep the journal as it is.
    const QByteArray file = read_all(path), lines_before = read_all(journal);
    const QString question =
        QStringLiteral("Corrections|Il registro attuale viene conservato con la data e ne viene "
                       "iniziato uno nuovo dal file. Continuare?|No");
    QCOMPARE(ask_new_journal(w, [](QMessageBox* box) { escape(box); }), question);
    QCOMPARE(ask_new_journal(w, [](QMessageBox* box) { click(box->button(QMessageBox::No)); }),
             question);
    QCOMPARE(read_all(path), file);
    QCOMPARE(read_all(journal), lines_before);
    const QString kept_pattern = QFileInfo(journal).fileName() + QStringLiteral(".*");
    QCOMPARE(QDir(s.dir.path()).entryList({kept_pattern}, QDir::Files), QStringList());
    // Yes: the old journal under its date and time, a new one holding the baseline alone.
    QCOMPARE(ask_new_journal(w, [](QMessageBox* box) { click(box->button(QMessageBox::Yes)); }),
             question);
    QTRY_COMPARE(QDir(s.dir.path()).entryList({kept_pattern}, QDir::Files).size(), 1);
    const QString kept = QDir(s.dir.path()).entryList({kept_pattern}, QDir::Files).constFirst();
    QVERIFY2(QRegularExpression(QStringLiteral("^raduno\\.tqr\\.journal\\.\\d{8}-\\d{6}$"))
                 .match(kept)
                 .hasMatch(),
             qPrintable(kept));
    QCOMPARE(read_all(s.dir.filePath(kept)), lines_before);
    QCOMPARE(journal_actions(path), QStringList{"baseline"});
    QCOMPARE(read_all(path), file);
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 0 changes, file and journal agree"));
    // The next change goes to the new journal.
    QVERIFY(to_tab(w, TAB_SCAN));
    QTRY_VERIFY(scan->hasFocus());
    QVERIFY(s.type(tq::test::crew_line(9), 3));
    QVERIFY(s.key(QStringLiteral("Return")));
    QTRY_COMPARE(s.stored(), 2);
    QCOMPARE(journal_actions(path), (QStringList{"baseline", "scan"}));
    QCOMPARE(verify_event_journal(path).message,
             QStringLiteral("OK: 1 changes, file and journal agree"));
}

void tst_corrections_x::warnings_without_an_event() {
    TQ_REQUIRE_X();
    Station s;
    MainWindow& w = *s.w;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.act_new->trigger();
    QTRY_VERIFY(!w.session().document());
    for (const QString& entry :
         {QStringLiteral("Undo last change"), QStringLiteral("Reopen crew TRIAL…"),
          QStringLiteral("Void crew…"), QStringLiteral("Admit crew…"),
          QStringLiteral("Start a new journal")}) {
        QString title, text;
        QVERIFY2(through_dialog([&] { return choose(w, entry); },
                                [&](QWidget* up) {
                                    if (auto* box = qobject_cast<QMessageBox*>(up)) {
                                        title = box->windowTitle();
                                        text = box->text();
                                    }
                                    escape(up);
                                }),
                 qPrintable(entry));
        QCOMPARE(title, QStringLiteral("Corrections"));
        QCOMPARE(text, QStringLiteral("Nessun evento aperto."));
        QVERIFY(!w.session().document());
    }
}

TQ_X_TEST_MAIN_SIZED(tst_corrections_x, TQ_SCREEN_W, TQ_SCREEN_H)
#include "tst_corrections_x.moc"
