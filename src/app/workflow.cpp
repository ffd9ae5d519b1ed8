// The operations that move an event from stage to stage, and what the window does after each
// change of the session.

#include "app/main_window.h"

#include "app/criteria_controller.h"
#include "app/header.h"
#include "app/live_controller.h"
#include "app/ranking_controller.h"
#include "app/recent_events.h"
#include "criteria/criteria_page.h"
#include "db/atomic_save.h"
#include "db/json_read.h"
#include "db/migration.h"
#include "db/trial_setup.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "trial/trial_page.h"
#include "ui/widget_helpers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace {

QString digits_only(const QString& text) {
    static const QRegularExpression non_digit(QStringLiteral("[^0-9]"));
    return QString(text).remove(non_digit);
}

} // namespace

void MainWindow::_on_session_changed(ChangeKind kind) {
    if (kind == ChangeKind::sim ||
        (_session->sim() && (kind == ChangeKind::criteria || kind == ChangeKind::setup))) {
        if (_session->sim()) {
            // The simulation's crews on every page that counts them, and its six columns,
            // computed once from one reading of the crews.
            page_scan->set_scanned_count(_session->scan_count());
            header->show_counter(_session->scan_count());
            _ranking->recompute_all();
        }
    }
    // A crew reopened after TRIAL's FINISH opens the page for that crew, and its OK TEAM (or
    // an undo) closes it again.
    if (kind == ChangeKind::reopen_trial || kind == ChangeKind::ok_team || kind == ChangeKind::undo)
        _enforce_flow_locks();
    // The document in memory has changed, whether or not the file could follow.
    _event_changed();
    _show_save_status();
}

void MainWindow::_event_changed() {
    _ranking->event_changed();
    _live_results->event_changed();
    emit event_changed();
}

void MainWindow::_on_save_failed() {
    QApplication::beep();
    _show_save_status();
}

void MainWindow::_warn(const QString& title, const QString& text) {
    show_warning(this, title, text);
}

bool MainWindow::_confirm_finish(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("FINISH"), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::lock_criteria_and_open_scan() {
    const QString title = header->event_title->text().trimmed();
    const QString digits = digits_only(header->event_date->text());
    if (title.isEmpty()) {
        _warn(tr("Titolo mancante"), tr("Inserisci il nome evento."));
        header->event_title->setFocus();
        return;
    }
    if (digits.size() != 6) {
        _warn(tr("Data non valida"), tr("Inserisci la data in formato GG/MM/YY."));
        header->event_date->setFocus();
        return;
    }
    _leave_sim();

    const json criteria = page_criteria->read_criteria();
    bool any = false;
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        any = any || criteria[key]["enabled"].get<bool>();
    if (!any) {
        _warn(tr("Nessun criterio"), tr("Seleziona almeno un criterio."));
        return;
    }
    if (!_criteria->confirm(title, digits))
        return;
    const TrialSetup setup = page_criteria->read_trial_setup();

    const QString folder = _session->folder().isEmpty() ? QDir::homePath() : _session->folder();
    QString path = QFileDialog::getSaveFileName(
        this, tr("Salva database"),
        QDir(folder).filePath(slugify(title) + QStringLiteral(".tqr.json")),
        tr("TQ Ranking (*.tqr.json)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".tqr.json"), Qt::CaseInsensitive))
        path += QStringLiteral(".tqr.json");

    _take_new_event_lock(path);
    if (!_session
             ->create({.title = title,
                       .criteria = criteria,
                       .allowed_date = digits,
                       .setup = setup,
                       .path = path,
                       .created_at = local_timestamp_now()})
             .ok())
        return;
    remember_event(settings, path);
    _show_event(StageChange::criteria_finish);
}

void MainWindow::enable_trial_and_ranking() {
    if (!_session->document() || _session->scan_count() == 0) {
        _warn(tr("Nessun equipaggio"),
              tr("Scansiona almeno un equipaggio prima di concludere lo SCAN."));
        return;
    }
    if (!_session->finish_scan().ok())
        return;
    _show_tab_after(StageChange::scan_finish);
    _enforce_flow_locks();
}

void MainWindow::on_trial_finish() {
    if (!_session->finish_trial().ok())
        return;
    _show_tab_after(StageChange::trial_finish);
    _enforce_flow_locks();
}

void MainWindow::reset_new_event() {
    if (!_may_drop_event())
        return;
    // The crew in progress ends with the event it belongs to.
    page_trial->end_crew();
    // The folder stays, so that the next save dialog opens where the last event is.
    _release_event_lock();
    (void)_session->new_event();
    _show_save_status();
    _show_event(StageChange::new_event);
}

void MainWindow::_leave_sim() {
    // Nothing to restore when SIM is not on; the event in memory stays as it is.
    if (!_session->sim())
        return;
    page_ranking->clear_all();
    (void)_session->sim_off();
    _show_event(StageChange::sim_off);
}

void MainWindow::_show_event(StageChange change, const EventView* given) {
    const bool created = change == StageChange::criteria_finish;
    const bool opened = change == StageChange::open;
    const bool cleared = change == StageChange::new_event;
    const std::optional<json>& db = _session->document();
    const EventView read = given || !db ? EventView{} : read_event_view(*db);
    const EventView& view = given ? *given : read;

    // Header: the fields of a created or opened event are locked; New empties them.
    if (cleared) {
        _lock_header_field(header->event_title, false);
        _lock_header_field(header->event_date, false);
    }
    if (created)
        _lock_header_field(header->event_title, true);
    if ((created || opened) && view.allowed_date.size() == 6) {
        header->event_date->setText(shown_date(view.allowed_date));
        _lock_header_field(header->event_date, true);
    }

    // Counters; a created event starts from the zero the page already shows.
    if (!created) {
        header->show_counter(_session->scan_count());
        page_scan->set_scanned_count(_session->scan_count());
    }
    if (cleared) {
        page_scan->meta_box->clear();
        page_scan->scan_input->clear();
    }
    // A refusal of the event that was open, or of an earlier Open, is not this event's.
    if (opened)
        page_scan->meta_box->clear();
    if (cleared || opened)
        scan_banner->clear_line();

    // SIM is off whatever came before: its button unchecked without running its switch-off.
    if (!created)
        page_criteria->set_sim_checked(false, false);

    // The TEAMS list, the criteria cards and the setup on both pages.
    if (cleared) {
        page_trial->reset_all();
        page_ranking->clear_all();
        page_criteria->reset();
    }
    if (opened) {
        // The TEAMS list of the opened event: its completed crews, added, sorted and marked
        // once.
        page_trial->set_scanned_teams({});
        page_trial->mark_completed(view.completed_teams);
        page_criteria->show_stored_criteria(view);
        page_trial->show_stored_setup(view.setup, view.n);
        // The stored setup is written into a locked editor; the flow locks below decide what
        // stays locked.
        page_criteria->set_locked(true);
    }
    if (created || opened) {
        const TrialSetup& setup = view.setup;
        page_criteria->apply_trial_setup(setup.attempt_points, setup.obstacle_names,
                                         setup.kd_penalty, setup.rv_penalty, view.n, true);
    }
    if (created)
        page_criteria->push_trial_setup();

    _enforce_flow_locks();
    const TabIndex tab = tab_after(change, _session->stage());
    if (opened && tabs->currentIndex() == tab)
        _on_tab_changed(tab); // the page shows the opened event, not the one before
    else
        tabs->setCurrentIndex(tab);
    if ((created || opened) && tabs->currentIndex() == TAB_SCAN)
        QTimer::singleShot(0, page_scan->scan_input, [this] { page_scan->scan_input->setFocus(); });
}

void MainWindow::_show_tab_after(StageChange change) {
    tabs->setCurrentIndex(tab_after(change, _session->stage()));
}

void MainWindow::_on_tab_changed(int idx) {
    _enforce_flow_locks();
    QWidget* page = tabs->widget(idx);
    if (page == page_ranking)
        _ranking->enter_tab();
    if (page == page_scan)
        page_scan->scan_input->setFocus();
    _maybe_show_instructions(idx);
}
