#pragma once

#include "db/event_db.h"

#include <QByteArray>

// How QCOMPARE shows a json value: its JSON text. Without it QtTest looks for a QDebug
// operator, and on Windows one of those takes an incomplete MSG that json's converting
// constructor cannot be checked against, which fails the build.
namespace nlohmann {
inline char* toString(const ::json& value) {
    return qstrdup(value.dump().c_str());
}
} // namespace nlohmann
