#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tq::test {

// Answers the next modal dialog: once a modal widget is up, `answer` is called with it
// (from the event loop, while the dialog's own loop runs). Gives up after `timeout_ms`.
void answer_next_modal(std::function<void(QWidget* dialog)> answer, int timeout_ms = 5000);

// Every answerer still waiting gives up (call between tests, so none answers a later dialog).
void forget_pending_answers();

// Answers the next file dialog with `path` (an empty path cancels it).
void answer_next_file_dialog(const QString& path);

// CRITERIA's FINISH: confirms the criteria (when asked) and answers the save dialog with
// `path` (an empty path cancels it).
void answer_confirmation_then_save(const QString& path);

// Presses the button with `text` (or the standard button role "ok"/"cancel") on the next
// message box, and remembers its title and text.
struct SeenBox {
    QString title;
    QString text;
    bool seen = false;
};
void answer_next_message_box(const QString& button, SeenBox* seen = nullptr);

} // namespace tq::test
