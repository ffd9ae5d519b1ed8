#pragma once

#include "app/main_window.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QAction;

// A crew's META line for `team`, on the date of the stations below.
QString crew_line(int team);

// Lets the window finish what the last step started.
void settle();

// Waits until the served bodies show the last change (they follow changes coalesced).
bool live_caught_up(MainWindow& w);

// The entry `text` of the window's "Screen" menu, or null.
QAction* screen_entry(MainWindow& w, const QString& text);

// A station with an event created through CRITERIA's FINISH, SCAN open, the live port free
// and stored; the settings are cleared when it goes.
struct LiveStation {
    QTemporaryDir dir;
    int port = 0;
    std::unique_ptr<MainWindow> w;

    explicit LiveStation(const QString& title = QStringLiteral("Raduno delle Colline"));
    ~LiveStation();

    // The crew's line typed into SCAN and Enter pressed.
    void scan(int team);
    // "Live results on the network".
    QAction* live();
};
