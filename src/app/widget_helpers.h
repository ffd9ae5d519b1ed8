#pragma once

class QWidget;

// Re-evaluates a widget's style after one of its dynamic properties changed.
void repolish(QWidget* widget);

// Sets the `required` property of a field and restyles it at once.
void set_required(QWidget* field, bool required);
