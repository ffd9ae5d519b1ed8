#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "ranking/ranking_page.h"
#include "support/test_env.h"
#include "trial/trial_page.h"
#include "trial/trial_widgets.h"
#include "ui/style.h"
#include "ui/widget_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Where a colour is read on a grabbed widget.
enum class Spot {
    Fill,   // inside the border, clear of text: the background
    Border, // the middle of the top edge
    Text,   // the centre of a label showing full blocks: the text colour
};

// A window carrying the station's sheet, with a tab page where the stand-ins live, as the
// real page widgets do.
struct Stage {
    // Held by value: the layout, the tabs and whatever is placed on the page are its descendants
    // and are deleted with it, so the raw pointers below own nothing.
    QWidget root;
    QTabWidget* tabs = nullptr;
    QWidget* page = nullptr;
    QGridLayout* grid = nullptr;
    // Count of widgets placed so far, from which place() works out the next free cell.
    int next = 0;

    Stage() {
        install_font_substitutes();
        root.setObjectName(QStringLiteral("root"));
        auto* layout = new QVBoxLayout(&root);
        tabs = new QTabWidget;
        page = new QWidget;
        grid = new QGridLayout(page);
        tabs->addTab(page, QStringLiteral("PAGE"));
        // The second tab stays unselected, which gives window_and_tabs a tab to read in its idle
        // colour.
        tabs->addTab(new QWidget, QStringLiteral("OTHER"));
        layout->addWidget(tabs);
        root.setStyleSheet(station_style_sheet());
        root.resize(760, 560);
    }

    // Places `w` (or the outer widget holding it) on the page.
    void place(QWidget* outer) {
        // Three widgets to a row: the fifth one, with next at 4, goes to row 1, column 1.
        grid->addWidget(outer, next / 3, next % 3);
        ++next;
    }

    void show() {
        root.show();
        // QVERIFY leaves with a plain return when it fails, so this function has to stay void.
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }
};

// Renders the widget as it is now and reads one pixel. Positions count image pixels, which match
// widget units when the device pixel ratio is 1. A widget must be larger than a few pixels each
// way for the three spots to be distinct.
QColor sample(QWidget* w, Spot spot) {
    const QImage img = w->grab().toImage();
    switch (spot) {
    case Spot::Fill:
        // Four pixels in from the left clears a 1px border, and half the height keeps away from
        // the corners.
        return img.pixelColor(4, img.height() / 2);
    case Spot::Border:
        return img.pixelColor(img.width() / 2, 0);
    case Spot::Text:
        return img.pixelColor(img.width() / 2, img.height() / 2);
    }
    return {};
}

// Full blocks cover their whole character cell, so the centre pixel of the label is text colour.
// Ordinary letters would leave that pixel to chance.
QLabel* block_label() {
    auto* label = new QLabel(QStringLiteral("\u2588\u2588\u2588\u2588"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Builds the stand-in named `kind` on the stage and returns the widget to read.
QWidget* make_widget(Stage& stage, const QString& kind) {
    // Gives the widget its object name while it is still being built, so the name is in place
    // before the sheet's rules are first matched on show. It returns the widget to allow naming
    // inside an expression.
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    QWidget* w = nullptr;
    if (kind == QLatin1String("push button")) {
        // No object name, so only the sheet's general button look applies.
        w = new QPushButton;
    } else if (kind == QLatin1String("okBtn") || kind == QLatin1String("simBtn") ||
               kind == QLatin1String("finishBtn") || kind == QLatin1String("pmBtn") ||
               kind == QLatin1String("trialOkTeamBtn") || kind == QLatin1String("trialFinishBtn")) {
        auto* b = new QPushButton;
        // setChecked() does nothing on a button that is not checkable, so the "checked" rows for
        // simBtn depend on this.
        b->setCheckable(kind == QLatin1String("simBtn"));
        w = named(b, kind.toLatin1().constData());
    } else if (kind == QLatin1String("toggleBtn in a card")) {
        // The look of this button depends on its parent's name as well as its own, hence a holder
        // named "card".
        auto* card = named(new QWidget, "card");
        auto* b = new QPushButton;
        b->setCheckable(true);
        named(b, "toggleBtn");
        (new QVBoxLayout(card))->addWidget(b);
        // The card goes on the grid, not the button: placing the button itself would move it out
        // of the card. That is why this branch returns early and skips the shared place() call at
        // the end.
        stage.place(card);
        return b;
    } else if (kind == QLatin1String("toggleBtn outside a card")) {
        auto* b = new QPushButton;
        b->setCheckable(true);
        // The same name and checkable state as in the card, but with no card around it: the row
        // for it expects the general button's grey even when checked.
        w = named(b, "toggleBtn");
    } else if (kind.startsWith(QLatin1String("attemptBtn "))) {
        auto* b = new QPushButton;
        b->setCheckable(true);
        // With this size the fill is read at (4, 14) and the border at (28, 0).
        b->setFixedSize(56, 28);
        // Takes everything after the first space as the role: "attemptBtn fail" gives "fail".
        b->setProperty("role", kind.section(QLatin1Char(' '), 1));
        w = named(b, "attemptBtn");
    } else if (kind == QLatin1String("scanInput") || kind == QLatin1String("metaBox") ||
               kind == QLatin1String("obstName") || kind == QLatin1String("trialTeamBox") ||
               kind == QLatin1String("trialTotalBox") || kind == QLatin1String("counter")) {
        w = named(new QLineEdit, kind.toLatin1().constData());
    } else if (kind == QLatin1String("scannedLabel") || kind == QLatin1String("trialLabel") ||
               kind == QLatin1String("trialHint") || kind == QLatin1String("rkHdr")) {
        QLabel* label = block_label();
        // Starts the header as explicitly inactive, so the property exists before the first polish
        // and later states only flip it.
        if (kind == QLatin1String("rkHdr"))
            label->setProperty("active", false);
        w = named(label, kind.toLatin1().constData());
    } else if (kind == QLatin1String("plain label")) {
        w = block_label();
    } else if (kind == QLatin1String("spin box")) {
        w = new QSpinBox;
    } else if (kind == QLatin1String("hdrSpin")) {
        auto* spin = new QSpinBox;
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setFixedWidth(112);
        w = named(spin, "hdrSpin");
    } else if (kind == QLatin1String("decimal spin box")) {
        w = new QDoubleSpinBox;
    } else if (kind == QLatin1String("rkList")) {
        w = named(new QListView, "rkList");
    }
    // An unknown kind falls through every branch and leaves w null; a debug build stops here.
    Q_ASSERT(w);
    stage.place(w);
    return w;
}

// Puts `w` into the state named `state`, re-polishing after property changes as the pages do.
void apply_state(QWidget* w, const QString& state) {
    // Null for anything but a push button, so "checked" may be used only with kinds that build
    // one.
    auto* button = qobject_cast<QPushButton*>(w);
    // Words are applied from left to right, so "active inactive" turns the property on and then
    // off again, which tests the way back. An empty state has no words and leaves the widget as
    // built.
    for (const QString& part : state.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("checked")) {
            button->setChecked(true);
        } else if (part == QLatin1String("disabled")) {
            w->setEnabled(false);
        } else if (part == QLatin1String("read-only")) {
            // Valid only for kinds that build a QLineEdit, since the cast result is used
            // unchecked.
            qobject_cast<QLineEdit*>(w)->setReadOnly(true);
        } else if (part == QLatin1String("required")) {
            set_required(w, true);
        } else if (part == QLatin1String("filled")) {
            set_required(w, false);
        } else if (part == QLatin1String("active")) {
            w->setProperty("active", true);
            repolish(w);
        } else if (part == QLatin1String("inactive")) {
            w->setProperty("active", false);
            repolish(w);
        } else if (part == QLatin1String("hovered")) {
            // Marks the widget as under the mouse without moving the real pointer, so the hover
            // look does not depend on where the cursor happens to be.
            w->setAttribute(Qt::WA_UnderMouse, true);
            repolish(w);
        } else if (part == QLatin1String("pass")) {
            // Changes the role of a button already on show. The sheet's property rules are not
            // matched again by themselves, hence the repolish.
            w->setProperty("role", QStringLiteral("pass"));
            repolish(w);
        }
    }
}

} // namespace

// Lets Spot be a test data column. The macro has to stand at global scope, outside the unnamed
// namespace, and before the first addColumn<Spot> or QFETCH of it.
Q_DECLARE_METATYPE(Spot)

class tst_style : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name without
    // the ending once per row.
    void sampled_colour_data();
    void sampled_colour();
    void header_fields_follow_required_data();
    void header_fields_follow_required();
    void station_widgets_follow_their_state();
    void window_and_tabs();
    void sheet_fonts_win_over_code();
    void faceless_text_is_in_arial();
    void heavy_titles_stay_heavy_data();
    void heavy_titles_stay_heavy();
    void disabled_hdr_spin_keeps_its_padding();
    void obstacle_name_is_drawn_whole();
    void page_labels_without_a_look();
    void locked_weights_stay_readable();
    void message_box_buttons();
    void scale_for_screen_data();
    void scale_for_screen();
    void scaled_sheet_data();
    void scaled_sheet();
    void fit_factor_data();
    void fit_factor();
    void full_size_look_unchanged_at_scale_one();
};

void tst_style::scale_for_screen_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    QTest::newRow("1080") << 1080 << 1.0;
    // The scale follows the height that is left: 1040 / 1080 is about 0.963.
    QTest::newRow("1080 with a 40 px panel") << 1040 << 1040 / 1080.0;
    QTest::newRow("768") << 768 << 768 / 1080.0;
    QTest::newRow("720") << 720 << 720 / 1080.0;
    // Screens taller than 1080 are not scaled up.
    QTest::newRow("1440") << 1440 << 1.0;
    // A height of 0 gives full size, not a scale of 0 that would shrink everything away.
    QTest::newRow("unknown") << 0 << 1.0;
}

void tst_style::scale_for_screen() {
    QFETCH(int, height);
    QFETCH(double, scale);
    QCOMPARE(ui_scale_for(height), scale);
}

void tst_style::scaled_sheet_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("scaled");
    QTest::newRow("full size") << "QLabel { padding: 14px 20px; font: 16pt \"Arial\"; }" << 1.0
                               << "QLabel { padding: 14px 20px; font: 16pt \"Arial\"; }";
    // Pixel sizes are rounded to whole numbers while point sizes keep their fraction: 14px * 0.7 =
    // 9.8 becomes 10px, and 16pt * 0.7 stays 11.2pt.
    QTest::newRow("768") << "QLabel { padding: 14px 20px; font: 16pt \"Arial\"; }" << 0.7
                         << "QLabel { padding: 10px 14px; font: 11.2pt \"Arial\"; }";
    // Half of 1px must still draw a line, so it stays 1px, while 0px must stay 0.
    QTest::newRow("hairlines stay") << "QFrame { border: 1px solid #333; margin: 0px; }" << 0.5
                                    << "QFrame { border: 1px solid #333; margin: 0px; }";
    // The digits of a colour are not a size and must pass through even though the factor is below
    // 1.
    QTest::newRow("colours untouched")
        << "QLabel { color: #222; }" << 0.5 << "QLabel { color: #222; }";
}

void tst_style::scaled_sheet() {
    QFETCH(QString, sheet);
    QFETCH(double, factor);
    QFETCH(QString, scaled);
    QCOMPARE(scaled_style_sheet(sheet, factor), scaled);
}

namespace {

// Least heights of a window as the factor changes, shaped as the station's: nearly linear,
// with a part that does not shrink, and steps from sizes rounded to whole pixels and points.
enum class Shape { fixed_part, rounded_steps, all_shrinks, nothing_shrinks, no_height };

// Stands in for laying out a real window, so fit_ui_factor can be tested on known curves. At 768 /
// 1080, about 0.711, fixed_part gives 814, rounded_steps 816 and all_shrinks 752.
int least_height(Shape shape, double factor) {
    switch (shape) {
    case Shape::fixed_part:
        return int(std::lround(850 * factor + 210));
    case Shape::rounded_steps:
        // Rounds up to a multiple of 4, so a slightly lower factor can leave the height unchanged,
        // as whole-pixel sizes do.
        return 4 * int(std::ceil((850 * factor + 210) / 4));
    case Shape::all_shrinks:
        return int(std::lround(1058 * factor));
    case Shape::nothing_shrinks:
        return 900;
    case Shape::no_height:
        return 0;
    }
    return 0;
}

} // namespace

void tst_style::fit_factor_data() {
    // The shape travels as a plain int, which needs no metatype declaration; fit_factor turns it
    // back into a Shape.
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("first");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("most_tries");
    QTest::addColumn<bool>("fits");
    const auto row = [](const char* name, Shape shape, double first, int room, int tries,
                        bool fits) {
        QTest::newRow(name) << int(shape) << first << room << tries << fits;
    };
    // The first factor gives 814 against a room of 736, so it has to come down to about 0.619
    // within three tries.
    row("1366 x 768", Shape::fixed_part, 768 / 1080.0, 736, 3, true);
    row("800 x 600", Shape::fixed_part, 600 / 1080.0, 568, 3, true);
    row("1050 px", Shape::fixed_part, 1050 / 1080.0, 1018, 3, true);
    row("rounded sizes, 768", Shape::rounded_steps, 768 / 1080.0, 736, 4, true);
    row("rounded sizes, 720", Shape::rounded_steps, 720 / 1080.0, 688, 4, true);
    row("everything shrinks", Shape::all_shrinks, 768 / 1080.0, 736, 2, true);
    // 850 * 0.926 + 210 is about 997, already within 1058, so the first try must also be the last.
    row("first factor fits", Shape::fixed_part, 1000 / 1080.0, 1058, 1, true);
    // The height stays at 900 whatever the factor, so the search has to give up after at most five
    // tries.
    row("never fits", Shape::nothing_shrinks, 768 / 1080.0, 736, 5, false);
    // A height of 0 means there is nothing to measure, and the first factor is kept after one try.
    // The row is marked as not fitting to skip the checks on room, which 0 would pass without
    // proving anything.
    row("nothing laid out yet", Shape::no_height, 768 / 1080.0, 736, 1, false);
}

// Every factor the fit tries costs a whole new sheet on the window: few tries, each lower
// than the last, ending on a factor that fits and is not much lower than it need be.
void tst_style::fit_factor() {
    QFETCH(int, shape);
    QFETCH(double, first);
    QFETCH(int, room);
    QFETCH(int, most_tries);
    QFETCH(bool, fits);
    const auto kind = Shape(shape);
    QList<double> tried;
    // The callback takes the place of applying a sheet and measuring the window: it notes each
    // factor tried and answers with the height for it.
    const double factor = fit_ui_factor(first, room, [&](double f) {
        tried << f;
        return least_height(kind, f);
    });
    QVERIFY2(tried.size() <= most_tries, qPrintable(QString::number(tried.size())));
    QCOMPARE(tried.first(), first);
    QCOMPARE(tried.last(), factor); // the factor returned is the one left applied
    for (qsizetype i = 1; i < tried.size(); ++i)
        QVERIFY(tried[i] < tried[i - 1]);
    // Must come before the search below, which would not end for a height that does not shrink.
    if (!fits)
        return;
    QVERIFY(least_height(kind, factor) <= room);
    // Finds the highest fitting factor by brute force, in steps of 0.0001 down from the first one.
    double best = first;
    while (least_height(kind, best) > room)
        best -= 0.0001;
    // Allows the result to be up to 1.5% below the best. For the 1366 x 768 row the best is about
    // 0.6194, so anything from about 0.6101 up to it passes.
    QVERIFY2(factor >= best * 0.985, qPrintable(QStringLiteral("%1 < %2").arg(factor).arg(best)));
}

// On a full-size screen the station's sheet is used exactly as written.
void tst_style::full_size_look_unchanged_at_scale_one() {
    MainWindow w;
    QCOMPARE(ui_scale_of(&w), 1.0);
    QCOMPARE(w.styleSheet(), station_style_sheet());
    // The look fixed at half its size (TQ_UI_SCALE), then at its full size again.
    const QByteArray fixed = qgetenv("TQ_UI_SCALE");
    // A failing QCOMPARE returns at once, so the guard is what puts the variable back for the
    // tests that follow.
    const auto restore = qScopeGuard([&] { qputenv("TQ_UI_SCALE", fixed); });
    qputenv("TQ_UI_SCALE", "0.5");
    // The variable is changed while the window exists, and the new scale is expected only after
    // this call.
    w.apply_styles();
    QCOMPARE(ui_scale_of(&w), 0.5);
    // Half of 96 x 52. Least and greatest size are both checked because together they fix the size
    // of the field.
    QCOMPARE(w.header->counter->minimumSize(), QSize(48, 26));
    QCOMPARE(w.header->counter->maximumSize(), QSize(48, 26));
    qputenv("TQ_UI_SCALE", "1");
    w.apply_styles();
    QCOMPARE(ui_scale_of(&w), 1.0);
    // Going back must give the original text and sizes exactly, which would fail if scaling
    // started from the halved values.
    QCOMPARE(w.styleSheet(), station_style_sheet());
    QCOMPARE(w.header->counter->minimumSize(), QSize(96, 52));
}

void tst_style::sampled_colour_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<QColor>("expected");

    // Adds one row named after kind and state, with "normal" for an empty state. The colour is
    // written as lower-case hex, the form QColor::name() gives in failure messages.
    const auto row = [](const char* kind, const char* state, Spot spot, const char* colour) {
        QTest::addRow("%s %s", kind, *state ? state : "normal")
            << QString::fromLatin1(kind) << QString::fromLatin1(state) << spot
            << QColor(QString::fromLatin1(colour));
    };
    using enum Spot;
    row("push button", "", Fill, "#cfcfcf");
    row("push button", "disabled", Fill, "#cfcfcf");
    row("okBtn", "", Fill, "#ffffff");
    row("okBtn", "disabled", Fill, "#e9e9e9");
    row("simBtn", "", Fill, "#fcf4ca");
    row("simBtn", "checked", Fill, "#ffd400");
    row("simBtn", "disabled", Fill, "#b5b5b5");
    // Disabled wins over checked here, while the attempt buttons below do the opposite and keep
    // their role's colour when checked and disabled.
    row("simBtn", "checked disabled", Fill, "#b5b5b5");
    row("finishBtn", "", Fill, "#cfcfcf");
    row("toggleBtn in a card", "", Fill, "#3a3a3a");
    row("toggleBtn in a card", "", Border, "#4a4a4a");
    row("toggleBtn in a card", "checked", Fill, "#1db954");
    row("toggleBtn outside a card", "checked", Fill, "#cfcfcf");
    row("pmBtn", "", Fill, "#1f1f1f");
    row("trialOkTeamBtn", "", Fill, "#1db954");
    row("trialOkTeamBtn", "disabled", Fill, "#2b2b2b");
    row("trialFinishBtn", "", Fill, "#ff3b30");
    row("trialFinishBtn", "", Border, "#772222");
    row("trialFinishBtn", "disabled", Fill, "#aa4444");

    row("attemptBtn fail", "", Fill, "#bb2222");
    row("attemptBtn fail", "", Border, "#444444");
    row("attemptBtn fail", "checked", Fill, "#ff3b30");
    row("attemptBtn fail", "checked", Border, "#b2241b");
    row("attemptBtn fail", "disabled", Fill, "#333333");
    // A recorded choice stays visible on a locked button: only an unchecked one turns dark grey
    // when disabled.
    row("attemptBtn fail", "checked disabled", Fill, "#ff3b30");
    row("attemptBtn pass", "", Fill, "#1db954");
    row("attemptBtn pass", "checked", Border, "#128a3e");
    row("attemptBtn pass", "disabled", Fill, "#333333");
    row("attemptBtn pass", "checked disabled", Fill, "#1db954");
    // Built as "fail" and switched to "pass" afterwards, so this proves that the colour follows
    // the property and not just its first value.
    row("attemptBtn fail", "pass", Fill, "#1db954");

    row("scanInput", "", Fill, "#111111");
    row("scanInput", "", Border, "#444444");
    row("metaBox", "", Border, "#333333");
    row("counter", "", Fill, "#ffffff");
    row("counter", "", Border, "#222222");
    row("obstName", "", Fill, "#ffffff");
    row("obstName", "disabled", Fill, "#222222");
    row("trialTeamBox", "", Fill, "#ffffff");
    row("trialTeamBox", "", Border, "#bbbbbb");
    row("trialTotalBox", "read-only", Fill, "#f5f5f5");
    row("scannedLabel", "", Fill, "#1db954");
    row("scannedLabel", "", Text, "#000000");
    row("trialHint", "", Text, "#ff3b30");
    row("trialLabel", "", Text, "#dddddd");
    // This label keeps its colour when disabled, unlike the plain label in the next row.
    row("trialLabel", "disabled", Text, "#dddddd");
    row("plain label", "disabled", Text, "#777777");

    row("spin box", "", Fill, "#ffffff");
    row("spin box", "", Border, "#444444");
    row("spin box", "disabled", Fill, "#222222");
    row("spin box", "disabled", Border, "#333333");
    row("hdrSpin", "", Fill, "#ffffff");
    row("hdrSpin", "disabled", Fill, "#222222");
    row("hdrSpin", "disabled", Border, "#333333");
    row("decimal spin box", "", Fill, "#d5ffd5");
    row("decimal spin box", "", Border, "#00aa00");
    // The green fill stays when the box is disabled; locked_weights_stay_readable checks the text
    // colour on it.
    row("decimal spin box", "disabled", Fill, "#d5ffd5");

    row("rkHdr", "", Text, "#e6e6e6");
    row("rkHdr", "hovered", Text, "#ffffff");
    row("rkHdr", "active", Text, "#1db954");
    // Hovering lightens an inactive header only; the active green wins over it.
    row("rkHdr", "active hovered", Text, "#1db954");
    row("rkHdr", "active inactive", Text, "#e6e6e6");
    row("rkList", "", Fill, "#111111");
    row("rkList", "", Border, "#333333");
}

void tst_style::sampled_colour() {
    QFETCH(QString, kind);
    QFETCH(QString, state);
    QFETCH(Spot, spot);
    QFETCH(QColor, expected);

    Stage stage;
    QWidget* w = make_widget(stage, kind);
    stage.show();
    // Applied after the window is shown, so what is tested is a live change on a polished widget,
    // as happens in use.
    apply_state(w, state);
    // Comparing names shows readable hex values on failure and leaves alpha out of the comparison.
    QCOMPARE(sample(w, spot).name(), expected.name());
}

void tst_style::header_fields_follow_required_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("title") << QStringLiteral("eventTitle");
    QTest::newRow("date") << QStringLiteral("eventDate");
}

void tst_style::header_fields_follow_required() {
    QFETCH(QString, field);
    MainWindow w;
    w.resize(w.screen()->availableGeometry().size());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* edit = w.header->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    // A new window already marks the field as required, without any call from the test.
    QCOMPARE(sample(edit, Spot::Border).name(), QStringLiteral("#cc4444"));
    QCOMPARE(sample(edit, Spot::Fill).name(), QStringLiteral("#111111"));
    // Only the mark is changed and the text is left alone, so the border follows the mark, not the
    // content.
    set_required(edit, false);
    QCOMPARE(sample(edit, Spot::Border).name(), QStringLiteral("#333333"));
    set_required(edit, true);
    QCOMPARE(sample(edit, Spot::Border).name(), QStringLiteral("#cc4444"));
}

namespace {
// Searches the whole widget for one exact colour, for real text where no fixed spot is sure to hit
// a letter. Blended edge pixels do not match, so some stroke has to be fully covered.
bool shows_colour(QWidget* w, const QString& colour) {
    const QImage img = w->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).name() == colour)
                return true;
    return false;
}
} // namespace

// The pages' own widgets, switched the way the operator switches them.
void tst_style::station_widgets_follow_their_state() {
    MainWindow w;
    w.resize(w.screen()->availableGeometry().size());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QPushButton* trial_card = criteria_widgets(w).card_trial->button;
    QCOMPARE(sample(trial_card, Spot::Fill).name(), QStringLiteral("#3a3a3a"));
    // click() takes the same path as the operator's press, including the button's signals, which
    // setChecked() would not fully do.
    trial_card->click();
    QCOMPARE(sample(trial_card, Spot::Fill).name(), QStringLiteral("#1db954"));

    // Without an event every attempt button is disabled: dark grey whatever its role.
    const auto [fail, pass] = trial_widgets(w).rows[0].buttons[0];
    // Makes sure the grey read next really comes from the disabled state.
    QVERIFY(!fail->isEnabled());
    QCOMPARE(sample(fail, Spot::Fill).name(), QStringLiteral("#333333"));
    QCOMPARE(sample(pass, Spot::Fill).name(), QStringLiteral("#333333"));

    w.tabs->setCurrentIndex(TAB_RANKING);
    // value() gives null for a column without a header, which the next check catches before the
    // pointer is used.
    QLabel* header = w.page_ranking->hdrs.value(RankingColumnId::FinalScore);
    QVERIFY(header);
    QTRY_VERIFY(header->isVisible());
    QVERIFY(shows_colour(header, QStringLiteral("#e6e6e6")));
    // The first call makes the column active and the second one undoes it, so both directions are
    // seen on the same header.
    w.page_ranking->_toggle_pager(RankingColumnId::FinalScore);
    QVERIFY(shows_colour(header, QStringLiteral("#1db954")));
    // The idle colour must be gone too, otherwise a header only partly recoloured would pass.
    QVERIFY(!shows_colour(header, QStringLiteral("#e6e6e6")));
    w.page_ranking->_toggle_pager(RankingColumnId::FinalScore);
    QVERIFY(shows_colour(header, QStringLiteral("#e6e6e6")));
}

void tst_style::window_and_tabs() {
    Stage stage;
    stage.show();
    const QImage window = stage.root.grab().toImage();
    // A point in the bottom left corner, within the layout's margin and so outside the tabs.
    QCOMPARE(window.pixelColor(1, window.height() - 2).name(), QStringLiteral("#000000"));
    // The pane has no border: the page shows the window's black up to its edge.
    const QPoint page_corner = stage.page->mapTo(&stage.root, QPoint(0, 0));
    QCOMPARE(window.pixelColor(page_corner).name(), QStringLiteral("#000000"));

    QTabBar* bar = stage.tabs->tabBar();
    const QImage tabs = bar->grab().toImage();
    // Reads four pixels below the tab's top edge, which is above its text, in the bar's own
    // coordinates.
    const auto above_text = [&](int i) {
        const QRect r = bar->tabRect(i);
        return tabs.pixelColor(r.center().x(), r.top() + 4).name();
    };
    QCOMPARE(above_text(0), QStringLiteral("#1db954"));
    QCOMPARE(above_text(1), QStringLiteral("#2b2b2b"));
    QVERIFY(bar->tabRect(0).height() >= 56);
    // The last 4 pixels of a tab are its margin, showing the window behind it.
    const QRect first = bar->tabRect(0);
    const auto at = [&](int x) {
        // Read from the window's image, because the margin shows what lies behind the bar.
        return window.pixelColor(bar->mapTo(&stage.root, QPoint(x, first.top() + 4))).name();
    };
    // QRect::right() is the last pixel inside the rectangle, so right - 3 to right are the four
    // margin pixels and right - 4 is the last green one.
    QCOMPARE(at(first.right() - 4), QStringLiteral("#1db954"));
    QCOMPARE(at(first.right() - 3), QStringLiteral("#000000"));
    QCOMPARE(at(first.right()), QStringLiteral("#000000"));
}

void tst_style::sheet_fonts_win_over_code() {
    Stage stage;
    QWidget* toggle = make_widget(stage, QStringLiteral("toggleBtn in a card"));
    stage.show();
    QFont big = toggle->font();
    big.setPointSize(40);
    big.setBold(false);
    // Set after the sheet is in force, with size and weight both different from the sheet's, so
    // each would show if the code's font won.
    toggle->setFont(big);
    QCOMPARE(toggle->font().pointSize(), 18);
    QVERIFY(toggle->font().bold());
}

void tst_style::heavy_titles_stay_heavy_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("points");
    QTest::newRow("scannedLabel") << QStringLiteral("scannedLabel") << 36;
    QTest::newRow("rkHdr") << QStringLiteral("rkHdr") << 18;
    QTest::newRow("trialHint") << QStringLiteral("trialHint") << 36;
}

// The titles set in "Arial Black" (or bold Arial) show a heavy face wherever they run.
void tst_style::heavy_titles_stay_heavy() {
    QFETCH(QString, kind);
    QFETCH(int, points);
    Stage stage;
    QWidget* w = make_widget(stage, kind);
    stage.show();
    // QFontInfo tells which font is really used after matching, while QFont would only repeat what
    // was asked for.
    const QFontInfo info(w->font());
    QCOMPARE(info.pointSize(), points);
    // At least bold, so both a bold face and a heavier black one pass.
    QVERIFY2(info.weight() >= QFont::Bold, qPrintable(info.family()));
}

void tst_style::disabled_hdr_spin_keeps_its_padding() {
    Stage stage;
    auto* spin = static_cast<QSpinBox*>(make_widget(stage, QStringLiteral("hdrSpin")));
    auto* wide = static_cast<QSpinBox*>(make_widget(stage, QStringLiteral("spin box")));
    stage.show();
    auto* field = spin->findChild<QLineEdit*>();
    QVERIFY(field);
    // Border 1px and padding 4px 8px; the field takes the whole width, no room for arrows.
    QCOMPARE(field->geometry(), spin->rect().adjusted(9, 5, -9, -5));
    spin->setEnabled(false);
    QCOMPARE(field->geometry(), spin->rect().adjusted(9, 5, -9, -5));
    QCOMPARE(QFontInfo(spin->font()).pointSize(), 14);
    QVERIFY(spin->font().bold());
    QCOMPARE(spin->height(), 40);
    // An ordinary integer spin box keeps 24px for its arrows.
    auto* wide_field = wide->findChild<QLineEdit*>();
    // 1px of border and 16px of padding put the field's first pixel at x = 17.
    QCOMPARE(wide_field->geometry().left(), 17);
    // Pixels to the right of the field: border 1, arrows 24, padding 16, together 41. In a box 200
    // wide the field would end at x = 158.
    QCOMPARE(wide->width() - 1 - wide_field->geometry().right(), 1 + 24 + 16);
}

// A row that fixes the name field at 34px still shows its whole frame.
void tst_style::obstacle_name_is_drawn_whole() {
    Stage stage;
    auto* strip = new QWidget;
    // A fixed vertical policy keeps the strip at the height its layout asks for, so spare room on
    // the page cannot hide a field that is too tall for its row.
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* box = new QHBoxLayout(strip);
    box->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLineEdit(QStringLiteral("Guado"));
    name->setObjectName(QStringLiteral("obstName"));
    name->setFixedSize(170, 34);
    box->addWidget(name);
    box->addWidget(new QSpinBox);
    stage.place(strip);
    stage.show();
    // The sheet's least height wins over the 34 set in code.
    QCOMPARE(name->height(), 48);
    QVERIFY2(strip->rect().contains(name->geometry()),
             qPrintable(QStringLiteral("%1 in %2").arg(name->geometry().y()).arg(strip->height())));
    const QImage img = stage.root.grab().toImage();
    // Looked up in the window's image, since a grab of the field alone would show its lower edge
    // even where the strip cuts it off.
    const QPoint bottom = name->mapTo(&stage.root, QPoint(name->width() / 2, name->height() - 1));
    QCOMPARE(img.pixelColor(bottom).name(), QStringLiteral("#444444"));
}

// Labels of the pages without a look of their own (the TRIAL rows' points, the total) are
// readable on the black window; labels of the station's dialogs keep the platform's look.
void tst_style::page_labels_without_a_look() {
    MainWindow w;
    w.resize(w.screen()->availableGeometry().size());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // One block glyph: the sampled centre pixel is inside it, never on a seam between two.
    auto* label = new QLabel(QStringLiteral("\u2588"));
    label->setAlignment(Qt::AlignCenter);
    auto* page = new QWidget;
    (new QVBoxLayout(page))->addWidget(label);
    w.tabs->addTab(page, QStringLiteral("PROBE"));
    w.tabs->setCurrentWidget(page);
    QTRY_VERIFY(label->isVisible());
    QCOMPARE(sample(label, Spot::Text).name(), QStringLiteral("#bfffbf"));
    QCOMPARE(QFontInfo(label->font()).pointSize(), 14);
    QVERIFY(label->font().bold());
    label->setEnabled(false);
    QCOMPARE(sample(label, Spot::Text).name(), QStringLiteral("#777777"));

    // As a child of the main window the dialog inherits its sheet, and the label sits in a tab
    // widget as the page labels do. Only the dialog in between should keep the page look away from
    // it.
    QDialog dialog(&w);
    auto* tabs = new QTabWidget;
    auto* inner = new QLabel(QStringLiteral("Seleziona cosa stampare:"));
    tabs->addTab(inner, QStringLiteral("A"));
    (new QVBoxLayout(&dialog))->addWidget(tabs);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Lightness runs from 0 to 255, so below 100 is dark text; the pages' #bfffbf is at about 223.
    QVERIFY(inner->palette().color(QPalette::WindowText).lightness() < 100);
}

void tst_style::locked_weights_stay_readable() {
    Stage stage;
    auto* spin =
        static_cast<QDoubleSpinBox*>(make_widget(stage, QStringLiteral("decimal spin box")));
    stage.show();
    spin->setEnabled(false);
    // Taken from the palette because the digits are too thin for a fixed sampling spot.
    QCOMPARE(spin->palette().color(QPalette::Disabled, QPalette::Text).name(),
             QStringLiteral("#666666"));
}

void tst_style::message_box_buttons() {
    Stage stage;
    stage.show();
    // The parent passes the station's sheet on to the box, so its buttons get the station's look.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("TEAM"),
                    QStringLiteral("Inserisci prima il TEAM."), QMessageBox::Ok, &stage.root);
    // show() returns at once, where exec() would wait for someone to close the box.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    QCOMPARE(sample(ok, Spot::Fill).name(), QStringLiteral("#cfcfcf"));
    QCOMPARE(QFontInfo(ok->font()).pointSize(), 18);
    QVERIFY(ok->font().bold());
    // The box's own text keeps the platform's dark-on-light look.
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(text);
    QVERIFY(text->palette().color(QPalette::WindowText).lightness() < 100);
    QCOMPARE(QFontInfo(text->font()).pointSize(), 14);
}

// What names no face (the menus, a spin box whose rule gives only a size, a message box) is
// drawn in Arial's face, not in the platform's default one, which on a machine with only the
// station's fonts is a monospaced face.
void tst_style::faceless_text_is_in_arial() {
    MainWindow w;
    w.show();
    // The face Arial resolves to on this machine, which may be a substitute, so families are
    // compared with this one and not with the literal name.
    const QFontInfo arial(QFont(QStringLiteral("Arial")));
    QVERIFY(!arial.fixedPitch());
    auto* spin = w.findChild<QDoubleSpinBox*>();
    QVERIFY(spin);
    QMessageBox box(&w);
    box.setText(QStringLiteral("?"));
    box.show();
    // The casts give the list one common element type, which the braces cannot deduce from three
    // different classes.
    for (QWidget* faceless : {static_cast<QWidget*>(w.menu_bar), static_cast<QWidget*>(spin),
                              static_cast<QWidget*>(&box)}) {
        const QFontInfo info(faceless->font());
        QVERIFY2(info.family() == arial.family(), faceless->metaObject()->className());
        QVERIFY(!info.fixedPitch());
    }
}

// The moc output has to be included in this source because the Q_OBJECT class is declared here and
// not in a header.
TQ_TEST_MAIN(tst_style)
#include "tst_style.moc"
