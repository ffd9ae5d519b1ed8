#pragma once

#include "db/event_db.h"

#include <QString>

class MainWindow;

namespace tq::test {

// Opens `doc` in `w` as File ▸ Open opens an event file: written to `path` first, or to a new
// file in the test's temporary home when `path` is empty. False when Open refused it.
bool open_event(MainWindow& w, const json& doc, const QString& path = {});

// The same, with the file's write bits taken away first: the event opens view-only.
bool open_event_view_only(MainWindow& w, const json& doc, const QString& path = {});

} // namespace tq::test
