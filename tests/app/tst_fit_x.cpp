#include "app/header.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "criteria/criteria.h"
#include "criteria/criteria_widgets.h"
#include "db/atomic_save.h"
#include "db/event_db.h"
#include "ranking/public_screen.h"
#include "support/open_event.h"
#include "support/x_server.h"
#include "support/x_station.h"
#include "trial/trial_page.h"
#include "ui/style.h"
#include "ui/widget_helpers.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include <memory>

// The station maximised on a screen of TQ_SCREEN_W x TQ_SCREEN_H pixels under a window
// manager, with a second display of the same size for the public screen beside it: the
// station fits, every named control of every tab lies inside the window, and every text of
// every tab, of the TRIAL setup editor and of the public screen fits the room its widget
// gives it, in each language of the interface.
class tst_fit_x : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void every_control_inside_the_window_data();
    void every_control_inside_the_window();
    void every_text_fits_data();
    void every_text_fits();
};

namespace {

QString size_name() {
    return QStringLiteral("%1x%2").arg(TQ_SCREEN_W).arg(TQ_SCREEN_H);
}

// Saves a picture of `w` into the folder named by TQ_GRABS, when there is one.
void keep_grab(QWidget& w, const QString& name) {
    tq::test::keep_grab(w.grab().toImage(), name + QStringLiteral("_") + size_name());
}

// The longest obstacle name a field takes, in its widest letters.
const QString WIDEST_NAME = QStringLiteral("MMMMMMMMMMMM");

json every_criterion() {
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    criteria["trial"]["n"] = 9;
    return criteria;
}

QString describe(const QWidget* widget) {
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(u"qt_")) {
            name += QStringLiteral(" in ") + up->objectName();
            break;
        }
    return name;
}

// The room QLineEdit draws its text in: the style's contents rectangle less the text margins
// and the edit's own margins of 2 pixels across.
QRect line_edit_room(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins());
    // The text is clipped to that rectangle; 1 pixel above and below is kept only to centre it.
    return room.adjusted(2, 0, -2, 0);
}

// The size a text of one or more lines takes in `font`.
QSize text_size(const QFont& font, const QString& text, int flags = 0) {
    return QFontMetrics(font).size(flags, text);
}

struct Walk {
    QStringList faults;
    int texts = 0;

    void fault(const QWidget* widget, const QString& what) {
        faults << describe(widget) + QStringLiteral(": ") + what;
    }

    // A text of `need` drawn in `room`.
    void fits(const QWidget* widget, const QString& text, QSize need, QRect room) {
        ++texts;
        if (need.width() > room.width() || need.height() > room.height())
            fault(widget, QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                              .arg(text)
                              .arg(need.width())
                              .arg(need.height())
                              .arg(room.width())
                              .arg(room.height()));
    }

    // Nothing of the widget lies outside any widget it sits in (the viewport of a scrolling
    // list or page excepted: it shows part of what it holds by design).
    void not_clipped(const QWidget* widget) {
        QRect area = widget->rect();
        const QWidget* child = widget;
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            area.translate(child->pos());
            if (qobject_cast<const QAbstractScrollArea*>(up->parentWidget()) &&
                up->objectName() == QLatin1String("qt_scrollarea_viewport"))
                return;
            if (!up->rect().contains(area)) {
                fault(widget, QStringLiteral("%1x%2 at %3,%4 cut by %5 of %6x%7")
                                  .arg(area.width())
                                  .arg(area.height())
                                  .arg(area.x())
                                  .arg(area.y())
                                  .arg(describe(up))
                                  .arg(up->width())
                                  .arg(up->height()));
                return;
            }
            if (up->isWindow())
                return;
            child = up;
        }
    }

    void label(const QLabel* label) {
        const QRect room = label->contentsRect();
        if (!label->pixmap().isNull()) {
            const QSize need = label->pixmap().deviceIndependentSize().toSize();
            fits(label, QStringLiteral("(picture)"), need, room);
            return;
        }
        if (label->text().isEmpty())
            return;
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        QString text = label->text();
        if (rich) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        if (label->wordWrap()) {
            const QRect need =
                QFontMetrics(label->font())
                    .boundingRect(QRect(0, 0, room.width(), 100000), int(Qt::TextWordWrap), text);
            fits(label, text, {std::min(need.width(), room.width()), need.height()}, room);
        } else {
            fits(label, text, text_size(label->font(), text), room);
        }
    }

    void button(const QPushButton* button) {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        fits(button, button->text(),
             text_size(button->font(), button->text(), Qt::TextShowMnemonic), room);
    }

    void line_edit(const QLineEdit* edit) {
        const QRect room = line_edit_room(edit);
        const QFontMetrics metrics(edit->font());
        QString shown = edit->displayText();
        if (const auto* eliding = dynamic_cast<const ElidingLineEdit*>(edit)) {
            shown = eliding->shown_text();
            if (shown != edit->text()) {
                ++texts;
                // Cut at its end only, with the whole text at hand.
                if (shown != metrics.elidedText(edit->text(), Qt::ElideRight, room.width()))
                    fault(edit, QStringLiteral("\"%1\" shown as \"%2\"").arg(edit->text(), shown));
                if (edit->toolTip() != edit->text())
                    fault(edit, QStringLiteral("\"%1\" elided with tool tip \"%2\"")
                                    .arg(edit->text(), edit->toolTip()));
            }
        }
        if (!shown.trimmed().isEmpty())
            fits(edit, shown, {metrics.horizontalAdvance(shown), metrics.height()}, room);
        if (!edit->placeholderText().isEmpty())
            fits(edit, edit->placeholderText(),
                 {metrics.horizontalAdvance(edit->placeholderText()), metrics.height()}, room);
    }

    void spin_box(const QAbstractSpinBox* spin) {
        const QLineEdit* edit = spin->findChild<const QLineEdit*>();
        if (!edit)
            return;
        QStringList widest;
        if (const auto* whole = qobject_cast<const QSpinBox*>(spin)) {
            for (int v : {whole->minimum(), whole->maximum()})
                widest << whole->prefix() + spin->locale().toString(v) + whole->suffix();
        } else if (const auto* real = qobject_cast<const QDoubleSpinBox*>(spin)) {
            for (double v : {real->minimum(), real->maximum()})
                widest << real->prefix() + spin->locale().toString(v, 'f', real->decimals()) +
                              real->suffix();
        }
        const QRect room = line_edit_room(edit).translated(edit->pos());
        const QFontMetrics metrics(edit->font());
        for (const QString& text : std::as_const(widest))
            fits(spin, text, {metrics.horizontalAdvance(text), metrics.height()}, room);
        if (!spin->rect().contains(edit->geometry()))
            fault(spin, QStringLiteral("its field lies outside it"));

        if (spin->objectName() == QLatin1String("hdrSpin")) {
            if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons)
                fault(spin, QStringLiteral("has arrows"));
            return;
        }
        if (spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
            return;
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                             QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.buttonSymbols = spin->buttonSymbols();
        option.frame = spin->hasFrame();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QImage picture = const_cast<QAbstractSpinBox*>(spin)->grab().toImage();
        for (const auto sub : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
            const QRect arrow =
                spin->style()->subControlRect(QStyle::CC_SpinBox, &option, sub, spin);
            const QString which = sub == QStyle::SC_SpinBoxUp ? QStringLiteral("up arrow")
                                                              : QStringLiteral("down arrow");
            if (arrow.width() < 8 || arrow.height() < 6 || !spin->rect().contains(arrow) ||
                arrow.intersects(edit->geometry())) {
                fault(spin, QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(which)
                                .arg(arrow.x())
                                .arg(arrow.y())
                                .arg(arrow.width())
                                .arg(arrow.height()));
                continue;
            }
            // The arrow is drawn: its ink stands out from the button it is drawn on.
            QList<int> grey;
            const QRect inside = arrow.adjusted(1, 1, -1, -1);
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    grey << qGray(picture.pixel(x * picture.width() / spin->width(),
                                                y * picture.height() / spin->height()));
            std::sort(grey.begin(), grey.end());
            if (grey.isEmpty() || grey.last() - grey.first() < 64)
                fault(spin, which + QStringLiteral(" not drawn (greys %1 to %2)")
                                        .arg(grey.value(0))
                                        .arg(grey.isEmpty() ? 0 : grey.last()));
        }
    }

    void tab_bar(const QTabBar* bar, double scale) {
        // The tabs' texts are drawn in the sheet's tab face, 16pt Arial at the window's scale.
        QFont font = bar->font();
        font.setFamilies({QStringLiteral("Arial")});
        font.setPointSizeF(std::round(16 * scale * 10) / 10);
        for (int i = 0; i < bar->count(); ++i) {
            ++texts;
            const QRect tab = bar->tabRect(i);
            const QSize need = text_size(font, bar->tabText(i), Qt::TextShowMnemonic);
            if (need.width() > tab.width() || need.height() > tab.height())
                fault(bar, QStringLiteral("tab \"%1\" needs %2x%3, has %4x%5")
                               .arg(bar->tabText(i))
                               .arg(need.width())
                               .arg(need.height())
                               .arg(tab.width())
                               .arg(tab.height()));
            if (!bar->rect().contains(tab))
                fault(bar, QStringLiteral("tab \"%1\" cut").arg(bar->tabText(i)));
        }
    }

    // No text widget covers another one beside it (one inside the other is a part of it).
    void none_covers_another(QWidget* window, const QList<QWidget*>& measured) {
        QList<QRect> areas;
        for (const QWidget* widget : measured)
            areas << QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        for (int i = 0; i < measured.size(); ++i)
            for (int j = i + 1; j < measured.size(); ++j) {
                const QWidget* a = measured[i];
                const QWidget* b = measured[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a) || !areas[i].intersects(areas[j]))
                    continue;
                fault(a, QStringLiteral("covers %1").arg(describe(b)));
            }
    }

    // Every visible text of `window`.
    void walk(QWidget* window, double scale) {
        QList<QWidget*> measured_widgets;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->window() != window)
                continue;
            // A spin box's own field is measured with the spin box.
            if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
                continue;
            bool measured = true;
            if (auto* label = qobject_cast<QLabel*>(widget))
                this->label(label);
            else if (auto* push = qobject_cast<QPushButton*>(widget))
                button(push);
            else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
                spin_box(spin);
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                line_edit(edit);
            else if (auto* bar = qobject_cast<QTabBar*>(widget))
                tab_bar(bar, scale);
            else
                measured = false;
            if (measured) {
                not_clipped(widget);
                measured_widgets << widget;
            }
        }
        none_covers_another(window, measured_widgets);
    }
};

// A real click of the left button in the middle of `widget`.
bool click(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return tq::test::x_server()->xdotool({QStringLiteral("mousemove"), QString::number(at.x()),
                                          QString::number(at.y()), QStringLiteral("click"),
                                          QStringLiteral("1")});
}

// Types `text` through the X server into the focused window, 3 ms a key, as a scanner does.
bool type(const QString& text) {
    return tq::test::x_server()->xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("3"), text});
}

bool show_tab(MainWindow& w, int tab) {
    QTabBar* bar = w.tabs->tabBar();
    const QPoint at = bar->mapToGlobal(bar->tabRect(tab).center());
    // The pointer comes to the tab from beside it, as a hand moves it: left resting on the spot
    // by the window of an earlier case, this window would not see it arrive.
    if (!tq::test::x_server()->xdotool({QStringLiteral("mousemove"), QString::number(at.x() + 7),
                                        QString::number(at.y() + 3)}))
        return false;
    if (!tq::test::x_server()->xdotool({QStringLiteral("mousemove"), QString::number(at.x()),
                                        QString::number(at.y()), QStringLiteral("click"),
                                        QStringLiteral("1")}))
        return false;
    return QTest::qWaitFor([&] { return w.tabs->currentIndex() == tab; }, 10000);
}

// The window's layouts settle: nothing is pending for a few turns of the event loop.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(0);
    }
}

// The languages of the interface, the default first.
constexpr const char* LANGUAGES[] = {"", "it", "es", "en"};

// The interface's language chosen as the operator does, in *Languages ▸ Interface*.
bool choose_language(MainWindow& w, const QString& code) {
    QAction* entry = w.findChild<QAction*>(code.isEmpty() ? QStringLiteral("act_ui_default")
                                                          : QStringLiteral("act_ui_") + code);
    if (!entry)
        return false;
    entry->trigger();
    settle();
    return entry->isChecked();
}

} // namespace

void tst_fit_x::initTestCase() {
    // The header shows the logo it finds beside the program; the build puts one there.
    QVERIFY(QFileInfo::exists(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TQ Ranking.png"))));
}

void tst_fit_x::init() {
    // Nothing of an earlier case comes back at start (the public screen, the last event).
    QSettings store(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    store.clear();
    // Scanned lines come at 3 ms a key; a busy machine may pause longer between two.
    store.setValue(QStringLiteral("scanner_gap_ms"), 150);
}

void tst_fit_x::cleanup() {
    set_interface_language(QString());
}

void tst_fit_x::every_control_inside_the_window_data() {
    QTest::addColumn<QString>("code");
    for (const char* code : LANGUAGES)
        QTest::newRow(*code ? code : "default") << QString::fromLatin1(code);
}

void tst_fit_x::every_control_inside_the_window() {
    TQ_REQUIRE_X();
    QFETCH(QString, code);
    QTemporaryDir dir;
    MainWindow w;
    QVERIFY(choose_language(w, code));
    QVERIFY(tq::test::open_event(w,
                                 new_event_document(QStringLiteral("Raduno"), every_criterion(),
                                                    QStringLiteral("091125"), TrialSetup{},
                                                    QStringLiteral("2025-11-09T08:00:00")),
                                 dir.filePath(QStringLiteral("raduno.tqr.json"))));
    w._enforce_flow_locks();
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect available = w.screen()->availableGeometry();
    // At 1080 lines the full-size look with the banner's strip is a little taller than the
    // screen, so it is drawn a little smaller; below, smaller by the screen's height at least.
    QVERIFY2(ui_scale_of(&w) <= ui_scale_for(available.height()),
             qPrintable(QString::number(ui_scale_of(&w))));
    if (available.height() >= 1080)
        QVERIFY2(ui_scale_of(&w) >= 0.9, qPrintable(QString::number(ui_scale_of(&w))));
    QVERIFY2(w.minimumSizeHint().width() <= available.width() &&
                 w.minimumSizeHint().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2")
                            .arg(w.minimumSizeHint().width())
                            .arg(w.minimumSizeHint().height())));
    QTRY_VERIFY(w.frameGeometry().height() <= available.height() + 1);
    QTRY_VERIFY(available.contains(w.geometry()));

    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        const QRect window(QPoint(0, 0), w.size());
        for (QWidget* child : w.findChildren<QWidget*>()) {
            if (child->objectName().isEmpty() || child->objectName().startsWith(u"qt_") ||
                !child->isVisible() || child->window() != &w)
                continue;
            const QRect area(child->mapTo(&w, QPoint(0, 0)), child->size());
            QVERIFY2(window.contains(area),
                     qPrintable(QStringLiteral("tab %1: %2 at %3,%4 %5x%6 outside %7x%8")
                                    .arg(tab)
                                    .arg(child->objectName())
                                    .arg(area.x())
                                    .arg(area.y())
                                    .arg(area.width())
                                    .arg(area.height())
                                    .arg(window.width())
                                    .arg(window.height())));
        }
    }
}

void tst_fit_x::every_text_fits_data() {
    QTest::addColumn<bool>("event");
    QTest::addColumn<QString>("code");
    // Before the event: CRITERIA's editor live, the TRIAL card switched on, nine obstacles
    // chosen by clicks and the widest name typed into the last; SIM fills RANKING.
    // An event with every criterion and nine obstacles, a crew on the TRIAL card.
    for (const bool event : {false, true})
        for (const char* code : LANGUAGES)
            QTest::addRow("%s_%s", event ? "event" : "setup", *code ? code : "default")
                << event << QString::fromLatin1(code);
}

void tst_fit_x::every_text_fits() {
    TQ_REQUIRE_X();
    QFETCH(bool, event);
    QFETCH(QString, code);
    QTemporaryDir dir;
    MainWindow w;
    w.showMaximized();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.screen()->availableGeometry().contains(w.geometry()));
    settle();
    // Chosen with the window up: every page sets its texts again and lays them out anew.
    QVERIFY(choose_language(w, code));
    QTRY_VERIFY(w.screen()->availableGeometry().contains(w.geometry()));

    if (event) {
        TrialSetup setup;
        for (int i = 0; i < 8; ++i)
            setup.obstacle_names << default_obstacle_name(i);
        setup.obstacle_names << WIDEST_NAME;
        setup.n = 9;
        const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
        QVERIFY(save_db_atomic(new_event_document(QStringLiteral("Raduno delle valli"),
                                                  every_criterion(), QStringLiteral("091125"),
                                                  setup, QStringLiteral("2025-11-09T08:00:00")),
                               path));
        w.open_db_file(path);
        QVERIFY(w.session().document());
        QVERIFY(show_tab(w, TAB_SCAN));
        for (int team : {7, 12, 130}) {
            QVERIFY(type(tq::test::crew_line(team) + QLatin1Char('\n')));
            QTRY_VERIFY(w.session().document()->at("teams").contains(std::to_string(team)));
        }
        // Crew 7 on the TRIAL card: its rows live.
        QVERIFY(show_tab(w, TAB_TRIAL));
        auto* crew_box = w.findChild<QLineEdit*>(QStringLiteral("trialTeamBox"));
        QVERIFY(click(crew_box));
        QVERIFY(type(QStringLiteral("7\n")));
        auto* kd = w.findChild<QSpinBox*>(QStringLiteral("trialKd"));
        QLineEdit* first_row = nullptr;
        for (QLineEdit* name : w.findChildren<QLineEdit*>(QStringLiteral("obstName")))
            if (!first_row && name->parentWidget()->objectName() == QLatin1String("trialRow"))
                first_row = name;
        QVERIFY(click(first_row));
        QTRY_VERIFY(kd->isEnabled());
        settle();
    } else {
        const CriteriaWidgets ui = criteria_widgets(&w);
        QVERIFY(show_tab(w, TAB_CRITERIA));
        QVERIFY(click(ui.card_trial->button));
        QTRY_VERIFY(ui.card_trial->button->isChecked());
        for (int i = 1; i < 9; ++i) {
            QVERIFY(click(ui.trial_name_edits[i]));
            QTRY_COMPARE(ui.trial_n_spin->value(), i + 1);
        }
        QVERIFY(type(WIDEST_NAME));
        QTRY_COMPARE(ui.trial_name_edits[8]->text(), WIDEST_NAME);
        // Done typing: Tab leaves the field.
        QVERIFY(tq::test::x_server()->xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QTRY_VERIFY(!ui.trial_name_edits[8]->hasFocus());
        QVERIFY(click(ui.sim_btn));
        QTRY_VERIFY(w.session().sim());
    }

    const QString tag = QLatin1String(QTest::currentDataTag());
    Walk walk;
    // The tab in view first, as the operator left it, then the others.
    const int first = w.tabs->currentIndex();
    for (int i = 0; i < w.tabs->count(); ++i) {
        const int tab = (first + i) % w.tabs->count();
        if (tab != first)
            QVERIFY(show_tab(w, tab));
        settle();
        keep_grab(w, QStringLiteral("%1_tab%2").arg(tag).arg(tab));
        walk.walk(&w, ui_scale_of(&w));
    }
    // The public screen, full screen on the other display.
    QVERIFY(!w.act_public_screen->isChecked());
    w.act_public_screen->trigger();
    PublicScreen* screen = w.public_screen;
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(screen->isVisible(), 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(screen->geometry().left() >= TQ_SCREEN_W,
                              qPrintable(QStringLiteral("%1 %2,%3 on %4, station on %5")
                                             .arg(screen->isVisible())
                                             .arg(screen->geometry().left())
                                             .arg(screen->geometry().top())
                                             .arg(screen->screen()->name(), w.screen()->name())),
                              20000);
    QTRY_COMPARE_WITH_TIMEOUT(screen->size(), QSize(TQ_SCREEN_W, TQ_SCREEN_H), 20000);
    QTRY_VERIFY(!w.ranking_view_update_pending());
    settle();
    keep_grab(*screen, tag + QStringLiteral("_public"));
    walk.walk(screen, screen->scale());

    QVERIFY2(walk.texts > 100, qPrintable(QString::number(walk.texts)));
    walk.faults.removeDuplicates();
    for (const QString& fault : std::as_const(walk.faults))
        qInfo().noquote() << size_name() << fault;
    QVERIFY2(
        walk.faults.isEmpty(),
        qPrintable(
            QStringLiteral("%1 texts do not fit at %2").arg(walk.faults.size()).arg(size_name())));
}

TQ_X_TEST_MAIN_MONITORS(
    tst_fit_x, (QList<tq::test::XMonitor>{
                   {QStringLiteral("STATION"), {0, 0, TQ_SCREEN_W, TQ_SCREEN_H}},
                   {QStringLiteral("PUBLIC"), {TQ_SCREEN_W, 0, TQ_SCREEN_W, TQ_SCREEN_H}}}))
#include "tst_fit_x.moc"
