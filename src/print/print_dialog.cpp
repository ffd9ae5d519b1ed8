/*
 * Asks for the sheets and a file name, then prints the choice into one PDF. The questions come
 * first: cancelling either dialog, or choosing nothing, returns before a printer exists. One
 * printer and one painter then serve both sheets, the criteria before the ranking.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "print/sheet_layout.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

void MainWindow::print_pdf_dialog() {
    const bool ranking_available = ranking_printable(db);

    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Seleziona cosa stampare:"), &dialog));
    auto* criteria_box = new QCheckBox(QStringLiteral("CRITERIA"), &dialog);
    criteria_box->setObjectName(QStringLiteral("printCriteria"));
    criteria_box->setChecked(true);
    layout->addWidget(criteria_box);
    auto* ranking_box = new QCheckBox(QStringLiteral("RANKING"), &dialog);
    ranking_box->setObjectName(QStringLiteral("printRanking"));
    // A ranking that cannot be printed leaves its box clear and disabled, while the criteria stay
    // available.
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
    const bool want_ranking = ranking_box->isChecked() && ranking_box->isEnabled();
    if (!want_criteria && !want_ranking) {
        _warn(QStringLiteral("Print"), QStringLiteral("Seleziona almeno una voce."));
        return;
    }

    // Without a database folder the save dialog opens in the home folder.
    const QString folder = db_dir.isEmpty() ? QDir::homePath() : db_dir;
    const QString name =
        default_pdf_name(pdf_title(db, header->event_title->text()), want_criteria, want_ranking);
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salva PDF"), QDir(folder).filePath(name),
        QStringLiteral("PDF (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    path = with_pdf_extension(path);

    // The printer is set up in full before painter.begin, which starts the document with these
    // settings.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(300);
    printer.setFullPage(false);
    // Chosen once for the start of the document: with both sheets wanted, it opens in landscape
    // although the criteria come first.
    printer.setPageOrientation(want_ranking ? QPageLayout::Landscape : QPageLayout::Portrait);

    QPainter painter;
    // Fails when the output file cannot be opened; nothing may be painted then.
    if (!painter.begin(&printer)) {
        _warn(QStringLiteral("Print"), QStringLiteral("Impossibile scrivere il PDF:\n") + path);
        return;
    }
    if (want_criteria)
        print_criteria_pdf(&printer, &painter);
    if (want_ranking) {
        // The document already has its first page, so a break is needed only after the criteria
        // sheet; for the ranking alone it would leave a blank page in front.
        if (want_criteria)
            printer.newPage();
        print_ranking_pdf(&printer, &painter);
    }
    // Completes the file, so it must follow the last sheet.
    painter.end();
}
