// A large event through the station's own operations, each beside its floor in the same run:
// Open against reading, parsing and saving the same file with the station's own code; an
// accepted scan against writing that file's bytes as a save must (both files written and
// flushed, renamed, the folder flushed); building and showing the window against a Qt Widgets
// window with one label. Runs on the offscreen platform with a private settings store.
//
// With `--process=station` or `--process=hello` the program instead shows that window, waits
// until the event loop is idle, prints its CPU time so far and exits: one start-up, also timed
// from outside.
#include "app/main_window.h"
#include "bench_event.h"
#include "db/atomic_save.h"
#include "db/migration.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

QString scratch_folder() {
    return QDir::currentPath() + QStringLiteral("/bench-XXXXXX");
}

// Opening a saved event of N crews: reading, migrating and saving it, and showing it on the
// tab it was left on.
void BM_open(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const QString path = dir.filePath(QStringLiteral("bench.tqr.json"));
    save_db_atomic(make_event(int(state.range(0))), path);
    MainWindow w;
    w.showMaximized();
    QApplication::processEvents();
    for (auto _ : state) {
        w.open_db_file(path);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_open)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of Open: the file read and parsed with the station's reader, saved once.
void BM_open_floor_parse_and_save(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const QString path = dir.filePath(QStringLiteral("bench.tqr.json"));
    save_db_atomic(make_event(int(state.range(0))), path);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        Outcome<json> parsed = parse_event_file(file.readAll());
        benchmark::DoNotOptimize(save_db_atomic(parsed.value(), path));
    }
}
BENCHMARK(BM_open_floor_parse_and_save)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

QString meta_line(int team) {
    return QStringLiteral("%1,091125,123816,124845,54,0,183,12,0,46,263").arg(team);
}

// A crew number has at most three digits: an event of `crews` crews numbered from 1000 up,
// which leaves every number from 1 to 999 free for the crews the benchmark scans.
constexpr int FREE_CREW_NUMBERS = 999;
json scan_event(int crews) {
    json db = make_event(crews + FREE_CREW_NUMBERS);
    for (int team = 1; team <= FREE_CREW_NUMBERS; ++team)
        db["teams"].erase(std::to_string(team));
    return db;
}

// One accepted crew on an event of N crews, through the SCAN field's operation: the crew
// stored, the file saved, the counters and locks updated.
void BM_accepted_scan(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    MainWindow w;
    w.db = scan_event(int(state.range(0)));
    w.db_path = dir.filePath(QStringLiteral("bench.tqr.json"));
    w.db_dir = dir.path();
    w.showMaximized();
    w.tabs->setCurrentIndex(TAB_SCAN);
    QApplication::processEvents();
    int team = 0;
    for (auto _ : state) {
        if (++team > FREE_CREW_NUMBERS) {
            state.SkipWithError("no free crew number left");
            break;
        }
        w.on_scan(meta_line(team));
    }
    // The crews scanned were accepted and saved.
    state.counters["bytes"] = double(QFile(w.db_path).size());
    state.counters["accepted"] = double(w.scan_count);
}
BENCHMARK(BM_accepted_scan)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a save of that file: its bytes, already serialised, written into a new file
// beside each of the two files, each flushed and renamed over it, then the folder flushed.
void BM_scan_floor_full_save(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const std::string text = event_text(scan_event(int(state.range(0))));
    const QByteArray folder = QFile::encodeName(dir.path());
    for (auto _ : state) {
        for (const char* name : {"/bench.tqr.json", "/nomeranking.json"}) {
            const QByteArray target = folder + name;
            const QByteArray temporary = target + ".new";
            const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
            ::fsync(fd);
            ::close(fd);
            ::rename(temporary.constData(), target.constData());
        }
        const int folder_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
}
BENCHMARK(BM_scan_floor_full_save)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The station's window built and shown, up to the end of its first paint.
void BM_start_window(benchmark::State& state) {
    for (auto _ : state) {
        auto w = std::make_unique<MainWindow>();
        w->showMaximized();
        QApplication::processEvents();
        state.PauseTiming();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_start_window)->Unit(benchmark::kMillisecond);

// The reference: a Qt Widgets window with one label, built and shown the same way.
void BM_start_hello_window(benchmark::State& state) {
    for (auto _ : state) {
        auto w = std::make_unique<QLabel>(QStringLiteral("Hello"));
        w->showMaximized();
        QApplication::processEvents();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_start_hello_window)->Unit(benchmark::kMillisecond);

// One start-up: the window shown, then out as soon as the event loop has nothing left to do.
// Prints the process's CPU time up to that moment (before the window is torn down).
int start_once(const QString& what) {
    std::unique_ptr<QWidget> w;
    if (what == QLatin1String("station"))
        w = std::make_unique<MainWindow>();
    else
        w = std::make_unique<QLabel>(QStringLiteral("Hello"));
    w->showMaximized();
    QTimer::singleShot(0, qApp, [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
        std::printf("cpu at idle: %.1f ms\n", ms(usage.ru_utime) + ms(usage.ru_stime));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, start_once);
}
