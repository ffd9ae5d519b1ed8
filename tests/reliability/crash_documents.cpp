/*
 * Builds an event document from its number `k` alone, using fixed dates and remainders instead of
 * a clock or random source, so another process can rebuild the same content. crash_document adds
 * one record per crew to a new document, with meta_of supplying the meta part.
 * crash_document_index goes the other way, relying on the title prefix both share.
 */
#include "crash_documents.h"

#include "criteria/criteria.h"
#include "db/json_read.h"

namespace {

const QString TITLE_PREFIX = QStringLiteral("Prova di caduta · Città ");

json criteria_of(qint64 k) {
    return json{{"accuracy", {{"enabled", true}, {"weight", 1.0}}},
                {"cap", {{"enabled", k % 2 == 0}, {"weight", 0.75}}},
                {"speed", {{"enabled", true}, {"weight", 1.25}}},
                {"regularity", {{"enabled", true}, {"weight", 1.0}, {"avg_kmh", 24.5}}},
                {"trial", {{"enabled", true}, {"weight", 1.5}, {"n", int(1 + k % 9)}}}};
}

// The META record of crew `crew` in document `k`, as the parser makes it.
json meta_of(qint64 k, int crew) {
    const qint64 seed = k * 31 + crew * 7;
    const auto clock = [](qint64 seconds) {
        return ustr(QStringLiteral("%1").arg(seconds, 6, 10, QLatin1Char('0')));
    };
    json meta = json::object();
    meta["team"] = ustr(QString::number(crew));
    meta["data"] = "091125";
    // The remainder keeps the last two digits within 00 to 59: `k` = 1 and crew 2 give seed 45, so
    // 123845 here and 124815 below.
    meta["ora_P"] = clock(123800 + seed % 60);
    meta["ora_A"] = clock(124800 + (seed / 3) % 60);
    meta["punti_T"] = int(seed % 997);
    meta["P_skip"] = int(seed % 13);
    meta["P_extra"] = int(seed % 211);
    meta["P_CAP"] = int(seed % 17);
    meta["PSpeed"] = int(seed % 5);
    meta["km_TQ"] = int(40 + seed % 20);
    meta["AVG"] = int(250 + seed % 30);
    return meta;
}

} // namespace

json crash_document(qint64 k) {
    TrialSetup setup;
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    // A negative `k` would index out of range here. The quotes in the name make the JSON writer
    // escape them.
    setup.obstacle_names[int(k % 9)] = QStringLiteral("Guado \"%1\"").arg(k % 1000);
    json doc =
        new_event_document(TITLE_PREFIX + QString::number(k), criteria_of(k),
                           QStringLiteral("091125"), setup, QStringLiteral("2025-11-09T08:00:00"));
    // `k` = 149 gives 150 crews, `k` = 150 gives 1 again.
    const int crews = 1 + int(k % CRASH_MAX_CREWS);
    json& teams = doc["teams"];
    for (int crew = 1; crew <= crews; ++crew) {
        json trial = json::object();
        trial["states"] = nine_zeros();
        trial["points"] = nine_zeros();
        for (int i = 0; i < 9; ++i) {
            trial["states"][i] = int((k + crew + i) % 5);
            // Ranges from -40 to 119, so negative points are covered too: `k` = 2, crew 3, i = 4
            // gives 10 - 40 = -30.
            trial["points"][i] = int((k * crew + i) % 160) - 40;
        }
        if ((k + crew) % 3 == 0)
            trial["completed"] = true;
        json record = json::object();
        record["meta"] = meta_of(k, crew);
        record["trial"] = std::move(trial);
        record["scanned_at"] = "2025-11-09T09:00:00";
        teams[ustr(QString::number(crew))] = std::move(record);
    }
    doc["scan_count"] = crews;
    doc["scan_closed"] = k % 4 == 0;
    return doc;
}

qint64 crash_document_index(const json& doc) {
    const QString title = read_text(doc, "event_title");
    if (!title.startsWith(TITLE_PREFIX))
        return -1;
    bool ok = false;
    const qint64 k = title.mid(TITLE_PREFIX.size()).toLongLong(&ok);
    // A negative number is refused, so -1 can only mean no match.
    return ok && k >= 0 ? k : -1;
}
