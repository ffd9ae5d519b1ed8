#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tq::test {

// An event file that Open and the companion must refuse, and the description they give after
// "Errore apertura DB: ".
struct HostileDocument {
    const char* name;
    QByteArray bytes;
    QString description;
};

// Repeated keys at each depth, bytes after the document, numbers no control comes near, and
// text that is not JSON, each made from the fixture event with one crew.
QList<HostileDocument> hostile_documents();

// The fixture event with one scanned crew ("7"), as the hostile documents start from it.
QByteArray event_with_one_crew();

} // namespace tq::test
