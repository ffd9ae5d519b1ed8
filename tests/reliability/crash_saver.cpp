// Helper of tst_crash_consistency: saves the crash documents first, first + 1, ... into
// <folder>/crash.tqr.json with save_db_atomic, and after each save that returned appends its
// number to <folder>/progress.log. It never stops by itself before `limit` saves: the test
// kills it with SIGKILL.
//
//   tq_crash_saver <folder> <first> [limit]

#include "crash_documents.h"
#include "db/atomic_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <signal.h>
#include <sys/prctl.h>
#endif

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tq_crash_saver <folder> <first> [limit]\n");
        return 64;
    }
#ifdef __linux__
    // A test that dies itself must not leave the saver running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const qint64 first = std::strtoll(argv[2], nullptr, 10);
    const qint64 limit = argc > 3 ? std::strtoll(argv[3], nullptr, 10) : 20000;
    const QString path = QDir(folder).filePath(QString::fromLatin1(CRASH_EVENT_FILE));
    const QByteArray progress =
        QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(CRASH_PROGRESS_FILE)));
    const int log = ::open(progress.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) {
        std::perror("progress.log");
        return 2;
    }
    json doc = crash_document(first);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (qint64 k = first; k < first + limit; ++k) {
        const Outcome<void> saved = save_db_atomic(doc, path);
        if (!saved.ok()) {
            std::fprintf(stderr, "save %lld failed: %s\n", static_cast<long long>(k),
                         qUtf8Printable(saved.error()));
            return 3;
        }
        // One write() per line: a kill lands before or after it, never inside.
        const QByteArray line = QByteArray::number(k) + '\n';
        if (::write(log, line.constData(), size_t(line.size())) != line.size())
            return 4;
        doc = crash_document(k + 1);
    }
    return 0;
}
