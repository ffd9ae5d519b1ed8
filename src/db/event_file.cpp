/*
 * Reads an event file in two steps, bytes from disk and then the checked document; a failure of
 * either ends the call with that step's own text.
 */
#include "db/event_file.h"

#include "db/file_platform.h"
#include "db/migration.h"

#include <QCoreApplication>

QString open_failure_text(const QString& reason) {
    return QCoreApplication::translate("EventFile", "Errore apertura DB: %1").arg(reason);
}

Outcome<EventFile> open_event_file(const QString& path) {
    Outcome<FileBytes> read = read_regular_file(path);
    if (!read.ok())
        return Outcome<EventFile>::failure(read.error());
    Outcome<json> parsed = parse_event_file(read.value().bytes);
    if (!parsed.ok())
        return Outcome<EventFile>::failure(parsed.error());
    FileBytes& file = read.value();
    return Outcome<EventFile>::success(
        EventFile{std::move(parsed.value()), file.read_only, file.bytes, file.identity});
}

// Takes the same path, so it refuses the same files; only the document outlives the call.
Outcome<json> read_event_file(const QString& path) {
    Outcome<EventFile> opened = open_event_file(path);
    if (!opened.ok())
        return Outcome<json>::failure(opened.error());
    return Outcome<json>::success(std::move(opened.value().doc));
}
