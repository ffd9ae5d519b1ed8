/*
 * Checks the calculations behind the printed ranking and criteria sheets, from pixel geometry and
 * page counts to wrapped text, headings, dates and PDF names. Paint rectangle, resolution and font
 * heights go in as plain numbers, so the expected pixels can be worked out by hand without a
 * printer. The text tests go from cutting a plain string, through the Nomi line of a summary, to
 * the HTML built from that summary. Event data is passed as an optional JSON document, because
 * having no document and having an empty one are separate inputs that must lead to the same
 * result.
 */
#include "print/sheet_layout.h"
#include "support/test_env.h"

#include <optional>

// Lets QTest::addColumn and QFETCH carry this type in a test table. It has to stand at global
// scope and before the first table that uses it.
Q_DECLARE_METATYPE(std::optional<json>)

namespace {

// A null pointer gives "no document", while "{}" gives a document that is present but empty; the
// tables below use both.
std::optional<json> doc(const char* text) {
    if (!text)
        return std::nullopt;
    return json::parse(text);
}

// The names hold 95 characters, or 111 once joined with ", ", so they overflow the usual 90 and
// need a second line. Changing a name shifts the break that the wrapping tests spell out.
const QStringList nine_names = {"Guado Nord",  "Rampa Sassi", "Tornante Sx",
                                "Pietraia",    "Ponte Legno", "Salto Fosso",
                                "Contropend.", "Canale Est",  "Arrivo Bosco"};

} // namespace

// Qt Test runs the private slots as tests and first calls the slot of the same name ending in
// _data to fill the table. Rename such a pair together, or the test loses its rows.
class tst_sheet_layout : public QObject {
    Q_OBJECT
private slots:
    void geometry_worked_example();
    void value_box_widening_data();
    void value_box_widening();
    void geometry_follows_paint_rect_origin();
    void rows_per_page_at_least_one();
    void pages_data();
    void pages();

    void names_wrap_example();
    void wrap_words_data();
    void wrap_words();
    void names_lines_data();
    void names_lines();
    void names_wrap_narrower_data();
    void names_wrap_narrower();
    void html_escape_all_five();
    void criteria_html_fragment();

    void display_date_data();
    void display_date();
    void heading_data();
    void heading();

    void pdf_name_data();
    void pdf_name();
    void pdf_extension_data();
    void pdf_extension();
    void ranking_printable_data();
    void ranking_printable();
    void ranking_title_data();
    void ranking_title();
};

// Paint rectangle 3300 x 2400 at 300 dpi; the fonts only add their heights.
void tst_sheet_layout::geometry_worked_example() {
    // In order, these feed the title height, the header height, the row height and the width of
    // the value sample, as the sums below show.
    const RankingSheetFonts fonts{88, 73, 56, 50};
    const RankingSheetGeometry g = ranking_sheet_geometry(QRect(0, 0, 3300, 2400), 300, fonts);
    QCOMPARE(g.x0, 225);
    QCOMPARE(g.y0, 255);
    // The side margins come off twice: 3300 - 2 * 225 = 2850. The height works the same way, 2400
    // - 2 * 255 = 1890.
    QCOMPARE(g.width, 2850);
    QCOMPARE(g.height, 1890);
    QCOMPARE(g.column_gap, 114);
    // Five gaps of 114 take 570 of the 2850 pixels, and the remaining 2280 split into six columns
    // of 380.
    QCOMPARE(g.column_width, 380);
    QCOMPARE(g.position_box, 83);
    QCOMPARE(g.position_gap, 45);
    QCOMPARE(g.team_box, 76);
    QCOMPARE(g.team_gap, 68);
    // The value box gets what the other parts leave of the column: 380 - 83 - 45 - 76 - 68 = 108.
    QCOMPARE(g.value_box, 108);
    QCOMPARE(g.title_height, 88 + 75);
    QCOMPARE(g.header_top, 255 + 88 + 75 + 75);
    QCOMPARE(g.header_height, 73 + 30);
    QCOMPARE(g.row_height, 56 + 42);
    QCOMPARE(g.first_row_top, g.header_top + g.header_height + 30);
    // The rows have from 626 down to 2145, the bottom of the printable area. 1519 / 98 is 15.5,
    // and the division drops the half row so that no row is cut at the page end.
    QCOMPARE(g.rows_per_page, (255 + 1890 - g.first_row_top) / 98);
    QCOMPARE(g.rows_per_page, 15);

    // Neighbouring columns start one column and one gap apart, 380 + 114 = 494 pixels.
    const QList<int> starts = {225, 719, 1213, 1707, 2201, 2695};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(g.column_left(c), starts[c]);
    // The six columns and their gaps fill the width exactly.
    QCOMPARE(g.column_left(5) + g.column_width, g.x0 + g.width);
    // Within a column the order is position, gap, team, gap, value, so the team starts at 847 and
    // the value at 991.
    QCOMPARE(g.team_left(1), 719 + 83 + 45);
    QCOMPARE(g.value_left(1), 719 + 83 + 45 + 76 + 68);
    QCOMPARE(g.row_top(2), g.first_row_top + 2 * 98);
}

// The sample needs 30 pixels of air, a tenth of an inch at 300 dpi, and the box is the larger of
// that sum and the 108 left in the column. 78 + 30 is still 108, while 79 + 30 asks for 109. At
// 182 the box is 212 wide and runs 104 pixels into the 114-pixel gap, stopping 10 short of the
// next column.
void tst_sheet_layout::value_box_widening_data() {
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("box");
    QTest::newRow("sample fits") << 50 << 108;
    QTest::newRow("sample plus a tenth of an inch just fits") << 78 << 108;
    QTest::newRow("one pixel more widens") << 79 << 109;
    QTest::newRow("wide sample widens into the gap") << 182 << 212;
}

void tst_sheet_layout::value_box_widening() {
    QFETCH(int, sample);
    QFETCH(int, box);
    const RankingSheetGeometry g =
        ranking_sheet_geometry(QRect(0, 0, 3300, 2400), 300, RankingSheetFonts{88, 73, 56, sample});
    QCOMPARE(g.value_box, box);
    // Widening never moves the columns.
    QCOMPARE(g.column_left(1), 719);
    // The left edge of the value stays at 497 whatever the sample, so a wider box grows to the
    // right only.
    QCOMPARE(g.value_left(0), 225 + 83 + 45 + 76 + 68);
}

// Moving the paint rectangle by 42 and 30 moves the origin by the same amounts and nothing else.
// The row count stays at 15 because the first row and the bottom limit both drop by 30; measuring
// one of them from zero would change it.
void tst_sheet_layout::geometry_follows_paint_rect_origin() {
    const RankingSheetGeometry g =
        ranking_sheet_geometry(QRect(42, 30, 3300, 2400), 300, RankingSheetFonts{88, 73, 56, 50});
    QCOMPARE(g.x0, 42 + 225);
    QCOMPARE(g.y0, 30 + 255);
    QCOMPARE(g.width, 2850);
    QCOMPARE(g.rows_per_page, 15);
}

// A row of 5000 + 42 pixels is taller than the whole area for rows, so the plain division would
// give 0. The result is held at 1, since pages without rows would never get through the list.
void tst_sheet_layout::rows_per_page_at_least_one() {
    const RankingSheetGeometry g =
        ranking_sheet_geometry(QRect(0, 0, 3300, 2400), 300, RankingSheetFonts{88, 73, 5000, 50});
    QCOMPARE(g.rows_per_page, 1);
}

// The page count rounds up, so 41 rows at 20 a page need a third page for the last one. Zero rows
// would round to zero pages, but the sheet still has one.
void tst_sheet_layout::pages_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("per_page");
    QTest::addColumn<int>("pages");
    QTest::newRow("45 crews, 20 a page") << 45 << 20 << 3;
    QTest::newRow("exactly two pages") << 40 << 20 << 2;
    QTest::newRow("one more starts a page") << 41 << 20 << 3;
    QTest::newRow("one crew") << 1 << 20 << 1;
    QTest::newRow("no crews: one page") << 0 << 20 << 1;
}

void tst_sheet_layout::pages() {
    QFETCH(int, rows);
    QFETCH(int, per_page);
    QFETCH(int, pages);
    QCOMPARE(ranking_sheet_pages(rows, per_page), pages);
}

void tst_sheet_layout::names_wrap_example() {
    const QString rest = nine_names.join(QStringLiteral(", "));
    QCOMPARE(rest.size(), 111);
    const QString summary = QStringLiteral("TRIAL setup:\n  N ostacoli: 9\n  Nomi: ") + rest;
    const QStringList lines = wrap_names_lines(summary).split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("TRIAL setup:"));
    QCOMPARE(lines[1], QStringLiteral("  N ostacoli: 9"));
    // The first seven names with their commas take 86 characters. Adding a blank and "Canale"
    // would make 93, over the limit of 90, so the line ends there. The limit counts the names
    // only, not the 8 characters of "  Nomi: ".
    QCOMPARE(lines[2], QStringLiteral("  Nomi: ") + rest.left(86));
    QVERIFY(lines[2].endsWith(QStringLiteral("Contropend.,")));
    // The eight leading blanks match the length of "  Nomi: ", which puts the continued names
    // right under the first one.
    QCOMPARE(lines[3], QStringLiteral("        Canale Est, Arrivo Bosco"));
}

// Pieces hold at most width characters and carry no blanks at their ends; text without a word
// gives an empty list, not one empty piece. A hyphen inside a word is a place to break and stays
// on the upper line. A word longer than the width is cut, after filling what is left of the
// current line: with width 6, "ab " leaves room for three of the ten x, then six, then one.
void tst_sheet_layout::wrap_words_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("empty") << QString() << 90 << QStringList();
    QTest::newRow("blanks only") << QStringLiteral("   ") << 90 << QStringList();
    QTest::newRow("fits") << QStringLiteral("a, b") << 90 << QStringList{"a, b"};
    QTest::newRow("exactly the width") << QStringLiteral("abc def") << 7 << QStringList{"abc def"};
    QTest::newRow("blanks dropped at the ends")
        << QStringLiteral("  abc   def  ") << 5 << QStringList{"abc", "def"};
    QTest::newRow("break after a hyphen inside a word")
        << QStringLiteral("Pre-Salto") << 6 << QStringList{"Pre-", "Salto"};
    QTest::newRow("long word cut")
        << QString(95, u'x') << 90 << QStringList{QString(90, u'x'), QString(5, u'x')};
    QTest::newRow("long word fills the line first")
        << QStringLiteral("ab xxxxxxxxxx") << 6 << QStringList{"ab xxx", "xxxxxx", "x"};
    QTest::newRow("tab as a blank") << QStringLiteral("ab\tcd") << 3 << QStringList{"ab", "cd"};
}

void tst_sheet_layout::wrap_words() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, pieces);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::wrap_words(text, width), pieces);
}

// Only a line whose first text after the indentation is "Nomi:" is rewritten, to two blanks, the
// label, one blank and the trimmed names. Other lines keep even their trailing blanks and blank
// lines. With no names there is nothing to wrap, so the line is left as it is rather than lost.
void tst_sheet_layout::names_lines_data() {
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("printed");
    const QString long_rest = nine_names.join(QStringLiteral(", "));
    QTest::newRow("no names line") << QStringLiteral("EVENTO: A\nDATA:   \n\n  · Trial  (off)")
                                   << QStringLiteral("EVENTO: A\nDATA:   \n\n  · Trial  (off)");
    QTest::newRow("short names line") << QStringLiteral("x\n  Nomi: 1 Obst., 2 Obst.\ny")
                                      << QStringLiteral("x\n  Nomi: 1 Obst., 2 Obst.\ny");
    QTest::newRow("other indentation rewritten")
        << QStringLiteral(" Nomi:   a, b  ") << QStringLiteral("  Nomi: a, b");
    QTest::newRow("empty names stay as they were")
        << QStringLiteral("  Nomi: \nz") << QStringLiteral("  Nomi: \nz");
    QTest::newRow("Nomi: not at the start") << QStringLiteral("EVENTO: Nomi: ") + long_rest
                                            << QStringLiteral("EVENTO: Nomi: ") + long_rest;
}

void tst_sheet_layout::names_lines() {
    QFETCH(QString, summary);
    QFETCH(QString, printed);
    QCOMPARE(wrap_names_lines(summary), printed);
}

// The width is the number of whole characters that fit, less the 8 of the indent, and kept between
// 1 and 90. 567 / 7.8 gives 72, so 64 remain; 814 / 7.8 gives 104, and 96 is brought down to 90. A
// line of 10 would leave a negative width and gets 1. A character width of 0 cannot be divided by
// and falls back to 90.
void tst_sheet_layout::names_wrap_narrower_data() {
    QTest::addColumn<double>("line_width");
    QTest::addColumn<double>("char_width");
    QTest::addColumn<int>("width");
    QTest::newRow("landscape A4 at 13 pt") << 814.0 << 7.8 << 90;
    QTest::newRow("exactly indent and 90") << 98 * 7.8 << 7.8 << 90;
    QTest::newRow("one character short") << 98 * 7.8 - 0.1 << 7.8 << 89;
    QTest::newRow("portrait A4 at 13 pt") << 567.0 << 7.8 << 64;
    QTest::newRow("no room at all") << 10.0 << 7.8 << 1;
    QTest::newRow("unknown character width") << 567.0 << 0.0 << 90;
}

void tst_sheet_layout::names_wrap_narrower() {
    QFETCH(double, line_width);
    QFETCH(double, char_width);
    QFETCH(int, width);
    QCOMPARE(names_wrap_width(line_width, char_width), width);

    // The names line never reaches past the width it was given.
    const QString summary = QStringLiteral("  Nomi: ") + nine_names.join(QStringLiteral(", "));
    const QStringList lines = wrap_names_lines(summary, width).split(u'\n');
    // At 111 characters the names exceed even the widest limit, so a single line would mean that
    // no wrapping took place.
    QVERIFY(lines.size() >= 2);
    for (const QString& line : lines)
        QVERIFY2(line.size() <= 8 + width, qPrintable(line));
}

// An ampersand that belongs to an inserted entity must not be escaped again, so a replacement done
// in steps has to treat ampersands first. Accented letters and symbols pass through unchanged.
void tst_sheet_layout::html_escape_all_five() {
    QCOMPARE(html_escape(QStringLiteral("R&D <b>\"x\" 'y'</b>")),
             QStringLiteral("R&amp;D &lt;b&gt;&quot;x&quot; &#x27;y&#x27;&lt;/b&gt;"));
    QCOMPARE(html_escape(QStringLiteral("Città ✓ · 1.25")), QStringLiteral("Città ✓ · 1.25"));
}

void tst_sheet_layout::criteria_html_fragment() {
    const QString summary =
        QStringLiteral("EVENTO: A & <B>\n  Nomi: ") + nine_names.join(QStringLiteral(", "));
    // The event text is escaped but the surrounding tags are not. Inside the pre element the line
    // break and the eight blanks of the continuation print as they stand, so the wrapping survives
    // into the page.
    QCOMPARE(criteria_sheet_html(summary),
             QStringLiteral("<div style='font-size:14pt;'><pre style='font-family:Courier New; "
                            "font-size:13pt; line-height:1.25;'>EVENTO: A &amp; &lt;B&gt;\n"
                            "  Nomi: Guado Nord, Rampa Sassi, Tornante Sx, Pietraia, Ponte Legno, "
                            "Salto Fosso, Contropend.,\n        Canale Est, Arrivo Bosco"
                            "</pre></div>"));
}

// Slashes go in only when the trimmed text is exactly six digits. Anything else is returned
// trimmed, without being checked as a date.
void tst_sheet_layout::display_date_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("six digits") << "150625"
                                << "15/06/25";
    QTest::newRow("already with slashes") << "15/06/25"
                                          << "15/06/25";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("five digits") << "15062"
                                 << "15062";
    QTest::newRow("seven digits") << "1506250"
                                  << "1506250";
    QTest::newRow("six characters, not all digits") << "15a625"
                                                    << "15a625";
    // One rule for the header, the public screen and the sheets.
    QTest::newRow("blanks around") << " 150625 "
                                   << "15/06/25";
    QTest::newRow("other text trimmed") << " giugno "
                                        << "giugno";
}

void tst_sheet_layout::display_date() {
    QFETCH(QString, date);
    QFETCH(QString, shown);
    QCOMPARE(shown_date(date), shown);
}

// Title and date are looked up separately: the stored value comes first, then the trimmed header
// field. For the date, scan_rules.allowed_date goes before event_date, and an empty or unreadable
// one passes the choice on. A header date without digits, "//" or "__/__/__", counts as empty. A
// missing title ends as "Evento", a missing date as an empty string.
void tst_sheet_layout::heading_data() {
    QTest::addColumn<std::optional<json>>("db");
    QTest::addColumn<QString>("header_title");
    QTest::addColumn<QString>("header_date");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("date");
    QTest::newRow("no event, empty header") << doc(nullptr) << ""
                                            << "//"
                                            << "Evento"
                                            << "";
    QTest::newRow("no event, header fields") << doc(nullptr) << "  Raduno  "
                                             << "15/06/25"
                                             << "Raduno"
                                             << "15/06/25";
    QTest::newRow("empty document counts as none") << doc("{}") << "Typed"
                                                   << "01/02/03"
                                                   << "Typed"
                                                   << "01/02/03";
    QTest::newRow("stored title and date")
        << doc(R"({"event_title":"Raduno","scan_rules":{"allowed_date":"150625"}})") << "Typed"
        << "01/02/03"
        << "Raduno"
        << "15/06/25";
    QTest::newRow("simulation date")
        << doc(R"({"event_title":"Sim","scan_rules":{"allowed_date":""},"event_date":"15/06/25"})")
        << ""
        << ""
        << "Sim"
        << "15/06/25";
    QTest::newRow("no allowed date, event_date")
        << doc(R"({"event_title":"Sim","event_date":"150625"})") << ""
        << ""
        << "Sim"
        << "15/06/25";
    QTest::newRow("null title and no date: header")
        << doc(R"({"event_title":null,"teams":{}})") << "Typed"
        << "01/02/03"
        << "Typed"
        << "01/02/03";
    QTest::newRow("unreadable values: header")
        << doc(R"({"event_title":[1],"scan_rules":"x","event_date":{}})") << " H "
        << "__/__/__"
        << "H"
        << "";
}

void tst_sheet_layout::heading() {
    QFETCH(std::optional<json>, db);
    QFETCH(QString, header_title);
    QFETCH(QString, header_date);
    QFETCH(QString, title);
    QFETCH(QString, date);
    const CriteriaSheetHeading h = criteria_sheet_heading(db, header_title, header_date);
    QCOMPARE(h.title, title);
    QCOMPARE(h.date, date);
}

// The title is lowered, its blanks become hyphens and a letter outside ASCII is dropped, so "Gara
// Città" gives "gara-citt". The chosen sheets are then added, criteria before ranking. A title
// that is empty both in the document and in the header becomes "evento".
void tst_sheet_layout::pdf_name_data() {
    QTest::addColumn<std::optional<json>>("db");
    QTest::addColumn<QString>("header_title");
    QTest::addColumn<bool>("criteria");
    QTest::addColumn<bool>("ranking");
    QTest::addColumn<QString>("name");
    QTest::newRow("stored title, both")
        << doc(R"({"event_title":"Raduno Estate 2025"})") << "Other" << true << true
        << "raduno-estate-2025_criteria_ranking.pdf";
    QTest::newRow("header title, criteria")
        << doc(nullptr) << "  Gara Città  " << true << false << "gara-citt_criteria.pdf";
    QTest::newRow("empty stored title, header title, ranking")
        << doc(R"({"event_title":""})") << "Typed" << false << true << "typed_ranking.pdf";
    QTest::newRow("nothing: evento")
        << doc(nullptr) << "   " << true << false << "evento_criteria.pdf";
}

void tst_sheet_layout::pdf_name() {
    QFETCH(std::optional<json>, db);
    QFETCH(QString, header_title);
    QFETCH(bool, criteria);
    QFETCH(bool, ranking);
    QFETCH(QString, name);
    QCOMPARE(default_pdf_name(pdf_title(db, header_title), criteria, ranking), name);
}

// The suffix is compared without regard to case and keeps its spelling. A different suffix is not
// replaced, so results.txt becomes results.txt.pdf.
void tst_sheet_layout::pdf_extension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    QTest::newRow("upper-case suffix stays") << "/tmp/results.PDF"
                                             << "/tmp/results.PDF";
    QTest::newRow("mixed case stays") << "/tmp/r.Pdf"
                                      << "/tmp/r.Pdf";
    QTest::newRow("no suffix") << "/tmp/results"
                               << "/tmp/results.pdf";
    QTest::newRow("other suffix") << "/tmp/results.txt"
                                  << "/tmp/results.txt.pdf";
}

void tst_sheet_layout::pdf_extension() {
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(with_pdf_extension(path), result);
}

// Printing needs a teams object with at least one entry; what the entry holds does not matter, so
// an empty crew is enough. A list is refused even when it has elements.
void tst_sheet_layout::ranking_printable_data() {
    QTest::addColumn<std::optional<json>>("db");
    QTest::addColumn<bool>("printable");
    QTest::newRow("no event") << doc(nullptr) << false;
    QTest::newRow("empty document") << doc("{}") << false;
    QTest::newRow("no crews yet") << doc(R"({"event_title":"R","teams":{}})") << false;
    QTest::newRow("teams not a map") << doc(R"({"event_title":"R","teams":[1]})") << false;
    QTest::newRow("one crew") << doc(R"({"event_title":"R","teams":{"7":{}}})") << true;
}

void tst_sheet_layout::ranking_printable() {
    QFETCH(std::optional<json>, db);
    QFETCH(bool, printable);
    QCOMPARE(::ranking_printable(db), printable);
}

// Unlike the criteria heading, this title has no header field to fall back on and goes straight to
// "Ranking". A stored title comes back unescaped.
void tst_sheet_layout::ranking_title_data() {
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("title");
    QTest::newRow("stored") << R"({"event_title":"R & <b>"})"
                            << "R & <b>";
    QTest::newRow("absent") << R"({"teams":{}})"
                            << "Ranking";
    QTest::newRow("null") << R"({"event_title":null})"
                          << "Ranking";
}

void tst_sheet_layout::ranking_title() {
    QFETCH(QString, db);
    QFETCH(QString, title);
    QCOMPARE(ranking_sheet_title(json::parse(db.toStdString())), title);
}

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without it
// the class would have no meta-object code to link.
TQ_TEST_CORE_MAIN(tst_sheet_layout)
#include "tst_sheet_layout.moc"
