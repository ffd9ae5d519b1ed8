/*
 * Works out the text and the measures of the printed sheets, without painting anything. Titles and
 * dates come from the stored event first and from the header's fields where the event has none.
 * The criteria summary is wrapped, then escaped, then set in a monospaced block, with a wrap width
 * that can be derived from the width of the line. The ranking side turns paper size, resolution
 * and font heights into boxes and rows per page, and the page count follows from those rows.
 */
#include "print/sheet_layout.h"

#include "criteria/criteria.h"
#include "db/json_read.h"
#include "db/migration.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// A stored text or number as text; anything else (absent, null, a map, a list) is empty.
QString json_text(const json& object, const char* key) {
    // Callers may pass a value of any type, such as a "scan_rules" that is null or a list; it
    // reads as empty, so their fallbacks apply.
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end())
        return {};
    if (it->is_string())
        return qstr(it->get<std::string>());
    if (it->is_number())
        return qstr(it->dump());
    return {};
}

QString digits_only(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

// Splits a text into runs of blanks and words, a word also after each hyphen that stands
// between two characters of it.
QStringList wrap_chunks(const QString& text) {
    QStringList chunks;
    QString current;
    bool in_blank = false;
    const auto flush = [&] {
        if (!current.isEmpty())
            chunks << current;
        current.clear();
    };
    // "Jean-Luc  x" gives "Jean-", "Luc", two blanks, "x". Tabs and line ends become plain blanks
    // first, so callers need to test for one character only.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i).isSpace() ? QChar(u' ') : text.at(i);
        const bool blank = c == u' ';
        if (blank != in_blank)
            flush();
        in_blank = blank;
        current += c;
        if (!blank && c == u'-' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            // A hyphen that opens a word or follows another hyphen is no break: "-5" and "--a"
            // stay whole.
            const bool inside = current.size() > 1 && current.at(current.size() - 2) != u'-';
            if (inside && next.isLetterOrNumber())
                flush();
        }
    }
    flush();
    return chunks;
}

} // namespace

QString print_file_suffix(bool criteria, bool ranking) {
    if (criteria && ranking)
        return QStringLiteral("criteria_ranking");
    // With neither sheet chosen the suffix is "criteria".
    return ranking ? QStringLiteral("ranking") : QStringLiteral("criteria");
}

QString default_pdf_name(const QString& title, bool criteria, bool ranking) {
    return slugify(title) + u'_' + print_file_suffix(criteria, ranking) + QStringLiteral(".pdf");
}

QString with_pdf_extension(const QString& path) {
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}

bool is_open_event(const std::optional<json>& db) {
    return is_open_event(db ? &*db : nullptr);
}

bool is_open_event(const json* db) {
    return db && db->is_object() && !db->empty();
}

bool ranking_printable(const std::optional<json>& db) {
    // Also guarantees that `db` holds a value, which the lookup below relies on.
    if (!is_open_event(db))
        return false;
    const auto teams = db->find("teams");
    return teams != db->end() && teams->is_object() && !teams->empty();
}

QString pdf_title(const std::optional<json>& db, const QString& header_title) {
    if (is_open_event(db)) {
        const QString stored = json_text(*db, "event_title");
        if (!stored.isEmpty())
            return stored;
    }
    // The stored title is used as it stands; only the typed one is trimmed.
    const QString typed = header_title.trimmed();
    return typed.isEmpty() ? QStringLiteral("evento") : typed;
}

CriteriaSheetHeading criteria_sheet_heading(const std::optional<json>& db,
                                            const QString& header_title,
                                            const QString& header_date) {
    return criteria_sheet_heading(db ? &*db : nullptr, header_title, header_date);
}

CriteriaSheetHeading criteria_sheet_heading(const json* db, const QString& header_title,
                                            const QString& header_date) {
    // Title and date fall back separately, so an event with a title but no date still takes the
    // header's date.
    CriteriaSheetHeading heading;
    if (is_open_event(db)) {
        heading.title = json_text(*db, "event_title");
        const auto rules = db->find("scan_rules");
        if (rules != db->end())
            heading.date = json_text(*rules, "allowed_date");
        if (heading.date.isEmpty())
            heading.date = json_text(*db, "event_date");
    }
    if (heading.title.isEmpty())
        heading.title = header_title.trimmed();
    if (heading.title.isEmpty())
        heading.title = QCoreApplication::translate("Sheets", "Evento");
    if (heading.date.isEmpty())
        heading.date = digits_only(header_date);
    // Every source of the date passes through here once, so the stored form and the header's
    // digits are displayed by the same rule.
    heading.date = shown_date(heading.date);
    return heading;
}

QStringList wrap_words(const QString& text, int width) {
    // A width below 1 would leave no room for a character, and the loop would never use up its
    // chunks.
    width = std::max(width, 1);
    QStringList chunks = wrap_chunks(text);
    std::reverse(chunks.begin(), chunks.end()); // taken from the back
    QStringList pieces;
    while (!chunks.isEmpty()) {
        // Blanks never open a line. Trailing blanks of the text can leave a pass with nothing,
        // which is why empty pieces are dropped below.
        while (!chunks.isEmpty() && chunks.last().startsWith(u' '))
            chunks.removeLast();
        QStringList line;
        qsizetype length = 0;
        while (!chunks.isEmpty() && length + chunks.last().size() <= width) {
            length += chunks.last().size();
            line << chunks.takeLast();
        }
        // Only a word longer than a full line is cut, and it first fills the room left: "ab
        // cdefgh" at width 5 gives "ab cd" and "efgh". A shorter word that does not fit moves
        // whole to the next line.
        if (!chunks.isEmpty() && chunks.last().size() > width) {
            const qsizetype room = width - length;
            if (room > 0) {
                line << chunks.last().left(room);
                chunks.last().remove(0, room);
            }
        }
        const QString piece = line.join(QString()).trimmed();
        if (!piece.isEmpty())
            pieces << piece;
    }
    return pieces;
}

QString wrap_names_lines(const QString& summary, int width) {
    QStringList out;
    const QString names_prefix = criteria_names_prefix();
    const QString names_word = names_prefix.trimmed();
    // As many blanks as the prefix has characters, so that further pieces line up under the first
    // in a monospaced font.
    const QString continuation(names_prefix.size(), u' ');
    for (const QString& line : summary.split(u'\n')) {
        if (!line.trimmed().startsWith(names_word) &&
            !line.startsWith(QStringLiteral("  ") + names_word)) {
            out << line;
            continue;
        }
        // A line with the exact prefix loses just that; with another indent, the text after the
        // word is taken and trimmed. Both come out with the standard prefix. `width` counts the
        // names alone, without the prefix.
        const QString rest = line.startsWith(names_prefix)
                                 ? line.mid(names_prefix.size())
                                 : line.mid(line.indexOf(names_word) + names_word.size()).trimmed();
        const QStringList pieces = wrap_words(rest, width);
        // No names to wrap: the line stays as it was.
        if (pieces.isEmpty()) {
            out << line;
            continue;
        }
        out << names_prefix + pieces.first();
        for (qsizetype i = 1; i < pieces.size(); ++i)
            out << continuation + pieces.at(i);
    }
    return out.join(u'\n');
}

QString html_escape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // Each character is replaced once in a single pass, so the & of an entity just written is not
    // escaped again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'\'':
            escaped += QStringLiteral("&#x27;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

int names_wrap_width(double line_width, double char_width) {
    // Written as a negation so that NaN, too, gives the limit instead of reaching the division.
    if (!(char_width > 0))
        return names_wrap_limit;
    // With an eight-character prefix, a line of 700 and characters 8 wide, 87 characters fit and
    // 79 are left for the names. The clamp works on doubles, so a huge quotient is cut to the
    // limit before it becomes an int.
    const double fitting = std::floor(line_width / char_width) - criteria_names_prefix().size();
    return static_cast<int>(std::clamp(fitting, 1.0, double(names_wrap_limit)));
}

QString criteria_sheet_html(const QString& summary, int names_width) {
    // Wrapping comes before escaping: afterwards "&amp;" would count as five characters and could
    // be split across lines.
    return QStringLiteral("<div style='font-size:14pt;'><pre style='font-family:Courier New; "
                          "font-size:13pt; line-height:1.25;'>") +
           html_escape(wrap_names_lines(summary, names_width)) + QStringLiteral("</pre></div>");
}

QString ranking_sheet_title(const json& db) {
    const auto it = db.is_object() ? db.find("event_title") : db.end();
    // Only a missing or null title becomes "Ranking"; a stored empty text stays empty.
    if (!db.is_object() || it == db.end() || it->is_null())
        return QStringLiteral("Ranking");
    return json_text(db, "event_title");
}

RankingSheetGeometry ranking_sheet_geometry(const QRect& paint, int dpi,
                                            const RankingSheetFonts& fonts) {
    // Every product with a fraction is cut toward zero where it is formed.
    const auto part = [](double fraction, int length) {
        return static_cast<int>(fraction * length);
    };
    RankingSheetGeometry g;
    // Margins are fractions of an inch, 0.75 at the sides and 0.85 above and below; at 200 dpi a
    // side margin is 150 pixels.
    const int mx = part(0.75, dpi);
    const int my = part(0.85, dpi);
    g.x0 = paint.left() + mx;
    g.y0 = paint.top() + my;
    g.width = paint.width() - 2 * mx;
    g.height = paint.height() - 2 * my;

    g.title_height = fonts.title_height + part(0.25, dpi);
    g.header_top = g.y0 + g.title_height + part(0.25, dpi);
    g.header_height = fonts.header_height + part(0.1, dpi);

    const int n = RankingSheetGeometry::columns;
    // The gap is at least 0.35 inch. At 200 dpi and a width of 1400 it is 70, since 4% of the
    // width is only 56; the five gaps take 350 and each of the six columns gets 1050 / 6 = 175.
    g.column_gap = std::max(part(0.04, g.width), part(0.35, dpi));
    g.column_width = (g.width - (n - 1) * g.column_gap) / n;
    g.position_box = part(0.22, g.column_width);
    g.position_gap = part(0.12, g.column_width);
    g.team_box = part(0.2, g.column_width);
    g.team_gap = part(0.18, g.column_width);
    // The value box takes what the other boxes and gaps leave, about 28% of the column, but is
    // never narrower than the sample value plus a tenth of an inch.
    g.value_box = g.column_width - g.position_box - g.position_gap - g.team_box - g.team_gap;
    g.value_box = std::max(g.value_box, fonts.value_sample_width + part(0.1, dpi));

    g.row_height = fonts.row_height + part(0.14, dpi);
    g.first_row_top = g.header_top + g.header_height + part(0.1, dpi);
    // Only whole rows that fit between the first row's top and the bottom margin are counted. A
    // row height of zero is not divided by, and a page too short for a row still counts one.
    g.rows_per_page = g.row_height > 0 ? (g.y0 + g.height - g.first_row_top) / g.row_height : 1;
    g.rows_per_page = std::max(g.rows_per_page, 1);
    return g;
}

int ranking_sheet_pages(int total_rows, int rows_per_page) {
    rows_per_page = std::max(rows_per_page, 1);
    if (total_rows <= 0)
        return 1;
    // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages.
    return (total_rows + rows_per_page - 1) / rows_per_page;
}

QString event_criteria_summary(const json& doc, const CriteriaSheetHeading& heading) {
    static const json no_criteria = json::object();
    const json* criteria = member(doc, "criteria");
    return criteria_summary_text(heading.title, heading.date,
                                 criteria && criteria->is_object() ? *criteria : no_criteria,
                                 read_event_view(doc).setup);
}

QString sheet_printed_text(const QDateTime& when) {
    // The C locale keeps the date and time in the same form whatever the interface language; only
    // the sentence around them is translated.
    const QLocale c = QLocale::c();
    return QCoreApplication::translate("Sheets", "Stampato il %1 alle %2")
        .arg(c.toString(when, QStringLiteral("dd/MM/yy")),
             c.toString(when, QStringLiteral("HH:mm")));
}

QString sheet_page_text(int page, int pages) {
    // Each arg call fills the lowest marker left, so the page must come before the total.
    return QCoreApplication::translate("Sheets", "pagina %1 di %2").arg(page).arg(pages);
}

QString ranking_stage_text(const json& doc, bool simulation) {
    // Tested first: a simulation is never labelled final, even with both stages closed.
    if (simulation)
        return QCoreApplication::translate("Sheets", "SIMULAZIONE");
    // An open TRIAL holds back the final label only when it is enabled in the criteria. With SCAN
    // closed and TRIAL open, the ranking is provisional if TRIAL counts and final if it does not.
    const bool trial_counts =
        read_flag(object_member(object_member(doc, "criteria"), "trial"), "enabled");
    const bool final =
        read_flag(doc, "scan_closed") && (read_flag(doc, "trial_closed") || !trial_counts);
    return final ? QCoreApplication::translate("Sheets", "CLASSIFICA DEFINITIVA")
                 : QCoreApplication::translate("Sheets", "CLASSIFICA PROVVISORIA");
}
