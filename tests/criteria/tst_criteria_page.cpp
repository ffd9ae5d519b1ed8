/*
 * Drives a complete MainWindow through its CRITERIA page by toggles, clicks and keys, then checks
 * three things: what the page shows, what the window reads from it, and what arrives on the TRIAL
 * page. Each test builds its own window and looks its controls up through criteria_widgets, so no
 * widget state passes between tests. The helpers at the top bring TRIAL to a known count and known
 * names and take snapshots of the nine fields, which the tests compare before and after an action.
 * Tests that rely on keyboard focus must show and activate the window first. Menus and modal
 * dialogs block the caller, so whatever answers them has to be in place before the action that
 * opens them.
 */
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/multiplier_control.h"
#include "criteria/toggle_card.h"
#include "support/dialogs.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// Answers pop-up menus while it lives: records each one's entries and picks `choice` (an
// empty choice dismisses the menu).
class MenuAnswerer {
public:
    // Polls for an open menu every 5 ms. A menu run modally holds the test inside a nested event
    // loop where timer ticks still arrive, so the answerer has to exist before the press that
    // opens the menu.
    explicit MenuAnswerer(const QString& choice) {
        timer_.setInterval(5);
        // The connection has timer_ as its sender and ends with it, so the captured this is not
        // used after the answerer is gone.
        QObject::connect(&timer_, &QTimer::timeout, [this, choice] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Null both when no popup is open and when the open popup is not a menu; such a popup
            // is left alone.
            if (!menu)
                return;
            QStringList entries;
            QAction* pick = nullptr;
            // Entries are matched on their exact text. The check for an empty choice comes first
            // because a separator has empty text too and would otherwise be picked when the menu
            // is meant to be dismissed.
            for (QAction* a : menu->actions()) {
                entries << a->text();
                if (!choice.isEmpty() && a->text() == choice)
                    pick = a;
            }
            // Recorded before any key is sent and whether or not the choice was found. A menu that
            // stayed open would be recorded again at the next tick, so a test comparing this list
            // also notices that.
            menus << entries;
            if (pick) {
                // Return triggers the active action, so the wanted entry has to be made active
                // first.
                menu->setActiveAction(pick);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                // Reached for an empty choice and also when the wanted entry is not in the menu,
                // so that an unexpected menu is closed instead of blocking the test.
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        timer_.start();
    }
    // One element for each menu answered, in order of appearance; still empty when no menu was
    // seen.
    QList<QStringList> menus;

private:
    QTimer timer_;
};

// Recognises an active field by the colour in its own style sheet. The text must match the page's
// spelling exactly: if the page changes its colour, this has to follow, or active_fields comes
// back empty.
bool is_active_style(const QLineEdit* edit) {
    return edit->styleSheet().contains(QStringLiteral("#00e060"));
}

// Gives 0-based indexes in ascending order, so three active fields read as {0, 1, 2}. It indexes
// nine fields without checking the size, which editor_widgets pins.
QList<int> active_fields(const MainWindow& w) {
    QList<int> active;
    for (int i = 0; i < 9; ++i) {
        if (is_active_style(criteria_widgets(w).trial_name_edits[i]))
            active << i;
    }
    return active;
}

// Takes the real text and not the placeholder, so a field that displays "Obst.name" counts as an
// empty string here.
QStringList field_texts(const MainWindow& w) {
    QStringList texts;
    for (const QLineEdit* e : criteria_widgets(w).trial_name_edits)
        texts << e->text();
    return texts;
}

// The order is first, second and third attempt, knocked down, reverse. The lists of labels, maxima
// and values in editor_widgets are matched to it by position.
QList<QSpinBox*> setup_spins(const MainWindow& w) {
    return {criteria_widgets(w).trial_p1, criteria_widgets(w).trial_p2,
            criteria_widgets(w).trial_p3, criteria_widgets(w).trial_kd,
            criteria_widgets(w).trial_rv};
}

// Window activation is asynchronous, hence the wait. Without an active window
// QApplication::focusWidget() stays null and leaving a field does not end its editing.
void show_active(MainWindow& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// TRIAL on and `n` fields active, reached by clicking the fields one after the other; the
// active fields are then named "A", "B", ….
void trial_on_with(MainWindow& w, int n) {
    // On a new window this activates field 0 alone, which is why the loop starts at 1. A click
    // adds a field only if it directly follows the last active one, so the clicks must go in
    // ascending order: for n = 4 they hit indexes 1, 2 and 3. Expects a window whose N is still 1.
    criteria_widgets(w).card_trial->button->setChecked(true);
    for (int i = 1; i < n; ++i)
        QTest::mouseClick(criteria_widgets(w).trial_name_edits[i], Qt::LeftButton);
    QCOMPARE(w.page_criteria->active_obstacles(), n);
    for (int i = 0; i < n; ++i)
        criteria_widgets(w).trial_name_edits[i]->setText(QString(QChar(u'A' + i)));
}

// The name trial_on_with gives to field i, so name_of(2) is "C". The two expressions must change
// together, or the expected texts in click_rules no longer match.
QString name_of(int i) {
    return QString(QChar(u'A' + i));
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot with a matching _data
// function once for each row of its table. Because Q_OBJECT stands in a .cpp file, the generated
// .moc has to be included at the end of it.
class tst_criteria_page : public QObject {
    Q_OBJECT
private slots:
    void page_frame();
    void editor_widgets();
    void initial_state();
    void reads_criteria_from_cards();
    void italian_weights_read_with_a_point();
    void trial_toggle_on_off_on();
    void click_rules_data();
    void click_rules();
    void click_selects_without_placing_the_cursor();
    void no_standard_context_menu();
    void locked_editor_ignores_clicks();
    void reads_trial_setup();
    void push_reaches_trial_page();
    void teardown_with_focus_in_a_name_field();
    void apply_trial_setup_data();
    void apply_trial_setup();
    void summary_from_page();
    void confirm_dialog_data();
    void confirm_dialog();
};

// Pins the page's outer layout by index: 0 the row of cards, 1 a fixed gap, 2 the TRIAL title, 3
// the name grid, 4 the points title, 5 the row of setup boxes, 6 the buttons. The final count of 7
// makes an added item fail here, even one placed at the end.
void tst_criteria_page::page_frame() {
    MainWindow w;
    // The cast gives null for any other kind of layout; the QVERIFY after it ends the test before
    // the pointer is used. The same pattern is repeated for the nested layouts.
    auto* layout = qobject_cast<QVBoxLayout*>(w.page_criteria->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(24, 24, 24, 24));
    QCOMPARE(layout->spacing(), 24);

    auto* cards = qobject_cast<QHBoxLayout*>(layout->itemAt(0)->layout());
    QVERIFY(cards);
    QCOMPARE(cards->spacing(), 36);
    const QList<ToggleCard*> expected = {
        criteria_widgets(w).card_accuracy, criteria_widgets(w).card_cap,
        criteria_widgets(w).card_speed, criteria_widgets(w).card_regularity,
        criteria_widgets(w).card_trial};
    const QStringList titles = {"Accuracy", "CAP", "Speed Limits", "Regularity", "TRIAL"};
    QCOMPARE(cards->count(), 5);
    for (int i = 0; i < 5; ++i) {
        ToggleCard* card = expected[i];
        QCOMPARE(cards->itemAt(i)->widget(), card);
        QCOMPARE(card->button->text(), titles[i]);
        QCOMPARE(card->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(card->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(card->button->minimumSize(), QSize(220, 150));
        // Regularity is the one card whose control is not a weight: its value is an average speed,
        // which is also why its weight reads as a fixed 1.0 in reads_criteria_from_cards.
        const bool weight = card != criteria_widgets(w).card_regularity;
        QCOMPARE(qobject_cast<MultiplierControl*>(card->control) != nullptr, weight);
    }
    QCOMPARE(layout->itemAt(1)->spacerItem()->sizeHint().height(), 12);
    QCOMPARE(layout->itemAt(2)->widget(), criteria_widgets(w).lbl_trial_title);
    QCOMPARE(layout->itemAt(2)->alignment(), Qt::AlignHCenter);
    // Each name field sits in a cell of the grid with the label that marks a stored name it
    // cannot show.
    QCOMPARE(layout->itemAt(3)->widget(),
             criteria_widgets(w).trial_name_edits[0]->parentWidget()->parentWidget());
    QCOMPARE(layout->itemAt(4)->widget(), criteria_widgets(w).lbl_pp_title);
    // One parent up from the spin box is its own cell, shared with its label; two up is the widget
    // that holds the cells and sits in the page's layout.
    QCOMPARE(layout->itemAt(5)->widget(),
             criteria_widgets(w).trial_p1->parentWidget()->parentWidget());
    for (int i = 2; i <= 5; ++i)
        QCOMPARE(layout->itemAt(i)->alignment(), Qt::AlignHCenter);

    auto* buttons = qobject_cast<QHBoxLayout*>(layout->itemAt(6)->layout());
    QVERIFY(buttons);
    QCOMPARE(buttons->itemAt(0)->widget(), criteria_widgets(w).sim_btn);
    QVERIFY(buttons->itemAt(1)->spacerItem());
    QCOMPARE(buttons->itemAt(2)->widget(), criteria_widgets(w).ok_btn);
    QCOMPARE(criteria_widgets(w).sim_btn->text(), QStringLiteral("SIM"));
    QCOMPARE(criteria_widgets(w).sim_btn->objectName(), QStringLiteral("simBtn"));
    QVERIFY(criteria_widgets(w).sim_btn->isCheckable());
    QCOMPARE(criteria_widgets(w).sim_btn->minimumSize(), QSize(220, 80));
    QCOMPARE(criteria_widgets(w).ok_btn->text(), QStringLiteral("FINISH"));
    QCOMPARE(criteria_widgets(w).ok_btn->objectName(), QStringLiteral("okBtn"));
    QCOMPARE(criteria_widgets(w).ok_btn->minimumSize(), QSize(220, 80));
    QCOMPARE(layout->count(), 7);

    // N is kept in a spin box that is never shown.
    QCOMPARE(criteria_widgets(w).trial_n_spin->minimum(), 1);
    // The range matches the nine name fields. N cannot be 0, so "TRIAL is off" has to be told by
    // active_obstacles(), not by this box.
    QCOMPARE(criteria_widgets(w).trial_n_spin->maximum(), 9);
    // A child of a hidden window is not visible in any case, so the check below means something
    // only once the window is on screen.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!criteria_widgets(w).trial_n_spin->isVisible());
}

void tst_criteria_page::editor_widgets() {
    MainWindow w;
    QCOMPARE(criteria_widgets(w).lbl_trial_title->text(), QStringLiteral("TRIAL"));
    QCOMPARE(criteria_widgets(w).lbl_pp_title->text(), QStringLiteral("Points & Penalty"));
    QCOMPARE(criteria_widgets(w).lbl_trial_title->alignment(), Qt::AlignCenter);
    QCOMPARE(criteria_widgets(w).lbl_pp_title->alignment(), Qt::AlignCenter);

    // Checked before the fields are indexed, since the rest of the test and active_fields rely on
    // there being nine.
    QCOMPARE(criteria_widgets(w).trial_name_edits.size(), 9);
    auto* grid = qobject_cast<QGridLayout*>(
        criteria_widgets(w).trial_name_edits[0]->parentWidget()->parentWidget()->layout());
    QVERIFY(grid);
    QCOMPARE(grid->horizontalSpacing(), 12);
    QCOMPARE(grid->verticalSpacing(), 10);
    for (int i = 0; i < 9; ++i) {
        QLineEdit* e = criteria_widgets(w).trial_name_edits[i];
        int row = -1, column = -1, rows = 0, columns = 0;
        // The grid holds the cell and not the line edit, so the cell is what gets looked up.
        // Fields run row by row, three to a row: i = 5 is expected at row 1, column 2.
        grid->getItemPosition(grid->indexOf(e->parentWidget()), &row, &column, &rows, &columns);
        QCOMPARE(row, i / 3);
        QCOMPARE(column, i % 3);
        QCOMPARE(e->objectName(), QStringLiteral("obstName"));
        // This limit is what cuts long names in reads_trial_setup and apply_trial_setup.
        QCOMPARE(e->maxLength(), 12);
        QCOMPARE(e->alignment(), Qt::AlignCenter);
        QCOMPARE(e->placeholderText(), QStringLiteral("Obst.name"));
        // 170 wide; the window's style sheet sets the height (its minimum with the padding).
        QCOMPARE(e->minimumWidth(), 170);
        QCOMPARE(e->maximumWidth(), 170);
    }

    const QStringList labels = {"1ª attempt", "2ª attempt", "3ª attempt", "Knocked Down",
                                "Reverse"};
    // With the minimum of 0 these are the bounds the boxes clamp to: reads_trial_setup sets 1500
    // and 60 and gets 999 and 50 back.
    const QList<int> maxima = {999, 999, 999, 50, 50};
    // The same starting numbers are expected on the TRIAL page in initial_state, so a changed
    // default has to be changed in both tests.
    const QList<int> values = {100, 60, 20, 1, 3};
    const QList<QSpinBox*> spins = setup_spins(w);
    for (int i = 0; i < 5; ++i) {
        QSpinBox* spin = spins[i];
        QCOMPARE(spin->objectName(), QStringLiteral("hdrSpin"));
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), maxima[i]);
        QCOMPARE(spin->value(), values[i]);
        QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(spin->alignment(), Qt::AlignCenter);
        // At most 112 wide; the window's style sheet sets the minimum.
        QCOMPARE(spin->maximumWidth(), 112);
        // The search covers just this box's cell. If the five boxes shared one parent, it would
        // find the same first label each time and the comparison of texts would fail.
        auto* label = spin->parentWidget()->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), labels[i]);
        QCOMPARE(label->objectName(), QStringLiteral("trialLabel"));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    }
}

void tst_criteria_page::initial_state() {
    MainWindow w;
    for (ToggleCard* card : {criteria_widgets(w).card_accuracy, criteria_widgets(w).card_cap,
                             criteria_widgets(w).card_speed, criteria_widgets(w).card_regularity,
                             criteria_widgets(w).card_trial}) {
        QVERIFY(card->isEnabled());
        QVERIFY(!card->button->isChecked());
    }
    // The average speed in km/h before anyone edits it; summary_from_page expects the same number
    // in its text.
    QCOMPARE(criteria_widgets(w).card_regularity->value(), 24.5);
    QVERIFY(criteria_widgets(w).lbl_trial_title->styleSheet().contains(QStringLiteral("#999")));
    QVERIFY(criteria_widgets(w).lbl_trial_title->styleSheet().contains(QStringLiteral("26pt")));
    QVERIFY(criteria_widgets(w).lbl_pp_title->styleSheet().contains(QStringLiteral("#999")));
    QVERIFY(criteria_widgets(w).lbl_pp_title->styleSheet().contains(QStringLiteral("20pt")));
    for (QSpinBox* spin : setup_spins(w))
        QVERIFY(!spin->isEnabled());
    for (const QLineEdit* e : criteria_widgets(w).trial_name_edits) {
        QVERIFY(e->isReadOnly());
        QVERIFY(e->styleSheet().contains(QStringLiteral("#d0d0d0")));
        QVERIFY(e->text().isEmpty());
    }
    // N is already 1 while no obstacle is active. The spin box remembers the count to use when
    // TRIAL is switched on, whereas active_obstacles() is 0 as long as TRIAL is off.
    QCOMPARE(criteria_widgets(w).trial_n_spin->value(), 1);
    QCOMPARE(w.page_criteria->active_obstacles(), 0);

    // The TRIAL page starts from the editor's values.
    QCOMPARE(trial_widgets(w).p1->value(), 100);
    QCOMPARE(trial_widgets(w).p2->value(), 60);
    QCOMPARE(trial_widgets(w).p3->value(), 20);
    QCOMPARE(trial_widgets(w).kd_penalty->value(), 1);
    QCOMPARE(trial_widgets(w).rv_penalty->value(), 3);
    QCOMPARE(w.page_trial->setup().n, 1);
    // The TRIAL page has nine names although N is 1, because an empty field is passed on under the
    // default name for its position.
    QCOMPARE(w.page_trial->read_setup().second,
             QStringList({"1 Obst.", "2 Obst.", "3 Obst.", "4 Obst.", "5 Obst.", "6 Obst.",
                          "7 Obst.", "8 Obst.", "9 Obst."}));
}

// Mixes cards that are on and off to show that a weight is read whatever the toggle says: Accuracy
// and TRIAL stay off and still report 1.5 and 1.75.
void tst_criteria_page::reads_criteria_from_cards() {
    MainWindow w;
    criteria_widgets(w).card_accuracy->setValue(1.5);
    criteria_widgets(w).card_cap->button->setChecked(true);
    criteria_widgets(w).card_cap->setValue(0.25);
    criteria_widgets(w).card_speed->button->setChecked(true);
    criteria_widgets(w).card_regularity->button->setChecked(true);
    // Above what the card accepts: 45 is read back as 30.0 in the expected text below.
    criteria_widgets(w).card_regularity->setValue(45);
    criteria_widgets(w).card_trial->setValue(1.75);
    const QStringList before = field_texts(w);
    const json criteria = w._read_criteria_from_ui();
    // Compares the dumped text, so the order of the keys and the form of the numbers count as
    // well, for example 1.0 for a whole weight.
    QCOMPARE(criteria.dump(),
             std::string(R"({"accuracy":{"enabled":false,"weight":1.5},)"
                         R"("cap":{"enabled":true,"weight":0.25},)"
                         R"("speed":{"enabled":true,"weight":1.0},)"
                         R"("regularity":{"enabled":true,"weight":1.0,"avg_kmh":30.0},)"
                         R"("trial":{"enabled":false,"weight":1.75,"n":1}})"));
    // Reading must not write to the page, for instance by filling empty fields with their default
    // names.
    QCOMPARE(field_texts(w), before);

    // N is read also while TRIAL is off: the last count chosen.
    trial_on_with(w, 4);
    criteria_widgets(w).card_trial->button->setChecked(false);
    QCOMPARE(w._read_criteria_from_ui()["trial"]["n"].get<int>(), 4);
}

void tst_criteria_page::italian_weights_read_with_a_point() {
    struct ItalianScope {
        // Widgets take the default locale when they are created, so this object has to come before
        // the window.
        ItalianScope() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
        // The default locale is global to the process. Doing this in a destructor sets English
        // again even when a failed comparison leaves the test early, so the tests that follow
        // still expect a decimal point.
        ~ItalianScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    } italian;
    auto w = std::make_unique<MainWindow>();
    show_active(*w);
    criteria_widgets(*w).card_accuracy->button->setChecked(true);
    QDoubleSpinBox* weight = criteria_widgets(*w).card_accuracy->value_spin();
    QCOMPARE(weight->text(), QStringLiteral("1,00"));
    // Selects the old "1,00" so that the typed number replaces it.
    weight->selectAll();
    QTest::keyClicks(weight, QStringLiteral("1.3"));
    // The typed point has become the locale's comma. The text is not padded to "1,30" because
    // editing has not ended yet.
    QCOMPARE(weight->text(), QStringLiteral("1,3"));

    criteria_widgets(*w).card_regularity->button->setChecked(true);
    QDoubleSpinBox* speed = criteria_widgets(*w).card_regularity->value_spin();
    speed->selectAll();
    QTest::keyClicks(speed, QStringLiteral("22.75"));
    QCOMPARE(speed->text(), QStringLiteral("22,75 km/h"));

    // No Enter is sent and the focus is not moved before this call, so the values have to come
    // from numbers still being edited.
    const json criteria = w->_read_criteria_from_ui();
    QCOMPARE(criteria["accuracy"]["weight"].get<double>(), 1.3);
    QCOMPARE(criteria["regularity"]["avg_kmh"].get<double>(), 22.75);
    const QString summary = w->_criteria_summary_text(QStringLiteral("T"), QStringLiteral("D"));
    // The summary writes its numbers with a point and without trailing zeros, even though the
    // boxes on screen show a comma.
    QVERIFY(summary.contains(QStringLiteral("  \u2713 Accuracy  (x1.3)\n")));
    QVERIFY(summary.contains(QStringLiteral("avg=22.75 km/h")));
}

void tst_criteria_page::trial_toggle_on_off_on() {
    MainWindow w;
    criteria_widgets(w).card_trial->button->setChecked(true);
    QVERIFY(criteria_widgets(w).lbl_trial_title->styleSheet().contains(QStringLiteral("#c00")));
    QVERIFY(criteria_widgets(w).lbl_pp_title->styleSheet().contains(QStringLiteral("#c00")));
    for (QSpinBox* spin : setup_spins(w))
        QVERIFY(spin->isEnabled());
    // N starts at 1, so switching on activates the first field alone and, as it is blank, gives it
    // its default name.
    QCOMPARE(active_fields(w), QList<int>{0});
    QCOMPARE(field_texts(w), QStringList({"1 Obst.", "", "", "", "", "", "", "", ""}));
    QVERIFY(!criteria_widgets(w).trial_name_edits[0]->isReadOnly());
    for (int i = 1; i < 9; ++i)
        QVERIFY(criteria_widgets(w).trial_name_edits[i]->isReadOnly());

    // Fields added by a click start empty. That differs from switching TRIAL on, which fills the
    // blank active ones, and the second half of this test depends on it.
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[1], Qt::LeftButton);
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[2], Qt::LeftButton);
    criteria_widgets(w).trial_name_edits[1]->setText(QStringLiteral("Guado"));
    // Spaces alone count as blank: they stay as typed while TRIAL goes off, and are replaced by "3
    // Obst." when it comes on again.
    criteria_widgets(w).trial_name_edits[2]->setText(QStringLiteral("   "));

    criteria_widgets(w).card_trial->button->setChecked(false);
    QVERIFY(criteria_widgets(w).lbl_trial_title->styleSheet().contains(QStringLiteral("#999")));
    for (QSpinBox* spin : setup_spins(w))
        QVERIFY(!spin->isEnabled());
    QCOMPARE(active_fields(w), QList<int>{});
    for (const QLineEdit* e : criteria_widgets(w).trial_name_edits)
        QVERIFY(e->isReadOnly());
    QCOMPARE(field_texts(w), QStringList({"1 Obst.", "Guado", "   ", "", "", "", "", "", ""}));
    QCOMPARE(w.page_criteria->active_obstacles(), 0);
    // Switching off does not reset the count: N stays 3 here and on the TRIAL page, while
    // active_obstacles() drops to 0.
    QCOMPARE(criteria_widgets(w).trial_n_spin->value(), 3);
    QCOMPARE(w.page_trial->setup().n, 3);

    // On again: the same N and names, the blank one filled with its default name.
    criteria_widgets(w).card_trial->button->setChecked(true);
    QCOMPARE(active_fields(w), QList<int>({0, 1, 2}));
    QCOMPARE(field_texts(w), QStringList({"1 Obst.", "Guado", "3 Obst.", "", "", "", "", "", ""}));
    QCOMPARE(w.page_criteria->active_obstacles(), 3);
}

// The rows spell out how a gesture changes N. A click on field N + 1 adds it, Ctrl-click or DELETE
// on field N removes it as long as N is above 1, and anything else leaves the count alone.
void tst_criteria_page::click_rules_data() {
    QTest::addColumn<int>("n_before");
    QTest::addColumn<int>("field"); // 1-based, as the operator counts
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("n_after");
    QTest::addColumn<QStringList>("menu"); // entries of the menu shown, empty: no menu

    const QStringList none;
    const QStringList del = {"DELETE"};
    QTest::newRow("N1 click 2: adds it") << 1 << 2 << "click" << 2 << none;
    // Field 4 is not the next one when N is 2; adding it would leave a gap at field 3, and the
    // active fields are always the first N.
    QTest::newRow("N2 click 4: nothing") << 2 << 4 << "click" << 2 << none;
    QTest::newRow("N3 click 2: focus only") << 3 << 2 << "click" << 3 << none;
    QTest::newRow("N8 click 9: adds the last") << 8 << 9 << "click" << 9 << none;
    QTest::newRow("N9 click 9: focus only") << 9 << 9 << "click" << 9 << none;
    QTest::newRow("N1 ctrl-click 1: stays 1") << 1 << 1 << "ctrl-click" << 1 << none;
    QTest::newRow("N3 ctrl-click 3: removes it") << 3 << 3 << "ctrl-click" << 2 << none;
    QTest::newRow("N3 ctrl-click 2: focus only") << 3 << 2 << "ctrl-click" << 3 << none;
    // Ctrl has an effect on the last active field alone. Field 4 is the next free one here, so it
    // is added as by a plain click.
    QTest::newRow("N3 ctrl-click 4: adds it") << 3 << 4 << "ctrl-click" << 4 << none;
    QTest::newRow("N9 ctrl-click 9: removes it") << 9 << 9 << "ctrl-click" << 8 << none;
    QTest::newRow("N5 DELETE on 5") << 5 << 5 << "DELETE" << 4 << del;
    QTest::newRow("N5 menu on 5 dismissed") << 5 << 5 << "dismiss" << 5 << del;
    QTest::newRow("N2 DELETE on 2") << 2 << 2 << "DELETE" << 1 << del;
    // The rows without a menu still ask for "DELETE", so if a menu did open its entry would be
    // picked and the count would be off as well as the menu list.
    QTest::newRow("N5 right-click 4: no menu") << 5 << 4 << "DELETE" << 5 << none;
    QTest::newRow("N5 right-click 6: no menu") << 5 << 6 << "DELETE" << 5 << none;
    QTest::newRow("N1 right-click 1: no menu") << 1 << 1 << "DELETE" << 1 << none;
}

void tst_criteria_page::click_rules() {
    QFETCH(int, n_before);
    QFETCH(int, field);
    QFETCH(QString, action);
    QFETCH(int, n_after);
    QFETCH(QStringList, menu);

    MainWindow w;
    show_active(w);
    trial_on_with(w, n_before);
    QLineEdit* edit = criteria_widgets(w).trial_name_edits[field - 1];

    // Created after trial_on_with, so it watches nothing but the gesture under test. "dismiss"
    // passes an empty choice, which sends Escape.
    MenuAnswerer answerer(action == u"DELETE" ? QStringLiteral("DELETE") : QString());
    if (action == u"click")
        QTest::mouseClick(edit, Qt::LeftButton);
    else if (action == u"ctrl-click")
        QTest::mouseClick(edit, Qt::LeftButton, Qt::ControlModifier);
    else {
        // Serves both "DELETE" and "dismiss": the gesture is the same right click, and the two
        // differ in what the answerer does.
        QTest::mousePress(edit, Qt::RightButton);
        QTest::mouseRelease(edit, Qt::RightButton);
    }
    // Expects exactly one menu with these entries, or none; a second menu would fail too.
    QCOMPARE(answerer.menus, menu.isEmpty() ? QList<QStringList>{} : QList<QStringList>{menu});

    // The count has to agree in three places: the page, its hidden spin box and the TRIAL page.
    QCOMPARE(w.page_criteria->active_obstacles(), n_after);
    QCOMPARE(criteria_widgets(w).trial_n_spin->value(), n_after);
    QCOMPARE(w.page_trial->setup().n, n_after);
    // Builds the expected state from the two counts. Going from 3 to 2 leaves "A", "B" and seven
    // empty texts; going from 1 to 2 leaves "A" and eight empty ones, as the new field has no text
    // yet.
    QList<int> active;
    QStringList texts;
    for (int i = 0; i < 9; ++i) {
        if (i < n_after)
            active << i;
        // A removed field is emptied; an added one starts empty.
        texts << (i < std::min(n_before, n_after) ? name_of(i) : QString());
    }
    QCOMPARE(active_fields(w), active);
    QCOMPARE(field_texts(w), texts);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(criteria_widgets(w).trial_name_edits[i]->isReadOnly(), i >= n_after);
    // Matches "click" and "ctrl-click" alike. The second condition drops fields that are not
    // active afterwards: one just removed, or one too far ahead to be added.
    if (action.contains(u"click") && field <= n_after) {
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->selectedText(), edit->text());
    }
    // A new field reads as its default name until one is typed.
    QCOMPARE(w._criteria_read_trial_setup().obstacle_names.value(n_after - 1),
             n_after > n_before ? default_obstacle_name(n_after - 1) : name_of(n_after - 1));
}

void tst_criteria_page::click_selects_without_placing_the_cursor() {
    MainWindow w;
    show_active(w);
    criteria_widgets(w).card_trial->button->setChecked(true);
    QLineEdit* first = criteria_widgets(w).trial_name_edits[0];
    first->setText(QStringLiteral("Guado lungo"));
    // Puts the cursor at the start with nothing selected, so a full selection afterwards can come
    // only from the click.
    first->setCursorPosition(0);
    first->deselect();
    // A press near the end of the text would place the cursor there; here it selects all.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 20, first->height() / 2));
    QCOMPARE(first->selectedText(), QStringLiteral("Guado lungo"));
    // A line edit normally selects one word on a double click, which would give half of this name.
    QTest::mouseDClick(first, Qt::LeftButton, {}, QPoint(30, first->height() / 2));
    QCOMPARE(first->selectedText(), QStringLiteral("Guado lungo"));
    QCOMPARE(w.page_criteria->active_obstacles(), 1);
}

void tst_criteria_page::no_standard_context_menu() {
    MainWindow w;
    show_active(w);
    trial_on_with(w, 3);
    // The field's own Cut/Copy/Paste menu would open (without blocking) on the context-menu
    // event that follows a right press; only the DELETE menu may show.
    for (int i : {1, 2}) {
        // Index 2 is the last active field, the one that has a DELETE menu, and index 1 is an
        // active field without one; neither may show the standard menu.
        QContextMenuEvent menu_event(
            QContextMenuEvent::Mouse, QPoint(5, 5),
            criteria_widgets(w).trial_name_edits[i]->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(criteria_widgets(w).trial_name_edits[i], &menu_event);
        QWidget* popup = QApplication::activePopupWidget();
        // Closed before the check, because a failing QVERIFY2 returns at once and would leave the
        // popup open for the following tests.
        if (popup)
            popup->close();
        QVERIFY2(!popup, qPrintable(QString::number(i)));
    }
    QCOMPARE(w.page_criteria->active_obstacles(), 3);
}

void tst_criteria_page::locked_editor_ignores_clicks() {
    MainWindow w;
    show_active(w);
    trial_on_with(w, 3);
    const TrialSetup setup = w._criteria_read_trial_setup();
    // The locked state has two parts, here and in apply_trial_setup: FINISH is disabled and the
    // last argument of the apply call is true.
    criteria_widgets(w).ok_btn->setEnabled(false);
    w._criteria_apply_trial_setup(setup.attempt_points, setup.obstacle_names, setup.kd_penalty,
                                  setup.rv_penalty, setup.n, true);
    const QStringList texts = field_texts(w);
    // A locked editor shows a name in all nine fields. Those past N come from the setup just read,
    // which had put default names in place of empty texts.
    QCOMPARE(texts, QStringList({"A", "B", "C", "4 Obst.", "5 Obst.", "6 Obst.", "7 Obst.",
                                 "8 Obst.", "9 Obst."}));
    // The active marking follows TRIAL and N and not the lock, so these three stay marked although
    // they are read-only.
    QCOMPARE(active_fields(w), QList<int>({0, 1, 2}));

    MenuAnswerer answerer(QStringLiteral("DELETE"));
    // With N = 3 each of these gestures would change the count in an unlocked editor: the click
    // adds field 4, Ctrl-click removes field 3, and the right click offers DELETE, which the
    // answerer would take.
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[3], Qt::LeftButton);
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[2], Qt::LeftButton, Qt::ControlModifier);
    QTest::mousePress(criteria_widgets(w).trial_name_edits[2], Qt::RightButton);
    QTest::mouseRelease(criteria_widgets(w).trial_name_edits[2], Qt::RightButton);
    QCOMPARE(answerer.menus, QList<QStringList>{});
    QCOMPARE(w.page_criteria->active_obstacles(), 3);
    QCOMPARE(field_texts(w), texts);
    for (const QLineEdit* e : criteria_widgets(w).trial_name_edits)
        QVERIFY(e->isReadOnly());
    for (QSpinBox* spin : setup_spins(w))
        QVERIFY(!spin->isEnabled());
    // The keys go straight to the widget, so it is the read-only flag that has to reject them, not
    // a lack of focus.
    QTest::keyClicks(criteria_widgets(w).trial_name_edits[0], QStringLiteral("xyz"));
    QCOMPARE(criteria_widgets(w).trial_name_edits[0]->text(), QStringLiteral("A"));
}

void tst_criteria_page::reads_trial_setup() {
    MainWindow w;
    show_active(w);
    trial_on_with(w, 4);
    criteria_widgets(w).trial_name_edits[0]->setText(QStringLiteral("  Guado  "));
    criteria_widgets(w).trial_name_edits[1]->setText(QStringLiteral("    "));
    criteria_widgets(w).trial_name_edits[2]->clear();
    // setText("D") left the cursor at the end, so the typed letters are appended until the limit
    // of 12 is reached: "D" plus the first eleven letters.
    QTest::keyClicks(criteria_widgets(w).trial_name_edits[3], QStringLiteral("ABCDEFGHIJKLMNOP"));
    QCOMPARE(criteria_widgets(w).trial_name_edits[3]->text(), QStringLiteral("DABCDEFGHIJK"));
    // Values out of range are clamped by the boxes: 1500 becomes 999, -4 becomes 0 and the 60
    // below becomes 50. The third attempt is left at its default of 20.
    criteria_widgets(w).trial_p1->setValue(1500);
    criteria_widgets(w).trial_p2->setValue(-4);
    criteria_widgets(w).trial_kd->setValue(60);
    criteria_widgets(w).trial_rv->setValue(7);

    const TrialSetup setup = w._criteria_read_trial_setup();
    QCOMPARE(setup.attempt_points, QList<int>({999, 0, 20}));
    // Names are trimmed, and a blank one takes the default for its position. The list has nine
    // entries although N is 4.
    QCOMPARE(setup.obstacle_names,
             QStringList({"Guado", "2 Obst.", "3 Obst.", "DABCDEFGHIJK", "5 Obst.", "6 Obst.",
                          "7 Obst.", "8 Obst.", "9 Obst."}));
    QCOMPARE(setup.kd_penalty, 50);
    QCOMPARE(setup.rv_penalty, 7);
    QCOMPARE(setup.n, 4);
}

void tst_criteria_page::push_reaches_trial_page() {
    MainWindow w;
    show_active(w);
    criteria_widgets(w).card_trial->button->setChecked(true);
    // The pushed penalties must arrive without valueChanged, so that code listening for an
    // operator's edit on the TRIAL page does not run. Both spies have to stay at zero.
    QSignalSpy kd_changed(trial_widgets(w).kd_penalty, &QSpinBox::valueChanged);
    QSignalSpy rv_changed(trial_widgets(w).rv_penalty, &QSpinBox::valueChanged);
    criteria_widgets(w).trial_p1->setValue(150);
    QCOMPARE(trial_widgets(w).p1->value(), 150);
    criteria_widgets(w).trial_p3->setValue(5);
    QCOMPARE(trial_widgets(w).p3->value(), 5);
    criteria_widgets(w).trial_kd->setValue(9);
    QCOMPARE(trial_widgets(w).kd_penalty->value(), 9);
    criteria_widgets(w).trial_rv->setValue(11);
    QCOMPARE(trial_widgets(w).rv_penalty->value(), 11);
    QCOMPARE(kd_changed.count(), 0);
    QCOMPARE(rv_changed.count(), 0);
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[1], Qt::LeftButton);
    QCOMPARE(w.page_trial->setup().n, 2);

    // A name goes over when its editing ends (Enter or leaving the field).
    QTest::keyClicks(criteria_widgets(w).trial_name_edits[1], QStringLiteral("  Guado "));
    QTest::keyClick(criteria_widgets(w).trial_name_edits[1], Qt::Key_Return);
    // The name arrives trimmed. The third entry lies past N = 2 and reads as its default.
    QCOMPARE(w.page_trial->read_setup().second.mid(0, 3),
             QStringList({"1 Obst.", "Guado", "3 Obst."}));
    // The click selects the whole text, so the typed name replaces "1 Obst." instead of being
    // added to it.
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[0], Qt::LeftButton);
    QTest::keyClicks(criteria_widgets(w).trial_name_edits[0], QStringLiteral("Rampa"));
    // Taking the focus away ends the editing without Enter; this works only because the window is
    // active.
    criteria_widgets(w).trial_p1->setFocus();
    QCOMPARE(w.page_trial->read_setup().second.value(0), QStringLiteral("Rampa"));
}

void tst_criteria_page::teardown_with_focus_in_a_name_field() {
    // Hiding the window on destruction takes the focus from the field, which ends its editing.
    auto w = std::make_unique<MainWindow>();
    show_active(*w);
    criteria_widgets(*w).card_trial->button->setChecked(true);
    QTest::mouseClick(criteria_widgets(*w).trial_name_edits[0], Qt::LeftButton);
    QTest::keyClicks(criteria_widgets(*w).trial_name_edits[0], QStringLiteral("Guado"));
    // The case depends on this: without the focus in the field, destroying the window would not
    // end any editing.
    QCOMPARE(QApplication::focusWidget(), criteria_widgets(*w).trial_name_edits[0]);
    // The end of editing is signalled while the window is being torn down, so what handles it runs
    // at that moment and has to cope with it. Getting past this line is the main result.
    w.reset();
    QVERIFY(!QApplication::focusWidget());
}

void tst_criteria_page::apply_trial_setup_data() {
    QTest::addColumn<bool>("trial_on");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("active");
    QTest::newRow("TRIAL on, locked") << true << true << 4 << QList<int>({0, 1, 2, 3});
    QTest::newRow("TRIAL on, not locked") << true << false << 2 << QList<int>({0, 1});
    QTest::newRow("TRIAL off, locked") << false << true << 4 << QList<int>{};
    // 12 is clamped to 9, so all the fields become active; in the next row 0 is clamped to 1 and
    // leaves the first one.
    QTest::newRow("count above 9") << true << true << 12 << QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8});
    QTest::newRow("count 0") << true << true << 0 << QList<int>({0});
}

void tst_criteria_page::apply_trial_setup() {
    QFETCH(bool, trial_on);
    QFETCH(bool, locked);
    QFETCH(int, n);
    QFETCH(QList<int>, active);
    MainWindow w;
    criteria_widgets(w).card_trial->button->setChecked(trial_on);
    criteria_widgets(w).ok_btn->setEnabled(!locked);
    // Passes three names for nine fields: an ordinary one, one longer than 12 characters and a
    // blank one. The missing six are expected to show their defaults.
    w._criteria_apply_trial_setup({10, 20, 30}, {"Guado", "ABCDEFGHIJKLMNOP", "  "}, 5, 7, n,
                                  locked);
    QCOMPARE(criteria_widgets(w).trial_n_spin->value(), std::clamp(n, 1, 9));
    QCOMPARE(criteria_widgets(w).trial_p1->value(), 10);
    QCOMPARE(criteria_widgets(w).trial_p2->value(), 20);
    QCOMPARE(criteria_widgets(w).trial_p3->value(), 30);
    QCOMPARE(criteria_widgets(w).trial_kd->value(), 5);
    QCOMPARE(criteria_widgets(w).trial_rv->value(), 7);
    // Whether the boxes are enabled goes by the lock in these rows, also after TRIAL was switched
    // on beforehand.
    for (QSpinBox* spin : setup_spins(w))
        QCOMPARE(spin->isEnabled(), !locked);
    // No push runs from here: the TRIAL page keeps its values until the caller pushes.
    QCOMPARE(trial_widgets(w).p1->value(), 100);
    QCOMPARE(trial_widgets(w).kd_penalty->value(), 1);
    QCOMPARE(active_fields(w), active);
    for (int i = 0; i < 9; ++i) {
        // A field can be edited only when the editor is unlocked and the field is among the active
        // ones; a locked active field keeps its marking but not its editing.
        const bool editable = !locked && active.contains(i);
        QCOMPARE(criteria_widgets(w).trial_name_edits[i]->isReadOnly(), !editable);
    }
    // The long name is cut to 12 characters, and the blank one is shown as given: defaults fill in
    // for missing names here, not for blank ones.
    QStringList texts = {"Guado",   "ABCDEFGHIJKL", "  ",      "4 Obst.", "5 Obst.",
                         "6 Obst.", "7 Obst.",      "8 Obst.", "9 Obst."};
    if (!locked && trial_on) {
        // An editable editor clears its inactive fields.
        for (int i = 0; i < 9; ++i)
            if (!active.contains(i))
                texts[i].clear();
    }
    QCOMPARE(field_texts(w), texts);
    // Field 3 holds two spaces or nothing, depending on the row, and reads as its default either
    // way.
    QCOMPARE(w._criteria_read_trial_setup().obstacle_names.value(2), QStringLiteral("3 Obst."));
}

void tst_criteria_page::summary_from_page() {
    MainWindow w;
    show_active(w);
    criteria_widgets(w).card_accuracy->button->setChecked(true);
    criteria_widgets(w).card_accuracy->setValue(1.25);
    criteria_widgets(w).card_speed->button->setChecked(true);
    criteria_widgets(w).card_regularity->button->setChecked(true);
    criteria_widgets(w).card_trial->button->setChecked(true);
    criteria_widgets(w).card_trial->setValue(0.75);
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[1], Qt::LeftButton);
    QTest::mouseClick(criteria_widgets(w).trial_name_edits[2], Qt::LeftButton);
    const QStringList before = field_texts(w);
    // A card that is off shows "(off)" in place of its weight. Fields 2 and 3 were added by clicks
    // and are still empty, so their names here are defaults supplied on reading.
    QCOMPARE(w._criteria_summary_text(QStringLiteral("Raduno"), QStringLiteral("021125")),
             QStringLiteral("EVENTO: Raduno\n"
                            "DATA:   021125\n"
                            "\n"
                            "CRITERIA (ON / peso):\n"
                            "  \u2713 Accuracy  (x1.25)\n"
                            "  \u00B7 CAP  (off)\n"
                            "  \u2713 Speed  (x1)\n"
                            "  \u2713 Regularity  (x1)   avg=24.5 km/h\n"
                            "  \u2713 Trial  (x0.75)\n"
                            "\n"
                            "TRIAL setup:\n"
                            "  Tentativi: 100 / 60 / 20\n"
                            "  Penalty KD/RV: 1 / 3\n"
                            "  N ostacoli: 3\n"
                            "  Nomi: 1 Obst., 2 Obst., 3 Obst."));
    // Building the summary must leave those empty fields empty on the page.
    QCOMPARE(field_texts(w), before);
}

void tst_criteria_page::confirm_dialog_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("window closed") << "close" << false;
}

void tst_criteria_page::confirm_dialog() {
    QFETCH(QString, answer);
    QFETCH(bool, confirmed);
    MainWindow w;
    criteria_widgets(w).card_cap->button->setChecked(true);
    // The tags would turn bold if the box read its text as rich text; they have to come through
    // literally in the details.
    const QString title = QStringLiteral("<b>Raduno</b>");
    const QString summary = w._criteria_summary_text(title, QStringLiteral("021125"));

    QMessageBox* seen = nullptr;
    QString window_title, text, details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    bool details_hidden = false;
    // Set up before the dialog is opened, because that call does not return until the dialog is
    // closed. The callback writes to the locals above by reference, and they outlive it.
    tq::test::answer_next_modal([&](QWidget* dialog) {
        seen = qobject_cast<QMessageBox*>(dialog);
        // Another kind of dialog is closed all the same, so the blocked call can return and the
        // QVERIFY on seen reports the failure.
        if (!seen) {
            dialog->close();
            return;
        }
        window_title = seen->windowTitle();
        text = seen->text();
        details = seen->detailedText();
        icon = seen->icon();
        buttons = seen->standardButtons();
        format = seen->textFormat();
        // QMessageBox puts its detailed text in a QTextEdit that stays hidden until the details
        // are asked for. A missing view leaves the flag false and so fails as well.
        const auto* details_view = seen->findChild<QTextEdit*>();
        details_hidden = details_view && !details_view->isVisible();
        if (answer == u"ok")
            seen->button(QMessageBox::Ok)->click();
        else if (answer == u"cancel")
            seen->button(QMessageBox::Cancel)->click();
        else if (answer == u"escape")
            QTest::keyClick(seen, Qt::Key_Escape);
        else
            seen->close();
    });
    // The callback runs inside this call. The box may no longer exist once it returns, so its
    // properties were copied earlier and the pointer is merely tested for null.
    QCOMPARE(w._criteria_confirm_dialog(title, QStringLiteral("021125")), confirmed);
    QVERIFY(seen);
    QCOMPARE(window_title, QStringLiteral("Conferma criteri"));
    QCOMPARE(text, QStringLiteral("Confermi il setup di CRITERIA?"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(details, summary);
    QVERIFY(details_hidden);
}

TQ_TEST_MAIN(tst_criteria_page)
#include "tst_criteria_page.moc"
