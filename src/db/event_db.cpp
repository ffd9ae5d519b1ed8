/*
 * Converts between an event's stored JSON and the text people read, and builds the document a new
 * event starts from. Free functions hold no state between calls: the display helpers turn raw
 * strings into slugs, team numbers and dates, while new_event_document assembles the initial
 * object with trial_setup_json. Saving goes through write_event_text, which fixes the file's text
 * form; event_text wraps it for callers without a buffer to reuse.
 */
#include "db/event_db.h"

#include "db/trial_setup.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

bool is_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString qstr(const std::string& s) {
    // Most texts of an event (team numbers, keys) are ASCII.
    if (is_ascii(s))
        return QString::fromLatin1(s.data(), qsizetype(s.size()));
    // By default the decoder drops a leading byte order mark; this flag keeps it as U+FEFF, so two
    // keys differing only there stay distinct.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(QByteArrayView(s.data(), qsizetype(s.size())));
}

// Each run of other characters becomes one hyphen, accented letters included: " Gara d'Été 2024 "
// gives "gara-d-t-2024". Text with no usable character falls back to a fixed name, so the result
// is never empty.
QString slugify(const QString& text) {
    static const QRegularExpression non_slug(QStringLiteral("[^a-z0-9]+"));
    QString slug = text.trimmed().toLower();
    slug.replace(non_slug, QStringLiteral("-"));
    while (slug.startsWith(u'-'))
        slug.remove(0, 1);
    while (slug.endsWith(u'-'))
        slug.chop(1);
    return slug.isEmpty() ? QStringLiteral("tq-ranking") : slug;
}

// Strips leading zeros, so "007" and "7" give the same text; "000" and an empty string both give
// "0".
QString team_number(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u'0')
        ++first;
    const QString rest = text.mid(first);
    return rest.isEmpty() ? QStringLiteral("0") : rest;
}

QString visible_text(const QString& text) {
    QString shown;
    // Going by code point keeps a surrogate pair whole: a tab shows as <U+0009>, an emoji as a
    // single <U+1F600>.
    for (char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c <= 0x7e)
            shown += QChar(c);
        else
            shown += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    }
    return shown;
}

QString shown_team_number(const QString& key) {
    const QString shown = visible_text(key);
    if (shown.size() <= TEAM_SHOWN_MAX)
        return shown;
    // One place is given up to the ellipsis, so the result is exactly TEAM_SHOWN_MAX long.
    return shown.left(TEAM_SHOWN_MAX - 1) + QStringLiteral("…");
}

QString shown_date(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    // Only six digits are regrouped: "01.02.24" becomes "01/02/24", while "01022024" comes back
    // trimmed but otherwise unchanged.
    if (digits.size() != 6)
        return text.trimmed();
    return digits.mid(0, 2) + u'/' + digits.mid(2, 2) + u'/' + digits.mid(4, 2);
}

QString default_obstacle_name(int index) {
    return QString::number(index + 1) + QStringLiteral(" Obst.");
}

QString local_timestamp_now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

void write_event_text(const json& doc, std::string& out) {
    // An indent of 2 writes exactly the file's text form: members on their own lines, "{}"
    // and "[]" for empty containers, shortest round-trip floats with ".0", lowercase \u00xx
    // escapes. Invalid UTF-8 inside a string is replaced rather than aborting the save.
    out.clear();
    // The serializer appends straight into the caller's string, where json::dump would build a new
    // one per save; hence the clear beforehand.
    nlohmann::detail::serializer<json> writer(
        nlohmann::detail::output_adapter<char, std::string>(out), ' ',
        json::error_handler_t::replace);
    writer.dump(doc, true, false, 2);
}

std::string event_text(const json& doc) {
    std::string text;
    write_event_text(doc, text);
    return text;
}

json nine_zeros() {
    return json::array({0, 0, 0, 0, 0, 0, 0, 0, 0});
}

json trial_setup_json(const TrialSetup& setup) {
    json names = json::array();
    for (const QString& name : setup.obstacle_names)
        names.push_back(ustr(name));
    json points = json::array();
    for (int p : setup.attempt_points)
        points.push_back(p);
    return json{{"attempt_points", points},
                {"obstacle_names", names},
                {"kd_penalty", setup.kd_penalty},
                {"rv_penalty", setup.rv_penalty}};
}

json new_event_document(const QString& title, const json& criteria, const QString& allowed_date,
                        const TrialSetup& setup, const QString& created_at) {
    json doc = json::object();
    doc["version"] = 1;
    doc["event_title"] = ustr(title);
    doc["criteria"] = criteria;
    doc["criteria_locked"] = true;
    doc["scan_rules"] = json{{"allowed_date", ustr(allowed_date)}};
    doc["trial_setup"] = trial_setup_json(setup);
    doc["teams"] = json::object();
    doc["scan_count"] = 0;
    // EventWriter::save compares these two flags with the previous save's, and a difference makes
    // that save a FINISH.
    doc["scan_closed"] = false;
    doc["trial_closed"] = false;
    doc["created_at"] = ustr(created_at);
    return doc;
}
