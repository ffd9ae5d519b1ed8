// File ▸ "Backup folder…" as the operator meets it: the folder chosen and kept, a copy after
// each scan, and a backup that fails shown amber without stopping the event.
#include "app/banner.h"
#include "app/corrections_controller.h"
#include "app/header.h"
#include "app/main_window.h"
#include "db/atomic_save.h"
#include "db/event_file.h"
#include "db/event_journal.h"
#include "support/dialogs.h"
#include "support/test_env.h"
#include "ui/station_settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

class tst_backup_folder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chosen_from_the_file_menu();
    void failure_is_amber_and_the_event_goes_on();
    void full_backup_disk_turns_amber_and_back();
    void status_order_data();
    void status_order();
    void event_inside_the_backup_folder_is_said();
    void backup_holds_the_journal();
    void backup_journal_that_cannot_be_written_is_amber();
};

namespace {

QString crew_line(int crew) {
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
           QStringLiteral("0911251238161248450054000001830012000000046263");
}

QByteArray fresh_event() {
    return tq::test::read_all(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")));
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QAction* file_entry(MainWindow& w, const QString& text) {
    for (QAction* a : w.menu_bar->actions().constFirst()->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Types a crew's line into the scan box and presses Enter, as the scanner does.
void scan(MainWindow& w, int crew) {
    auto* input = w.findChild<QLineEdit*>(QStringLiteral("scanInput"));
    QVERIFY(input);
    input->setText(crew_line(crew));
    QTest::keyClick(input, Qt::Key_Return);
}

QLabel* save_status(MainWindow& w) {
    return w.findChild<QLabel*>(QStringLiteral("saveStatus"));
}

// An event file in a folder of its own, opened in a window.
struct OpenEvent {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    std::unique_ptr<MainWindow> w;
    OpenEvent() {
        write_file(path, fresh_event());
        w = std::make_unique<MainWindow>();
        w->open_db_file(path);
    }
};

} // namespace

void tst_backup_folder::init() {
    station_settings().remove(QStringLiteral("backup_folder"));
}

void tst_backup_folder::cleanup() {
    tq::test::forget_pending_answers();
}

void tst_backup_folder::chosen_from_the_file_menu() {
    OpenEvent event;
    MainWindow& w = *event.w;
    QCOMPARE(w.session().path(), event.path);
    QStringList entries;
    for (QAction* a : w.menu_bar->actions().constFirst()->menu()->actions())
        entries << a->text();
    QCOMPARE(entries.indexOf(QStringLiteral("Backup folder…")),
             entries.indexOf(QStringLiteral("Save as…")) + 1);

    QTemporaryDir usb;
    QString title;
    tq::test::answer_next_modal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        QCOMPARE(files->fileMode(), QFileDialog::Directory);
        files->selectFile(usb.path());
        static_cast<QDialog*>(files)->accept();
    });
    file_entry(w, QStringLiteral("Backup folder…"))->trigger();
    QCOMPARE(title, QStringLiteral("Cartella di backup"));
    QCOMPARE(station_settings().value(QStringLiteral("backup_folder")).toString(), usb.path());
    // The event as last saved is copied at once, each scan after it.
    const QString copy = QDir(usb.path()).filePath(QStringLiteral("raduno.tqr.json"));
    QTRY_COMPARE(tq::test::read_all(copy), tq::test::read_all(event.path));
    scan(w, 101);
    scan(w, 102);
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 102 OK"));
    QTRY_COMPARE(tq::test::crews_in_file(copy),
                 (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    QVERIFY(save_status(w)->text().startsWith(QStringLiteral("Salvato ")));
    QVERIFY2(save_status(w)->toolTip().contains(QStringLiteral("Backup: ") +
                                                QDir::toNativeSeparators(usb.path())),
             qPrintable(save_status(w)->toolTip()));

    // A station started later takes the folder from the settings.
    w.close();
    event.w.reset();
    event.w = std::make_unique<MainWindow>();
    event.w->open_db_file(event.path);
    scan(*event.w, 103);
    QTRY_COMPARE(tq::test::crews_in_file(copy).size(), 3);

    // Asked again, the copies can be switched off.
    tq::test::SeenBox asked;
    tq::test::answer_next_message_box(QStringLiteral("Nessun backup"), &asked);
    file_entry(*event.w, QStringLiteral("Backup folder…"))->trigger();
    QVERIFY(asked.seen);
    QCOMPARE(asked.text, QStringLiteral("Ogni salvataggio è copiato anche in:\n") +
                             QDir::toNativeSeparators(usb.path()));
    QCOMPARE(station_settings().value(QStringLiteral("backup_folder")).toString(), QString());
    scan(*event.w, 104);
    QCOMPARE(tq::test::crews_in_file(event.path).size(), 4);
    QVERIFY(event.w->findChild<EventBackup*>()->wait_idle(10000));
    QCOMPARE(tq::test::crews_in_file(copy).size(), 3);
    QVERIFY(!save_status(*event.w)->toolTip().contains(QStringLiteral("Backup:")));
}

// The backup disk is gone: the scans are taken and saved, the status is amber with the
// reason, and back to "Salvato" once a copy succeeds.
void tst_backup_folder::failure_is_amber_and_the_event_goes_on() {
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("chiavetta"));
    station_settings().setValue(QStringLiteral("backup_folder"), folder);
    OpenEvent event;
    MainWindow& w = *event.w;
    QLabel* status = save_status(w);
    scan(w, 101);
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 101 OK"));
    const QString amber = QStringLiteral("BACKUP NON RIUSCITO: cartella non trovata: ") +
                          QDir::toNativeSeparators(folder);
    QTRY_COMPARE(status->text(), amber);
    QVERIFY(status->property("warning").toBool());
    QVERIFY(!status->property("failed").toBool());
    scan(w, 102);
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 102 OK"));
    QCOMPARE(w.scan_banner->kind(), BannerKind::accepted);
    QCOMPARE(tq::test::crews_in_file(event.path),
             (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    QVERIFY(w.findChild<EventBackup*>()->wait_idle(10000));
    QTRY_COMPARE(status->text(), amber);

    QVERIFY(QDir().mkpath(folder));
    scan(w, 103);
    QTRY_VERIFY2(status->text().startsWith(QStringLiteral("Salvato ")), qPrintable(status->text()));
    QVERIFY(!status->property("warning").toBool());
    QCOMPARE(
        tq::test::crews_in_file(QDir(folder).filePath(QStringLiteral("raduno.tqr.json"))).size(),
        3);
}

// The backup folder on a 1 MiB tmpfs that fills mid-event: every scan is taken and saved,
// the status turns amber with the system's reason, and back once there is room again; the
// copy then opens with the same crews as the event file.
void tst_backup_folder::full_backup_disk_turns_amber_and_back() {
    QString why_not;
    const std::unique_ptr<tq::test::TestMount> disk =
        tq::test::TestMount::tmpfs("size=1m,mode=0755", &why_not);
    if (!disk)
        QSKIP(qPrintable(why_not));
    station_settings().setValue(QStringLiteral("backup_folder"), disk->path());
    OpenEvent event;
    MainWindow& w = *event.w;
    QLabel* status = save_status(w);
    auto* backup = w.findChild<EventBackup*>();
    scan(w, 1);
    QVERIFY(backup->wait_idle(10000));
    QTRY_VERIFY2(status->text().startsWith(QStringLiteral("Salvato ")), qPrintable(status->text()));
    // Another program fills the disk but for a few kilobytes.
    const QString filler = QDir(disk->path()).filePath(QStringLiteral("riempitivo"));
    {
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    QFile::resize(filler, QFileInfo(filler).size() - 16 * 1024);
    int crew = 1;
    while (crew < 60 && !status->text().startsWith(QStringLiteral("BACKUP NON RIUSCITO: "))) {
        scan(w, ++crew);
        QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM %1 OK").arg(crew));
        QVERIFY(backup->wait_idle(10000));
        QCoreApplication::processEvents();
    }
    QVERIFY2(status->text().endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(status->text()));
    QVERIFY(status->property("warning").toBool());
    scan(w, ++crew);
    QCOMPARE(tq::test::crews_in_file(event.path).size(), crew);

    QVERIFY(QFile::remove(filler));
    scan(w, ++crew);
    QTRY_VERIFY2(status->text().startsWith(QStringLiteral("Salvato ")), qPrintable(status->text()));
    QVERIFY(!status->property("warning").toBool());
    // The copy queued while the disk was full may have been the one that turned the status
    // back; the last crew's copy follows it.
    QVERIFY(backup->wait_idle(10000));
    const QString copy = QDir(disk->path()).filePath(QStringLiteral("raduno.tqr.json"));
    QCOMPARE(tq::test::crews_in_file(copy), tq::test::crews_in_file(event.path));
    QCOMPARE(tq::test::crews_in_file(copy).size(), crew);
}

void tst_backup_folder::status_order_data() {
    QTest::addColumn<bool>("event_saved");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the event's own failure first") << false << "NON SALVATO: ";
    QTest::newRow("then the backup's") << true << "BACKUP NON RIUSCITO: ";
}

// Both failing, the event's failure is the one shown.
void tst_backup_folder::status_order() {
    QFETCH(bool, event_saved);
    QFETCH(QString, shown);
    QTemporaryDir parent;
    station_settings().setValue(QStringLiteral("backup_folder"),
                                parent.filePath(QStringLiteral("gone")));
    OpenEvent event;
    MainWindow& w = *event.w;
    scan(w, 101);
    QVERIFY(w.findChild<EventBackup*>()->wait_idle(10000));
    QTRY_VERIFY(save_status(w)->text().startsWith(QStringLiteral("BACKUP NON RIUSCITO: ")));
    if (!event_saved)
        QVERIFY(QDir().mkdir(temporary_name(event.path)));
    scan(w, 102);
    QCoreApplication::processEvents();
    QVERIFY2(save_status(w)->text().startsWith(shown), qPrintable(save_status(w)->text()));
    QCOMPARE(save_status(w)->property("failed").toBool(), !event_saved);
    QCOMPARE(save_status(w)->property("warning").toBool(), event_saved);
}

void tst_backup_folder::event_inside_the_backup_folder_is_said() {
    OpenEvent event;
    station_settings().setValue(QStringLiteral("backup_folder"), event.dir.path());
    event.w = std::make_unique<MainWindow>();
    event.w->open_db_file(event.path);
    scan(*event.w, 101);
    QLabel* status = save_status(*event.w);
    QTRY_VERIFY2(status->toolTip().contains(QStringLiteral(
                     "(il file dell'evento è nella cartella di backup: nessuna copia)")),
                 qPrintable(status->toolTip()));
    QVERIFY(status->text().startsWith(QStringLiteral("Salvato ")));
    QCOMPARE(QDir(event.dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files),
             (QStringList{QStringLiteral("nomeranking.json"), QStringLiteral("raduno.tqr.json")}));
}

// The backup folder holds the journal beside the copy: after every change of a sequence
// (scans, a void and its undo, a late crew admitted, a line cut short in the copy, a new
// journal) the companion's check accepts the copy as it accepts the event file.
void tst_backup_folder::backup_holds_the_journal() {
    QTemporaryDir usb;
    station_settings().setValue(QStringLiteral("backup_folder"), usb.path());
    OpenEvent event;
    MainWindow& w = *event.w;
    auto* backup = w.findChild<EventBackup*>();
    const QString copy = QDir(usb.path()).filePath(QStringLiteral("raduno.tqr.json"));
    const QString journal = journal_path(event.path);
    const QString copied_journal = journal_path(copy);
    EventSession& session = *w.findChild<EventSession*>();
    int changes = 0;
    const auto check = [&](const char* step) {
        QVERIFY2(backup->wait_idle(10000), step);
        QCoreApplication::processEvents();
        QCOMPARE(verify_event_journal(event.path).message,
                 QStringLiteral("OK: %1 changes, file and journal agree").arg(changes));
        QVERIFY2(verify_event_journal(copy).message == verify_event_journal(event.path).message,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step),
                                                         verify_event_journal(copy).message)));
        QCOMPARE(tq::test::read_all(copied_journal), tq::test::read_all(journal));
        QCOMPARE(tq::test::read_all(copy), tq::test::read_all(event.path));
        QVERIFY2(save_status(w)->text().startsWith(QStringLiteral("Salvato ")),
                 qPrintable(save_status(w)->text()));
    };
    for (int crew : {101, 102, 103}) {
        scan(w, crew);
        ++changes;
        check("scan");
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(session.void_crew(QStringLiteral("102"), QStringLiteral("doppio"), {}).ok());
    ++changes;
    check("void");
    if (QTest::currentTestFailed())
        return;
    const std::optional<UndoTarget> undo = w.corrections->journal().last_undoable();
    QVERIFY(undo);
    QVERIFY(session.undo(*undo, {}).ok());
    ++changes;
    check("undo");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(session
                .admit(QStringLiteral("104101125") + crew_line(0).mid(9), local_timestamp_now(),
                       QStringLiteral("data del dispositivo errata"))
                .ok());
    ++changes;
    check("admit");
    if (QTest::currentTestFailed())
        return;

    // A copy whose last line was cut short (the backup disk pulled out mid-write) is finished
    // with the rest of that line and the lines after it.
    {
        const qint64 size = QFileInfo(copied_journal).size();
        QVERIFY(QFile::resize(copied_journal, size - 40));
    }
    scan(w, 105);
    ++changes;
    check("scan after a cut line");
    if (QTest::currentTestFailed())
        return;

    // A new journal: the copy's journal is the new one, whole.
    QVERIFY(w.corrections->journal().start_new(event.path, *w.session().document()).ok());
    changes = 0;
    scan(w, 106);
    ++changes;
    check("scan in a new journal");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tq::test::crews_in_file(copy).size(), 6);
}

// The backup's journal cannot be written (a folder holds its name): amber with the reason,
// the event saved and journaled all the same.
void tst_backup_folder::backup_journal_that_cannot_be_written_is_amber() {
    QTemporaryDir usb;
    station_settings().setValue(QStringLiteral("backup_folder"), usb.path());
    QVERIFY(QDir(usb.path()).mkdir(QStringLiteral("raduno.tqr.journal")));
    OpenEvent event;
    MainWindow& w = *event.w;
    scan(w, 101);
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 101 OK"));
    QVERIFY(w.findChild<EventBackup*>()->wait_idle(10000));
    QTRY_VERIFY2(save_status(w)->text().startsWith(QStringLiteral("BACKUP NON RIUSCITO: ")),
                 qPrintable(save_status(w)->text()));
    QVERIFY(save_status(w)->property("warning").toBool());
    QCOMPARE(tq::test::crews_in_file(event.path), QStringList{QStringLiteral("101")});
    QCOMPARE(verify_event_journal(event.path).message,
             QStringLiteral("OK: 1 changes, file and journal agree"));
}

TQ_TEST_MAIN(tst_backup_folder)
#include "tst_backup_folder.moc"
