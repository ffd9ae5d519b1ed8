#pragma once

#include "ranking/ranking.h"

#include <QString>

#include <utility>
#include <vector>

class QPainter;
class QPrinter;

// The footer line every page of a printed file carries, in the bottom margin below the
// sheet: `printed` at the left, `middle` centred, "pagina x di y" at the right, x counted
// from `first_page` over the `pages` of the whole file.
struct SheetStamp {
    QString printed;
    QString middle;
    int first_page = 1;
    int pages = 1;
};

// Both sheets draw with `painter` when given (it stays open), else with a painter of their
// own on `printer`, ended when done. A painter that is not active draws nothing.

// The criteria sheet: one page holding the criteria summary, cut off at the page's end. The
// obstacle names wrap at 90 characters, or narrower where the page is too narrow for that.
void draw_criteria_sheet(QPrinter* printer, QPainter* painter, const QString& summary,
                         const SheetStamp* stamp = nullptr);

// The ranking sheet: `title` and the six column headers on every page, then one line per
// crew in each column, continued on further pages.
void draw_ranking_sheet(QPrinter* printer, QPainter* painter, const QString& title,
                        const RankingSet& columns, const SheetStamp* stamp = nullptr);

// The pages the ranking sheet of `columns` takes on `printer`; none without columns.
int ranking_sheet_page_count(QPrinter* printer, const RankingSet& columns);

// The footer of page `page` (0-based within its sheet) of a stamped file.
void draw_sheet_footer(QPrinter* printer, QPainter* painter, const SheetStamp& stamp, int page);
