#pragma once

#include "db/event_db.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// --- PDF file ----------------------------------------------------------------------------

// Suffix of the default PDF name: "criteria", "ranking" or "criteria_ranking".
QString print_file_suffix(bool criteria, bool ranking);

// Default PDF name: slug of the title + "_" + suffix + ".pdf".
QString default_pdf_name(const QString& title, bool criteria, bool ranking);

// The path with ".pdf" appended unless it already ends so, in any case.
QString with_pdf_extension(const QString& path);

// Whether a document counts as an open event (a non-empty map).
bool is_open_event(const std::optional<json>& db);
bool is_open_event(const json* db);

// Whether the ranking sheet can be printed: an open event with at least one crew.
bool ranking_printable(const std::optional<json>& db);

// The title the default PDF name is built from: the stored title, else the header's title
// trimmed, else "evento".
QString pdf_title(const std::optional<json>& db, const QString& header_title);

// --- Criteria sheet -----------------------------------------------------------------------

// Title and display date of the criteria sheet.
struct CriteriaSheetHeading {
    QString title;
    QString date;
};

// From the stored event when there is one (title; allowed date, else `event_date`), falling
// back to the header: its title trimmed ("Evento" when empty), its date's digits.
CriteriaSheetHeading criteria_sheet_heading(const std::optional<json>& db,
                                            const QString& header_title,
                                            const QString& header_date);
// The same for a document held elsewhere (null: no event), read where it stands.
CriteriaSheetHeading criteria_sheet_heading(const json* db, const QString& header_title,
                                            const QString& header_date);

// The criteria sheet's summary of an open event: the criteria and TRIAL setup stored in the
// document, the values its rankings use, whatever the CRITERIA page's controls can show.
QString event_criteria_summary(const json& doc, const CriteriaSheetHeading& heading);

// Greedy word wrap: pieces of at most `width` characters, breaking at blanks and after a
// hyphen inside a word, cutting words longer than `width`; no blanks at either end of a
// piece. An empty or blank text gives no piece.
QStringList wrap_words(const QString& text, int width);

// Widest wrap of the obstacle names: 90 characters.
inline constexpr int names_wrap_limit = 90;

// The summary with its obstacle-names line wrapped at `width` characters: the first piece
// after "  Nomi: ", every further piece on its own line after eight blanks. Other lines
// unchanged.
QString wrap_names_lines(const QString& summary, int width = names_wrap_limit);

// The names wrap for a line of `line_width` holding characters `char_width` wide: 90, or
// less when the eight-character indent and 90 characters would not fit the line.
int names_wrap_width(double line_width, double char_width);

// The text with &, <, >, " and ' written as HTML entities.
QString html_escape(const QString& text);

// The rich-text fragment of the criteria sheet: the summary, names wrapped at `names_width`,
// escaped and set in a monospaced <pre>.
QString criteria_sheet_html(const QString& summary, int names_width = names_wrap_limit);

// --- Ranking sheet -------------------------------------------------------------------------

// Title of the ranking sheet: the stored `event_title`, "Ranking" when there is none.
QString ranking_sheet_title(const json& db);

// Font heights (ascent plus descent) and the width of the widest value, in device pixels.
struct RankingSheetFonts {
    int title_height = 0;
    int header_height = 0;
    int row_height = 0;
    int value_sample_width = 0; // "−9999,9" in the row font
};

// Where everything of a ranking page goes, in device pixels.
struct RankingSheetGeometry {
    static constexpr int columns = 6;

    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
    int title_height = 0;
    int header_top = 0;
    int header_height = 0;
    int column_gap = 0;
    int column_width = 0;
    int position_box = 0;
    int position_gap = 0; // between position and team boxes
    int team_box = 0;
    int team_gap = 0; // between team and value boxes
    int value_box = 0;
    int row_height = 0;
    int first_row_top = 0;
    int rows_per_page = 1;

    int column_left(int c) const { return x0 + c * (column_width + column_gap); }
    int team_left(int c) const { return column_left(c) + position_box + position_gap; }
    int value_left(int c) const { return team_left(c) + team_box + team_gap; }
    int row_top(int row_on_page) const { return first_row_top + row_on_page * row_height; }
};

// The geometry of a ranking page on a paint rectangle `paint` at `dpi`.
RankingSheetGeometry ranking_sheet_geometry(const QRect& paint, int dpi,
                                            const RankingSheetFonts& fonts);

// Pages for `total_rows` crews at `rows_per_page`: at least one, even without crews.
int ranking_sheet_pages(int total_rows, int rows_per_page);

// --- Footer of every page -----------------------------------------------------------------

// The footer's left text: "Stampato il DD/MM/YY alle hh:mm".
QString sheet_printed_text(const QDateTime& when);

// The footer's right text: "pagina x di y".
QString sheet_page_text(int page, int pages);

// The stage a printed ranking stands at: "SIMULAZIONE" for a simulation document;
// "CLASSIFICA DEFINITIVA" once SCAN is closed and TRIAL is closed or not among the criteria;
// else "CLASSIFICA PROVVISORIA".
QString ranking_stage_text(const json& doc, bool simulation);
