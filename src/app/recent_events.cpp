/*
 * Maintains the capped list of recent events in the settings and filters such a list down to files
 * that exist. Filtering returns a new list and leaves the stored one alone, so a missing file can
 * reappear later.
 */
#include "app/recent_events.h"

#include <QFileInfo>
#include <QSettings>

QStringList recent_events_with(const QStringList& list, const QString& path) {
    const QString added = QFileInfo(path).absoluteFilePath();
    // The new path takes the first place, so with a limit of 8 at most seven older ones follow.
    QStringList out{added};
    for (const QString& old : list)
        if (out.size() < recent_events_limit && !old.isEmpty() &&
            QFileInfo(old).absoluteFilePath() != added && !out.contains(old))
            out << old;
    return out;
}

QStringList existing_recent_events(const QStringList& list) {
    QStringList out;
    for (const QString& path : list)
        if (out.size() < recent_events_limit && !path.isEmpty() && QFileInfo(path).isFile() &&
            !out.contains(path))
            out << path;
    return out;
}

void remember_event(QSettings& settings, const QString& path) {
    settings.setValue(
        QStringLiteral("recent_events"),
        recent_events_with(settings.value(QStringLiteral("recent_events")).toStringList(), path));
}
