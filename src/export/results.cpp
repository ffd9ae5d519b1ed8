/*
 * Turns an event document into its results as CSV, JSON, plain text or XHTML. Each form takes its
 * ranked columns from results_columns, and nothing is cached between calls. The CSV forms first
 * join the columns into one table, a line per crew, while JSON, text and the page walk the columns
 * one by one. Positions are counted from row order and not read from the document. Helpers at the
 * end choose the format, name the file, word a failure and tell whether an export would land on
 * the event file.
 */
#include "export/results.h"

#include "criteria/criteria.h"
#include "db/json_read.h"
#include "db/migration.h"
#include "print/sheet_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// A column value that is a whole number, as the integer it is; out-of-range values clamped.
long long whole_value(double value) {
    // NaN and the infinities have no integer value, and casting them is undefined, so they become
    // 0.
    if (!std::isfinite(value))
        return 0;
    constexpr double lo = double(std::numeric_limits<long long>::min());
    // The largest long long, 2^63 - 1, has no exact double and rounds up to 2^63. That value no
    // longer fits, which is why the test below is >= and not >.
    constexpr double hi = double(std::numeric_limits<long long>::max());
    if (value <= lo)
        return std::numeric_limits<long long>::min();
    if (value >= hi)
        return std::numeric_limits<long long>::max();
    // The cast drops any fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<long long>(value);
}

// An RFC 4180 field: quoted, with doubled quotes, only when it holds the separator, a quote
// or a line break.
QString csv_field(const QString& text, QChar separator = u',') {
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too. A"B becomes "A""B".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Text for XHTML element content and attribute values: html_escape, and the characters XML
// does not allow (controls other than tab and line breaks, lone surrogates, U+FFFE/U+FFFF)
// replaced by U+FFFD, so the page stays well-formed whatever a title holds.
QString xml_text(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid surrogate pair is one character in two units, so it is copied whole. The ++i
        // below steps over the low half, which the next pass would otherwise take for a lone
        // surrogate and replace.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++i);
        } else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || c.isSurrogate() ||
                   u == 0xFFFE || u == 0xFFFF) {
            clean += QChar(0xFFFD);
        } else {
            clean += c;
        }
    }
    // Escaping comes last, so the loop above judges the characters of the stored text and not
    // those of entities.
    return html_escape(clean);
}

// The criteria and TRIAL setup lines of the criteria sheet, without its title and date lines.
QString criteria_lines(const json& doc, const QString& title, const QString& date) {
    // A document without criteria gives a null pointer here, and an empty object then stands in
    // for it, so the lines can still be built.
    const json* criteria = member(doc, "criteria");
    const EventView view = read_event_view(doc);
    // The summary is built whole, heading included, and the heading is then cut off. The bound on
    // the cut keeps erase inside the list when the summary has fewer than three lines.
    QStringList lines =
        criteria_summary_text(title, date, criteria ? *criteria : json::object(), view.setup)
            .split(u'\n');
    // "EVENTO: …", "DATA: …" and the empty line after them.
    lines.erase(lines.begin(), lines.begin() + std::min<qsizetype>(3, lines.size()));
    return lines.join(u'\n');
}

// On paper the six tables stand in three columns of fixed widths, so none leaves an A4 page
// whatever a team text holds (a long one is elided, whole in its title); a table may break
// across pages, its heading repeated, so the first starts on page 1.
const char* const page_style = R"css(
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; color: #111; margin: 24px; }
h1 { font-size: 22pt; margin: 0 0 4px 0; overflow-wrap: anywhere; }
.date { font-size: 13pt; margin: 0 0 16px 0; color: #333; }
h2 { font-size: 14pt; margin: 18px 0 6px 0; border-bottom: 1px solid #999; }
pre.criteria { font-family: "Liberation Mono", "Courier New", monospace; font-size: 10pt;
  white-space: pre-wrap; overflow-wrap: anywhere; margin: 16px 0 0 0; }
.rankings { display: grid; grid-template-columns: repeat(3, minmax(0, 1fr)); gap: 16px;
  align-items: start; }
@media screen and (max-width: 800px) {
  .rankings { grid-template-columns: repeat(auto-fill, minmax(13em, 1fr)); }
}
table { border-collapse: collapse; width: 100%; table-layout: fixed; font-size: 11pt; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
caption { font-weight: bold; text-align: left; padding: 4px 0; font-size: 12pt; }
th, td { border: 1px solid #bbb; padding: 2px 6px; overflow: hidden; white-space: nowrap;
  text-overflow: ellipsis; }
th { background: #eee; }
th.position, td.position { text-align: right; width: 2.8em; }
th.value, td.value { text-align: right; width: 5.2em; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 10pt; }
  .rankings { display: block; columns: 3; column-gap: 6mm; }
  table { font-size: 9pt; margin: 0 0 6mm 0; }
  th { background: none; }
  th, td { padding: 1px 4px; }
}
)css";

} // namespace

// The one source of columns for the exports. A change here reaches the CSV, JSON, text, page and
// workbook forms alike.
RankingSet results_columns(const json& doc) {
    return screen_ranking_columns(doc);
}

QString results_title(const json& doc) {
    return read_text(doc, "event_title");
}

QString results_date(const json& doc) {
    return criteria_sheet_heading(&doc, QString(), QString()).date;
}

namespace {

// What a spreadsheet would take for a formula when a cell's text begins with it.
bool starts_like_formula(const QString& text) {
    // Only the first character decides, and the empty text is ruled out first because front()
    // needs at least one character.
    static const QString leading = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && leading.contains(text.front());
}

// The results table of the six columns.
ResultsTable table_of(const RankingSet& columns) {
    // The first column, FinalScore, decides which crews appear and in what order. The others are
    // only looked up by team name, so a crew found in one of them but not in the first gets no
    // line.
    ResultsTable table;
    if (columns.empty())
        return table;
    // The raw values by team, for the five columns after FinalScore.
    std::vector<QHash<QString, double>> by_team;
    for (std::size_t c = 1; c < columns.size(); ++c) {
        table.raw_columns.push_back(columns[c].first);
        // Keyed by team text: if a team stood twice in a column, insert would keep the value of
        // its later row.
        QHash<QString, double> values;
        for (const RankingRow& row : columns[c].second)
            values.insert(row.team, row.value);
        by_team.push_back(std::move(values));
    }
    for (const RankingRow& row : columns.front().second) {
        ResultsLine line{row.team, row.value, {}};
        // A team absent from a column reads as 0.0. The value is still pushed, so raw[c] always
        // belongs to raw_columns[c]; the CSV and workbook writers index both lists with the same
        // c.
        for (const QHash<QString, double>& values : by_team)
            line.raw.push_back(values.value(row.team));
        table.lines.push_back(std::move(line));
    }
    return table;
}

enum class CsvDialect { Rfc4180, Excel };

QString results_csv_text(const ResultsTable& table, CsvDialect dialect) {
    const bool excel = dialect == CsvDialect::Excel;
    const QChar separator = excel ? u';' : u',';
    // The header names are fixed words without separators or quotes, so they are joined without
    // passing through csv_field.
    QString out = results_table_header().join(separator) + QStringLiteral("\r\n");
    int position = 0;
    for (const ResultsLine& line : table.lines) {
        QString team = line.team;
        QString score = results_cents_text(line.final_score);
        // Changes for the spreadsheet dialect are made before quoting, so an added apostrophe ends
        // up inside the quotes: =A;B is written as "'=A;B". The score turns from 118.75 into
        // 118,75, which needs no quotes because the separator there is a semicolon.
        if (excel) {
            if (starts_like_formula(team))
                team.prepend(u'\'');
            score.replace(u'.', u',');
        }
        QStringList fields{QString::number(++position), csv_field(team, separator), score};
        for (std::size_t c = 0; c < line.raw.size(); ++c)
            fields << ranking_value_text(table.raw_columns[c], line.raw[c]);
        out += fields.join(separator) + QStringLiteral("\r\n");
    }
    return out;
}

} // namespace

// The order must match the fields that results_csv_text writes: position, team, score, then the
// raw columns in ranking order. The results sheet of the workbook takes its headings from here as
// well.
QStringList results_table_header() {
    return QStringLiteral("position,team,final_score,accuracy,cap,speed,regularity,trial")
        .split(u',');
}

ResultsTable results_table(const json& doc) {
    return table_of(results_columns(doc));
}

// The value is already rounded to cents.
QString results_cents_text(double value) {
    // A negative zero prints as "-0.00"; removing its first character leaves "0.00". Real
    // negatives such as "-0.01" keep their sign.
    QString text = QString::number(round_to_cents(value), 'f', 2);
    if (text == QLatin1String("-0.00"))
        text.remove(0, 1);
    return text;
}

QByteArray results_csv(const json& doc) {
    return results_csv_from(results_columns(doc));
}

// For a caller that already holds the columns, so the ranking is not computed again.
QByteArray results_csv_from(const RankingSet& columns) {
    return results_csv_text(table_of(columns), CsvDialect::Rfc4180).toUtf8();
}

QByteArray results_excel_csv(const json& doc) {
    // The three bytes are the UTF-8 byte order mark, by which a spreadsheet recognises the
    // encoding and shows accented names correctly. results_csv goes without it.
    return QByteArray("\xEF\xBB\xBF") +
           results_csv_text(results_table(doc), CsvDialect::Excel).toUtf8();
}

json results_json(const json& doc) {
    return results_json_from(doc, results_columns(doc));
}

// Title and date come from the document and the rows from the ranking passed in, so both must
// belong to the same event: nothing here compares them.
json results_json_from(const json& doc, const RankingSet& ranking) {
    json out = json::object();
    out["title"] = ustr(results_title(doc));
    out["date"] = ustr(results_date(doc));
    json columns = json::array();
    for (const auto& [id, column] : ranking) {
        const bool final_score = id == RankingColumnId::FinalScore;
        json rows = json::array();
        // Starts again for each column and rises by one per row, so crews with equal values still
        // get different positions.
        int position = 0;
        for (const RankingRow& row : column) {
            json r = json::object();
            r["position"] = ++position;
            r["team"] = ustr(row.team);
            // FinalScore keeps its cents, for example 118.75. The other columns go through
            // whole_value, so they are stored as JSON integers: 1400 and not 1400.0. Adding 0.0
            // turns -0.0 into 0.0 and changes no other number.
            if (final_score)
                r["value"] = round_to_cents(row.value) + 0.0; // no negative zero
            else
                r["value"] = whole_value(row.value);
            rows.push_back(std::move(r));
        }
        columns.push_back(
            json{{"title", ustr(ranking_column_title(id))}, {"rows", std::move(rows)}});
    }
    out["columns"] = std::move(columns);
    return out;
}

QByteArray results_json_text(const json& doc) {
    std::string text = results_json(doc).dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';
    return QByteArray::fromStdString(text);
}

QString results_text(const json& doc) {
    QStringList blocks;
    for (const auto& [id, column] : results_columns(doc)) {
        QStringList lines{ranking_column_title(id)};
        int position = 0;
        for (const RankingRow& row : column)
            lines << QString::number(++position) + u' ' + row.team + u' ' +
                         ranking_value_text(id, row.value);
        blocks << lines.join(u'\n');
    }
    // Without columns the result is truly empty, with no lone line feed. Otherwise an empty line
    // stands between blocks and one line feed ends the last.
    return blocks.isEmpty() ? QString() : blocks.join(QStringLiteral("\n\n")) + u'\n';
}

QByteArray results_html(const json& doc) {
    const QString title = results_title(doc);
    const QString date = results_date(doc);
    // The fallback serves the page title and the h1 only. The criteria lines below still receive
    // the stored title, even when it is empty.
    const QString heading = title.isEmpty() ? QStringLiteral("TQ Ranking") : title;

    QString page;
    const QString lang =
        xml_text(QCoreApplication::translate("Results", "it", "the language code of the page"));
    // arg is applied to this piece alone and fills both places marked %1. Stored texts are
    // appended afterwards with +, so a "%1" inside an event title is printed as it stands.
    page += QStringLiteral("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" "
                           "lang=\"%1\" xml:lang=\"%1\">\n<head>\n<meta charset=\"utf-8\"/>\n")
                .arg(lang);
    page += QStringLiteral("<title>") + xml_text(heading) + QStringLiteral("</title>\n");
    page += QStringLiteral("<style>") + QString::fromUtf8(page_style) +
            QStringLiteral("</style>\n</head>\n<body>\n");
    page += QStringLiteral("<h1 id=\"title\">") + xml_text(heading) + QStringLiteral("</h1>\n");
    page += QStringLiteral("<p class=\"date\" id=\"date\">") + xml_text(date) +
            QStringLiteral("</p>\n");
    page += QStringLiteral("<pre class=\"criteria\" id=\"criteria\">") +
            xml_text(criteria_lines(doc, title, date)) + QStringLiteral("</pre>\n");
    page += QStringLiteral("<h2>") + xml_text(QCoreApplication::translate("Results", "Ranking")) +
            QStringLiteral("</h2>\n<div class=\"rankings\">\n");
    const QString position_title = xml_text(QCoreApplication::translate("Results", "Pos."));
    const QString team_title = xml_text(QCoreApplication::translate("Results", "Team"));
    for (const auto& [id, column] : results_columns(doc)) {
        const QString name = xml_text(ranking_column_title(id));
        page += QStringLiteral("<table id=\"") + name + QStringLiteral("\">\n<caption>") + name +
                QStringLiteral("</caption>\n<thead><tr><th class=\"position\">") + position_title +
                QStringLiteral("</th><th class=\"team\">") + team_title +
                QStringLiteral("</th><th class=\"value\">") + name +
                QStringLiteral("</th></tr></thead>\n<tbody>\n");
        int position = 0;
        for (const RankingRow& row : column)
            page += QStringLiteral("<tr><td class=\"position\">") + QString::number(++position) +
                    QStringLiteral("</td><td class=\"team\" title=\"") + xml_text(row.team) +
                    QStringLiteral("\">") + xml_text(row.team) +
                    QStringLiteral("</td><td class=\"value\">") +
                    xml_text(ranking_value_text(id, row.value)) + QStringLiteral("</td></tr>\n");
        page += QStringLiteral("</tbody>\n</table>\n");
    }
    page += QStringLiteral("</div>\n</body>\n</html>\n");
    return page.toUtf8();
}

QString results_extension(ResultsFormat format) {
    switch (format) {
    case ResultsFormat::Html:
        return QStringLiteral("html");
    case ResultsFormat::Xlsx:
        return QStringLiteral("xlsx");
    case ResultsFormat::Csv:
    case ResultsFormat::ExcelCsv:
        // Both CSV dialects share the extension below, so default_results_name offers the same
        // name for either.
        break;
    }
    return QStringLiteral("csv");
}

// A simulation ignores the title. With the slug "spring", an event gives "spring_results.html" and
// a simulation gives "sim_results.html".
QString default_results_name(const QString& title, bool simulation, ResultsFormat format) {
    const QString base = simulation ? QStringLiteral("sim") : slugify(title);
    return base + QStringLiteral("_results.") + results_extension(format);
}

QByteArray results_file(const json& doc, ResultsFormat format) {
    switch (format) {
    case ResultsFormat::Csv:
        return results_csv(doc);
    case ResultsFormat::ExcelCsv:
        return results_excel_csv(doc);
    case ResultsFormat::Html:
        return results_html(doc);
    // The workbook has no text form, so the result is empty. write_results_file handles that
    // format before it would call this.
    case ResultsFormat::Xlsx:
        break;
    }
    return QByteArray();
}

QString export_failure_message(const QString& path, const QString& reason) {
    // Both texts go into one arg call, which replaces the markers in a single pass. With two
    // chained calls, a "%2" inside the path would be taken for the place of the reason.
    return QCoreApplication::translate("Results", "Impossibile scrivere %1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

namespace {

// The name a file is written under: its folder resolved, the name itself kept.
QString written_name(const QString& path) {
    // Only the folder is resolved. The file may not exist yet, and if it is a link, the rename
    // replaces the link itself. A folder that does not exist has an empty canonical path, so the
    // absolute one is used instead.
    const QFileInfo info(path);
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

} // namespace

bool export_replaces_event_file(const QString& out, const QString& event_path) {
    if (out.isEmpty() || event_path.isEmpty())
        return false;
    const QString name = written_name(out);
    // Suppose the event path /a/ev.json is a link to /b/ev.json. Writing to /a/ev.json matches by
    // name and writing to /b/ev.json matches by target, so both count as replacing the event. The
    // target is empty when the event file does not exist, and then only the names are compared.
    const QString target = QFileInfo(event_path).canonicalFilePath();
    return name == written_name(event_path) || (!target.isEmpty() && name == target);
}
