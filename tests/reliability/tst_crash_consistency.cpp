// Kills a process that saves growing event documents with save_db_atomic at random moments
// and checks, after every kill, that the event file and its legacy copy each hold one of the
// documents whole. TQ_CRASH_KILLS sets the number of kills (300 by default), TQ_CRASH_SEED
// repeats a run.

#include "crash_documents.h"
#include "db/atomic_save.h"
#include "db/migration.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include <signal.h>

class tst_crash_consistency : public QObject {
    Q_OBJECT
private slots:
    void documents_are_distinct_and_round_trip();
    void survives_random_kills();
};

namespace {

QByteArray expected_text(qint64 k) {
    return QByteArray::fromStdString(event_text(crash_document(k)));
}

// The index of the crash document that `path` holds whole, -1 when the file is absent, or
// the reason it holds none.
struct FileState {
    qint64 index = -1;
    QString problem;
};

FileState inspect(const QString& path) {
    FileState state;
    if (!QFile::exists(path))
        return state;
    QByteArray bytes = tq::test::read_all(path);
    bytes.replace("\r\n", "\n");
    const Outcome<json> parsed = parse_event_file(bytes);
    if (!parsed.ok()) {
        state.problem =
            QStringLiteral("does not open (%1 bytes): %2").arg(bytes.size()).arg(parsed.error());
        return state;
    }
    const qint64 k = crash_document_index(parsed.value());
    if (k < 0) {
        state.problem = QStringLiteral("is not a crash document");
        return state;
    }
    if (bytes != expected_text(k)) {
        state.problem = QStringLiteral("differs from document %1").arg(k);
        return state;
    }
    state.index = k;
    return state;
}

qint64 env_number(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 v = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && v > 0 ? v : fallback;
}

// The last number in the saver's log of finished saves, or -1.
qint64 last_logged(const QString& path) {
    const QList<QByteArray> lines = tq::test::read_all(path).trimmed().split('\n');
    bool ok = false;
    const qint64 k = lines.isEmpty() ? -1 : lines.last().toLongLong(&ok);
    return ok ? k : -1;
}

} // namespace

void tst_crash_consistency::documents_are_distinct_and_round_trip() {
    for (qint64 k : {0, 1, 149, 150, 12345}) {
        const QByteArray text = expected_text(k);
        const Outcome<json> parsed = parse_event_file(text);
        QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
        QCOMPARE(crash_document_index(parsed.value()), k);
        QCOMPARE(QByteArray::fromStdString(event_text(parsed.value())), text);
    }
    QVERIFY(expected_text(0) != expected_text(CRASH_MAX_CREWS));
    QCOMPARE(crash_document(CRASH_MAX_CREWS - 1)["teams"].size(), size_t(CRASH_MAX_CREWS));
}

void tst_crash_consistency::survives_random_kills() {
    const qint64 kills = env_number("TQ_CRASH_KILLS", 300);
    const quint64 seed = quint64(env_number("TQ_CRASH_SEED", qint64(std::random_device{}())));
    std::mt19937_64 random(seed);
    // Most kills fall within the first few saves of a run, some right at the start of the
    // first one. The span follows the measured length of one save, so a slow (sanitizer)
    // build is cut as often inside a save as a fast one.
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> early_us(0, 500);
    double save_us = 5000.0;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString event = dir.filePath(QString::fromLatin1(CRASH_EVENT_FILE));
    const QString legacy = dir.filePath(QString::fromLatin1(LEGACY_COPY_NAME));
    const QString progress = dir.filePath(QString::fromLatin1(CRASH_PROGRESS_FILE));

    qint64 on_disk = -1;   // document in the event file after the last kill
    qint64 in_legacy = -1; // document in the legacy copy after the last kill
    qint64 next = 0;       // first document of the next run
    int bad_event = 0, bad_legacy = 0, tmp_left = 0, torn_tmp = 0;
    QStringList faults;

    for (qint64 kill = 1; kill <= kills; ++kill) {
        QProcess saver;
        saver.setProcessChannelMode(QProcess::SeparateChannels);
        saver.start(QStringLiteral(TQ_CRASH_SAVER), {dir.path(), QString::number(next)});
        QVERIFY2(saver.waitForStarted(10000), qPrintable(saver.errorString()));
        while (!saver.canReadLine())
            QVERIFY2(saver.waitForReadyRead(10000),
                     qPrintable(QStringLiteral("no ready line: ") +
                                QString::fromLocal8Bit(saver.readAllStandardError())));
        QCOMPARE(saver.readLine(), QByteArray("ready\n"));

        const int late_max = int(std::clamp(save_us * 4.0, 2000.0, 500000.0));
        const int delay = pick(random) == 0
                              ? early_us(random)
                              : std::uniform_int_distribution<int>(0, late_max)(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(pid_t(saver.processId()), SIGKILL);
        QVERIFY(saver.waitForFinished(10000));
        QVERIFY2(saver.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("saver ended by itself: ") +
                            QString::fromLocal8Bit(saver.readAllStandardError())));

        // The documents each file may hold: the last one saved in full and the one whose
        // save was under way.
        const qint64 logged = last_logged(progress);
        const bool saved_this_run = logged >= next;
        const qint64 complete_event = saved_this_run ? logged : on_disk;
        const qint64 complete_legacy = saved_this_run ? logged : in_legacy;
        const qint64 under_way = saved_this_run ? logged + 1 : next;
        if (saved_this_run)
            save_us = 0.8 * save_us + 0.2 * delay / double(logged - next + 1);
        else if (delay > save_us)
            save_us = 0.8 * save_us + 0.3 * delay;

        const FileState e = inspect(event);
        if (!e.problem.isEmpty() || (e.index != complete_event && e.index != under_way)) {
            ++bad_event;
            faults << QStringLiteral("kill %1 (start %2, logged %3): event file %4")
                          .arg(kill)
                          .arg(next)
                          .arg(logged)
                          .arg(e.problem.isEmpty()
                                   ? QStringLiteral("holds document %1").arg(e.index)
                                   : e.problem);
        }
        const FileState l = inspect(legacy);
        if (!l.problem.isEmpty() || (l.index != complete_legacy && l.index != under_way) ||
            l.index > e.index) {
            ++bad_legacy;
            faults << QStringLiteral("kill %1 (start %2, logged %3): legacy copy %4")
                          .arg(kill)
                          .arg(next)
                          .arg(logged)
                          .arg(l.problem.isEmpty() ? QStringLiteral("holds document %1 (event %2)")
                                                         .arg(l.index)
                                                         .arg(e.index)
                                                   : l.problem);
        }
        // Each saver writes through its own temporary names, "<file>.tmp.<pid>".
        for (const QString& file : {event, legacy}) {
            const QFileInfo info(file);
            for (const QString& name :
                 info.absoluteDir().entryList({info.fileName() + QStringLiteral(".tmp.*")})) {
                const QString tmp = info.absoluteDir().filePath(name);
                ++tmp_left;
                if (!parse_event_file(tq::test::read_all(tmp)).ok())
                    ++torn_tmp;
                QFile::remove(tmp); // the next saver has another process id
            }
        }

        on_disk = std::max(e.index, complete_event);
        in_legacy = std::max(l.index, complete_legacy);
        next = std::max(logged, on_disk) + 1;
    }

    const QString report =
        QStringLiteral("crash consistency (seed %1): %2 kills survived, %3 saves "
                       "finished, %4 bad event files, %5 bad legacy copies, "
                       "%6 .tmp files left (%7 torn)")
            .arg(seed)
            .arg(kills)
            .arg(last_logged(progress) + 1)
            .arg(bad_event)
            .arg(bad_legacy)
            .arg(tmp_left)
            .arg(torn_tmp);
    qInfo().noquote() << report;
    QVERIFY2(faults.isEmpty(), qPrintable(report + QStringLiteral("\n") +
                                          faults.mid(0, 20).join(QStringLiteral("\n"))));
    QVERIFY2(last_logged(progress) > 0, "the saver never finished a save");
}

TQ_TEST_CORE_MAIN(tst_crash_consistency)
#include "tst_crash_consistency.moc"
