// tq-ranking FILE: the file of the command line is opened at start as File > Open opens the
// file it was given, refusals included; the station's program reads its command line.
#include "app/header.h"
#include "app/main_window.h"
#include "db/event_file.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/test_env.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A saved event whose crew keys are not yet team numbers: a successful Open rewrites them.
const QByteArray stored_event = R"({
    "version": 1, "event_title": "Raduno", "criteria_locked": true,
    "criteria": {"accuracy": {"enabled": true, "weight": 1.0},
                 "trial": {"enabled": false, "weight": 1.0, "n": 3}},
    "teams": {"012": {"scanned_at": "2025-11-09T09:00:00"}},
    "scan_count": 1, "scan_closed": false, "trial_closed": false})";

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What the window shows and holds after an opening.
struct Shown {
    bool has_event = false;
    QString db_path;
    QString preview;
    QString banner;
    int tab = -1;
    QString title;
};

Shown shown(const MainWindow& w) {
    return {w.session().document().has_value(),
            w.session().path(),
            w.page_scan->meta_box->text(),
            w.scan_banner->text(),
            w.tabs->currentIndex(),
            w.header->event_title->text()};
}

} // namespace

class tst_start_file : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { tq::test::forget_pending_answers(); }
    void opens_the_file_data();
    void opens_the_file();
    void refused_as_open_refuses_it();
    void relative_name_is_kept_in_full();
    void program_opens_its_file();
    void program_refuses_a_wrong_command_line_data();
    void program_refuses_a_wrong_command_line();
    void program_answers_version_and_help();
};

void tst_start_file::opens_the_file_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty: the event is opened
    QTest::newRow("an event") << "event" << QString();
    QTest::newRow("not JSON") << "text" << QString();
    QTest::newRow("empty file") << "empty" << QString();
    QTest::newRow("FIFO") << "fifo"
                          << "Errore apertura DB: non è un file ordinario: è una FIFO (pipe)";
    QTest::newRow("/dev/zero through a link")
        << "zero"
        << "Errore apertura DB: non è un file ordinario: è un dispositivo";
    QTest::newRow("folder") << "folder"
                            << "Errore apertura DB: non è un file ordinario: è una cartella";
    QTest::newRow("missing") << "missing"
                             << "Errore apertura DB: No such file or directory";
}

// The file given at start and the same file given to Open leave the window alike: the event
// opened and its file migrated, or the same refusal in the preview box and the banner with
// nothing else changed (no event, CRITERIA still current, nothing written).
void tst_start_file::opens_the_file() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Shown results[2];
    for (int by_dialog = 0; by_dialog < 2; ++by_dialog) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
        const QByteArray native = QFile::encodeName(path);
        if (kind == u"event")
            QVERIFY(write_file(path, stored_event));
        else if (kind == u"text")
            QVERIFY(write_file(path, "not an event\n"));
        else if (kind == u"empty")
            QVERIFY(write_file(path, {}));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        else if (kind == u"zero")
            QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        else if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("raduno.tqr.json")));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);

        MainWindow w;
        w.show();
        {
            const tq::test::Watchdog watchdog("opening " + kind.toStdString());
            // The dialog cannot hand over a folder or a missing name: Open is given it as the
            // dialog would have.
            if (!by_dialog)
                w.open_start_file(path);
            else if (kind == u"folder" || kind == u"missing")
                w.open_db_file(path);
            else {
                tq::test::answer_next_file_dialog(path);
                w.act_open->trigger();
            }
        }
        results[by_dialog] = shown(w);
        const Shown& s = results[by_dialog];
        if (kind == u"event") {
            QVERIFY(s.has_event);
            QCOMPARE(s.db_path, path);
            QCOMPARE(s.title, QStringLiteral("Raduno"));
            const QByteArray saved = tq::test::read_all(path);
            QVERIFY2(saved.contains("\"12\"") && !saved.contains("\"012\""), saved.constData());
            continue;
        }
        QVERIFY(!s.has_event);
        QVERIFY(s.db_path.isEmpty());
        QCOMPARE(s.tab, int(TAB_CRITERIA));
        QVERIFY2(s.preview.startsWith(QLatin1String(OPEN_FAILURE_PREFIX)), qPrintable(s.preview));
        if (!message.isEmpty())
            QCOMPARE(s.preview, message);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System), before);
    }
    QCOMPARE(results[0].preview, results[1].preview);
    QCOMPARE(results[0].banner, results[1].banner);
    QCOMPARE(results[0].tab, results[1].tab);
    QCOMPARE(results[0].title, results[1].title);
}

// A refusal at start leaves a station on which Open works as ever.
void tst_start_file::refused_as_open_refuses_it() {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.tqr.json"));
    const QString good = dir.filePath(QStringLiteral("good.tqr.json"));
    QVERIFY(write_file(bad, "{\"teams\": "));
    QVERIFY(write_file(good, stored_event));
    MainWindow w;
    w.show();
    w.open_start_file(bad);
    QVERIFY(!w.session().document());
    QCOMPARE(tq::test::read_all(bad), QByteArray("{\"teams\": "));
    tq::test::answer_next_file_dialog(good);
    w.act_open->trigger();
    QVERIFY(w.session().document());
    QCOMPARE(w.session().path(), good);
}

void tst_start_file::relative_name_is_kept_in_full() {
    QTemporaryDir dir;
    QVERIFY(write_file(dir.filePath(QStringLiteral("raduno.tqr.json")), stored_event));
    const QString was = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    auto back = qScopeGuard([&] { QDir::setCurrent(was); });
    MainWindow w;
    w.open_start_file(QStringLiteral("raduno.tqr.json"));
    QVERIFY(w.session().document());
    QCOMPARE(w.session().path(),
             QDir(dir.path()).absoluteFilePath(QStringLiteral("raduno.tqr.json")));
    QCOMPARE(w.session().folder(), QDir(dir.path()).absolutePath());
}

namespace {

tq::test::Ran run_station(const QStringList& args) {
    QTemporaryDir home;
    return tq::test::run_program(QStringLiteral(TQ_STATION), args,
                                 tq::test::station_environment(home.path()));
}

} // namespace

// The program itself: its FILE is opened (the file on disk is migrated by the opening).
void tst_start_file::program_opens_its_file() {
    QTemporaryDir dir, home;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(write_file(path, stored_event));
    QProcess station;
    station.setProcessEnvironment(tq::test::station_environment(home.path()));
    station.setProcessChannelMode(QProcess::ForwardedChannels);
    station.setWorkingDirectory(dir.path());
    station.start(QStringLiteral(TQ_STATION), {QStringLiteral("raduno.tqr.json")});
    QVERIFY(station.waitForStarted());
    auto stop = qScopeGuard([&] { tq::test::stop_program(station); });
    // The legacy copy is written after the event file: the save is over when it is there.
    const QString legacy = dir.filePath(QStringLiteral("nomeranking.json"));
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(legacy); }, 60000));
    const QByteArray saved = tq::test::read_all(path);
    QVERIFY2(saved.contains("\"12\"") && !saved.contains("\"012\""), saved.constData());
    QCOMPARE(station.state(), QProcess::Running);
}

void tst_start_file::program_refuses_a_wrong_command_line_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("two files") << QStringList{"a.tqr.json", "b.tqr.json"}
                               << "tq-ranking: one event file at most, 2 given\n";
    QTest::newRow("unknown option")
        << QStringList{"--fullscreen"} << "tq-ranking: Unknown option 'fullscreen'.\n";
}

// Exit status 2, the reason and the usage on standard error, no window.
void tst_start_file::program_refuses_a_wrong_command_line() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const tq::test::Ran e = run_station(args);
    QCOMPARE(e.code, 2);
    const QString err = QString::fromLocal8Bit(e.err);
    QVERIFY2(err.startsWith(message + QStringLiteral("\nUsage: tq-ranking [options] [FILE]\n")),
             qPrintable(err));
    QVERIFY(e.out.isEmpty());
}

void tst_start_file::program_answers_version_and_help() {
    const tq::test::Ran version = run_station({QStringLiteral("--version")});
    QCOMPARE(version.code, 0);
    QCOMPARE(version.out, QByteArray("tq-ranking " TQ_PROJECT_VERSION "\n"));
    const tq::test::Ran help = run_station({QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    QVERIFY2(help.out.startsWith("Usage: tq-ranking [options] [FILE]\n"), help.out.constData());
}

TQ_TEST_MAIN(tst_start_file)
#include "tst_start_file.moc"
