#include "app/main_window.h"

#include "app/interface_language.h"
#include "help/instructions.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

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
            // The operator's ✕ does what Ctrl+F1 does: hides it and keeps it hidden.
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

// The floating instruction window: never modal, never activated, never taking the keyboard
// focus, so a scanner typing into SCAN keeps going while it is up. It comes up at the right
// edge of `room` (the part of the screen below the station's tabs, so that no tab is hidden
// behind it); its text scrolls when it is taller than that room, and wherever it is moved the
// window, frame and close button included, stays inside the screen's available area.
class InstructionBox : public QWidget {
public:
    InstructionBox(QWidget* parent, std::function<QRect()> room, std::function<void()> on_close)
        : QWidget(parent, Qt::Tool), _room(std::move(room)), _text(new QLabel),
          _scroll(new QScrollArea(this)) {
        setObjectName(QStringLiteral("instructionBox"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        _text->setObjectName(QStringLiteral("instructionText"));
        _text->setTextFormat(Qt::RichText);
        _text->setWordWrap(true);
        _text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        _text->setContentsMargins(TEXT_MARGIN, TEXT_MARGIN, TEXT_MARGIN, TEXT_MARGIN);
        _scroll->setObjectName(QStringLiteral("instructionScroll"));
        _scroll->setWidget(_text);
        _scroll->setWidgetResizable(true);
        _scroll->setFrameShape(QFrame::NoFrame);
        _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(_scroll);
        for (QWidget* child : findChildren<QWidget*>())
            child->setFocusPolicy(Qt::NoFocus);
        installEventFilter(new KeyboardReturner(std::move(on_close), this));
    }

    void show_text(const QString& title, const QString& text) {
        setWindowTitle(title);
        _text->setText(text);
        _fit();
        show();
        raise(); // over the station's window even when it came up before the window did
        // The window manager's frame is known only once the window is up.
        QTimer::singleShot(0, this, [this] { _fit(); });
    }

protected:
    bool event(QEvent* event) override {
        const bool done = QWidget::event(event);
        if (event->type() == QEvent::Move && isVisible() && !_fitting)
            _fit();
        return done;
    }

private:
    static constexpr int TEXT_WIDTH = 500;
    static constexpr int TEXT_MARGIN = 12;

    // Room left around the window by its frame: the real one once the window manager has
    // framed it, a generous guess before.
    QMargins _frame() const {
        const QRect frame = frameGeometry();
        const QRect inner = geometry();
        if (isVisible() && frame != inner)
            return {inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom()};
        return {8, 40, 8, 8};
    }

    void _fit() {
        const QScreen* screen =
            parentWidget() ? parentWidget()->window()->screen() : this->screen();
        if (!screen)
            return;
        _fitting = true;
        const QRect whole = screen->availableGeometry();
        QRect room = _room ? _room().intersected(whole) : whole;
        if (room.height() < whole.height() / 2)
            room = whole;
        const QMargins frame = _frame();
        const QSize most = room.size().shrunkBy(frame);
        const int bar = _scroll->verticalScrollBar()->sizeHint().width();
        const int width = std::min(TEXT_WIDTH + bar, most.width());
        const int text_height = _text->heightForWidth(width - bar);
        const int height =
            std::min(text_height > 0 ? text_height : _text->sizeHint().height(), most.height());
        resize(width, height);
        const QSize outer = QSize(width, height).grownBy(frame);
        // Where the operator moved it, it stays; else it goes (again) to its corner, which
        // moves when the station's window is laid out anew.
        const bool moved_by_hand = isVisible() && frameGeometry().topLeft() != _placed;
        QPoint at = moved_by_hand ? frameGeometry().topLeft()
                                  : QPoint(room.right() + 1 - outer.width(), room.top());
        at.setX(std::clamp(at.x(), whole.left(), whole.right() + 1 - outer.width()));
        at.setY(std::clamp(at.y(), whole.top(), whole.bottom() + 1 - outer.height()));
        if (!isVisible() || at != frameGeometry().topLeft())
            move(at);
        _placed = at;
        _fitting = false;
    }

    std::function<QRect()> _room;
    QLabel* _text;
    QScrollArea* _scroll;
    QPoint _placed; // where the window was put last
    bool _fitting = false;
};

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
    // With no language chosen only F1 and the menu's entry show the pop-up, in the language
    // of the interface (or of the system), without choosing it.
    QString lang = _instructions_lang;
    if (!is_instruction_language(lang)) {
        if (!force)
            return;
        lang = instruction_fallback_language(interface_language());
    }
    if (!_instr_popup_enabled)
        return;
    if (!force && _instr_last_tab == idx)
        return;
    _instr_last_tab = idx;
    const QString text = instruction_text(lang, tabs->tabText(idx));
    if (text.isEmpty())
        return;

    if (!_instr_box)
        _instr_box = new InstructionBox(
            this,
            [this] {
                // Below the tabs, over the pages: the tabs stay in view and can be clicked.
                const QRect bar(tabs->tabBar()->mapToGlobal(QPoint()), tabs->tabBar()->size());
                const QRect screen = this->screen()->availableGeometry();
                return QRect(QPoint(screen.left(), bar.bottom() + 1), screen.bottomRight());
            },
            [this] { _instr_popup_hide(); });
    const QPointer<QWidget> had_focus = QApplication::focusWidget();
    static_cast<InstructionBox*>(_instr_box)->show_text(instruction_window_title(lang), text);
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
    box.setWindowTitle(tr("Check for update"));
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("Installed version: %1\n\nTo see if a newer version is available, open the "
                   "official page.\nIndirizzo: %2")
                    .arg(QString::fromLatin1(APP_VERSION), page.toString()));
    QPushButton* open_page = box.addButton(tr("Open page"), QMessageBox::AcceptRole);
    box.addButton(tr("Close"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == open_page)
        QDesktopServices::openUrl(page);
}
