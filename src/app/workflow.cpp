// The operations that move an event from stage to stage, and the flow locks that follow the
// stage after every change.

#include "app/main_window.h"

#include "app/header.h"
#include "app/widget_helpers.h"
#include "criteria/criteria_page.h"
#include "db/atomic_save.h"
#include "db/json_read.h"
#include "db/migration.h"
#include "db/trial_setup.h"
#include "ranking/ranking_page.h"
#include "scan/scan_pane.h"
#include "trial/trial_page.h"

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

// The scan count after SIM: the restored count, replaced by the restored document's own
// `scan_count` when it has one (null or anything that is not a number reads as 0).
int settled_scan_count(const std::optional<json>& doc, int restored) {
    if (!doc || !doc->is_object())
        return restored;
    const auto it = doc->find("scan_count");
    if (it == doc->end())
        return restored;
    return as_int(*it).value_or(0);
}

void set_enabled(QWidget* widget, Switch s) {
    if (s != Switch::keep)
        widget->setEnabled(s == Switch::on);
}

} // namespace

bool MainWindow::_save_db() {
    _change_withdrawn.clear();
    std::optional<json> before = std::exchange(_before_change, std::nullopt);
    // The document in memory has changed, whether or not the file can follow.
    _event_changed();
    if (!db || db_path.isEmpty()) {
        _show_save_status();
        return true; // nothing is written without a file (no event, or SIM)
    }
    if (view_only) {
        _show_save_status();
        return false; // never written; the operations that save are locked
    }
    const SaveReport saved = _writer.save(*db, db_path);
    if (saved.refusal == SaveRefusal::limit && before) {
        // The change is refused whole: the document goes back to what the file holds.
        db = std::move(before);
        _scan_tally = {};
        scan_count = read_int(*db, "scan_count", 0);
        _event_changed();
        _change_withdrawn = saved.message;
        show_banner(BannerKind::refused, saved.message);
        _show_save_status();
        return false;
    }
    _note_save(saved.ok(), saved.message);
    return saved.ok();
}

void MainWindow::_begin_change() {
    _before_change.reset();
    if (db && !db_path.isEmpty() && !view_only && _writer.near_limits(*db))
        _before_change = *db;
}

void MainWindow::_warn(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MainWindow::_confirm_finish(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("FINISH"), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::_show_counter(int count) {
    header->counter->setText(QStringLiteral("%1").arg(count, 3, 10, QChar(u'0')));
}

void MainWindow::lock_criteria_and_open_scan() {
    const QString title = header->event_title->text().trimmed();
    const QString digits = digits_only(header->event_date->text());
    if (title.isEmpty()) {
        _warn(QStringLiteral("Titolo mancante"), QStringLiteral("Inserisci il nome evento."));
        header->event_title->setFocus();
        return;
    }
    if (digits.size() != 6) {
        _warn(QStringLiteral("Data non valida"),
              QStringLiteral("Inserisci la data in formato GG/MM/YY."));
        header->event_date->setFocus();
        return;
    }
    if (sim_mode) {
        _leave_sim();
        page_ranking->clear_all();
    }

    const json criteria = _read_criteria_from_ui();
    bool any = false;
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        any = any || criteria[key]["enabled"].get<bool>();
    if (!any) {
        _warn(QStringLiteral("Nessun criterio"), QStringLiteral("Seleziona almeno un criterio."));
        return;
    }
    if (!_criteria_confirm_dialog(title, digits))
        return;
    const TrialSetup setup = _criteria_read_trial_setup();

    const QString folder = db_dir.isEmpty() ? QDir::homePath() : db_dir;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salva database"),
        QDir(folder).filePath(slugify(title) + QStringLiteral(".tqr.json")),
        QStringLiteral("TQ Ranking (*.tqr.json)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".tqr.json"), Qt::CaseInsensitive))
        path += QStringLiteral(".tqr.json");

    event_state() =
        EventState{.db = new_event_document(title, criteria, digits, setup, local_timestamp_now()),
                   .db_path = path,
                   .db_dir = QFileInfo(path).absolutePath()};
    _writer.take_new(path);
    _take_new_event_lock(path);
    if (!_save_db())
        return;
    _remember_event(path);
    _show_event(StageChange::criteria_finish);
}

void MainWindow::enable_trial_and_ranking() {
    if (!db || scan_count == 0) {
        _warn(QStringLiteral("Nessun equipaggio"),
              QStringLiteral("Scansiona almeno un equipaggio prima di concludere lo SCAN."));
        return;
    }
    (*db)["scan_closed"] = true;
    if (!_save_db())
        return;
    _show_tab_after(StageChange::scan_finish);
    _enforce_flow_locks();
}

void MainWindow::on_trial_finish() {
    if (!db)
        return;
    trial_finished = true;
    (*db)["trial_closed"] = true;
    if (!_save_db())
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
    event_state() = EventState{.db_dir = db_dir};
    _writer.forget();
    _release_event_lock();
    _set_view_only(false);
    _file_behind = false;
    _show_save_status();
    _show_event(StageChange::new_event);
    _event_changed();
}

void MainWindow::_leave_sim() {
    // Nothing to restore when SIM is not on; the event in memory stays as it is.
    if (!sim_mode)
        return;
    sim_mode = false;
    page_ranking->clear_all();
    event_state() = _sim_backup.value_or(EventState{});
    scan_count = settled_scan_count(db, scan_count);
    _show_event(StageChange::sim_off);
    _event_changed();
}

void MainWindow::_show_event(StageChange change, const EventView* given) {
    const bool created = change == StageChange::criteria_finish;
    const bool opened = change == StageChange::open;
    const bool cleared = change == StageChange::new_event;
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
        header->event_date->setText(ddmmyy(view.allowed_date));
        _lock_header_field(header->event_date, true);
    }

    // Counters; a created event starts from the zero the page already shows.
    if (!created) {
        _show_counter(scan_count);
        page_scan->set_scanned_count(scan_count);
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
    if (!created) {
        sim_mode = false;
        _sim_backup.reset();
        _sim_base.reset();
        page_criteria->set_sim_checked(false, false);
    }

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
        _criteria_apply_trial_setup(setup.attempt_points, setup.obstacle_names, setup.kd_penalty,
                                    setup.rv_penalty, view.n, true);
    }
    if (created)
        _criteria_push_trial_setup();

    _enforce_flow_locks();
    const TabIndex tab = tab_after(change, _event_stage());
    if (opened && tabs->currentIndex() == tab)
        _on_tab_changed(tab); // the page shows the opened event, not the one before
    else
        tabs->setCurrentIndex(tab);
    if ((created || opened) && tabs->currentIndex() == TAB_SCAN)
        QTimer::singleShot(0, page_scan->scan_input, [this] { page_scan->scan_input->setFocus(); });
}

EventStage MainWindow::_event_stage() const {
    return event_stage(db, sim_mode, view_only, trial_finished);
}

void MainWindow::_enforce_flow_locks() {
    _show_save_status();
    const FlowLocks locks = flow_locks(_event_stage());
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setTabEnabled(i, true);
        tabs->widget(i)->setEnabled(true);
    }
    if (locks.criteria != Switch::keep)
        page_criteria->set_locked(locks.criteria == Switch::off);
    page_scan->scan_input->setEnabled(locks.scan_input);
    set_enabled(page_scan->finish_btn, locks.scan_finish);
    page_trial->setEnabled(locks.trial_page);
    if (!locks.trial_page)
        return;
    if (locks.trial_closed != Switch::keep)
        page_trial->apply_trial_lock(locks.trial_closed == Switch::on,
                                     locks.trial_setup == Switch::off);
}

void MainWindow::_show_tab_after(StageChange change) {
    tabs->setCurrentIndex(tab_after(change, _event_stage()));
}

void MainWindow::_lock_header_field(QLineEdit* field, bool locked) {
    if (!locked)
        field->clear();
    set_required(field, !locked);
    field->setReadOnly(locked);
    field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}
