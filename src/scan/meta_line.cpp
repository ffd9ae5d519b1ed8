#include "scan/meta_line.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <limits>

namespace {

// An optional sign and ASCII digits, blanks allowed around them. Values beyond the range of
// a 32-bit integer are refused so that sums in the rankings cannot overflow.
std::optional<int> to_integer(const QString& field) {
    static const QRegularExpression form(QStringLiteral("^\\s*([+-]?)([0-9]+)\\s*$"));
    const QRegularExpressionMatch m = form.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(2);
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > 10)
        return std::nullopt;
    const qint64 magnitude = digits.toLongLong();
    const qint64 value = m.captured(1) == u"-" ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QStringList cut_fixed_width(const QString& text) {
    const QList<uint> codepoints = text.toUcs4();
    QStringList fields;
    qsizetype at = 0;
    for (int width : META_WIDTHS) {
        fields << QString::fromUcs4(reinterpret_cast<const char32_t*>(codepoints.constData()) + at,
                                    width);
        at += width;
    }
    return fields;
}

} // namespace

Outcome<json> parse_meta_line(const QString& line) {
    const QString text = line.trimmed();
    if (text.isEmpty())
        return Outcome<json>::failure(QCoreApplication::translate("MetaLine", "META vuoto"));

    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList fields = text.split(separators, Qt::SkipEmptyParts);
    if (fields.size() != 11) {
        const qsizetype length = text.toUcs4().size();
        if (length != META_LENGTH)
            return Outcome<json>::failure(
                QCoreApplication::translate("MetaLine",
                                            "META incompleto: attesi 49 char, ricevuti %1")
                    .arg(length));
        fields = cut_fixed_width(text);
    }

    // The crew number becomes the crew's key in the event file and its name on every list,
    // so it is held to what a crew number is: at most three decimal digits.
    static const QRegularExpression crew_number(QStringLiteral("^[0-9]{1,3}$"));
    if (!crew_number.match(fields[0].trimmed()).hasMatch())
        return Outcome<json>::failure(
            QCoreApplication::translate("MetaLine", "campo team non valido: '%1'")
                .arg(visible_text(fields[0])));

    json record = json::object();
    for (int i = 0; i < 11; ++i) {
        const char* key = META_KEYS[i];
        if (i < 4) {
            record[key] = ustr(fields[i]);
            continue;
        }
        const std::optional<int> value = to_integer(fields[i]);
        if (!value)
            return Outcome<json>::failure(
                QCoreApplication::translate("MetaLine", "campo %1 non numerico: '%2'")
                    .arg(QLatin1String(key), fields[i]));
        record[key] = *value;
    }
    record["team"] = ustr(team_number(fields[0]));
    return Outcome<json>::success(std::move(record));
}
