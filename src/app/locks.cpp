// What the open event holds locked: the controls its stage switches (the flow locks, set after
// every change) and the lock file beside the file it is written to.

#include "app/main_window.h"

#include "criteria/criteria_page.h"
#include "scan/scan_pane.h"
#include "trial/trial_page.h"
#include "ui/widget_helpers.h"

#include <QDir>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Switch::keep leaves the widget as it is, whether on or off.
void set_enabled(QWidget* widget, Switch s) {
    if (s != Switch::keep)
        widget->setEnabled(s == Switch::on);
}

} // namespace

void MainWindow::_enforce_flow_locks() {
    _show_save_status();
    const FlowLocks locks = flow_locks(_session->stage());
    // Everything is switched on first and the locks below then take away what the stage forbids.
    // Run after them, this loop could undo them.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setTabEnabled(i, true);
        tabs->widget(i)->setEnabled(true);
    }
    if (locks.criteria != Switch::keep)
        page_criteria->set_locked(locks.criteria == Switch::off);
    page_scan->scan_input->setEnabled(locks.scan_input);
    set_enabled(page_scan->finish_btn, locks.scan_finish);
    page_trial->setEnabled(locks.trial_page);
    // The controls inside a disabled trial page keep their last state until a stage enables the
    // page again.
    if (!locks.trial_page)
        return;
    // Switch::keep counts as unlocked here, whereas for trial_closed below it changes nothing.
    page_trial->set_finish_locked(locks.trial_finish == Switch::off);
    if (locks.trial_closed != Switch::keep)
        page_trial->apply_trial_lock(locks.trial_closed == Switch::on,
                                     locks.trial_setup == Switch::off);
}

// Unlocking also empties the field and marks it as required; locking keeps its text.
void MainWindow::_lock_header_field(QLineEdit* field, bool locked) {
    if (!locked)
        field->clear();
    set_required(field, !locked);
    field->setReadOnly(locked);
    field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

void MainWindow::_release_event_lock() {
    _event_lock.reset(); // unlocks
    _lock_reason.clear();
}

void MainWindow::_take_new_event_lock(const QString& path) {
    // The old lock goes first, so that taking the same path again does not fail against our own
    // lock.
    _release_event_lock();
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Zero means that a lock never expires by age, however long the event stays open.
    lock->setStaleLockTime(0);
    // Does not wait. Afterwards either _event_lock is held or _lock_reason says why not, never
    // both.
    if (lock->tryLock(0))
        _event_lock = std::move(lock);
    else
        _lock_reason = tr("blocco non creabile: %1")
                           .arg(QDir::toNativeSeparators(path + QStringLiteral(".lock")));
}
