/*
 * Exercises the interface language end to end: menus, dialogs, refusals, the live page, exported
 * results and history must follow the chosen code, while CSV and history outputs, the decimal
 * separator and the pop-ups' own language must not. A test switches language either by triggering
 * a menu action of a MainWindow, which also stores the choice, or by calling
 * set_interface_language() directly; the empty code stands for the default. Both the language and
 * the settings outlive a test, so init() empties the store and cleanup() resets the language.
 * Widgets that already exist change through events, so tests call settle() before reading them.
 */
#include "app/change_journal.h"
#include "app/corrections_controller.h"
#include "app/event_session.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "corrections/history_window.h"
#include "criteria/criteria.h"
#include "db/event_file.h"
#include "db/event_journal.h"
#include "export/results.h"
#include "help/instructions.h"
#include "live/live_site.h"
#include "print/sheet_layout.h"
#include "ranking/public_screen.h"
#include "scan/scan_rules.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "support/x_station.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <functional>

namespace {

// QSettings objects opened on the same names in one process share their data, so a value written
// by the window is seen here without reopening a file. The pair of names has to match the one the
// window uses, or the tests would read an empty store. QSettings cannot be copied; returning it by
// value relies on the temporary being built in the caller's place.
QSettings store() {
    return QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
}

// A missing key reads as an empty string, just like a key stored empty. Comparing the result with
// QString() therefore means "no choice stored" and cannot tell the two cases apart.
QString stored(const char* key) {
    return store().value(QLatin1String(key)).toString();
}

// The language changes reach the widgets as posted events.
void settle() {
    // A fixed number of passes, not a wait on a condition: work queued while one pass runs still
    // gets a later pass, but a timer that is not yet due is not waited for.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Menus are reached by position because their titles change with the language: 0 is File, 1 Print,
// 2 Languages, in the order menu_titles() returns. The index must exist, and the result is null
// for an entry that opens no menu.
QMenu* top_menu(const MainWindow& w, int index) {
    return w.menu_bar->actions().at(index)->menu();
}

// The texts are returned as the actions hold them, so a mnemonic's ampersand would stay in and
// make the comparisons with the expected titles fail.
QStringList menu_titles(const MainWindow& w) {
    QStringList titles;
    for (QAction* a : w.menu_bar->actions())
        titles << a->text();
    return titles;
}

// Every text the window (or the public screen) shows in its widgets and menus, as words.
QStringList shown_words(QWidget* root, QMenuBar* menus = nullptr) {
    QStringList texts;
    // findChildren() searches the whole tree below the root but leaves the root out, hence the
    // prepend: without it the window's own title would not be read.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : std::as_const(widgets)) {
        // A widget is not visible while an ancestor is hidden, so pages of the tabs not selected
        // are skipped. A caller that wants all the tabs has to select them one by one.
        if (!w->isVisible())
            continue;
        // Any widget can hold a title, but only a window displays it.
        if (w->isWindow())
            texts << w->windowTitle();
        // Only fixed interface texts are collected. A field gives its placeholder, not what was
        // typed, and a table gives its column headers, not its cells, because those contents are
        // data and may be in any language. A view can exist without a model, so the model is
        // checked before its headers are read.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* field = qobject_cast<QLineEdit*>(w))
            texts << field->placeholderText();
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                texts << bar->tabText(i);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                texts << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    // The lambda calls itself to go down into submenus, which needs a named std::function captured
    // by reference. Entries are read whether or not their menu is open; separators have no text
    // and so add no words.
    std::function<void(const QList<QAction*>&)> entries = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            texts << a->text();
            if (a->menu())
                entries(a->menu()->actions());
        }
    };
    if (menus)
        entries(menus->actions());
    // Splits at every run of characters that are not letters in the Unicode sense, so digits and
    // punctuation disappear and accented letters stay inside their word: "TEAM 12: Ningún" gives
    // "TEAM" and "Ningún".
    static const QRegularExpression not_letters(QStringLiteral("[^\\p{L}]+"));
    QStringList words;
    for (QString text : std::as_const(texts)) {
        // Rich text is reduced to what the reader sees; otherwise tag and attribute names would be
        // counted as words of the interface.
        if (Qt::mightBeRichText(text))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        // The ampersand has to go before the split, since it is not a letter: "Sa&lva" would
        // otherwise become "Sa" and "lva", and the word "Salva" would never be found.
        words << text.remove(u'&').split(not_letters, Qt::SkipEmptyParts);
    }
    return words;
}

// Qt's own text for a standard button, as a dialog shows it now.
QString standard_button(QDialogButtonBox::StandardButton which) {
    // A new box on each call takes its text from the translation installed at that moment, so no
    // event has to be delivered first. The button belongs to the box and goes with it; only its
    // text is returned.
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

// Null as long as the window has no such child, which f1_at_first_start() uses as the sign that no
// pop-up has been shown.
QWidget* instr_box(const MainWindow& w) {
    return w.findChild<QWidget*>(QStringLiteral("instructionBox"));
}

// Both lookups are dereferenced without a check, so call it only once instr_box() has been found
// non-null.
QString box_text(const MainWindow& w) {
    return instr_box(w)->findChild<QLabel*>(QStringLiteral("instructionText"))->text();
}

} // namespace

// Qt Test pairs slots by name: X_data() fills the table and X() runs once for each row, with
// init() and cleanup() around every row. Renaming one slot of a pair without the other leaves
// QFETCH without its columns. New columns must be added to both the table and the QFETCH lines,
// with the same type. Because Q_OBJECT stands in a source file, the generated .moc file has to be
// included after the class.
class tst_interface_language : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menu_entries();
    void choosing_a_language_data();
    void choosing_a_language();
    void stored_language_at_start_data();
    void stored_language_at_start();
    void help_language_without_a_choice_data();
    void help_language_without_a_choice();
    void f1_at_first_start_data();
    void f1_at_first_start();
    void names_line_wraps_on_the_translated_prefix_data();
    void names_line_wraps_on_the_translated_prefix();
    void scan_refusals_data();
    void scan_refusals();
    void live_page_data();
    void live_page();
    void results_page_data();
    void results_page();
    void core_messages_data();
    void core_messages();
    void history_words_data();
    void history_words();
    void correction_dialogs_data();
    void correction_dialogs();
    void window_in_one_language_data();
    void window_in_one_language();
};

// A new MainWindow reads ui_lang when it is built, so a code left by an earlier row would change
// the titles that the next test expects from a fresh window.
void tst_interface_language::init() {
    QSettings s = store();
    s.clear();
    s.sync();
}

// A failed QCOMPARE or QVERIFY returns from the test function at once. Resetting here, rather than
// at the end of each test, keeps one failure from leaving its language to the tests that follow.
void tst_interface_language::cleanup() {
    set_interface_language(QString());
}

void tst_interface_language::menu_entries() {
    MainWindow w;
    QMenu* languages = top_menu(w, 2);
    QCOMPARE(languages->title(), QStringLiteral("Languages"));
    const QList<QAction*> entries = languages->actions();
    // Three pop-up languages, a separator and the interface submenu. The entries are compared as
    // pointers, so the order in the menu is checked as well as the contents.
    QCOMPARE(entries.size(), 5);
    QCOMPARE(entries.at(0), w.act_instr_it);
    QVERIFY(entries.at(3)->isSeparator());
    QCOMPARE(entries.at(4)->menu(), w.menu_ui);
    QCOMPARE(w.menu_ui->title(), QStringLiteral("Interface"));
    const QList<QAction*> ui = {w.act_ui_default, w.act_ui_it, w.act_ui_es, w.act_ui_en};
    QCOMPARE(w.menu_ui->actions(), ui);
    QStringList names;
    QStringList texts;
    for (QAction* a : ui) {
        names << a->objectName();
        texts << a->text();
        QVERIFY(a->isCheckable());
        // Exclusivity is what makes choosing one language clear the mark of the previous one.
        QVERIFY(a->actionGroup() && a->actionGroup()->isExclusive());
    }
    // These object names are relied on elsewhere: other tests find an entry as "act_ui_" followed
    // by the language code, so the suffix must stay equal to the code that is stored.
    QCOMPARE(names, QStringList({"act_ui_default", "act_ui_it", "act_ui_es", "act_ui_en"}));
    QCOMPARE(texts, QStringList({"Default", "Italiano", "Español", "English"}));
    // init() has emptied the store, so the window starts without a choice and Default carries the
    // mark.
    QVERIFY(w.act_ui_default->isChecked());
    // Choosing the interface's language leaves the pop-ups' alone.
    w.act_ui_es->trigger();
    for (QAction* a : {w.act_instr_it, w.act_instr_es, w.act_instr_en})
        QVERIFY(!a->isChecked());
    QCOMPARE(stored("instr_lang"), QString());
}

// The titles are listed in menu bar order, since they are compared as a whole list. The word for
// Cancel comes from Qt's own translations, so it shows that these are switched along with the
// application's.
void tst_interface_language::choosing_a_language_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Italiano") << "it"
                              << QStringList({"File", "Stampa", "Lingue", "Istruzioni",
                                              "Aggiornamento", "Schermo", "Correzioni"})
                              << "Annulla";
    QTest::newRow("Español") << "es"
                             << QStringList({"Archivo", "Imprimir", "Idiomas", "Instrucciones",
                                             "Actualización", "Pantalla", "Correcciones"})
                             << "Cancelar";
    QTest::newRow("English") << "en"
                             << QStringList({"File", "Print", "Languages", "Instructions", "Update",
                                             "Screen", "Corrections"})
                             << "Cancel";
}

void tst_interface_language::choosing_a_language() {
    QFETCH(QString, code);
    QFETCH(QStringList, menus);
    QFETCH(QString, cancel);
    // The titles without a chosen language. They equal those of the English row, so in that row
    // the titles alone prove nothing: the check mark, the stored code and interface_language()
    // show that the choice took effect.
    const QStringList today = {"File",   "Print",  "Languages",  "Instructions",
                               "Update", "Screen", "Corrections"};
    // Taken before the switch to be compared after it. On a system that writes 1.5, choosing
    // Italian must not turn it into 1,5, which is what would happen if the default locale were
    // changed along with the texts.
    const QChar decimal = QLocale().decimalPoint().at(0);
    MainWindow w;
    QCOMPARE(menu_titles(w), today);
    QAction* entry = w.findChild<QAction*>(QStringLiteral("act_ui_") + code);
    QVERIFY(entry);
    entry->trigger();
    settle();
    QVERIFY(entry->isChecked());
    QVERIFY(!w.act_ui_default->isChecked());
    QCOMPARE(stored("ui_lang"), code);
    QCOMPARE(interface_language(), code);
    QCOMPARE(menu_titles(w), menus);
    QCOMPARE(standard_button(QDialogButtonBox::Cancel), cancel);
    // The language of the texts, never the numbers' separator.
    QCOMPARE(QLocale().decimalPoint().at(0), decimal);

    // Back to the default: the texts as they were.
    w.act_ui_default->trigger();
    settle();
    // Going back to the default leaves no code in the store, so the next start is again one
    // without a choice.
    QCOMPARE(stored("ui_lang"), QString());
    QCOMPARE(menu_titles(w), today);
    QCOMPARE(standard_button(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
}

void tst_interface_language::stored_language_at_start_data() {
    QTest::addColumn<QString>("stored_code");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("print_menu");
    QTest::newRow("none") << ""
                          << "act_ui_default"
                          << "Print";
    QTest::newRow("Spanish") << "es"
                             << "act_ui_es"
                             << "Imprimir";
    QTest::newRow("Italian") << "it"
                             << "act_ui_it"
                             << "Stampa";
    // Stored codes are matched exactly. "fr" has no entry and "IT" differs from "it" in case, so
    // both start as the default.
    QTest::newRow("unknown") << "fr"
                             << "act_ui_default"
                             << "Print";
    QTest::newRow("upper case") << "IT"
                                << "act_ui_default"
                                << "Print";
}

void tst_interface_language::stored_language_at_start() {
    QFETCH(QString, stored_code);
    QFETCH(QString, checked);
    QFETCH(QString, print_menu);
    // The code has to be in the store before the window is built, because this test triggers no
    // action: the window must find the language by itself.
    store().setValue(QStringLiteral("ui_lang"), stored_code);
    MainWindow w;
    settle();
    for (QAction* a : w.menu_ui->actions())
        QCOMPARE(a->isChecked(), a->objectName() == checked);
    QCOMPARE(top_menu(w, 1)->title(), print_menu);
    // Starting must not rewrite the setting, even when the code is not recognised: "fr" shows the
    // default texts but is still "fr" in the store afterwards.
    QCOMPARE(stored("ui_lang"), stored_code);
}

void tst_interface_language::help_language_without_a_choice_data() {
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("help");
    // The rows state an order of precedence. A chosen interface language wins over the system, so
    // "es" on a German system gives "es". Without one, the system's language counts and its
    // country does not, so Mexican Spanish gives "es". A system language without its own help,
    // such as German or the C locale, gives "en".
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("default, Italian system") << "" << QLocale(QLocale::Italian) << "it";
    QTest::newRow("default, Swiss Italian")
        << "" << QLocale(QLocale::Italian, QLocale::Switzerland) << "it";
    QTest::newRow("default, Mexican Spanish")
        << "" << QLocale(QLocale::Spanish, QLocale::Mexico) << "es";
    QTest::newRow("default, English") << "" << QLocale(QLocale::English) << "en";
    QTest::newRow("default, German") << "" << de << "en";
    QTest::newRow("default, C") << "" << QLocale::c() << "en";
    QTest::newRow("Spanish interface, German system") << "es" << de << "es";
    QTest::newRow("Italian interface, Spanish system") << "it" << QLocale(QLocale::Spanish) << "it";
}

void tst_interface_language::help_language_without_a_choice() {
    QFETCH(QString, ui);
    QFETCH(QLocale, system);
    QFETCH(QString, help);
    // The system locale is passed in as an argument, so the result does not depend on the machine
    // that runs the test.
    QCOMPARE(instruction_fallback_language(ui, system), help);
}

void tst_interface_language::f1_at_first_start_data() {
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QString>("help");
    // With no interface language the result depends on the locale, so the expected code is asked
    // of the function instead of written down. Its answers for given locales are checked by
    // help_language_without_a_choice().
    QTest::newRow("default") << "" << instruction_fallback_language(QString());
    QTest::newRow("Italiano") << "it"
                              << "it";
    QTest::newRow("Español") << "es"
                             << "es";
}

// No pop-up language chosen yet: F1 and the menu's entry show the pop-up in the interface's
// language without choosing one; tab changes still show nothing by themselves.
void tst_interface_language::f1_at_first_start() {
    QFETCH(QString, ui);
    QFETCH(QString, help);
    store().setValue(QStringLiteral("ui_lang"), ui);
    MainWindow w;
    w.show();
    w.activateWindow();
    // A key press goes to the widget with the focus, so the window must really be active before F1
    // is sent; showing it is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    settle();
    QVERIFY(!instr_box(w));
    w.tabs->setCurrentIndex(1);
    settle();
    QVERIFY(!instr_box(w));

    // When no widget has the focus the key goes to the window itself. keyClick() delivers it
    // before returning, so the pop-up can be checked without settle().
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F1);
    QVERIFY(instr_box(w) && instr_box(w)->isVisible());
    QCOMPARE(box_text(w), instruction_text(help, QStringLiteral("SCAN")));
    QCOMPARE(instr_box(w)->windowTitle(), instruction_window_title(help));
    // Showing the pop-up in a fallback language must not count as a choice: nothing is stored and
    // no pop-up language gets a mark.
    QCOMPARE(stored("instr_lang"), QString());
    for (QAction* a : {w.act_instr_it, w.act_instr_es, w.act_instr_en})
        QVERIFY(!a->isChecked());

    w.tabs->setCurrentIndex(2);
    settle();
    // The pop-up is open and the tab has changed to TRIAL, yet the text is still that of SCAN.
    // Only the explicit request below brings it up to date.
    QCOMPARE(box_text(w), instruction_text(help, QStringLiteral("SCAN")));

    w.act_popup_show->trigger();
    QCOMPARE(box_text(w), instruction_text(help, QStringLiteral("TRIAL")));
    QCOMPARE(stored("instr_lang"), QString());
}

void tst_interface_language::names_line_wraps_on_the_translated_prefix_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("setup");
    QTest::newRow("default") << ""
                             << "  Nomi: "
                             << "TRIAL setup:";
    QTest::newRow("Italiano") << "it"
                              << "  Nomi: "
                              << "Impostazione TRIAL:";
    QTest::newRow("Español") << "es"
                             << "  Nombres: "
                             << "Configuración TRIAL:";
    QTest::newRow("English") << "en"
                             << "  Names: "
                             << "TRIAL setup:";
}

// The criteria sheet wraps the obstacles' names after the prefix of the language shown, and
// indents the lines that follow under the first name.
void tst_interface_language::names_line_wraps_on_the_translated_prefix() {
    QFETCH(QString, code);
    QFETCH(QString, prefix);
    QFETCH(QString, setup);
    // The returned value is compared too, so a code that was not taken up stops the test here
    // instead of failing later on a text.
    QCOMPARE(set_interface_language(code), code);
    json criteria = json::object();
    criteria["trial"] = {{"enabled", true}, {"weight", 1.0}};
    TrialSetup trial;
    trial.n = 6;
    trial.obstacle_names = {"Guado Nord", "Salita Rocce", "Contropendenza",
                            "Canale Est", "Arrivo Bosco", "Ponte"};
    const QString summary =
        criteria_summary_text(QStringLiteral("Rally"), QStringLiteral("01/02/27"), criteria, trial);
    // The newlines on both sides require the heading to fill a line of its own, not merely to
    // occur somewhere in the summary.
    QVERIFY(summary.contains(QLatin1Char('\n') + setup + QLatin1Char('\n')));
    // The limit of 30 applies to the names after the prefix. "Guado Nord, Salita Rocce," takes 25
    // characters and "Contropendenza," would make it 41; the next line takes 27 and "Arrivo
    // Bosco," would also make it 41. The breaks therefore fall at the same names in every
    // language, though the first line is 33 characters long with "  Nomi: " and 36 with "
    // Nombres: ".
    const QStringList lines = wrap_names_lines(summary, 30).split(u'\n');
    qsizetype first = 0;
    while (first < lines.size() && !lines.at(first).startsWith(prefix))
        ++first;
    // If no line starts with the prefix, the search stops with first equal to the number of lines
    // and this check fails, printing the text. It also guarantees that the lines read below exist.
    QVERIFY2(first + 2 < lines.size(), qPrintable(lines.join(u'|')));
    QCOMPARE(lines.at(first), prefix + QStringLiteral("Guado Nord, Salita Rocce,"));
    QCOMPARE(lines.at(first + 1),
             QString(prefix.size(), u' ') + QStringLiteral("Contropendenza, Canale Est,"));
    // The names are the end of the summary, so their third line is also the last one of the text.
    QCOMPARE(lines.last(), QString(prefix.size(), u' ') + QStringLiteral("Arrivo Bosco, Ponte"));
}

void tst_interface_language::scan_refusals_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("again");
    QTest::newRow("default") << ""
                             << "TEAM 12 già scansionato";
    QTest::newRow("Italiano") << "it"
                              << "TEAM 12 già scansionato";
    QTest::newRow("Español") << "es"
                             << "TEAM 12 ya escaneado";
    QTest::newRow("English") << "en"
                             << "TEAM 12 already scanned";
}

// A refusal in the language shown; the event keeps the crew once, whatever the language.
void tst_interface_language::scan_refusals() {
    QFETCH(QString, code);
    QFETCH(QString, again);
    set_interface_language(code);
    json doc = json::object();
    ScanTally tally;
    const QString line = tq::test::crew_line(12);
    QVERIFY(accept_scan(doc, line, QStringLiteral("10:00:00"), tally).ok());
    // The copy is taken after the first scan, so it already holds the crew. The second scan comes
    // one second later: if it overwrote the time of the first, the documents would differ.
    const json before = doc;
    const Outcome<QString> second = accept_scan(doc, line, QStringLiteral("10:00:01"), tally);
    QVERIFY(!second.ok());
    QCOMPARE(second.error(), again);
    QCOMPARE(doc, before);
}

void tst_interface_language::live_page_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("none");
    QTest::addColumn<QString>("find");
    // Without a choice the page declares "it", because its untranslated texts are Italian; the
    // attribute has to name the language actually written on the page.
    QTest::newRow("default") << ""
                             << "it"
                             << "Nessun evento aperto."
                             << "Cerca equipaggio";
    QTest::newRow("Italiano") << "it"
                              << "it"
                              << "Nessun evento aperto."
                              << "Cerca equipaggio";
    QTest::newRow("Español") << "es"
                             << "es"
                             << "Ningún evento abierto."
                             << "Buscar equipo";
    QTest::newRow("English") << "en"
                             << "en"
                             << "No event open."
                             << "Find crew";
}

// The live page takes its texts and its lang attribute from the station, in the interface's
// language; the script writes only what the page gives it.
void tst_interface_language::live_page() {
    QFETCH(QString, code);
    QFETCH(QString, lang);
    QFETCH(QString, none);
    QFETCH(QString, find);
    set_interface_language(code);
    // A null document stands for no open event, which brings up the "none" paragraph.
    const LiveBodies bodies = live_bodies(json(nullptr), {}, PublicStatus{}, QString());
    const QString page = QString::fromUtf8(bodies.page);
    QVERIFY2(page.contains(QStringLiteral("<html lang=\"%1\">").arg(lang)), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("<p class=\"none\">") + none + QStringLiteral("</p>")));
    QVERIFY(page.contains(QStringLiteral("\"") + find + QStringLiteral("\"")));
    // The data for the script carries no text to translate, so the same bytes are expected for
    // every code.
    QCOMPARE(bodies.results_json, QByteArrayLiteral("{\"event\":null}"));
}

void tst_interface_language::results_page_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("ranking");
    QTest::addColumn<QString>("names");
    // The default page mixes languages: it declares "it" and writes "Nomi", but its heading is the
    // English "Ranking". The row records that mixture, so translating the default heading would
    // break it.
    QTest::newRow("default") << ""
                             << "it"
                             << "Ranking"
                             << "  Nomi: ";
    QTest::newRow("Español") << "es"
                             << "es"
                             << "Clasificación"
                             << "  Nombres: ";
    QTest::newRow("English") << "en"
                             << "en"
                             << "Ranking"
                             << "  Names: ";
}

// The exported page in the interface's language; the CSV is the same in every language.
void tst_interface_language::results_page() {
    QFETCH(QString, code);
    QFETCH(QString, lang);
    QFETCH(QString, ranking);
    QFETCH(QString, names);
    QFile file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const json doc = json::parse(file.readAll().toStdString());
    set_interface_language(QString());
    // The reference CSV is made under the default language, before the switch, and compared with
    // one made after it.
    const QByteArray csv = results_csv(doc);
    set_interface_language(code);
    const QString page = QString::fromUtf8(results_html(doc));
    // Both places marked %1 are filled by the single arg() call, so the two attributes are
    // expected to carry the same code.
    QVERIFY(page.contains(QStringLiteral("lang=\"%1\" xml:lang=\"%1\"").arg(lang)));
    QVERIFY(page.contains(QStringLiteral("<h2>") + ranking + QStringLiteral("</h2>")));
    // The equality tests both directions: the names line must be there when TRIAL is enabled and
    // absent when it is not. The document is const, so the file has to contain criteria and trial;
    // indexing a missing key of a const json is not allowed.
    QVERIFY(page.contains(names) == doc["criteria"]["trial"].value("enabled", false));
    QCOMPARE(results_csv(doc), csv);
}

void tst_interface_language::core_messages_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("empty_file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("nesting");
    // Built from the constant, so a change of the limit does not make the expected sentences
    // wrong.
    const QString nesting = QString::number(MAX_EVENT_NESTING);
    // The source texts are Italian: the Italian interface shows them as the default does.
    for (const char* code : {"", "it"})
        QTest::newRow(*code ? "Italiano" : "default")
            << code << "Errore apertura DB: JSON non valido alla riga 1, colonna 1: il file è vuoto"
            << "Errore apertura DB: non è un file ordinario: è una cartella"
            << "Nessun evento aperto."
            << "Il registro contiene 3 modifiche non presenti nel file. Applicarle?"
            << "il file è stato cambiato da un altro programma"
            << "Limite raggiunto: annidamento oltre " + nesting + " livelli";
    QTest::newRow("Español")
        << "es"
        << "Error al abrir el archivo: JSON no válido en la línea 1, columna 1: el archivo está "
           "vacío"
        << "Error al abrir el archivo: no es un archivo normal: es una carpeta"
        << "Ningún evento abierto."
        << "El registro contiene 3 cambios que no están en el archivo. ¿Aplicarlos?"
        << "otro programa ha modificado el archivo"
        << "Límite alcanzado: anidamiento de más de " + nesting + " niveles";
    QTest::newRow("English") << "en"
                             << "Open failed: invalid JSON at line 1, column 1: the file is empty"
                             << "Open failed: not a regular file: it is a folder"
                             << "No event open."
                             << "The journal holds 3 changes the file does not have. Apply them?"
                             << "the file was changed by another program"
                             << "Limit reached: nesting deeper than " + nesting + " levels";
}

// The core's messages (Open's refusals and their reasons, the session's refusals, the
// journal's question, the save's refusals) in the language shown, composed of translated parts.
void tst_interface_language::core_messages() {
    QFETCH(QString, code);
    QFETCH(QString, empty_file);
    QFETCH(QString, folder);
    QFETCH(QString, refusal);
    QFETCH(QString, pending);
    QFETCH(QString, elsewhere);
    QFETCH(QString, nesting);
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.tqr.json"));
    {
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The language is set before the files are opened, so that the reason carried by the error and
    // the sentence put around it are both produced in it.
    set_interface_language(code);
    const Outcome<EventFile> empty_open = open_event_file(empty);
    QVERIFY(!empty_open.ok());
    QCOMPARE(open_failure_text(empty_open.error()), empty_file);
    const Outcome<EventFile> folder_open = open_event_file(dir.path());
    QVERIFY(!folder_open.ok());
    QCOMPARE(open_failure_text(folder_open.error()), folder);
    // A session in which nothing has been opened, so a correction must be refused for lack of an
    // event.
    const EventSession session;
    QCOMPARE(session.correction_refusal(), refusal);
    QCOMPARE(pending_changes_question(3), pending);
    QCOMPARE(EventWriter::changed_elsewhere_text(), elsewhere);
    QCOMPARE(limit_reached_text(nesting_limit_text()), nesting);
}

void tst_interface_language::history_words_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("changes");
    const QStringList italian_actions{"Inizio registro", "Scansione", "Ostacolo 3", "OK TEAM"};
    const QStringList italian_changes{"0 TEAM", "scansionato alle 09:00:00",
                                      "ostacolo 3: 0 → 60, KD 2", "completato"};
    QTest::newRow("default") << "" << italian_actions << italian_changes;
    QTest::newRow("Italiano") << "it" << italian_actions << italian_changes;
    QTest::newRow("Español") << "es"
                             << QStringList{"Inicio del registro", "Escaneo", "Obstáculo 3",
                                            "OK TEAM"}
                             << QStringList{"0 TEAM", "escaneado a las 09:00:00",
                                            "obstáculo 3: 0 → 60, KD 2", "completado"};
    QTest::newRow("English") << "en"
                             << QStringList{"Journal start", "Scan", "Obstacle 3", "OK TEAM"}
                             << QStringList{"0 TEAM", "scanned at 09:00:00",
                                            "obstacle 3: 0 → 60, KD 2", "completed"};
}

// The history shown in the window in the language shown; its text and CSV outputs, the same
// bytes in every language.
void tst_interface_language::history_words() {
    QFETCH(QString, code);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, changes);
    const QString at = QStringLiteral("2025-11-09T09:00:00+01:00");
    json doc = {{"event_title", "Raduno"}, {"teams", json::object()}};
    std::vector<json> entries{baseline_entry(at, doc, QStringLiteral("h0"))};
    // last keeps the document as it was before each step, and each entry is built from the pair
    // last and doc. Copy doc into last before changing it again; otherwise the entry would
    // describe more than one step, or none.
    json last = doc;
    doc["teams"]["7"] = {{"scanned_at", "2025-11-09T09:00:00"},
                         {"trial", {{"points", {0, 0, 0}}, {"states", {0, 0, 0}}}}};
    entries.push_back(journal_entry(1, at, "scan", "7", last, doc, QStringLiteral("h1")));
    last = doc;
    // Only the third position changes: its points go from 0 to 60 and its kd to 2. Positions count
    // from 0 and obstacles from 1, so index 2 is shown as "obstacle 3: 0 → 60, KD 2".
    doc["teams"]["7"]["trial"] = {{"points", {0, 0, 60}}, {"states", {0, 0, 2}}, {"kd", {0, 0, 2}}};
    entries.push_back(journal_entry(2, at, "trial_row", "7", last, doc, QStringLiteral("h2")));
    last = doc;
    doc["teams"]["7"]["trial"]["completed"] = true;
    entries.push_back(journal_entry(3, at, "ok_team", "7", last, doc, QStringLiteral("h3")));

    // The reference outputs are made before the language is switched. Without a second argument
    // history_rows() gives the source words, which are the ones meant for the written outputs.
    const std::vector<HistoryRow> written = history_rows(entries);
    const QByteArray csv = history_csv(written);
    const QByteArray text = history_text(written);
    set_interface_language(code);
    QStringList shown_actions;
    QStringList shown_changes;
    for (const HistoryRow& row : history_rows(entries, HistoryWords::shown)) {
        shown_actions << row.action;
        shown_changes << row.change;
    }
    QCOMPARE(shown_actions, actions);
    QCOMPARE(shown_changes, changes);
    const std::vector<HistoryRow> source = history_rows(entries);
    QCOMPARE(history_csv(source), csv);
    QCOMPARE(history_text(source), text);
    // Comparing outputs with each other would also pass if both were empty, so this makes sure
    // that the source words are really there.
    QVERIFY(csv.contains("Scansione") && csv.contains("scansionato alle 09:00:00"));

    // The window: its table follows a change of language, its CSV stays as written.
    set_interface_language(QString());
    QTemporaryDir dir;
    const QString journal = journal_path(dir.filePath(QStringLiteral("raduno.tqr.json")));
    {
        // The block closes the file, which writes out its buffer before the window reads the
        // journal.
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const json& entry : entries)
            file.write(journal_line(entry));
    }
    // The window is built and filled under the default language, so the switch below has to change
    // a table that already exists.
    HistoryWindow window;
    window.show_journal(journal);
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("historyTable"));
    QVERIFY(table);
    // One row for the baseline and one for each of the three steps. Column 1 holds the action and
    // column 3 the change.
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Scansione"));
    set_interface_language(code);
    settle();
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
        cells << table->item(r, 1)->text();
    QCOMPARE(cells, actions);
    QCOMPARE(table->item(2, 3)->text(), changes.at(2));
    QCOMPARE(history_csv(window.shown_rows(HistoryWords::source)), csv);
}

void tst_interface_language::correction_dialogs_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("reopen");
    QTest::addColumn<QStringList>("admit");
    // In each list the first text is the dialog's title and the rest are its labels. The default
    // again mixes languages, with English titles and the Italian "Motivo:", while "TEAM:" and
    // "META:" stay the same in every row.
    QTest::newRow("default") << "" << QStringList{"Reopen crew TRIAL", "TEAM:", "Motivo:"}
                             << QStringList{"Admit crew", "META:", "Motivo:"};
    QTest::newRow("Italiano") << "it" << QStringList{"Riapri TRIAL equipaggio", "TEAM:", "Motivo:"}
                              << QStringList{"Ammetti equipaggio", "META:", "Motivo:"};
    QTest::newRow("Español") << "es" << QStringList{"Reabrir TRIAL del equipo", "TEAM:", "Motivo:"}
                             << QStringList{"Admitir equipo", "META:", "Motivo:"};
    QTest::newRow("English") << "en" << QStringList{"Reopen crew TRIAL", "TEAM:", "Reason:"}
                             << QStringList{"Admit crew", "META:", "Reason:"};
}

// The correction dialogs' title and labels in the language shown: each dialog is made when
// it opens, after a change of language too.
void tst_interface_language::correction_dialogs() {
    QFETCH(QString, code);
    QFETCH(QStringList, reopen);
    QFETCH(QStringList, admit);
    MainWindow w;
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    json doc = new_event_document(QStringLiteral("Raduno"), criteria, QStringLiteral("091125"),
                                  TrialSetup{}, QStringLiteral("2025-11-09T08:00:00"));
    doc["teams"]["7"] = {{"trial", {{"completed", true}}}};
    QVERIFY(tq::test::open_event(w, doc));
    // For the empty code the name would be just "act_ui_", which belongs to no action, so the
    // default entry is taken directly.
    QAction* entry =
        code.isEmpty() ? w.act_ui_default : w.findChild<QAction*>(QStringLiteral("act_ui_") + code);
    QVERIFY(entry);
    entry->trigger();
    settle();
    // The answer has to be registered before the action is triggered, because a modal dialog holds
    // up trigger() until it is closed. The handler reads the texts and rejects the dialog, so no
    // correction is made; trigger() then returns with the list filled. If no dialog opens the list
    // stays empty and the comparison fails. Labels come in the order of the dialog's children, so
    // adding or moving one changes the expected list.
    const auto shown = [&](QAction* action) {
        QStringList texts;
        tq::test::answer_next_modal([&](QWidget* dialog) {
            texts << dialog->windowTitle();
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            static_cast<QDialog*>(dialog)->reject();
        });
        action->trigger();
        return texts;
    };
    QCOMPARE(shown(w.corrections->act_reopen), reopen);
    QCOMPARE(shown(w.corrections->act_admit), admit);
    // The void dialog's labels are the reopen dialog's.
    QCOMPARE(shown(w.corrections->act_void).mid(1), reopen.mid(1));
    tq::test::forget_pending_answers();
}

void tst_interface_language::window_in_one_language_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("foreign");
    // Words of one language that the others never use (the kept names, crews' numbers and
    // the event's own texts aside).
    const QStringList italian{"il",      "di",         "della",     "delle",     "non",
                              "che",     "equipaggio", "equipaggi", "Salvato",   "Stampa",
                              "prova",   "ostacolo",   "ostacoli",  "tentativo", "Totale",
                              "punti",   "Nessun",     "alle",      "Cerca",     "Salva",
                              "Apri",    "Esporta",    "Cartella",  "Lingue",    "Istruzioni",
                              "Schermo", "Annulla",    "Storico",   "Correzioni"};
    const QStringList spanish{"el",      "los",          "las",        "de",      "equipo",
                              "equipos", "Guardar",      "Imprimir",   "Archivo", "puntos",
                              "intento", "Pantalla",     "Idiomas",    "Abrir",   "Mostrar",
                              "Ocultar", "Buscar",       "Resultados", "Carpeta", "Deshacer",
                              "Anular",  "Correcciones", "Historial",  "Ningún",  "Guardado"};
    const QStringList english{
        "the",     "of",      "and",    "to",      "with",      "Points",    "points",
        "attempt", "Screen",  "Print",  "Open",    "Save",      "Show",      "Hide",
        "Check",   "results", "Public", "Default", "Interface", "Languages", "Instructions",
        "Update",  "Knocked", "Down",   "Reverse", "Limits",    "Recent",    "events",
        "Export",  "folder",  "crew",   "crews",   "scanned",   "History",   "Undo",
        "Void",    "Admit",   "Reopen", "journal", "New",       "Saved",     "total"};
    // Each row forbids the words of the two other languages. The default has no row because it
    // mixes Italian and English texts on purpose of neither language alone being complete.
    QTest::newRow("Italiano") << "it" << spanish + english;
    QTest::newRow("Español") << "es" << italian + english;
    QTest::newRow("English") << "en" << italian + spanish;
}

// The window in one language: every tab of an event with a crew on TRIAL, its menus, and the
// public screen show no word of another language.
void tst_interface_language::window_in_one_language() {
    QFETCH(QString, code);
    QFETCH(QStringList, foreign);
    MainWindow w;
    w.findChild<QAction*>(QStringLiteral("act_ui_") + code)->trigger();
    settle();
    QFile file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    json doc = json::parse(file.readAll().toStdString());
    doc["event_title"] = "Rally 27"; // the event's own words are not the interface's
    // The event is given a path in a temporary folder, apart from the example file in the test
    // data.
    QVERIFY(tq::test::open_event(w, doc, dir.filePath(QStringLiteral("raduno.tqr.json"))));
    w.show();
    w.act_public_screen->setChecked(true);
    settle();
    QVERIFY(w.public_screen);
    QStringList found;
    // Hidden pages are not read by shown_words(), so each tab is selected in turn and given time
    // to show itself before its words are collected.
    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.tabs->setCurrentIndex(tab);
        settle();
        const QStringList words = shown_words(&w, w.menu_bar);
        for (const QString& word : words)
            if (foreign.contains(word))
                found << QStringLiteral("tab %1: %2").arg(tab).arg(word);
        // A reading that collected nothing would contain no foreign word and pass. Requiring more
        // than 20 words shows that the tab and the menus were really read.
        QVERIFY(words.size() > 20);
    }
    for (const QString& word : shown_words(w.public_screen))
        if (foreign.contains(word))
            found << QStringLiteral("public screen: ") + word;
    // Words are gathered over the whole run instead of stopping at the first, so one failure lists
    // them all. The tab number is part of the text, so repeats are merged within a tab but a menu
    // word is still reported once for each tab.
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    w.act_public_screen->setChecked(false);
}

TQ_TEST_MAIN(tst_interface_language)
#include "tst_interface_language.moc"
