/*
 * Builds the Excel workbook of an event and writes any export format to disk. results_workbook
 * lets libxlsxwriter fill a file in a temporary folder: first the joined results table, then one
 * sheet per ranking column, then the event and its criteria. The finished file is read back as
 * bytes. Each sheet is written through Sheet, which gathers column widths and the first error
 * until finish is called. write_results_file passes those bytes, or the text of the other formats,
 * to write_file_atomic.
 */
#include "export/workbook.h"

#include "db/atomic_save.h"
#include "db/json_read.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace {

// Excel's longest cell text; a longer stored text is cut there rather than refused.
constexpr qsizetype cell_text_limit = 32767;

// Widest column, in characters, that "fit the contents" gives.
constexpr int widest_column = 60;

// The limit counts UTF-16 units, so the cut is made before the conversion to UTF-8. A longer text
// would make the library return an error, and that would fail the whole workbook.
std::string cell_text(const QString& text) {
    return text.left(cell_text_limit).toStdString();
}

// One worksheet and the width each of its columns needs.
class Sheet {
public:
    // The worksheet belongs to the workbook and is freed with it, so a Sheet must not be used
    // after workbook_close.
    Sheet(lxw_workbook* book, const QString& name)
        : _sheet(workbook_add_worksheet(book, name.toUtf8().constData())) {}

    // Ask this before any write: the library returns null when it cannot add the sheet, for
    // instance for a name already taken.
    bool valid() const { return _sheet != nullptr; }

    void text(int row, int col, const QString& value, lxw_format* format = nullptr) {
        const std::string bytes = cell_text(value);
        keep(worksheet_write_string(_sheet, lxw_row_t(row), lxw_col_t(col), bytes.c_str(), format));
        // A text of several lines is as wide as its widest line.
        qsizetype width = 0;
        for (const QString& line : value.split(u'\n'))
            width = std::max(width, line.size());
        fit(col, width);
    }

    // `shown` is the text the cell is expected to display. It serves only to size the column,
    // since the stored double says nothing about its printed length.
    void number(int row, int col, double value, const QString& shown, lxw_format* format) {
        keep(worksheet_write_number(_sheet, lxw_row_t(row), lxw_col_t(col), value, format));
        fit(col, shown.size());
    }

    // Column widths to fit what was written, the header row frozen when asked.
    lxw_error finish(bool freeze_header) {
        // Two characters of margin are added and the sum is capped: a widest text of 12 gives a
        // width of 14, one of 80 gives 60. Widths are known only once all rows are written, so
        // finish comes last.
        for (std::size_t c = 0; c < _widths.size(); ++c)
            keep(worksheet_set_column(_sheet, lxw_col_t(c), lxw_col_t(c),
                                      std::min(_widths[c] + 2, widest_column), nullptr));
        if (freeze_header)
            worksheet_freeze_panes(_sheet, 1, 0);
        return _error;
    }

private:
    // Later errors do not overwrite the first. Callers can therefore write every cell without
    // checking and look at the result of finish once.
    void keep(lxw_error error) {
        if (_error == LXW_NO_ERROR)
            _error = error;
    }
    void fit(int col, qsizetype width) {
        // Columns grow on demand; one that was skipped over starts with width 0.
        if (std::size_t(col) >= _widths.size())
            _widths.resize(std::size_t(col) + 1, 0);
        _widths[std::size_t(col)] = std::max(_widths[std::size_t(col)], int(width));
    }

    lxw_worksheet* _sheet;
    std::vector<int> _widths;
    lxw_error _error = LXW_NO_ERROR;
};

struct Formats {
    lxw_format* bold;
    lxw_format* cents;
    lxw_format* tenths;
    lxw_format* whole;
};

// FinalScore as RANKING shows it, as the number it shows.
double shown_value(RankingColumnId column, double value) {
    return ranking_value_text(column, value).replace(u',', u'.').toDouble();
}

lxw_error write_results_sheet(lxw_workbook* book, const Formats& f, const ResultsTable& table) {
    Sheet sheet(book, QStringLiteral("Risultati"));
    if (!sheet.valid())
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    const QStringList header = results_table_header();
    for (int c = 0; c < header.size(); ++c)
        sheet.text(0, c, header[c], f.bold);
    // Row 0 holds the headings, so r is at once the sheet row and the crew's position.
    int r = 0;
    for (const ResultsLine& line : table.lines) {
        ++r;
        sheet.number(r, 0, r, QString::number(r), f.whole);
        sheet.text(r, 1, line.team);
        // This sheet gives FinalScore to the cent, like the CSV, while its own column sheet shows
        // tenths: 118.75 here, 118.8 there. Adding 0.0 removes a negative zero.
        sheet.number(r, 2, round_to_cents(line.final_score) + 0.0,
                     results_cents_text(line.final_score), f.cents);
        for (std::size_t c = 0; c < line.raw.size(); ++c) {
            const RankingColumnId id = table.raw_columns[c];
            // The first three columns are position, team and FinalScore, so raw value 0 goes to
            // column 3, under the fourth heading.
            sheet.number(r, int(c) + 3, shown_value(id, line.raw[c]),
                         ranking_value_text(id, line.raw[c]), f.whole);
        }
    }
    return sheet.finish(true);
}

lxw_error write_column_sheet(lxw_workbook* book, const Formats& f, RankingColumnId id,
                             const RankingColumn& column) {
    const QString title = ranking_column_title(id);
    Sheet sheet(book, title);
    if (!sheet.valid())
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    const bool final_score = id == RankingColumnId::FinalScore;
    sheet.text(0, 0, QStringLiteral("Pos."), f.bold);
    sheet.text(0, 1, QStringLiteral("Team"), f.bold);
    sheet.text(0, 2, title, f.bold);
    int r = 0;
    for (const RankingRow& row : column) {
        ++r;
        sheet.number(r, 0, r, QString::number(r), f.whole);
        sheet.text(r, 1, row.team);
        // The cell holds the rounded number and not the stored one, so a formula in the workbook
        // works with what the screen shows.
        sheet.number(r, 2, shown_value(id, row.value), ranking_value_text(id, row.value),
                     final_score ? f.tenths : f.whole);
    }
    return sheet.finish(true);
}

lxw_error write_event_sheet(lxw_workbook* book, const Formats& f, const json& doc) {
    Sheet sheet(book, QStringLiteral("Evento"));
    if (!sheet.valid())
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    sheet.text(0, 0, QStringLiteral("Titolo"), f.bold);
    sheet.text(0, 1, results_title(doc));
    sheet.text(1, 0, QStringLiteral("Data"), f.bold);
    sheet.text(1, 1, results_date(doc));
    sheet.text(3, 0, QStringLiteral("Criterio"), f.bold);
    sheet.text(3, 1, QStringLiteral("Attivo"), f.bold);
    sheet.text(3, 2, QStringLiteral("Peso"), f.bold);

    const json& criteria = object_member(doc, "criteria");
    // Each criterion under the title of its column.
    const std::pair<const char*, RankingColumnId> rows[] = {
        {"accuracy", RankingColumnId::Accuracy}, {"cap", RankingColumnId::CAP},
        {"speed", RankingColumnId::Speed},       {"regularity", RankingColumnId::Regularity},
        {"trial", RankingColumnId::Trial},
    };
    // Rows count from zero and row 2 stays blank. The criteria headings are in row 3, the five
    // criteria fill rows 4 to 8, and the average speed follows in row 9.
    int r = 3;
    for (const auto& [key, id] : rows) {
        const json& c = object_member(criteria, key);
        const double weight = read_double(c, "weight", 1.0);
        ++r;
        sheet.text(r, 0, ranking_column_title(id));
        sheet.text(r, 1, read_flag(c, "enabled") ? QStringLiteral("sì") : QStringLiteral("no"));
        // No number format is given, so a weight such as 1.25 shows its decimals instead of being
        // rounded by the whole-number format.
        sheet.number(r, 2, weight, QString::number(weight), nullptr);
    }
    const double avg = read_double(object_member(criteria, "regularity"), "avg_kmh", 0.0);
    ++r;
    sheet.text(r, 0, QStringLiteral("Media regolarità (km/h)"));
    sheet.number(r, 2, avg, QString::number(avg), nullptr);
    return sheet.finish(false);
}

QString xlsx_failure(lxw_error error) {
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

Outcome<QByteArray> results_workbook(const json& doc) {
    // libxlsxwriter writes to a file: a private folder, read back, then written in one step.
    QTemporaryDir dir;
    // The folder and all it holds are deleted when `dir` goes out of scope, on every return path.
    // The bytes must therefore be read before the function ends.
    if (!dir.isValid())
        return Outcome<QByteArray>::failure(dir.errorString());
    const QString path = dir.filePath(QStringLiteral("results.xlsx"));
    // The options keep a bare pointer to these bytes, so they need a named variable that is still
    // alive when the workbook is created. The library's own temporary files then land in the same
    // folder and vanish with it.
    QByteArray tmpdir = QFile::encodeName(dir.path());
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return Outcome<QByteArray>::failure(xlsx_failure(LXW_ERROR_MEMORY_MALLOC_FAILED));

    // Formats belong to the workbook and are freed by workbook_close, so these pointers are valid
    // only until then.
    Formats f{};
    f.bold = workbook_add_format(book);
    format_set_bold(f.bold);
    f.cents = workbook_add_format(book);
    format_set_num_format(f.cents, "0.00");
    f.tenths = workbook_add_format(book);
    format_set_num_format(f.tenths, "0.0");
    f.whole = workbook_add_format(book);
    format_set_num_format(f.whole, "0");

    lxw_error error = write_results_sheet(book, f, results_table(doc));
    // After an error the loop runs on but adds no more sheets, so the first failure is the one
    // reported.
    for (const auto& [id, column] : results_columns(doc))
        if (error == LXW_NO_ERROR)
            error = write_column_sheet(book, f, id, column);
    if (error == LXW_NO_ERROR)
        error = write_event_sheet(book, f, doc);
    // Closing writes the file; it also frees the workbook after an earlier error.
    const lxw_error closed = workbook_close(book);
    // An error from closing counts only when nothing failed before, since the earlier one is the
    // cause.
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return Outcome<QByteArray>::failure(xlsx_failure(error));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome<QByteArray>::failure(file.errorString());
    return Outcome<QByteArray>::success(file.readAll());
}

Outcome<void> write_results_file(const QString& path, const json& doc, ResultsFormat format) {
    if (format != ResultsFormat::Xlsx)
        return write_file_atomic(path, results_file(doc, format));
    // The workbook is built completely in memory before the destination is touched: if building
    // fails, whatever stands at `path` stays as it was.
    const Outcome<QByteArray> book = results_workbook(doc);
    if (!book.ok())
        return Outcome<void>::failure(book.error());
    return write_file_atomic(path, book.value());
}
