// Dialogs and the instruction pop-up as the operator sees them on a real X server: every
// dialog readable whatever page opened it (its texts measured on a grab of the screen), and
// the pop-up inside the screen with its close button, at each screen of the station.

#include "app/main_window.h"
#include "help/instructions.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/x_server.h"
#include "support/x_station.h"
#include "trial/trial_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>
#include <map>

namespace {

using Station = tq::test::XStation;

bool xdo(const QStringList& args) {
    return tq::test::x_server()->xdotool(args);
}

bool click_at(QPoint at) {
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

bool click(const QWidget* widget) {
    return click_at(widget->mapToGlobal(widget->rect().center()));
}

// A click on the tab's title, where no window of the station (the pop-up) lies over it.
bool click_tab(const MainWindow& w, int tab) {
    const QTabBar* bar = w.tabs->tabBar();
    const QRect rect = bar->tabRect(tab);
    for (int x = rect.left() + 8; x < rect.right() - 8; x += 8) {
        const QPoint at = bar->mapToGlobal(QPoint(x, rect.center().y()));
        bool covered = false;
        for (const QWidget* window : QApplication::topLevelWidgets())
            covered = covered || (window != w.window() && window->isVisible() &&
                                  window->frameGeometry().contains(at));
        if (!covered)
            return click_at(at);
    }
    return false;
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a grab of one text shows: its background (the commonest colour in its box) and its
// ink (the colour that stands out most from it: the glyphs' stems).
struct Ink {
    QRgb background = 0;
    QRgb text = 0;
    double ratio = 1.0;
};

Ink measure(const QImage& image, const QRect& box) {
    std::map<QRgb, int> counts;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) & RGB_MASK];
    Ink ink;
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            ink.background = colour;
        }
    for (const auto& [colour, n] : counts)
        if (const double ratio = contrast(colour, ink.background); ratio > ink.ratio) {
            ink.ratio = ratio;
            ink.text = colour;
        }
    return ink;
}

// The box a control's text is drawn in: a check box's and a radio button's without the
// indicator, whose frame would stand out whatever colour the text has.
QRect text_box(const QWidget* widget) {
    QStyleOptionButton option;
    option.initFrom(widget);
    if (qobject_cast<const QCheckBox*>(widget))
        return widget->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, widget);
    if (qobject_cast<const QRadioButton*>(widget))
        return widget->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, widget);
    return widget->contentsRect();
}

QString shown_text(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return QString();
}

// Every text of `dialog` that is shown and enabled, measured on a grab of the X screen.
QStringList unreadable_texts(QWidget* dialog, int* measured) {
    QScreen* screen = dialog->screen();
    const QRect frame = dialog->geometry();
    const QImage grab =
        screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    QStringList faults;
    *measured = 0;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        const QString text = shown_text(widget);
        if (text.trimmed().isEmpty() || !widget->isVisible() || !widget->isEnabled() ||
            widget->window() != dialog)
            continue;
        const QRect box =
            text_box(widget).translated(widget->mapToGlobal(QPoint()) - frame.topLeft());
        const Ink ink = measure(grab, box);
        ++*measured;
        if (ink.ratio < 7.0 || luminance(ink.text) > luminance(ink.background))
            faults << QStringLiteral("\"%1\" (%2): %3 on %4, %5:1")
                          .arg(text.left(40),
                               QString::fromLatin1(widget->metaObject()->className()),
                               QColor(ink.text).name(), QColor(ink.background).name())
                          .arg(ink.ratio, 0, 'f', 2);
    }
    return faults;
}

QWidget* instruction_box(const MainWindow& w) {
    return w.findChild<QWidget*>(QStringLiteral("instructionBox"));
}

const char* const TAB_TITLES[] = {"CRITERIA", "SCAN", "TRIAL", "RANKING"};

} // namespace

class tst_dialogs_x : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialog_text_is_readable_data();
    void dialog_text_is_readable();
    void instruction_popup_fits_the_screen_data();
    void instruction_popup_fits_the_screen();
};

void tst_dialogs_x::init() {
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")).clear();
}

void tst_dialogs_x::cleanup() {
    tq::test::forget_pending_answers();
    while (QWidget* modal = QApplication::activeModalWidget())
        static_cast<QDialog*>(modal)->reject();
}

void tst_dialogs_x::dialog_text_is_readable_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("open");
    QTest::newRow("SCAN FINISH") << int(TAB_SCAN) << "finishBtn";
    QTest::newRow("TRIAL FINISH") << int(TAB_TRIAL) << "trialFinishBtn";
    QTest::newRow("Print from TRIAL") << int(TAB_TRIAL) << "ctrl+p";
    QTest::newRow("Print from SCAN") << int(TAB_SCAN) << "ctrl+p";
    QTest::newRow("Open from TRIAL") << int(TAB_TRIAL) << "ctrl+o";
    QTest::newRow("Open from RANKING") << int(TAB_RANKING) << "ctrl+o";
    QTest::newRow("Export from TRIAL") << int(TAB_TRIAL) << "ctrl+shift+e";
}

// Each dialog is opened as the operator opens it (a click on its button or its shortcut,
// through the X server) and its texts are measured where the screen shows them.
void tst_dialogs_x::dialog_text_is_readable() {
    TQ_REQUIRE_X();
    QFETCH(int, tab);
    QFETCH(QString, open);
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    s.w->on_scan(tq::test::crew_line(7)); // SCAN's FINISH asks once a crew is in
    if (s.w->tabs->currentIndex() != tab) {
        QVERIFY(click_tab(*s.w, tab));
        QTRY_COMPARE(s.w->tabs->currentIndex(), tab);
    }
    // The dialog runs its own loop until it is answered: it is measured from inside it.
    bool seen = false;
    int measured = 0;
    QStringList faults;
    tq::test::answer_next_modal(
        [&](QWidget* dialog) {
            seen = true;
            // Measured where the screen shows it, once it is painted.
            // A loaded machine may take seconds to show it and paint it.
            if (!QTest::qWaitForWindowExposed(dialog, 15000))
                faults << QStringLiteral("never shown");
            else if (!QTest::qWaitFor(
                         [&] {
                             faults = unreadable_texts(dialog, &measured);
                             return faults.isEmpty() && measured > 0;
                         },
                         10000))
                faults << QStringLiteral("%1 texts measured").arg(measured);
            // Answered No / Cancel, as the operator does.
            xdo({QStringLiteral("key"), QStringLiteral("Escape")});
            if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000))
                static_cast<QDialog*>(dialog)->reject();
        },
        10000);
    if (open.contains(u'+')) {
        QVERIFY(s.key(open));
    } else {
        QWidget* button = s.w->tabs->currentWidget()->findChild<QWidget*>(open);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible() && button->isEnabled());
        QVERIFY(click(button));
    }
    QTRY_VERIFY(seen);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(measured > 0);
    QVERIFY(!s.w->session().trial_finished());
}

void tst_dialogs_x::instruction_popup_fits_the_screen_data() {
    QTest::addColumn<QString>("lang");
    for (const QString& lang : instruction_languages())
        QTest::newRow(qPrintable(lang)) << lang;
}

// With a language chosen, F1 shows the pop-up on each tab in turn (the tabs clicked): the
// whole window, frame and close button included, lies inside the screen's available area,
// all of its text can be scrolled to, the station keeps the keyboard, and the close button
// clicked where the window manager draws it takes the pop-up down.
void tst_dialogs_x::instruction_popup_fits_the_screen() {
    TQ_REQUIRE_X();
    QFETCH(QString, lang);
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("instr_lang"), lang);
    Station s;
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(s.key(QStringLiteral("F1")));
    QWidget* box = nullptr;
    QTRY_VERIFY((box = instruction_box(*s.w)) && box->isVisible());
    const QRect room = s.w->screen()->availableGeometry();
    for (int tab : {TAB_SCAN, TAB_TRIAL, TAB_RANKING, TAB_CRITERIA}) {
        // The pop-up leaves the tab titles free to click.
        QVERIFY(click_tab(*s.w, tab));
        QTRY_COMPARE(s.w->tabs->currentIndex(), tab);
        focus = QApplication::focusWidget();
        QVERIFY(s.key(QStringLiteral("F1")));
        auto* label = box->findChild<QLabel*>(QStringLiteral("instructionText"));
        QVERIFY(label);
        QTRY_COMPARE(label->text(), instruction_text(lang, QLatin1String(TAB_TITLES[tab])));
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Framed by the window manager, and all of the frame on the screen.
        QTRY_VERIFY(box->frameGeometry() != box->geometry());
        QTRY_VERIFY2(room.contains(box->frameGeometry()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(QLatin1String(TAB_TITLES[tab]))
                                    .arg(box->frameGeometry().x())
                                    .arg(box->frameGeometry().y())
                                    .arg(box->frameGeometry().width())
                                    .arg(box->frameGeometry().height())
                                    .arg(room.width())
                                    .arg(room.height())));
        // Every line of the text can be brought into view.
        auto* scroll = box->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(scroll->viewport()->height() + scroll->verticalScrollBar()->maximum() >=
                label->heightForWidth(label->width()));
        QVERIFY(label->width() >= 300);
        // The keyboard stays with the station.
        QTRY_VERIFY(s.w->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), focus);
    }
    // The close button, at the right end of the title bar.
    const QRect frame = box->frameGeometry();
    const int title = box->geometry().top() - frame.top();
    QVERIFY(title > 8);
    QVERIFY(click_at(QPoint(frame.right() - title / 2, frame.top() + title / 2)));
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                 .value(QStringLiteral("instr_popup_enabled"))
                 .toString(),
             QStringLiteral("0"));
}

TQ_X_TEST_MAIN_SIZED(tst_dialogs_x, TQ_SCREEN_W, TQ_SCREEN_H)
#include "tst_dialogs_x.moc"
