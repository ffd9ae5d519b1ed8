/*
 * Draws two printed sheets, a one-page criteria summary and a ranking table that runs over several
 * pages when its rows need them, and the footer that stamped pages carry. Both sheets go through
 * SheetPainter, which takes the caller's painter or opens one on the printer. The ranking's page
 * count and its drawing take their rows per page from the same geometry function with the same
 * fonts, so a total worked out beforehand agrees with the pages drawn. Ranking and footer are
 * placed in printer pixels, while the criteria sheet is laid out in points and scaled up.
 */
#include "print/sheets.h"

#include "print/sheet_layout.h"
#include "ranking/ranking.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

// Opens a painter on the printer unless one was given; ends it on destruction if opened here.
class SheetPainter {
public:
    // With neither a painter nor a printer, or when begin() fails on the printer, active() is
    // false, so callers test it before they draw.
    SheetPainter(QPrinter* printer, QPainter* given) : _painter(given) {
        if (!_painter && printer) {
            _own.emplace();
            _own->begin(printer);
            _painter = &*_own;
        }
    }
    ~SheetPainter() {
        if (_own && _own->isActive())
            _own->end();
    }
    // _painter may point at this object's own _own, so a copy would go on pointing at the painter
    // of the original.
    SheetPainter(const SheetPainter&) = delete;
    SheetPainter& operator=(const SheetPainter&) = delete;

    bool active() const { return _painter && _painter->isActive(); }
    QPainter* get() const { return _painter; }
    QPainter* operator->() const { return _painter; }

private:
    std::optional<QPainter> _own;
    QPainter* _painter = nullptr;
};

// A device of 72 dots per inch: laid out on it, the fragment's sizes are in points, whatever
// the screen's resolution, and the sheet's scaling to the printer holds.
QPaintDevice* point_device() {
    // Built once, on first use: 72 / 0.0254 is 2834.6, rounded to 2835 dots per metre, which Qt
    // reports as 72 dots per inch. Being static, it outlives the documents that hold a pointer to
    // it.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dots_per_metre = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dots_per_metre);
        image.setDotsPerMeterY(dots_per_metre);
        return image;
    }();
    return &device;
}

constexpr int single_line = Qt::TextSingleLine;

// Arial Black is a black weight; where it is missing the substitute is asked for that weight
// too, so the titles stay heavy.
struct RankingSheetLook {
    QFont title_font{QStringLiteral("Arial Black"), 18, QFont::Black};
    QFont header_font{QStringLiteral("Arial Black"), 15, QFont::Black};
    QFont row_font{QStringLiteral("Arial"), 12};
};

// The metrics are taken on the printer, so the font heights are in the same pixels as the paint
// rectangle at its resolution. Counting and drawing both come through here; fonts measured
// separately could put them out of step.
RankingSheetGeometry ranking_geometry(QPrinter* printer, const RankingSheetLook& look) {
    RankingSheetFonts fonts;
    fonts.title_height = QFontMetrics(look.title_font, printer).height();
    fonts.header_height = QFontMetrics(look.header_font, printer).height();
    fonts.row_height = QFontMetrics(look.row_font, printer).height();
    fonts.value_sample_width =
        QFontMetrics(look.row_font, printer).horizontalAdvance(QStringLiteral("\u22129999,9"));
    const int dpi = printer->resolution();
    return ranking_sheet_geometry(printer->pageLayout().paintRectPixels(dpi), dpi, fonts);
}

int longest_column(const RankingSet& columns) {
    std::size_t longest = 0;
    for (const auto& column : columns)
        longest = std::max(longest, column.second.size());
    return static_cast<int>(longest);
}

} // namespace

void draw_sheet_footer(QPrinter* printer, QPainter* painter, const SheetStamp& stamp, int page) {
    if (!printer || !painter || !painter->isActive())
        return;
    const int dpi = printer->resolution();
    const QPageLayout layout = printer->pageLayout();
    const QRect paint = layout.paintRectPixels(dpi);
    const QMargins margins = layout.marginsPixels(dpi);
    // Painting starts at the paint rectangle's corner: the bottom margin lies below its height.
    const int inset = dpi / 10;
    const QFont font(QStringLiteral("Arial"), 8);
    const int text_height = QFontMetrics(font, printer).height();
    // With a bottom margin of 100 pixels and text 40 high, the band is 100 and the text starts 30
    // below the paint rectangle, centred in the margin. With a margin of 20 the band is 40 and the
    // text starts 10 above the rectangle's end, overlapping the sheet a little.
    const int band = std::max(margins.bottom(), text_height);
    const QRect box(inset,
                    paint.height() + (margins.bottom() - band) / 2 + (band - text_height) / 2,
                    paint.width() - 2 * inset, text_height);
    painter->save();
    painter->setFont(font);
    painter->setPen(QColor(QStringLiteral("#333")));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | single_line, stamp.printed);
    if (!stamp.middle.isEmpty())
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | single_line, stamp.middle);
    painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter | single_line,
                      sheet_page_text(stamp.first_page + page, stamp.pages));
    painter->restore();
}

int ranking_sheet_page_count(QPrinter* printer, const RankingSet& columns) {
    if (!printer || columns.empty())
        return 0;
    return ranking_sheet_pages(longest_column(columns),
                               ranking_geometry(printer, RankingSheetLook()).rows_per_page);
}

void draw_criteria_sheet(QPrinter* printer, QPainter* given, const QString& summary,
                         const SheetStamp* stamp) {
    SheetPainter painter(printer, given);
    if (!printer || !painter.active())
        return;
    const QRectF rect = printer->pageLayout().paintRect(QPageLayout::Point);
    // Pixels per point: at 600 dots per inch one point of the layout becomes 600 / 72, about 8.3
    // pixels.
    const double scale = printer->resolution() / 72.0;
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(point_device());
    // At 13 pt the indent and 90 characters need about 765 pt: more than a portrait page.
    const QFontMetricsF mono(QFont(QStringLiteral("Courier New"), 13), point_device());
    // The document's margin takes room on both sides, so it comes off twice. The width has to be
    // known before the HTML is built, because the wrapping of the names goes into it.
    const int names_width =
        names_wrap_width(rect.width() - 2 * doc.documentMargin(), mono.horizontalAdvance(u'M'));
    doc.setHtml(criteria_sheet_html(summary, names_width));
    doc.setPageSize(rect.size());

    painter->save();
    painter->scale(scale, scale);
    painter->translate(rect.left(), rect.top());
    // A page size alone only divides the document into pages; the clip rectangle is what keeps
    // everything after the first one off the paper.
    doc.drawContents(painter.get(), QRectF(0, 0, rect.width(), rect.height()));
    painter->restore();
    // Drawn after restore(), since the footer counts in printer pixels and not in scaled points.
    if (stamp)
        draw_sheet_footer(printer, painter.get(), *stamp, 0);
}

// A given painter must already stand on a fresh page: newPage() is called only between the
// ranking's own pages, not before the first or after the last.
void draw_ranking_sheet(QPrinter* printer, QPainter* given, const QString& title,
                        const RankingSet& columns, const SheetStamp* stamp) {
    if (!printer || columns.empty())
        return;
    SheetPainter painter(printer, given);
    if (!painter.active())
        return;
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::Antialiasing, true);

    const RankingSheetLook look;
    const QFont& title_font = look.title_font;
    const QFont& header_font = look.header_font;
    const QFont& row_font = look.row_font;
    const RankingSheetGeometry g = ranking_geometry(printer, look);
    const int total_rows = longest_column(columns);
    const int pages = ranking_sheet_pages(total_rows, g.rows_per_page);
    const int shown =
        std::min<int>(static_cast<int>(columns.size()), RankingSheetGeometry::columns);

    const QColor black(QStringLiteral("#000"));
    const QColor green(QStringLiteral("#1db954"));
    const QColor red(QStringLiteral("#ff3b30"));

    // Sets font and pen each time, since the rows of the page before leave the row font and the
    // value colour in the painter.
    const auto draw_title = [&] {
        painter->setFont(title_font);
        painter->setPen(black);
        painter->drawText(QRect(g.x0, g.y0, g.width, g.title_height),
                          Qt::AlignHCenter | Qt::AlignVCenter | single_line, title);
    };

    draw_title();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            printer->newPage();
            draw_title();
        }
        if (stamp)
            draw_sheet_footer(printer, painter.get(), *stamp, page);
        painter->setFont(header_font);
        painter->setPen(black);
        for (int c = 0; c < shown; ++c)
            painter->drawText(
                QRect(g.column_left(c), g.header_top, g.column_width, g.header_height),
                Qt::AlignHCenter | Qt::AlignVCenter | single_line,
                ranking_column_title(columns[c].first));

        painter->setFont(row_font);
        const int first = page * g.rows_per_page;
        // With 70 rows at 30 a page, page 2 runs from row 60 up to min(90, 70) = 70.
        const int last = std::min(first + g.rows_per_page, total_rows);
        for (int c = 0; c < shown; ++c) {
            const auto& [id, column] = columns[c];
            // A column shorter than the longest stops early and leaves its lines blank. `i` is the
            // place in the whole column, so the numbering goes on over the pages, while i - first
            // is the line on this page: row 60 is printed as 61 on the top line.
            for (int i = first; i < last && i < static_cast<int>(column.size()); ++i) {
                const int top = g.row_top(i - first);
                const RankingRow& row = column[i];
                painter->setPen(black);
                painter->drawText(QRect(g.column_left(c), top, g.position_box, g.row_height),
                                  Qt::AlignRight | Qt::AlignVCenter | single_line,
                                  QString::number(i + 1));
                painter->setPen(green);
                painter->drawText(QRect(g.team_left(c), top, g.team_box, g.row_height),
                                  Qt::AlignLeft | Qt::AlignVCenter | single_line,
                                  shown_team_number(row.team));
                painter->setPen(red);
                painter->drawText(QRect(g.value_left(c), top, g.value_box, g.row_height),
                                  Qt::AlignRight | Qt::AlignVCenter | single_line,
                                  ranking_value_text(id, row.value));
            }
        }
    }
    painter->restore();
}
