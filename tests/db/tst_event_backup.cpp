// The backup folder: a copy of the event file after every save and the stamped copies, off
// the saving thread, in order, and a failure that never stops the event.
#include "app/event_session.h"
#include "db/atomic_save.h"
#include "db/event_backup.h"
#include "db/event_file.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>

class tst_event_backup : public QObject {
    Q_OBJECT
private slots:
    void copies_after_saves_data();
    void copies_after_saves();
    void event_inside_the_backup_folder_is_not_copied_into_itself_data();
    void event_inside_the_backup_folder_is_not_copied_into_itself();
    void failure_until_a_copy_succeeds();
    void slow_disk_never_holds_the_save();
    void full_disk_mid_event();
    void session_keeps_its_backup_across_save_as();
    void cleanup();
};

namespace {

json fresh() {
    return json::parse(
        tq::test::read_all(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")))
            .toStdString());
}

void add_crew(json& doc, int crew) {
    doc["teams"][std::to_string(crew)] = {{"trial", {{"states", json::array()}}}};
    doc["scan_count"] = doc["teams"].size();
}

// The stamped copies of `name` in `folder`, oldest first.
QStringList stamped_copies(const QString& folder, const QString& name) {
    QString base = name;
    base.chop(int(qstrlen(".tqr.json")));
    QStringList found =
        QDir(folder).entryList({base + QStringLiteral(".*-*.tqr.json")}, QDir::Files, QDir::Name);
    return found;
}

// An event's writer copying into `folder`, on a clock the test moves by hand.
struct BackedUpWriter {
    QDateTime now = QDateTime(QDate(2027, 1, 2), QTime(9, 0, 0));
    EventBackup backup;
    EventWriter writer;
    explicit BackedUpWriter(const QString& folder) {
        backup.set_clock([this] { return now; });
        backup.set_folder(folder);
        writer.set_backup(&backup);
    }
};

} // namespace

void tst_event_backup::cleanup() {
    EventBackup::set_write_hook({});
}

void tst_event_backup::copies_after_saves_data() {
    // Steps: c = the event is created (CRITERIA's FINISH), o = it is opened from its file,
    // s = a scan is saved, +N = the clock moves N seconds, S = SCAN's FINISH, T = TRIAL's.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("stamped");
    QTest::newRow("creation stamps") << "c" << 1;
    QTest::newRow("scans soon after do not") << "c s s s" << 1;
    QTest::newRow("9:59 later does not") << "c +599 s" << 1;
    QTest::newRow("10 minutes later does") << "c s +600 s" << 2;
    QTest::newRow("and not again right after") << "c +600 s s +30 s" << 2;
    QTest::newRow("SCAN's FINISH does at once") << "c s +1 S" << 2;
    QTest::newRow("two in one second: one name, the later copy") << "c S" << 1;
    QTest::newRow("TRIAL's FINISH too") << "c s +1 S +1 T" << 3;
    QTest::newRow("first save after Open does") << "o s s" << 1;
    QTest::newRow("clock set back an hour") << "c s -3600 s" << 2;
}

// After each save the folder holds the event file as written; the stamped copies come with
// FINISH and at most every 10 minutes, and each opens with the crews saved by then.
void tst_event_backup::copies_after_saves() {
    QFETCH(QString, steps);
    QFETCH(int, stamped);
    QTemporaryDir event_dir, backup_dir;
    const QString path = event_dir.filePath(QStringLiteral("raduno.tqr.json"));
    BackedUpWriter backed_up(backup_dir.path());
    EventBackup& backup = backed_up.backup;
    EventWriter& writer = backed_up.writer;
    json doc = fresh();
    int crew = 100;
    for (const QString& step : steps.split(u' ')) {
        if (step == u'c') {
            writer.take_new(path);
            QVERIFY(writer.save(doc, path).ok());
        } else if (step == u'o') {
            QVERIFY(save_db_atomic(doc, path).ok());
            const QByteArray bytes = tq::test::read_all(path);
            writer.take_opened(path, bytes, identity_of_path(path));
        } else if (step == u's') {
            add_crew(doc, ++crew);
            QVERIFY(writer.save(doc, path).ok());
        } else if (step == u'S' || step == u'T') {
            doc[step == u'S' ? "scan_closed" : "trial_closed"] = true;
            QVERIFY(writer.save(doc, path).ok());
        } else {
            backed_up.now = backed_up.now.addSecs(step.toInt());
        }
        QVERIFY(backup.wait_idle(10000));
    }
    const QString copy = backup_dir.filePath(QStringLiteral("raduno.tqr.json"));
    QCOMPARE(tq::test::read_all(copy), tq::test::read_all(path));
    QCOMPARE(tq::test::crews_in_file(copy), tq::test::crews_in_file(path));
    const QStringList stamps = stamped_copies(backup_dir.path(), QStringLiteral("raduno.tqr.json"));
    QCOMPARE(stamps.size(), stamped);
    QVERIFY2(QRegularExpression(QStringLiteral("^raduno\\.\\d{8}-\\d{6}\\.tqr\\.json$"))
                 .match(stamps.constFirst())
                 .hasMatch(),
             qPrintable(stamps.constFirst()));
    for (const QString& name : stamps)
        QVERIFY2(read_event_file(backup_dir.filePath(name)).ok(), qPrintable(name));
    // Nothing else is left in the folder: no temporary file, no legacy copy.
    QCOMPARE(QDir(backup_dir.path()).entryList(QDir::Files).size(), stamped + 1);
    QTRY_COMPARE(backup.state().kind, BackupState::Kind::copied);
}

void tst_event_backup::event_inside_the_backup_folder_is_not_copied_into_itself_data() {
    QTest::addColumn<QString>("event_folder");
    QTest::newRow("the backup folder itself") << "";
    QTest::newRow("a folder below it") << "sub/rally";
    QTest::newRow("through a link to it") << "link";
}

void tst_event_backup::event_inside_the_backup_folder_is_not_copied_into_itself() {
    QFETCH(QString, event_folder);
    QTemporaryDir backup_dir;
    QTemporaryDir other;
    QString folder = backup_dir.path();
    if (event_folder == QStringLiteral("link")) {
        folder = other.filePath(QStringLiteral("here"));
        QVERIFY(QFile::link(backup_dir.path(), folder));
    } else if (!event_folder.isEmpty()) {
        folder = backup_dir.filePath(event_folder);
        QVERIFY(QDir().mkpath(folder));
    }
    const QString path = QDir(folder).filePath(QStringLiteral("raduno.tqr.json"));
    BackedUpWriter backed_up(backup_dir.path());
    EventBackup& backup = backed_up.backup;
    EventWriter& writer = backed_up.writer;
    writer.take_new(path);
    json doc = fresh();
    QVERIFY(writer.save(doc, path).ok());
    const QByteArray written = tq::test::read_all(path);
    QVERIFY(backup.wait_idle(10000));
    QTRY_COMPARE(backup.state().kind, BackupState::Kind::inside);
    QCOMPARE(tq::test::read_all(path), written);
    const QDir where(folder);
    QCOMPARE(where.entryList(QDir::Files),
             (QStringList{QStringLiteral("nomeranking.json"), QStringLiteral("raduno.tqr.json")}));
    if (!event_folder.isEmpty() && event_folder != QStringLiteral("link"))
        QCOMPARE(QDir(backup_dir.path()).entryList(QDir::Files), QStringList{});
}

// A copy that cannot be written is told with the file and the reason, the event's save
// succeeds regardless, and the next copy that succeeds clears it.
void tst_event_backup::failure_until_a_copy_succeeds() {
    QTemporaryDir event_dir, parent;
    const QString path = event_dir.filePath(QStringLiteral("raduno.tqr.json"));
    const QString folder = parent.filePath(QStringLiteral("chiavetta"));
    EventBackup backup;
    QList<BackupState> seen;
    connect(&backup, &EventBackup::state_changed, this,
            [&seen](const BackupState& state) { seen << state; });
    backup.set_folder(folder);
    EventWriter writer;
    writer.set_backup(&backup);
    writer.take_new(path);
    json doc = fresh();
    QVERIFY(writer.save(doc, path).ok());
    QTRY_COMPARE(backup.state().kind, BackupState::Kind::failed);
    QCOMPARE(backup.state().reason,
             QStringLiteral("cartella non trovata: ") + QDir::toNativeSeparators(folder));

    // The folder comes back with a folder where the copy's temporary file goes.
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(QDir().mkdir(temporary_name(target)));
    add_crew(doc, 7);
    QVERIFY(writer.save(doc, path).ok());
    QVERIFY(backup.wait_idle(10000));
    QTRY_VERIFY(backup.state().reason.startsWith(QDir::toNativeSeparators(temporary_name(target)) +
                                                 QStringLiteral(": ")));
    QCOMPARE(backup.state().kind, BackupState::Kind::failed);
    QCOMPARE(tq::test::crews_in_file(path), QStringList{QStringLiteral("7")});

    QVERIFY(QDir().rmdir(temporary_name(target)));
    add_crew(doc, 8);
    QVERIFY(writer.save(doc, path).ok());
    QTRY_COMPARE(backup.state().kind, BackupState::Kind::copied);
    QCOMPARE(tq::test::read_all(target), tq::test::read_all(path));
    // Each change of state is told once.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.last().kind, BackupState::Kind::copied);
}

// With every copy held up, saves go on at once and keep the event file whole; the copies
// follow in order once the disk answers, the newest last.
void tst_event_backup::slow_disk_never_holds_the_save() {
    QTemporaryDir event_dir, backup_dir;
    const QString path = event_dir.filePath(QStringLiteral("raduno.tqr.json"));
    QSemaphore held;
    std::atomic<int> writes{0};
    std::atomic<bool> on_saving_thread{false};
    QThread* const saving_thread = QThread::currentThread();
    EventBackup::set_write_hook([&] {
        if (QThread::currentThread() == saving_thread) {
            on_saving_thread = true;
            return;
        }
        ++writes;
        held.tryAcquire(1, 30000);
    });
    BackedUpWriter backed_up(backup_dir.path());
    EventBackup& backup = backed_up.backup;
    EventWriter& writer = backed_up.writer;
    writer.take_new(path);
    json doc = fresh();
    QVERIFY(writer.save(doc, path).ok());
    QTRY_COMPARE(writes.load(), 1); // the first copy is being written, and waits
    for (int crew = 1; crew <= 20; ++crew) {
        add_crew(doc, crew);
        QVERIFY(writer.save(doc, path).ok());
        QCOMPARE(tq::test::crews_in_file(path).size(), crew);
    }
    QVERIFY(!on_saving_thread);
    QVERIFY(!backup.wait_idle(0));
    held.release(100);
    QVERIFY(backup.wait_idle(10000));
    // The held copy (the file and its stamped copy), then the twenty saves as one copy.
    QCOMPARE(writes.load(), 3);
    QCOMPARE(tq::test::read_all(backup_dir.filePath(QStringLiteral("raduno.tqr.json"))),
             tq::test::read_all(path));
    QCOMPARE(tq::test::crews_in_file(backup_dir.filePath(
                 stamped_copies(backup_dir.path(), QStringLiteral("raduno.tqr.json")).first())),
             QStringList{});
}

// The backup folder on a 1 MiB disk that fills mid-event: the event goes on, the copy fails
// with the system's reason, and succeeds again once there is room, with the same crews.
void tst_event_backup::full_disk_mid_event() {
    QString why_not;
    const std::unique_ptr<tq::test::TestMount> disk =
        tq::test::TestMount::tmpfs("size=1m,mode=0755", &why_not);
    if (!disk)
        QSKIP(qPrintable(why_not));
    QTemporaryDir event_dir;
    const QString path = event_dir.filePath(QStringLiteral("raduno.tqr.json"));
    BackedUpWriter backed_up(disk->path());
    EventBackup& backup = backed_up.backup;
    EventWriter& writer = backed_up.writer;
    writer.take_new(path);
    json doc = fresh();
    QVERIFY(writer.save(doc, path).ok());
    // Crews with long records until the copies no longer fit: a stamped copy every 10 minutes.
    int crew = 0;
    const std::string filler(4000, 'x');
    while (backup.state().kind != BackupState::Kind::failed && crew < 400) {
        add_crew(doc, ++crew);
        doc["teams"][std::to_string(crew)]["note"] = filler;
        backed_up.now = backed_up.now.addSecs(600);
        QVERIFY(writer.save(doc, path).ok());
        QVERIFY(backup.wait_idle(10000));
        QCoreApplication::processEvents();
    }
    QCOMPARE(backup.state().kind, BackupState::Kind::failed);
    QVERIFY2(backup.state().reason.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(backup.state().reason));
    // The event itself has every crew.
    QCOMPARE(tq::test::crews_in_file(path).size(), crew);
    add_crew(doc, ++crew);
    QVERIFY(writer.save(doc, path).ok());
    QCOMPARE(tq::test::crews_in_file(path).size(), crew);
    // No temporary file is left on the full disk.
    for (const QString& name : QDir(disk->path()).entryList(QDir::Files))
        QVERIFY2(!name.contains(QStringLiteral(".tmp.")), qPrintable(name));

    // Room again: the stamped copies are moved away, and the next save's copy succeeds.
    for (const QString& name : stamped_copies(disk->path(), QStringLiteral("raduno.tqr.json")))
        QVERIFY(QFile::remove(QDir(disk->path()).filePath(name)));
    add_crew(doc, ++crew);
    QVERIFY(writer.save(doc, path).ok());
    QVERIFY(backup.wait_idle(10000));
    QTRY_COMPARE(backup.state().kind, BackupState::Kind::copied);
    const QString copy = QDir(disk->path()).filePath(QStringLiteral("raduno.tqr.json"));
    QCOMPARE(tq::test::crews_in_file(copy), tq::test::crews_in_file(path));
    QCOMPARE(tq::test::crews_in_file(copy).size(), crew);
}

// The event's session copies every save, and still does once the event continues in another
// file: the copy then has the new file's name.
void tst_event_backup::session_keeps_its_backup_across_save_as() {
    QTemporaryDir event_dir, backup_dir;
    EventBackup backup;
    backup.set_folder(backup_dir.path());
    EventSession session;
    session.set_backup(&backup);
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    QVERIFY(session
                .create(NewEvent{.title = QStringLiteral("Raduno"),
                                 .criteria = criteria,
                                 .allowed_date = QStringLiteral("091125"),
                                 .setup = {},
                                 .path = event_dir.filePath(QStringLiteral("raduno.tqr.json")),
                                 .created_at = QStringLiteral("2025-11-09T08:00:00")})
                .ok());
    const auto scan = [&session](int crew) {
        return session
            .accept_scan(QStringLiteral("%1,091125,123816,124845,54,0,183,12,0,46,263").arg(crew),
                         QStringLiteral("2025-11-09T09:00:00"))
            .ok();
    };
    QVERIFY(scan(101));
    QVERIFY(backup.wait_idle(10000));
    QCOMPARE(tq::test::crews_in_file(backup_dir.filePath(QStringLiteral("raduno.tqr.json"))),
             QStringList{QStringLiteral("101")});
    const QString other = event_dir.filePath(QStringLiteral("raduno-b.tqr.json"));
    QVERIFY(session.save_as(other).ok());
    QVERIFY(scan(102));
    QVERIFY(backup.wait_idle(10000));
    QCOMPARE(tq::test::crews_in_file(backup_dir.filePath(QStringLiteral("raduno-b.tqr.json"))),
             (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
}

TQ_TEST_CORE_MAIN(tst_event_backup)
#include "tst_event_backup.moc"
