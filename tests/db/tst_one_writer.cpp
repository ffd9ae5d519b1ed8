// One writer per event, as the operator meets it: a change that would pass one of Open's
// limits is refused whole, and a file changed by another program is never written over.
#include "app/banner.h"
#include "app/header.h"
#include "app/main_window.h"
#include "db/atomic_save.h"
#include "db/event_file.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

// Each case drives a real MainWindow through opening and scanning, then compares three things that
// must agree: what the window shows, the document in memory, and the bytes on disk.
class tst_one_writer : public QObject {
    Q_OBJECT
private slots:
    void scan_beyond_a_limit_is_refused_whole();
    void file_changed_by_another_program_is_never_written_over();
    void lock_of_a_live_station_asks_data();
    void lock_of_a_live_station_asks();
    void stale_lock_taken_over_without_a_question();
    void lock_of_another_host_forced_after_a_second_question();
};

namespace {

// The crew number fills the first three digits, padded with zeros, so crew 1 starts with "001";
// the rest is the same for every crew. A number above 999 would make the line one character
// longer.
QString crew_line(int crew) {
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
           QStringLiteral("0911251238161248450054000001830012000000046263");
}

// True only when every byte was taken. Any earlier content is cut away first.
bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The fixture event with `crews` hand-made crews numbered from 1000.
QByteArray event_with_crews(int crews) {
    json doc =
        json::parse(tq::test::read_all(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")))
                        .toStdString());
    // Numbers from 1000 up cannot meet a scanned crew, which has three digits at most, and
    // crews_on_disk uses the same border to leave them out. Their list of states is empty, so they
    // take up places in the teams object without counting as scanned.
    for (int i = 0; i < crews; ++i)
        doc["teams"][std::to_string(1000 + i)] = {{"trial", {{"states", json::array()}}}};
    return QByteArray::fromStdString(event_text(doc));
}

// Reads the file anew, so it shows what was really saved and not what the window holds. A file
// that does not read gives an empty list, which fails the comparison with the expected crews.
QStringList crews_on_disk(const QString& path) {
    const Outcome<json> doc = read_event_file(path);
    QStringList crews;
    if (doc.ok())
        for (const auto& [key, record] : doc.value()["teams"].items())
            if (QStringView(qstr(key)).toInt() < 1000)
                crews << qstr(key);
    return crews;
}

} // namespace

// A 4,999-crew event takes one more crew, which is its 5,000th; the next is refused with the
// limit's name, and neither the document nor the file changes.
void tst_one_writer::scan_beyond_a_limit_is_refused_whole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // One below the limit: 4,999 crews, with room for exactly one more.
    QVERIFY(write_file(path, event_with_crews(MAX_OBJECT_MEMBERS - 1)));
    MainWindow w;
    w.open_db_file(path);
    QCOMPARE(w.session().path(), path);
    w.on_scan(crew_line(1));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 1 OK"));
    // Only the scanned crew is counted, not the 4,999 made by hand.
    QCOMPARE(w.session().scan_count(), 1);
    // Taken after the accepted scan, so the refused one is measured against a state that already
    // holds crew 1, both in memory and on disk.
    const std::string before = w.session().document()->dump();
    const QByteArray on_disk = tq::test::read_all(path);

    // This crew would be the 5,001st member.
    w.on_scan(crew_line(2));
    const QString refusal = QStringLiteral("Limite raggiunto: un oggetto con oltre 5000 membri");
    QCOMPARE(w.scan_banner->text(), refusal);
    QCOMPARE(w.scan_banner->kind(), BannerKind::refused);
    QCOMPARE(w.page_scan->meta_box->text(), refusal);
    // The text of the whole document is compared, so a half-finished change left in any part of it
    // would show, not just an extra team.
    QCOMPARE(w.session().document()->dump(), before);
    QCOMPARE(w.session().scan_count(), 1);
    QCOMPARE(w.header->counter->text(), QStringLiteral("001"));
    QVERIFY(tq::test::read_all(path) == on_disk);
    // Nothing was lost from the file, so a refused scan must not turn the status into an unsaved
    // one.
    QVERIFY(w.header->save_status->text().startsWith(QStringLiteral("Salvato ")));
    // The file the station wrote opens, with every crew it showed as saved.
    QCOMPARE(crews_on_disk(path), QStringList{QStringLiteral("1")});
    // Scanning the same crew again is refused as before, not as a limit.
    w.on_scan(crew_line(1));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 1 già scansionato"));
}

void tst_one_writer::file_changed_by_another_program_is_never_written_over() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, event_with_crews(0)));
    MainWindow w;
    w.open_db_file(path);
    w.on_scan(crew_line(101));
    w.on_scan(crew_line(102));
    QCOMPARE(crews_on_disk(path), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));

    // Another program puts its own version of the event in place.
    json theirs = read_event_file(path).value();
    // Their version differs both ways: it lacks 102, which the station has, and holds 201, which
    // the station has not. Writing over it or merging the two would change it visibly.
    theirs["teams"].erase("102");
    theirs["teams"]["201"] = theirs["teams"]["101"];
    // Written under another name and then moved into place, so the station meets a different file
    // at its path. The old one is removed first because QFile::rename does not replace an existing
    // file.
    QVERIFY(save_db_atomic(theirs, path + QStringLiteral(".theirs")));
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(path + QStringLiteral(".theirs"), path));
    const QByteArray their_bytes = tq::test::read_all(path);

    const QString refusal =
        QStringLiteral("NON SALVATO: il file è stato cambiato da un altro programma");
    // Two scans, because the first refusal must not make the station accept the new file as its
    // own and write over it at the second.
    for (int crew : {103, 104}) {
        w.on_scan(crew_line(crew));
        QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM %1 NON SALVATO").arg(crew));
        QCOMPARE(w.header->save_status->text(), refusal);
        QVERIFY(tq::test::read_all(path) == their_bytes);
    }
    // The station keeps every crew it took, in memory.
    QCOMPARE(w.session().scan_count(), 4);
    // 103 and 104 were refused by the disk only; they are in the document beside the two saved
    // earlier.
    for (const char* crew : {"101", "102", "103", "104"})
        QVERIFY(w.session().document()->at("teams").contains(crew));

    // The way out: File ▸ "Save as…", right after "Export results…"; the event continues in
    // the new file, and the other program's file is left as it is.
    QStringList entries;
    for (QAction* a : w.menu_bar->actions().constFirst()->menu()->actions())
        entries << a->text();
    // A missing "Save as…" gives -1, which the right side, at least 0, cannot equal.
    QCOMPARE(entries.indexOf(QStringLiteral("Save as…")),
             entries.indexOf(QStringLiteral("Export results…")) + 1);
    // Given without a suffix; the session's path below shows that ".tqr.json" is added.
    const QString elsewhere = dir.filePath(QStringLiteral("raduno-b"));
    QString dialog_title;
    // Set up before the action is triggered, because a modal dialog holds up that call until it is
    // closed. The locals captured by reference are still alive then.
    tq::test::answer_next_modal([&](QWidget* dialog) {
        dialog_title = dialog->windowTitle();
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        files->selectFile(elsewhere);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(files)->accept();
    });
    w.act_save_as->trigger();
    QCOMPARE(dialog_title, QStringLiteral("Salva evento con nome"));
    const QString saved_as = elsewhere + QStringLiteral(".tqr.json");
    QCOMPARE(w.session().path(), saved_as);
    QVERIFY(w.header->save_status->text().startsWith(QStringLiteral("Salvato ")));
    w.on_scan(crew_line(105));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 105 OK"));
    // The new file gets all the crews in memory, including 103 and 104, which no earlier save had
    // written, and 105 shows that saving works again.
    QCOMPARE(crews_on_disk(saved_as),
             (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                          QStringLiteral("104"), QStringLiteral("105")}));
    QVERIFY(tq::test::read_all(path) == their_bytes);
}

void tst_one_writer::lock_of_a_live_station_asks_data() {
    // The answer is the label of the button to press, and the test branches on the same word.
    QTest::addColumn<QString>("answer");
    QTest::newRow("Yes: view-only") << "Yes";
    QTest::newRow("No: nothing opened") << "No";
}

// Another station of this host holds the event: asked, and never written by this one.
void tst_one_writer::lock_of_a_live_station_asks() {
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, event_with_crews(0)));
    const QByteArray before = tq::test::read_all(path);
    // The lock is held by the test's own process, which is running on this host, so it cannot
    // count as stale. It stays held until the end of the slot.
    QLockFile other(path + QStringLiteral(".lock"));
    QVERIFY(other.tryLock(0));
    // The hour in the question is the lock file's time of change, so it is read here before the
    // window opens.
    const QString since =
        QFileInfo(path + QStringLiteral(".lock")).lastModified().toString(QStringLiteral("HH:mm"));

    MainWindow w;
    tq::test::SeenBox asked;
    // Queued before the opening, which asks its question before it returns.
    tq::test::answer_next_message_box(answer, &asked);
    w.open_db_file(path);
    QVERIFY(asked.seen);
    QCOMPARE(asked.text, QStringLiteral("Evento già aperto da un'altra stazione (%1, dalle %2). "
                                        "Aprire in sola lettura?")
                             .arg(QSysInfo::machineHostName(), since));
    // After "No" there is no document, so the checks below, which look into it, must not be
    // reached.
    if (answer == QStringLiteral("No")) {
        QVERIFY(!w.session().document());
        QVERIFY(tq::test::read_all(path) == before);
        return;
    }
    QCOMPARE(w.session().path(), path);
    QVERIFY(w.is_view_only());
    QCOMPARE(w.header->save_status->text(), QStringLiteral("SOLA LETTURA"));
    QVERIFY2(w.header->save_status->toolTip().contains(QStringLiteral("altra stazione")),
             qPrintable(w.header->save_status->toolTip()));
    // View-only stops a scan before the document: the crew is missing in memory as well as on
    // disk.
    w.on_scan(crew_line(5));
    QVERIFY(!w.session().document()->at("teams").contains("5"));
    QVERIFY(tq::test::read_all(path) == before); // not even the migration is written
}

void tst_one_writer::stale_lock_taken_over_without_a_question() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, event_with_crews(0)));
    // A child that ends at once and is then waited for leaves a process number that belonged to a
    // real process and is no longer running. _exit skips the cleanup inherited from the parent,
    // which must not run twice.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The layout QLockFile writes: process number, program name and host, one per line. The host
    // must be this one, since only here can the number be found to be dead.
    QVERIFY(write_file(path + QStringLiteral(".lock"), QByteArray::number(gone) + "\ntq-ranking\n" +
                                                           QSysInfo::machineHostName().toUtf8() +
                                                           "\n"));
    MainWindow w;
    tq::test::SeenBox asked;
    // No question is expected. The answer is there so that an unwanted one would be recorded and
    // closed instead of leaving the test waiting.
    tq::test::answer_next_message_box(QStringLiteral("No"), &asked);
    w.open_db_file(path);
    QVERIFY(!asked.seen);
    // The unused answer is dropped, or it would remain for a later box.
    tq::test::forget_pending_answers();
    QVERIFY(!w.is_view_only());
    w.on_scan(crew_line(5));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 5 OK"));
    // A second lock object on the same file, which fails while the station holds it. With a wait
    // of 0 it answers at once.
    QLockFile probe(path + QStringLiteral(".lock"));
    QVERIFY(!probe.tryLock(0)); // held by this station now
    // Opened again here, the event keeps its own lock and nothing is asked.
    tq::test::answer_next_message_box(QStringLiteral("No"), &asked);
    w.open_db_file(path);
    QVERIFY(!asked.seen);
    tq::test::forget_pending_answers();
    QVERIFY(!w.is_view_only());
    // Opening the event again must not let go of the lock on the way.
    QVERIFY(!probe.tryLock(0));
}

void tst_one_writer::lock_of_another_host_forced_after_a_second_question() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, event_with_crews(0)));
    // The lock names another host, so whether process 4242 still runs cannot be found out from
    // here; the operator has to decide.
    QVERIFY(write_file(path + QStringLiteral(".lock"), "4242\ntq-ranking\npc-giuria\n"));
    MainWindow w;
    tq::test::SeenBox first, second;
    tq::test::answer_next_modal([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        first.text = box->text();
        QStringList buttons;
        for (QAbstractButton* b : box->buttons())
            buttons << b->text().remove(u'&');
        // The title field of this record holds the button labels joined by commas, not the
        // window's title. The check on first.title below relies on that.
        first.title = buttons.join(u',');
        // The answer to the second question is queued before the click that brings that question
        // up; afterwards could be too late, as the click may not return until it is answered.
        tq::test::answer_next_message_box(QStringLiteral("Yes"), &second);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Forzare l'apertura"))
                b->click();
    });
    w.open_db_file(path);
    // Only the start is compared, because the time that follows depends on when the lock was
    // written.
    QVERIFY2(first.text.startsWith(
                 QStringLiteral("Evento già aperto da un'altra stazione (pc-giuria, dalle ")),
             qPrintable(first.text));
    QVERIFY2(first.title.contains(QStringLiteral("Forzare l'apertura")), qPrintable(first.title));
    QVERIFY(second.seen);
    QCOMPARE(second.title, QStringLiteral("Forzare l'apertura"));
    QVERIFY(!w.is_view_only());
    // The first line is now this process's number in place of 4242: the lock was taken over and
    // not merely ignored, so other stations will find this one as the holder.
    const QByteArray lock = tq::test::read_all(path + QStringLiteral(".lock"));
    QVERIFY2(lock.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'),
             lock.constData());
}

TQ_TEST_MAIN(tst_one_writer)
#include "tst_one_writer.moc"
