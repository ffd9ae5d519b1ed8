// Opening a saved event: File ▸ Open…

#include "app/main_window.h"
#include "app/recent_events.h"

#include "app/header.h"
#include "db/atomic_save.h"
#include "db/event_file.h"
#include "db/migration.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "trial/trial_page.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>

void MainWindow::open_db_dialog() {
    if (!_may_drop_event())
        return;
    QString folder = _session->folder();
    if (folder.isEmpty() && !_session->path().isEmpty())
        folder = QFileInfo(_session->path()).absolutePath();
    // After a restart: the folder of the last event opened or created.
    if (folder.isEmpty()) {
        const QStringList recent =
            existing_recent_events(settings.value(QStringLiteral("recent_events")).toStringList());
        if (!recent.isEmpty())
            folder = QFileInfo(recent.constFirst()).absolutePath();
    }
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = QFileDialog::getOpenFileName(this, tr("Apri database"), folder,
                                                      tr("TQ Ranking (*.tqr.json)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    open_db_file(path);
}

void MainWindow::_fill_recent_menu() {
    menu_recent->clear();
    const QStringList recent =
        existing_recent_events(settings.value(QStringLiteral("recent_events")).toStringList());
    if (recent.isEmpty()) {
        menu_recent->addAction(tr("Nessun evento recente"))->setEnabled(false);
        return;
    }
    for (const QString& path : recent) {
        QAction* entry = menu_recent->addAction(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] {
            if (_may_drop_event())
                open_db_file(path);
        });
    }
}

void MainWindow::open_start_file(const QString& file) {
    // The event is kept by its full name, as the dialog gives it, so that its saves and the
    // dialogs' start folder do not depend on the folder the station was started in.
    open_db_file(QFileInfo(file).absoluteFilePath());
}

void MainWindow::open_db_file(const QString& path) {
    Outcome<EventFile> opened = open_event_file(path);
    if (!opened.ok()) {
        // Shown wherever the operator is, and kept in the preview box.
        const QString reason = opened.error();
        const auto message = [reason] { return open_failure_text(reason); };
        page_scan->meta_box->setText(message());
        scan_banner->show_composed_line(BannerKind::refused, message);
        return;
    }

    // One writer per event: the lock beside the file, or the operator's choice.
    std::unique_ptr<QLockFile> lock;
    QString lock_reason;
    if (_event_lock && !_session->path().isEmpty() &&
        QFileInfo(path) == QFileInfo(_session->path()))
        lock = std::move(_event_lock); // the event open here is opened again: its own lock
    else if (!opened.value().read_only && !_lock_event_file(path, &lock, &lock_reason))
        return;

    // The crew in progress belongs to the event that was open: it ends before the other is
    // taken over, so nothing of it reaches the new file.
    page_trial->end_crew();
    _leave_sim(); // the state from before SIM comes back first

    const bool read_only = opened.value().read_only;
    _event_lock = std::move(lock);
    const QString reason =
        read_only ? tr("il file non è scrivibile (nessun permesso di scrittura)") : lock_reason;
    const Outcome<EventView> taken =
        _session->open(path, std::move(opened).value(), read_only || !_event_lock, reason);
    // The title and the counter show the event taken, even when its file could not be written.
    const std::optional<json>& db = _session->document();
    const EventView view = taken.ok() ? taken.value() : read_event_view(*db);
    header->event_title->setText(view.title);
    header->show_counter(_session->scan_count());
    if (!taken.ok()) {
        // The opening stops here, the criteria as they were; SCAN's FINISH as the stage says.
        page_scan->set_scanned_count(_session->scan_count());
        if (const Switch finish = flow_locks(_session->stage()).scan_finish; finish != Switch::keep)
            page_scan->finish_btn->setEnabled(finish == Switch::on);
        return;
    }
    remember_event(settings, path);
    _show_event(StageChange::open, &view);
}

bool MainWindow::_lock_event_file(const QString& path, std::unique_ptr<QLockFile>* lock,
                                  QString* reason) {
    auto taken = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Stale only when its process is gone on this host; a lock of another host never is.
    taken->setStaleLockTime(0);
    if (taken->tryLock(0)) {
        *lock = std::move(taken);
        return true;
    }
    if (taken->error() != QLockFile::LockFailedError) {
        *reason = tr("blocco non creabile (%1): %2")
                      .arg(QDir::toNativeSeparators(path + QStringLiteral(".lock")),
                           taken->error() == QLockFile::PermissionError ? tr("permesso negato")
                                                                        : tr("errore sconosciuto"));
        return true; // view-only
    }
    qint64 pid = 0;
    QString host, application;
    taken->getLockInfo(&pid, &host, &application);
    const QString since =
        QFileInfo(path + QStringLiteral(".lock")).lastModified().toString(QStringLiteral("HH:mm"));
    const bool other_host = host != QSysInfo::machineHostName();
    QMessageBox box(QMessageBox::Question, tr("Evento già aperto"),
                    tr("Evento già aperto da un'altra stazione (%1, dalle %2). Aprire in sola "
                       "lettura?")
                        .arg(host, since),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    QPushButton* force = other_host
                             ? box.addButton(tr("Forzare l'apertura"), QMessageBox::DestructiveRole)
                             : nullptr;
    box.exec();
    if (force && box.clickedButton() == force) {
        QMessageBox sure(QMessageBox::Warning, tr("Forzare l'apertura"),
                         tr("La stazione %1 potrebbe avere ancora aperto l'evento: da ora i suoi "
                            "salvataggi verranno rifiutati. Forzare l'apertura?")
                             .arg(host),
                         QMessageBox::Yes | QMessageBox::No, this);
        sure.setTextFormat(Qt::PlainText);
        sure.setDefaultButton(QMessageBox::No);
        if (sure.exec() != QMessageBox::Yes)
            return false;
        if (taken->removeStaleLockFile() && taken->tryLock(0)) {
            *lock = std::move(taken);
            return true;
        }
        *reason = tr("blocco di %1 non rimovibile").arg(host);
        return true;
    }
    if (box.clickedButton() != box.button(QMessageBox::Yes))
        return false;
    *reason = tr("evento aperto da un'altra stazione (%1, dalle %2)").arg(host, since);
    return true;
}
