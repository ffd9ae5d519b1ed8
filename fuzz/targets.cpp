/*
 * Feeds one raw input to the station's parsers and tests what must hold for whatever comes out. A
 * refused input passes as long as its error is an expected one; an accepted one goes through
 * stricter checks, and the first broken promise comes back as text. The line check hands its
 * record to check_meta_record, which tests its form and sends it through the JSON text and, where
 * possible, the delimited form. The event check parses, migrates, checks, ranks and saves in that
 * order, because each step works on the document the one before left.
 */
#include "targets.h"

#include "db/event_db.h"
#include "db/migration.h"
#include "ranking/ranking.h"
#include "scan/meta_line.h"

#include <QByteArray>
#include <QRegularExpression>

#include <climits>

namespace {

// By default dump throws on text that is not valid UTF-8; the replace handler lets such a value
// still appear in the report.
QString text_of(const json& v) {
    return qstr(v.dump(-1, ' ', false, json::error_handler_t::replace));
}

bool is_plain_ascii_field(const json& v) {
    // The ranges run from '!' to '+' and from '-' to '~', so space and comma are left out, and an
    // empty text does not match. A comma inside a value would shift the fields after it in the
    // joined form.
    static const QRegularExpression plain(
        QStringLiteral("\\A[!-+\\--~]+\\z")); // printable, no comma
    return v.is_string() && plain.match(qstr(v.get<std::string>())).hasMatch();
}

QString check_meta_record(const json& record) {
    // The count is checked first, so that i stays within 0 to 10 when it indexes META_KEYS below.
    if (!record.is_object() || record.size() != 11)
        return QStringLiteral("record is not eleven members: ") + text_of(record);
    int i = 0;
    for (const auto& [key, value] : record.items()) {
        // The order of the members counts too, not just their presence.
        if (key != META_KEYS[i])
            return QStringLiteral("member %1 is %2").arg(i).arg(qstr(key));
        if (i < 4 && !value.is_string())
            return QStringLiteral("%1 is not a text").arg(qstr(key));
        if (i >= 4) {
            if (!value.is_number_integer())
                return QStringLiteral("%1 is not an integer").arg(qstr(key));
            // Read as 64 bits so that 2147483648 is reported instead of wrapping to a negative
            // int.
            const auto v = value.get<std::int64_t>();
            if (v < INT_MIN || v > INT_MAX)
                return QStringLiteral("%1 is out of the int range").arg(qstr(key));
        }
        ++i;
    }
    const QString team = qstr(record["team"].get<std::string>());
    // "0" alone passes; an empty text or a leading zero as in "07" does not.
    if (team.isEmpty() || (team != QStringLiteral("0") && team.startsWith(u'0')))
        return QStringLiteral("team is not a team number: ") + team;

    // Stored in the event file, the record must read back as it is.
    const std::string text = event_text(record);
    json back;
    try {
        back = json::parse(text);
    } catch (const json::exception& e) {
        return QStringLiteral("record text does not parse: %1").arg(QString::fromUtf8(e.what()));
    }
    if (back != record)
        return QStringLiteral("record changes through its text: ") + qstr(text);

    // The delimited form of the same values gives the same record.
    bool plain = true;
    for (const char* key : {"team", "data", "ora_P", "ora_A"})
        plain = plain && is_plain_ascii_field(record[key]);
    if (plain) {
        QStringList pieces;
        for (const char* key : META_KEYS)
            pieces << (record[key].is_string() ? qstr(record[key].get<std::string>())
                                               : QString::number(record[key].get<std::int64_t>()));
        const Outcome<json> again = parse_meta_line(pieces.join(u','));
        if (!again.ok() || again.value() != record)
            return QStringLiteral("delimited form %1 gives %2")
                .arg(pieces.join(u','), again.ok() ? text_of(again.value()) : again.error());
    }
    return {};
}

// Every crew once in each of the six columns, under the six titles, every value showable.
QString check_ranking(const json& doc, const RankingSet& set, const char* which) {
    QStringList crews;
    for (const auto& [key, record] : doc["teams"].items())
        crews << qstr(key);
    crews.sort();
    QStringList titles;
    for (const auto& [id, column] : set) {
        const QString title = ranking_column_title(id);
        titles << title;
        QStringList listed;
        for (const RankingRow& row : column) {
            listed << row.team;
            if (ranking_value_text(id, row.value).isEmpty())
                return QStringLiteral("%1 %2: value %3 has no text")
                    .arg(QLatin1String(which), title)
                    .arg(row.value);
        }
        // Sorting both lists drops the ranking order: the comparison finds a crew that is missing,
        // doubled or unknown, not one in the wrong place.
        listed.sort();
        if (listed != crews)
            return QStringLiteral("%1 %2 lists %3 rows for %4 crews")
                .arg(QLatin1String(which), title)
                .arg(listed.size())
                .arg(crews.size());
    }
    if (titles != QStringList{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"})
        return QStringLiteral("%1 columns are %2").arg(QLatin1String(which), titles.join(u','));
    return {};
}

} // namespace

QString check_meta_line_input(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to choose the decoding by.
    if (size == 0)
        return {};
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype n = qsizetype(size - 1);
    // With an odd first byte and 7 bytes after it, n / 2 gives three UTF-16 units and the last
    // byte is ignored.
    const QString line = data[0] % 2 == 0 ? QString::fromUtf8(bytes, n)
                                          : QString(reinterpret_cast<const QChar*>(bytes), n / 2);
    const Outcome<json> parsed = parse_meta_line(line);
    if (!parsed.ok()) {
        const QString& e = parsed.error();
        // A refusal is fine only with one of these three messages; a new message in the parser
        // must be added here.
        if (e != QStringLiteral("META vuoto") &&
            !e.startsWith(QStringLiteral("META incompleto: attesi 49 char, ricevuti ")) &&
            !e.startsWith(QStringLiteral("campo ")))
            return QStringLiteral("unexpected message: ") + e;
        return {};
    }
    return check_meta_record(parsed.value());
}

QString check_event_file_input(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    Outcome<json> opened = parse_event_file(bytes);
    if (!opened.ok())
        return opened.error().isEmpty() ? QStringLiteral("failure without a description")
                                        : QString();
    json doc = std::move(opened.value());
    migrate_event_document(doc);
    // Whatever parse_event_file accepts, migration must turn into a document that passes the check
    // for opening.
    if (const Outcome<void> check = check_event_document(doc); !check.ok())
        return QStringLiteral("the migrated document does not open: ") + check.error();
    const EventView view = read_event_view(doc);
    if (view.setup.attempt_points.size() != 3 || view.setup.obstacle_names.size() != 9)
        return QStringLiteral("trial setup of %1 points and %2 names")
            .arg(view.setup.attempt_points.size())
            .arg(view.setup.obstacle_names.size());

    // Both sets are computed from the same migrated document, so each must list exactly its crews.
    for (const auto& [set, which] : {std::pair{screen_ranking_columns(doc), "screen"},
                                     std::pair{print_ranking_columns(doc), "sheet"}}) {
        const QString wrong = check_ranking(doc, set, which);
        if (!wrong.isEmpty())
            return wrong;
    }

    const std::string text = event_text(doc);
    Outcome<json> reopened = parse_event_file(QByteArray::fromStdString(text));
    if (!reopened.ok())
        return QStringLiteral("the saved text does not open: ") + reopened.error();
    // Saving must lose nothing: the comparison is of documents, not of their text.
    if (reopened.value() != doc)
        return QStringLiteral("the saved text opens to another document");
    json twice = reopened.value();
    // Migration must settle after one pass, or each Open of a saved event would change it again.
    migrate_event_document(twice);
    if (twice != doc)
        return QStringLiteral("a second migration changes the document");
    return {};
}

QByteArray printable(const QString& text) {
    QByteArray out;
    // Only characters below 0x20 are escaped, in hexadecimal: 0x1b becomes \x1b.
    for (const QChar c : text)
        out += c.unicode() < 0x20 ? QByteArray("\\x") + QByteArray::number(c.unicode(), 16)
                                  : QString(c).toUtf8();
    return out;
}
