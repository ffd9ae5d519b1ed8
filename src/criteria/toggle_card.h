#pragma once

#include <QWidget>

class DotToDecimalFilter;
class QDoubleSpinBox;
class QFont;
class QLabel;
class QPushButton;

// One criteria card: a big toggle button (checked: the criterion counts) and, under it, its
// value control. The button's title is kept at the largest bold size that fits on one line,
// unless a style sheet sets the button's font size (then the sheet's size shows).
class ToggleCard : public QWidget {
    Q_OBJECT
public:
    // kind: "mult" (a MultiplierControl at 1.0), "regularity" (the km/h spin at 24.5) or
    // anything else (no control).
    ToggleCard(const QString& title, const QString& kind, QWidget* parent = nullptr);

    QPushButton* button = nullptr;
    QWidget* control = nullptr;
    DotToDecimalFilter* dot_filter = nullptr; // the regularity spin's; the weight's is its own

    // The spin box behind the control (the weight's or the speed's), or null.
    QDoubleSpinBox* value_spin() const;
    // The control's value (weight or speed), `fallback` without a control.
    double value(double fallback = 1.0) const;
    // Clamped to the control's range and rounded to two decimals; nothing without a control.
    void setValue(double v);
    // A value read from an event: in the control when it can show it exactly; otherwise
    // (outside the range, more than two decimals) written as it is in place of the control,
    // "(fuori intervallo)" after it when outside the range.
    void show_stored_value(double v);
    QLabel* stored_value = nullptr; // object name "storedValue"; shown only for such a value

    // The largest bold point size, searched from 12 to max(22, 45% of the inner height), at
    // which `title` fits on one line inside a button of `button_size`; 12 when none does.
    // A new title (another language), fitted at once.
    void set_title(const QString& title);
    static int fit_point_size(const QFont& font, const QString& title, const QSize& button_size);
    void _fit_button_font();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
