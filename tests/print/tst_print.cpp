/*
 * Prints the criteria and ranking sheets to PDF files in a temporary folder and checks what a
 * reader would find there, mostly by reading the files back with pdfinfo and pdftotext. Some tests
 * call the drawing functions directly with a prepared QPrinter; others drive MainWindow through
 * its Print dialog. Those dialogs are modal, so a test arranges the answer first and then opens
 * the dialog, and each answer arranges the one that follows. The helpers at the top build the
 * event documents, run the tools and turn their output into page counts, sizes and words.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "db/atomic_save.h"
#include "print/sheet_layout.h"
#include "print/sheets.h"
#include "ranking/ranking.h"
#include "support/dialogs.h"
#include "support/open_event.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

// Both tools must be on the PATH, since the helpers below use pdfinfo for counts and sizes and
// pdftotext for the text.
bool have_poppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// QSKIP returns from the function it stands in, so this must be used directly in a test and not in
// a helper, where the test itself would carry on.
#define REQUIRE_POPPLER()                                                                          \
    if (!have_poppler())                                                                           \
    QSKIP("pdftotext / pdfinfo not installed")

// Gives the program's standard output as text. A program that cannot start, or that runs past 60
// seconds, gives an empty string, which the callers below turn into -1, an invalid size or an
// empty page. The exit code is not looked at.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdf_pages(const QString& path) {
    // The multiline option lets ^ match at the start of any line, because "Pages:" stands in the
    // middle of pdfinfo's output.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto m = pages.match(run(QStringLiteral("pdfinfo"), {path}));
    // -1 stands for output without a page count, so a comparison with any real number of pages
    // fails.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height of one page in points.
QSizeF page_size(const QString& path, int page) {
    // The " x " between two numbers is part of the pattern, so the "File size:" line, which gives
    // a single byte count, cannot match.
    static const QRegularExpression size(QStringLiteral("size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    // With -f and -l set to the same page, pdfinfo reports that page's own size, which matters in
    // a file whose pages could differ in orientation.
    const QString info =
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page), path});
    const auto m = size.match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Compares the sides of one page. An unreadable page gives the invalid QSizeF of -1 by -1 and so
// counts as not landscape; check the page count as well where portrait is expected.
bool landscape(const QString& path, int page) {
    const QSizeF s = page_size(path, page);
    return s.width() > s.height();
}

// The -layout option keeps the text arranged as on the page, which the tests on line breaks and
// indents rely on, and the final "-" sends the text to standard output, where run() collects it.
QString page_text(const QString& path, int page) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
}

// Cuts at any run of blanks, line ends included, so a test can look for whole words: "12" is not
// found inside "1148,2" or "1012".
QStringList words(const QString& text) {
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    return text.split(blank, Qt::SkipEmptyParts);
}

// The six columns of the ranking sheet. The tests below use the plain number 6 for the same count,
// so a column added here needs those numbers changed too.
const QStringList column_titles = {"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"};

// Sets the printer up as a direct call to the drawing functions needs it. Nothing is drawn here,
// so no page exists until a painter starts on the printer.
void setup_printer(QPrinter& printer, const QString& path, bool landscape_pages) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(300);
    printer.setFullPage(false);
    printer.setPageOrientation(landscape_pages ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Crews 101, 102, … in every column; positions are the only whole numbers up to 99.
RankingSet crews(int count) {
    RankingSet columns;
    // Walks the program's own list of column ids, so the set has every column in the order of that
    // list; tests that index columns[0] or columns[4] depend on it.
    for (const RankingColumnId id : RANKING_COLUMN_IDS) {
        RankingColumn column;
        // Row i gets crew 101 + i and value 1000 + i, so with up to 99 rows neither can be
        // mistaken for a position. A count of 0 leaves the columns in place without rows.
        for (int i = 0; i < count; ++i)
            column.push_back({QString::number(101 + i), 1000.0 + i});
        columns.emplace_back(id, column);
    }
    return columns;
}

// Answers the Print dialog: ticks the boxes as asked (where enabled), then presses OK, and
// arranges the next answer.
void answer_print_dialog(bool criteria, bool ranking, std::function<void()> then = {}) {
    // Copies the arguments, since this answer runs only when the dialog opens, after the present
    // function has returned. References held by the caller's own follow-up must still be valid
    // then; they are, because the tests open the dialog in the same function.
    tq::test::answer_next_modal([=](QWidget* w) {
        auto* dialog = qobject_cast<QDialog*>(w);
        // A modal window that is no dialog is closed, so that the test fails on its later checks
        // instead of waiting on the window.
        if (!dialog) {
            w->close();
            return;
        }
        if (auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("printCriteria")))
            box->setChecked(criteria);
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("printRanking"));
        // A disabled ranking box keeps the state the program gave it, as an operator could not
        // click it either.
        if (box && box->isEnabled())
            box->setChecked(ranking);
        // accept() only marks the dialog as finished; the code that opened it goes on once this
        // handler returns. The follow-up therefore still runs in time to arrange the answer for
        // the next dialog.
        dialog->accept();
        if (then)
            then();
    });
}

// Builds the scanned part of one crew's record. Times are six-digit texts, such as "093000", and
// the date is the same "150625" that the event's scan rules allow.
json meta(const char* team, const char* ora_p, const char* ora_a, int punti_t, int p_skip,
          int p_extra, int p_cap, int p_speed, int km_tq) {
    return json{{"team", team},
                {"data", "150625"},
                {"ora_P", ora_p},
                {"ora_A", ora_a},
                {"punti_T", punti_t},
                {"P_skip", p_skip},
                {"P_extra", p_extra},
                {"P_CAP", p_cap},
                {"PSpeed", p_speed},
                {"km_TQ", km_tq},
                {"AVG", 0}};
}

// Builds a completed trial with the given points and no other marks. The list is filled up with
// zeros to nine entries, so {60, 97, 100} becomes 60, 97, 100 and six zeros, and an empty list
// becomes nine zeros. A longer list would be kept as it is.
json trial(std::initializer_list<int> points) {
    json p = json::array();
    for (int v : points)
        p.push_back(v);
    while (p.size() < 9)
        p.push_back(0);
    return json{{"states", nine_zeros()},
                {"points", p},
                {"kd", nine_zeros()},
                {"rv", nine_zeros()},
                {"completed", true}};
}

// Three crews, CAP and Trial off: FinalScore 7 440,0 · 12 1148,2 · 31 1505,0; the printed
// CAP column still lists 7 (0), 31 (10), 12 (40).
json event_with_crews(const char* title) {
    // The weights of the disabled CAP and Trial are there on purpose: they must have no effect on
    // FinalScore while the flag is off.
    json criteria = {{"accuracy", {{"enabled", true}, {"weight", 1.0}}},
                     {"cap", {{"enabled", false}, {"weight", 1.5}}},
                     {"speed", {{"enabled", true}, {"weight", 0.75}}},
                     {"regularity", {{"enabled", true}, {"weight", 1.0}, {"avg_kmh", 24.5}}},
                     {"trial", {{"enabled", false}, {"weight", 1.25}, {"n", 3}}}};
    json teams = json::object();
    // The key is the crew number without leading zeros, while the record's own team field has
    // three digits: "12" against "012".
    teams["12"] = {{"meta", meta("012", "093000", "102000", 120, 450, 300, 40, 15, 182)},
                   {"trial", trial({100, 59, 0, 20})},
                   {"scanned_at", "2025-06-15T10:30:00"}};
    // This crew's second time is earlier in the day than its first, 23:50:00 and then 00:10:10, so
    // the event covers a run past midnight.
    teams["7"] = {{"meta", meta("007", "235000", "001010", 95, 0, 300, 0, 60, 82)},
                  {"trial", trial({60, 97, 100})},
                  {"scanned_at", "2025-06-15T10:31:00"}};
    teams["31"] = {{"meta", meta("031", "100000", "101820", 200, 900, 300, 10, 0, 82)},
                   {"trial", trial({})},
                   {"scanned_at", "2025-06-15T10:32:00"}};
    // The json library reads a brace list as an object only if each element is a pair that starts
    // with a string. That is why scan_rules becomes an object while attempt_points and
    // obstacle_names become arrays.
    return json{{"version", 1},
                {"event_title", title},
                {"criteria", criteria},
                {"criteria_locked", true},
                {"scan_rules", {{"allowed_date", "150625"}}},
                {"trial_setup",
                 {{"attempt_points", {100, 60, 20}},
                  {"obstacle_names",
                   {"1 Obst.", "2 Obst.", "3 Obst.", "4 Obst.", "5 Obst.", "6 Obst.", "7 Obst.",
                    "8 Obst.", "9 Obst."}},
                  {"kd_penalty", 1},
                  {"rv_penalty", 3}}},
                {"teams", teams},
                {"scan_count", 3},
                {"scan_closed", true},
                {"trial_closed", false},
                {"created_at", "2025-06-15T08:00:00"}};
}

// Empties the crews and sets the count to 0 with them, so the two agree. The title, the criteria
// and the closed SCAN stage stay as in the full event.
json event_without_crews(const char* title) {
    json doc = event_with_crews(title);
    doc["teams"] = json::object();
    doc["scan_count"] = 0;
    return doc;
}

} // namespace

// QtTest runs the private slots as tests. It calls init() before each test and again before each
// row of a table, and it calls a slot whose name ends in _data to fill the table for the slot of
// the same name without that ending.
class tst_print : public QObject {
    Q_OBJECT
private slots:
    void init();

    void ranking_sheet_continues_on_pages();
    void ranking_sheet_without_crews();
    void ranking_sheet_shows_odd_keys_escaped();
    void ranking_sheet_nothing_without_columns();
    void criteria_sheet_prints_text_literally_data();
    void criteria_sheet_prints_text_literally();

    void dialog_offers_ranking_data();
    void dialog_offers_ranking();
    void nothing_ticked_warns();
    void default_file_name_data();
    void default_file_name();
    void both_sheets();
    void criteria_alone();
    void no_crews_prints_criteria_only();
    void pdf_suffix_data();
    void pdf_suffix();
    void cancel_file_dialog_writes_nothing();
    void unwritable_file_warns();
    void menu_and_shortcut_open_dialog();
    void sheets_without_given_painter();
    void criteria_sheet_prints_the_stored_values();
    void every_page_has_its_footer_data();
    void every_page_has_its_footer();
    void written_pdf_is_announced();
    void sheets_in_the_interface_language_data();
    void sheets_in_the_interface_language();

private:
    // Owns the folder of the running test. Replacing the pointer deletes the former folder with
    // its files, so no test sees another's output.
    std::unique_ptr<QTemporaryDir> _dir;
    // Only joins the name to the folder; nothing is created, so it also serves for files that must
    // not exist.
    QString path(const QString& name) const { return _dir->filePath(name); }
};

// Gives each test and each table row a new empty folder, which the checks on the exact list of
// files depend on.
void tst_print::init() {
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

void tst_print::ranking_sheet_continues_on_pages() {
    REQUIRE_POPPLER();
    // More crews than one landscape page holds, yet few enough that the positions stay below the
    // crew numbers from 101 on.
    const int count = 45;
    RankingSet columns = crews(count);
    // These two values lie exactly halfway between two printed decimals. They are expected below
    // as 1148,2 and -12,2, so the tie must not be rounded away from zero.
    columns[0].second[0].value = 1148.25;
    columns[0].second[1].value = -12.25;
    // A whole value in a column other than FinalScore, expected on paper as 267 with no decimal.
    columns[4].second[0].value = 267;
    const QString file = path(QStringLiteral("ranking.pdf"));
    {
        // The inner block destroys the printer before the file is read, so the tools find a
        // finished PDF.
        QPrinter printer(QPrinter::HighResolution);
        setup_printer(printer, file, true);
        draw_ranking_sheet(&printer, nullptr, QStringLiteral("Raduno & <Estate>"), columns);
    }
    const int pages = pdf_pages(file);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

    int rows_on_first_page = 0;
    QList<int> seen_positions;
    for (int page = 1; page <= pages; ++page) {
        QVERIFY(landscape(file, page));
        const QString text = page_text(file, page);
        // The title and all column titles must be repeated on every page, and the title must show
        // its & and < > signs as typed.
        QVERIFY2(text.contains(QStringLiteral("Raduno & <Estate>")), qPrintable(text));
        const QStringList all = words(text);
        for (const QString& title : column_titles)
            QVERIFY2(all.contains(title), qPrintable(title));
        QList<int> positions;
        // Picks the positions out of the page's words. Crew numbers and the 1000s are above 99,
        // and "1148,2" or "-12,2" do not convert to an int, so only positions remain.
        for (const QString& w : all) {
            bool ok = false;
            const int n = w.toInt(&ok);
            if (ok && n >= 1 && n <= 99)
                positions << n;
        }
        QVERIFY(!positions.isEmpty());
        std::sort(positions.begin(), positions.end());
        QCOMPARE(positions.size() % 6, 0); // every position in every column
        // The first page tells how many rows fit; later pages must go on from there. If 30 rows
        // fitted, page 2 would have to start with position 31.
        if (page == 1)
            rows_on_first_page = int(positions.size()) / 6;
        else
            QCOMPARE(positions.first(), (page - 1) * rows_on_first_page + 1);
        seen_positions << positions;
    }
    // Rounds up the number of pages: with 30 rows to a page, (45 + 29) / 30 gives 2. Together with
    // the two checks that follow, this shows that no row is lost or printed twice at a page break.
    QCOMPARE(pages, (count + rows_on_first_page - 1) / rows_on_first_page);
    QCOMPARE(seen_positions.size(), 6 * count);
    QCOMPARE(seen_positions.last(), count);

    const QStringList first = words(page_text(file, 1));
    QVERIFY(first.contains(QStringLiteral("1148,2")));
    QVERIFY(first.contains(QStringLiteral("-12,2")));
    QVERIFY(first.contains(QStringLiteral("267")));
    QVERIFY(first.contains(QStringLiteral("101")));
    QVERIFY(first.contains(QStringLiteral("1001")));
    // Row 2 holds 1001 in the other five columns but -12.25 in FinalScore, so "1001,0" could only
    // come from a decimal printed in the wrong column. Row 3 still has its 1002 in FinalScore and
    // shows the decimal there.
    QVERIFY(!first.contains(QStringLiteral("1001,0"))); // whole numbers outside FinalScore
    QVERIFY(first.contains(QStringLiteral("1002,0")));
}

// Keys stored by earlier versions that are no crew number cannot pass for one on paper.
void tst_print::ranking_sheet_shows_odd_keys_escaped() {
    REQUIRE_POPPLER();
    RankingSet columns = crews(3);
    for (auto& [title, column] : columns) {
        // The escape takes exactly four hex digits, so this is the right-to-left override sign
        // followed by "12". Printed raw, it could make the number read as 21.
        column[0].team = QString::fromUtf8("\u202e12");
        column[1].team = QStringLiteral("9999999999");
        column[1].value = 4321.0;
    }
    const QString file = path(QStringLiteral("odd.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        setup_printer(printer, file, true);
        draw_ranking_sheet(&printer, nullptr, QStringLiteral("Ranking"), columns);
    }
    const QString text = page_text(file, 1);
    QVERIFY2(!text.contains(QChar(0x202e)), qPrintable(text));
    const QStringList all = words(text);
    // Each column must show both keys cut to five characters and an ellipsis. The first is escaped
    // before it is cut, so what remains is the start of "<U+202E>" and not the digits behind it.
    QCOMPARE(all.count(QStringLiteral("<U+20…")), 6);
    QCOMPARE(all.count(QStringLiteral("99999…")), 6);
    QVERIFY(!all.contains(QStringLiteral("12")));
    QVERIFY(!all.contains(QStringLiteral("21")));
    // The shortened key must not cost the row its value, and the ordinary crew in the third row
    // stays as it is.
    QVERIFY(all.contains(QStringLiteral("4321")));
    QVERIFY(all.contains(QStringLiteral("103")));
}

void tst_print::ranking_sheet_without_crews() {
    REQUIRE_POPPLER();
    const QString file = path(QStringLiteral("empty.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        setup_printer(printer, file, true);
        // Columns without rows still make a sheet: one page with its title and column titles. An
        // empty set of columns, by contrast, prints nothing.
        draw_ranking_sheet(&printer, nullptr, QStringLiteral("Ranking"), crews(0));
    }
    QCOMPARE(pdf_pages(file), 1);
    const QStringList all = words(page_text(file, 1));
    QVERIFY(all.contains(QStringLiteral("Ranking")));
    for (const QString& title : column_titles)
        QVERIFY(all.contains(title));
}

void tst_print::ranking_sheet_nothing_without_columns() {
    MainWindow w;
    QPrinter printer(QPrinter::HighResolution);
    setup_printer(printer, path(QStringLiteral("none.pdf")), true);
    // Neither call may start a painter on the printer, since that alone would create the file. The
    // missing file is thus the proof that nothing was begun.
    w.print_ranking_pdf(&printer); // no event
    draw_ranking_sheet(&printer, nullptr, QStringLiteral("R"), {});
    QVERIFY(!QFile::exists(path(QStringLiteral("none.pdf"))));

    // A painter that is passed but not active is refused. It differs from a null painter, for
    // which the sheets start their own, so no file may appear here even though an event is open.
    QPainter inactive;
    QVERIFY(tq::test::open_event(w, event_with_crews("R")));
    w.print_ranking_pdf(&printer, &inactive);
    w.print_criteria_pdf(&printer, &inactive);
    QVERIFY(!QFile::exists(path(QStringLiteral("none.pdf"))));
}

void tst_print::criteria_sheet_prints_text_literally_data() {
    QTest::addColumn<bool>("landscape_page");
    QTest::newRow("portrait") << false;
    QTest::newRow("landscape") << true;
}

void tst_print::criteria_sheet_prints_text_literally() {
    REQUIRE_POPPLER();
    QFETCH(bool, landscape_page);
    const QStringList names = {"Guado Nord",  "Rampa Sassi", "Tornante Sx",
                               "Pietraia",    "Ponte Legno", "Salto Fosso",
                               "Contropend.", "Canale Est",  "Arrivo Bosco"};
    // The ampersand, the tags and both kinds of quotes would change or vanish if the sheet treated
    // its text as markup. The double blanks and the empty line test that spacing survives too.
    const QString summary =
        QStringLiteral("EVENTO: R&D <b>\"Nord\"</b> 'x'\nDATA:   15/06/25\n\nTRIAL setup:\n"
                       "  Nomi: ") +
        names.join(QStringLiteral(", "));
    const QString file = path(QStringLiteral("criteria.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        setup_printer(printer, file, landscape_page);
        draw_criteria_sheet(&printer, nullptr, summary);
    }
    QCOMPARE(pdf_pages(file), 1);
    QCOMPARE(landscape(file, 1), landscape_page);
    const QString text = page_text(file, 1);
    QVERIFY2(text.contains(QStringLiteral("EVENTO: R&D <b>\"Nord\"</b> 'x'")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("DATA:   15/06/25")));
    if (landscape_page) {
        // The first 86 characters of the joined names end right after "Contropend.,". The next
        // line must start with eight blanks, the width of "  Nomi: ", so that the names stand
        // below each other.
        QVERIFY2(text.contains(QStringLiteral("  Nomi: ") +
                               names.join(QStringLiteral(", ")).left(86) +
                               QStringLiteral("\n        Canale Est, Arrivo Bosco")),
                 qPrintable(text));
    } else {
        // Too narrow for 90 characters: wrapped shorter, every name still on the page.
        QVERIFY(text.contains(QStringLiteral("  Nomi: Guado Nord, Rampa Sassi")));
        QVERIFY(text.contains(QStringLiteral("\n        ")));
    }
    // Joining the words with single blanks undoes the wrapping, so one check can find the whole
    // list in its order, wherever the lines were broken.
    const QString flat = words(text).join(u' ');
    QVERIFY2(flat.contains(names.join(QStringLiteral(", "))), qPrintable(flat));
}

void tst_print::dialog_offers_ranking_data() {
    QTest::addColumn<int>("event"); // 0 none, 1 without crews, 2 with crews
    QTest::addColumn<bool>("offered");
    QTest::newRow("no event") << 0 << false;
    QTest::newRow("event without crews") << 1 << false;
    QTest::newRow("event with crews") << 2 << true;
}

void tst_print::dialog_offers_ranking() {
    QFETCH(int, event);
    QFETCH(bool, offered);
    MainWindow w;
    if (event == 1)
        QVERIFY(tq::test::open_event(w, event_without_crews("R")));
    if (event == 2)
        QVERIFY(tq::test::open_event(w, event_with_crews("R")));
    // The handler only records what it sees and the checks come after the dialog has closed. A
    // failed QVERIFY inside the handler would return from the handler alone and leave the dialog
    // open.
    struct {
        QString title, label;
        bool criteria_checked = false, ranking_checked = false, ranking_enabled = false;
        bool has_ok_cancel = false, seen = false;
    } got;
    tq::test::answer_next_modal([&](QWidget* dialog) {
        got.seen = true;
        got.title = dialog->windowTitle();
        if (auto* label = dialog->findChild<QLabel*>())
            got.label = label->text();
        auto* criteria = dialog->findChild<QCheckBox*>(QStringLiteral("printCriteria"));
        auto* ranking = dialog->findChild<QCheckBox*>(QStringLiteral("printRanking"));
        if (criteria && ranking) {
            // Folds three conditions into one flag: the criteria box must be ticked, enabled and
            // labelled as expected, and this holds for every row, even with no event open.
            got.criteria_checked = criteria->isChecked() && criteria->isEnabled() &&
                                   criteria->text() == QStringLiteral("CRITERIA");
            got.ranking_checked = ranking->isChecked() && ranking->text() == u"RANKING";
            got.ranking_enabled = ranking->isEnabled();
        }
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            got.has_ok_cancel =
                buttons->standardButtons() == (QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // Cancelling ends print_pdf_dialog() here, so no file dialog follows that would need an
        // answer.
        static_cast<QDialog*>(dialog)->reject();
    });
    w.print_pdf_dialog();
    QVERIFY(got.seen);
    QCOMPARE(got.title, QStringLiteral("Print"));
    QCOMPARE(got.label, QStringLiteral("Seleziona cosa stampare:"));
    QVERIFY(got.criteria_checked);
    QVERIFY(got.has_ok_cancel);
    QCOMPARE(got.ranking_checked, offered);
    QCOMPARE(got.ranking_enabled, offered);
}

void tst_print::nothing_ticked_warns() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_with_crews("R")));
    tq::test::SeenBox seen;
    // The message box appears only after OK is pressed with both boxes empty, so its answer is
    // arranged from within the answer to the Print dialog.
    answer_print_dialog(false, false,
                        [&] { tq::test::answer_next_message_box(QStringLiteral("ok"), &seen); });
    w.print_pdf_dialog();
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("Print"));
    QCOMPARE(seen.text, QStringLiteral("Seleziona almeno una voce."));
    // The event was opened without a path in this folder, so an empty folder means that no PDF was
    // written.
    QVERIFY(QDir(_dir->path()).isEmpty());
}

void tst_print::default_file_name_data() {
    QTest::addColumn<int>("event"); // 0 none, 2 with crews
    QTest::addColumn<QString>("header_title");
    QTest::addColumn<bool>("criteria");
    QTest::addColumn<bool>("ranking");
    QTest::addColumn<bool>("in_event_folder");
    QTest::addColumn<QString>("name");
    // The suggested name is the title in lower case with hyphens for blanks, followed by one part
    // for each ticked sheet: "Raduno Estate 2025" with criteria alone gives
    // raduno-estate-2025_criteria.pdf. A title of blanks falls back to evento.
    QTest::newRow("header title, criteria, home folder")
        << 0 << "Raduno Estate 2025" << true << false << false << "raduno-estate-2025_criteria.pdf";
    QTest::newRow("nothing typed: evento")
        << 0 << "  " << true << false << false << "evento_criteria.pdf";
    QTest::newRow("stored title, both, event folder")
        << 2 << "Other" << true << true << true << "raduno-citta_criteria_ranking.pdf";
    QTest::newRow("ranking only") << 2 << "" << false << true << true << "raduno-citta_ranking.pdf";
}

void tst_print::default_file_name() {
    QFETCH(int, event);
    QFETCH(QString, header_title);
    QFETCH(bool, criteria);
    QFETCH(bool, ranking);
    QFETCH(bool, in_event_folder);
    QFETCH(QString, name);
    MainWindow w;
    // Typed before the event is opened, so the row with "Other" shows that the stored title wins
    // over text left in the header.
    w.header->event_title->setText(header_title);
    if (event == 2) {
        QVERIFY(tq::test::open_event(w, event_with_crews("Raduno Citta"),
                                     path(QStringLiteral("raduno-citta.tqr.json"))));
    }
    struct {
        QString title, file, folder;
        QStringList filters;
        bool seen = false;
    } got;
    answer_print_dialog(criteria, ranking, [&] {
        tq::test::answer_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            got.seen = true;
            got.title = dialog->windowTitle();
            got.filters = dialog->nameFilters();
            const QStringList selected = dialog->selectedFiles();
            if (!selected.isEmpty()) {
                got.file = QFileInfo(selected.first()).fileName();
                got.folder = QFileInfo(selected.first()).absolutePath();
            }
            // The suggestion has been recorded, so the dialog is cancelled; with the home folder
            // as target, accepting it would write a file there.
            dialog->reject();
        });
    });
    w.print_pdf_dialog();
    QVERIFY(got.seen);
    QCOMPARE(got.title, QStringLiteral("Salva PDF"));
    QCOMPARE(got.filters, QStringList{QStringLiteral("PDF (*.pdf)")});
    QCOMPARE(got.file, name);
    const QString folder = in_event_folder ? _dir->path() : QDir::homePath();
    // Canonical paths are compared because the temporary folder can be reached through a symbolic
    // link, which would make two names of one folder differ.
    QCOMPARE(QDir(got.folder).canonicalPath(), QDir(folder).canonicalPath());
}

void tst_print::both_sheets() {
    REQUIRE_POPPLER();
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_with_crews("Raduno & <Estate>")));
    const QString file = path(QStringLiteral("both.pdf"));
    answer_print_dialog(true, true, [&] { tq::test::answer_next_file_dialog(file); });
    w.print_pdf_dialog();
    QVERIFY(QFile::exists(file));
    const int pages = pdf_pages(file);
    QCOMPARE(pages, 2);
    // In a file with both sheets the criteria page is landscape like the ranking page, whereas
    // printed alone it is portrait.
    QVERIFY(landscape(file, 1));
    QVERIFY(landscape(file, 2));

    const QString criteria = page_text(file, 1);
    QVERIFY2(criteria.contains(QStringLiteral("EVENTO: Raduno & <Estate>")), qPrintable(criteria));
    QVERIFY(criteria.contains(QStringLiteral("DATA:   15/06/25")));
    // Each sheet is checked for the absence of the other's typical text, so the two cannot have
    // run together on one page.
    QVERIFY(!criteria.contains(QStringLiteral("FinalScore")));

    const QString ranking = page_text(file, 2);
    QVERIFY2(ranking.contains(QStringLiteral("Raduno & <Estate>")), qPrintable(ranking));
    QVERIFY(!ranking.contains(QStringLiteral("EVENTO:")));
    const QStringList all = words(ranking);
    for (const QString& title : column_titles)
        QVERIFY(all.contains(title));
    // The first three are FinalScore values with their decimal. The 40 comes from the CAP column,
    // which is printed although CAP is disabled and adds nothing to FinalScore.
    for (const char* text : {"440,0", "1148,2", "1505,0", "40", "267", "105"})
        QVERIFY2(all.contains(QString::fromLatin1(text)), text);
}

void tst_print::criteria_alone() {
    REQUIRE_POPPLER();
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_with_crews("Raduno")));
    const QString file = path(QStringLiteral("criteria.pdf"));
    answer_print_dialog(true, false, [&] { tq::test::answer_next_file_dialog(file); });
    w.print_pdf_dialog();
    QCOMPARE(pdf_pages(file), 1);
    QVERIFY(!landscape(file, 1));
    const QString text = page_text(file, 1);
    QVERIFY2(text.contains(QStringLiteral("EVENTO: Raduno")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("FinalScore")));
}

void tst_print::no_crews_prints_criteria_only() {
    REQUIRE_POPPLER();
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_without_crews("Raduno")));
    const QString file = path(QStringLiteral("nocrews.pdf"));
    QString offered;
    // Ranking is asked for, but its box is disabled without crews, so the answer leaves it alone
    // and only the criteria sheet is printed.
    answer_print_dialog(true, true, [&] {
        tq::test::answer_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            // The suggestion must be read before selectFile() replaces it. It shows that the name,
            // too, leaves out the ranking part.
            offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->selectFile(file);
            // QFileDialog declares accept() as protected while it is public in QDialog, so the
            // call goes through the base class; being virtual, it still runs the file dialog's
            // version.
            static_cast<QDialog*>(dialog)->accept();
        });
    });
    w.print_pdf_dialog();
    QCOMPARE(offered, QStringLiteral("raduno_criteria.pdf"));
    QCOMPARE(pdf_pages(file), 1);
    QVERIFY(!landscape(file, 1));
}

void tst_print::pdf_suffix_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("upper-case suffix kept") << "results.PDF"
                                            << "results.PDF";
    QTest::newRow("no suffix: appended") << "results"
                                         << "results.pdf";
}

void tst_print::pdf_suffix() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    MainWindow w;
    // No event is open here, and the criteria sheet can be printed all the same.
    answer_print_dialog(true, false, [&] { tq::test::answer_next_file_dialog(path(typed)); });
    w.print_pdf_dialog();
    // Comparing the whole list of files also rules out a second file, such as results.PDF.pdf or a
    // leftover of the writing.
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(tq::test::read_all(path(written)).startsWith("%PDF"));
}

void tst_print::cancel_file_dialog_writes_nothing() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_with_crews("R"), path(QStringLiteral("r.tqr.json"))));
    // Taken after the event is opened, because its own file lies in this folder and would
    // otherwise count as a difference.
    const QStringList before =
        QDir(_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    bool answered = false;
    answer_print_dialog(true, true, [&] {
        tq::test::answer_next_modal([&](QWidget* dialog) {
            // Records that the second dialog really was the file dialog; without this the test
            // would also pass if printing had stopped earlier.
            answered = qobject_cast<QFileDialog*>(dialog) != nullptr;
            static_cast<QDialog*>(dialog)->reject();
        });
    });
    w.print_pdf_dialog();
    QVERIFY(answered);
    QCOMPARE(QDir(_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void tst_print::unwritable_file_warns() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_with_crews("R")));
    // A folder that is a plain file: the PDF cannot be created there.
    QFile blocker(path(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = path(QStringLiteral("blocker/out.pdf"));
    tq::test::SeenBox seen;
    answer_print_dialog(true, true, [&] {
        tq::test::answer_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
            // Arranged while the file dialog is still being answered, because the warning opens
            // before print_pdf_dialog() returns.
            tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
        });
    });
    w.print_pdf_dialog();
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("Print"));
    // The last line is the system's own text for a path whose parent is a plain file, so the
    // warning must pass on the cause and not just the file name.
    QCOMPARE(seen.text, QStringLiteral("Impossibile scrivere il PDF:\n") + file +
                            QStringLiteral("\nNot a directory"));
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{"blocker"});
}

void tst_print::menu_and_shortcut_open_dialog() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString title;
    tq::test::answer_next_modal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
    });
    // trigger() returns only after the dialog has been opened and answered, so the title can be
    // compared on the next line.
    w.act_print->trigger();
    QCOMPARE(title, QStringLiteral("Print"));

    // Emptied so that the second check cannot pass on the title left by the first dialog.
    title.clear();
    // Ctrl+P in the window.
    w.activateWindow();
    // A window shortcut reacts only in the active window, so the key press has to wait for the
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    tq::test::answer_next_modal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(title, QStringLiteral("Print"));
}

void tst_print::sheets_without_given_painter() {
    REQUIRE_POPPLER();
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_with_crews("Raduno")));
    const QString criteria_file = path(QStringLiteral("c.pdf"));
    const QString ranking_file = path(QStringLiteral("r.pdf"));
    {
        // Without a painter argument each sheet starts and ends its own. Each therefore gets its
        // own printer and file here.
        QPrinter printer(QPrinter::HighResolution);
        setup_printer(printer, criteria_file, false);
        w.print_criteria_pdf(&printer);
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        setup_printer(printer, ranking_file, true);
        w.print_ranking_pdf(&printer);
    }
    QCOMPARE(pdf_pages(criteria_file), 1);
    QVERIFY(page_text(criteria_file, 1).contains(QStringLiteral("EVENTO: Raduno")));
    QCOMPARE(pdf_pages(ranking_file), 1);
    QVERIFY(words(page_text(ranking_file, 1)).contains(QStringLiteral("1148,2")));
}

// Values the controls cannot show (weights 0.1 and 2.0, a speed of 45 km/h) are printed and
// shown as stored, and FinalScore uses the same values.
void tst_print::criteria_sheet_prints_the_stored_values() {
    REQUIRE_POPPLER();
    json doc = event_with_crews("Raduno");
    doc["criteria"]["accuracy"]["weight"] = 0.1;
    doc["criteria"]["speed"]["weight"] = 2.0;
    doc["criteria"]["regularity"]["avg_kmh"] = 45;
    const QString event = path(QStringLiteral("raduno.tqr.json"));
    // Goes through a real file and open_db_file(), so the values are tested as they come back from
    // disk. The path check below confirms that the event was in fact opened.
    QVERIFY(save_db_atomic(doc, event));
    MainWindow w;
    w.open_db_file(event);
    QCOMPARE(w.session().path(), event);

    const QString file = path(QStringLiteral("criteria.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        setup_printer(printer, file, false);
        w.print_criteria_pdf(&printer);
    }
    const QString text = words(page_text(file, 1)).join(u' ');
    QVERIFY2(text.contains(QStringLiteral("Accuracy (x0.1)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Speed (x2)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("avg=45 km/h")), qPrintable(text));
    // The sheet must not print a weight from the controls in place of the stored 0.1 and 2.
    QVERIFY(!text.contains(QStringLiteral("x0.25")));
    QVERIFY(!text.contains(QStringLiteral("x1.75")));

    // Each card with the text expected beside it; an empty text means that the stored value can be
    // shown by the control itself, as with CAP, whose weight was left unchanged.
    const std::pair<ToggleCard*, QString> cards[] = {
        {criteria_widgets(w).card_accuracy, QStringLiteral("x0.1 (fuori intervallo)")},
        {criteria_widgets(w).card_speed, QStringLiteral("x2 (fuori intervallo)")},
        {criteria_widgets(w).card_regularity, QStringLiteral("45 km/h (fuori intervallo)")},
        {criteria_widgets(w).card_cap, QString()}};
    for (const auto& [card, shown] : cards) {
        // The window is not shown in this test, so isVisible() would be false for both widgets.
        // isVisibleTo() tells instead whether the widget would show along with its card, and
        // exactly one of the two must.
        QCOMPARE(card->stored_value->isVisibleTo(card), !shown.isEmpty());
        QCOMPARE(card->control->isVisibleTo(card), shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(card->stored_value->text(), shown);
    }

    // FinalScore: 0.1 x Accuracy + 2.0 x Speed + Regularity (CAP and Trial off).
    std::map<QString, double> expected;
    // The map starts each crew at 0.0 on first use, so the three loops can add up in any order and
    // do not depend on how the columns are sorted.
    for (const RankingRow& row : accuracy_column(*w.session().document()))
        expected[row.team] += 0.1 * row.value;
    for (const RankingRow& row : speed_column(*w.session().document()))
        expected[row.team] += 2.0 * row.value;
    for (const RankingRow& row : regularity_column(*w.session().document()))
        expected[row.team] += row.value;
    const RankingColumn final_score = final_score_column(*w.session().document());
    QCOMPARE(final_score.size(), size_t(3));
    // The sum is kept unrounded until the end and rounded once, which is what final_score_column()
    // is held to.
    for (const RankingRow& row : final_score)
        QCOMPARE(row.value, round_to_cents(expected[row.team]));
}

void tst_print::every_page_has_its_footer_data() {
    QTest::addColumn<QByteArray>("document"); // empty: SIM
    QTest::addColumn<bool>("criteria");
    QTest::addColumn<int>("crews");
    QTest::addColumn<QString>("stage");
    // Each document differs from the one before by the stage it leaves open. event_with_crews()
    // has SCAN closed and TRIAL open but disabled, so TRIAL counts as unfinished only once it is
    // enabled.
    json open = event_with_crews("Raduno");
    open["scan_closed"] = false;
    json trial_open = event_with_crews("Raduno");
    trial_open["criteria"]["trial"]["enabled"] = true;
    json closed = trial_open;
    closed["trial_closed"] = true;
    // The documents travel through the test table as text, since QByteArray is a type QtTest
    // already knows; the test parses them again.
    const auto text = [](const json& doc) { return QByteArray::fromStdString(doc.dump()); };
    QTest::newRow("SCAN open") << text(open) << true << 60 << "CLASSIFICA PROVVISORIA";
    QTest::newRow("TRIAL open") << text(trial_open) << true << 3 << "CLASSIFICA PROVVISORIA";
    QTest::newRow("TRIAL closed") << text(closed) << true << 60 << "CLASSIFICA DEFINITIVA";
    // TRIAL is still marked open here, but as it is disabled the closed SCAN is enough for a final
    // ranking.
    QTest::newRow("TRIAL off, SCAN closed")
        << text(event_with_crews("Raduno")) << false << 60 << "CLASSIFICA DEFINITIVA";
    QTest::newRow("SIM") << QByteArray() << true << 20 << "SIMULAZIONE";
}

// The footer is the last line of each page: the print time, the stage word on the ranking
// pages, the page among all the file's pages.
void tst_print::every_page_has_its_footer() {
    REQUIRE_POPPLER();
    QFETCH(QByteArray, document);
    QFETCH(bool, criteria);
    QFETCH(int, crews);
    QFETCH(QString, stage);
    MainWindow w;
    if (document.isEmpty()) {
        criteria_widgets(w).sim_btn->setChecked(true);
        QVERIFY(w.session().sim());
    } else {
        json doc = json::parse(document.toStdString());
        const json crew = doc["teams"]["12"];
        // Adds copies of crew 12 until the wanted number is reached. From 3 crews to 60 this makes
        // the keys "103" to "159"; for a wanted 3 the loop does nothing.
        for (int i = int(doc["teams"].size()); i < crews; ++i)
            doc["teams"][std::to_string(100 + i)] = crew;
        QVERIFY(tq::test::open_event(w, doc));
    }
    const QString file = path(QStringLiteral("stamped.pdf"));
    // The print time has no seconds, and the minute can change while printing. Either of the two
    // texts taken around the print is accepted.
    const QDateTime before = QDateTime::currentDateTime();
    answer_print_dialog(criteria, true, [&] { tq::test::answer_next_file_dialog(file); });
    w.print_pdf_dialog();
    const QDateTime after = QDateTime::currentDateTime();
    const int pages = pdf_pages(file);
    QVERIFY(pages >= 1);
    // With 60 crews the ranking needs at least two pages, and the criteria sheet adds one. This
    // makes sure the footer is tested on a continued ranking and not only on single pages.
    if (crews > 40)
        QVERIFY2(pages >= (criteria ? 3 : 2), qPrintable(QString::number(pages)));
    const QStringList times{sheet_printed_text(before), sheet_printed_text(after)};
    // The middle group is optional, because a criteria page has no stage word. If it is missing,
    // captured(2) is empty and equals the empty text expected for that page.
    static const QRegularExpression footer_line(
        QStringLiteral("^(Stampato il \\d\\d/\\d\\d/\\d\\d alle \\d\\d:\\d\\d)\\s+"
                       "(?:(\\S.*\\S)\\s+)?(pagina \\d+ di \\d+)$"));
    for (int page = 1; page <= pages; ++page) {
        // The page's text ends with blank lines and a form feed, which trimmed() also removes, so
        // the last line left is the lowest printed one.
        QStringList lines = page_text(file, page).split(u'\n');
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        QVERIFY(!lines.isEmpty());
        const QString last = lines.last().trimmed();
        const auto m = footer_line.match(last);
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(last)));
        QVERIFY2(times.contains(m.captured(1)), qPrintable(m.captured(1)));
        QCOMPARE(m.captured(3), QStringLiteral("pagina %1 di %2").arg(page).arg(pages));
        // The criteria sheet, if printed, is page 1 and every later page belongs to the ranking.
        // The simulation word is the exception to the stage rule: it stands on the criteria page
        // too.
        const bool ranking_page = !criteria || page > 1;
        const QString middle =
            ranking_page || stage == QLatin1String("SIMULAZIONE") ? stage : QString();
        QCOMPARE(m.captured(2), middle);
        // The sheet's own content is above it, as before.
        const QString content = lines.mid(0, lines.size() - 1).join(u'\n');
        if (ranking_page)
            QVERIFY(words(content).contains(QStringLiteral("FinalScore")));
        else
            QVERIFY(content.contains(QStringLiteral("EVENTO:")));
    }
}

// A written PDF says where it went: a green notice with its name and the path in the save
// status's tool tip.
void tst_print::written_pdf_is_announced() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, event_with_crews("Raduno")));
    const QString file = path(QStringLiteral("announced.pdf"));
    answer_print_dialog(true, true, [&] { tq::test::answer_next_file_dialog(file); });
    w.print_pdf_dialog();
    QVERIFY(QFile::exists(file));
    // The banner shows only the file's name, while the tool tip holds the full path in the
    // system's own notation, hence toNativeSeparators() below.
    auto* banner = w.findChild<QLabel*>(QStringLiteral("scanBanner"));
    QVERIFY(banner);
    QCOMPARE(banner->text(), QStringLiteral("PDF salvato: announced.pdf"));
    QVERIFY2(w.header->save_status->toolTip().contains(QDir::toNativeSeparators(file)),
             qPrintable(w.header->save_status->toolTip()));
}

void tst_print::sheets_in_the_interface_language_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("criteria");
    QTest::addColumn<QStringList>("ranking");
    QTest::addColumn<QStringList>("foreign");
    // Words of the other languages that a sheet must not show (the kept names, the crews'
    // numbers and the event's own texts aside).
    const QStringList italian{"DATA",     "Nomi",        "Tentativi", "ostacoli",   "Stampato",
                              "alle",     "pagina",      "di",        "CLASSIFICA", "PROVVISORIA",
                              "Penalità", "disattivato", "abbattuti", "retromarce"};
    const QStringList spanish{"FECHA",  "Nombres",     "Intentos",     "obstáculos",    "Impreso",
                              "página", "de",          "las",          "CLASIFICACIÓN", "derribos",
                              "marcha", "desactivado", "Configuración"};
    const QStringList english{"setup",     "Penalty", "off",   "avg",   "Printed", "on",
                              "at",        "page",    "of",    "Names", "weight",  "Attempts",
                              "Obstacles", "RANKING", "EVENT", "DATE"};
    // The default setting mixes Italian with some English labels, such as "off" and "TRIAL
    // setup:", so only Spanish words count as foreign here.
    QTest::newRow("default") << ""
                             << "  Nomi: "
                             << QStringList{"EVENTO: Rally Monte",
                                            "DATA:   15/06/25",
                                            "CRITERIA (ON / peso):",
                                            "Regularity  (x1)   avg=24.5",
                                            "CAP  (off)",
                                            "TRIAL setup:",
                                            "Tentativi: 100 / 60 / 20",
                                            "Penalty KD/RV: 1 / 3",
                                            "N ostacoli: 9",
                                            "pagina 1 di 2",
                                            "Stampato il"}
                             << QStringList{"CLASSIFICA PROVVISORIA", "pagina 2 di 2"} << spanish;
    // Chosen explicitly, Italian replaces those labels as well, "off" by "disattivato" for
    // example, and English words become foreign too.
    QTest::newRow("Italiano") << "it"
                              << "  Nomi: "
                              << QStringList{"EVENTO: Rally Monte",
                                             "DATA:   15/06/25",
                                             "CRITERIA (ON / peso):",
                                             "Regularity  (x1)   media=24.5",
                                             "CAP  (disattivato)",
                                             "Impostazione TRIAL:",
                                             "Tentativi: 100 / 60 / 20",
                                             "Penalità abbattuti/retromarce: 1 / 3",
                                             "N ostacoli: 9",
                                             "pagina 1 di 2",
                                             "Stampato il"}
                              << QStringList{"CLASSIFICA PROVVISORIA", "pagina 2 di 2"}
                              << spanish + english;
    QTest::newRow("Español") << "es"
                             << "  Nombres: "
                             << QStringList{"EVENTO: Rally Monte",
                                            "FECHA:  15/06/25",
                                            "CRITERIA (ON / peso):",
                                            "Regularity  (x1)   media=24.5",
                                            "CAP  (desactivado)",
                                            "Configuración TRIAL:",
                                            "Intentos: 100 / 60 / 20",
                                            "Penalización derribos/marcha atrás: 1 / 3",
                                            "N obstáculos: 9",
                                            "página 1 de 2",
                                            "Impreso el"}
                             << QStringList{"CLASIFICACIÓN PROVISIONAL", "página 2 de 2"}
                             << italian + english;
    // "EVENTO" and "peso" are correct on both the Italian and the Spanish sheet, so they cannot be
    // in those lists and are added for English alone.
    QTest::newRow("English") << "en"
                             << "  Names: "
                             << QStringList{"EVENT: Rally Monte",
                                            "DATE:   15/06/25",
                                            "CRITERIA (ON / weight):",
                                            "Regularity  (x1)   avg=24.5",
                                            "CAP  (off)",
                                            "TRIAL setup:",
                                            "Attempts: 100 / 60 / 20",
                                            "Penalty KD/RV: 1 / 3",
                                            "Obstacles: 9",
                                            "page 1 of 2",
                                            "Printed on"}
                             << QStringList{"PROVISIONAL RANKING", "page 2 of 2"}
                             << italian + spanish + QStringList{"EVENTO", "peso"};
}

// Both sheets printed as the operator does, in each interface language, read back: the
// headings in that language, no word left in another, and the obstacles' names wrapped after
// the translated prefix, the lines that follow under the first name.
void tst_print::sheets_in_the_interface_language() {
    TQ_REQUIRE_PROGRAMS(QStringLiteral("pdftotext"), QStringLiteral("pdfinfo"));
    QFETCH(QString, code);
    QFETCH(QString, prefix);
    QFETCH(QStringList, criteria);
    QFETCH(QStringList, ranking);
    QFETCH(QStringList, foreign);
    MainWindow w;
    w.findChild<QAction*>(code.isEmpty() ? QStringLiteral("act_ui_default")
                                         : QStringLiteral("act_ui_") + code)
        ->trigger();
    // Delivers what the language change may have queued before the event is opened and printed.
    QCoreApplication::processEvents();
    json doc = event_with_crews("Rally Monte");
    // With TRIAL enabled and not closed the ranking is provisional, which is the heading expected
    // in every row of the table.
    doc["criteria"]["trial"]["enabled"] = true;
    doc["criteria"]["trial"]["n"] = 9;
    const QStringList names{"Guado Nord",  "Rampa Sassi", "Tornante Sx",
                            "Pietraia",    "Ponte Legno", "Salto Fosso",
                            "Contropend.", "Canale Est",  "Arrivo Bosco"};
    doc["trial_setup"]["obstacle_names"] = json::array();
    // Nine names make the list too long for one line, which the check on the wrapped line at the
    // end needs.
    for (const QString& name : names)
        doc["trial_setup"]["obstacle_names"].push_back(name.toStdString());
    QVERIFY(tq::test::open_event(w, doc));
    const QString file = path(QStringLiteral("sheets.pdf"));
    answer_print_dialog(true, true, [&] { tq::test::answer_next_file_dialog(file); });
    w.print_pdf_dialog();
    QVERIFY(QFile::exists(file));
    QCOMPARE(pdf_pages(file), 2);

    // Cuts at everything that is no letter in any alphabet, so "página" stays whole while "KD/RV:"
    // becomes two words.
    static const QRegularExpression not_letters(QStringLiteral("[^\\p{L}]+"));
    for (int page : {1, 2}) {
        const QString text = page_text(file, page);
        // Read back with the blanks between words as one: the layout spaces them its own way.
        const QString flat = words(text).join(u' ');
        // The expected heading is reduced to single blanks in the same way as the page, so "DATA:
        // 15/06/25" is found whatever space the layout leaves.
        for (const QString& heading : page == 1 ? criteria : ranking)
            QVERIFY2(flat.contains(words(heading).join(u' ')),
                     qPrintable(heading + QStringLiteral("\n") + text));
        const QStringList shown = text.split(not_letters, Qt::SkipEmptyParts);
        for (const QString& word : std::as_const(foreign))
            QVERIFY2(!shown.contains(word), qPrintable(word + QStringLiteral("\n") + text));
    }

    // The names line and the one after it: the second starts where the first name does.
    const QStringList lines = page_text(file, 1).split(u'\n');
    qsizetype at = 0;
    // Stops at the line count if no line matches; the check that follows then fails with the
    // page's text instead of reading past the end.
    while (at < lines.size() && !lines.at(at).contains(prefix + names.first()))
        ++at;
    QVERIFY2(at + 1 < lines.size(), qPrintable(lines.join(u'\n')));
    // The column is measured on the page and not taken from the prefix's length, since the layout
    // may put a margin before it and the prefix differs by language.
    const qsizetype first_name = lines.at(at).indexOf(names.first());
    const QString next = lines.at(at + 1);
    // The size is tested first, because at() must not be called beyond the end of a short line.
    // After that the line must have blanks up to the column and a name starting exactly there.
    QVERIFY2(next.size() > first_name && !next.at(first_name).isSpace() &&
                 next.left(first_name).trimmed().isEmpty(),
             qPrintable(lines.at(at) + u'\n' + next));
    const QString flat = words(page_text(file, 1)).join(u' ');
    QVERIFY2(flat.contains(words(prefix).join(u' ') + u' ' + names.join(QStringLiteral(", "))),
             qPrintable(flat));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included at its end, after the class.
TQ_TEST_MAIN(tst_print)
#include "tst_print.moc"
