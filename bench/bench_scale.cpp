// A large event through the station's own operations, each beside its floor in the same run:
// Open against reading, parsing and saving the same file with the station's own code; an
// accepted scan against writing that file's bytes as a save must (both files written and
// flushed, renamed, the folder flushed); the TEAMS list after a completed crew is entered
// against the same list rebuilt with nothing looked up; building and showing the window against a
// Qt Widgets window with one label. Runs on the offscreen platform with a private settings store.
//
// With `--process=station` or `--process=hello` the program instead shows that window, waits
// until the event loop is idle, prints its CPU time so far and exits: one start-up, also timed
// from outside.
#include "app/main_window.h"
#include "bench_event.h"
#include "db/atomic_save.h"
#include "db/migration.h"
#include "support/open_event.h"
#include "trial/trial_page.h"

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

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

QString scratch_folder() {
    return QDir::currentPath() + QStringLiteral("/bench-XXXXXX");
}

// The file both Open and its floor read and write: an event of N crews as the station saves it
// after opening it (already brought to the current form), so that every repetition of either
// reads and writes the same bytes.
QString saved_open_event(const QTemporaryDir& dir, int crews) {
    const QString path = dir.filePath(QStringLiteral("bench.tqr.json"));
    json db = make_event(crews);
    migrate_event_document(db);
    save_db_atomic(db, path);
    return path;
}

// One Open as the operator meets it: the file opened and the window settled.
void open_and_settle(MainWindow& w, const QString& path) {
    w.open_db_file(path);
    QApplication::processEvents();
}

// The window shown with the event at `path` already open once.
void show_with_event(MainWindow& w, const QString& path) {
    w.showMaximized();
    QApplication::processEvents();
    open_and_settle(w, path);
}

// Opening a saved event of N crews: reading, migrating and saving it, and showing it on the
// tab it was left on. The window has that event open already, so each Open replaces an event
// of the same size, as each round of the floor drops the document it read before.
void BM_open(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const QString path = saved_open_event(dir, int(state.range(0)));
    MainWindow w;
    show_with_event(w, path);
    for (auto _ : state)
        open_and_settle(w, path);
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_open)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of Open: the file read and parsed with the station's reader, saved once.
void open_floor(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    Outcome<json> parsed = parse_event_file(file.readAll());
    benchmark::DoNotOptimize(save_db_atomic(parsed.value(), path));
}

void BM_open_floor_parse_and_save(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const QString path = saved_open_event(dir, int(state.range(0)));
    for (auto _ : state)
        open_floor(path);
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_open_floor_parse_and_save)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Open and its floor in turns on the same file, one of each per iteration (which goes first
// alternates), each timed on this thread's CPU clock. The counters are the medians of each and
// of the ratio within each pair: a busy moment of the machine falls on both sides of a pair.
void BM_open_paired(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const QString path = saved_open_event(dir, int(state.range(0)));
    MainWindow w;
    show_with_event(w, path);
    const auto cpu_ms = [](const std::function<void()>& step) {
        const double start = thread_cpu_ms();
        step();
        return thread_cpu_ms() - start;
    };
    const std::function<void()> open = [&] { open_and_settle(w, path); };
    const std::function<void()> floor = [&] { open_floor(path); };
    std::vector<double> open_ms, floor_ms, ratios;
    bool open_first = false;
    for (auto _ : state) {
        open_first = !open_first;
        const double first = cpu_ms(open_first ? open : floor);
        const double second = cpu_ms(open_first ? floor : open);
        open_ms.push_back(open_first ? first : second);
        floor_ms.push_back(open_first ? second : first);
        ratios.push_back(open_ms.back() / floor_ms.back());
    }
    state.counters["open_cpu_ms"] = median(open_ms);
    state.counters["floor_cpu_ms"] = median(floor_ms);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_open_paired)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The TEAMS list after a completed crew is entered on TRIAL (typed, or chosen in the list to look
// at its record): the list is rebuilt in order and every listed crew marked as its record says.
void BM_teams_after_entering_a_completed_crew(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const QString path = saved_open_event(dir, int(state.range(0)));
    MainWindow w;
    show_with_event(w, path);
    int team = 1;
    for (auto _ : state) {
        w.page_trial->mark_completed({QString::number(team)});
        QApplication::processEvents();
        team = team % int(state.range(0)) + 1;
    }
}
BENCHMARK(BM_teams_after_entering_a_completed_crew)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

// Its floor: the same list rebuilt with every crew given as completed, so that no record is
// looked at.
void BM_teams_floor_rebuild(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    const QString path = saved_open_event(dir, int(state.range(0)));
    MainWindow w;
    show_with_event(w, path);
    QStringList all;
    for (int team = 1; team <= int(state.range(0)); ++team)
        all << QString::number(team);
    for (auto _ : state) {
        w.page_trial->mark_completed(all);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_teams_floor_rebuild)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// One accepted crew on an event of N crews, through the SCAN field's operation: the crew
// stored, the file saved, the counters and locks updated.
void BM_accepted_scan(benchmark::State& state) {
    QTemporaryDir dir(scratch_folder());
    MainWindow w;
    if (!tq::test::open_event(w, scan_event(int(state.range(0))),
                              dir.filePath(QStringLiteral("bench.tqr.json"))))
        qFatal("the benchmark's event does not open");
    w.showMaximized();
    w.tabs->setCurrentIndex(TAB_SCAN);
    QApplication::processEvents();
    int team = 0;
    for (auto _ : state) {
        if (++team > FREE_CREW_NUMBERS) {
            bench_failed(state, "no free crew number left");
            break;
        }
        w.on_scan(meta_line(team));
    }
    // The crews scanned were accepted and saved.
    state.counters["bytes"] = double(QFile(w.session().path()).size());
    state.counters["accepted"] = double(w.session().scan_count());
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
