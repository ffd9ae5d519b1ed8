#pragma once

#include "db/event_db.h"
#include "ranking/ranking.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The results of an event as they leave the station: the six columns as RANKING shows them,
// in four forms (text, CSV, JSON, an HTML page). Every function reads the document as it is
// and never changes it; the document is an event as held in memory (after its opening) or a
// simulation document.

// The six columns as RANKING shows them, in tab order: FinalScore, Accuracy, CAP, Speed,
// Regularity, Trial (disabled criteria as zeros).
RankingSet results_columns(const json& doc);

// The stored `event_title` as text, empty when absent.
QString results_title(const json& doc);

// The event's date as DD/MM/YY: the allowed date (a simulation's `event_date` when there is
// none); a date that is not six digits as it stands; empty without one.
QString results_date(const json& doc);

// The names of the results table's columns: position, team, final_score, accuracy, cap,
// speed, regularity, trial.
QStringList results_table_header();

// One line of the results table: a crew in FinalScore order, its FinalScore and the values
// of the five columns after it (Accuracy, CAP, Speed, Regularity, Trial) as RANKING has them.
struct ResultsLine {
    QString team;
    double final_score = 0.0;
    std::vector<double> raw;
};

// The lines of the results table, in FinalScore order; with the columns of their raw values.
struct ResultsTable {
    std::vector<RankingColumnId> raw_columns;
    std::vector<ResultsLine> lines;
};
ResultsTable results_table(const json& doc);

// FinalScore to exactly two decimals with a dot ("118.75", never "-0.00").
QString results_cents_text(double value);

// The results table: RFC 4180, UTF-8 without BOM, "\r\n" after every line, the header
// `position,team,final_score,accuracy,cap,speed,regularity,trial`, then one line per crew in
// FinalScore order with FinalScore to exactly two decimals and the five raw values as on
// screen. Fields are quoted only when they hold a comma, a quote or a line break.
QByteArray results_csv(const json& doc);
// The same from the columns already computed.
QByteArray results_csv_from(const RankingSet& columns);

// The results table for a spreadsheet in a locale with a decimal comma: the table of
// `results_csv` after a UTF-8 byte order mark, with ";" between fields, FinalScore with a
// comma, and a "'" before a team text that begins with "=", "+", "-", "@", a tab or a CR, so
// the spreadsheet never reads it as a formula. Fields are quoted when they hold a ";", a
// quote or a line break.
QByteArray results_excel_csv(const json& doc);

// {"title", "date", "columns": [{"title", "rows": [{"position", "team", "value"}]}]}:
// FinalScore values as numbers to two decimals, all other values whole numbers.
json results_json(const json& doc);
// The same with the columns already computed from `doc`.
json results_json_from(const json& doc, const RankingSet& columns);

// `results_json` as it is written out: two-space indentation, a final line feed, invalid
// UTF-8 in stored texts replaced.
QByteArray results_json_text(const json& doc);

// One block per column, separated by an empty line: the title, then "position team value"
// lines with the values as RANKING shows them ("118,8", "1400").
QString results_text(const json& doc);

// The results page: one self-contained XHTML file in UTF-8 (no scripts, no outside
// resources, inline CSS for screen and A4 paper) with the title, the date, the criteria as
// the criteria sheet lists them and the six rankings as tables. Every stored text escaped.
QByteArray results_html(const json& doc);

// The export formats and their file names. The workbook is written by `write_results_file`
// (export/workbook.h); the others are texts.
enum class ResultsFormat { Csv, ExcelCsv, Html, Xlsx };

// "csv", "html" or "xlsx".
QString results_extension(ResultsFormat format);

// The default export name: "sim_results" for a simulation, else the title's slug +
// "_results"; then "." and the format's extension.
QString default_results_name(const QString& title, bool simulation, ResultsFormat format);

// The file's content in one of the text formats; empty for the workbook.
QByteArray results_file(const json& doc, ResultsFormat format);

// The message of an export that could not be written: the file and the reason.
QString export_failure_message(const QString& path, const QString& reason);

// Whether writing `out` (a temporary file renamed over that name) would replace the event
// file `event_path`: the same name once their folders are resolved, or the file a link at
// `event_path` points to. A link at `out` is replaced itself, never its target.
bool export_replaces_event_file(const QString& out, const QString& event_path);
