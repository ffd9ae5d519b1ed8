#pragma once

#include <QWidget>

class DotToDecimalFilter;
class QDoubleSpinBox;
class QPushButton;

// The weight of one criterion: "-", a two-decimal spin (0.25 to 1.75), "+". The buttons move
// the weight by 0.25 and stop at the ends; any two-decimal value in range may be typed. Its
// change notification is `spin`'s valueChanged.
class MultiplierControl : public QWidget {
    Q_OBJECT
public:
    explicit MultiplierControl(double value = 1.0, QWidget* parent = nullptr);

    QDoubleSpinBox* spin = nullptr;
    DotToDecimalFilter* dot_filter = nullptr;
    QPushButton* btn_minus = nullptr;
    QPushButton* btn_plus = nullptr;

    double value() const;
    // Clamped to the range and rounded to two decimals by the spin.
    void setValue(double v);
};
