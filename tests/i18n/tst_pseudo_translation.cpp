/*
 * Runs the main window with a translator that puts brackets round every text it translates, then
 * looks for letters left outside the brackets. The collectors walk menus and widgets and append
 * one line per offending text to a list; a test passes when that list is empty once the operator's
 * data is filtered out. Modal dialogs block the call that opens them, so a probe queues an answer
 * before each action and inspects the dialog from inside that answer. The dialog test is driven by
 * a table of actions, each with its starting stage and the number of dialogs expected. The tests
 * share the installed translator and the stored settings: the settings are cleared before each
 * test, and a test that removes the translator puts it back.
 */
#include "app/banner.h"
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "db/atomic_save.h"
#include "ranking/public_screen.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/live_results.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "ui/station_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Every text that goes through the translations comes back in brackets: ⟦text⟧. A text shown
// without them did not go through tr().
class PseudoTranslator : public QTranslator {
public:
    // Context, disambiguation and plural count are ignored. Placeholders stay inside the brackets,
    // so "Salvato %1" becomes "⟦Salvato %1⟧", and a value filled in later with arg() lands inside
    // them too and counts as translated.
    QString translate(const char*, const char* source, const char*, int) const override {
        if (!source || !*source)
            return {};
        return QStringLiteral("⟦") + QString::fromUtf8(source) + QStringLiteral("⟧");
    }
    // The base class reports empty while no translation file is loaded, and Qt sends no
    // LanguageChange event when an empty translator is installed. The tests that switch language
    // with a window open depend on that event.
    bool isEmpty() const override { return false; }
};

// What is the same in every language: the names of controls, tabs and columns that the help
// texts name, the product, and each language's own name.
const QStringList KEPT = {"OK TEAM", "FINISH",     "SIM",        "CRITERIA",   "SCAN",
                          "TRIAL",   "RANKING",    "FinalScore", "Accuracy",   "CAP",
                          "Speed",   "Regularity", "Trial",      "TQ Ranking", "Italiano",
                          "Español", "English",    "TQ RANKING", "TEAM"};

// The part of `text` that did not go through the translations and is words (not numbers,
// values or signs); empty when the whole text is translated or kept.
QString untranslated(QString text) {
    // Tags have to go first: the "b" of "<b>" is a letter and would be reported as an untranslated
    // word.
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    static const QRegularExpression bracketed(QStringLiteral("⟦[^⟦⟧]*⟧"));
    // The pattern matches only innermost pairs, so a translated text inserted into another needs
    // several passes: "⟦a ⟦b⟧ c⟧" loses "⟦b⟧" first, then the rest. The loop ends when a pass
    // changes nothing.
    for (QString before; before != text;) {
        before = text;
        // A space, not nothing, so that the words on either side do not run together and escape
        // the whole-word match of the kept names.
        text.replace(bracketed, QStringLiteral(" "));
    }
    // The longest first: "TQ RANKING" before "RANKING".
    static const QStringList kept_words = [] {
        QStringList words = KEPT;
        // With "RANKING" removed first, "TQ RANKING" would leave "TQ" behind, which has letters
        // and would be reported.
        std::sort(words.begin(), words.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return words;
    }();
    // Whole words and exact case only, which is why both "TRIAL" and "Trial" are listed. A longer
    // word that merely contains a kept one is still reported.
    for (const QString& kept : kept_words)
        text.replace(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(kept))),
            QStringLiteral(" "));
    // A letter of any script counts, accented ones and the ordinal sign of "1ª" included. One is
    // enough for the whole remainder to be returned, digits too: "TEAM 12 ⟦già⟧ scansionato" gives
    // "12 scansionato", while "12,5 — 3/4" gives an empty string.
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return text.contains(letter) ? text.simplified() : QString();
}

// Goes down into submenus, extending `path` at each level so that a reported entry can be located.
// Visibility is not looked at, so hidden and disabled actions are checked as well. `menu` must not
// be null.
void collect_menu(QMenu* menu, const QString& path, QStringList& found) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString where = path + QStringLiteral(" ▸ ") + action->text();
        if (!untranslated(action->text()).isEmpty())
            found << QStringLiteral("menu entry: ") + where;
        if (action->menu())
            collect_menu(action->menu(), where, found);
    }
}

// Every text of `root` and its children that a widget shows, where it is not translated.
void collect_widgets(QWidget* root, QStringList& found) {
    // findChildren() is recursive and includes hidden widgets and windows parented to `root`, but
    // not `root` itself, which is why it is added in front.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    // The text comes last, right after ": ". The filters in dialogs() and pages_of_an_open_event()
    // recognise the operator's data by that ending, so a change of this format must be made there
    // too. The single arg() call fills all places at once, so a "%1" within the shown text is left
    // alone.
    const auto check = [&found](const QString& what, QObject* owner, const QString& text) {
        if (!untranslated(text).isEmpty())
            found << QStringLiteral("%1 of %2 (%3): %4")
                         .arg(what, owner->objectName(),
                              QString::fromLatin1(owner->metaObject()->className()), text);
    };
    for (QWidget* w : widgets) {
        // Titles are checked only for windows on screen, unlike the other texts, which are checked
        // on hidden widgets too.
        if (w->isWindow() && w->isVisible())
            check(QStringLiteral("window title"), w, w->windowTitle());
        // Each widget takes one branch. For a line edit the placeholder is checked and not the
        // content, which is typed data; for an item view the column headings are checked and not
        // the cells.
        if (auto* label = qobject_cast<QLabel*>(w))
            check(QStringLiteral("label"), w, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            check(QStringLiteral("button"), w, button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            check(QStringLiteral("group"), w, box->title());
        else if (auto* field = qobject_cast<QLineEdit*>(w))
            check(QStringLiteral("placeholder"), w, field->placeholderText());
        else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                check(QStringLiteral("tab"), w, bar->tabText(i));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A file dialog's folder list holds the operator's folders.
            if (combo->objectName() != QLatin1String("lookInCombo"))
                for (int i = 0; i < combo->count(); ++i)
                    check(QStringLiteral("choice"), w, combo->itemText(i));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            // Reached only with a model set; a view without one has no headings to read.
            for (int c = 0; c < view->model()->columnCount(); ++c)
                check(QStringLiteral("column"), w,
                      view->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
}

// Several rounds, because handling one event can post others. A language change depends on this:
// Qt posts the event to the top-level windows, so their texts are still the old ones until events
// are processed.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The dialogs an action opens, one after the other: each one's texts are checked while it is
// up, then it is answered.
struct DialogProbe {
    // Each line still ends with the offending text after ": ", even with the dialog's title put in
    // front, so the filter in dialogs() works on these lines as well.
    QStringList found;  // texts that did not go through the translations, with their dialog
    QStringList titles; // the title of each dialog seen, in order

    // The next modal dialog: looked at, then answered by `answer` (none: cancelled).
    void next(std::function<void(QWidget*)> answer = {}) {
        // Must be called before the action that opens the dialog, because a modal dialog holds up
        // that action until it is answered. The queued answer keeps a pointer to this probe, so
        // the probe has to be alive when it runs.
        tq::test::answer_next_modal([this, answer](QWidget* dialog) {
            // Title and texts are taken before answering: the answer may close the dialog or open
            // another one, whose title must come later in the list.
            titles << dialog->windowTitle();
            QStringList lines;
            collect_widgets(dialog, lines);
            for (const QString& line : lines)
                found << QStringLiteral("dialog %1: %2").arg(dialog->windowTitle(), line);
            // An empty function tests as false, which makes cancelling the default. QDialog gets
            // reject() so that the caller sees a cancelled result; any other modal widget is just
            // closed.
            if (answer)
                answer(dialog);
            else if (auto* box = qobject_cast<QDialog*>(dialog))
                box->reject();
            else
                dialog->close();
        });
    }
};

// A question or warning answered with its accepting button (OK, Yes), a dialog accepted.
void accept(QWidget* dialog) {
    // A message box is answered by clicking a real button, since code that asks which button was
    // clicked would learn nothing from accept(). The loop returns at once, as the click may
    // already have closed the box.
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        for (QAbstractButton* b : box->buttons())
            if (const QMessageBox::ButtonRole role = box->buttonRole(b);
                role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
                b->click();
                return;
            }
    }
    // Reached by other dialogs and by message boxes without such a button. The cast is unchecked,
    // so `dialog` has to be a QDialog.
    static_cast<QDialog*>(dialog)->accept();
}

// A file dialog given `path`.
std::function<void(QWidget*)> choose_file(const QString& path) {
    // The path is captured by value because the function runs later, when the dialog is up and the
    // caller's string may be gone.
    return [path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY2(files, qPrintable(dialog->windowTitle()));
        files->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class is virtual, so the file dialog's own handling still runs, including its question
        // about an existing file.
        static_cast<QDialog*>(files)->accept();
    };
}

QString crew_line(int crew) {
    // The number is padded with zeros to three digits, so crew 12 starts with "012". The rest is
    // the same for every crew: two lines differ only in their first three characters.
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
           QStringLiteral("0911251238161248450054000001830012000000046263");
}

json fixture(const char* name) {
    // Parsed anew on each call, so a caller may change the result, as replace_event_file() and
    // dialogs() do, without affecting other cases.
    return json::parse(
        tq::test::read_all(tq::test::data_path(QString::fromLatin1(name))).toStdString());
}

// Where an action starts: a fresh window, an event at SCAN, one at TRIAL (crew 3 scanned and
// the SCAN closed), one at its last stage.
enum class Stage { none, scan, trial, last };

struct Scene {
    // The window and the probe are references to locals of dialogs(), which outlive the scene. The
    // order of the members matters, since dialogs() fills them by position.
    MainWindow& w;
    DialogProbe& probe;
    const QString folder;
    QString event_path; // the open event's file, empty without one
    QStringList values; // values shown as they are (an address), besides the event's title

    QString file(const QString& name) const { return QDir(folder).filePath(name); }
    template <typename T> T* find(const char* name) const {
        // Gives null when no descendant has this type and object name. The cases mostly use the
        // result straight away, so the warning is what names a widget that has been renamed.
        T* found = w.findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }
};

struct DialogCase {
    const char* name;
    Stage stage;
    // Compared exactly with the number of titles the probe has seen, so dialogs opened from within
    // another's answer count too.
    int dialogs; // how many dialogs the action opens
    std::function<void(Scene&)> act;
    // Runs before the main window is constructed, for settings that have to be in place when it
    // starts. Left out by the cases that need none.
    std::function<void(QSettings&)> before_window = {};
};

// The header's fields as CRITERIA's FINISH reads them.
void type_heading(Scene& s, const QString& title, const QString& date) {
    // Key clicks insert into what the field already holds, hence the clearing first.
    s.w.header->event_title->clear();
    QTest::keyClicks(s.w.header->event_title, title);
    s.w.header->event_date->clear();
    QTest::keyClicks(s.w.header->event_date, date);
}

// The entries of the Corrections menu, in order: Undo, Reopen, Void, Admit, new journal,
// History.
QAction* correction(Scene& s, int entry) {
    // Separators are skipped, so the index counts real entries only: regrouping the menu changes
    // nothing here, but reordering or inserting entries shifts the cases that use it.
    QList<QAction*> entries;
    if (auto* menu = s.find<QMenu>("correctionsMenu"))
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action;
    // value() gives null, instead of asserting, when the index is out of range.
    return entries.value(entry);
}

// The open event's file replaced by another program's: the station's saves are refused.
void replace_event_file(Scene& s) {
    // The substitute is a valid event that differs in its title, so the file on disk no longer
    // matches the one the window opened. A failing QVERIFY here leaves only this helper: the test
    // is marked as failed, but the case goes on.
    json theirs = fixture("fresh_event.tqr.json");
    theirs["event_title"] = "Altro";
    QVERIFY(QFile::remove(s.event_path));
    QVERIFY(save_db_atomic(theirs, s.event_path));
}

// Every action that opens a dialog, a question or a warning, or shows a banner.
const std::vector<DialogCase>& dialog_cases() {
    // Built once and never changed, so an index handed out by dialogs_data() means the same case
    // in dialogs(). In each case the answer is queued before the action is triggered; where a
    // dialog leads to another, the answer to the first queues the second before it accepts or
    // clicks.
    static const std::vector<DialogCase> cases = {
        {"Open", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             s.w.act_open->trigger();
         }},
        {"Open of a file that is not an event", Stage::none, 0,
         [](Scene& s) {
             QFile bad(s.file(QStringLiteral("bad.tqr.json")));
             QVERIFY(bad.open(QIODevice::WriteOnly));
             bad.write("{ not json");
             bad.close();
             s.w.open_db_file(bad.fileName());
             // The refusal appears in the banner and not in a dialog, which is why this case
             // expects none.
             QVERIFY(s.w.scan_banner->isVisible());
         }},
        {"Open of an event another station holds", Stage::none, 2,
         [](Scene& s) {
             const QString path = s.file(QStringLiteral("held.tqr.json"));
             QVERIFY(save_db_atomic(fixture("fresh_event.tqr.json"), path));
             QFile lock(path + QStringLiteral(".lock"));
             QVERIFY(lock.open(QIODevice::WriteOnly));
             // The lock file sits beside the event under the same name plus ".lock", and is
             // written before the event is opened.
             lock.write("4242\ntq-ranking\npc-giuria\n");
             lock.close();
             s.probe.next([&s](QWidget* dialog) {
                 s.probe.next(); // the second question, cancelled
                 auto* box = qobject_cast<QMessageBox*>(dialog);
                 QVERIFY(box);
                 // The button is found by its role, not its text, which comes back in brackets
                 // here. Clicking it brings up the second question, so that answer is already
                 // queued.
                 for (QAbstractButton* b : box->buttons())
                     if (box->buttonRole(b) == QMessageBox::DestructiveRole)
                         b->click();
             });
             s.w.open_db_file(path);
         }},
        {"Recent events, none yet", Stage::none, 0,
         [](Scene& s) {
             // popup() returns at once, where exec() would block. The menu is hidden again
             // afterwards so that it does not stay open over the window.
             s.w.menu_recent->popup(s.w.mapToGlobal(QPoint()));
             settle();
             QStringList found;
             collect_menu(s.w.menu_recent, QStringLiteral("Recent events"), found);
             s.w.menu_recent->hide();
             // init() has cleared the settings, so no recent file is known and the single entry is
             // the one shown for an empty list.
             QCOMPARE(s.w.menu_recent->actions().size(), 1);
             s.probe.found << found;
         }},
        {"CRITERIA's FINISH without a title", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             s.find<QPushButton>("okBtn")->click();
         }},
        {"CRITERIA's FINISH with a wrong date", Stage::none, 1,
         [](Scene& s) {
             // The cases for CRITERIA's FINISH each get one step further: no title, then a title
             // with a five-digit date, then a good heading with no criterion, then everything
             // filled in. Each one stops at a different message.
             type_heading(s, QStringLiteral("Raduno"), QStringLiteral("10825"));
             s.probe.next();
             s.find<QPushButton>("okBtn")->click();
         }},
        {"CRITERIA's FINISH without a criterion", Stage::none, 1,
         [](Scene& s) {
             type_heading(s, QStringLiteral("Raduno"), QStringLiteral("091125"));
             s.probe.next();
             s.find<QPushButton>("okBtn")->click();
         }},
        {"CRITERIA's FINISH: the confirmation, then the file", Stage::none, 2,
         [](Scene& s) {
             type_heading(s, QStringLiteral("Raduno"), QStringLiteral("091125"));
             criteria_widgets(s.w).card_accuracy->button->click();
             // Makes sure the click really selected the criterion; otherwise the case would show
             // the previous one's warning instead of the confirmation.
             QVERIFY(criteria_widgets(s.w).card_accuracy->button->isChecked());
             s.probe.next([&s](QWidget* dialog) {
                 s.probe.next(); // the file dialog, cancelled
                 accept(dialog);
             });
             s.find<QPushButton>("okBtn")->click();
         }},
        {"SCAN's FINISH without crews", Stage::scan, 1,
         [](Scene& s) {
             s.probe.next();
             s.w.enable_trial_and_ranking();
         }},
        {"SCAN's FINISH", Stage::scan, 1,
         [](Scene& s) {
             s.w.on_scan(crew_line(1));
             s.probe.next();
             s.find<QPushButton>("finishBtn")->click();
         }},
        {"a crew accepted", Stage::scan, 0,
         [](Scene& s) {
             s.w.on_scan(crew_line(12));
             QCOMPARE(s.w.scan_banner->kind(), BannerKind::accepted);
             QVERIFY(s.w.scan_banner->isVisible());
         }},
        {"a crew accepted while the file cannot be written", Stage::scan, 0,
         [](Scene& s) {
             // The file is swapped before the scan, so it is the save caused by the scan that
             // meets a foreign file.
             replace_event_file(s);
             s.w.on_scan(crew_line(12));
             QCOMPARE(s.w.scan_banner->kind(), BannerKind::refused);
             QVERIFY(s.w.scan_banner->isVisible());
         }},
        {"New with a crew not saved", Stage::scan, 1,
         [](Scene& s) {
             replace_event_file(s);
             s.w.on_scan(crew_line(12));
             s.probe.next();
             s.w.act_new->trigger();
             // The question was cancelled, so the event with the unsaved crew must still be open.
             QVERIFY(s.w.session().document());
         }},
        {"SIM after FINISH", Stage::last, 1,
         [](Scene& s) {
             // Accepted where most cases cancel, so the switch is carried through and the window
             // is checked in the state that follows.
             s.probe.next(accept);
             criteria_widgets(s.w).sim_btn->setChecked(true);
         }},
        {"Corrections without an event", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             correction(s, 0)->trigger();
         }},
        {"Undo the last change", Stage::scan, 1,
         [](Scene& s) {
             s.w.on_scan(crew_line(12));
             s.probe.next();
             correction(s, 0)->trigger();
         }},
        {"Reopen a crew's TRIAL", Stage::last, 1,
         [](Scene& s) {
             s.probe.next();
             correction(s, 1)->trigger();
         }},
        {"Void a crew", Stage::scan, 1,
         [](Scene& s) {
             s.w.on_scan(crew_line(12));
             s.probe.next();
             correction(s, 2)->trigger();
         }},
        {"Admit a crew", Stage::scan, 1,
         [](Scene& s) {
             s.probe.next();
             correction(s, 3)->trigger();
         }},
        {"Start a new journal", Stage::scan, 1,
         [](Scene& s) {
             s.probe.next();
             correction(s, 4)->trigger();
         }},
        {"History", Stage::last, 0,
         [](Scene& s) {
             // The history is an ordinary window and not a modal dialog, so none is counted. It is
             // a descendant of the main window, and the final pass of dialogs() covers its texts.
             correction(s, 5)->trigger();
             settle();
             QVERIFY(s.find<QWidget>("historyWindow")->isVisible());
         }},
        {"TRIAL: letters for a crew", Stage::trial, 1,
         [](Scene& s) {
             auto* box = s.find<QLineEdit>("trialTeamBox");
             s.probe.next();
             QTest::keyClicks(box, QStringLiteral("abc"));
             QTest::keyClick(box, Qt::Key_Return);
         }},
        {"TRIAL: a crew not scanned", Stage::trial, 1,
         [](Scene& s) {
             auto* box = s.find<QLineEdit>("trialTeamBox");
             s.probe.next();
             // The trial stage holds crew 3 alone, so 77 is well formed but unknown.
             QTest::keyClicks(box, QStringLiteral("77"));
             QTest::keyClick(box, Qt::Key_Return);
         }},
        {"TRIAL: a META line after the SCAN", Stage::trial, 1,
         [](Scene& s) {
             auto* box = s.find<QLineEdit>("trialTeamBox");
             s.probe.next();
             QTest::keyClicks(box, crew_line(5));
             QTest::keyClick(box, Qt::Key_Return);
         }},
        {"TRIAL's FINISH", Stage::trial, 1,
         [](Scene& s) {
             s.probe.next();
             s.find<QPushButton>("trialFinishBtn")->click();
         }},
        {"Print with nothing chosen", Stage::none, 2,
         [](Scene& s) {
             // The warning's answer is queued before the print dialog is accepted, because
             // accepting is what opens the warning.
             s.probe.next([&s](QWidget* dialog) {
                 s.probe.next(); // the warning
                 dialog->findChild<QCheckBox*>(QStringLiteral("printCriteria"))->setChecked(false);
                 accept(dialog);
             });
             s.w.act_print->trigger();
         }},
        {"Print to a file that cannot be written", Stage::last, 3,
         [](Scene& s) {
             // A plain file named "blocker" stands where the chosen path "blocker/out.pdf" needs a
             // folder, so the PDF cannot be created.
             QFile blocker(s.file(QStringLiteral("blocker")));
             QVERIFY(blocker.open(QIODevice::WriteOnly));
             blocker.close();
             s.probe.next([&s](QWidget* dialog) {
                 s.probe.next([&s](QWidget* files) {
                     s.probe.next(); // the warning
                     // Called at once instead of being passed to next(), so that the answer to the
                     // warning is queued before the file dialog is accepted.
                     choose_file(s.file(QStringLiteral("blocker/out.pdf")))(files);
                 });
                 accept(dialog);
             });
             s.w.act_print->trigger();
         }},
        {"Print both sheets", Stage::last, 2,
         [](Scene& s) {
             s.probe.next([&s](QWidget* dialog) {
                 s.probe.next(choose_file(s.file(QStringLiteral("sheets.pdf"))));
                 accept(dialog);
             });
             s.w.act_print->trigger();
             QVERIFY(QFile::exists(s.file(QStringLiteral("sheets.pdf"))));
             QCOMPARE(s.w.scan_banner->kind(), BannerKind::notice);
         }},
        {"Export without an event", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             s.w.act_export->trigger();
         }},
        {"Export over the event's file", Stage::last, 3,
         [](Scene& s) {
             // Three dialogs, one inside the other: the file dialog, its question about replacing
             // the existing file, and the warning that follows a yes. Each answer queues the next
             // one before it accepts.
             s.probe.next([&s](QWidget* files) {
                 // The file dialog's own question first: the file is there.
                 s.probe.next([&s](QWidget* replace) {
                     s.probe.next(); // the warning
                     accept(replace);
                 });
                 choose_file(s.event_path)(files);
             });
             s.w.act_export->trigger();
         }},
        {"Export", Stage::last, 1,
         [](Scene& s) {
             // The name is new in the temporary folder, so no question about replacing comes up
             // and one dialog is enough.
             s.probe.next(choose_file(s.file(QStringLiteral("results.csv"))));
             s.w.act_export->trigger();
             QVERIFY(QFile::exists(s.file(QStringLiteral("results.csv"))));
             QCOMPARE(s.w.scan_banner->kind(), BannerKind::notice);
         }},
        {"Save as without an event", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             s.w.act_save_as->trigger();
         }},
        {"Backup folder", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             s.w.act_backup_folder->trigger();
         }},
        {"Check for updates", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             s.w.act_updates->trigger();
         }},
        {"Live results on a port that is not one", Stage::none, 1,
         [](Scene& s) {
             s.probe.next();
             s.w.act_live->trigger();
             // After the failed start the menu entry must not stay ticked.
             QVERIFY(!s.w.act_live->isChecked());
         },
         [](QSettings& settings) { settings.setValue(QStringLiteral("live_port"), "porta"); }},
        {"Live results on a port in use", Stage::none, 1,
         [](Scene& s) {
             // Listening without a port number lets the system pick a free one. The server stays
             // open until the case ends, so the port is still taken when the window tries it.
             QTcpServer taken;
             QVERIFY(taken.listen(QHostAddress::AnyIPv4));
             // Written through the window's own settings object, since the window already exists
             // at this point.
             s.w.settings.setValue(QStringLiteral("live_port"), taken.serverPort());
             s.probe.next();
             s.w.act_live->trigger();
             QVERIFY(!s.w.act_live->isChecked());
         }},
        {"Live results' address while off", Stage::none, 0,
         [](Scene& s) {
             s.w.act_live_address->trigger();
             settle();
             QVERIFY(s.find<QWidget>("liveAddressWindow")->isVisible());
         }},
        {"Live results back at start, and their address", Stage::last, 0,
         [](Scene& s) {
             // The start may complete a little after the window opens, so the check is repeated
             // for a while instead of made once.
             QTRY_VERIFY(s.w.act_live->isChecked());
             QCOMPARE(s.w.scan_banner->kind(), BannerKind::notice);
             QVERIFY(!tq::test::live_results(s.w).shown_address().isEmpty());
             // The address has letters and is not translated; dialogs() drops the lines that end
             // with it.
             s.values << tq::test::live_results(s.w).shown_address();
             s.w.act_live_address->trigger();
             settle();
             QVERIFY(s.find<QWidget>("liveAddressWindow")->isVisible());
         },
         [](QSettings& settings) {
             // Opened only to learn a free port number. The server closes at the end of this
             // function, before the window is constructed, so the window can then listen on that
             // port.
             QTcpServer free_port;
             QVERIFY(free_port.listen(QHostAddress::AnyIPv4));
             settings.setValue(QStringLiteral("live_port"), free_port.serverPort());
             settings.setValue(QStringLiteral("live_enabled"), QStringLiteral("1"));
         }},
    };
    return cases;
}

} // namespace

// Qt Test runs initTestCase() once, and init() before each test function and before each row of
// dialogs().
class tst_pseudo_translation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void the_check_sees_a_hard_coded_text();
    void menus();
    void menus_after_a_language_change();
    void pages_at_first_start();
    void pages_of_an_open_event();
    void dialogs_data();
    void dialogs();
    void composed_texts_follow_a_language_change();

private:
    // Installing a translator does not hand over ownership, so it lives here and can be removed
    // and installed again.
    PseudoTranslator _pseudo;
};

void tst_pseudo_translation::initTestCase() {
    QCoreApplication::installTranslator(&_pseudo);
}

void tst_pseudo_translation::init() {
    // The same organisation and application names as in dialogs(), so both reach one store. sync()
    // writes the clearing out before a window is built.
    QSettings s(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    s.clear();
    s.sync();
}

// Tests the checker itself: if untranslated() always gave an empty string, every other test here
// would pass without checking anything.
void tst_pseudo_translation::the_check_sees_a_hard_coded_text() {
    QCOMPARE(untranslated(QStringLiteral("⟦Salvato %1⟧").arg(QStringLiteral("12:00:01"))),
             QString());
    QCOMPARE(untranslated(QStringLiteral("TEAM 12 ⟦già⟧ scansionato")),
             QStringLiteral("12 scansionato"));
    QCOMPARE(untranslated(QStringLiteral("TQ RANKING")), QString());
    QCOMPARE(untranslated(QStringLiteral("OK TEAM")), QString());
    QCOMPARE(untranslated(QStringLiteral("<b>⟦Nomi:⟧</b> Rossi")), QStringLiteral("Rossi"));
    QCOMPARE(untranslated(QStringLiteral("1ª attempt")), QStringLiteral("1ª attempt"));
    QCOMPARE(untranslated(QStringLiteral("12,5 — 3/4")), QString());
}

void tst_pseudo_translation::menus() {
    MainWindow w;
    settle();
    QStringList found;
    for (QAction* top : w.menu_bar->actions()) {
        if (!untranslated(top->text()).isEmpty())
            found << QStringLiteral("menu: ") + top->text();
        // Every entry of the menu bar must have a menu, since collect_menu() uses the pointer
        // without a check.
        collect_menu(top->menu(), top->text(), found);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// The window's texts are set again at a change of language, from their sources.
void tst_pseudo_translation::menus_after_a_language_change() {
    // The window is built without the translator, so its texts start out as plain sources.
    // Brackets afterwards prove that they were set again and not merely built translated.
    QCoreApplication::removeTranslator(&_pseudo);
    MainWindow w;
    settle();
    QCOMPARE(w.menu_bar->actions().at(1)->text(), QStringLiteral("Print"));
    // Also leaves the translator installed, as the tests that follow expect.
    QCoreApplication::installTranslator(&_pseudo);
    settle();
    QCOMPARE(w.menu_bar->actions().at(1)->text(), QStringLiteral("⟦Print⟧"));
    QCOMPARE(w.act_ui_default->text(), QStringLiteral("⟦Default⟧"));
    QCOMPARE(w.act_live->text(), QStringLiteral("⟦Live results on the network⟧"));
}

void tst_pseudo_translation::pages_at_first_start() {
    MainWindow w;
    w.show();
    QStringList found;
    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.tabs->setCurrentIndex(tab);
        settle();
        collect_widgets(&w, found);
    }
    // Each pass covers the whole window, hidden pages included, so one text can be found once per
    // tab.
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// An event at its last stage, on every tab and on the public screen; its title and crews are
// the operator's data.
void tst_pseudo_translation::pages_of_an_open_event() {
    QFile file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const json doc = json::parse(file.readAll().toStdString());
    MainWindow w;
    w.show();
    QVERIFY(tq::test::open_event(w, doc));
    w.act_public_screen->setChecked(true);
    settle();
    QStringList found;
    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.tabs->setCurrentIndex(tab);
        settle();
        collect_widgets(&w, found);
    }
    QVERIFY(w.public_screen);
    collect_widgets(w.public_screen, found);
    const QString title = QString::fromStdString(doc.value("event_title", std::string()));
    // Drops the lines that end with ": " and the title. Without the test for an empty title, any
    // line whose text itself ends in a colon and a space would be dropped too.
    found.removeIf([&title](const QString& line) {
        return !title.isEmpty() && line.endsWith(QStringLiteral(": ") + title);
    });
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void tst_pseudo_translation::dialogs_data() {
    // The row carries only the index, an int that Qt Test can store as it is; dialogs() looks the
    // case up again.
    QTest::addColumn<int>("index");
    const std::vector<DialogCase>& cases = dialog_cases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << int(i);
}

// Every dialog, question and warning the action opens, and the window afterwards (the banner,
// the pages, the windows it opened): nothing visible outside the translations but the kept
// words, numbers and the operator's data.
void tst_pseudo_translation::dialogs() {
    QFETCH(int, index);
    const DialogCase& c = dialog_cases().at(std::size_t(index));
    // Declared before the window, so the folder is removed only after the window that has files in
    // it is destroyed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (c.before_window) {
        QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
        c.before_window(settings);
        // Writes the values out so that the settings the window opens will contain them.
        settings.sync();
    }
    MainWindow w;
    w.show();
    DialogProbe probe;
    Scene scene{w, probe, dir.path(), {}, {}};
    json doc;
    if (c.stage == Stage::scan || c.stage == Stage::trial)
        doc = fixture("fresh_event.tqr.json");
    if (c.stage == Stage::trial) {
        // Turns the fresh event into one at TRIAL. The three changes belong together: one crew in
        // "teams", a count of 1 and the SCAN closed.
        doc["teams"]["3"] = json::parse(R"({"meta": {"team": "3"}, "trial": {
            "states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]}, "scanned_at": "x"})");
        doc["scan_count"] = 1;
        doc["scan_closed"] = true;
    }
    if (c.stage == Stage::last)
        doc = fixture("ranking_worked_example.tqr.json");
    if (c.stage != Stage::none) {
        // The event is opened under a path in the temporary folder, so a case can replace or
        // overwrite it without touching the fixtures.
        scene.event_path = scene.file(QStringLiteral("event.tqr.json"));
        QVERIFY(tq::test::open_event(w, doc, scene.event_path));
    }
    settle();
    c.act(scene);
    settle();
    // Drops answers that no dialog used. They point to this row's probe and scene, and would
    // otherwise answer a dialog of the next row.
    tq::test::forget_pending_answers();
    // An expected dialog that did not open leaves its answer unused and the list too short, which
    // shows up here.
    QCOMPARE(probe.titles.size(), c.dialogs);
    QStringList found = probe.found;
    collect_widgets(&w, found);
    QStringList values = scene.values;
    // Without an event `doc` is still null, so there is no title to leave out.
    if (doc.is_object() && doc.contains("event_title"))
        values << QString::fromStdString(doc["event_title"].get<std::string>());
    found.removeIf([&values](const QString& line) {
        return std::any_of(values.cbegin(), values.cend(), [&line](const QString& value) {
            return line.endsWith(QStringLiteral(": ") + value);
        });
    });
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// The texts made from the station's words and the event's values are made again at a change
// of language: the banner's line and the live results' address window.
void tst_pseudo_translation::composed_texts_follow_a_language_change() {
    // The texts are first composed from plain sources, so that both the change to brackets and the
    // change back can be seen.
    QCoreApplication::removeTranslator(&_pseudo);
    QTemporaryDir dir;
    MainWindow w;
    w.show();
    QVERIFY(tq::test::open_event(w, fixture("fresh_event.tqr.json"),
                                 QDir(dir.path()).filePath(QStringLiteral("event.tqr.json"))));
    w.on_scan(crew_line(12));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 12 OK"));
    w.act_live_address->trigger();
    auto* address = w.findChild<QWidget*>(QStringLiteral("liveAddressWindow"));
    QVERIFY(address);
    auto* url = address->findChild<QLabel*>(QStringLiteral("liveUrl"));
    QCOMPARE(url->text(), QStringLiteral("Live results non attivi"));
    QCOMPARE(address->windowTitle(), QStringLiteral("Live"));

    // `address` and `url` still point to the window and label found before the change, so the
    // checks below need both to be updated in place and not replaced.
    QCoreApplication::installTranslator(&_pseudo);
    settle();
    // One pair of brackets encloses the whole line, number included: it is composed again from a
    // translated text with the crew's number filled in.
    QCOMPARE(w.scan_banner->text(), QStringLiteral("⟦TEAM 12 OK⟧"));
    QCOMPARE(w.scan_banner->toolTip(), QStringLiteral("⟦TEAM 12 OK⟧"));
    QCOMPARE(url->text(), QStringLiteral("⟦Live results non attivi⟧"));
    QCOMPARE(address->windowTitle(), QStringLiteral("⟦Live⟧"));
    QStringList found;
    collect_widgets(address, found);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

    // A line that is not the station's own words stays as it came.
    w.on_scan(crew_line(12));
    // The same crew scanned a second time leaves a different line in the banner. It must read the
    // same after the translator is removed.
    const QString refusal = w.scan_banner->text();
    QCoreApplication::removeTranslator(&_pseudo);
    settle();
    QCOMPARE(w.scan_banner->text(), refusal);
    // Put back for any test that runs after this one.
    QCoreApplication::installTranslator(&_pseudo);
    settle();
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// below.
TQ_TEST_MAIN(tst_pseudo_translation)
#include "tst_pseudo_translation.moc"
