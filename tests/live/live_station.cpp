/*
 * Builds a main window with an event ready for scanning by operating its widgets as a user would.
 * The constructor stores a free port, fills in the title and date, picks two cards and confirms;
 * after that, crews are entered through the scan field. Pending events are processed after each of
 * these steps, so that callers see their effects.
 */
#include "live_station.h"

#include "app/coalesced_update.h"
#include "app/header.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "live_client.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/live_results.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

// The second field is the date the constructor types in: team 7 gives "7,091125,...".
QString crew_line(int team) {
    return QStringLiteral("%1,091125,123816,124845,54,0,183,12,0,46,263").arg(team);
}

void settle() {
    // Handling one event may post others, so a single pass might not reach them.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool live_caught_up(MainWindow& w) {
    return QTest::qWaitFor([&] { return !tq::test::live_results(w).updates()->pending(); }, 5000);
}

QAction* screen_entry(MainWindow& w, const QString& text) {
    for (QAction* menu : w.menu_bar->actions())
        if (menu->text() == QLatin1String("Screen") && menu->menu())
            for (QAction* entry : menu->menu()->actions())
                if (entry->text() == text)
                    return entry;
    return nullptr;
}

LiveStation::LiveStation(const QString& title) : port(free_loopback_port()) {
    // Stored before the window is created, so the setting is already there whenever the window
    // reads it.
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("live_port"), port);
    w = std::make_unique<MainWindow>();
    w->header->event_title->setText(title);
    w->header->event_date->setFocus();
    w->header->event_date->setCursorPosition(0);
    QTest::keyClicks(w->header->event_date, QStringLiteral("091125"));
    criteria_widgets(*w).card_accuracy->button->click();
    criteria_widgets(*w).card_trial->button->click();
    tq::test::answer_confirmation_then_save(dir.filePath(QStringLiteral("raduno.tqr.json")));
    criteria_widgets(*w).ok_btn->click();
    settle();
}

LiveStation::~LiveStation() {
    // The window goes first, so that settings it might write while closing are cleared as well.
    w.reset();
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")).clear();
}

void LiveStation::scan(int team) {
    w->page_scan->scan_input->setText(crew_line(team));
    QTest::keyClick(w->page_scan->scan_input, Qt::Key_Return);
    settle();
}

QAction* LiveStation::live() {
    return screen_entry(*w, QStringLiteral("Live results on the network"));
}
