// File ▸ Export results… driven as the operator does: the shortcut, Qt's own save dialog,
// its filter box and the Enter key.

#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "export/results.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// What the save dialog showed when it came up.
struct SeenDialog {
    // Stays false when the modal window that came up was not a file dialog, so a test checks it
    // before trusting the other fields.
    bool seen = false;
    QString title;
    QStringList filters;
    QString directory;
    QString name;
    // Read after the filter was picked; empty when the dialog lacked the name field or the filter
    // box.
    QString name_after_filter;
    // Starts as true so that a dialog that never came up cannot pass for Qt's own.
    bool native = true;
};

// Answers the next save dialog as the operator: optionally picks the filter `filter_index`
// with the keyboard, optionally types `typed` into the name field, then presses Enter (an
// empty `typed` with `cancel` presses Escape). `then` runs before Enter, for the answers to
// what the dialog asks next.
void answer_save_dialog(SeenDialog* seen, int filter_index, const QString& typed, bool cancel,
                        std::function<void()> then = {}) {
    // The lambda runs after this function has returned, so `typed` and `then` are captured by
    // copy. `seen` is copied as a pointer: the SeenDialog it points to must live until the dialog
    // has been answered.
    tq::test::answer_next_modal([=](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            // Another kind of modal window is closed with nothing recorded, and the test then
            // fails on `seen`.
            w->close();
            return;
        }
        // These are the object names Qt gives the widgets of its own dialog; a native dialog has
        // no such children to find.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        seen->seen = true;
        seen->title = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        seen->directory = dialog->directory().absolutePath();
        seen->native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        seen->name = name ? name->text() : QString();
        if (!name || !types) {
            dialog->reject();
            return;
        }
        // Each Down moves one row, so index 0 sends no key. `filter_index` must be a row of the
        // list: Down on the last row leaves the index where it is and the loop would not end.
        while (types->currentIndex() < filter_index)
            QTest::keyClick(types, Qt::Key_Down);
        // For the HTML row the name goes from raduno-di-prova_results.csv to
        // raduno-di-prova_results.html.
        seen->name_after_filter = name->text();
        // Cancel comes before the other two choices: `typed` and `then` are not used with it.
        if (cancel) {
            QTest::keyClick(name, Qt::Key_Escape);
            return;
        }
        if (!typed.isEmpty())
            name->setText(typed); // pasted: no completion list in the way of Enter
        // keyClick delivers Enter before it returns, so a box opened by that key may already be
        // waiting inside the call; its answer has to be armed first.
        if (then)
            then();
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// A copy of the worked example opened in a window, in a folder of its own.
struct OpenedEvent {
    // The folder is deleted with this struct, so it must outlive the reads of the files in it.
    // QTemporaryDir cannot be copied, which is why the struct is filled through a reference.
    QTemporaryDir dir;
    QString path;
};

void open_worked_example(MainWindow& w, OpenedEvent& event) {
    event.path = event.dir.filePath(QStringLiteral("raduno-di-prova.tqr.json"));
    QFile::copy(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")), event.path);
    // QFile::copy also copies the permissions, so a read-only sample would give a read-only event;
    // the owner's write right is set before the window opens the file.
    QFile::setPermissions(event.path, QFile::ReadOwner | QFile::WriteOwner);
    w.open_db_file(event.path);
}

// Ctrl+Shift+E as typed while the focus is in the header's title field.
void press_export(MainWindow& w) {
    w.show();
    w.activateWindow();
    // A failed check here leaves this helper but not the test that called it; the caller's own
    // check on `seen` then fails as well.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.header->event_title->setFocus();
    // Callers look at what was recorded as soon as this returns, so the answer to the dialog has
    // to be armed before press_export is called.
    QTest::keyClick(w.header->event_title, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
}

// Runs the command-line program and returns the bytes it wrote. On a timeout, a failed start or a
// non-zero exit it returns the error text instead, which cannot equal an export and so shows up in
// the failed comparison.
QByteArray cli_export(const QString& event, const QString& option, const QString& out) {
    QProcess process;
    process.start(QStringLiteral(TQ_CLI), {QStringLiteral("export"), event, option, out});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "companion failed: " + process.readAllStandardError();
    return tq::test::read_all(out);
}

} // namespace

// Each slot builds its own MainWindow. Those that export arm the answer, call press_export, then
// check what was recorded and what is on disk.
class tst_export_window : public QObject {
    Q_OBJECT
private slots:
    void entry_after_open_with_its_shortcut();
    void without_an_event_it_warns();
    void exports_through_the_dialog_data();
    void exports_through_the_dialog();
    void cancel_writes_nothing();
    void simulation_exports_as_sim_results();
    void failure_is_shown_with_the_reason();
    void the_event_file_is_never_replaced();
};

void tst_export_window::entry_after_open_with_its_shortcut() {
    MainWindow w;
    QMenu* file_menu = w.menu_bar->actions().constFirst()->menu();
    QVERIFY(file_menu);
    const QList<QAction*> entries = file_menu->actions();
    const qsizetype open = entries.indexOf(w.act_open);
    // indexOf gives -1 for a missing entry, and -1 + 2 would then check the second entry of the
    // menu.
    QVERIFY(open >= 0);
    // With Open at index 0, Export is expected at index 2. value() gives a null pointer past the
    // end, so a short menu fails the comparison instead of reading out of range.
    QCOMPARE(entries.value(open + 2), w.act_export); // after "Recent events"
    QCOMPARE(w.act_export->text(), QStringLiteral("Export results…"));
    QCOMPARE(w.act_export->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    // Enabled with no event open: the warning checked in the next test depends on the shortcut
    // still working then.
    QVERIFY(w.act_export->isEnabled());
}

void tst_export_window::without_an_event_it_warns() {
    MainWindow w;
    tq::test::SeenBox box;
    tq::test::answer_next_message_box(QStringLiteral("ok"), &box);
    press_export(w);
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Esporta risultati"));
    QCOMPARE(box.text, QStringLiteral("Nessun evento da esportare."));
}

// `filter` is the row in the dialog's filter box and also the index into the two arrays of the
// test, so all three must keep the same order. Both CSV kinds share one extension, hence one name.
void tst_export_window::exports_through_the_dialog_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::newRow("CSV") << 0 << "raduno-di-prova_results.csv";
    QTest::newRow("CSV per Excel") << 1 << "raduno-di-prova_results.csv";
    QTest::newRow("HTML") << 2 << "raduno-di-prova_results.html";
    QTest::newRow("Excel") << 3 << "raduno-di-prova_results.xlsx";
}

void tst_export_window::exports_through_the_dialog() {
    QFETCH(int, filter);
    QFETCH(QString, name);
    MainWindow w;
    OpenedEvent event;
    open_worked_example(w, event);
    const QByteArray event_bytes = tq::test::read_all(event.path);

    SeenDialog seen;
    answer_save_dialog(&seen, filter, QString(), false);
    press_export(w);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("Esporta risultati"));
    QVERIFY(!seen.native);
    QCOMPARE(seen.filters, QStringList({"CSV (*.csv)", "CSV per Excel (*.csv)", "HTML (*.html)",
                                        "Excel (*.xlsx)"}));
    QCOMPARE(seen.directory, QDir(event.dir.path()).absolutePath());
    // The proposal is the CSV name in all four rows, as it is read before the filter is changed.
    QCOMPARE(seen.name, QStringLiteral("raduno-di-prova_results.csv"));
    QCOMPARE(seen.name_after_filter, name);

    const QString written = event.dir.filePath(name);
    const QByteArray bytes = tq::test::read_all(written);
    const ResultsFormat formats[] = {ResultsFormat::Csv, ResultsFormat::ExcelCsv,
                                     ResultsFormat::Html, ResultsFormat::Xlsx};
    const ResultsFormat format = formats[filter];
    // The four formats begin differently: a comma header, a byte order mark with a semicolon
    // header, the doctype, and the signature of a ZIP archive.
    const char* const starts[] = {"position,team,", "\xEF\xBB\xBFposition;team;", "<!DOCTYPE html>",
                                  "PK\x03\x04"};
    QVERIFY(bytes.startsWith(starts[filter]));
    // The text formats must match the document in memory byte for byte. A workbook carries a clock
    // stamp, so a part name is looked for instead: a ZIP archive stores entry names uncompressed,
    // and a plain search finds them.
    if (format != ResultsFormat::Xlsx)
        QCOMPARE(bytes, results_file(*w.session().document(), format));
    else
        QVERIFY(bytes.contains("xl/worksheets/sheet8.xml"));
    QCOMPARE(tq::test::read_all(event.path), event_bytes);
    // It says where it went.
    auto* banner = w.findChild<QLabel*>(QStringLiteral("scanBanner"));
    QVERIFY(banner);
    QCOMPARE(banner->text(), QStringLiteral("Risultati esportati: ") + name);
    // The banner gives the bare file name; the full path is in the tool tip, with the platform's
    // separators.
    QVERIFY(w.header->save_status->toolTip().contains(QDir::toNativeSeparators(written)));

    // The companion writes the same file from the event file.
    if (format == ResultsFormat::ExcelCsv)
        return;
    // The extension comes without its dot and doubles as the option: "csv" gives companion.csv and
    // --csv. The CSV for Excel has the same extension, so that option could not ask for it, and
    // its row has returned above.
    const QString other =
        event.dir.filePath(QStringLiteral("companion.") + results_extension(format));
    const QByteArray companion = cli_export(event.path, "--" + results_extension(format), other);
    if (format != ResultsFormat::Xlsx)
        QCOMPARE(companion, bytes);
    else
        QCOMPARE(companion.size(), bytes.size()); // its clock stamp aside
}

void tst_export_window::cancel_writes_nothing() {
    MainWindow w;
    OpenedEvent event;
    open_worked_example(w, event);
    // Listed once the event is open, so that files made by opening it do not count as written by
    // the export.
    const QStringList before = QDir(event.dir.path()).entryList(QDir::Files);
    SeenDialog seen;
    // Escape is pressed after another filter was picked: a changed choice must not write anything
    // either.
    answer_save_dialog(&seen, 1, QString(), true);
    press_export(w);
    QVERIFY(seen.seen);
    QCOMPARE(QDir(event.dir.path()).entryList(QDir::Files), before);
}

void tst_export_window::simulation_exports_as_sim_results() {
    MainWindow w;
    QTemporaryDir dir;
    // The folder of the last event, kept after New.
    QVERIFY(tq::test::open_event(w, json::parse(R"({"event_title": "Raduno", "teams": {}})"),
                                 dir.filePath(QStringLiteral("earlier.tqr.json"))));
    w.reset_new_event();
    QCOMPARE(w.session().folder(), dir.path());
    criteria_widgets(w).sim_btn->setChecked(true);
    // Turning the simulation on empties the session's folder, yet the dialog below still has to
    // start in the folder of the last event.
    QVERIFY(w.session().folder().isEmpty());
    QVERIFY(w.session().sim());
    SeenDialog seen;
    answer_save_dialog(&seen, 0, QString(), false);
    press_export(w);
    QCOMPARE(seen.name, QStringLiteral("sim_results.csv"));
    QCOMPARE(seen.directory, QDir(dir.path()).absolutePath());
    const QByteArray bytes = tq::test::read_all(dir.filePath(QStringLiteral("sim_results.csv")));
    QCOMPARE(bytes, results_csv(*w.session().document()));
    QCOMPARE(bytes.count("\r\n"), 21); // header and twenty crews
    // Exporting must not end the simulation nor give it a file of its own.
    QVERIFY(w.session().sim());
    QVERIFY(w.session().path().isEmpty());
}

void tst_export_window::failure_is_shown_with_the_reason() {
    MainWindow w;
    OpenedEvent event;
    open_worked_example(w, event);
    // The folder "missing" is not created, so writing there has to fail.
    const QString target = event.dir.filePath(QStringLiteral("missing/results.csv"));
    tq::test::SeenBox box;
    SeenDialog seen;
    answer_save_dialog(&seen, 0, target, false,
                       [&box] { tq::test::answer_next_message_box(QStringLiteral("ok"), &box); });
    press_export(w);
    QVERIFY(seen.seen);
    // The wait allows for a message that comes up after press_export has returned.
    QVERIFY(QTest::qWaitFor([&] { return box.seen; }));
    QCOMPARE(box.title, QStringLiteral("Esporta risultati"));
    QCOMPARE(box.text, export_failure_message(target, QStringLiteral("No such file or directory")));
    QVERIFY(!QFile::exists(target));
}

void tst_export_window::the_event_file_is_never_replaced() {
    MainWindow w;
    OpenedEvent event;
    open_worked_example(w, event);
    const QByteArray event_bytes = tq::test::read_all(event.path);
    // Three windows come in turn: the save dialog, Qt's question about replacing, and the refusal.
    // Each answer arms the next one before its own key or click.
    tq::test::SeenBox replace, refusal;
    SeenDialog seen;
    // Qt asks whether to replace the existing file; yes; then the station refuses.
    answer_save_dialog(&seen, 0, event.path, false, [&] {
        tq::test::answer_next_modal([&](QWidget* w1) {
            auto* box = qobject_cast<QMessageBox*>(w1);
            if (!box) {
                w1->close();
                return;
            }
            replace.seen = true;
            // Armed before Yes is clicked, since the click may lead straight to the refusal.
            tq::test::answer_next_message_box(QStringLiteral("ok"), &refusal);
            box->button(QMessageBox::Yes)->click();
        });
    });
    press_export(w);
    QVERIFY(replace.seen);
    QVERIFY(QTest::qWaitFor([&] { return refusal.seen; }));
    QCOMPARE(refusal.title, QStringLiteral("Esporta risultati"));
    QVERIFY(refusal.text.startsWith(QStringLiteral("Il file dell'evento non può essere")));
    QCOMPARE(tq::test::read_all(event.path), event_bytes);
}

TQ_TEST_MAIN(tst_export_window)
#include "tst_export_window.moc"
