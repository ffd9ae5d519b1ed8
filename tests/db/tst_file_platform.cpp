// The event file's reader and writer on the platform's file system: the same cases run on
// Linux and, cross-built, on Windows.

#include "db/atomic_save.h"
#include "db/event_db.h"
#include "db/event_file.h"
#include "db/file_platform.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Each case works in a QTemporaryDir of its own, so no file passes from one to the next. The slots
// ending in _data fill the rows that the slot of the same name then fetches, one run per row.
class tst_file_platform : public QObject {
    Q_OBJECT
private slots:
    void save_replaces_the_file_whole();
    void written_with_the_platform_line_ends();
    void read_with_either_line_end_data();
    void read_with_either_line_end();
    void read_only_file_is_view_only();
    void not_a_regular_file_refused_data();
    void not_a_regular_file_refused();
    void reserved_device_names_data();
    void reserved_device_names();
    void link_never_followed_data();
    void link_never_followed();
};

namespace {

// Parsed afresh at each call, so a case owns its document. Malformed text makes json::parse throw.
json example() {
    return json::parse(
        tq::test::read_all(tq::test::data_path("ranking_worked_example.tqr.json")).toStdString());
}

// The document's text as this platform writes it.
QByteArray expected_text(const json& doc) {
    // The text is first written with LF and then turned into the platform's form. The conversion
    // to QByteArray happens while both strings are still alive, so the caller gets bytes that
    // depend on neither.
    std::string lf;
    write_event_text(doc, lf);
    std::string scratch;
    return platform_text(lf, scratch).toByteArray();
}

// True only when the file opened and the whole length was taken. Text mode is left out on purpose:
// with it Windows would turn each LF into CR LF, and the cases that choose their own line ends
// would not get the bytes they asked for.
bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Makes a symbolic link at `link` to `target`; empty when the link stands there afterwards,
// otherwise why not.
QString make_symlink(const QString& target, const QString& link) {
#ifdef Q_OS_WIN
    const std::wstring at = QDir::toNativeSeparators(link).toStdWString();
    // The link comes first and the target second, the reverse of create_symlink below. The flag
    // lets an account without administrator rights make links where developer mode is on.
    if (!CreateSymbolicLinkW(at.c_str(), QDir::toNativeSeparators(target).toStdWString().c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return qt_error_string(int(GetLastError()));
    // The attributes are those of the link itself, not of its target, so the reparse bit shows
    // whether a link really stands there.
    const DWORD attributes = GetFileAttributesW(at.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return QStringLiteral("the call reported success but no link stands there (as on Wine)");
    return {};
#else
    // With an error_code a refusal comes back as a reason the caller can show when it skips,
    // instead of as an exception.
    std::error_code error;
    std::filesystem::create_symlink(QFile::encodeName(target).toStdString(),
                                    QFile::encodeName(link).toStdString(), error);
    if (error)
        return QString::fromStdString(error.message());
    return QFileInfo(link).isSymLink() ? QString() : QStringLiteral("no link stands there");
#endif
}

bool is_link(const QString& path) {
#ifdef Q_OS_WIN
    const DWORD attributes =
        GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    // The first test is needed: INVALID_FILE_ATTRIBUTES has every bit set, so a missing file would
    // otherwise pass for a link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
    return QFileInfo(path).isSymLink();
#endif
}

} // namespace

void tst_file_platform::save_replaces_the_file_whole() {
    QTemporaryDir dir;
    const QString path = dir.filePath("event.tqr.json");
    // If the save wrote over the old file in place without cutting it, a tail of x's would remain
    // after the final brace and the comparison of the bytes would fail.
    QVERIFY(write(path, QByteArray(100000, 'x'))); // longer than the new text
    const json doc = example();
    QVERIFY(save_db_atomic(doc, path).ok());
    QCOMPARE(tq::test::read_all(path), expected_text(doc));
    // One save writes two files in the same folder, with the same bytes. The listing below also
    // takes in hidden and system files, so a forgotten temporary file would show, and it comes
    // sorted by name, which is why the event is expected first.
    QCOMPARE(tq::test::read_all(dir.filePath(LEGACY_COPY_NAME)), expected_text(doc));
    // Nothing but the two files is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"event.tqr.json", LEGACY_COPY_NAME}));
    // And it opens again as the same document.
    const Outcome<EventFile> opened = open_event_file(path);
    // A failed check returns from the slot, so value() below is reached only when the file opened.
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    QVERIFY(opened.value().doc == doc);
    QVERIFY(!opened.value().read_only);
}

void tst_file_platform::written_with_the_platform_line_ends() {
    QTemporaryDir dir;
    const QString path = dir.filePath("event.tqr.json");
    QVERIFY(save_db_atomic(example(), path).ok());
    const QByteArray bytes = tq::test::read_all(path);
    // LF stands in both forms, once per line, so this count is the measure for either platform.
    const qsizetype lines = bytes.count('\n');
    // Keeps the next check from passing on nothing: a text on one line would have 0 of both kinds
    // of line end.
    QVERIFY(lines > 50);
#ifdef Q_OS_WIN
    // Equal counts mean that no LF stands without its CR.
    QCOMPARE(bytes.count("\r\n"), lines);
#else
    QCOMPARE(bytes.count('\r'), 0);
#endif
    QVERIFY(bytes.endsWith('}')); // no line break after the final brace
}

void tst_file_platform::read_with_either_line_end_data() {
    QTest::addColumn<QByteArray>("line_end");
    QTest::newRow("LF (Linux)") << QByteArray("\n");
    QTest::newRow("CR LF (Windows)") << QByteArray("\r\n");
}

void tst_file_platform::read_with_either_line_end() {
    QFETCH(QByteArray, line_end);
    const json doc = example();
    std::string lf;
    write_event_text(doc, lf);
    QByteArray text = QByteArray::fromStdString(lf);
    // The first row replaces LF by itself and leaves the text as it was; the second makes each one
    // CR LF. Inserted text is not searched again, so the new LF gets no second CR. On either
    // platform one of the two rows is the foreign form.
    text.replace("\n", line_end);
    QTemporaryDir dir;
    const QString path = dir.filePath("event.tqr.json");
    QVERIFY(write(path, text));
    const Outcome<EventFile> opened = open_event_file(path);
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    QVERIFY(opened.value().doc == doc);
    // Saved again, it takes this platform's form whatever it came with.
    QVERIFY(save_db_atomic(opened.value().doc, path).ok());
    QCOMPARE(tq::test::read_all(path), expected_text(doc));
}

void tst_file_platform::read_only_file_is_view_only() {
    QTemporaryDir dir;
    const QString path = dir.filePath("event.tqr.json");
    QVERIFY(save_db_atomic(example(), path).ok());
    // On Windows this sets the read-only attribute, elsewhere it clears every write bit.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup |
                                            QFile::ReadOther));
    const Outcome<EventFile> opened = open_event_file(path);
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // Lack of write permission does not make the opening fail; it is reported beside the document.
    QVERIFY(opened.value().read_only);
    // With the permission given back, the same path opens as writable, so the flag follows the
    // file's present state and not an earlier opening.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(!open_event_file(path).value().read_only);
}

void tst_file_platform::not_a_regular_file_refused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Both messages are compared whole, so a change of wording in the reader has to be made here
    // too.
    const QString folder = QStringLiteral("non è un file ordinario: è una cartella");
    const QString device = QStringLiteral("non è un file ordinario: è un dispositivo");
    QTest::newRow("folder") << "folder.tqr.json" << folder;
#ifdef Q_OS_WIN
    // Device names count in upper or lower case, with an extension, and with a blank before the
    // dot. The names are joined to the temporary folder, so a folder in front must not hide the
    // device.
    for (const char* name : {"CON", "NUL", "nul", "NUL.tqr.json", "COM1", "com9.tqr.json", "LPT1",
                             "AUX", "PRN", "CON .json"})
        QTest::newRow(name) << QString::fromLatin1(name) << device;
#else
    QTest::newRow("/dev/null") << "/dev/null" << device;
#endif
}

void tst_file_platform::not_a_regular_file_refused() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Made for every row, though only the "folder" row opens it.
    QVERIFY(QDir(dir.path()).mkdir("folder.tqr.json"));
    // "/dev/null" is absolute and stays as it is; "NUL" becomes a path inside the temporary
    // folder.
    const QString path = QDir::isAbsolutePath(name) ? name : dir.filePath(name);
    const Outcome<EventFile> opened = open_event_file(path);
    QVERIFY(!opened.ok());
    QCOMPARE(opened.error(), message);
}

void tst_file_platform::reserved_device_names_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reserved");
    // The expected answer for the first list alone. The second holds near misses that are ordinary
    // on both platforms: a longer word, COM with 0 or two digits, a letter in front, a device name
    // used as a folder, and the empty path.
    const bool windows =
#ifdef Q_OS_WIN
        true;
#else
        false;
#endif
    // Reserved on Windows only; ordinary names elsewhere.
    for (const char* p : {"CON", "con", "C:/events/NUL", "C:\\events\\Com1.tqr.json", "lpt9.txt",
                          "AUX.", "conin$", "D:PRN"})
        QTest::newRow(p) << QString::fromLatin1(p) << windows;
    for (const char* p : {"CONSOLE.tqr.json", "COM10", "COM0", "xNUL", "NUL/event.tqr.json",
                          "C:/CON/event.tqr.json", "event.tqr.json", ""})
        QTest::newRow(p) << QString::fromLatin1(p) << false;
}

void tst_file_platform::reserved_device_names() {
    QFETCH(QString, path);
    QFETCH(bool, reserved);
    // The verdict comes from the text of the path: nothing is created here, and folders such as
    // C:/events need not exist.
    QCOMPARE(is_reserved_device_name(path), reserved);
}

// A save writes two names, so the link is laid at each of them in turn.
void tst_file_platform::link_never_followed_data() {
    QTest::addColumn<QString>("link_name");
    QTest::newRow("at the event") << "event.tqr.json";
    QTest::newRow("at the legacy copy") << QString::fromLatin1(LEGACY_COPY_NAME);
}

// A symbolic link at a name the save writes is replaced by the new file; what it points to
// is never written.
void tst_file_platform::link_never_followed() {
    QFETCH(QString, link_name);
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside.txt");
    const QString link = dir.filePath(link_name);
    QVERIFY(write(outside, "outside\n"));
    // Where the system refuses links the row is skipped with the reason, since nothing about the
    // save could be learnt from it.
    if (const QString why_not = make_symlink(outside, link); !why_not.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no symbolic link could be made here: ") + why_not));

    const json doc = example();
    QVERIFY(save_db_atomic(doc, dir.filePath("event.tqr.json")).ok());
    // This check and the next tell the cases apart. Had the save followed the link, reading
    // through it would still give the expected text in the last comparison, but the outside file
    // would have changed and the link would still be there.
    QCOMPARE(tq::test::read_all(outside), QByteArray("outside\n"));
    QVERIFY(!is_link(link));
    QCOMPARE(tq::test::read_all(link), expected_text(doc));
}

TQ_TEST_CORE_MAIN(tst_file_platform)
#include "tst_file_platform.moc"
