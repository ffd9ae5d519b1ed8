/*
 * Builds a row of two buttons around a spin box, which holds the only copy of the value. The
 * buttons and setValue both go through the spin, so its range applies to each change, and value()
 * reads back what the spin kept.
 */
#include "criteria/multiplier_control.h"

#include "criteria/dot_to_decimal_filter.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

MultiplierControl::MultiplierControl(double value, QWidget* parent) : QWidget(parent) {
    spin = new QDoubleSpinBox(this);
    spin->setDecimals(2);
    spin->setSingleStep(0.25);
    spin->setRange(0.25, 1.75);
    // A start value outside the range is clamped here: 2.0 becomes 1.75.
    spin->setValue(value);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setFixedWidth(80);
    spin->setAlignment(Qt::AlignCenter);
    dot_filter =
        new DotToDecimalFilter(spin->findChild<QLineEdit*>(), QLocale().decimalPoint(), this);

    btn_minus = new QPushButton(QStringLiteral("-"), this);
    btn_plus = new QPushButton(QStringLiteral("+"), this);
    for (QPushButton* b : {btn_minus, btn_plus}) {
        b->setObjectName(QStringLiteral("pmBtn"));
        b->setFixedSize(32, 32);
    }
    // stepBy clamps at the ends of the range: the spin does not wrap.
    connect(btn_minus, &QPushButton::clicked, spin, [this] { spin->stepBy(-1); });
    // The step counts from the current value, not from a multiple of 0.25: 1.10 goes to 1.35, and
    // 1.60 stops at 1.75.
    connect(btn_plus, &QPushButton::clicked, spin, [this] { spin->stepBy(1); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(btn_minus);
    layout->addWidget(spin);
    layout->addWidget(btn_plus);
}

double MultiplierControl::value() const {
    return spin->value();
}

void MultiplierControl::setValue(double v) {
    spin->setValue(v);
}
