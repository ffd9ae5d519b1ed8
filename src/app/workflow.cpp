// The operations that move an event from stage to stage, and the flow locks that follow the
// stage after every change.

#include "app/main_window.h"

#include "app/header.h"
#include "app/widget_helpers.h"
#include "criteria/criteria_page.h"
#include "criteria/toggle_card.h"
#include "db/atomic_save.h"
#include "db/json_read.h"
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

void set_enabled(QWidget* widget, Switch s) {
    if (s != Switch::keep)
        widget->setEnabled(s == Switch::on);
}

} // namespace

bool MainWindow::_save_db() {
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
    QString error;
    const bool saved = save_db_atomic(*db, db_path, &error);
    _note_save(saved, error);
    return saved;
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
        if (page_criteria->sim_checked())
            page_criteria->set_sim_checked(false, true); // runs the switch-off
        else
            _on_sim_toggled(false);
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

    db = new_event_document(title, criteria, digits, setup, local_timestamp_now());
    _scan_tally = {};
    db_path = path;
    db_dir = QFileInfo(path).absolutePath();
    scan_count = 0;
    trial_finished = false;
    if (!_save_db())
        return;

    _lock_header_field(header->event_title, true);
    header->event_date->setText(ddmmyy(digits));
    _lock_header_field(header->event_date, true);

    _criteria_apply_trial_setup(setup.attempt_points, setup.obstacle_names, setup.kd_penalty,
                                setup.rv_penalty, setup.n, true);
    _criteria_push_trial_setup();
    _enforce_flow_locks();

    _show_tab_after(StageChange::criteria_finish);
    QTimer::singleShot(0, page_scan->scan_input, [this] { page_scan->scan_input->setFocus(); });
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
    db.reset();
    _scan_tally = {};
    db_path.clear();
    _set_view_only(false);
    _file_behind = false;
    _show_save_status();
    scan_count = 0;
    _show_counter(0);

    _lock_header_field(header->event_title, false);
    _lock_header_field(header->event_date, false);
    trial_finished = false;

    page_scan->meta_box->clear();
    page_scan->scan_input->clear();
    page_scan->set_scanned_count(0);

    sim_mode = false;
    _sim_backup.reset();
    _sim_base.reset();
    page_criteria->set_sim_checked(false, false);

    page_trial->reset_all();
    page_ranking->clear_all();

    page_criteria->reset();

    _show_tab_after(StageChange::new_event);
    _enforce_flow_locks();
    _event_changed();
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
