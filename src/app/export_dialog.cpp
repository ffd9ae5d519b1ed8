// Exporting the results: File ▸ Export results…

#include "app/main_window.h"

#include "app/header.h"
#include "export/results.h"
#include "export/workbook.h"
#include "print/sheet_layout.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The dialog's filters, in the order shown, with the format each writes; their names are
// shown in the interface's language (filter_name).
const std::pair<const char*, ResultsFormat> filters[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "CSV (*.csv)"), ResultsFormat::Csv},
    {QT_TRANSLATE_NOOP("MainWindow", "CSV per Excel (*.csv)"), ResultsFormat::ExcelCsv},
    {QT_TRANSLATE_NOOP("MainWindow", "HTML (*.html)"), ResultsFormat::Html},
    {QT_TRANSLATE_NOOP("MainWindow", "Excel (*.xlsx)"), ResultsFormat::Xlsx},
};

QString filter_name(const char* source) {
    return MainWindow::tr(source);
}

ResultsFormat format_of_filter(const QString& filter) {
    for (const auto& [name, format] : filters)
        if (filter_name(name) == filter)
            return format;
    return ResultsFormat::Csv;
}

bool is_results_suffix(const QString& suffix) {
    for (const auto& entry : filters)
        if (suffix == results_extension(entry.second))
            return true;
    return false;
}

// The format a chosen file is written in: the selected filter's when the file's extension is
// that filter's or none of the formats'; else the format its extension names (the plain CSV
// for ".csv").
ResultsFormat format_of_file(const QString& path, const QString& filter) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const ResultsFormat selected = format_of_filter(filter);
    if (suffix == results_extension(selected) || !is_results_suffix(suffix))
        return selected;
    for (const auto& entry : filters)
        if (suffix == results_extension(entry.second))
            return entry.second;
    return selected;
}

} // namespace

void MainWindow::export_results_dialog() {
    const std::optional<json>& db = _session->document();
    const QString title = tr("Esporta risultati");
    if (!is_open_event(db)) {
        _warn(title, tr("Nessun evento da esportare."));
        return;
    }

    // The event folder; in SIM the folder of the event set aside.
    const auto folder_of = [](const QString& dir, const QString& path) {
        return !dir.isEmpty() || path.isEmpty() ? dir : QFileInfo(path).absolutePath();
    };
    QString folder = folder_of(_session->folder(), _session->path());
    if (folder.isEmpty() && _session->sim() && _session->set_aside())
        folder = folder_of(_session->set_aside()->db_dir, _session->set_aside()->db_path);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString event_title = pdf_title(db, header->event_title->text());
    const bool simulation = _session->sim();

    QFileDialog dialog(this, title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList names;
    for (const auto& entry : filters)
        names << filter_name(entry.first);
    dialog.setNameFilters(names);
    dialog.selectNameFilter(names.constFirst());
    dialog.setDefaultSuffix(results_extension(ResultsFormat::Csv));
    dialog.selectFile(default_results_name(event_title, simulation, ResultsFormat::Csv));
    // Another filter gives the name in the field that filter's extension.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const ResultsFormat format = format_of_filter(filter);
        dialog.setDefaultSuffix(results_extension(format));
        auto* name_field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name_field)
            return;
        QString name = name_field->text();
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (is_results_suffix(suffix))
            name.chop(suffix.size() + 1);
        if (!name.trimmed().isEmpty())
            name_field->setText(name + u'.' + results_extension(format));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString path = dialog.selectedFiles().constFirst();
    const ResultsFormat format = format_of_file(path, dialog.selectedNameFilter());
    if (export_replaces_event_file(path, _session->path())) {
        _warn(title, tr("Il file dell'evento non può essere sovrascritto: scegli un altro nome."));
        return;
    }
    const Outcome<void> written = write_results_file(path, *db, format);
    if (!written.ok()) {
        _warn(title, export_failure_message(path, written.error()));
        return;
    }
    _output_written(QT_TR_NOOP("Risultati esportati: %1"), path);
}
