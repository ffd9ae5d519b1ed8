#pragma once

#include "ranking/ranking.h"

#include <QString>

#include <utility>
#include <vector>

class QPainter;
class QPrinter;

using RankingColumns = std::vector<std::pair<QString, RankingColumn>>;

// Both sheets draw with `painter` when given (it stays open), else with a painter of their
// own on `printer`, ended when done. A painter that is not active draws nothing.

// The criteria sheet: one page holding the criteria summary, cut off at the page's end. The
// obstacle names wrap at 90 characters, or narrower where the page is too narrow for that.
void draw_criteria_sheet(QPrinter* printer, QPainter* painter, const QString& summary);

// The ranking sheet: `title` and the six column headers on every page, then one line per
// crew in each column, continued on further pages.
void draw_ranking_sheet(QPrinter* printer, QPainter* painter, const QString& title,
                        const RankingColumns& columns);
