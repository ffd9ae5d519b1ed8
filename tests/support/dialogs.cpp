/*
 * Answers modal dialogs from inside the event loop, so a test can arm an answer and then make the
 * call that blocks in the dialog. One poller looks for an active modal widget and hands it to a
 * callback; the other functions supply callbacks for file dialogs and message boxes. Arming has to
 * come before the dialog opens. A shared generation counter cancels pollers still waiting.
 */
#include "support/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace tq::test {

namespace {
// Answerers armed before the last `forget_pending_answers` give up.
int answer_generation = 0;
} // namespace

void forget_pending_answers() {
    ++answer_generation;
}

void answer_next_modal(std::function<void(QWidget*)> answer, int timeout_ms) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    // Copied when armed: a poller armed at generation 0 finds 1 after a forget call and quits at
    // its next tick.
    const int generation = answer_generation;
    *poll = [answer, clock, poll, timeout_ms, generation]() {
        if (generation != answer_generation) {
            *poll = nullptr;
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
            *poll = nullptr; // break the self-reference
            return;
        }
        // Checked after the modal lookup, so a dialog found on a late tick is still answered.
        if (clock->elapsed() > timeout_ms) {
            *poll = nullptr;
            return;
        }
        // Re-armed only while nothing was found, so the answer runs at most once.
        QTimer::singleShot(10, [poll] {
            if (*poll)
                (*poll)();
        });
    };
    // The zero delay puts the first look off until an event loop runs, which may be the dialog's
    // own.
    QTimer::singleShot(0, [poll] {
        if (*poll)
            (*poll)();
    });
}

void answer_next_file_dialog(const QString& path) {
    answer_next_modal([path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            // Closing an unexpected modal ends its loop, so the test goes on instead of blocking.
            w->close();
            return;
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog::accept() is protected; through the base class it is callable and still
        // dispatches virtually.
        static_cast<QDialog*>(dialog)->accept();
    });
}

void answer_confirmation_then_save(const QString& path) {
    answer_next_modal([path](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            // Armed before the click, because the click may open the file dialog and not return
            // until that closes.
            answer_next_file_dialog(path);
            box->button(QMessageBox::Ok)->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        }
    });
}

void answer_next_message_box(const QString& button, SeenBox* seen) {
    answer_next_modal([button, seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            w->close();
            return;
        }
        // Recorded before any click, while the box is still open; `seen` must outlive the wait.
        if (seen) {
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->seen = true;
        }
        for (QAbstractButton* b : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(b);
            const bool by_role = (button == u"ok" && (role == QMessageBox::AcceptRole ||
                                                      role == QMessageBox::YesRole)) ||
                                 (button == u"cancel" &&
                                  (role == QMessageBox::RejectRole || role == QMessageBox::NoRole));
            // Mnemonic marks are dropped from a copy of the text, so "&Save" matches "Save"; case
            // still counts.
            if (by_role || b->text().remove(u'&') == button) {
                b->click();
                return;
            }
        }
        box->reject();
    });
}

} // namespace tq::test
