// Hostile conditions around the open event in the window: broken and odd files opened over
// it, its folder deleted, its disk full. The event in memory is never lost, and the next
// save that can be written writes all of it.

#include "app/header.h"
#include "app/main_window.h"
#include "db/atomic_save.h"
#include "db/migration.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/mount.h>
#include <unistd.h>

// Qt Test runs the private slots as tests in the order declared, and a slot ending in _data fills
// the table that its namesake runs through row by row. The window, the session and the files are
// built inside the test functions, so a row starts from a fresh temporary folder.
class tst_hostile_window : public QObject {
    Q_OBJECT
private slots:
    void hostile_meta_line_leaves_the_open_event_data();
    void hostile_meta_line_leaves_the_open_event();
    void broken_file_leaves_the_open_event_data();
    void broken_file_leaves_the_open_event();
    void odd_file_opens_and_every_tab_shows_it_data();
    void odd_file_opens_and_every_tab_shows_it();
    void event_folder_deleted_while_open();
    void disk_full_during_a_save();
};

namespace {

// The fixed-width form of a crew line, 49 characters long: the first three are the team, and the
// four starting at index 21 are punti_T, here 0054.
const QString EXAMPLE = QStringLiteral("0010911251238161248450054000001830012000000046263");

// Puts the crew number, padded to three digits, in place of the first three characters of the
// example: crew 2 gives 002 followed by the rest. A number above 999 would lengthen the line past
// 49 characters.
QString crew_line(int crew) {
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) + EXAMPLE.mid(3);
}

// Read from the test data at the time of the call, so a caller can alter its copy without touching
// what the next one gets.
QByteArray fresh_event() {
    return tq::test::read_all(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")));
}

// Replaces what the file held. A short write counts as failure, so a test cannot go on with a
// partly written input.
bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Makes a damaged or odd event by one edit of the fresh one. The first match alone is replaced and
// the rest stays byte for byte; the pattern has to occur in the data file, which the assertion
// checks in debug builds. The result need not be valid JSON.
QByteArray with(const char* from, const QByteArray& to) {
    QByteArray b = fresh_event();
    const qsizetype at = b.indexOf(from);
    Q_ASSERT(at >= 0);
    return b.replace(at, qsizetype(qstrlen(from)), to);
}

// The crews of the event file at `path`, or "unreadable".
QString crews_on_disk(const QString& path) {
    // Goes through the same parser as Open, so a file cut short by a failed save would show up as
    // "unreadable" instead of as a shorter list of crews.
    const Outcome<json> doc = parse_event_file(tq::test::read_all(path));
    if (!doc.ok())
        return QStringLiteral("unreadable");
    QStringList crews;
    // The keys are joined in the order the document holds them, so the expected strings depend on
    // the order in which crews were added.
    for (const auto& [key, record] : doc.value()["teams"].items())
        crews << qstr(key);
    return crews.join(u',');
}

} // namespace

void tst_hostile_window::hostile_meta_line_leaves_the_open_event_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    // Stopped by the length check: the message reports the length and does not repeat the 10000
    // characters.
    QTest::newRow("10 000 characters")
        << QString(10000, u'1') << "ERRORE: META incompleto: attesi 49 char, ricevuti 10000";
    // Exactly 49 characters, so the line passes the length check and fails on its first field. The
    // three NULs of the team are spelled out as code points, since raw ones would be invisible in
    // the message.
    QTest::newRow("NUL bytes") << QString(49, QChar(0))
                               << "ERRORE: campo team non valido: '<U+0000><U+0000><U+0000>'";
    // Arabic-Indic digits for 0054. Four characters replace four, so the length stays 49 and the
    // refusal has to come from the digit check; QChar::isDigit alone would accept them.
    QTest::newRow("non-ASCII digits")
        << QString(EXAMPLE).replace(21, 4, QString::fromUtf8("٠٠٥٤"))
        << QString::fromUtf8("ERRORE: campo punti_T non numerico: '٠٠٥٤'");
    // 4294967296 is 2 to the power 32, which cut down to 32 bits would become a plausible 0. The
    // delimited form is used because it leaves room for ten digits.
    QTest::newRow("number beyond int")
        << QStringLiteral("2,091125,123816,124845,54,0,4294967296,12,0,46,263")
        << "ERRORE: campo P_extra non numerico: '4294967296'";
}

void tst_hostile_window::hostile_meta_line_leaves_the_open_event() {
    QFETCH(QString, line);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, fresh_event()));
    MainWindow w;
    w.open_db_file(path);
    // One good crew first, so that the hostile line has a record, a count and a saved file to
    // damage.
    w.on_scan(crew_line(1));
    // Both snapshots are taken after the good scan. Memory and disk are compared separately,
    // because a refused line could change one without the other.
    const std::string before = w.session().document()->dump();
    const QByteArray on_disk = tq::test::read_all(path);

    w.on_scan(line);
    QCOMPARE(w.page_scan->meta_box->text(), message);
    QCOMPARE(w.session().document()->dump(), before);
    QCOMPARE(tq::test::read_all(path), on_disk);
    QCOMPARE(w.session().scan_count(), 1);
    QCOMPARE(w.header->counter->text(), QStringLiteral("001"));
}

void tst_hostile_window::broken_file_leaves_the_open_event_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // C3 opens a two-byte UTF-8 sequence, and 28 is not a valid second byte.
    QTest::newRow("invalid UTF-8")
        << with("Raduno", "Rad\xC3\x28uno") << "Errore apertura DB: JSON non valido alla riga ";
    // A parser that recursed once per bracket would exhaust the stack here, so the refusal has to
    // come from the depth limit while reading.
    QTest::newRow("nesting a million deep")
        << (QByteArray("{\"teams\":") + QByteArray(1000000, '['))
        << "Errore apertura DB: annidamento oltre 64 livelli";
    // 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308.
    QTest::newRow("number out of range") << with("\"scan_count\": 0", "\"scan_count\": 1e400")
                                         << "Errore apertura DB: JSON non valido alla riga ";
    QTest::newRow("cut in the middle")
        << fresh_event().left(300) << "Errore apertura DB: JSON non valido alla riga ";
    // 9b is a UTF-8 continuation byte and cannot start a character, so the very first byte is
    // already wrong, whatever the size of the file.
    QTest::newRow("50 MB that is not JSON")
        << QByteArray(50 * 1024 * 1024, '\x9b') << "Errore apertura DB: JSON non valido alla riga ";
    // Empty bytes are the signal to the test to create a folder under the file's name. The rest of
    // the message comes from the failure itself, so the row gives just its beginning.
    QTest::newRow("a folder, not a file") << QByteArray() << "Errore apertura DB: ";
}

void tst_hostile_window::broken_file_leaves_the_open_event() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(good, fresh_event()));
    QString bad = dir.filePath(QStringLiteral("bad.tqr.json"));
    // The folder carries the file's exact name, so the path exists and the failure happens on
    // opening or reading it.
    if (bytes.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bad.tqr.json")));
    else
        QVERIFY(write_file(bad, bytes));

    MainWindow w;
    w.open_db_file(good);
    w.on_scan(crew_line(1));
    QCOMPARE(w.session().scan_count(), 1);
    // A tab other than SCAN is chosen before the failed open, so that a jump to another page would
    // be noticed.
    w.tabs->setCurrentIndex(TAB_RANKING);
    const std::string before = w.session().document()->dump();
    const QByteArray on_disk = tq::test::read_all(good);

    w.open_db_file(bad);
    const QString shown = w.page_scan->meta_box->text();
    // The rows give beginnings, as the line number in the message varies. The failure output is
    // cut to 200 characters in case the message quotes a huge input.
    QVERIFY2(shown.startsWith(message), qPrintable(shown.left(200)));
    // The prefix by itself would tell the operator nothing; a reason has to follow it.
    QVERIFY(shown.size() > QStringLiteral("Errore apertura DB: ").size());
    QCOMPARE(w.session().document()->dump(), before);
    // A failed open must not leave the session pointing at the bad path, or the next save would go
    // there.
    QCOMPARE(w.session().path(), good);
    QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
    QCOMPARE(w.header->event_title->text(), QString::fromUtf8("Raduno Città"));
    QCOMPARE(tq::test::read_all(good), on_disk);
}

void tst_hostile_window::odd_file_opens_and_every_tab_shows_it_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    const QString city = QString::fromUtf8(" Città");
    // Crew 7 holds values at the edges: 2147483647 is the largest int, so adding 1 to it
    // overflows, and 9223372036854775807 is the largest 64-bit signed integer. The keys "7" and
    // "007" are distinct in JSON though they read as the same number, "007" has an empty record,
    // and crew 8 has states without points.
    const QByteArray crews = "\"teams\": {\"7\": {\"meta\": {\"punti_T\": 2147483647, \"P_skip\": "
                             "2147483647, \"ora_P\": \"000000\", \"ora_A\": \"235959\", \"km_TQ\": "
                             "9e18, \"AVG\": 1e-300}, \"trial\": {\"points\": [9.2e18, -9.2e18, "
                             "9223372036854775807]}, \"scanned_at\": \"x\"}, \"007\": {}, \"8\": "
                             "{\"trial\": {\"states\": [4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4]}}}";
    QTest::newRow("a thousand obstacles") << with("\"n\": 3", "\"n\": 1000") << "Raduno" + city;
    QTest::newRow("negative obstacles") << with("\"n\": 3", "\"n\": -5") << "Raduno" + city;
    QTest::newRow("weight of a million")
        << with("\"weight\": 1.25", "\"weight\": 1e6") << "Raduno" + city;
    // 18446744073709551615 is 2 to the power 64 minus 1: it fits an unsigned 64-bit integer, and
    // adding 1 would wrap it to 0.
    QTest::newRow("count at the 64-bit bound")
        << with("\"scan_count\": 0", "\"scan_count\": 18446744073709551615") << "Raduno" + city;
    // Nineteen nines exceed the largest signed 64-bit integer, about 9.22e18, yet still fit an
    // unsigned one.
    QTest::newRow("attempt points beyond int")
        << with("100,", "9999999999999999999,") << "Raduno" + city;
    QTest::newRow("penalties out of range")
        << with("\"kd_penalty\": 1", "\"kd_penalty\": -9e18") << "Raduno" + city;
    QTest::newRow("extreme crews") << with("\"teams\": {}", crews) << "Raduno" + city;
    // The title is expected back character for character, with its tags neither removed nor
    // escaped.
    QTest::newRow("markup in the title")
        << with("Raduno", "<b>Raduno</b><img src=x>") << "<b>Raduno</b><img src=x>" + city;
    // The file holds the six-character JSON escape, which parsing turns into a real NUL. The
    // expected title is put together around QChar(0), so a title cut at the NUL fails the
    // comparison.
    QTest::newRow("NUL in the title")
        << with("Raduno", "Rad\\u0000uno") << QStringLiteral("Rad") + QChar(0) + "uno" + city;
}

void tst_hostile_window::odd_file_opens_and_every_tab_shows_it() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.tqr.json"));
    QVERIFY(write_file(path, bytes));

    MainWindow w;
    // The window has to be shown for the visibility check on the ranking page to hold.
    w.show();
    w.open_db_file(path);
    QCOMPARE(w.session().path(), path);
    QCOMPARE(w.header->event_title->text(), title);
    // Visits the pages with the odd values loaded and comes back to SCAN, so that leaving a page
    // and returning to it is covered too.
    for (int tab : {TAB_CRITERIA, TAB_SCAN, TAB_TRIAL, TAB_RANKING, TAB_SCAN})
        w.tabs->setCurrentIndex(tab);
    w.on_scan(crew_line(1));
    w.tabs->setCurrentIndex(TAB_RANKING);
    QVERIFY(w.page_ranking->isVisible());
    // Opening rewrote the file; it opens again to the document in memory.
    const Outcome<json> again = parse_event_file(tq::test::read_all(path));
    QVERIFY2(again.ok(), qPrintable(again.error()));
    // The copy from disk goes through the migration, as an opened document does, before the
    // comparison. The dumps are compared, so key order counts as well as values.
    json migrated = again.value();
    migrate_event_document(migrated);
    QCOMPARE(QString::fromStdString(migrated.dump()),
             QString::fromStdString(w.session().document()->dump()));
}

void tst_hostile_window::event_folder_deleted_while_open() {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("evento"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, fresh_event()));
    MainWindow w;
    w.open_db_file(path);
    w.on_scan(crew_line(1));
    // Shows that saving works before the folder goes, so the later failures come from the
    // deletion.
    QCOMPARE(crews_on_disk(path), QStringLiteral("1"));

    QVERIFY(QDir(folder).removeRecursively());
    // Every operation that saves stops at its save and keeps the change in memory; a crew
    // scanned meanwhile is counted and shown as not saved.
    w.on_scan(crew_line(2));
    QVERIFY(w.session().document()->at("teams").contains("2"));
    QCOMPARE(w.session().scan_count(), 2);
    QCOMPARE(w.header->counter->text(), QStringLiteral("002"));
    QCOMPARE(w.scan_banner->text(), QStringLiteral("TEAM 2 NON SALVATO"));
    QVERIFY(w.header->save_status->text().startsWith(QStringLiteral("NON SALVATO: ")));
    // Entering a crew on the TRIAL page writes no setup: the crew is kept in memory only.
    w.on_trial_team_change(QStringLiteral("3"));
    QVERIFY(w.session().document()->at("teams").contains("3"));
    // The answer is set up before the call that opens the box, because the call does not return
    // until the box is closed.
    tq::test::SeenBox asked;
    tq::test::answer_next_message_box(QStringLiteral("cancel"), &asked);
    w.open_db_dialog(); // the event in memory is not on disk: asked first, and cancelled
    QVERIFY(asked.seen);
    QCOMPARE(w.session().path(), path);
    // The failed saves have not quietly recreated the folder.
    QVERIFY(!QFileInfo::exists(folder));

    // The folder is back: the next save writes everything the event holds.
    QVERIFY(QDir().mkpath(folder));
    w.on_scan(crew_line(4));
    // Crews 1, 2 and 4 were scanned and crew 3 was just entered on TRIAL, so the count is 3 while
    // the file holds four crews.
    QCOMPARE(w.session().scan_count(), 3);
    QCOMPARE(crews_on_disk(path), QStringLiteral("1,2,3,4"));
    // The legacy copy is compared byte for byte with the event file, so it too has caught up with
    // the changes made while the folder was gone.
    QCOMPARE(tq::test::read_all(QDir(folder).filePath(QString::fromLatin1(LEGACY_COPY_NAME))),
             tq::test::read_all(path));
}

namespace {

// A small tmpfs mounted over a temporary folder for as long as the object lives.
struct SmallDisk {
    // The destructor's body runs before this member is destroyed, so the folder is unmounted by
    // the time QTemporaryDir removes it; a mount point cannot be removed.
    QTemporaryDir dir;
    bool mounted = false;
    QString reason;
    // A failure is left in `reason` with `mounted` false, which the test turns into a skip. Being
    // root is not enough everywhere, since a container may still forbid mounting.
    explicit SmallDisk(const char* size) {
        if (::geteuid() != 0) {
            reason = QStringLiteral("not root: no small disk to fill");
            return;
        }
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            reason = QStringLiteral("cannot mount a tmpfs: %1").arg(qt_error_string(errno));
            return;
        }
        mounted = true;
    }
    ~SmallDisk() {
        // A detached unmount succeeds even while a file on the disk is still open. Without a mount
        // there is nothing to undo.
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Fills the disk of `path` to the last byte; true when it is full.
bool fill(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    // The flush matters: a block that has just reached QFile's buffer counts as written, and the
    // full disk shows when the buffer is passed on. At 512k the loop ends after at most 128
    // blocks.
    while (f.write(block) == block.size() && f.flush()) {
    }
    // What did not fit in a whole block, byte by byte.
    while (f.write("x", 1) == 1 && f.flush()) {
    }
    return true;
}

} // namespace

void tst_hostile_window::disk_full_during_a_save() {
    SmallDisk disk("512k");
    if (!disk.mounted)
        QSKIP(qPrintable(disk.reason));
    const QString path = disk.path(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, fresh_event()));
    MainWindow w;
    w.open_db_file(path);
    w.on_scan(crew_line(1));
    QCOMPARE(crews_on_disk(path), QStringLiteral("1"));
    // The last good bytes, against which the file is compared after the saves that cannot fit.
    const QByteArray saved = tq::test::read_all(path);

    const QString filler = disk.path(QStringLiteral("filler"));
    QVERIFY(fill(filler));
    w.on_scan(crew_line(2));
    // A second kind of change on the full disk: a failed save from the TRIAL page must leave the
    // file intact just as one from a scan does.
    w.on_trial_team_change(QStringLiteral("1"));
    // The file keeps its last complete document; the crews stay in memory.
    QCOMPARE(tq::test::read_all(path), saved);
    QVERIFY(w.session().document()->at("teams").contains("2"));
    QCOMPARE(w.session().scan_count(), 2);
    QVERIFY(w.header->save_status->text().startsWith(QStringLiteral("NON SALVATO: ")));
    QVERIFY(w.header->save_status->text().size() > QStringLiteral("NON SALVATO: ").size());

    // The filler was closed when fill() returned, so removing it frees its space at once for the
    // next save.
    QVERIFY(QFile::remove(filler));
    w.on_scan(crew_line(3));
    // Crew 2 was counted when it was accepted, not when it reached the disk, so crew 3 brings the
    // count to 3.
    QCOMPARE(w.session().scan_count(), 3);
    QVERIFY(w.header->save_status->text().startsWith(QStringLiteral("Salvato ")));
    QCOMPARE(crews_on_disk(path), QStringLiteral("1,2,3"));
    QCOMPARE(crews_on_disk(disk.path(QString::fromLatin1(LEGACY_COPY_NAME))),
             QStringLiteral("1,2,3"));
}

TQ_TEST_MAIN(tst_hostile_window)
#include "tst_hostile_window.moc"
