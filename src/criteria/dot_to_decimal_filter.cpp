/*
 * Replaces a matching key press with a direct edit of the line edit's text and consumes it, while
 * every other event passes on unchanged.
 */
#include "criteria/dot_to_decimal_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

DotToDecimalFilter::DotToDecimalFilter(QLineEdit* line_edit, const QString& decimal_char,
                                       QObject* parent)
    : QObject(parent), le(line_edit), dec(decimal_char) {
    le->installEventFilter(this);
    if (QWidget* proxy = le->focusProxy())
        proxy->installEventFilter(this);
}

bool DotToDecimalFilter::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (obj != le && obj != le->focusProxy()))
        return false;
    if (static_cast<QKeyEvent*>(event)->text() != u".")
        return false;
    // A selection is not replaced: the separator goes in at the cursor.
    const int p = le->cursorPosition();
    const QString t = le->text();
    le->setText(t.left(p) + dec + t.mid(p));
    // setText moves the cursor to the end, hence this step: with a comma as separator, "12" with
    // the cursor at 1 becomes "1,2" with it at 2.
    le->setCursorPosition(p + 1);
    return true;
}
