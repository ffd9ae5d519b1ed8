// tq-ranking-cli: the station's companion without a window. It reads an event file as Open
// does, ranks it in memory and writes the results, or reads its journal; it never writes the
// event file or the journal.

#include "db/atomic_save.h"
#include "db/event_file.h"
#include "db/event_journal.h"
#include "db/file_platform.h"
#include "db/json_read.h"
#include "db/migration.h"
#include "export/results.h"
#include "export/workbook.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// These three values are the ones usage_text lists under "Exit status", so a change here needs the
// same change there.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char* const usage_text =
    "Usage: tq-ranking-cli check FILE\n"
    "       tq-ranking-cli rank FILE [--format text|csv|json]\n"
    "       tq-ranking-cli export FILE [--csv OUT] [--html OUT] [--xlsx OUT]\n"
    "       tq-ranking-cli history FILE [--format text|csv|json]\n"
    "       tq-ranking-cli verify FILE\n"
    "       tq-ranking-cli --help | --version\n"
    "\n"
    "Reads a TQ Ranking event file (*.tqr.json) as the station's Open does and never\n"
    "changes it.\n"
    "\n"
    "  check   validate FILE: \"OK: N crews, SCAN open|closed, TRIAL open|closed\"\n"
    "  rank    the six rankings as RANKING shows them, as text (default), CSV or JSON\n"
    "  export  write the results table (--csv), the results page (--html) and/or the\n"
    "          workbook (--xlsx) to OUT, atomically\n"
    "  history the event's journal (FILE's *.tqr.journal), one change a line, as text\n"
    "          (default), CSV or JSON\n"
    "  verify  replay the journal from its baseline and compare it with FILE:\n"
    "          \"OK: N changes, file and journal agree\" or \"DIFFERENT: ...\"\n"
    "\n"
    "Exit status: 0 done, 1 the event file or its journal cannot be read, OUT cannot be\n"
    "written, or the journal and the file differ, 2 wrong usage.\n";

// Callers pass the text without a newline; it is added here. The result of fwrite is ignored
// because a failure on standard error has nowhere left to be reported.
void write_err(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
}

// Writes to standard output; an output that cannot take it (a full disk, a closed pipe) is a
// failure, reported on standard error.
int write_out(const QByteArray& bytes) {
    // Cleared first because a short write need not set errno, and a value left by an earlier call
    // would then be reported as the cause. If it is still 0 after the failure, the message falls
    // back to EIO.
    errno = 0;
    const std::size_t n = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    // The flush is part of the test: a small output can sit whole in stdio's buffer, so fwrite
    // counts every byte and a full disk shows only when the buffer is flushed.
    if (n == std::size_t(bytes.size()) && std::fflush(stdout) == 0)
        return EXIT_OK;
    // Copied before anything else runs, since building and writing the message may change errno.
    const int code = errno;
    write_err(QStringLiteral("tq-ranking-cli: cannot write the output: ") +
              QString::fromLocal8Bit(std::strerror(code ? code : EIO)));
    return EXIT_FAILED;
}

// Returns the status so that a caller can report and leave in one statement.
int usage_error(const QString& what) {
    write_err(QStringLiteral("tq-ranking-cli: ") + what + QStringLiteral(" (see --help)"));
    return EXIT_USAGE;
}

// The event of FILE after the migration Open applies, in memory only; or the message Open
// shows, on standard error.
std::optional<json> open_event(const QString& path) {
    Outcome<json> read = read_event_file(path);
    // The message is written here, so a caller that gets nullopt only has to return EXIT_FAILED.
    if (!read.ok()) {
        write_err(QLatin1String(OPEN_FAILURE_PREFIX) + read.error());
        return std::nullopt;
    }
    migrate_event_document(read.value());
    // The expression does not name a local variable, so without std::move the whole document would
    // be copied into the optional.
    return std::move(read.value());
}

int check(const QString& path) {
    const std::optional<json> doc = open_event(path);
    if (!doc)
        return EXIT_FAILED;
    // A document without "teams" counts 0 crews and still passes the check.
    const json* teams = member(*doc, "teams");
    const auto state = [&](const char* flag) {
        return read_flag(*doc, flag) ? QStringLiteral("closed") : QStringLiteral("open");
    };
    // With 12 teams, scan_closed set and trial_closed not set, the line is "OK: 12 crews, SCAN
    // closed, TRIAL open".
    const QString line = QStringLiteral("OK: %1 crews, SCAN %2, TRIAL %3\n")
                             .arg(teams ? qsizetype(teams->size()) : 0)
                             .arg(state("scan_closed"), state("trial_closed"));
    return write_out(line.toUtf8());
}

// main has already limited the format to text, csv or json, so text is simply what is left after
// the two tests. A new format needs a branch here and in main's check, or it would come out as
// text.
int rank(const QString& path, const QString& format) {
    const std::optional<json> doc = open_event(path);
    if (!doc)
        return EXIT_FAILED;
    if (format == QLatin1String("csv"))
        return write_out(results_csv(*doc));
    if (format == QLatin1String("json"))
        return write_out(results_json_text(*doc));
    return write_out(results_text(*doc).toUtf8());
}

// Goes from the path straight to the journal without open_event, so the content of FILE is not
// validated by this command.
int history(const QString& path, const QString& format) {
    const QString journal = journal_path(path);
    const Outcome<JournalRead> read = read_journal(journal);
    if (!read.ok()) {
        write_err(QStringLiteral("Registro non leggibile: %1 (%2)")
                      .arg(read.error(), QDir::toNativeSeparators(journal)));
        return EXIT_FAILED;
    }
    // An incomplete last line is a warning, not a failure: the entries read are still written and
    // the status is that of write_out. The warning goes to standard error so that CSV or JSON on
    // standard output stays parseable.
    if (!read.value().torn.isEmpty())
        write_err(QStringLiteral("Registro interrotto: l'ultima riga è incompleta (%1 byte)")
                      .arg(read.value().torn.size()));
    const std::vector<HistoryRow> rows = history_rows(read.value().entries);
    if (format == QLatin1String("csv"))
        return write_out(history_csv(rows));
    if (format == QLatin1String("json"))
        return write_out(history_json(rows));
    return write_out(history_text(rows));
}

// There are three outcomes: agreement goes to standard output with status 0, a difference goes to
// standard output with status 1, and any other message goes to standard error with status 1.
int verify(const QString& path) {
    const VerifyReport report = verify_event_journal(path);
    if (report.ok)
        return write_out((report.message + u'\n').toUtf8());
    // This prefix is what tells a difference from the other failures, so it must stay the same as
    // the wording verify_event_journal uses.
    if (report.message.startsWith(QLatin1String("DIFFERENT: "))) {
        // The result of write_out is not needed, as the status is EXIT_FAILED either way.
        write_out((report.message + u'\n').toUtf8());
        return EXIT_FAILED;
    }
    write_err(report.message);
    return EXIT_FAILED;
}

// One file for export to write. main adds at most one for each format, and never with an empty
// path.
struct Output {
    ResultsFormat format;
    QString path;
};

// Compares all the paths first, then reads the event, then writes, so a wrong command line ends
// with EXIT_USAGE before any OUT is touched.
int export_results(const QString& path, const std::vector<Output>& outputs) {
    // Checked before reading: no output may take the event file's place.
    for (const Output& out : outputs)
        if (export_replaces_event_file(out.path, path))
            return usage_error(QStringLiteral("OUT must not be the event file"));
    // Starting j at i + 1 compares each pair once: three outputs give (0,1), (0,2) and (1,2). Two
    // options naming one file would leave only the output written last.
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (export_replaces_event_file(outputs[j].path, outputs[i].path))
                return usage_error(QStringLiteral("--%1 and --%2 need two different files")
                                       .arg(results_extension(outputs[i].format),
                                            results_extension(outputs[j].format)));

    // Read once, so all the outputs come from the same state of the event.
    const std::optional<json> doc = open_event(path);
    if (!doc)
        return EXIT_FAILED;
    // Written in command-line order up to the first failure. With --csv A --html B, a failure on B
    // gives status 1 and leaves A in place.
    for (const Output& out : outputs) {
        const Outcome<void> written = write_results_file(out.path, *doc, out.format);
        if (!written.ok()) {
            write_err(export_failure_message(out.path, written.error()));
            return EXIT_FAILED;
        }
    }
    return EXIT_OK;
}

} // namespace

int main(int argc, char** argv) {
    // The outputs are the same bytes on every platform (CR LF never doubled on Windows).
    set_binary_stdout();
    QStringList args;
    // Starts at 1 to skip the program's name. decodeName turns the platform's file name encoding
    // into a QString, which FILE and the OUT paths need.
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);

    if (args.isEmpty())
        return usage_error(QStringLiteral("missing command"));
    // Removed from the list, so the loop below sees only what follows the command.
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        if (!args.isEmpty())
            return usage_error(QStringLiteral("unexpected argument '%1'").arg(args.first()));
        return write_out(usage_text);
    }
    if (command == QLatin1String("--version")) {
        if (!args.isEmpty())
            return usage_error(QStringLiteral("unexpected argument '%1'").arg(args.first()));
        return write_out(QByteArray("tq-ranking-cli ") + TQ_VERSION + '\n');
    }
    // Tested before the options, so "rnak FILE --format csv" is reported as an unknown command and
    // not as an unknown option.
    if (command != QLatin1String("check") && command != QLatin1String("rank") &&
        command != QLatin1String("export") && command != QLatin1String("history") &&
        command != QLatin1String("verify"))
        return usage_error(QStringLiteral("unknown command '%1'").arg(command));

    // Null until FILE is seen; the loop uses that to tell the first plain argument from a second
    // one, which is an error.
    QString file;
    QString format = QStringLiteral("text");
    // Kept apart from the format because "text" is also the default: "--format text --format csv"
    // must still count as given twice.
    bool format_given = false;
    std::vector<Output> outputs;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // True only for an option that belongs to this command, so "rank FILE --csv OUT" ends as
        // an unknown option for rank.
        const bool takes_value =
            ((command == QLatin1String("rank") || command == QLatin1String("history")) &&
             arg == "--format") ||
            (command == QLatin1String("export") &&
             (arg == QLatin1String("--csv") || arg == "--html" || arg == QLatin1String("--xlsx")));
        if (takes_value) {
            if (args.isEmpty())
                return usage_error(QStringLiteral("%1 needs a value").arg(arg));
            // Taken as the value whatever it looks like, even when it begins with "-".
            const QString value = args.takeFirst();
            if (arg == QLatin1String("--format")) {
                if (format_given)
                    return usage_error(QStringLiteral("--format given twice"));
                if (value != QLatin1String("text") && value != QLatin1String("csv") &&
                    value != QLatin1String("json"))
                    return usage_error(
                        QStringLiteral("unknown format '%1': use text, csv or json").arg(value));
                format = value;
                format_given = true;
            } else {
                // Only --csv, --html and --xlsx can reach this branch, so the last case needs no
                // test. Another option with a value would need its own case here.
                const ResultsFormat kind = arg == QLatin1String("--csv")    ? ResultsFormat::Csv
                                           : arg == QLatin1String("--html") ? ResultsFormat::Html
                                                                            : ResultsFormat::Xlsx;
                for (const Output& out : outputs)
                    if (out.format == kind)
                        return usage_error(QStringLiteral("%1 given twice").arg(arg));
                if (value.isEmpty())
                    return usage_error(QStringLiteral("%1 needs a file name").arg(arg));
                outputs.push_back({kind, value});
            }
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            // A lone "-" has size 1, so it is not treated as an option and can be taken as FILE.
            return usage_error(QStringLiteral("unknown option '%1' for %2").arg(arg, command));
        } else if (file.isNull()) {
            file = arg;
        } else {
            return usage_error(QStringLiteral("unexpected argument '%1'").arg(arg));
        }
    }
    // Covers both a missing FILE and one given as an empty string.
    if (file.isEmpty())
        return usage_error(QStringLiteral("%1 needs FILE").arg(command));

    if (command == QLatin1String("check"))
        return check(file);
    if (command == QLatin1String("rank"))
        return rank(file, format);
    if (command == QLatin1String("history"))
        return history(file, format);
    if (command == QLatin1String("verify"))
        return verify(file);
    // Only export is left at this point. The test waits until the loop has ended because the
    // options may come before or after FILE.
    if (outputs.empty())
        return usage_error(QStringLiteral("export needs --csv OUT, --html OUT or --xlsx OUT"));
    return export_results(file, outputs);
}
