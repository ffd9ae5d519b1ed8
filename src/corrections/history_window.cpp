/*
 * Shows an event's journal as a table filtered by crew and writes the rows shown to a PDF sheet or
 * a CSV file. show_journal reads the entries and words them twice: in the interface's language for
 * the table and the sheet, and as written for the CSV. shown_rows applies the filter to either
 * set, and the table, the print and the export take their rows from it. Typing in the filter
 * refills the table, while a language change words the kept entries again without reading the
 * journal.
 */
#include "corrections/history_window.h"

#include "db/atomic_save.h"
#include "print/sheets.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match cells_of and the column shares in draw_sheet. Built at each call, so the
// titles follow the current language.
QStringList column_titles() {
    return {HistoryWindow::tr("Ora"), HistoryWindow::tr("Azione"), QStringLiteral("TEAM"),
            HistoryWindow::tr("Modifica"), HistoryWindow::tr("Motivo")};
}

// An ISO time such as 2024-05-01T09:03:07 becomes "01/05 09:03:07"; one that cannot be parsed is
// shown as stored, so the row is not lost.
QStringList cells_of(const HistoryRow& row) {
    const QDateTime at = QDateTime::fromString(row.at, Qt::ISODate);
    return {at.isValid() ? at.toString(QStringLiteral("dd/MM HH:mm:ss")) : row.at, row.action,
            row.team, row.change, row.reason};
}

} // namespace

// Qt::Window makes this a window of its own even with a parent, which still owns and deletes it.
HistoryWindow::HistoryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("historyWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("TEAM:"), this);
    _filter = new QLineEdit(this);
    _filter->setObjectName(QStringLiteral("historyTeamFilter"));
    _filter->setMaxLength(10);
    label->setBuddy(_filter);
    auto* print = _print_button = new QPushButton(this);
    print->setObjectName(QStringLiteral("historyPrint"));
    auto* csv = _csv_button = new QPushButton(this);
    csv->setObjectName(QStringLiteral("historyExportCsv"));
    top->addWidget(label);
    top->addWidget(_filter);
    top->addStretch(1);
    top->addWidget(print);
    top->addWidget(csv);
    layout->addLayout(top);
    _table = new QTableWidget(0, int(column_titles().size()), this);
    _table->setObjectName(QStringLiteral("historyTable"));
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setSelectionBehavior(QAbstractItemView::SelectRows);
    _table->verticalHeader()->setVisible(false);
    _table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(_table, 1);
    connect(_filter, &QLineEdit::textChanged, this, [this] { _fill(); });
    connect(print, &QPushButton::clicked, this, [this] { _print(); });
    connect(csv, &QPushButton::clicked, this, [this] { _export_csv(); });
    // Comes after the table and both buttons are created, because it uses all three pointers.
    _set_texts();
    // Closed with Escape, as the dialogs over the station are.
    auto* close_key = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to when the focus is in this window or one of its children.
    close_key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close_key, &QShortcut::activated, this, &QWidget::close);
    resize(900, 500);
}

// Runs at construction and at each language change; a translated label set elsewhere would keep
// the old language.
void HistoryWindow::_set_texts() {
    setWindowTitle(tr("History"));
    _print_button->setText(tr("Stampa…"));
    _csv_button->setText(tr("Esporta CSV…"));
    _table->setHorizontalHeaderLabels(column_titles());
}

void HistoryWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _set_texts();
        // Worded again from the kept entries before _fill, which reads _rows. _source_rows is left
        // alone, being the same in every language.
        _rows = history_rows(_entries, HistoryWords::shown);
        _fill();
    }
    QWidget::changeEvent(event);
}

void HistoryWindow::show_journal(const QString& journal) {
    // Kept because the print and export dialogs build their folder and suggested name from it.
    _journal = journal;
    const Outcome<JournalRead> read = read_journal(journal);
    // A journal that cannot be read gives no entries, which also clears the rows of the one shown
    // before.
    _entries = read.ok() ? read.value().entries : std::vector<json>{};
    _rows = history_rows(_entries, HistoryWords::shown);
    _source_rows = history_rows(_entries, HistoryWords::source);
    _fill();
}

std::vector<HistoryRow> HistoryWindow::shown_rows(HistoryWords words) const {
    // The typed text goes through team_number before it is compared with the row's crew, and the
    // comparison is equality, not a partial match. An empty or blank box lets every row through.
    const QString team = team_number(_filter->text().trimmed());
    std::vector<HistoryRow> rows;
    for (const HistoryRow& row : words == HistoryWords::shown ? _rows : _source_rows)
        if (_filter->text().trimmed().isEmpty() || row.team == team)
            rows.push_back(row);
    return rows;
}

void HistoryWindow::_fill() {
    const std::vector<HistoryRow> rows = shown_rows();
    // Shrinking the count deletes the surplus rows, and setItem deletes the item it replaces, so
    // refilling leaks nothing.
    _table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const QStringList cells = cells_of(rows[std::size_t(r)]);
        for (int c = 0; c < int(cells.size()); ++c)
            _table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    _table->resizeColumnsToContents();
}

void HistoryWindow::draw_sheet(QPrinter* printer, const QString& title,
                               const std::vector<HistoryRow>& rows) {
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const QFont title_font(QStringLiteral("Arial Black"), 18, QFont::Black);
    const QFont header_font(QStringLiteral("Arial Black"), 11, QFont::Black);
    const QFont row_font(QStringLiteral("Arial"), 9);
    // In device pixels at the printer's resolution. The area starts at 0,0 because the painter's
    // origin is the corner of the printable area, not of the paper.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect area(0, 0, page.width(), page.height());
    // Measured against the printer, since heights taken for the screen would not match its
    // resolution.
    const int title_h = QFontMetrics(title_font, printer).height();
    const int header_h = QFontMetrics(header_font, printer).height();
    const int row_h = QFontMetrics(row_font, printer).height();
    const int footer_h = QFontMetrics(QFont(QStringLiteral("Arial"), 8), printer).height() * 2;
    // Time, action, crew, change, reason.
    const double share[] = {0.14, 0.16, 0.07, 0.40, 0.23};
    // Rows that fit below the title and header and above the footer. With a height of 10000, title
    // 400, header 250, footer 200 and row 150, (10000 - 800 - 500 - 200) / 150 gives 56. At least
    // 1, as the page count divides by it.
    const int per_page =
        std::max(1, (area.height() - title_h * 2 - header_h * 2 - footer_h) / std::max(1, row_h));
    // Rounded up: 57 rows at 56 a page give (57 + 55) / 56 = 2. An empty history still gets one
    // page with its title and header.
    const int pages =
        std::max(1, int((rows.size() + std::size_t(per_page) - 1) / std::size_t(per_page)));
    const SheetStamp stamp{
        .printed = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
        .middle = title,
        .first_page = 1,
        .pages = pages};
    for (int p = 0; p < pages; ++p) {
        // The printer begins on its first page, so a new one is asked for only between pages.
        if (p > 0)
            printer->newPage();
        int y = 0;
        painter.setFont(title_font);
        painter.drawText(QRect(0, y, area.width(), title_h), Qt::AlignLeft | Qt::AlignVCenter,
                         title);
        y += title_h * 2;
        // Draws one line at y and moves y down by the height. Text is cut to the column less 8
        // pixels, the gap between columns, and measured in the painter's current font, so the font
        // must be set before the call.
        const auto draw_cells = [&](const QStringList& cells, int height) {
            int x = 0;
            for (int c = 0; c < int(cells.size()); ++c) {
                const int w = int(area.width() * share[c]);
                const QString text = QFontMetrics(painter.font(), printer)
                                         .elidedText(cells[c], Qt::ElideRight, w - 8);
                painter.drawText(QRect(x, y, w - 8, height), Qt::AlignLeft | Qt::AlignVCenter,
                                 text);
                x += w;
            }
            y += height;
        };
        painter.setFont(header_font);
        draw_cells(column_titles(), header_h);
        painter.drawLine(0, y, area.width(), y);
        y += header_h / 2;
        painter.setFont(row_font);
        for (int i = p * per_page; i < std::min(int(rows.size()), (p + 1) * per_page); ++i)
            draw_cells(cells_of(rows[std::size_t(i)]), row_h);
        draw_sheet_footer(printer, &painter, stamp, p);
    }
    painter.end();
}

void HistoryWindow::_print() {
    // completeBaseName drops only the last suffix: for rally.tqr.journal the name offered is
    // rally.tqr-history.pdf, in the journal's folder.
    QString path = QFileDialog::getSaveFileName(
        this, tr("Stampa…"),
        QFileInfo(_journal).absoluteDir().filePath(QFileInfo(_journal).completeBaseName() +
                                                   QStringLiteral("-history.pdf")),
        tr("PDF (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // Format, page size and file name are set before draw_sheet, which starts the painter and
    // takes its measures from the printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
    draw_sheet(&printer, tr("History"), shown_rows());
}

void HistoryWindow::_export_csv() {
    QString path = QFileDialog::getSaveFileName(
        this, tr("Esporta CSV…"),
        QFileInfo(_journal).absoluteDir().filePath(QFileInfo(_journal).completeBaseName() +
                                                   QStringLiteral("-history.csv")),
        tr("CSV (*.csv)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    // Takes the rows as written, so the filter applies to the CSV but the interface's language
    // does not.
    if (const Outcome<void> written =
            write_copy_atomic(path, history_csv(shown_rows(HistoryWords::source)));
        !written.ok()) {
        QMessageBox box(QMessageBox::Warning, tr("Esporta CSV…"), written.error(), QMessageBox::Ok,
                        this);
        // Keeps Qt from reading markup in an error text that may contain a path.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}
