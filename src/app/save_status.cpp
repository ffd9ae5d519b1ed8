// The state of the event file as the operator sees it: the header's save indicator, and the
// question asked before an event whose file is behind memory is dropped.

#include "app/main_window.h"

#include "app/header.h"
#include "corrections/corrections_controller.h"
#include "db/atomic_save.h"
#include "ui/widget_helpers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>

void MainWindow::_show_save_status() {
    QString text;
    bool failed = false;
    bool warning = false;
    const BackupState& backup = _backup->state();
    const EventSession& event = *_session;
    if (!event.document()) {
        text.clear();
    } else if (event.sim()) {
        text = QStringLiteral("SIM");
    } else if (event.view_only()) {
        text = tr("SOLA LETTURA");
    } else if (!event.save_failure().isEmpty()) {
        text = tr("NON SALVATO: %1").arg(event.save_failure());
        failed = true;
    } else if (backup.kind == BackupState::Kind::failed) {
        text = tr("BACKUP NON RIUSCITO: %1").arg(backup.reason);
        warning = true;
    } else if (!event.saved_at().isEmpty()) {
        text = tr("Salvato %1").arg(event.saved_at());
    }
    QLabel* status = header->save_status;
    status->setText(text);
    QString tip = text;
    if (event.document() && !event.sim() && event.view_only() &&
        !event.view_only_reason().isEmpty())
        tip += QStringLiteral(": ") + event.view_only_reason();
    if (event.document() && !event.sim() && !_backup->folder().isEmpty()) {
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
               tr("Backup: %1").arg(QDir::toNativeSeparators(_backup->folder()));
        if (backup.kind == BackupState::Kind::inside)
            tip += tr(" (il file dell'evento è nella cartella di backup: nessuna copia)");
    }
    if (event.document() && !event.sim() && corrections && !corrections->note().isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + corrections->note();
    if (!_last_output.isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
               tr("Ultimo output: %1").arg(_last_output);
    status->setToolTip(tip);
    if (status->property("failed").toBool() != failed ||
        status->property("warning").toBool() != warning) {
        status->setProperty("failed", failed);
        status->setProperty("warning", warning);
        repolish(status);
    }
}

void MainWindow::_output_written(const char* notice, const QString& path) {
    _last_output = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    _show_save_status();
    const QString name = QFileInfo(path).fileName();
    scan_banner->show_composed_line(BannerKind::notice,
                                    [notice, name] { return tr(notice).arg(name); });
}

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
    if (!path.endsWith(QStringLiteral(".tqr.json"), Qt::CaseInsensitive))
        path += QStringLiteral(".tqr.json");
    return _save_event_as(path);
}

bool MainWindow::_save_event_as(const QString& path) {
    const Outcome<void> saved = _session->save_as(path);
    if (saved.ok()) {
        _take_new_event_lock(path);
        _remember_event(path);
        _session->set_view_only(!_event_lock, _lock_reason);
        _enforce_flow_locks();
    }
    _show_save_status();
    return saved.ok();
}

void MainWindow::save_as_dialog() {
    const QString title = tr("Salva evento con nome");
    if (!_session->document() || _session->sim()) {
        _warn(title, tr("Nessun evento aperto da salvare."));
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
    if (!_save_event_as(path))
        _warn(title, tr("Evento non salvato: %1").arg(_session->save_failure()));
}

void MainWindow::backup_folder_dialog() {
    const QString title = tr("Cartella di backup");
    const QString current = _backup->folder();
    if (!current.isEmpty()) {
        QMessageBox box(
            QMessageBox::Question, title,
            tr("Ogni salvataggio è copiato anche in:\n%1").arg(QDir::toNativeSeparators(current)),
            QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText);
        QPushButton* change = box.addButton(tr("Cambia cartella…"), QMessageBox::AcceptRole);
        QPushButton* off = box.addButton(tr("Nessun backup"), QMessageBox::DestructiveRole);
        box.setDefaultButton(change);
        box.exec();
        if (box.clickedButton() == off) {
            _set_backup_folder(QString());
            return;
        }
        if (box.clickedButton() != change)
            return;
    }
    const QString start = !current.isEmpty()             ? current
                          : _session->folder().isEmpty() ? QDir::homePath()
                                                         : _session->folder();
    const QString folder = QFileDialog::getExistingDirectory(
        this, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        _set_backup_folder(QDir::cleanPath(folder));
}

void MainWindow::_set_backup_folder(const QString& folder) {
    settings.setValue(QStringLiteral("backup_folder"), folder);
    _backup->set_folder(folder);
    if (_session->document() && !_session->sim() && !_session->view_only())
        _session->copy_to_backup();
    _show_save_status();
}
