// The window's dialogs, questions, warnings and banner lines in each interface language, as
// the operator meets them after choosing it in Languages ▸ Interface.
#include "app/banner.h"
#include "app/header.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "db/atomic_save.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Events handled in one pass can post further ones, so three passes are made before a test reads
// labels or banners.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Pads the crew number to three digits and puts it before a fixed tail: 12 gives a line starting
// with "012". The width is a minimum, so a number above 999 would lengthen the line.
QString crew_line(int crew) {
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
           QStringLiteral("0911251238161248450054000001830012000000046263");
}

// Reads and parses the file again at every call, so a test may change the document it gets (the
// title, the teams) without touching what a later call returns.
json fixture(const char* name) {
    return json::parse(
        tq::test::read_all(tq::test::data_path(QString::fromLatin1(name))).toStdString());
}

// A code other than it, es or en falls through to the default entry, so a mistyped language in a
// data row tests the default instead of failing here.
QAction* language_entry(const MainWindow& w, const QString& code) {
    return code == u"it"   ? w.act_ui_it
           : code == u"es" ? w.act_ui_es
           : code == u"en" ? w.act_ui_en
                           : w.act_ui_default;
}

// What a dialog showed: its title and its text (a message box's, or its first label's).
struct Seen {
    QString title;
    QString text;
    // Tells a dialog that never came up from one whose title and text are empty; dialogs() checks
    // it before comparing anything.
    bool seen = false;
};

// Has to be called before the action that opens the dialog, because a modal dialog holds that
// action until it is closed. `seen` is written from the callback, so it must still exist then. A
// `then` replaces the default rejection and has to close the dialog itself.
void look_at_next_dialog(Seen* seen, std::function<void(QWidget*)> then = {}) {
    tq::test::answer_next_modal([seen, then](QWidget* dialog) {
        seen->seen = true;
        seen->title = dialog->windowTitle();
        // The message box is asked for its own text first, since it can also hold its icon in a
        // label and a search for the first label might find that one.
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            seen->text = box->text();
        else if (auto* label = dialog->findChild<QLabel*>())
            seen->text = label->text();
        if (then)
            then(dialog);
        else
            static_cast<QDialog*>(dialog)->reject();
    });
}

} // namespace

// The _data functions name the columns and fill the rows; the tests fetch the same names. init()
// and cleanup() run around every row, so no row sees the settings or the language left by the one
// before.
class tst_window_messages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogs_data();
    void dialogs();
    void banner_lines_data();
    void banner_lines();
    void banner_line_follows_a_language_change();
};

// Takes away whatever an earlier row stored, such as the unusable live_port written by dialogs().
// The sync writes the clearing out before a window is made.
void tst_window_messages::init() {
    QSettings s(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    s.clear();
    s.sync();
}

// Runs after a failed check too. An answer still waiting would otherwise be given to a dialog of
// the next test, and the language is set through a free function, so destroying the window is no
// reason to expect it back at its default.
void tst_window_messages::cleanup() {
    tq::test::forget_pending_answers();
    set_interface_language(QString());
}

void tst_window_messages::dialogs_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // the text, or its beginning when it ends with "…"
    // Names the row after language and action, as in "es finish", so the pair must be unique to be
    // found in the output. QtTest turns the char pointers into QString as UTF-8, which keeps the
    // accents and the closing "…" intact.
    const auto row = [](const char* lang, const char* action, const char* title, const char* text) {
        QTest::addRow("%s %s", lang, action) << lang << action << title << text;
    };
    row("", "finish without a title", "Titolo mancante", "Inserisci il nome evento.");
    row("it", "finish without a title", "Titolo mancante", "Inserisci il nome evento.");
    row("es", "finish without a title", "Falta el título", "Introduce el nombre del evento.");
    row("en", "finish without a title", "Title missing", "Enter the event name.");
    row("it", "finish", "Conferma criteri", "Confermi il setup di CRITERIA?");
    row("es", "finish", "Confirmar criterios", "¿Confirmas la configuración de CRITERIA?");
    row("en", "finish", "Confirm criteria", "Confirm the CRITERIA setup?");
    row("it", "open", "Apri database", "");
    row("es", "open", "Abrir base de datos", "");
    row("en", "open", "Open database", "");
    row("it", "print nothing", "Stampa", "Seleziona almeno una voce.");
    row("es", "print nothing", "Imprimir", "Selecciona al menos una opción.");
    row("en", "print nothing", "Print", "Select at least one item.");
    row("it", "export without an event", "Esporta risultati", "Nessun evento da esportare.");
    row("es", "export without an event", "Exportar resultados", "Ningún evento que exportar.");
    row("en", "export without an event", "Export results", "No event to export.");
    // The default entry shows the texts as the source has them, and this one is in English there,
    // while the first row's is in Italian. The "…" leaves out the version number, which changes.
    row("", "update notice", "Check for update", "Installed version: …");
    row("it", "update notice", "Cerca aggiornamenti", "Versione installata: …");
    row("es", "update notice", "Buscar actualizaciones", "Versión instalada: …");
    row("en", "update notice", "Check for update", "Installed version: …");
    // "porta" at the end is the stored setting quoted back, not a word of the message, so it stays
    // the same in the three languages.
    row("it", "live port", "Live", "Porta non valida: porta");
    row("es", "live port", "En directo", "Puerto no válido: porta");
    row("en", "live port", "Live", "Invalid port: porta");
    row("", "trial letters", "TEAM", "Numero TEAM non valido: abc");
    row("es", "trial letters", "TEAM", "Número de TEAM no válido: abc");
    row("en", "trial letters", "TEAM", "Invalid TEAM number: abc");
    row("it", "trial not scanned", "TEAM", "TEAM 77 non ancora scansionato. Registrare il TRIAL?");
    row("es", "trial not scanned", "TEAM", "TEAM 77 aún no escaneado. ¿Registrar el TRIAL?");
    row("en", "trial not scanned", "TEAM", "TEAM 77 not scanned yet. Record the TRIAL?");
    // "pc-giuria" is the third line of the lock file written by dialogs(). The expected text stops
    // before the time, which differs from run to run.
    row("es", "lock", "Evento ya abierto",
        "Evento ya abierto por otra estación (pc-giuria, desde las …");
    row("en", "lock", "Event already open", "Event already open on another station (pc-giuria, …");
}

// Each dialog in the language chosen in the menu (the default: the texts as written).
void tst_window_messages::dialogs() {
    QFETCH(QString, lang);
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QTemporaryDir dir;
    // Stored before the window exists, so the bad value is in place whenever the window reads it.
    if (action == u"live port")
        QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
            .setValue(QStringLiteral("live_port"), QStringLiteral("porta"));
    MainWindow w;
    w.show();
    language_entry(w, lang)->trigger();
    settle();
    // Both fields are typed for the "finish" rows: with the title left empty, the same button
    // brings up the missing title message instead of the confirmation.
    const auto heading = [&w] {
        QTest::keyClicks(w.header->event_title, QStringLiteral("Raduno"));
        QTest::keyClicks(w.header->event_date, QStringLiteral("091125"));
    };
    Seen seen;
    if (action == u"finish without a title") {
        look_at_next_dialog(&seen);
        criteria_widgets(w).ok_btn->click();
    } else if (action == u"finish") {
        heading();
        criteria_widgets(w).card_accuracy->button->click();
        look_at_next_dialog(&seen);
        criteria_widgets(w).ok_btn->click();
    } else if (action == u"open") {
        look_at_next_dialog(&seen);
        w.act_open->trigger();
    } else if (action == u"print nothing") {
        // Two dialogs follow one another here. The callback for the print dialog first arranges to
        // look at the next one, then unticks the box and accepts, which brings up the message.
        // Both write to the same `seen`, so the second overwrites the first and its texts are the
        // ones compared.
        look_at_next_dialog(&seen, [&seen](QWidget* dialog) {
            look_at_next_dialog(&seen);
            dialog->findChild<QCheckBox*>(QStringLiteral("printCriteria"))->setChecked(false);
            static_cast<QDialog*>(dialog)->accept();
        });
        w.act_print->trigger();
    } else if (action == u"export without an event") {
        look_at_next_dialog(&seen);
        w.act_export->trigger();
    } else if (action == u"update notice") {
        look_at_next_dialog(&seen);
        w.act_updates->trigger();
    } else if (action == u"live port") {
        look_at_next_dialog(&seen);
        w.act_live->trigger();
    } else if (action.startsWith(u"trial")) {
        // Team 3 is put in as scanned and the scan is closed, so typing 77 names a team the
        // document lacks, while "abc" is no number at all.
        json doc = fixture("fresh_event.tqr.json");
        doc["teams"]["3"] = json::parse(R"({"meta": {"team": "3"}, "trial": {
            "states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]}, "scanned_at": "x"})");
        doc["scan_count"] = 1;
        doc["scan_closed"] = true;
        QVERIFY(tq::test::open_event(w, doc, dir.filePath(QStringLiteral("e.tqr.json"))));
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("trialTeamBox"));
        QVERIFY(box);
        look_at_next_dialog(&seen);
        QTest::keyClicks(box,
                         action == u"trial letters" ? QStringLiteral("abc") : QStringLiteral("77"));
        QTest::keyClick(box, Qt::Key_Return);
    } else if (action == u"lock") {
        // Imitates another station by writing a lock file beside the event, under the event's full
        // name plus ".lock". It must be there before open_db_file() runs.
        const QString path = dir.filePath(QStringLiteral("held.tqr.json"));
        QVERIFY(save_db_atomic(fixture("fresh_event.tqr.json"), path));
        QFile lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4242\ntq-ranking\npc-giuria\n");
        lock.close();
        look_at_next_dialog(&seen);
        w.open_db_file(path);
    }
    settle();
    // Checked first, so a dialog that never opened is reported by its action rather than as a
    // wrong title.
    QVERIFY2(seen.seen, qPrintable(action));
    QCOMPARE(seen.title, title);
    // chopped(1) drops the "…": "Installed version: …" asks for a text starting with "Installed
    // version: ".
    if (text.endsWith(u'…'))
        QVERIFY2(seen.text.startsWith(text.chopped(1)), qPrintable(seen.text));
    else if (!text.isEmpty()) // a file dialog: its title
        QCOMPARE(seen.text, text);
}

void tst_window_messages::banner_lines_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("line"); // or its beginning, ending with "…"
    const auto row = [](const char* lang, const char* action, const char* line) {
        QTest::addRow("%s %s", lang, action) << lang << action << line;
    };
    row("", "accepted", "TEAM 12 OK");
    row("en", "accepted", "TEAM 12 OK");
    row("", "not saved", "TEAM 12 NON SALVATO");
    row("it", "not saved", "TEAM 12 NON SALVATO");
    row("es", "not saved", "TEAM 12 NO GUARDADO");
    row("en", "not saved", "TEAM 12 NOT SAVED");
    // What follows the colon is the reason for the failure, which is left out of the comparison.
    row("", "open failed", "Errore apertura DB: …");
    row("es", "open failed", "Error al abrir el archivo: …");
    row("en", "open failed", "Open failed: …");
    row("", "exported", "Risultati esportati: results.csv");
    row("es", "exported", "Resultados exportados: results.csv");
    row("en", "exported", "Results exported: results.csv");
}

void tst_window_messages::banner_lines() {
    QFETCH(QString, lang);
    QFETCH(QString, action);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("event.tqr.json"));
    MainWindow w;
    w.show();
    language_entry(w, lang)->trigger();
    settle();
    // The file was never created in the fresh temporary folder, so opening it has to fail.
    if (action == u"open failed") {
        w.open_db_file(dir.filePath(QStringLiteral("missing.tqr.json")));
    } else if (action == u"exported") {
        QVERIFY(tq::test::open_event(w, fixture("ranking_worked_example.tqr.json"), path));
        tq::test::answer_next_file_dialog(dir.filePath(QStringLiteral("results.csv")));
        w.act_export->trigger();
    } else {
        QVERIFY(tq::test::open_event(w, fixture("fresh_event.tqr.json"), path));
        // The file is replaced by one with another title after the window has opened it. The scan
        // that follows then meets a file on disk that differs from the one loaded, and is refused.
        if (action == u"not saved") {
            json theirs = fixture("fresh_event.tqr.json");
            theirs["event_title"] = "Altro";
            QVERIFY(QFile::remove(path));
            QVERIFY(save_db_atomic(theirs, path));
        }
        w.on_scan(crew_line(12));
    }
    // A hidden banner could still hold the right text, so visibility is checked apart from it.
    QVERIFY(w.scan_banner->isVisible());
    if (line.endsWith(u'…'))
        QVERIFY2(w.scan_banner->text().startsWith(line.chopped(1)),
                 qPrintable(w.scan_banner->text()));
    else
        QCOMPARE(w.scan_banner->text(), line);
}

// A line up when the language changes is shown again in the new one; the crew stays as it
// was taken.
void tst_window_messages::banner_line_follows_a_language_change() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("event.tqr.json"));
    MainWindow w;
    w.show();
    w.act_ui_en->trigger();
    QVERIFY(tq::test::open_event(w, fixture("fresh_event.tqr.json"), path));
    json theirs = fixture("fresh_event.tqr.json");
    theirs["event_title"] = "Altro";
    QVERIFY(QFile::remove(path));
    QVERIFY(save_db_atomic(theirs, path));
    w.on_scan(crew_line(12));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 12 NOT SAVED"));
    // A copy of the whole document, taken after the refused scan. Comparing it at the end shows
    // that two language changes altered the wording and left the data alone.
    const json doc = *w.session().document();
    w.act_ui_es->trigger();
    settle();
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 12 NO GUARDADO"));
    QCOMPARE(w.scan_banner->toolTip(), QStringLiteral("TEAM 12 NO GUARDADO"));
    QCOMPARE(w.scan_banner->kind(), BannerKind::refused);
    w.act_ui_default->trigger();
    settle();
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 12 NON SALVATO"));
    QVERIFY(*w.session().document() == doc);
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
TQ_TEST_MAIN(tst_window_messages)
#include "tst_window_messages.moc"
