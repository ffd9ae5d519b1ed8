#include "db/event_file.h"

#include "db/migration.h"

#include <QFile>

Outcome<json> read_event_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome<json>::failure(file.errorString());
    return parse_event_file(file.readAll());
}
