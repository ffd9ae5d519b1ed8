/*
 * Lets a style sheet follow a widget's state: a property is stored first, then the widget is
 * unpolished, polished and repainted so property selectors match afresh.
 */
#include "app/widget_helpers.h"

#include <QString>
#include <QStyle>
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
