/*
 * Drives a MainWindow through opening event files and checks what the session, the widgets and the
 * disk hold afterwards. Events come from one JSON template, are written into a temporary folder
 * and reach open_db_file directly or through the Open dialog. A file that can be read is migrated
 * in memory, written back, and then shown on the header, criteria, scan and trial pages. A refused
 * file leaves the earlier event as it was, a failed write-back stops the opening after the header,
 * and a file without write bits is shown in full but never written.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "db/atomic_save.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"
#include "support/watchdog.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The event is in its stored form before migration: crew "012" has a leading zero and neither
// trial has "completed", so opening it has something to change. Crew "012" has one nonzero state
// and 90 points, crew "3" only zeros, which separates a recorded trial from an empty one. The
// flags go in as the bare words true and false, so they parse as JSON booleans and not as strings.
json stored_event(bool trial_on, bool scan_closed, bool trial_closed) {
    return json::parse(QStringLiteral(R"({
        "version": 1, "event_title": "Raduno",
        "criteria": {"accuracy": {"enabled": true, "weight": 1.25},
                     "cap": {"enabled": false, "weight": 0.75},
                     "speed": {"enabled": true, "weight": 1.0},
                     "regularity": {"enabled": false, "weight": 1.0, "avg_kmh": 26.5},
                     "trial": {"enabled": %1, "weight": 1.5, "n": 3}},
        "criteria_locked": true,
        "scan_rules": {"allowed_date": "091125"},
        "trial_setup": {"attempt_points": [90, 50, 10],
                        "obstacle_names": ["Guado", "Rampa", "Ponte", "4 Obst.", "5 Obst.",
                                           "6 Obst.", "7 Obst.", "8 Obst.", "9 Obst."],
                        "kd_penalty": 2, "rv_penalty": 4},
        "teams": {"012": {"trial": {"states": [1,0,0,0,0,0,0,0,0], "points": [90,0,0,0,0,0,0,0,0]},
                          "scanned_at": "2025-11-09T09:00:00"},
                  "3": {"trial": {"states": [0,0,0,0,0,0,0,0,0], "points": [0,0,0,0,0,0,0,0,0]},
                        "scanned_at": "2025-11-09T09:01:00"}},
        "scan_count": 2, "scan_closed": %2, "trial_closed": %3,
        "created_at": "2025-11-09T08:00:00"})")
                           .arg(trial_on ? "true" : "false", scan_closed ? "true" : "false",
                                trial_closed ? "true" : "false")
                           .toStdString());
}

// The bytes reach the disk when `f` is destroyed on return, so a caller can open the path at once.
QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test makes its own folder and window, so none depends on what
// another left behind.
class tst_open_event : public QObject {
    Q_OBJECT
private slots:
    void restores_the_event_and_rewrites_the_file();
    void stage_after_opening_data();
    void stage_after_opening();
    void unreadable_file_changes_nothing_data();
    void unreadable_file_changes_nothing();
    void without_criteria_lock_the_cards_stay_enabled();
    void without_scan_rules_the_date_field_stays();
    void failed_migration_save_stops_after_header();
    void open_dialog_starts_in_the_event_folder();
    void refuses_what_is_not_an_event_file_data();
    void refuses_what_is_not_an_event_file();
    void read_only_file_opens_for_viewing_data();
    void read_only_file_opens_for_viewing();
};

// Follows one complete opening: first the migrated document on disk, then each page filled from
// it.
void tst_open_event::restores_the_event_and_rewrites_the_file() {
    QTemporaryDir dir;
    const QString path =
        write_file(dir, "raduno.tqr.json",
                   QByteArray::fromStdString(stored_event(true, false, false).dump(2)));
    MainWindow w;
    w.open_db_file(path);
    QVERIFY(w.session().document().has_value());
    QCOMPARE(w.session().path(), path);
    QCOMPARE(w.session().folder(), dir.path());
    // Read back from the disk and not from the session, so this proves that the migrated document
    // was really written.
    const json saved = json::parse(tq::test::read_all(path).toStdString());
    QStringList keys;
    for (const auto& [key, value] : saved["teams"].items())
        keys << QString::fromStdString(key);
    // "012" has become "12"; the crew's number loses its leading zero when the file is opened.
    QCOMPARE(keys, QStringList({"12", "3"}));
    // Migration marks the trial of crew 12 as completed because it holds a recorded state. Crew 3
    // has only zeros and must not get the member at all, not even as false.
    QCOMPARE(saved["teams"]["12"]["trial"]["completed"].get<bool>(), true);
    QVERIFY(!saved["teams"]["3"]["trial"].contains("completed"));
    // The save also leaves a copy under this fixed name in the event's folder, equal byte for byte
    // to the event file.
    QCOMPARE(tq::test::read_all(dir.filePath("nomeranking.json")), tq::test::read_all(path));

    QCOMPARE(w.header->event_title->text(), QStringLiteral("Raduno"));
    // The six digits "091125" of scan_rules are shown in pairs as 09/11/25. With the date known,
    // the field is no longer required and cannot be edited.
    QCOMPARE(w.header->event_date->text(), QStringLiteral("09/11/25"));
    QCOMPARE(w.header->event_date->property("required").toBool(), false);
    QVERIFY(w.header->event_date->isReadOnly());
    // scan_count 2, padded to three digits.
    QCOMPARE(w.header->counter->text(), QStringLiteral("002"));
    QVERIFY(criteria_widgets(w).card_accuracy->button->isChecked());
    QVERIFY(!criteria_widgets(w).card_cap->button->isChecked());
    QCOMPARE(criteria_widgets(w).card_accuracy->value(), 1.25);
    QCOMPARE(criteria_widgets(w).card_cap->value(), 0.75);
    QCOMPARE(criteria_widgets(w).card_trial->value(), 1.5);
    // This card shows avg_kmh (26.5) and not its weight (1.0), unlike the cards checked above.
    QCOMPARE(criteria_widgets(w).card_regularity->value(), 26.5);
    // criteria_locked disables the cards whether their criterion is on (accuracy, trial) or off
    // (cap).
    for (ToggleCard* card : {criteria_widgets(w).card_accuracy, criteria_widgets(w).card_cap,
                             criteria_widgets(w).card_trial})
        QVERIFY(!card->isEnabled());
    QVERIFY(!criteria_widgets(w).ok_btn->isEnabled());
    QVERIFY(!criteria_widgets(w).sim_btn->isEnabled());
    QCOMPARE(criteria_widgets(w).trial_n_spin->value(), 3);
    // The same n must reach both the criteria page and the trial page, which keep their own view
    // of it.
    QCOMPARE(w.page_trial->setup().n, 3);
    QCOMPARE(trial_widgets(w).p1->value(), 90);
    QCOMPARE(trial_widgets(w).kd_penalty->value(), 2);
    QCOMPARE(trial_widgets(w).rv_penalty->value(), 4);
    const TrialSetup setup = w._criteria_read_trial_setup();
    QCOMPARE(setup.attempt_points, QList<int>({90, 50, 10}));
    // The file stores nine names; only the first three were given by hand, and the rest are
    // numbered defaults such as "4 Obst.".
    QCOMPARE(setup.obstacle_names.mid(0, 3), QStringList({"Guado", "Rampa", "Ponte"}));
    QCOMPARE(setup.kd_penalty, 2);
    // Only crew 12 has a recorded trial. Crew 3 is in the event too, but its zeros keep it out of
    // this list.
    QCOMPARE(rows_of(trial_widgets(w).scanned_list), 1);
    QCOMPARE(text_of(trial_widgets(w).scanned_list, 0), QStringLiteral("12"));
}

// The tab follows the stage of the event: the trial while it is on and open, the ranking once
// scanning and trial are both closed, and the scan page when there is no trial. An open trial wins
// over open scanning, as the first row shows. The values are cast to int because a row's value
// must have exactly the type of its column.
void tst_open_event::stage_after_opening_data() {
    QTest::addColumn<bool>("trial_on");
    QTest::addColumn<bool>("scan_closed");
    QTest::addColumn<bool>("trial_closed");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("scan_input");
    QTest::addColumn<bool>("scan_finish");
    QTest::addColumn<bool>("crew_box");
    QTest::newRow("scan open, trial on")
        << true << false << false << int(TAB_TRIAL) << true << true << true;
    QTest::newRow("scan closed, trial closed")
        << true << true << true << int(TAB_RANKING) << false << false << false;
    QTest::newRow("scan open, trial off")
        << false << false << false << int(TAB_SCAN) << true << true << false;
    QTest::newRow("scan closed, trial open")
        << true << true << false << int(TAB_TRIAL) << false << false << true;
}

// The three flags go into the stored event, and the other columns say which tab and inputs the
// opening must leave ready for use.
void tst_open_event::stage_after_opening() {
    QFETCH(bool, trial_on);
    QFETCH(bool, scan_closed);
    QFETCH(bool, trial_closed);
    QFETCH(int, tab);
    QFETCH(bool, scan_input);
    QFETCH(bool, scan_finish);
    QFETCH(bool, crew_box);
    QTemporaryDir dir;
    const QString path = write_file(
        dir, "e.tqr.json",
        QByteArray::fromStdString(stored_event(trial_on, scan_closed, trial_closed).dump()));
    MainWindow w;
    w.show();
    w.open_db_file(path);
    QCOMPARE(w.tabs->currentIndex(), tab);
    QCOMPARE(w.session().trial_finished(), trial_closed);
    QCOMPARE(w.page_scan->scan_input->isEnabled(), scan_input);
    QCOMPARE(w.page_scan->finish_btn->isEnabled(), scan_finish);
    QCOMPARE(w.page_trial->isEnabled(), trial_on);
    // With the trial off only the page itself is checked, so the crew_box value of that row is not
    // used.
    if (trial_on)
        QCOMPARE(trial_widgets(w).team_big->isEnabled(), crew_box);
    QCOMPARE(w.page_scan->scanned_label->text(), QStringLiteral("crew scanned 2"));
    // Focus can arrive only after events have been processed, so the check runs the event loop
    // until it holds or the wait times out.
    if (tab == TAB_SCAN)
        QVERIFY(QTest::qWaitFor([&] { return w.focusWidget() == w.page_scan->scan_input; }));
}

// The rows fail at successive depths: the text, the kind of the top level, the kind of "teams",
// and the kind of a single crew's record. After the byte-order mark comes a valid "{}", so the
// mark alone is the reason for that refusal.
void tst_open_event::unreadable_file_changes_nothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text that is not JSON") << QByteArray("not an event");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}");
    QTest::newRow("list at top level") << QByteArray("[]");
    QTest::newRow("teams as a list") << QByteArray(R"({"teams": []})");
    QTest::newRow("team record a number") << QByteArray(R"({"teams": {"7": 1}})");
}

// A good event is opened first, since only then can the test show that a failed opening leaves the
// session, the tab and both documents alone.
void tst_open_event::unreadable_file_changes_nothing() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString good = write_file(
        dir, "good.tqr.json", QByteArray::fromStdString(stored_event(true, false, false).dump()));
    const QString bad = write_file(dir, "bad.tqr.json", bytes);
    MainWindow w;
    w.open_db_file(good);
    // This event opens on the trial tab, as scanning and trial are both open. Moving to the
    // ranking makes a tab switch by the failed opening visible.
    w.tabs->setCurrentIndex(TAB_RANKING);
    const std::string before = w.session().document()->dump();
    w.open_db_file(bad);
    QVERIFY(w.page_scan->meta_box->text().startsWith(QStringLiteral("Errore apertura DB: ")));
    // The prefix "Errore apertura DB: " is 20 characters long, so a longer text means that a
    // reason follows it.
    QVERIFY(w.page_scan->meta_box->text().size() > 20);
    QCOMPARE(w.session().document()->dump(), before);
    QCOMPARE(w.session().path(), good);
    QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
    // The refused file must not be rewritten either, for instance as an empty event.
    QCOMPARE(tq::test::read_all(bad), bytes);
}

// A missing criteria_locked counts as not locked: the stored criteria are loaded, yet the cards
// and both buttons stay usable.
void tst_open_event::without_criteria_lock_the_cards_stay_enabled() {
    QTemporaryDir dir;
    json doc = stored_event(false, false, false);
    doc.erase("criteria_locked");
    const QString path = write_file(dir, "old.tqr.json", QByteArray::fromStdString(doc.dump()));
    MainWindow w;
    w.open_db_file(path);
    QVERIFY(criteria_widgets(w).card_accuracy->isEnabled());
    QVERIFY(criteria_widgets(w).ok_btn->isEnabled());
    QVERIFY(criteria_widgets(w).sim_btn->isEnabled());
}

// Without an allowed date in the file the opening must neither clear nor replace what the field
// holds, and the date stays required.
void tst_open_event::without_scan_rules_the_date_field_stays() {
    QTemporaryDir dir;
    json doc = stored_event(false, false, false);
    doc.erase("scan_rules");
    const QString path = write_file(dir, "old.tqr.json", QByteArray::fromStdString(doc.dump()));
    MainWindow w;
    // Set before the opening and different from the template's date, so a field that was
    // overwritten would show.
    w.header->event_date->setText(QStringLiteral("01/02/03"));
    w.open_db_file(path);
    QCOMPARE(w.header->event_date->text(), QStringLiteral("01/02/03"));
    QCOMPARE(w.header->event_date->property("required").toBool(), true);
}

// The migration succeeds in memory but cannot be written back. The document and the title are then
// already in place, while the steps after the save have not run.
void tst_open_event::failed_migration_save_stops_after_header() {
    QTemporaryDir dir;
    const QString path = write_file(
        dir, "raduno.tqr.json", QByteArray::fromStdString(stored_event(true, false, false).dump()));
    const QByteArray before = tq::test::read_all(path);
    // The save goes through a temporary file, and a folder standing at that name makes it fail.
    // Unlike permission bits, this also stops root. QDir::mkdir takes the name relative to the
    // folder, hence fileName().
    QVERIFY(QDir(dir.path())
                .mkdir(QFileInfo(temporary_name(dir.filePath("raduno.tqr.json"))).fileName()));
    MainWindow w;
    w.open_db_file(path);
    QVERIFY(w.session().document().has_value());
    QVERIFY(w.session().document()->at("teams").contains("12")); // migrated in memory
    QCOMPARE(w.header->event_title->text(), QStringLiteral("Raduno"));
    QVERIFY(
        criteria_widgets(w).ok_btn->isEnabled()); // the opening stopped before locking the criteria
    // The event file still holds the form before migration, with "012", because the failed save
    // never replaced it.
    QCOMPARE(tq::test::read_all(path), before);
}

void tst_open_event::open_dialog_starts_in_the_event_folder() {
    QTemporaryDir dir;
    const QString path = write_file(
        dir, "raduno.tqr.json", QByteArray::fromStdString(stored_event(true, false, false).dump()));
    MainWindow w;
    // The folder of the event opened last, kept after New.
    QVERIFY(tq::test::open_event(w, stored_event(true, false, false),
                                 dir.filePath(QStringLiteral("earlier.tqr.json"))));
    w.reset_new_event();
    // New clears the event but not the folder, which is what the dialog must start from.
    QCOMPARE(w.session().folder(), dir.path());
    QString shown_folder;
    // The answer has to be arranged before the action is triggered: the dialog runs its own event
    // loop, and trigger() does not return until it is closed.
    tq::test::answer_next_modal([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        QCOMPARE(files->windowTitle(), QStringLiteral("Apri database"));
        shown_folder = files->directory().absolutePath();
        files->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
        // QFileDialog's own version still runs.
        static_cast<QDialog*>(files)->accept();
    });
    w.act_open->trigger();
    // Both sides are made absolute in the same way, so only the folder itself is compared.
    QCOMPARE(shown_folder, QDir(dir.path()).absolutePath());
    QCOMPARE(w.session().path(), path);
}

// What stands at the name that Open is given.
enum class Special { fifo, dev_zero_link, folder, too_large, name_not_utf8, missing };

// Each row pairs what stands at the name with the complete message, so the reason is checked and
// not only the refusal. The size in the large file's message is 64 * 1024 * 1024 + 1 = 67108865,
// the smallest size over the limit.
void tst_open_event::refuses_what_is_not_an_event_file_data() {
    QTest::addColumn<Special>("special");
    QTest::addColumn<QString>("message");
    QTest::newRow("FIFO") << Special::fifo
                          << "Errore apertura DB: non è un file ordinario: è una FIFO (pipe)";
    QTest::newRow("/dev/zero through a link")
        << Special::dev_zero_link
        << "Errore apertura DB: non è un file ordinario: è un dispositivo";
    QTest::newRow("folder") << Special::folder
                            << "Errore apertura DB: non è un file ordinario: è una cartella";
    QTest::newRow("over 64 MiB")
        << Special::too_large
        << "Errore apertura DB: file troppo grande (67108865 byte, al massimo 64 MiB)";
    QTest::newRow("name not UTF-8")
        << Special::name_not_utf8 << "Errore apertura DB: nome del file non valido (non UTF-8)";
    QTest::newRow("missing file") << Special::missing
                                  << "Errore apertura DB: No such file or directory";
}

// Each is refused with its reason, at once, and the event that was open stays as it was.
void tst_open_event::refuses_what_is_not_an_event_file() {
    QFETCH(Special, special);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString good = write_file(
        dir, "good.tqr.json", QByteArray::fromStdString(stored_event(true, false, false).dump()));
    // Nothing exists at this name yet. Most cases below create something there, the missing file
    // leaves it empty, and the non-UTF-8 case replaces the name.
    QString bad = dir.filePath(QStringLiteral("x.tqr.json"));
    QByteArray stray; // a name QTemporaryDir cannot remove
    const QByteArray native = QFile::encodeName(bad);
    switch (special) {
    // Opening a FIFO for reading normally waits until someone opens it for writing, and here
    // nobody does.
    case Special::fifo:
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        break;
    // The link has an ordinary event name, so the refusal must come from what it points to.
    // Reading /dev/zero would never reach an end.
    case Special::dev_zero_link:
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        break;
    case Special::folder:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.tqr.json")));
        break;
    case Special::too_large: {
        // Created empty and then extended to one byte over the limit. off_t(64) makes the whole
        // product an off_t.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, off_t(64) * 1024 * 1024 + 1), 0); // sparse: no disk used
        ::close(fd);
        break;
    }
    case Special::name_not_utf8: {
        // The name is built as raw bytes and used with POSIX calls, because a QString cannot carry
        // the bytes ff and fe through unchanged. The content is a valid event, so only the name
        // can be the reason for the refusal.
        const QByteArray name = QFile::encodeName(dir.path()) + "/ev\xff\xfe.tqr.json";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        const std::string text = stored_event(true, false, false).dump();
        QCOMPARE(::write(fd, text.data(), text.size()), ssize_t(text.size()));
        ::close(fd);
        // As the file dialog hands it over: the name decoded, the stray bytes replaced.
        bad = QFile::decodeName(name);
        stray = name;
        break;
    }
    case Special::missing:
        break;
    }

    MainWindow w;
    w.open_db_file(good);
    // Away from the trial tab on which the good event opens, so an unwanted switch would be seen.
    w.tabs->setCurrentIndex(TAB_RANKING);
    const std::string before = w.session().document()->dump();
    const QByteArray good_before = tq::test::read_all(good);
    {
        // The block limits the watchdog to the one call that could hang on a FIFO or an endless
        // device.
        const tq::test::Watchdog watchdog("opening a special file");
        w.open_db_file(bad);
    }
    QCOMPARE(w.page_scan->meta_box->text(), message);
    QCOMPARE(w.session().document()->dump(), before);
    QCOMPARE(w.session().path(), good);
    QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
    // The open event's own file is compared as well: a refusal must not trigger a save of it.
    QCOMPARE(tq::test::read_all(good), good_before);
    // Removed by its raw bytes, since the decoded name no longer leads to this file.
    if (!stray.isEmpty())
        ::unlink(stray.constData());
}

// None of the modes has a write bit. 0400 lets only the owner read, and 0555 adds execute bits,
// which must not count as permission to write. The row with scanning closed shows that view-only
// does not depend on the event's stage.
void tst_open_event::read_only_file_opens_for_viewing_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("scan_closed");
    QTest::newRow("0444, scan open") << 0444 << false;
    QTest::newRow("0444, scan closed") << 0444 << true;
    QTest::newRow("0400") << 0400 << false;
    QTest::newRow("0555") << 0555 << false;
}

// No write bit for anyone: shown in full, written never, whoever runs the station (the
// check is on the mode, so it holds for root too).
void tst_open_event::read_only_file_opens_for_viewing() {
    QFETCH(int, mode);
    QFETCH(bool, scan_closed);
    QTemporaryDir dir;
    json doc = stored_event(true, scan_closed, false);
    // Added under the stored key "012", before migration; after the opening the crew is found
    // under "12".
    doc["teams"]["012"]["meta"] = json::parse(
        R"({"team":"012","data":"091125","ora_P":"093000","ora_A":"102000","punti_T":120,
            "P_skip":450,"P_extra":300,"P_CAP":40,"PSpeed":15,"km_TQ":182,"AVG":0})");
    const QString path =
        write_file(dir, "archivio.tqr.json", QByteArray::fromStdString(doc.dump()));
    // The mode is set only after the content is written, because an ordinary user could not open
    // the file for writing afterwards.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    const QByteArray before = tq::test::read_all(path);

    MainWindow w;
    w.show();
    // Attached before the opening so that its signal is counted: one change on entering view-only,
    // and a second after New at the end.
    QSignalSpy changed(&w, &MainWindow::view_only_changed);
    w.open_db_file(path);
    QVERIFY(w.is_view_only());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w.session().path(), path);
    QVERIFY(w.session().document()->at("teams").contains("12")); // migrated in memory
    QCOMPARE(w.session().document()->at("teams").at("12").at("trial").value("completed", false),
             true);

    // Shown in full.
    QCOMPARE(w.header->event_title->text(), QStringLiteral("Raduno"));
    QCOMPARE(w.header->event_date->text(), QStringLiteral("09/11/25"));
    QCOMPARE(w.header->counter->text(), QStringLiteral("002"));
    QVERIFY(criteria_widgets(w).card_accuracy->button->isChecked());
    QCOMPARE(criteria_widgets(w).card_trial->value(), 1.5);
    QCOMPARE(rows_of(trial_widgets(w).scanned_list), 1);
    QCOMPARE(text_of(trial_widgets(w).scanned_list, 0), QStringLiteral("12"));
    // A writable event at this stage would open on the trial tab; for viewing, the ranking comes
    // first even while scanning and trial are open.
    QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
    const auto columns = w._build_ranking_columns();
    QCOMPARE(columns.size(), size_t(6));
    // Two entries, one for each crew of the event.
    QCOMPARE(columns.front().second.size(), size_t(2));

    // Both sheets print.
    QTemporaryDir out;
    // The PDF goes into a second folder, so the listing of the event's folder further down still
    // shows only what the opening left there.
    const QString pdf = out.filePath(QStringLiteral("sheets.pdf"));
    {
        // The painter is declared after the printer and so is destroyed first, which finishes the
        // document. The block ends before the PDF is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(300);
        QPainter painter(&printer);
        w.print_criteria_pdf(&printer, &painter);
        printer.newPage();
        w.print_ranking_pdf(&printer, &painter);
    }
    // Where pdftotext is installed, the text of the sheets is searched for the title and a ranking
    // heading. Elsewhere the test can only check that the PDF is not empty.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Raduno")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("FinalScore")), qPrintable(printed));
    } else {
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // Nothing that writes can be reached: scanning, TRIAL recording, every FINISH.
    QVERIFY(!w.page_scan->scan_input->isEnabled());
    QVERIFY(!w.page_scan->finish_btn->isEnabled());
    QVERIFY(!trial_widgets(w).team_big->isEnabled());
    QVERIFY(!trial_widgets(w).ok_team_btn->isEnabled());
    QVERIFY(!trial_widgets(w).finish_trial_btn->isEnabled());
    QVERIFY(!criteria_widgets(w).ok_btn->isEnabled());
    QVERIFY(!criteria_widgets(w).sim_btn->isEnabled());
    for (QSpinBox* spin : {trial_widgets(w).p1, trial_widgets(w).p2, trial_widgets(w).p3,
                           trial_widgets(w).kd_penalty, trial_widgets(w).rv_penalty})
        QVERIFY(!spin->isEnabled());
    // Visiting both pages gives any refresh on a tab change the chance to enable an input again;
    // the checks after the loop show that none does.
    for (QWidget* tab : {static_cast<QWidget*>(w.page_scan), static_cast<QWidget*>(w.page_trial)})
        w.tabs->setCurrentWidget(tab);
    QVERIFY(!w.page_scan->scan_input->isEnabled());
    QVERIFY(!trial_widgets(w).team_big->isEnabled());

    // The file, its mode and its folder stay as they were: no legacy copy, no temporary file.
    QCOMPARE(tq::test::read_all(path), before);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask removes the file type bits from st_mode, leaving the permissions to compare with
    // the row's mode.
    QCOMPARE(int(st.st_mode & 0777), mode);
    // A writable event would have nomeranking.json beside it by now.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({"archivio.tqr.json"}));

    // A new event can be written again.
    w.reset_new_event();
    // View-only belongs to the opened file and not to the window, so New ends it and announces the
    // change.
    QVERIFY(!w.is_view_only());
    QCOMPARE(changed.count(), 2);
}

// The .moc file is included below because a class with Q_OBJECT is declared in this .cpp; it has
// to come after the class.
TQ_TEST_MAIN(tst_open_event)
#include "tst_open_event.moc"
