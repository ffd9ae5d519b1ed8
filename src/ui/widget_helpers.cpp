/*
 * Restyles widgets after a property change, shows plain-text warnings and implements a line edit
 * that cuts long text. In that line edit, `shown_text` decides between whole and cut text from the
 * focus, the read-only state and the width given by `_text_room`. Both `paintEvent` and
 * `_update_tip` ask it, so drawing and tool tip follow one decision.
 */
#include "ui/widget_helpers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void set_required(QWidget* field, bool required) {
    field->setProperty("required", required);
    repolish(field);
}

void set_style_sheet_once(QWidget* widget, const QString& sheet) {
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

ElidingLineEdit::ElidingLineEdit(QWidget* parent) : ElidingLineEdit(QString(), parent) {}

ElidingLineEdit::ElidingLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // A text passed to the constructor is set before this connection exists; its tip comes with a
    // later event such as Polish or Show.
    connect(this, &QLineEdit::textChanged, this, [this] { _update_tip(); });
}

bool ElidingLineEdit::_editing() const {
    return hasFocus() && !isReadOnly();
}

QRect ElidingLineEdit::_text_room() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // QLineEdit keeps 2 pixels across and 1 up and down inside its text margins.
    return contents.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
}

QString ElidingLineEdit::shown_text() const {
    if (_editing() || echoMode() != QLineEdit::Normal)
        return displayText();
    return fontMetrics().elidedText(text(), Qt::ElideRight, _text_room().width());
}

void ElidingLineEdit::_update_tip() {
    // Only a tip this field set is taken back; one given by its owner stays.
    const QString shown = shown_text();
    if (shown != text() && !text().isEmpty()) {
        if (toolTip() != text()) {
            setToolTip(text());
            _tip_for = text();
        }
    } else if (!_tip_for.isEmpty() && toolTip() == _tip_for) {
        setToolTip(QString());
        _tip_for.clear();
    }
}

bool ElidingLineEdit::event(QEvent* event) {
    // The base class goes first, so the tip is worked out from the state it leaves. Setting a tip
    // sends an event of its own, which falls to `default` and so does not recurse.
    const bool handled = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ReadOnlyChange:
    case QEvent::Show:
        _update_tip();
        break;
    default:
        break;
    }
    return handled;
}

void ElidingLineEdit::paintEvent(QPaintEvent* event) {
    const QString shown = shown_text();
    // `elidedText` returns a fitting text unchanged, so this branch covers it as well as editing,
    // where the cursor and selection need the base painting.
    if (shown == displayText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // As QLineEdit paints its frame and a text, with the text cut at its end.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect room = _text_room();
    // The line is centred on the room's height as QLineEdit centres it.
    const QFontMetrics metrics = fontMetrics();
    // With a room 20 high and a font 15 high, the offset is (20 - 15 + 1) / 2 = 3.
    const QRect line(room.left(), room.top() + (room.height() - metrics.height() + 1) / 2,
                     room.width(), metrics.height());
    // Only the horizontal alignment is passed, since `line` already fixes the vertical place.
    painter.drawText(line, int(Qt::Alignment(alignment() & Qt::AlignHorizontal_Mask)), shown);
}

void show_warning(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // By default a message box guesses the format, and a text that looks like HTML would be
    // rendered as such.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
