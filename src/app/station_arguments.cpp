/*
 * Turns the command line into a StationArguments value and builds the matching usage text, both
 * from the parser that describe() fills. Nothing here prints or exits: help and version come back
 * as flags and errors as a failure message, for the caller to act on.
 */
#include "app/station_arguments.h"

#include <QCommandLineParser>

namespace {

const QString HELP = QStringLiteral("help");
const QString VERSION = QStringLiteral("version");

// One parser for the usage and the reading, so they never disagree.
void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("TQ Ranking, the scoring and ranking station of a one-day off-road "
                       "navigation rally."));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), HELP},
                                        QStringLiteral("Shows this help and ends.")));
    parser.addOption(QCommandLineOption(VERSION, QStringLiteral("Shows the version and ends.")));
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("An event file (*.tqr.json) to open at start, as File > Open does."),
        QStringLiteral("[FILE]"));
}

} // namespace

QString station_usage() {
    QCommandLineParser parser;
    describe(parser);
    // helpText() names the program from the application object; the station's name is fixed.
    QString text = parser.helpText();
    // Only the first line of the help text is replaced; mid(end) keeps its line break and all that
    // follows.
    const qsizetype end = text.indexOf(u'\n');
    return QStringLiteral("Usage: tq-ranking [options] [FILE]") + text.mid(end);
}

Outcome<StationArguments> read_station_arguments(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    // parse() reports an unknown option by returning false, where process() would print the error
    // and end the program.
    if (!parser.parse(arguments))
        return Outcome<StationArguments>::failure(parser.errorText());
    StationArguments read;
    read.help = parser.isSet(HELP);
    read.version = parser.isSet(VERSION);
    const QStringList files = parser.positionalArguments();
    // The program's name isn't counted: two files give "one event file at most, 2 given", even
    // beside --help.
    if (files.size() > 1)
        return Outcome<StationArguments>::failure(
            QStringLiteral("one event file at most, %1 given").arg(files.size()));
    if (!files.isEmpty())
        read.file = files.first();
    return Outcome<StationArguments>::success(read);
}
