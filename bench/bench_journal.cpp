// The journal's cost, each beside its floor in the same run:
// - an accepted scan at 500 and 5,000 crews through the session with its journal, beside the
//   same disk work with the same bytes done directly (the line appended and flushed, then the
//   event file and the legacy copy each through a temporary file written, flushed and renamed,
//   and the folder flushed, as the save does);
// - Open of a 5,000-crew event with a 20,000-line journal (the file read and checked, the
//   journal read, the entry the file holds found), beside parsing both files.
// The ratio of each pair is what counts; run in a folder on the disk the station uses.

#include "app/change_journal.h"
#include "app/event_session.h"
#include "bench_save_fixture.h"
#include "db/event_file.h"
#include "db/event_journal.h"
#include "db/file_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The stored crews are numbered from 1000 up, so that crews 1 to 999 can still be scanned.
constexpr int FIRST_STORED_CREW = 1000;

json event_with_crews(int crews) {
    return ::event_with_crews(crews, FIRST_STORED_CREW);
}

QString crew_line(int crew) {
    return QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
           QStringLiteral("0911251238161248450054000001830012000000046263");
}

void write_text(const QString& path, const std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        qFatal("cannot write %s", qPrintable(path));
}

constexpr int SCANS = 200; // one scan an iteration

// A session on an event of `crews` - 1 crews. Each timed scan is accepted and saved, bringing the
// event to `crews` (at 5,000, Open's limit of one object's members); the crew is voided again
// outside the timing, so that every scan is at the same size.
void scan_through_session(benchmark::State& state, bool with_journal) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    write_text(path, event_text(event_with_crews(int(state.range(0)) - 1)));
    EventSession session;
    ChangeJournal journal;
    if (with_journal)
        session.set_change_log(&journal);
    Outcome<EventFile> file = open_event_file(path);
    if (!file.ok() || !session.open(path, std::move(file).value(), false, {}).ok())
        qFatal("the event does not open");
    int crew = 0;
    for (auto _ : state) {
        const Outcome<ScanAccepted> accepted =
            session.accept_scan(crew_line(++crew), QStringLiteral("2025-11-09T10:00:00"));
        state.PauseTiming();
        if (!accepted.ok() || !accepted.value().saved)
            qFatal("a scan was not saved");
        if (!session.void_crew(accepted.value().team, QStringLiteral("prova"), {}).ok())
            qFatal("the scanned crew was not voided");
        state.ResumeTiming();
    }
    if (with_journal && !verify_event_journal(path).ok)
        qFatal("the journal does not agree with the file");
}

void BM_scan_with_journal(benchmark::State& state) {
    scan_through_session(state, true);
}

// The same scans with no journal: what the session's save costs before the journal's part.
void BM_scan_without_journal(benchmark::State& state) {
    scan_through_session(state, false);
}
BENCHMARK(BM_scan_without_journal)
    ->Arg(500)
    ->Arg(5000)
    ->Iterations(SCANS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_scan_with_journal)
    ->Arg(500)
    ->Arg(5000)
    ->Iterations(SCANS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

QByteArray read_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void write_flush_rename(const QByteArray& bytes, const QByteArray& path) {
    const QByteArray tmp = path + ".tmp";
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), size_t(bytes.size())) != ssize_t(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(tmp.constData(), path.constData()) != 0)
        qFatal("the floor's write failed");
}

// The same disk work with nothing else, in the same files and with the same bytes: those of a
// scan saved by the session at this size (its journal's last line and the event file, taken
// from a first scan through the session). The line appended to the journal and flushed, then
// the event file and the legacy copy each written into a new temporary file, flushed and
// renamed, and the folder flushed, as a save does.
void BM_floor_scan_disk_work(benchmark::State& state) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QByteArray text, line;
    {
        // One scan through the session gives the bytes.
        EventSession session;
        ChangeJournal journal;
        session.set_change_log(&journal);
        write_text(path, event_text(event_with_crews(int(state.range(0)) - 1)));
        Outcome<EventFile> file = open_event_file(path);
        if (!file.ok() || !session.open(path, std::move(file).value(), false, {}).ok())
            qFatal("the event does not open");
        const Outcome<ScanAccepted> accepted =
            session.accept_scan(crew_line(1), QStringLiteral("2025-11-09T10:00:00"));
        if (!accepted.ok() || !accepted.value().saved)
            qFatal("a scan was not saved");
        text = read_bytes(path);
        const QByteArray lines = read_bytes(journal_path(path));
        line = lines.mid(lines.lastIndexOf('\n', lines.size() - 2) + 1);
        if (read_bytes(dir.filePath(QString::fromLatin1(LEGACY_COPY_NAME))) != text ||
            !line.startsWith("{\"seq\"") || !line.contains("\"action\":\"scan\""))
            qFatal("the session's save is not what the floor repeats");
    }
    const QByteArray journal = QFile::encodeName(journal_path(path));
    const QByteArray event = QFile::encodeName(path);
    const QByteArray legacy =
        QFile::encodeName(dir.filePath(QString::fromLatin1(LEGACY_COPY_NAME)));
    const QByteArray folder = QFile::encodeName(dir.path());
    for (auto _ : state) {
        const int jfd = ::open(journal.constData(), O_WRONLY | O_APPEND);
        if (jfd < 0 || ::write(jfd, line.data(), size_t(line.size())) != ssize_t(line.size()) ||
            ::fsync(jfd) != 0 || ::close(jfd) != 0)
            qFatal("the floor's append failed");
        write_flush_rename(text, event);
        write_flush_rename(text, legacy);
        const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        if (dfd < 0 || ::fsync(dfd) != 0 || ::close(dfd) != 0)
            qFatal("the floor's folder flush failed");
    }
    state.counters["event_bytes"] = double(text.size());
    state.counters["line_bytes"] = double(line.size());
}
BENCHMARK(BM_floor_scan_disk_work)
    ->Arg(500)
    ->Arg(5000)
    ->Iterations(SCANS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 5,000-crew event and a journal of `lines` lines that leads to it: the baseline, then
// obstacle rows changed in turn.
struct JournaledEvent {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-XXXXXX")};
    QString path;
    JournaledEvent(int crews, int lines) {
        path = dir.filePath(QStringLiteral("raduno.tqr.json"));
        json doc = event_with_crews(crews);
        std::string text = event_text(doc);
        QByteArray journal =
            journal_line(baseline_entry(QStringLiteral("2025-11-09T08:00:00+01:00"), doc,
                                        text_hash(QByteArray::fromStdString(text))));
        json last = doc;
        for (int i = 1; i < lines; ++i) {
            const std::string key = std::to_string(1000 + i % crews);
            doc["teams"][key]["trial"]["points"][std::size_t(i % 9)] = i % 101;
            json entry = journal_entry(i, QStringLiteral("2025-11-09T10:00:00+01:00"), "trial_row",
                                       QString::fromStdString(key), last, doc,
                                       QStringLiteral("%1").arg(i, 64, 16, QLatin1Char('0')));
            if (i == lines - 1) {
                text = event_text(doc);
                entry["doc"] = text_hash(QByteArray::fromStdString(text)).toStdString();
            }
            apply_entry(last, entry);
            journal += journal_line(entry);
        }
        write_text(path, text);
        write_text(journal_path(path), journal.toStdString());
    }
};

void BM_open_with_journal(benchmark::State& state) {
    const JournaledEvent event(5000, int(state.range(0)));
    for (auto _ : state) {
        EventSession session;
        ChangeJournal journal;
        session.set_change_log(&journal);
        Outcome<EventFile> file = open_event_file(event.path);
        // View-only: Open's own save of the file is not the journal's cost.
        if (!file.ok() || !session.open(event.path, std::move(file).value(), true, {}).ok() ||
            !journal.last_opening().incoherent.isEmpty() || journal.last_opening().pending) {
            qFatal("the event or its journal does not open as it should");
        }
    }
}
BENCHMARK(BM_open_with_journal)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_floor_parse_both_files(benchmark::State& state) {
    const JournaledEvent event(5000, int(state.range(0)));
    for (auto _ : state) {
        QFile file(event.path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no file");
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(json::parse(bytes.begin(), bytes.end()));
        QFile journal(journal_path(event.path));
        if (!journal.open(QIODevice::ReadOnly))
            qFatal("no journal");
        const QByteArray lines = journal.readAll();
        qsizetype from = 0;
        while (from < lines.size()) {
            const qsizetype end = lines.indexOf('\n', from);
            benchmark::DoNotOptimize(json::parse(lines.begin() + from, lines.begin() + end));
            from = end + 1;
        }
    }
}
BENCHMARK(BM_floor_parse_both_files)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
