// Throughput of the META parser and the cost of one save of the event file, next to the
// floor of writing the same bytes: the event file and the legacy copy each written once,
// flushed and renamed, then the folder flushed. The floor for the event file alone shows
// what the legacy copy costs.

#include "db/atomic_save.h"
#include "db/event_db.h"
#include "scan/meta_line.h"
#include "scan/scan_rules.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

json event_with_crews(int crews) {
    json doc = json::parse(R"({"version":1,"event_title":"Raduno","criteria":{
        "accuracy":{"enabled":true,"weight":1.0},"cap":{"enabled":true,"weight":1.5},
        "speed":{"enabled":true,"weight":0.75},
        "regularity":{"enabled":true,"weight":1.0,"avg_kmh":24.5},
        "trial":{"enabled":true,"weight":1.25,"n":9}},"criteria_locked":true,
        "scan_rules":{"allowed_date":"091125"},"trial_setup":{"attempt_points":[100,60,20],
        "obstacle_names":["1 Obst.","2 Obst.","3 Obst.","4 Obst.","5 Obst.","6 Obst.",
        "7 Obst.","8 Obst.","9 Obst."],"kd_penalty":1,"rv_penalty":3},"teams":{},
        "scan_count":0,"scan_closed":false,"trial_closed":false,
        "created_at":"2025-11-09T08:00:00"})");
    for (int i = 1; i <= crews; ++i) {
        const QString line = QStringLiteral("%1,091125,123816,124845,54,0,183,12,0,46,263").arg(i);
        accept_scan(doc, line, QStringLiteral("2025-11-09T09:00:00"));
        json& trial = doc["teams"][std::to_string(i)]["trial"];
        trial["points"] = {100, 59, 20, 0, 60, 100, 0, 20, 97};
        trial["states"] = {1, 2, 3, 4, 2, 1, 4, 3, 1};
        trial["kd"] = {0, 1, 0, 0, 0, 0, 0, 0, 3};
        trial["rv"] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        trial["completed"] = true;
    }
    return doc;
}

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

// One file of the floor: the bytes written once into a temporary file, flushed, renamed.
void write_flush_rename(const std::string& text, const QByteArray& path) {
    const QByteArray tmp = path + ".tmp";
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(tmp.constData(), path.constData());
}

void sync_folder(const QByteArray& folder) {
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(dfd);
    ::close(dfd);
}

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
