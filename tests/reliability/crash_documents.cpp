#include "crash_documents.h"

#include "criteria/criteria.h"
#include "db/json_read.h"
#include "scan/meta_line.h"

namespace {

const QString TITLE_PREFIX = QStringLiteral("Prova di caduta · Città ");

json criteria_of(qint64 k) {
    return json{{"accuracy", {{"enabled", true}, {"weight", 1.0}}},
                {"cap", {{"enabled", k % 2 == 0}, {"weight", 0.75}}},
                {"speed", {{"enabled", true}, {"weight", 1.25}}},
                {"regularity", {{"enabled", true}, {"weight", 1.0}, {"avg_kmh", 24.5}}},
                {"trial", {{"enabled", true}, {"weight", 1.5}, {"n", int(1 + k % 9)}}}};
}

// A fixed-width META line for crew `crew` of document `k`.
QString meta_line_of(qint64 k, int crew) {
    const auto digits = [](qint64 v, int width) {
        return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
    };
    const qint64 seed = k * 31 + crew * 7;
    return digits(crew, 3) + QStringLiteral("091125") + QStringLiteral("1238") +
           digits(seed % 60, 2) + QStringLiteral("1248") + digits((seed / 3) % 60, 2) +
           digits(seed % 997, 4) + digits(seed % 13, 4) + digits(seed % 211, 4) +
           digits(seed % 17, 4) + digits(seed % 5, 4) + digits(40 + seed % 20, 5) +
           digits(250 + seed % 30, 3);
}

} // namespace

json crash_document(qint64 k) {
    TrialSetup setup;
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    setup.obstacle_names[int(k % 9)] = QStringLiteral("Guado \"%1\"").arg(k % 1000);
    json doc = new_event_document(TITLE_PREFIX + QString::number(k), criteria_of(k),
                                  QStringLiteral("091125"), setup,
                                  QStringLiteral("2025-11-09T08:00:00"));
    const int crews = 1 + int(k % CRASH_MAX_CREWS);
    json& teams = doc["teams"];
    for (int crew = 1; crew <= crews; ++crew) {
        const Outcome<json> meta = parse_meta_line(meta_line_of(k, crew));
        json trial = json::object();
        trial["states"] = nine_zeros();
        trial["points"] = nine_zeros();
        for (int i = 0; i < 9; ++i) {
            trial["states"][i] = int((k + crew + i) % 5);
            trial["points"][i] = int((k * crew + i) % 160) - 40;
        }
        if ((k + crew) % 3 == 0)
            trial["completed"] = true;
        json record = json::object();
        record["meta"] = meta.ok() ? meta.value() : json::object();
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
    return ok && k >= 0 ? k : -1;
}
