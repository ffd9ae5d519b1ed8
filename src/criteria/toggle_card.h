#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QPushButton;

// One criteria card: a big toggle button and, under it, its value control.
class ToggleCard : public QWidget {
    Q_OBJECT
public:
    // kind: "mult" (a weight control), "regularity" (the km/h spin) or anything else (none).
    ToggleCard(const QString& title, const QString& kind, QWidget* parent = nullptr);

    QPushButton* button = nullptr;
    QWidget* control = nullptr;

    // The spin box behind the control (the weight's or the speed's), or null.
    QDoubleSpinBox* value_spin() const;
    // The control's value (weight or speed), `fallback` without a control.
    double value(double fallback = 1.0) const;
    void setValue(double v);
};
