// The longest pause of the window's event loop while crews are scanned into a 500-crew event,
// with the backup folder's writes slowed to 200 ms each (a disk that answers slowly), beside
// its reference: the same scans with no backup folder. A backup that held the window would
// pause it for at least 200 ms at every scan.
#include "app/main_window.h"
#include "bench_event.h"
#include "db/atomic_save.h"
#include "db/event_backup.h"
#include "ui/station_settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

void BM_scan_longest_pause(benchmark::State& state) {
    const bool backup = state.range(0) != 0;
    QTemporaryDir dir, backup_dir;
    const QString path = dir.filePath(QStringLiteral("bench.tqr.json"));
    json doc = scan_event(500);
    doc["scan_rules"] = {{"allowed_date", "091125"}};
    if (!save_db_atomic(doc, path).ok()) {
        bench_failed(state, "the event could not be written");
        return;
    }
    EventBackup::set_write_hook(
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    station_settings().setValue(QStringLiteral("backup_folder"),
                                backup ? backup_dir.path() : QString());
    auto w = std::make_unique<MainWindow>();
    w->open_db_file(path);
    if (w->session().path() != path) {
        bench_failed(state, "the event did not open");
        return;
    }
    int team = 0;
    qint64 longest_ns = 0;
    for (auto _ : state) {
        if (++team > FREE_CREW_NUMBERS) {
            bench_failed(state, "no crew numbers left");
            return;
        }
        QElapsedTimer pause;
        pause.start();
        w->on_scan(meta_line(team));
        QApplication::processEvents();
        longest_ns = std::max(longest_ns, pause.nsecsElapsed());
    }
    state.counters["longest_pause_ms"] = double(longest_ns) / 1e6;
    if (!w->session().document()->at("teams").contains(std::to_string(team))) {
        bench_failed(state, "the last scan was not taken");
        return;
    }
    if (backup) {
        auto* copies = w->findChild<EventBackup*>();
        if (!copies || !copies->wait_idle(60000)) {
            bench_failed(state, "the backup did not catch up");
            return;
        }
        QApplication::processEvents();
        if (copies->state().kind != BackupState::Kind::copied) {
            bench_failed(state, "the backup copy failed");
            return;
        }
    }
    EventBackup::set_write_hook({});
}
BENCHMARK(BM_scan_longest_pause)
    ->ArgName("backup_200ms")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, [](const QString&) { return 2; });
}
