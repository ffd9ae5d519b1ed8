// The state of the event file as the operator sees it: the header's save indicator, and the
// question asked before an event whose file is behind memory is dropped.

#include "app/main_window.h"

#include "app/header.h"
#include "app/widget_helpers.h"
#include "db/atomic_save.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>

void MainWindow::_note_save(bool saved, const QString& error) {
    if (saved) {
        _file_behind = false;
        _save_failure.clear();
        _saved_at = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    } else {
        _file_behind = true;
        _save_failure = error.isEmpty() ? QStringLiteral("il file non può essere scritto") : error;
        QApplication::beep();
    }
    _show_save_status();
}

void MainWindow::_show_save_status() {
    QString text;
    bool failed = false;
    bool warning = false;
    const BackupState& backup = _backup->state();
    if (!db) {
        text.clear();
    } else if (sim_mode) {
        text = QStringLiteral("SIM");
    } else if (view_only) {
        text = QStringLiteral("SOLA LETTURA");
    } else if (!_save_failure.isEmpty()) {
        text = QStringLiteral("NON SALVATO: ") + _save_failure;
        failed = true;
    } else if (backup.kind == BackupState::Kind::failed) {
        text = QStringLiteral("BACKUP NON RIUSCITO: ") + backup.reason;
        warning = true;
    } else if (!_saved_at.isEmpty()) {
        text = QStringLiteral("Salvato ") + _saved_at;
    }
    QLabel* status = header->save_status;
    status->setText(text);
    QString tip = text;
    if (db && !sim_mode && view_only && !_view_only_reason.isEmpty())
        tip += QStringLiteral(": ") + _view_only_reason;
    if (db && !sim_mode && !_backup->folder().isEmpty()) {
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Backup: ") +
               QDir::toNativeSeparators(_backup->folder());
        if (backup.kind == BackupState::Kind::inside)
            tip += QStringLiteral(" (il file dell'evento è nella cartella di backup: nessuna "
                                  "copia)");
    }
    if (!_last_output.isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
               QStringLiteral("Ultimo output: ") + _last_output;
    status->setToolTip(tip);
    if (status->property("failed").toBool() != failed ||
        status->property("warning").toBool() != warning) {
        status->setProperty("failed", failed);
        status->setProperty("warning", warning);
        repolish(status);
    }
}

void MainWindow::_output_written(const QString& notice, const QString& path) {
    _last_output = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    _show_save_status();
    show_banner(BannerKind::notice, notice + QFileInfo(path).fileName());
}

bool MainWindow::_may_drop_event() {
    if (!db || !_file_behind || sim_mode || view_only)
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Dati non salvati"),
                    QStringLiteral("Ci sono dati non salvati. Salvare in un'altra cartella?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;

    const QString folder = db_dir.isEmpty() ? QDir::homePath() : db_dir;
    const QString name =
        db_path.isEmpty() ? QStringLiteral("tq-ranking.tqr.json") : QFileInfo(db_path).fileName();
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salva database"), QDir(folder).filePath(name),
        QStringLiteral("TQ Ranking (*.tqr.json)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QStringLiteral(".tqr.json"), Qt::CaseInsensitive))
        path += QStringLiteral(".tqr.json");
    return _save_event_as(path);
}

bool MainWindow::_save_event_as(const QString& path) {
    EventWriter writer;
    writer.set_backup(_backup);
    writer.take_new(path);
    const SaveReport saved = writer.save(*db, path);
    if (saved.ok()) {
        _writer = std::move(writer);
        _take_new_event_lock(path);
        db_path = path;
        db_dir = QFileInfo(path).absolutePath();
        _remember_event(path);
        _set_view_only(!_event_lock);
        _enforce_flow_locks();
    }
    _note_save(saved.ok(), saved.message);
    return saved.ok();
}

void MainWindow::save_as_dialog() {
    const QString title = QStringLiteral("Salva evento con nome");
    if (!db || sim_mode) {
        _warn(title, QStringLiteral("Nessun evento aperto da salvare."));
        return;
    }
    const QString folder = db_dir.isEmpty() ? QDir::homePath() : db_dir;
    const QString name =
        db_path.isEmpty() ? QStringLiteral("tq-ranking.tqr.json") : QFileInfo(db_path).fileName();
    QString path = QFileDialog::getSaveFileName(this, title, QDir(folder).filePath(name),
                                                QStringLiteral("TQ Ranking (*.tqr.json)"), nullptr,
                                                QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".tqr.json"), Qt::CaseInsensitive))
        path += QStringLiteral(".tqr.json");
    if (!_save_event_as(path))
        _warn(title, QStringLiteral("Evento non salvato: ") + _save_failure);
}

void MainWindow::backup_folder_dialog() {
    const QString title = QStringLiteral("Cartella di backup");
    const QString current = _backup->folder();
    if (!current.isEmpty()) {
        QMessageBox box(QMessageBox::Question, title,
                        QStringLiteral("Ogni salvataggio è copiato anche in:\n%1")
                            .arg(QDir::toNativeSeparators(current)),
                        QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText);
        QPushButton* change =
            box.addButton(QStringLiteral("Cambia cartella…"), QMessageBox::AcceptRole);
        QPushButton* off =
            box.addButton(QStringLiteral("Nessun backup"), QMessageBox::DestructiveRole);
        box.setDefaultButton(change);
        box.exec();
        if (box.clickedButton() == off) {
            _set_backup_folder(QString());
            return;
        }
        if (box.clickedButton() != change)
            return;
    }
    const QString start = !current.isEmpty() ? current
                          : db_dir.isEmpty() ? QDir::homePath()
                                             : db_dir;
    const QString folder = QFileDialog::getExistingDirectory(
        this, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        _set_backup_folder(QDir::cleanPath(folder));
}

void MainWindow::_set_backup_folder(const QString& folder) {
    settings.setValue(QStringLiteral("backup_folder"), folder);
    _backup->set_folder(folder);
    if (db && !sim_mode && !view_only)
        _writer.copy_to_backup();
    _show_save_status();
}
