#pragma once

#include "db/event_db.h"
#include "ranking/ranking.h"

#include <QByteArray>
#include <QString>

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

// The results table: RFC 4180, UTF-8 without BOM, "\r\n" after every line, the header
// `position,team,final_score,accuracy,cap,speed,regularity,trial`, then one line per crew in
// FinalScore order with FinalScore to exactly two decimals and the five raw values as on
// screen. Fields are quoted only when they hold a comma, a quote or a line break.
QByteArray results_csv(const json& doc);

// {"title", "date", "columns": [{"title", "rows": [{"position", "team", "value"}]}]}:
// FinalScore values as numbers to two decimals, all other values whole numbers.
json results_json(const json& doc);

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

// The two export formats and their file names.
enum class ResultsFormat { Csv, Html };

// "csv" or "html".
QString results_extension(ResultsFormat format);

// The default export name: "sim_results" for a simulation, else the title's slug +
// "_results"; then "." and the format's extension.
QString default_results_name(const QString& title, bool simulation, ResultsFormat format);

// The file's content in the given format.
QByteArray results_file(const json& doc, ResultsFormat format);

// The message of an export that could not be written: the file and the reason.
QString export_failure_message(const QString& path, const QString& reason);

// Whether writing `out` (a temporary file renamed over that name) would replace the event
// file `event_path`: the same name once their folders are resolved, or the file a link at
// `event_path` points to. A link at `out` is replaced itself, never its target.
bool export_replaces_event_file(const QString& out, const QString& event_path);
