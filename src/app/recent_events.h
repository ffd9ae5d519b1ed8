#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The events opened or created last, newest first, kept under the setting `recent_events`.

// How many File ▸ Recent events lists.
inline constexpr int recent_events_limit = 8;

// `list` with `path` (made absolute) moved or added to the front, a path only once, at most
// `recent_events_limit` paths.
QStringList recent_events_with(const QStringList& list, const QString& path);

// `path` first in the setting `recent_events` of `settings`.
void remember_event(QSettings& settings, const QString& path);

// The paths of `list` whose files exist, in order, at most `recent_events_limit`.
QStringList existing_recent_events(const QStringList& list);
