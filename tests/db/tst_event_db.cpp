/*
 * Checks the text an event document is saved as, and what a save does to the files in its folder.
 * Table-driven cases pin down slugs, team keys and the JSON layout. The others build a document
 * with fresh_event(), pass it to save_db_atomic in a temporary folder and compare the file byte
 * for byte with event_text() of the same document. A save also leaves a second copy,
 * nomeranking.json, beside the event, so obstacles are placed at either file or at its temporary
 * name. Where a case checks what survives, it saves once first, then changes scan_count so that
 * the second text differs from the first.
 */
#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "db/event_db.h"
#include "support/test_env.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test of its own: it fills the table for the slot it is named after, which then runs once
// per row.
class tst_event_db : public QObject {
    Q_OBJECT
private slots:
    void slug_data();
    void slug();
    void team_key_data();
    void team_key();
    void fresh_event_text_is_golden();
    void text_form_of_values_data();
    void text_form_of_values();
    void save_writes_file_and_legacy_copy();
    void failed_save_keeps_previous_file();
    void legacy_copy_failure_is_ignored();
    void two_events_share_the_legacy_copy();
    void real_read_only_folder();
    void hostile_folder_data();
    void hostile_folder();
    void rewritten_file_keeps_its_mode_data();
    void rewritten_file_keeps_its_mode();
};

namespace {

// What stands in the event's folder before a save.
enum class Hostile {
    tmp_link_to_outside,
    // The target does not exist, so a save that followed the link would create a file outside the
    // folder.
    tmp_dangling_link,
    // Opening a FIFO for writing blocks until a reader appears, so a save that opened it would
    // hang instead of failing.
    tmp_fifo,
    tmp_folder,
    legacy_link_to_outside,
    legacy_tmp_link_to_outside,
    event_link_to_outside,
    // Both names lead to one inode, so writing through either would change both.
    legacy_hard_link_of_event,
};

// Describes the name itself, not what it points to, so a symbolic link does not pass for a regular
// file. When lstat fails the mode is 0, which makes S_ISREG false, and a missing file fails the
// same checks as a link.
struct stat lstat_of(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

} // namespace

// The numbers are written with care: 1.0 parses as a float and 3 as an integer, and the saved text
// keeps them apart as 1.0 and 3.
static json example_criteria() {
    return json::parse(R"({
        "accuracy": {"enabled": true, "weight": 1.0},
        "cap": {"enabled": false, "weight": 0.75},
        "speed": {"enabled": true, "weight": 1.25},
        "regularity": {"enabled": true, "weight": 1.0, "avg_kmh": 24.5},
        "trial": {"enabled": true, "weight": 1.0, "n": 3}})");
}

// Every input is fixed, the timestamp included, so each call gives the same text. The golden file
// comparison depends on that: a change here needs a matching change in fresh_event.tqr.json.
static json fresh_event() {
    TrialSetup setup;
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    // The quotes have to come out escaped in the JSON, and the accented title below has to come
    // out as itself.
    setup.obstacle_names[0] = QStringLiteral("Guado \"Nord\"");
    return new_event_document(QString::fromUtf8("Raduno Città"), example_criteria(),
                              QStringLiteral("091125"), setup,
                              QStringLiteral("2025-11-09T08:00:00"));
}

void tst_event_db::slug_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("slug");
    // The accented letter and the blank after it collapse into one hyphen: "Città di" becomes
    // "citt-di", not "citt--di".
    QTest::newRow("accented letter separates")
        << QString::fromUtf8("Raduno 4x4 Città di Roma") << "raduno-4x4-citt-di-roma";
    // A title with no usable character falls back to a fixed name, so the slug is not empty.
    QTest::newRow("blanks and punctuation") << "  ..!  "
                                            << "tq-ranking";
    QTest::newRow("empty") << ""
                           << "tq-ranking";
    QTest::newRow("upper case, surrounding blanks") << "  Raduno Estate 2025 "
                                                    << "raduno-estate-2025";
    // Dots and slashes do not survive, so a title cannot lead a file name built from the slug into
    // another folder.
    QTest::newRow("path characters") << "../../etc/passwd"
                                     << "etc-passwd";
}

void tst_event_db::slug() {
    QFETCH(QString, title);
    QFETCH(QString, slug);
    QCOMPARE(slugify(title), slug);
}

void tst_event_db::team_key_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("007") << "007"
                         << "7";
    // Stripping leading zeros stops short of an empty key: "000" gives "0", and so does empty
    // text.
    QTest::newRow("000") << "000"
                         << "0";
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("010") << "010"
                         << "10";
    // Only the leading zero goes. The key is text and not a parsed number, so letters after it are
    // kept.
    QTest::newRow("letters stay") << "0A1"
                                  << "A1";
}

void tst_event_db::team_key() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(team_number(text), key);
}

void tst_event_db::fresh_event_text_is_golden() {
    const QByteArray golden = tq::test::read_all(tq::test::data_path("fresh_event.tqr.json"));
    // An empty golden file stops the test here, with a plainer message than a mismatch of the
    // whole text.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(QByteArray::fromStdString(event_text(fresh_event())), golden);
}

void tst_event_db::text_form_of_values_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // Whole floats keep their ".0", and 0.1 and 1.3 come out in their short form, without the
    // extra digits of their binary values.
    QTest::newRow("weights") << R"([1.0, 0.75, 1.25, 24.5, 0.1, 1.3])"
                             << "[\n  1.0,\n  0.75,\n  1.25,\n  24.5,\n  0.1,\n  1.3\n]";
    QTest::newRow("integer n") << R"({"n": 3})"
                               << "{\n  \"n\": 3\n}";
    QTest::newRow("empty containers") << R"({"a": {}, "b": []})"
                                      << "{\n  \"a\": {},\n  \"b\": []\n}";
    QTest::newRow("escapes") << "[\"q\\\" b\\\\ \\n\\r\\t\\b\\f \\u001f\"]"
                             << "[\n  \"q\\\" b\\\\ \\n\\r\\t\\b\\f \\u001f\"\n]";
    QTest::newRow("non-ASCII as itself")
        << QString::fromUtf8("[\"Città €\"]") << QString::fromUtf8("[\n  \"Città €\"\n]");
}

// The value is parsed and written again, so each row checks the number types that parsing chose as
// well as the layout of two blanks per level.
void tst_event_db::text_form_of_values() {
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(event_text(json::parse(value.toStdString()))), text);
}

void tst_event_db::save_writes_file_and_legacy_copy() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    json doc = fresh_event();
    // team_number turns "007" into "7", which is the key the written text is searched for below.
    doc["teams"][ustr(team_number(QStringLiteral("007")))] = json{{"trial", json::object()}};
    QVERIFY(save_db_atomic(doc, path).ok());
    const QByteArray written = tq::test::read_all(path);
    QCOMPARE(written, QByteArray::fromStdString(event_text(doc)));
    QVERIFY(written.contains("\"teams\": {\n    \"7\": {"));
    // The text ends at the closing brace, and event_text() adds no line end either. Programs that
    // compare bytes rely on both.
    QVERIFY(!written.endsWith('\n'));
    QCOMPARE(tq::test::read_all(dir.filePath(QStringLiteral("nomeranking.json"))), written);
    QVERIFY(!QFile::exists(temporary_name(path)));
}

void tst_event_db::failed_save_keeps_previous_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    json doc = fresh_event();
    QVERIFY(save_db_atomic(doc, path));
    const QByteArray before = tq::test::read_all(path);
    // A folder where the temporary file belongs makes the write fail even for root.
    QVERIFY(QDir().mkdir(temporary_name(dir.filePath(QStringLiteral("raduno.tqr.json")))));
    // Without a change the old and the new text would be equal, and the last comparison could not
    // tell a kept file from a rewritten one.
    doc["scan_count"] = 5;
    const Outcome<void> saved = save_db_atomic(doc, path);
    QVERIFY(!saved.ok());
    // The message has to name the file, so that the user knows which event was not saved.
    QVERIFY(saved.error().contains(QStringLiteral("raduno.tqr.json")));
    QCOMPARE(tq::test::read_all(path), before);
}

void tst_event_db::legacy_copy_failure_is_ignored() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // The folder blocks only the temporary name of the legacy copy, so the event file itself can
    // still be written. This is the first save here, so no earlier copy exists that could pass for
    // a new one.
    QVERIFY(QDir().mkdir(temporary_name(dir.filePath(QStringLiteral("nomeranking.json")))));
    json doc = fresh_event();
    QVERIFY(save_db_atomic(doc, path));
    QCOMPARE(tq::test::read_all(path), QByteArray::fromStdString(event_text(doc)));
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("nomeranking.json"))).isFile());
}

void tst_event_db::two_events_share_the_legacy_copy() {
    QTemporaryDir dir;
    json first = fresh_event();
    json second = fresh_event();
    second["event_title"] = "Secondo";
    QVERIFY(save_db_atomic(first, dir.filePath(QStringLiteral("a.tqr.json"))));
    QVERIFY(save_db_atomic(second, dir.filePath(QStringLiteral("b.tqr.json"))));
    const QString legacy = dir.filePath(QStringLiteral("nomeranking.json"));
    QCOMPARE(tq::test::read_all(legacy), QByteArray::fromStdString(event_text(second)));
    // Saving the first event again brings its text back, which shows that the copy follows the
    // last save and not the order in which the events were created.
    QVERIFY(save_db_atomic(first, dir.filePath(QStringLiteral("a.tqr.json"))));
    QCOMPARE(tq::test::read_all(legacy), QByteArray::fromStdString(event_text(first)));
}

void tst_event_db::real_read_only_folder() {
    // Root ignores permission bits, so the save would succeed and the check below would fail for
    // no fault of the code.
    if (::geteuid() == 0)
        QSKIP("permissions do not stop root; the folder-in-the-way cases cover the failure");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    json doc = fresh_event();
    QVERIFY(save_db_atomic(doc, path));
    const QByteArray before = tq::test::read_all(path);
    // Without write permission no entry can be created or renamed in the folder, while read and
    // execute still let the file be opened and compared.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    doc["scan_count"] = 3;
    const bool saved = save_db_atomic(doc, path).ok();
    // Permissions come back before any check, because a failing QVERIFY returns at once and the
    // temporary folder could not be emptied while read-only. That is why the result is first kept
    // in a variable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(tq::test::read_all(path), before);
}

void tst_event_db::hostile_folder_data() {
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<bool>("saved");
    QTest::newRow("link at the temporary file") << Hostile::tmp_link_to_outside << true;
    QTest::newRow("dangling link at the temporary file") << Hostile::tmp_dangling_link << true;
    QTest::newRow("FIFO at the temporary file") << Hostile::tmp_fifo << true;
    // The only row that expects a failed save: links and a FIFO at that name are got out of the
    // way, a folder is not.
    QTest::newRow("folder at the temporary file") << Hostile::tmp_folder << false;
    QTest::newRow("link at the legacy copy") << Hostile::legacy_link_to_outside << true;
    QTest::newRow("link at the legacy temporary file")
        << Hostile::legacy_tmp_link_to_outside << true;
    QTest::newRow("event file a link") << Hostile::event_link_to_outside << true;
    QTest::newRow("legacy copy a hard link of the event")
        << Hostile::legacy_hard_link_of_event << true;
}

// Every save leaves the event file and the legacy copy as two regular files of their own,
// and writes nothing outside the folder.
void tst_event_db::hostile_folder() {
    QFETCH(Hostile, hostile);
    QFETCH(bool, saved);
    // The second folder holds the targets of the links, so any write that follows a link shows up
    // there.
    QTemporaryDir dir, outside;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    const QString legacy = dir.filePath(QStringLiteral("nomeranking.json"));
    const QString victim = outside.filePath(QStringLiteral("victim"));
    // Nothing creates this file, so its existence after the save would mean that the dangling link
    // was followed.
    const QString absent = outside.filePath(QStringLiteral("absent"));
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("VICTIM");
    }
    json doc = fresh_event();
    // A first save puts both files in place, so each case below replaces or adds just one entry in
    // an ordinary folder.
    QVERIFY(save_db_atomic(doc, path));
    const QByteArray before = tq::test::read_all(path);
    // symlink() fails when the name is taken, so whatever stands there is removed first. The
    // result is 0 on success, as the callers check.
    const auto link_to = [](const QString& target, const QString& at) {
        QFile::remove(at);
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData());
    };
    const QString tmp = temporary_name(path);
    switch (hostile) {
    case Hostile::tmp_link_to_outside:
        QCOMPARE(link_to(victim, tmp), 0);
        break;
    case Hostile::tmp_dangling_link:
        QCOMPARE(link_to(absent, tmp), 0);
        break;
    case Hostile::tmp_fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(tmp).constData(), 0644), 0);
        break;
    case Hostile::tmp_folder:
        QVERIFY(QDir().mkdir(temporary_name(dir.filePath(QStringLiteral("raduno.tqr.json")))));
        break;
    case Hostile::legacy_link_to_outside:
        QCOMPARE(link_to(victim, legacy), 0);
        break;
    case Hostile::legacy_tmp_link_to_outside:
        QCOMPARE(link_to(victim, temporary_name(legacy)), 0);
        break;
    case Hostile::event_link_to_outside:
        QCOMPARE(link_to(victim, path), 0);
        break;
    case Hostile::legacy_hard_link_of_event:
        // link() does not replace an existing name either, so the copy from the first save has to
        // go first.
        QVERIFY(QFile::remove(legacy));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(legacy).constData()),
                 0);
        break;
    }

    doc["scan_count"] = 7;
    bool ok = false;
    {
        // The watchdog lives only for this block, so it times the save alone and a save stuck on
        // the FIFO does not hang the whole run.
        const tq::test::Watchdog watchdog("the save");
        ok = save_db_atomic(doc, path).ok();
    }
    QCOMPARE(ok, saved);
    QCOMPARE(tq::test::read_all(victim), QByteArray("VICTIM"));
    QVERIFY(!QFileInfo::exists(absent));
    // A failed save has to leave the previous text, and the checks on the new text do not apply to
    // it.
    if (!saved) {
        QCOMPARE(tq::test::read_all(path), before);
        return;
    }
    const QByteArray text = QByteArray::fromStdString(event_text(doc));
    const struct stat event_st = lstat_of(path);
    const struct stat legacy_st = lstat_of(legacy);
    QVERIFY(S_ISREG(event_st.st_mode));
    QVERIFY(S_ISREG(legacy_st.st_mode));
    // Two regular files could still be one file under two names, as in the hard link case.
    // Different inodes, and a link count of 1, rule that out.
    QVERIFY(event_st.st_ino != legacy_st.st_ino);
    QCOMPARE(event_st.st_nlink, nlink_t(1));
    QCOMPARE(tq::test::read_all(path), text);
    QCOMPARE(tq::test::read_all(legacy), text);
    QVERIFY(!QFileInfo::exists(tmp) || QFileInfo(tmp).isDir());
    QVERIFY(!QFileInfo::exists(temporary_name(legacy)));

    // A program that rewrites the legacy copy in place leaves the event alone.
    {
        // Truncating keeps the inode, so if the two names still shared one, the event would now
        // read as overwritten too.
        QFile f(legacy);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(R"({"overwritten": true})");
    }
    QCOMPARE(tq::test::read_all(path), text);
}

void tst_event_db::rewritten_file_keeps_its_mode_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group readable") << 0640;
    // A mode given only when a file is created is cut by the umask: 0666 under 022 becomes 0644.
    // This row fails unless the mode is set in full.
    QTest::newRow("everyone writes") << 0666;
    // The file refuses writers, yet the save has to succeed: replacing a name needs write
    // permission on the folder, not on the file.
    QTest::newRow("read-only") << 0444;
}

void tst_event_db::rewritten_file_keeps_its_mode() {
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    json doc = fresh_event();
    QVERIFY(save_db_atomic(doc, path));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    doc["scan_count"] = 2;
    QVERIFY(save_db_atomic(doc, path));
    // The mask drops the file type, so only the nine permission bits are compared.
    QCOMPARE(int(lstat_of(path).st_mode & 0777), mode);
    QCOMPARE(tq::test::read_all(path), QByteArray::fromStdString(event_text(doc)));
}

// The moc output is included after this line because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
TQ_TEST_CORE_MAIN(tst_event_db)
#include "tst_event_db.moc"
