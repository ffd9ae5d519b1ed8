// Helper of tst_journal_crash: a station without a window on <folder>/raduno.tqr.json. It opens
// the event as Open does (applying what the journal holds beyond the file), or creates it, then
// scans crews one after another, appending each crew number to <folder>/shown.log once its save
// has returned (what the screen would show as saved). At the n-th time a save reaches `stage`
// it kills itself there with SIGKILL.
//
//   tq_journal_saver <folder> <journal|temporary|renamed|legacy> <n>

#include "app/change_journal.h"
#include "app/event_session.h"
#include "db/atomic_save.h"
#include "db/event_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: tq_journal_saver <folder> <stage> <n>\n");
        return 64;
    }
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray stage_name = argv[2];
    const SaveStage stage = stage_name == "journal"     ? SaveStage::journal
                            : stage_name == "temporary" ? SaveStage::temporary
                            : stage_name == "renamed"   ? SaveStage::renamed
                                                        : SaveStage::legacy;
    int left = std::atoi(argv[3]);
    const QString path = QDir(folder).filePath(QStringLiteral("raduno.tqr.json"));
    const int log =
        ::open(QFile::encodeName(QDir(folder).filePath(QStringLiteral("shown.log"))).constData(),
               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0)
        return 2;

    EventSession session;
    ChangeJournal journal;
    session.set_change_log(&journal);
    if (QFile::exists(path)) {
        Outcome<EventFile> file = open_event_file(path);
        if (!file.ok() || !session.open(path, std::move(file).value(), false, {}).ok())
            return 3;
    } else {
        json criteria = json::object();
        for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
            criteria[key] = {{"enabled", true}, {"weight", 1.0}};
        if (!session
                 .create({.title = QStringLiteral("Raduno"),
                          .criteria = criteria,
                          .allowed_date = QStringLiteral("091125"),
                          .setup = {},
                          .path = path,
                          .created_at = QStringLiteral("2025-11-09T08:00:00")})
                 .ok())
            return 4;
    }
    set_save_stage_hook([&](SaveStage reached) {
        if (reached == stage && --left <= 0)
            ::kill(::getpid(), SIGKILL);
    });
    for (int crew = session.scan_count() + 1; crew <= 999; ++crew) {
        const QString line = QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
                             QStringLiteral("0911251238161248450054000001830012000000046263");
        const Outcome<ScanAccepted> accepted =
            session.accept_scan(line, QStringLiteral("2025-11-09T09:00:00"));
        if (!accepted.ok() || !accepted.value().saved)
            return 5;
        const QByteArray shown = QByteArray::number(crew) + '\n';
        if (::write(log, shown.constData(), size_t(shown.size())) != shown.size())
            return 6;
    }
    return 0;
}
