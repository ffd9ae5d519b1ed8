// Giving the event another file: Save as, the question asked before an event whose file is
// behind memory is dropped, and the backup folder each save is also copied to.

#include "app/main_window.h"
#include "app/recent_events.h"

#include "db/atomic_save.h"
#include "ui/widget_helpers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// Lets the caller replace the event at once when none is open, its file is not behind, or it is a
// simulation or view-only. Otherwise the operator decides, and Save gives true only once the new
// file is written: a cancelled file dialog or a failed save keeps the event. reset_new_event asks
// this before it changes anything.
bool MainWindow::_may_drop_event() {
    if (!_session->document() || !_session->file_behind() || _session->sim() ||
        _session->view_only())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Dati non salvati"),
                    tr("Ci sono dati non salvati. Salvare in un'altra cartella?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Discard)
        return true;
    // Escape and closing the box count as Cancel, so only an explicit Discard loses the unsaved
    // data.
    if (answer != QMessageBox::Save)
        return false;

    const QString folder = _session->folder().isEmpty() ? QDir::homePath() : _session->folder();
    const QString name = _session->path().isEmpty() ? QStringLiteral("tq-ranking.tqr.json")
                                                    : QFileInfo(_session->path()).fileName();
    QString path = QFileDialog::getSaveFileName(
        this, tr("Salva database"), QDir(folder).filePath(name), tr("TQ Ranking (*.tqr.json)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return false;
    // The dialog is given no default suffix, so a typed "rally" becomes "rally.tqr.json", while
    // "RALLY.TQR.JSON" stays as it is.
    if (!path.endsWith(QStringLiteral(".tqr.json"), Qt::CaseInsensitive))
        path += QStringLiteral(".tqr.json");
    return _save_event_as(path);
}

bool MainWindow::_save_event_as(const QString& path) {
    const Outcome<void> saved = _session->save_as(path);
    if (saved.ok()) {
        // Lock and recent list follow only a successful save; after a failure both still belong to
        // the previous file.
        _take_new_event_lock(path);
        remember_event(settings, path);
        // View-only is decided afresh for the new file: without a held lock the event can't be
        // edited, and _lock_reason says why.
        _session->set_view_only(!_event_lock, _lock_reason);
        _enforce_flow_locks();
    }
    // Runs after a failure too, so that the header shows the failed save.
    _show_save_status();
    return saved.ok();
}

// Unlike _may_drop_event, this doesn't turn away a view-only event, which can therefore be given
// another file.
void MainWindow::save_as_dialog() {
    const QString title = tr("Salva evento con nome");
    if (!_session->document() || _session->sim()) {
        show_warning(this, title, tr("Nessun evento aperto da salvare."));
        return;
    }
    const QString folder = _session->folder().isEmpty() ? QDir::homePath() : _session->folder();
    const QString name = _session->path().isEmpty() ? QStringLiteral("tq-ranking.tqr.json")
                                                    : QFileInfo(_session->path()).fileName();
    QString path = QFileDialog::getSaveFileName(this, title, QDir(folder).filePath(name),
                                                tr("TQ Ranking (*.tqr.json)"), nullptr,
                                                QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".tqr.json"), Qt::CaseInsensitive))
        path += QStringLiteral(".tqr.json");
    // _save_event_as returns only a bool; the reason for the warning is read from the session.
    if (!_save_event_as(path))
        show_warning(this, title, tr("Evento non salvato: %1").arg(_session->save_failure()));
}

void MainWindow::backup_folder_dialog() {
    const QString title = tr("Cartella di backup");
    const QString current = _backup->folder();
    if (!current.isEmpty()) {
        QMessageBox box(
            QMessageBox::Question, title,
            tr("Ogni salvataggio è copiato anche in:\n%1").arg(QDir::toNativeSeparators(current)),
            QMessageBox::Cancel, this);
        // The folder's name is part of the text, and characters such as < or & in it must not be
        // read as markup.
        box.setTextFormat(Qt::PlainText);
        QPushButton* change = box.addButton(tr("Cambia cartella…"), QMessageBox::AcceptRole);
        QPushButton* off = box.addButton(tr("Nessun backup"), QMessageBox::DestructiveRole);
        box.setDefaultButton(change);
        box.exec();
        if (box.clickedButton() == off) {
            _set_backup_folder(QString());
            return;
        }
        // Cancel and Escape end here, leaving the current folder in use.
        if (box.clickedButton() != change)
            return;
    }
    // The picker starts in the present backup folder, else in the event's folder, else in the home
    // directory.
    const QString start = !current.isEmpty()             ? current
                          : _session->folder().isEmpty() ? QDir::homePath()
                                                         : _session->folder();
    const QString folder = QFileDialog::getExistingDirectory(
        this, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled picker returns an empty path, which must not be passed on: _set_backup_folder
    // takes an empty folder as "no backup". cleanPath turns "/media/usb//copy/" into
    // "/media/usb/copy".
    if (!folder.isEmpty())
        _set_backup_folder(QDir::cleanPath(folder));
}

void MainWindow::_set_backup_folder(const QString& folder) {
    settings.setValue(QStringLiteral("backup_folder"), folder);
    _backup->set_folder(folder);
    // An open event is copied right away instead of waiting for its next save; simulations and
    // view-only events are left out.
    if (_session->document() && !_session->sim() && !_session->view_only())
        _session->copy_to_backup();
    _show_save_status();
}
