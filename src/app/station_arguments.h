#pragma once

#include "db/outcome.h"

#include <QString>
#include <QStringList>

// The station's command line, `tq-ranking [FILE]`, once Qt has taken its own options.
struct StationArguments {
    QString file; // the event file to open at start; empty: none
    bool help = false;
    bool version = false;
};

// The usage text printed by --help and after a wrong command line.
QString station_usage();

// Reads `arguments` (the program's name first, as QCoreApplication::arguments gives them).
// At most one FILE; "--" ends the options, so a file whose name starts with "-" can be given.
// The failure is the message for standard error, without the usage.
Outcome<StationArguments> read_station_arguments(const QStringList& arguments);
