/*
 * Turns the choices made for the criteria into the dictionary stored under fixed keys, and turns
 * such a dictionary back into the plain-text summary. The keys written by criteria_dictionary are
 * the ones criteria_summary_text looks up, so both must change together. The summary takes
 * obstacle names, points and penalties from the TrialSetup passed beside the dictionary, not from
 * the dictionary itself.
 */
#include "criteria/criteria.h"

#include "db/json_read.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

json criterion(const CriterionChoice& c) {
    return json{{"enabled", c.enabled}, {"weight", c.weight}};
}

} // namespace

json criteria_dictionary(const CriteriaChoices& choices) {
    json dict = json::object();
    dict["accuracy"] = criterion(choices.accuracy);
    dict["cap"] = criterion(choices.cap);
    dict["speed"] = criterion(choices.speed);
    dict["regularity"] = json{
        {"enabled", choices.regularity_enabled}, {"weight", 1.0}, {"avg_kmh", choices.avg_kmh}};
    dict["trial"] = criterion(choices.trial);
    // Added after the assignment above, which replaces the whole "trial" object and would drop it.
    dict["trial"]["n"] = choices.n;
    return dict;
}

QString obstacle_name_from_field(int index, const QString& text) {
    const QString name = text.trimmed();
    // The cut comes last, so a default name is held to 12 characters too.
    return (name.isEmpty() ? default_obstacle_name(index) : name).left(12);
}

// Examples: 1.50 gives "1.5", 24.5 stays "24.5" and 1234567 gives "1.23457e+06".
QString general_number(double value) {
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0.0
    // to_chars with a precision is printf's %g in the "C" locale.
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    if (ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buf, end - buf);
}

QString criteria_names_prefix() {
    return QCoreApplication::translate("CriteriaSummary", "  Nomi: ");
}

QString criteria_summary_text(const QString& title, const QString& date, const json& criteria,
                              const TrialSetup& setup) {
    QStringList lines;
    lines << QCoreApplication::translate("CriteriaSummary", "EVENTO: %1").arg(title);
    lines << QCoreApplication::translate("CriteriaSummary", "DATA:   %1").arg(date);
    lines << QString();
    lines << QCoreApplication::translate("CriteriaSummary", "CRITERIA (ON / peso):");

    // The order here is the order of the lines in the summary.
    const std::pair<const char*, QString> rows[] = {
        {"accuracy", QStringLiteral("Accuracy")}, {"cap", QStringLiteral("CAP")},
        {"speed", QStringLiteral("Speed")},       {"regularity", QStringLiteral("Regularity")},
        {"trial", QStringLiteral("Trial")},
    };
    for (const auto& [key, label] : rows) {
        const json& c = object_member(criteria, key);
        if (!read_flag(c, "enabled")) {
            lines << QStringLiteral("  \u00B7 ") + label + QStringLiteral("  ") +
                         QCoreApplication::translate("CriteriaSummary", "(off)");
            continue;
        }
        QString line = QStringLiteral("  \u2713 ") + label + QStringLiteral("  (x") +
                       general_number(read_double(c, "weight", 1.0)) + QStringLiteral(")");
        // Compared as a string_view because == on two const char* would compare addresses, not
        // text.
        if (std::string_view(key) == "regularity")
            line += QStringLiteral("   ") + QCoreApplication::translate("CriteriaSummary", "avg=") +
                    general_number(read_double(c, "avg_kmh", 0.0)) + QStringLiteral(" km/h");
        lines << line;
    }

    if (read_flag(object_member(criteria, "trial"), "enabled")) {
        // Held to 1..9 for both the count and the list of names, so a setup with 0 still shows one
        // obstacle.
        const int n = std::clamp(setup.n, 1, 9);
        QStringList points;
        for (int i = 0; i < 3; ++i)
            points << QString::number(setup.attempt_points.value(i));
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << (i < setup.obstacle_names.size() ? setup.obstacle_names[i]
                                                      : default_obstacle_name(i));
        lines << QString();
        lines << QCoreApplication::translate("CriteriaSummary", "TRIAL setup:");
        lines << QCoreApplication::translate("CriteriaSummary", "  Tentativi: %1")
                     .arg(points.join(QStringLiteral(" / ")));
        lines << QCoreApplication::translate("CriteriaSummary", "  Penalty KD/RV: %1 / %2")
                     .arg(QString::number(setup.kd_penalty), QString::number(setup.rv_penalty));
        lines << QCoreApplication::translate("CriteriaSummary", "  N ostacoli: %1").arg(n);
        lines << criteria_names_prefix() + names.join(QStringLiteral(", "));
    }
    return lines.join(u'\n');
}
