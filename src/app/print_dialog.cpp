/*
 * Asks which sheets to print, CRITERIA, RANKING or both, and writes them into one PDF through a
 * single printer and painter. The choices made in the dialog settle the file name, the orientation
 * and the page count before painting begins; the two print functions then draw on the painter they
 * are handed, the criteria first. Each sheet gets its own copy of one stamp, so both carry the
 * same print time and total. If painting cannot start or finish, a warning names the path and,
 * where the file system gives one, the reason.
 */
#include "app/criteria_controller.h"
#include "app/header.h"
#include "app/main_window.h"
#include "app/ranking_controller.h"
#include "print/sheet_layout.h"
#include "print/sheets.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

// Why a PDF could not be written: the printer does not say, the file system does.
QString pdf_failure_message(const QString& path) {
    // Append keeps the probe from emptying a PDF that is already there, as WriteOnly alone would.
    QFile probe(path);
    QString reason;
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        reason = probe.errorString();
    else if (probe.size() == 0)
        probe.remove(); // made by the probe itself
    const QString shown = QDir::toNativeSeparators(path);
    // The probe could open the file, so the file system has no reason to give and only the path is
    // shown.
    if (reason.isEmpty())
        return MainWindow::tr("Impossibile scrivere il PDF:\n%1").arg(shown);
    return MainWindow::tr("Impossibile scrivere il PDF:\n%1\n%2").arg(shown, reason);
}

} // namespace

void MainWindow::print_pdf_dialog() {
    const std::optional<json>& db = _session->document();
    const bool ranking_available = ranking_printable(db);

    // The dialog lives on the stack until the function returns, so the check boxes it owns can
    // still be read after exec().
    QDialog dialog(this);
    const QString title = tr("Print");
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("Seleziona cosa stampare:"), &dialog));
    auto* criteria_box = new QCheckBox(QStringLiteral("CRITERIA"), &dialog);
    criteria_box->setObjectName(QStringLiteral("printCriteria"));
    criteria_box->setChecked(true);
    layout->addWidget(criteria_box);
    auto* ranking_box = new QCheckBox(QStringLiteral("RANKING"), &dialog);
    ranking_box->setObjectName(QStringLiteral("printRanking"));
    ranking_box->setChecked(ranking_available);
    ranking_box->setEnabled(ranking_available);
    layout->addWidget(ranking_box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool want_criteria = criteria_box->isChecked();
    // The *db further down relies on this: want_ranking is true only if ranking_printable()
    // accepted the document.
    const bool want_ranking = ranking_box->isChecked() && ranking_box->isEnabled();
    if (!want_criteria && !want_ranking) {
        _warn(title, tr("Seleziona almeno una voce."));
        return;
    }

    const QString folder = _session->folder().isEmpty() ? QDir::homePath() : _session->folder();
    const QString name =
        default_pdf_name(pdf_title(db, header->event_title->text()), want_criteria, want_ranking);
    QString path =
        QFileDialog::getSaveFileName(this, tr("Salva PDF"), QDir(folder).filePath(name),
                                     tr("PDF (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    path = with_pdf_extension(path);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(300);
    printer.setFullPage(false);
    // Set once for the file: CRITERIA alone is portrait, but together with RANKING it starts out
    // landscape too.
    printer.setPageOrientation(want_ranking ? QPageLayout::Landscape : QPageLayout::Portrait);

    // One print time and one page count for the whole file.
    SheetStamp stamp;
    stamp.printed = sheet_printed_text(QDateTime::currentDateTime());
    // Counted only after resolution and orientation are set, because the count is made against
    // this printer.
    const int ranking_pages =
        want_ranking ? ranking_sheet_page_count(&printer, _ranking->sheet_columns()) : 0;
    // With both sheets and 3 ranking pages the total is 4 and RANKING starts at page 2; RANKING
    // alone gives 3 and starts at 1.
    stamp.pages = (want_criteria ? 1 : 0) + ranking_pages;
    SheetStamp criteria_stamp = stamp;
    // The middle text of CRITERIA is set only in simulation, and from an empty object, so it takes
    // nothing from the event.
    if (_session->sim())
        criteria_stamp.middle = ranking_stage_text(json::object(), true);
    SheetStamp ranking_stamp = stamp;
    ranking_stamp.first_page = want_criteria ? 2 : 1;
    if (want_ranking)
        ranking_stamp.middle = ranking_stage_text(*db, _session->sim());

    QPainter painter;
    if (!painter.begin(&printer)) {
        _warn(title, pdf_failure_message(path));
        return;
    }
    if (want_criteria)
        print_criteria_pdf(&printer, &painter, &criteria_stamp);
    // begin() has already opened the first page, so a break is needed only between the sheets;
    // with RANKING alone it would leave a blank page in front.
    if (want_ranking) {
        if (want_criteria)
            printer.newPage();
        print_ranking_pdf(&printer, &painter, &ranking_stamp);
    }
    // Success is reported only after end(), since finishing the file can still fail once all pages
    // are drawn.
    if (!painter.end()) {
        _warn(title, pdf_failure_message(path));
        return;
    }
    _output_written(QT_TR_NOOP("PDF salvato: %1"), path);
}

void MainWindow::print_criteria_pdf(QPrinter* printer, QPainter* painter, const SheetStamp* stamp) {
    const std::optional<json>& db = _session->document();
    const CriteriaSheetHeading heading =
        criteria_sheet_heading(db, header->event_title->text(), header->event_date->text());
    // With an event, its stored values: the controls clamp what they cannot show.
    const QString summary = is_open_event(db)
                                ? event_criteria_summary(*db, heading)
                                : _criteria->summary_text(heading.title, heading.date);
    draw_criteria_sheet(printer, painter, summary, stamp);
}

// Reads the columns again through the same call that served the page count, so the stamped total
// holds only while the document stays unchanged between the two. Without an open event nothing is
// drawn.
void MainWindow::print_ranking_pdf(QPrinter* printer, QPainter* painter, const SheetStamp* stamp) {
    const std::optional<json>& db = _session->document();
    if (!is_open_event(db))
        return;
    draw_ranking_sheet(printer, painter, ranking_sheet_title(*db), _ranking->sheet_columns(),
                       stamp);
}
