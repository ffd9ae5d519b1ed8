// Exporting the results: File ▸ Export results…

#include "app/main_window.h"

#include "app/header.h"
#include "db/atomic_save.h"
#include "export/results.h"
#include "print/sheet_layout.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

const QString csv_filter = QStringLiteral("CSV (*.csv)");
const QString html_filter = QStringLiteral("HTML (*.html)");

// Any filter other than the HTML one, an empty one included, means CSV.
ResultsFormat format_of_filter(const QString& filter) {
    return filter == html_filter ? ResultsFormat::Html : ResultsFormat::Csv;
}

// The format a chosen file is written in: its extension when it names one of the two, else
// the selected filter's.
ResultsFormat format_of_file(const QString& path, const QString& filter) {
    // Only the last extension counts and its case does not: "gara.csv.HTML" is written as HTML.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return ResultsFormat::Csv;
    if (suffix == QLatin1String("html"))
        return ResultsFormat::Html;
    return format_of_filter(filter);
}

} // namespace

// Suggests a folder and a name, lets the dialog settle the file, and writes it in the format that
// the chosen name or filter asks for. Cancelling the dialog ends the export without a message.
void MainWindow::export_results_dialog() {
    const QString title = QStringLiteral("Esporta risultati");
    if (!is_open_event(db)) {
        _warn(title, QStringLiteral("Nessun evento da esportare."));
        return;
    }

    // The event folder; in SIM the folder of the event set aside.
    const auto folder_of = [](const QString& dir, const QString& path) {
        // The stored folder wins. Only when it is empty and there is a file path is the folder
        // taken from that path.
        return !dir.isEmpty() || path.isEmpty() ? dir : QFileInfo(path).absolutePath();
    };
    // The candidates are tried in order: the current event, the event set aside by SIM, then the
    // home folder, so the dialog always gets a starting folder.
    QString folder = folder_of(db_dir, db_path);
    if (folder.isEmpty() && sim_mode && _sim_backup)
        folder = folder_of(_sim_backup->db_dir, _sim_backup->db_path);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString event_title = pdf_title(db, header->event_title->text());
    const bool simulation = sim_mode;

    QFileDialog dialog(this, title, folder);
    // The filter handler below looks for the name field among the dialog's child widgets, and a
    // native dialog has no such widget.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({csv_filter, html_filter});
    dialog.selectNameFilter(csv_filter);
    // The dialog appends this suffix to a name typed without one, so the handler below has to
    // change it along with the filter.
    dialog.setDefaultSuffix(results_extension(ResultsFormat::Csv));
    dialog.selectFile(default_results_name(event_title, simulation, ResultsFormat::Csv));
    // Another filter gives the name in the field that filter's extension.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const ResultsFormat format = format_of_filter(filter);
        dialog.setDefaultSuffix(results_extension(format));
        auto* name_field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The field is found by the object name Qt gives it. Without it the typed name stays, and
        // only the default suffix follows the filter.
        if (!name_field)
            return;
        QString name = name_field->text();
        const QString suffix = QFileInfo(name).suffix().toLower();
        // Only the two known extensions are cut, together with their dot: "gara.csv" becomes
        // "gara.html", while "gara.v2" keeps its ending and becomes "gara.v2.html".
        if (suffix == QLatin1String("csv") || suffix == QLatin1String("html"))
            name.chop(suffix.size() + 1);
        if (!name.trimmed().isEmpty())
            name_field->setText(name + u'.' + results_extension(format));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString path = dialog.selectedFiles().constFirst();
    const ResultsFormat format = format_of_file(path, dialog.selectedNameFilter());
    if (export_replaces_event_file(path, db_path)) {
        _warn(title, QStringLiteral("Il file dell'evento non può essere sovrascritto: scegli "
                                    "un altro nome."));
        return;
    }
    // The content is built completely in memory, from the document as it is after the dialog has
    // closed, before the write begins. Only a failure is reported.
    const Outcome<void> written = write_file_atomic(path, results_file(*db, format));
    if (!written.ok())
        _warn(title, export_failure_message(path, written.error()));
}
