#pragma once

#include "app/live_controller.h"
#include "app/main_window.h"

#include <QtGlobal>

namespace tq::test {

// The window's live results as their controller holds them: the server, the rebuilds of its
// bodies and the address the phones are given.
inline LiveController& live_results(const MainWindow& w) {
    LiveController* live = w.findChild<LiveController*>();
    Q_ASSERT(live);
    return *live;
}

} // namespace tq::test
