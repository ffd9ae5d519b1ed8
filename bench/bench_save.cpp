// Throughput of the META parser and the cost of one save of the event file, next to the
// floor of writing the same bytes: the event file and the legacy copy each written once,
// flushed and renamed, then the folder flushed. The floor for the event file alone shows
// what the legacy copy costs.

#include "bench_save_fixture.h"
#include "db/atomic_save.h"
#include "db/event_db.h"
#include "scan/meta_line.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_parse_meta_line(benchmark::State& state) {
    const QString line = QStringLiteral("0010911251238161248450054000001830012000000046263");
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_meta_line(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_parse_meta_line);

void BM_parse_meta_line_delimited(benchmark::State& state) {
    const QString line = QStringLiteral("1,091125,123816,124845,54,0,183,12,0,46,263");
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_meta_line(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_parse_meta_line_delimited);

void BM_save_db_atomic(benchmark::State& state) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const json doc = event_with_crews(int(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    for (auto _ : state)
        benchmark::DoNotOptimize(save_db_atomic(doc, path));
    state.counters["bytes"] = double(event_text(doc).size());
}
BENCHMARK(BM_save_db_atomic)
    ->Arg(20)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The floor of a save: the same bytes, already serialised, written for both files, both
// flushed and renamed, the folder flushed.
void BM_floor_both_files(benchmark::State& state) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const std::string text = event_text(event_with_crews(int(state.range(0))));
    const QByteArray event = QFile::encodeName(dir.filePath(QStringLiteral("floor.json")));
    const QByteArray legacy = QFile::encodeName(dir.filePath(QStringLiteral("legacy.json")));
    const QByteArray folder = QFile::encodeName(dir.path());
    for (auto _ : state) {
        write_flush_rename(text, event);
        write_flush_rename(text, legacy);
        sync_folder(folder);
    }
}
BENCHMARK(BM_floor_both_files)
    ->Arg(20)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The floor without the legacy copy: the event file alone, the folder flushed.
void BM_floor_event_file_only(benchmark::State& state) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const std::string text = event_text(event_with_crews(int(state.range(0))));
    const QByteArray event = QFile::encodeName(dir.filePath(QStringLiteral("floor.json")));
    const QByteArray folder = QFile::encodeName(dir.path());
    for (auto _ : state) {
        write_flush_rename(text, event);
        sync_folder(folder);
    }
}
BENCHMARK(BM_floor_event_file_only)
    ->Arg(20)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_serialise(benchmark::State& state) {
    const json doc = event_with_crews(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(event_text(doc));
}
BENCHMARK(BM_serialise)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
