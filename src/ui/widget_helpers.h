#pragma once

#include <QLineEdit>

class QString;
class QWidget;

// Re-evaluates a widget's style after one of its dynamic properties changed.
void repolish(QWidget* widget);

// Sets the `required` property of a field and restyles it at once.
void set_required(QWidget* field, bool required);

// A modal warning over `parent` with one OK button, its text shown as plain text.
void show_warning(QWidget* parent, const QString& title, const QString& text);

// Sets a widget's own sheet only when it differs from the one it has: the same sheet again
// would only make the widget polish itself once more, with the same look.
void set_style_sheet_once(QWidget* widget, const QString& sheet);

// A line edit that, while it is not being edited, shows a text too long for its room cut at
// the end with "…" and the whole text as its tool tip; a text that fits is drawn as by any
// line edit. What it holds is always the whole text.
class ElidingLineEdit : public QLineEdit {
public:
    explicit ElidingLineEdit(QWidget* parent = nullptr);
    explicit ElidingLineEdit(const QString& text, QWidget* parent = nullptr);

    // The text as drawn now: the whole text, or its beginning and "…".
    QString shown_text() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool _editing() const;
    QRect _text_room() const;
    void _update_tip();
    QString _tip_for;
};
