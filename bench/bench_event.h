#pragma once
// The events the benchmarks work on.
#include "db/event_db.h"

#include <QApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// A deterministic event of `crews` scanned crews with trial results, in a shuffled scan order.
inline json make_event(int crews) {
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
        // Each crew number comes once: appended without the search `operator[]` makes.
        auto& teams =
            static_cast<json::object_t::Container&>(db["teams"].get_ref<json::object_t&>());
        json& record = teams.emplace_back(std::to_string(team), json::object()).second;
        record["meta"] = meta;
        record["trial"] = {{"states", nine_zeros()}, {"points", points}};
        record["scanned_at"] = "2025-11-09T10:00:00";
    }
    return db;
}

// A crew's META line for `team`, on the date of make_event's events.
inline QString meta_line(int team) {
    return QStringLiteral("%1,091125,123816,124845,54,0,183,12,0,46,263").arg(team);
}

// A crew number has at most three digits: an event of `crews` crews numbered from 1000 up,
// which leaves every number from 1 to 999 free for the crews a benchmark scans.
inline constexpr int FREE_CREW_NUMBERS = 999;
inline json scan_event(int crews) {
    json db = make_event(crews + FREE_CREW_NUMBERS);
    for (int team = 1; team <= FREE_CREW_NUMBERS; ++team)
        db["teams"].erase(std::to_string(team));
    return db;
}

// Whether a benchmark of this run has failed (see bench_failed).
inline bool& bench_run_failed() {
    static bool failed = false;
    return failed;
}

// Ends a benchmark with an error that also fails the program: the message on standard error
// and a non-zero exit status from run_benchmarks, not only a note in the report.
inline void bench_failed(benchmark::State& state, const char* message) {
    bench_run_failed() = true;
    std::fprintf(stderr, "benchmark failed: %s\n", message);
    state.SkipWithError(message);
}

// main() of a benchmark program with the window classes: the offscreen platform unless another
// is asked for, a private home and settings store, then either the one run named by an argument
// `--process=WHAT` (through `process`, its result the exit status) or the benchmarks;
// `before_exit` then lets go of what the benchmarks kept, while the application still exists.
inline int run_benchmarks(int argc, char** argv,
                          const std::function<int(const QString& what)>& process,
                          const std::function<void()>& before_exit = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--process=")))
            return process(arg.mid(10));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (before_exit)
        before_exit();
    return bench_run_failed() ? 1 : 0;
}
