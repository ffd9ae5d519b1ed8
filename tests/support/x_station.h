#pragma once

#include "app/main_window.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tq::test {

// The delimited META line of crew `team` on 9 November 2025.
QString crew_line(int team);

// Saves `picture` as <name>.png into the folder named by TQ_GRABS, when there is one: the
// pictures of a run for a reader to look at.
void keep_grab(const QImage& picture, const QString& name);

// For tests on the real X server of x_server.h: the station shown maximised and activated,
// holding a freshly created event with every criterion, saved in a folder of its own.
struct XStation {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;

    XStation();

    // Types `text` through the X server, `delay_ms` between keys, into the focused window.
    bool type(const QString& text, int delay_ms) const;
    // Presses `keys` (xdotool's names, "Return", "ctrl+j") in the focused window.
    bool key(const QString& keys) const;
    // Crews stored in the event.
    int stored() const;
};

} // namespace tq::test
