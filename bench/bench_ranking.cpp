// The six ranking columns (pure computation) and entering the RANKING tab (computation plus
// row widgets) for events of growing size. Runs on the offscreen platform with a private
// settings store.
#include "app/main_window.h"
#include "ranking/ranking.h"
#include "ranking/ranking_page.h"

#include <QApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

// A deterministic event of `crews` scanned crews with trial results, in a shuffled scan order.
json make_event(int crews) {
    std::uint64_t state = 42;
    const auto draw = [&state](int low, int high) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + static_cast<int>((state >> 33) % static_cast<std::uint64_t>(high - low + 1));
    };
    json db = json::parse(R"({
        "event_title": "Bench",
        "criteria": {
            "accuracy": {"enabled": true, "weight": 1.0},
            "cap": {"enabled": true, "weight": 1.5},
            "speed": {"enabled": false, "weight": 0.75},
            "regularity": {"enabled": true, "weight": 1.0, "avg_kmh": 24.5},
            "trial": {"enabled": true, "weight": 1.25, "n": 6}},
        "teams": {}})");
    std::vector<int> order(crews);
    for (int i = 0; i < crews; ++i)
        order[i] = i + 1;
    for (int i = crews - 1; i > 0; --i)
        std::swap(order[i], order[draw(0, i)]);
    const auto clock = [](int sec) {
        sec %= 86400;
        return QStringLiteral("%1%2%3")
            .arg(sec / 3600, 2, 10, QLatin1Char('0'))
            .arg(sec % 3600 / 60, 2, 10, QLatin1Char('0'))
            .arg(sec % 60, 2, 10, QLatin1Char('0'))
            .toStdString();
    };
    for (int team : order) {
        const int start = draw(7 * 3600, 12 * 3600 - 1);
        json meta = json::object();
        meta["team"] = std::to_string(team);
        meta["data"] = "091125";
        meta["ora_P"] = clock(start);
        meta["ora_A"] = clock(start + draw(300, 7200));
        meta["punti_T"] = draw(0, 9999);
        meta["P_skip"] = 450 * draw(0, 5);
        meta["P_extra"] = draw(300, 9999);
        meta["P_CAP"] = draw(0, 900);
        meta["PSpeed"] = draw(0, 200);
        meta["km_TQ"] = draw(0, 2500);
        meta["AVG"] = 245;
        json points = json::array();
        for (int k = 0; k < 9; ++k)
            points.push_back(draw(0, 3) == 0 ? 0 : draw(15, 100));
        json& record = db["teams"][std::to_string(team)];
        record["meta"] = meta;
        record["trial"] = {{"states", nine_zeros()}, {"points", points}};
        record["scanned_at"] = "2025-11-09T10:00:00";
    }
    return db;
}

void BM_screen_columns(benchmark::State& state) {
    const json db = make_event(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(screen_ranking_columns(db));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_screen_columns)->Arg(20)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);

void BM_print_columns(benchmark::State& state) {
    const json db = make_event(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(print_ranking_columns(db));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_print_columns)->Arg(20)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);

std::unique_ptr<MainWindow> shown_window(int crews) {
    auto w = std::make_unique<MainWindow>();
    w->db = make_event(crews);
    w->showMaximized();
    QApplication::processEvents();
    return w;
}

// Entering the tab for the first time in a new window: every row widget is created. Timed up to
// the end of the resulting layout and paint.
void BM_enter_tab_fresh(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = shown_window(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        w->tabs->setCurrentIndex(TAB_RANKING);
        QApplication::processEvents();
        state.PauseTiming();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_enter_tab_fresh)->Arg(20)->Arg(150)->Arg(500)->Unit(benchmark::kMillisecond);

// Entering the tab with its lists empty after New, Open or SIM off: the lists were emptied by
// clear_all, which keeps their row widgets for the next fill.
void BM_enter_tab_first(benchmark::State& state) {
    const auto w = shown_window(static_cast<int>(state.range(0)));
    w->tabs->setCurrentIndex(TAB_RANKING);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w->tabs->setCurrentIndex(TAB_SCAN);
        w->page_ranking->clear_all();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
        w->tabs->setCurrentIndex(TAB_RANKING);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_enter_tab_first)->Arg(20)->Arg(150)->Arg(500)->Unit(benchmark::kMillisecond);

// Entering the tab again: the row widgets of the last visit are reused.
void BM_enter_tab_again(benchmark::State& state) {
    const auto w = shown_window(static_cast<int>(state.range(0)));
    w->tabs->setCurrentIndex(TAB_RANKING);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w->tabs->setCurrentIndex(TAB_SCAN);
        QApplication::processEvents();
        state.ResumeTiming();
        w->tabs->setCurrentIndex(TAB_RANKING);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_enter_tab_again)->Arg(20)->Arg(150)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
