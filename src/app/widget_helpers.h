#pragma once

class QString;
class QWidget;

// Re-evaluates a widget's style after one of its dynamic properties changed.
void repolish(QWidget* widget);

// Sets the `required` property of a field and restyles it at once.
void set_required(QWidget* field, bool required);

// Sets a widget's own sheet only when it differs from the one it has: the same sheet again
// would only make the widget polish itself once more, with the same look.
void set_style_sheet_once(QWidget* widget, const QString& sheet);
