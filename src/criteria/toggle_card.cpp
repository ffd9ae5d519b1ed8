#include "criteria/toggle_card.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QVBoxLayout>

ToggleCard::ToggleCard(const QString& title, const QString& kind, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("card"));
    button = new QPushButton(title);
    button->setCheckable(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(button);
    if (kind == u"mult" || kind == u"regularity") {
        auto* spin = new QDoubleSpinBox;
        spin->setValue(kind == u"regularity" ? 24.5 : 1.0);
        control = spin;
        layout->addWidget(spin);
    }
}

QDoubleSpinBox* ToggleCard::value_spin() const {
    return qobject_cast<QDoubleSpinBox*>(control);
}

double ToggleCard::value(double fallback) const {
    QDoubleSpinBox* spin = value_spin();
    return spin ? spin->value() : fallback;
}

void ToggleCard::setValue(double v) {
    if (QDoubleSpinBox* spin = value_spin())
        spin->setValue(v);
}
