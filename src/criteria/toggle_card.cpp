/*
 * Combines a toggle button with an optional value control and keeps the button's title as large as
 * fits. value_spin hides whether the control is a MultiplierControl or a bare spin box, and the
 * value methods work through it. A stored value that the spin box would alter is written in a
 * label that takes the control's place until the next setValue. The font is fitted again after a
 * resize, a new title and the first turn of the event loop.
 */
#include "criteria/toggle_card.h"

#include "criteria/criteria.h"
#include "criteria/dot_to_decimal_filter.h"
#include "criteria/multiplier_control.h"

#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

ToggleCard::ToggleCard(const QString& title, const QString& kind, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("card"));
    button = new QPushButton(title, this);
    button->setObjectName(QStringLiteral("toggleBtn"));
    button->setCheckable(true);
    button->setMinimumSize(160, 150);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    if (kind == u"mult") {
        control = new MultiplierControl(1.0, this);
    } else if (kind == u"regularity") {
        auto* spin = new QDoubleSpinBox(this);
        spin->setSuffix(QStringLiteral(" km/h"));
        spin->setDecimals(2);
        spin->setRange(0.0, 30.0);
        spin->setSingleStep(0.25);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setValue(24.5);
        spin->setFixedWidth(120);
        // The spin box's own accessor for its line edit is protected, so the edit is looked up
        // among its children.
        dot_filter =
            new DotToDecimalFilter(spin->findChild<QLineEdit*>(), QLocale().decimalPoint(), this);
        control = spin;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    if (control) {
        layout->addWidget(control, 0, Qt::AlignHCenter);
        stored_value = new QLabel(this);
        stored_value->setObjectName(QStringLiteral("storedValue"));
        stored_value->setTextFormat(Qt::PlainText);
        stored_value->hide();
        layout->addWidget(stored_value, 0, Qt::AlignHCenter);
    }

    // The button has its laid-out size only once the event loop has run.
    QTimer::singleShot(0, this, [this] { _fit_button_font(); });
}

// qobject_cast gives null for a null control, so a card without one needs no separate check.
QDoubleSpinBox* ToggleCard::value_spin() const {
    if (auto* mult = qobject_cast<MultiplierControl*>(control))
        return mult->spin;
    return qobject_cast<QDoubleSpinBox*>(control);
}

double ToggleCard::value(double fallback) const {
    QDoubleSpinBox* spin = value_spin();
    return spin ? spin->value() : fallback;
}

void ToggleCard::setValue(double v) {
    QDoubleSpinBox* spin = value_spin();
    if (!spin)
        return;
    spin->setValue(v);
    stored_value->hide();
    control->show();
}

// setValue clamps and rounds first, and the exact comparison then tells whether anything was lost.
// On the km/h spin box 24.5 stays in the control, 24.333 becomes 24.33 and is written out, and 35
// becomes 30 and is written out with the range note.
void ToggleCard::show_stored_value(double v) {
    setValue(v);
    QDoubleSpinBox* spin = value_spin();
    if (!spin || spin->value() == v)
        return;
    // Written as a negated test so that NaN, for which both comparisons are false, counts as
    // outside.
    const bool outside = !(v >= spin->minimum() && v <= spin->maximum());
    QString text = general_number(v);
    if (!spin->suffix().isEmpty())
        text += spin->suffix();
    else
        text.prepend(u'x');
    if (outside)
        text = tr("%1 (fuori intervallo)").arg(text);
    stored_value->setText(text);
    control->hide();
    stored_value->show();
}

// Binary search, relying on text growing with its point size. A 220 by 150 button leaves 196 by
// 126, so hi is 56 and the first size tried is 34; if it fits, the search goes on from 35,
// otherwise up to 33.
int ToggleCard::fit_point_size(const QFont& font, const QString& title, const QSize& button_size) {
    const int w = std::max(10, button_size.width() - 24);
    const int h = std::max(10, button_size.height() - 24);
    int lo = 12;
    int hi = std::max(22, static_cast<int>(h * 0.45));
    int best = lo;
    QFont f = font;
    f.setBold(true);
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        f.setPointSize(mid);
        const QFontMetrics fm(f);
        if (fm.horizontalAdvance(title) <= w && fm.height() <= h) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void ToggleCard::set_title(const QString& title) {
    button->setText(title);
    _fit_button_font();
}

void ToggleCard::_fit_button_font() {
    const QString title = button->text();
    if (title.isEmpty())
        return;
    QFont f = button->font();
    f.setBold(true);
    // A style sheet that sets the button's font size (the station's does) wins over any size
    // given to the button itself. A size is searched for only when one given here shows: each
    // size tried loads a font of its own, the costliest step of showing the window.
    QFont other = f;
    // The probe differs from the present size, so reading it back shows whether a size given here
    // takes effect: from 14 it sets 15, and a button still reporting 14 is ruled by its style
    // sheet. pointSize is -1 for a font sized in pixels, hence the max.
    other.setPointSize(std::max(1, f.pointSize()) + 1);
    button->setFont(other);
    if (button->font().pointSize() != other.pointSize())
        return;
    f.setPointSize(fit_point_size(f, title, button->size()));
    button->setFont(f);
}

void ToggleCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _fit_button_font();
}
