/*
 * Drives the weight stepper, the toggle cards and the decimal-point key filter as live widgets,
 * with simulated clicks, key presses and resizes. A ToggleCard holds a titled button and,
 * depending on its kind, a MultiplierControl, a plain spin box or nothing; value() and setValue()
 * work the same way over all of them. The typing tests depend on the default locale, which has to
 * be set before a widget is built. The font tests depend on layout, so they let the event loop run
 * before they measure.
 */
#include "criteria/dot_to_decimal_filter.h"
#include "criteria/multiplier_control.h"
#include "criteria/toggle_card.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <memory>

namespace {

// The default locale for the widgets made while it lives.
class LocaleScope {
public:
    // Create the scope before the widgets: a widget takes its locale when it is built, and a later
    // change of default does not reach one that already has it.
    explicit LocaleScope(const QString& name) { QLocale::setDefault(QLocale(name)); }
    // Puts back US English, not whatever was set before, so scopes do not nest. Being a
    // destructor, it also runs when a failing check returns early.
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// The inner line edit gives the text exactly as it stands in mid-typing, suffix included.
QLineEdit* line_edit_of(QDoubleSpinBox* spin) {
    return spin->findChild<QLineEdit*>();
}

// Types `keys` into a spin box over its whole value, as an operator does after selecting it.
void type_into(QDoubleSpinBox* spin, const QString& keys) {
    // A spin box's selectAll leaves the suffix out, so typing replaces the number and " km/h"
    // stays behind it.
    spin->selectAll();
    QTest::keyClicks(spin, keys);
}

} // namespace

// Each test builds its own widgets, so no value or font carries over from one to the next.
class tst_criteria_controls : public QObject {
    Q_OBJECT
private slots:
    void multiplier_layout();
    void multiplier_steps_data();
    void multiplier_steps();
    void multiplier_set_value_data();
    void multiplier_set_value();
    void card_kinds();
    void regularity_spin();
    void typed_point_data();
    void typed_point();
    void dot_filter_inserts_at_cursor();
    void fit_point_size();
    void fits_button_after_layout_and_resize();
    void fit_under_a_style_sheet_data();
    void fit_under_a_style_sheet();
};

void tst_criteria_controls::multiplier_layout() {
    MultiplierControl m;
    // With no argument the weight starts at 1.0, the neutral factor; the last check of this test
    // covers an explicit start value.
    QCOMPARE(m.value(), 1.0);
    QCOMPARE(m.spin->decimals(), 2);
    QCOMPARE(m.spin->singleStep(), 0.25);
    QCOMPARE(m.spin->minimum(), 0.25);
    QCOMPARE(m.spin->maximum(), 1.75);
    QCOMPARE(m.spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(m.spin->width(), 80);
    QCOMPARE(m.spin->alignment(), Qt::AlignCenter);
    // Without wrapping, a step past either end stops there instead of jumping to the other end.
    QVERIFY(!m.spin->wrapping());
    // The filter's separator follows the locale the control was built under, here one that uses a
    // point.
    QCOMPARE(m.dot_filter->dec, QStringLiteral("."));
    for (QPushButton* b : {m.btn_minus, m.btn_plus}) {
        QCOMPARE(b->objectName(), QStringLiteral("pmBtn"));
        // Equal minimum and maximum sizes pin the buttons at 32 x 32, whatever room the layout
        // has.
        QCOMPARE(b->minimumSize(), QSize(32, 32));
        QCOMPARE(b->maximumSize(), QSize(32, 32));
    }
    QCOMPARE(m.btn_minus->text(), QStringLiteral("-"));
    QCOMPARE(m.btn_plus->text(), QStringLiteral("+"));
    auto* layout = qobject_cast<QHBoxLayout*>(m.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    // Item order is what the operator sees from left to right: minus, value, plus.
    QCOMPARE(layout->itemAt(0)->widget(), m.btn_minus);
    QCOMPARE(layout->itemAt(1)->widget(), m.spin);
    QCOMPARE(layout->itemAt(2)->widget(), m.btn_plus);
    QCOMPARE(MultiplierControl(0.5).value(), 0.5);
}

void tst_criteria_controls::multiplier_steps_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("result");
    QTest::newRow("+ on 1.0") << 1.0 << "+" << 1 << 1.25;
    QTest::newRow("- on 1.0") << 1.0 << "-" << 1 << 0.75;
    QTest::newRow("+ on 1.75 stays") << 1.75 << "+" << 1 << 1.75;
    QTest::newRow("- on 0.25 stays") << 0.25 << "-" << 1 << 0.25;
    // Six steps of 0.25 lead from 0.25 to 1.75, so the last two of the eight presses must change
    // nothing.
    QTest::newRow("+ repeated from 0.25 stops at the top") << 0.25 << "+" << 8 << 1.75;
    // Six presses reach the bottom and three more follow; wrapping would show up as a value near
    // the top.
    QTest::newRow("- from 1.75 does not wrap") << 1.75 << "-" << 9 << 0.25;
    // 1.6 + 0.25 = 1.85 lies above the range, so the step lands on 1.75 instead of being refused.
    QTest::newRow("+ on a typed 1.6 clamps") << 1.6 << "+" << 1 << 1.75;
    QTest::newRow("- on a typed 0.3 clamps") << 0.3 << "-" << 1 << 0.25;
    // A step adds or takes 0.25 from the value as it is and does not snap to quarters: 1.3 gives
    // 1.05.
    QTest::newRow("- on a typed 1.3") << 1.3 << "-" << 1 << 1.05;
}

void tst_criteria_controls::multiplier_steps() {
    QFETCH(double, start);
    QFETCH(QString, button);
    QFETCH(int, presses);
    QFETCH(double, result);
    MultiplierControl m(start);
    // The spy is attached after construction, so setting the start value is not counted as a
    // change.
    QSignalSpy changed(m.spin, &QDoubleSpinBox::valueChanged);
    QPushButton* b = button == u"+" ? m.btn_plus : m.btn_minus;
    for (int i = 0; i < presses; ++i)
        b->click();
    QCOMPARE(m.value(), result);
    // valueChanged must stay silent exactly when the value ends where it began, as in the two rows
    // that press against a limit.
    QCOMPARE(changed.isEmpty(), qFuzzyCompare(start, result));
}

// Stored values may lie outside what the control can show. They are clamped to 0.25 to 1.75 and
// rounded to two decimals, but not moved to a quarter step, so 1.01 stays 1.01.
void tst_criteria_controls::multiplier_set_value_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("stored 2.0 shows 1.75") << 2.0 << 1.75 << "1.75";
    QTest::newRow("below the range") << 0.0 << 0.25 << "0.25";
    QTest::newRow("rounded to two decimals") << 1.333 << 1.33 << "1.33";
    QTest::newRow("any two-decimal value") << 1.01 << 1.01 << "1.01";
    // The field pads to two decimals, unlike the summary text, which prints this weight as 1.
    QTest::newRow("1.0") << 1.0 << 1.0 << "1.00";
}

void tst_criteria_controls::multiplier_set_value() {
    QFETCH(double, value);
    QFETCH(double, shown);
    QFETCH(QString, text);
    MultiplierControl m;
    m.setValue(value);
    QCOMPARE(m.value(), shown);
    QCOMPARE(m.spin->text(), text);
    // A card of kind "mult" must clamp and round just as the bare control does, since it passes
    // the value on to one.
    ToggleCard card(QStringLiteral("CAP"), QStringLiteral("mult"));
    card.setValue(value);
    QCOMPARE(card.value(), shown);
}

void tst_criteria_controls::card_kinds() {
    ToggleCard mult(QStringLiteral("Accuracy"), QStringLiteral("mult"));
    QCOMPARE(mult.objectName(), QStringLiteral("card"));
    QCOMPARE(mult.button->text(), QStringLiteral("Accuracy"));
    QCOMPARE(mult.button->objectName(), QStringLiteral("toggleBtn"));
    QVERIFY(mult.button->isCheckable());
    QVERIFY(!mult.button->isChecked());
    QCOMPARE(mult.button->minimumSize(), QSize(160, 150));
    QCOMPARE(mult.button->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(mult.button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    auto* control = qobject_cast<MultiplierControl*>(mult.control);
    QVERIFY(control);
    QCOMPARE(mult.value_spin(), control->spin);
    // The argument is a fallback for cards without a value. This card has a control, so the 0.0 is
    // ignored and the control's 1.0 comes back.
    QCOMPARE(mult.value(0.0), 1.0);
    auto* layout = qobject_cast<QVBoxLayout*>(mult.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(8, 8, 8, 8));
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->itemAt(0)->widget(), mult.button);
    QCOMPARE(layout->itemAt(0)->alignment(), Qt::AlignHCenter);
    QCOMPARE(layout->itemAt(1)->widget(), mult.control);
    QCOMPARE(layout->itemAt(1)->alignment(), Qt::AlignHCenter);

    // An unknown kind makes a card with a button alone. Its control and value_spin() are null, so
    // callers must check before using them; value() returns its fallback, 1.0 if none is given.
    ToggleCard plain(QStringLiteral("X"), QStringLiteral("other"));
    QVERIFY(!plain.control);
    QVERIFY(!plain.value_spin());
    QCOMPARE(plain.value(), 1.0);
    QCOMPARE(plain.value(0.0), 0.0);
    plain.setValue(1.5); // nothing to set, nothing breaks
    QCOMPARE(plain.layout()->count(), 1);

    // Disabling a card disables its button and its control with it.
    mult.setEnabled(false);
    QVERIFY(!mult.button->isEnabled());
    QVERIFY(!control->spin->isEnabled());
    QVERIFY(!control->btn_plus->isEnabled());
}

void tst_criteria_controls::regularity_spin() {
    ToggleCard card(QStringLiteral("Regularity"), QStringLiteral("regularity"));
    // For this kind the control is the spin box itself, without step buttons around it, and the
    // dot filter belongs to the card.
    auto* spin = qobject_cast<QDoubleSpinBox*>(card.control);
    QVERIFY(spin);
    QCOMPARE(card.value_spin(), spin);
    QCOMPARE(spin->value(), 24.5);
    QCOMPARE(spin->text(), QStringLiteral("24.50 km/h"));
    QCOMPARE(spin->suffix(), QStringLiteral(" km/h"));
    QCOMPARE(spin->minimum(), 0.0);
    QCOMPARE(spin->maximum(), 30.0);
    QCOMPARE(spin->singleStep(), 0.25);
    QCOMPARE(spin->decimals(), 2);
    QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(spin->width(), 120);
    QVERIFY(card.dot_filter);
    // Out-of-range speeds are clamped, not refused: 45 becomes 30 and -3 becomes 0.
    card.setValue(45);
    QCOMPARE(spin->text(), QStringLiteral("30.00 km/h"));
    QCOMPARE(card.value(), 30.0);
    card.setValue(-3);
    QCOMPARE(card.value(), 0.0);
}

// The text column holds what the field shows while still being edited, so "1,3" is not yet padded
// to "1,30". The value column shows that the number is already taken over, without Enter or a
// change of focus.
void tst_criteria_controls::typed_point_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("it weight: . becomes ,") << "it_IT"
                                            << "mult"
                                            << "1.3"
                                            << "1,3" << 1.3;
    QTest::newRow("it weight: , typed as is") << "it_IT"
                                              << "mult"
                                              << "1,3"
                                              << "1,3" << 1.3;
    QTest::newRow("it regularity: . becomes ,") << "it_IT"
                                                << "regularity"
                                                << "12.5"
                                                << "12,5 km/h" << 12.5;
    QTest::newRow("en weight: . stays .") << "en_US"
                                          << "mult"
                                          << "1.3"
                                          << "1.3" << 1.3;
    QTest::newRow("en regularity: . stays .") << "en_US"
                                              << "regularity"
                                              << "12.5"
                                              << "12.5 km/h" << 12.5;
    // "1" is accepted and the point becomes a comma, but the 9 would make 1,9, above the maximum
    // of 1.75, so that key is dropped and the value stays at 1.0.
    QTest::newRow("it weight out of range refused") << "it_IT"
                                                    << "mult"
                                                    << "1.9"
                                                    << "1," << 1.0;
}

void tst_criteria_controls::typed_point() {
    QFETCH(QString, locale);
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(double, value);
    // Must come before the card, whose spin box and filter both take their separator from the
    // default locale on construction.
    const LocaleScope scope(locale);
    ToggleCard card(QStringLiteral("Card"), kind);
    card.show();
    QDoubleSpinBox* spin = card.value_spin();
    // The filter sits on the card for "regularity" and inside the MultiplierControl for "mult", so
    // the test looks in whichever place has it.
    QCOMPARE(card.dot_filter ? card.dot_filter->dec
                             : qobject_cast<MultiplierControl*>(card.control)->dot_filter->dec,
             QLocale(locale).decimalPoint());
    type_into(spin, keys);
    QCOMPARE(line_edit_of(spin)->text(), text);
    QCOMPARE(spin->value(), value);
}

void tst_criteria_controls::dot_filter_inserts_at_cursor() {
    QLineEdit le(QStringLiteral("1234"));
    // The filter attaches itself to the field it is given: no installEventFilter call is needed
    // for le, unlike the second field further down.
    DotToDecimalFilter filter(&le, QStringLiteral(","));
    le.setCursorPosition(2);
    QTest::keyClick(&le, Qt::Key_Period);
    QCOMPARE(le.text(), QStringLiteral("12,34"));
    // The cursor moves past the inserted separator, from 2 to 3, so the next digit typed lands
    // after it.
    QCOMPARE(le.cursorPosition(), 3);

    // A selection is not replaced: the separator goes in at the cursor.
    le.setText(QStringLiteral("99"));
    // Selecting from 0 over two characters leaves the cursor at 2, the end of the text, which is
    // why the comma follows "99".
    le.setSelection(0, 2);
    QTest::keyClick(&le, Qt::Key_Period);
    QCOMPARE(le.text(), QStringLiteral("99,"));

    // Other keys, a typed "," included, reach the field unchanged.
    le.setText(QStringLiteral("5"));
    QTest::keyClicks(&le, QStringLiteral(",x"));
    QCOMPARE(le.text(), QStringLiteral("5,x"));

    // Another field is not watched.
    QLineEdit other;
    // The filter now receives this field's events as well, but it compares the target with its own
    // field and must let the point through unchanged.
    other.installEventFilter(&filter);
    QTest::keyClick(&other, Qt::Key_Period);
    QCOMPARE(other.text(), QStringLiteral("."));
}

void tst_criteria_controls::fit_point_size() {
    const QFont font = QApplication::font();
    // An independent statement of the rule under test: the bold title must leave 24 pixels free in
    // width and in height.
    auto fits = [&](const QString& title, const QSize& size, int pt) {
        QFont f = font;
        f.setBold(true);
        f.setPointSize(pt);
        const QFontMetrics fm(f);
        return fm.horizontalAdvance(title) <= size.width() - 24 &&
               fm.height() <= size.height() - 24;
    };
    const QSize minimum(220, 150);
    // The search runs from 12 to 56 on the smallest card button.
    QCOMPARE(ToggleCard::fit_point_size(font, QStringLiteral("I"), minimum), 56);
    // Sixty wide letters do not fit at any size in the range, so the lower limit is returned
    // although the title overflows.
    QCOMPARE(ToggleCard::fit_point_size(font, QString(60, u'W'), minimum), 12);
    // A tiny button still searches up to 22 points, and never goes below 12.
    QCOMPARE(ToggleCard::fit_point_size(font, QStringLiteral("I"), QSize(5, 5)), 12);

    for (const QString& title : {QStringLiteral("Accuracy"), QStringLiteral("Speed Limits"),
                                 QStringLiteral("Regularity"), QStringLiteral("CAP")}) {
        for (const QSize& size : {minimum, QSize(300, 150), QSize(160, 150)}) {
            // Checks that the result is the largest size that fits: pt fits and pt + 1 does not.
            // The limits are exempt, because 12 is returned even when it is too big and 56 even
            // when more would fit.
            const int pt = ToggleCard::fit_point_size(font, title, size);
            QVERIFY2(pt >= 12 && pt <= 56, qPrintable(title));
            if (pt > 12)
                QVERIFY2(fits(title, size, pt), qPrintable(title));
            if (pt < 56)
                QVERIFY2(!fits(title, size, pt + 1), qPrintable(title));
        }
    }
}

void tst_criteria_controls::fits_button_after_layout_and_resize() {
    auto card =
        std::make_unique<ToggleCard>(QStringLiteral("Speed Limits"), QStringLiteral("mult"));
    const int before = card->button->font().pointSize();
    card->resize(260, 230);
    card->show();
    // Recomputes the size from the button's present font, text and dimensions, so it turns true
    // only once the font has caught up with the layout.
    auto fitted = [&] {
        return card->button->font().bold() &&
               card->button->font().pointSize() == ToggleCard::fit_point_size(card->button->font(),
                                                                              card->button->text(),
                                                                              card->button->size());
    };
    // Showing the card only starts the layout; the button's final size and the refit arrive
    // through events, hence the wait.
    QVERIFY(QTest::qWaitFor(fitted));
    QVERIFY(card->button->font().pointSize() != before);
    const int small = card->button->font().pointSize();
    // Every resize of the card fits the title again to the button's new size.
    card->button->setMinimumSize(600, 300);
    card->resize(700, 360);
    // Waits only for the new width. The fit is then checked without another wait, so the font must
    // change together with the button's size.
    QVERIFY(QTest::qWaitFor([&] { return card->button->width() >= 600; }));
    QVERIFY(fitted());
    QVERIFY(card->button->font().pointSize() > small);
}

void tst_criteria_controls::fit_under_a_style_sheet_data() {
    // The second column tells the test which outcome to expect, as it does not read the sheet
    // itself.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("sheet_sets_size");
    QTest::newRow("sheet sets the size")
        << QStringLiteral("QPushButton#toggleBtn { font-weight: bold; font-size: 18pt; }") << true;
    QTest::newRow("sheet sets the colours only")
        << QStringLiteral("QPushButton#toggleBtn { background: #3a3a3a; color: #e6e6e6; }")
        << false;
}

// A sheet that sets the title's size keeps it; any other sheet leaves the title fitted.
void tst_criteria_controls::fit_under_a_style_sheet() {
    QFETCH(QString, sheet);
    QFETCH(bool, sheet_sets_size);
    QWidget host;
    host.setStyleSheet(sheet);
    // The sheet is already on the host, so the card is styled from the start. The host owns the
    // card and deletes it.
    auto* card = new ToggleCard(QStringLiteral("CAP"), QStringLiteral("mult"), &host);
    card->resize(260, 230);
    host.resize(300, 260);
    host.show();
    const auto fitted = [&] {
        return card->button->font().pointSize() == ToggleCard::fit_point_size(card->button->font(),
                                                                              card->button->text(),
                                                                              card->button->size());
    };
    if (sheet_sets_size) {
        // Gives any pending refit its chance to run, so that 18 afterwards means the sheet's size
        // was left alone and not that nothing had happened yet.
        QCoreApplication::processEvents();
        QCOMPARE(card->button->font().pointSize(), 18);
        // The host has no layout, so the card really takes this size. A resize is what triggers
        // refitting, and the sheet's 18 points must survive it too.
        card->resize(400, 300);
        QCoreApplication::processEvents();
        QCOMPARE(card->button->font().pointSize(), 18);
    } else {
        QVERIFY(QTest::qWaitFor(fitted));
        // A short title such as "CAP" has room for far more than 18 points, which sets this
        // outcome clearly apart from the fixed size in the other row.
        QVERIFY(card->button->font().pointSize() > 18);
    }
    // Holds for both rows: the first sheet asks for bold, while under the second, which sets only
    // colours, the weight has to come from the card.
    QVERIFY(card->button->font().bold());
}

TQ_TEST_MAIN(tst_criteria_controls)
#include "tst_criteria_controls.moc"
