// The state of the event file as the operator sees it: the header's save indicator and its
// tool tip.

#include "app/main_window.h"

#include "app/corrections_controller.h"
#include "app/header.h"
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

// The first matching state wins, so the order is the priority: with both a failed save and a
// failed backup, the header reads NON SALVATO and only `failed` is set. An open event with no
// failure and no save time leaves the text empty.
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
        // Reached only when the event's own save has not failed, hence a warning and not a
        // failure.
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
        // The line break goes in only after earlier text, so a tip that starts with the backup
        // line has no blank line above it.
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
               tr("Backup: %1").arg(QDir::toNativeSeparators(_backup->folder()));
        if (backup.kind == BackupState::Kind::inside)
            tip += tr(" (il file dell'evento è nella cartella di backup: nessuna copia)");
    }
    if (event.document() && !event.sim() && corrections && !corrections->note().isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + corrections->note();
    // Not tied to the open event: the last written output stays in the tip even when no event is
    // open.
    if (!_last_output.isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
               tr("Ultimo output: %1").arg(_last_output);
    status->setToolTip(tip);
    // Qt doesn't re-evaluate style rules when a dynamic property changes, so the label is
    // repolished, but only on a real change. A property never set reads as false, so a first call
    // without failure or warning restyles nothing.
    if (status->property("failed").toBool() != failed ||
        status->property("warning").toBool() != warning) {
        status->setProperty("failed", failed);
        status->setProperty("warning", warning);
        repolish(status);
    }
}

// `notice` needs a %1 for the file name. The banner's lambda keeps the pointer and translates when
// it runs, so the text must outlive the banner line, as a string literal does.
void MainWindow::_output_written(const char* notice, const QString& path) {
    _last_output = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    _show_save_status();
    const QString name = QFileInfo(path).fileName();
    scan_banner->show_composed_line(BannerKind::notice,
                                    [notice, name] { return tr(notice).arg(name); });
}
