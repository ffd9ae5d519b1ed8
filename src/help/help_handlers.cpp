#include "app/main_window.h"

#include "help/instructions.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

const QString UPDATE_URL_KEY = QStringLiteral("update_url");
const QString DEFAULT_UPDATE_URL = QStringLiteral("https://tqranking.example/");

// Keeps the keyboard with the main window when the window system activates the box all the
// same (some platforms activate every new window, and later than the step that returns the
// focus after showing): keys that reach the box go on to the main window's focus widget, and
// the activation is handed back on the next turn.
// Its title-bar close button does what Ctrl+F1 does (`on_close`).
class KeyboardReturner : public QObject {
public:
    KeyboardReturner(std::function<void()> on_close, QObject* parent)
        : QObject(parent), _on_close(std::move(on_close)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* box = static_cast<QWidget*>(watched);
        QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (!owner)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::Close:
            // A message box without buttons refuses to close; the operator's ✕ hides it.
            event->ignore();
            if (_on_close)
                QTimer::singleShot(0, this, _on_close);
            return true;
        case QEvent::WindowActivate: {
            const QPointer<QWidget> window = owner;
            QTimer::singleShot(0, window, [window] {
                if (window && window->isVisible() && !window->isActiveWindow())
                    window->activateWindow();
            });
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (QWidget* target = owner->focusWidget()) {
                const auto* key = static_cast<QKeyEvent*>(event);
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(),
                               key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(target, &copy);
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _on_close;
};

// The floating instruction box: never modal, never activated, never taking the keyboard
// focus, so a scanner typing into SCAN keeps going while it is up.
QMessageBox* make_instruction_box(QWidget* parent, std::function<void()> on_close) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("instructionBox"));
    box->setTextFormat(Qt::RichText);
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::NoButton);
    box->setWindowModality(Qt::NonModal);
    box->setModal(false);
    box->setWindowFlags((box->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : box->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(new KeyboardReturner(std::move(on_close), box));
    return box;
}

// The product page of the update notice: the setting when it is an http or https address
// with a host, else the default. Anything else (a script, a local file, a program's desktop
// entry) would be handed to the desktop as it is.
QUrl update_page_url(const QSettings& settings) {
    const QUrl url(settings.value(UPDATE_URL_KEY, DEFAULT_UPDATE_URL).toString().trimmed(),
                   QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl(DEFAULT_UPDATE_URL);
}

} // namespace

void MainWindow::_instr_popup_show() {
    _instr_popup_enabled = true;
    settings.setValue(QStringLiteral("instr_popup_enabled"), QStringLiteral("1"));
    _maybe_show_instructions(tabs->currentIndex(), true);
}

void MainWindow::_instr_popup_hide() {
    _instr_popup_enabled = false;
    settings.setValue(QStringLiteral("instr_popup_enabled"), QStringLiteral("0"));
    _instr_last_tab.reset();
    if (_instr_box)
        _instr_box->hide();
}

void MainWindow::_on_instr_lang(const QString& code, bool checked) {
    if (checked) {
        const std::pair<QAction*, QString> entries[] = {{act_instr_it, QStringLiteral("it")},
                                                        {act_instr_es, QStringLiteral("es")},
                                                        {act_instr_en, QStringLiteral("en")}};
        for (const auto& [action, other] : entries) {
            if (other != code && action->isChecked()) {
                const QSignalBlocker block(action);
                action->setChecked(false);
            }
        }
        _instructions_lang = code;
        settings.setValue(QStringLiteral("instr_lang"), code);
        _maybe_show_instructions(tabs->currentIndex(), true);
        return;
    }
    // A box that is up stays up with its text.
    if (code == _instructions_lang) {
        _instructions_lang.clear();
        settings.setValue(QStringLiteral("instr_lang"), QString());
        _instr_last_tab.reset();
    }
}

void MainWindow::_maybe_show_instructions(int idx, bool force) {
    if (!is_instruction_language(_instructions_lang) || !_instr_popup_enabled)
        return;
    if (!force && _instr_last_tab == idx)
        return;
    _instr_last_tab = idx;
    const QString text = instruction_text(_instructions_lang, tabs->tabText(idx));
    if (text.isEmpty())
        return;

    if (!_instr_box)
        _instr_box = make_instruction_box(this, [this] { _instr_popup_hide(); });
    const QPointer<QWidget> had_focus = QApplication::focusWidget();
    _instr_box->setWindowTitle(instruction_window_title(_instructions_lang));
    _instr_box->setText(text);
    _instr_box->show();
    if (had_focus) {
        // Some window systems activate a new window whatever it asks for; the focus goes
        // back once the showing has been handled.
        QTimer::singleShot(0, this, [had_focus] {
            if (!had_focus)
                return;
            QWidget* window = had_focus->window();
            if (window && !window->isActiveWindow())
                window->activateWindow();
            had_focus->setFocus(Qt::OtherFocusReason);
        });
    }
}

void MainWindow::check_for_update() {
    const QUrl page = update_page_url(settings);
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Check for update"));
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("Installed version: ") + QString::fromLatin1(APP_VERSION) +
                QStringLiteral("\n\nTo see if a newer version is available, open the official "
                               "page.\nIndirizzo: ") +
                page.toString());
    QPushButton* open_page = box.addButton(QStringLiteral("Open page"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Close"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == open_page)
        QDesktopServices::openUrl(page);
}
