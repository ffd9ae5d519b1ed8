// Two stations on one event file, on a real X server: this test's own window (station A) and
// the station's program started on the same file (station B), both driven by real keys. No
// crew either station showed as saved is ever missing from the file.
#include "app/banner.h"
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "db/event_journal.h"
#include "support/x_server.h"
#include "support/x_station.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

class tst_two_stations_x : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void second_station_opens_view_only();
    void lock_removed_by_hand_mid_event();
    void cleanup();

private:
    QTemporaryDir _dir;
    QString _path;
    std::unique_ptr<MainWindow> _a;
    std::unique_ptr<QProcess> _b;
    QTemporaryDir _b_home;

    bool _start_station_a();
    bool _start_station_b();
    // The X window of station B whose title matches `title`, once it is shown; empty if none.
    QString _b_window(const QString& title);
    bool _scan_in_a(int crew);
    bool _scan_in_b(const QString& window, int crew);
    // Closes B's window as the operator does (through the window manager, after every key
    // sent before) and waits for the program to end.
    bool _close_b(const QString& window);
};

namespace {

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

QStringList crew_numbers(std::initializer_list<int> crews) {
    QStringList numbers;
    for (int crew : crews)
        numbers << QString::number(crew);
    return sorted(numbers);
}

QStringList crews_on_disk(const QString& path) {
    return sorted(tq::test::crews_in_file(path));
}

QStringList crews_in_memory(const MainWindow& w) {
    QStringList crews;
    for (const auto& [key, record] : w.session().document()->at("teams").items())
        crews << qstr(key);
    return sorted(crews);
}

// The keys of a scanner come 3 ms apart; the gap allowed between two of them is widened
// from 30 ms so that a machine busy with other work does not break a line in two.
void widen_scanner_gap(QSettings&& settings) {
    settings.setValue(QStringLiteral("scanner_gap_ms"), 150);
    settings.sync();
}

} // namespace

void tst_two_stations_x::initTestCase() {
    TQ_REQUIRE_PROGRAMS(QStringLiteral("Xvfb"), QStringLiteral("openbox"),
                        QStringLiteral("xdotool"));
    TQ_REQUIRE_X();
    widen_scanner_gap(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")));
    widen_scanner_gap(QSettings(_b_home.filePath(QStringLiteral(".config/TQ_Ranking/App.conf")),
                                QSettings::IniFormat));
}

void tst_two_stations_x::cleanup() {
    if (_b)
        tq::test::stop_program(*_b);
    _b.reset();
    _a.reset();
}

bool tst_two_stations_x::_start_station_a() {
    _path = _dir.filePath(QStringLiteral("raduno.tqr.json"));
    QFile::remove(_path);
    QFile::remove(_path + QStringLiteral(".lock"));
    // A new event: the journal of the one before goes with it.
    QFile::remove(journal_path(_path));
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    if (!save_db_atomic(new_event_document(QStringLiteral("Raduno"), criteria,
                                           QStringLiteral("091125"), TrialSetup{},
                                           QStringLiteral("2025-11-09T08:00:00")),
                        _path)
             .ok())
        return false;
    _a = std::make_unique<MainWindow>();
    _a->open_db_file(_path);
    _a->showMaximized();
    _a->activateWindow();
    return _a->session().path() == _path && !_a->is_view_only() &&
           QTest::qWaitForWindowActive(_a->windowHandle());
}

bool tst_two_stations_x::_start_station_b() {
    _b = std::make_unique<QProcess>();
    QProcessEnvironment env = tq::test::station_environment(_b_home.path(), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), tq::test::x_server()->display());
    _b->setProcessEnvironment(env);
    _b->setProcessChannelMode(QProcess::ForwardedChannels);
    _b->start(QStringLiteral(TQ_STATION), {_path});
    return _b->waitForStarted(10000);
}

QString tst_two_stations_x::_b_window(const QString& title) {
    const QRegularExpression name(QStringLiteral("^") + title + QStringLiteral("$"));
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            // xdotool's --name would match windows of any process: the names are read here.
            QByteArray out;
            tq::test::x_server()->run(QStringLiteral("xdotool"),
                                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--pid"), QString::number(_b->processId())},
                                      &out);
            for (const QString& window :
                 QString::fromLatin1(out).split(u'\n', Qt::SkipEmptyParts)) {
                QByteArray window_name;
                tq::test::x_server()->run(QStringLiteral("xdotool"),
                                          {QStringLiteral("getwindowname"), window}, &window_name);
                if (name.match(QString::fromUtf8(window_name).trimmed()).hasMatch()) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        20000);
    return found;
}

bool tst_two_stations_x::_scan_in_a(int crew) {
    if (!tq::test::x_server()->xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                        QString::number(_a->winId())}) ||
        !QTest::qWaitForWindowActive(_a->windowHandle()))
        return false;
    const int before = int(_a->session().document()->at("teams").size());
    return tq::test::x_server()->xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                                          QStringLiteral("3"), tq::test::crew_line(crew)}) &&
           tq::test::x_server()->xdotool({QStringLiteral("key"), QStringLiteral("Return")}) &&
           QTest::qWaitFor(
               [&] { return int(_a->session().document()->at("teams").size()) == before + 1; },
               10000);
}

bool tst_two_stations_x::_scan_in_b(const QString& window, int crew) {
    return tq::test::x_server()->xdotool(
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}) &&
           tq::test::x_server()->xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                                          QStringLiteral("3"), tq::test::crew_line(crew)}) &&
           tq::test::x_server()->xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

bool tst_two_stations_x::_close_b(const QString& window) {
    return tq::test::x_server()->xdotool(
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}) &&
           tq::test::x_server()->xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}) &&
           (_b->state() == QProcess::NotRunning || _b->waitForFinished(20000)) &&
           _b->exitStatus() == QProcess::NormalExit && _b->exitCode() == 0;
}

// A scans 101–103; B, started on the same file, is asked and opens it view-only; its scans
// are never written; A scans 104. The file holds every crew A showed as saved.
void tst_two_stations_x::second_station_opens_view_only() {
    QVERIFY(_start_station_a());
    for (int crew : {101, 102, 103})
        QVERIFY(_scan_in_a(crew));
    QCOMPARE(crews_on_disk(_path), crew_numbers({101, 102, 103}));

    QVERIFY(_start_station_b());
    const QString question = _b_window(QStringLiteral("Evento già aperto"));
    QVERIFY2(!question.isEmpty(), "station B did not ask about the lock");
    // Enter takes the default answer, Yes: view-only.
    QVERIFY(tq::test::x_server()->xdotool(
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), question}));
    QVERIFY(tq::test::x_server()->xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const QString b = _b_window(QStringLiteral("TQ Ranking"));
    QVERIFY(!b.isEmpty());
    for (int crew : {201, 202})
        QVERIFY(_scan_in_b(b, crew));
    QVERIFY(_scan_in_a(104));
    QCOMPARE(_a->header->save_status->text().left(8), QStringLiteral("Salvato "));
    QCOMPARE(crews_on_disk(_path), crew_numbers({101, 102, 103, 104}));
    QCOMPARE(crews_on_disk(_path), crews_in_memory(*_a));
    const QByteArray a_wrote = tq::test::read_all(_path);
    // B, closed as the operator closes it once its keys are handled, never wrote, nor took
    // the lock: it is still A's.
    QVERIFY(_close_b(b));
    QCOMPARE(tq::test::read_all(_path), a_wrote);
    QLockFile probe(_path + QStringLiteral(".lock"));
    qint64 pid = 0;
    QString host, application;
    QVERIFY(probe.getLockInfo(&pid, &host, &application));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

// The lock is removed by hand mid-event: B opens the file for writing and saves 201; A's next
// save refuses with the message instead of writing over B's crew, and B's 202 is saved too.
void tst_two_stations_x::lock_removed_by_hand_mid_event() {
    QVERIFY(_start_station_a());
    for (int crew : {101, 102, 103})
        QVERIFY(_scan_in_a(crew));
    QVERIFY(QFile::remove(_path + QStringLiteral(".lock")));

    QVERIFY(_start_station_b());
    const QString b = _b_window(QStringLiteral("TQ Ranking"));
    QVERIFY(!b.isEmpty());
    QVERIFY(_scan_in_b(b, 201));
    QVERIFY(QTest::qWaitFor([&] { return crews_on_disk(_path).contains(QStringLiteral("201")); },
                            20000));

    QVERIFY(_scan_in_a(104));
    QCOMPARE(_a->scan_banner->text(), QStringLiteral("TEAM 104 NON SALVATO"));
    QCOMPARE(_a->header->save_status->text(),
             QStringLiteral("NON SALVATO: il file è stato cambiato da un altro programma"));
    QCOMPARE(crews_on_disk(_path), crew_numbers({101, 102, 103, 201}));

    QVERIFY(_scan_in_b(b, 202));
    QVERIFY(QTest::qWaitFor([&] { return crews_on_disk(_path).contains(QStringLiteral("202")); },
                            20000));
    // Every crew A showed as saved is in the file, beside both of B's; A keeps 104 in memory
    // and says it is not saved.
    QCOMPARE(crews_on_disk(_path), crew_numbers({101, 102, 103, 201, 202}));
    QCOMPARE(crews_in_memory(*_a), crew_numbers({101, 102, 103, 104}));
    QVERIFY(_scan_in_a(105));
    QVERIFY(_close_b(b));
    QCOMPARE(crews_on_disk(_path), crew_numbers({101, 102, 103, 201, 202}));
}

TQ_X_TEST_MAIN_SIZED(tst_two_stations_x, TQ_SCREEN_W, TQ_SCREEN_H)
#include "tst_two_stations_x.moc"
