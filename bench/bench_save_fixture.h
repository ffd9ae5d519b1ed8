#pragma once
// What the benchmarks of a save share: an event of completed crews as a station stores it, and
// the writes of the floor each save is set beside.
#include "db/event_db.h"
#include "db/trial_setup.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

// An event of `crews` completed crews numbered from `first_team` up, each scanned on the
// event's date with the same META figures and the same nine obstacle rows.
inline json event_with_crews(int crews, int first_team = 1) {
    const json criteria = json::parse(R"({
        "accuracy": {"enabled": true, "weight": 1.0}, "cap": {"enabled": true, "weight": 1.5},
        "speed": {"enabled": true, "weight": 0.75},
        "regularity": {"enabled": true, "weight": 1.0, "avg_kmh": 24.5},
        "trial": {"enabled": true, "weight": 1.25, "n": 9}})");
    json doc = new_event_document(QStringLiteral("Raduno"), criteria, QStringLiteral("091125"),
                                  TrialSetup{}, QStringLiteral("2025-11-09T08:00:00"));
    json& teams = doc["teams"];
    for (int i = 0; i < crews; ++i) {
        const std::string team = std::to_string(first_team + i);
        json record = json::object();
        record["meta"] = {{"team", team},      {"data", "091125"}, {"ora_P", "123816"},
                          {"ora_A", "124845"}, {"punti_T", 54},    {"P_skip", 0},
                          {"P_extra", 183},    {"P_CAP", 12},      {"PSpeed", 0},
                          {"km_TQ", 46},       {"AVG", 263}};
        record["trial"] = {{"states", {1, 2, 3, 4, 2, 1, 4, 3, 1}},
                           {"points", {100, 59, 20, 0, 60, 100, 0, 20, 97}},
                           {"kd", {0, 1, 0, 0, 0, 0, 0, 0, 3}},
                           {"rv", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                           {"completed", true}};
        record["scanned_at"] = "2025-11-09T09:00:00";
        teams[team] = std::move(record);
    }
    doc["scan_count"] = crews;
    return doc;
}

// One file of the floor: the bytes written once into a temporary file, flushed, renamed.
inline void write_flush_rename(const std::string& text, const QByteArray& path) {
    const QByteArray tmp = path + ".tmp";
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(tmp.constData(), path.constData());
}

inline void sync_folder(const QByteArray& folder) {
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(dfd);
    ::close(dfd);
}
