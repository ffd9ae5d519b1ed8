// A station killed at each named stage of a save (after the journal's line, after the
// temporary file, after the rename, after the legacy copy): after every kill, Open (applying
// what the journal holds beyond the file) gives a file that the journal's replay agrees with and
// that holds every crew the station had shown as saved. TQ_JOURNAL_KILLS sets the kills per
// stage (6 by default; scripts/crash-journal.sh runs 250), TQ_CRASH_SEED repeats a run.

#include "app/change_journal.h"
#include "app/event_session.h"
#include "db/event_file.h"
#include "db/event_journal.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

class tst_journal_crash : public QObject {
    Q_OBJECT
private slots:
    void kills_at_each_stage_data();
    void kills_at_each_stage();
};

namespace {

qint64 env_number(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 v = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && v > 0 ? v : fallback;
}

} // namespace

void tst_journal_crash::kills_at_each_stage_data() {
    QTest::addColumn<QString>("stage");
    for (const char* stage : {"journal", "temporary", "renamed", "legacy"})
        QTest::newRow(stage) << QString::fromLatin1(stage);
}

void tst_journal_crash::kills_at_each_stage() {
    QFETCH(QString, stage);
    const qint64 kills = env_number("TQ_JOURNAL_KILLS", 6);
    const quint64 seed = quint64(env_number("TQ_CRASH_SEED", 20251109));
    std::mt19937_64 random(seed);
    std::unique_ptr<QTemporaryDir> dir;
    qint64 killed = 0, applied = 0;
    for (qint64 i = 0; i < kills; ++i) {
        // A fresh event every 100 kills: crew numbers have three digits.
        if (i % 100 == 0)
            dir = std::make_unique<QTemporaryDir>();
        const QString path = dir->filePath(QStringLiteral("raduno.tqr.json"));
        const int n = int(std::uniform_int_distribution<int>(1, 4)(random));
        QProcess saver;
        saver.start(QStringLiteral(TQ_JOURNAL_SAVER), {dir->path(), stage, QString::number(n)});
        QVERIFY(saver.waitForFinished(60000));
        QVERIFY2(saver.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("kill %1: the saver ended with %2: %3")
                                .arg(i)
                                .arg(saver.exitCode())
                                .arg(QString::fromLocal8Bit(saver.readAllStandardError()))));
        ++killed;
        // Open, as the station would, applying the journal's changes.
        Outcome<EventFile> file = open_event_file(path);
        QVERIFY2(file.ok(), qPrintable(file.error()));
        EventSession session;
        ChangeJournal journal;
        session.set_change_log(&journal);
        int pending = 0;
        journal.set_ask([&pending](int count) {
            pending = count;
            return true;
        });
        QVERIFY(session.open(path, std::move(file).value(), false, {}).ok());
        QVERIFY2(journal.last_opening().incoherent.isEmpty(),
                 qPrintable(journal.last_opening().incoherent));
        applied += pending;
        const VerifyReport report = verify_event_journal(path);
        QVERIFY2(report.ok, qPrintable(QStringLiteral("kill %1 (%2 at save %3): %4")
                                           .arg(i)
                                           .arg(stage)
                                           .arg(n)
                                           .arg(report.message)));
        // Every crew shown as saved is in the file.
        const Outcome<json> now = read_event_file(path);
        QVERIFY(now.ok());
        for (const QByteArray& crew :
             tq::test::read_all(dir->filePath(QStringLiteral("shown.log"))).split('\n'))
            if (!crew.isEmpty())
                QVERIFY2(now.value()["teams"].contains(crew.toStdString()),
                         qPrintable(QStringLiteral("kill %1: crew %2 lost")
                                        .arg(i)
                                        .arg(QString::fromLatin1(crew))));
    }
    qInfo("%s: %lld kills, %lld changes applied from the journal at Open", qPrintable(stage),
          killed, applied);
    QCOMPARE(killed, kills);
    // A kill after the journal's line and before the rename leaves a change for Open to apply.
    if (stage == QLatin1String("journal") || stage == QLatin1String("temporary"))
        QCOMPARE(applied, kills);
}

QTEST_GUILESS_MAIN(tst_journal_crash)
#include "tst_journal_crash.moc"
