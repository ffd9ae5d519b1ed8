// The one writer of an event file: limits before anything is written, the file still the one
// last written or opened, temporary names of one process, and what a written file opens as.
#include "db/atomic_save.h"
#include "db/event_file.h"
#include "db/event_limits.h"
#include "db/migration.h"
#include "scan/scan_rules.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

// The cases on limits, outside changes and reopening go through EventWriter, which keeps state
// between saves. The barrier case calls save_db_atomic directly, and the one on stale files calls
// only remove_stale_temporaries, since they concern the temporary files and not that state.
class tst_event_writer : public QObject {
    Q_OBJECT
private slots:
    void file_changed_by_another_program_data();
    void file_changed_by_another_program();
    void limits_refuse_before_anything_is_written_data();
    void limits_refuse_before_anything_is_written();
    void two_processes_from_a_barrier();
    void stale_temporaries_of_gone_processes_removed();
    void written_documents_open_with_the_same_content();
};

namespace {

// Parses the golden file anew on each call, so a test may change its document freely without
// touching another's.
json fresh() {
    return json::parse(
        tq::test::read_all(tq::test::data_path(QStringLiteral("fresh_event.tqr.json")))
            .toStdString());
}

// Truncates and rewrites an existing file in place, so its inode stays. To get a new inode,
// callers remove the file first or rename another over it. True means that the open worked and all
// bytes were accepted.
bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Builds a line of 49 digits: the crew padded to three, so 7 gives "007", then 46 fixed digits. A
// crew above 999 would make the line longer and shift every later position. With a generator,
// positions 21 to 48 become random digits, and the crew and the 18 digits after it stay as they
// are.
QString crew_line(int crew, QRandomGenerator* random = nullptr) {
    QString line = QStringLiteral("%1").arg(crew, 3, 10, QLatin1Char('0')) +
                   QStringLiteral("0911251238161248450054000001830012000000046263");
    if (random)
        for (int at = 21; at < 49; ++at)
            line[at] = QChar(u'0' + random->bounded(10));
    return line;
}

} // namespace

void tst_event_writer::file_changed_by_another_program_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");
    QTest::newRow("replaced by a renamed file") << "rename" << true;
    QTest::newRow("rewritten in place, other bytes") << "in place" << true;
    QTest::newRow("rewritten in place, same size, other bytes") << "same size" << true;
    // What counts is the content: a new inode with the same bytes is still our file, while other
    // bytes of the same size are not.
    QTest::newRow("the same bytes copied over it") << "same bytes" << false;
    // A missing file holds nothing of another program that could be lost, so the save simply
    // creates it again.
    QTest::newRow("deleted") << "deleted" << false;
}

void tst_event_writer::file_changed_by_another_program() {
    QFETCH(QString, change);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    json doc = fresh();
    EventWriter writer;
    // The writer is given the path before the first save. From then on it compares what stands
    // there with what it wrote.
    writer.take_new(path);
    QVERIFY(writer.save(doc, path).ok());
    const QByteArray ours = tq::test::read_all(path);

    QByteArray theirs = ours;
    // Both words have six letters, so the size stays equal and a check on size alone would miss
    // the change.
    theirs.replace("Raduno", "Altro!");
    if (change == QStringLiteral("rename")) {
        // The rename swaps in a finished file in one step, so both the inode and the bytes differ
        // from ours.
        QVERIFY(write_file(path + QStringLiteral(".other"), ours + "\n"));
        QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".other")).constData(),
                         QFile::encodeName(path).constData()) == 0);
        theirs = ours + "\n";
    } else if (change == QStringLiteral("in place")) {
        // Trailing blanks leave the JSON valid, so the refusal has to come from the bytes and not
        // from a failed parse.
        theirs = ours + "  ";
        QVERIFY(write_file(path, theirs));
    } else if (change == QStringLiteral("same size")) {
        QCOMPARE(theirs.size(), ours.size());
        QVERIFY(write_file(path, theirs));
    } else if (change == QStringLiteral("same bytes")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(write_file(path, ours)); // another inode, the same bytes
        theirs = ours;
    } else {
        QVERIFY(QFile::remove(path));
    }

    // The document changes in every case, so a save that went through would be visible in the
    // file.
    doc["scan_count"] = 7;
    const SaveReport first = writer.save(doc, path);
    if (!refused) {
        QVERIFY2(first.ok(), qPrintable(first.message));
        QCOMPARE(tq::test::read_all(path), QByteArray::fromStdString(event_text(doc)));
        return;
    }
    QCOMPARE(first.refusal, SaveRefusal::changed_elsewhere);
    QCOMPARE(first.message, QStringLiteral("il file è stato cambiato da un altro programma"));
    // The refusal has to leave the other program's bytes exactly as they were.
    QCOMPARE(tq::test::read_all(path), theirs);
    // Every later save refuses the same way, even once the file looks like ours again.
    QVERIFY(write_file(path, ours));
    QCOMPARE(writer.save(doc, path).refusal, SaveRefusal::changed_elsewhere);
    QCOMPARE(tq::test::read_all(path), ours);
    // Until the event is given a file again.
    const QString elsewhere = dir.filePath(QStringLiteral("altro.tqr.json"));
    // take_new ends the refusal, and the same writer can save the same document at the new path.
    writer.take_new(elsewhere);
    QVERIFY(writer.save(doc, elsewhere).ok());
    QCOMPARE(tq::test::read_all(elsewhere), QByteArray::fromStdString(event_text(doc)));
}

void tst_event_writer::limits_refuse_before_anything_is_written_data() {
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("message");
    QTest::newRow("members of one object")
        << "object" << QStringLiteral("Limite raggiunto: un oggetto con oltre 5000 membri");
    QTest::newRow("members in all")
        << "all" << QStringLiteral("Limite raggiunto: oltre 250000 membri in tutto");
    QTest::newRow("nesting") << "nesting"
                             << QStringLiteral("Limite raggiunto: annidamento oltre 64 livelli");
    // The message goes on after the bracket, so the test only compares how it starts.
    QTest::newRow("file size") << "size"
                               << QStringLiteral("Limite raggiunto: file troppo grande (");
}

// At each limit the document just below it is written and opens; one more refuses, and the
// file keeps what it held.
void tst_event_writer::limits_refuse_before_anything_is_written() {
    QFETCH(QString, limit);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    json doc = fresh();
    // Each branch brings the document exactly to its limit and sets this to the smallest step
    // beyond it. The checks after the branches are then the same for all limits.
    std::function<void(json&)> one_more;
    if (limit == QStringLiteral("object")) {
        json& teams = doc["teams"];
        // With a limit of 5000 the keys run from "1000" to "5999", so "999999" below is a new
        // member and not an overwritten one.
        for (int i = 0; i < MAX_OBJECT_MEMBERS; ++i)
            teams[std::to_string(1000 + i)] = json::object();
        one_more = [](json& d) { d["teams"]["999999"] = json::object(); };
    } else if (limit == QStringLiteral("all")) {
        qint64 members = 0;
        // The count of members already in the document comes back through the last argument, and
        // the filler starts from there.
        QVERIFY(check_event_limits(doc, 0, &members).ok());
        // Each block holds at most 4000 members, below the limit for one object, so only the total
        // can be reached. The block's own key counts too. If the inner loop stops at 250000, that
        // key makes 250001, and dropping member "0" brings the total back to 250000. A block that
        // ends lower needs no correction.
        for (int block = 0; members < MAX_EVENT_MEMBERS; ++block) {
            json filler = json::object();
            for (int i = 0; i < 4000 && members < MAX_EVENT_MEMBERS; ++i, ++members)
                filler[std::to_string(i)] = 0;
            ++members; // the filler's own member in the document
            doc["filler" + std::to_string(block)] = std::move(filler);
            if (members > MAX_EVENT_MEMBERS) { // the filler's key went one over
                doc["filler" + std::to_string(block)].erase("0");
                --members;
            }
        }
        one_more = [](json& d) { d["scan_rules"]["x"] = 1; };
    } else if (limit == QStringLiteral("nesting")) {
        json deep = json::array();
        // The first list is already one level, so the loop wraps it 63 times for 64 nested lists.
        // json::array is spelled out so that each step makes a list around the last one.
        for (int level = 1; level < MAX_EVENT_NESTING; ++level)
            deep = json::array({std::move(deep)});
        doc["deep"] = std::move(deep); // the deepest list is at level 64
        one_more = [](json& d) {
            // Walks down the first elements to the innermost empty list and puts another list in
            // it, which makes level 65.
            json* at = &d["deep"];
            while (!at->empty())
                at = &(*at)[0];
            at->push_back(json::array());
        };
    } else {
        // With the title empty, the size of the text is that of everything else, and the
        // difference to the limit is the room left. Each T takes one byte and needs no escape, so
        // a title of that many letters fills the file to the last byte.
        doc["event_title"] = "";
        const qint64 room = MAX_EVENT_FILE_BYTES - qint64(event_text(doc).size());
        doc["event_title"] = std::string(std::size_t(room), 'T');
        QCOMPARE(qint64(event_text(doc).size()), MAX_EVENT_FILE_BYTES);
        one_more = [](json& d) { d["event_title"].get_ref<std::string&>().push_back('T'); };
    }

    EventWriter writer;
    writer.take_new(path);
    const SaveReport at_limit = writer.save(doc, path);
    QVERIFY2(at_limit.ok(), qPrintable(at_limit.message));
    const QByteArray on_disk = tq::test::read_all(path);
    // What may be written must also be readable, so the reader has to accept a document exactly at
    // the limit.
    const Outcome<json> reopened = parse_event_file(on_disk);
    QVERIFY2(reopened.ok(), qPrintable(reopened.error()));

    one_more(doc);
    const SaveReport refused = writer.save(doc, path);
    QCOMPARE(refused.refusal, SaveRefusal::limit);
    QVERIFY2(refused.message.startsWith(message), qPrintable(refused.message));
    QVERIFY(tq::test::read_all(path) == on_disk);
    // The same limit, in the same words, is what Open says of that document's file.
    const QString beyond = dir.filePath(QStringLiteral("oltre.tqr.json"));
    // Written past the writer, which would refuse it, so that the reader meets a file just over
    // the limit.
    QVERIFY(write_file(beyond, QByteArray::fromStdString(event_text(doc))));
    const Outcome<EventFile> opened = open_event_file(beyond);
    QVERIFY(!opened.ok());
    // The writer's message is a fixed prefix plus the reader's error, so changing the wording on
    // one side alone breaks this line.
    QCOMPARE(refused.message, QLatin1String(LIMIT_REACHED_PREFIX) + opened.error());
}

// Two processes save one path at the same instant, 200 times: each save either succeeds or
// fails for a reason that is true of it, and the file always holds one whole document.
void tst_event_writer::two_processes_from_a_barrier() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    json a = fresh();
    a["event_title"] = "A";
    json b = fresh();
    b["event_title"] = "B";
    const QByteArray text_a = QByteArray::fromStdString(event_text(a));
    const QByteArray text_b = QByteArray::fromStdString(event_text(b));
    QStringList failures;
    for (int round = 0; round < 200; ++round) {
        // No byte is ever sent through the barrier pipe. A read on it returns only when every
        // write end is closed, so each child closes its inherited copy first, and the parent
        // closes the last one after both forks. A copy left open anywhere would leave the children
        // waiting forever.
        int barrier[2];
        int report[2];
        QVERIFY(::pipe(barrier) == 0 && ::pipe(report) == 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            QVERIFY(children[c] >= 0);
            // The child ends with _exit, so it does not return into the loop or run the parent's
            // exit handlers.
            if (children[c] == 0) {
                ::close(barrier[1]);
                char go = 0;
                [[maybe_unused]] const auto n = ::read(barrier[0], &go, 1); // released together
                const Outcome<void> saved = save_db_atomic(c == 0 ? a : b, path);
                // The line end separates the two reports, which share one pipe. A short write to a
                // pipe is not mixed with another, so each line arrives whole.
                const QByteArray line =
                    (saved.ok() ? QByteArray("ok") : saved.error().toUtf8()) + '\n';
                [[maybe_unused]] const auto m = ::write(report[1], line.constData(), line.size());
                ::_exit(0);
            }
        }
        ::close(barrier[0]);
        ::close(report[1]);
        ::close(barrier[1]); // both readers see the end at once
        // Waiting before reading works because the reports are short enough for the pipe to hold,
        // so no child blocks while writing.
        for (pid_t child : children)
            ::waitpid(child, nullptr, 0);
        QByteArray reports;
        char buffer[4096];
        // The read returns 0 once no write end is left: the parent has closed its own and both
        // children are gone.
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            reports.append(buffer, n);
        ::close(report[0]);
        // Splitting leaves an empty piece after the last line end, which is skipped. Any line
        // other than "ok" is an error text, and the test passes only if none was collected.
        for (const QByteArray& line : reports.split('\n'))
            if (!line.isEmpty() && line != "ok")
                failures << QString::fromUtf8(line);
        const QByteArray now = tq::test::read_all(path);
        QVERIFY2(now == text_a || now == text_b, qPrintable(QString::number(round)));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    // Neither process may leave a temporary file behind after all the rounds.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.tmp.*")}), QStringList());
}

void tst_event_writer::stale_temporaries_of_gone_processes_removed() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // The child exits at once and is waited for, which frees its process number. That gives a
    // number that did exist but no longer belongs to a running process.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const QString stale = path + QStringLiteral(".tmp.%1").arg(gone);
    const QString own = temporary_name(path);
    const QString running = path + QStringLiteral(".tmp.1"); // init runs as long as the host
    // The process is gone here too, but the file belongs to another event, and a clean-up for one
    // path must leave it alone.
    const QString other_file = dir.filePath(QStringLiteral("altro.tqr.json.tmp.%1").arg(gone));
    for (const QString& name : {stale, own, running, other_file})
        QVERIFY(write_file(name, "{"));
    QVERIFY(QDir().mkdir(path + QStringLiteral(".tmp.999999999"))); // not a file: kept
    // The result is the number of files removed. Exactly 1 means that only the stale file went,
    // and that the folder was not counted.
    QCOMPARE(remove_stale_temporaries(path), 1);
    QVERIFY(!QFile::exists(stale));
    for (const QString& name : {own, running, other_file})
        QVERIFY2(QFile::exists(name), qPrintable(name));
}

// Documents made by the station's own operations, grown to the limits, always open back by
// Open with the same content (the companion reads with the same reader).
void tst_event_writer::written_documents_open_with_the_same_content() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    // Fixed seeds make every run repeat the same steps, and a failure names its seed. Seeds 4 and
    // 8 are the ones near the limit.
    for (quint32 seed = 1; seed <= 8; ++seed) {
        QRandomGenerator random(seed);
        json doc = fresh();
        // Hand-made events may already hold crews beyond the three-digit numbers: every fourth
        // starts a few crews below the limit of one object, so that scans reach it.
        const bool near_limit = seed % 4 == 0;
        // With a limit of 5000, a near-limit run starts with 4991 to 4998 crews, which leaves 2 to
        // 9 free places for the scans to fill.
        const int hand_made =
            near_limit ? MAX_OBJECT_MEMBERS - 2 - int(random.bounded(8)) : int(random.bounded(50));
        const int steps = near_limit ? 30 : 80;
        // These keys start at 10000 and scanned crews stay below 1000, so a scan cannot land on a
        // hand-made crew and leave the count unchanged.
        for (int i = 0; i < hand_made; ++i)
            doc["teams"][std::to_string(10000 + i)] = {{"trial", {{"states", {1, 0}}}}};
        EventWriter writer;
        writer.take_new(path);
        ScanTally tally;
        int refused_at_limit = 0;
        for (int step = 0; step < steps; ++step) {
            // Keeps the state before the step, because a refused save has to be undone in memory
            // too.
            json before = doc;
            const int crew = int(random.bounded(1000));
            switch (random.bounded(4)) {
            case 0:
            case 1:
                // Random digits may give a line the scan rules reject. Then there is nothing to
                // save, and continue goes to the next step of the outer loop.
                if (!accept_scan(doc, crew_line(crew, &random),
                                 QStringLiteral("2025-11-09T10:00:00"), tally)
                         .ok())
                    continue;
                break;
            case 2: {
                json& teams = doc["teams"];
                // Without crews there is nothing to pick from, and the random index below needs a
                // range above zero.
                if (teams.empty())
                    continue;
                auto it = teams.begin();
                std::advance(it, random.bounded(int(teams.size())));
                json& trial = (*it)["trial"];
                // Indexing past the end of a JSON list fills the gap with nulls: the first value
                // at index 4 puts four nulls before it. Such holes have to survive saving and
                // opening as well.
                trial["points"][random.bounded(9)] = int(random.bounded(2000)) - 1000;
                trial["kd"] = json::array({int(random.bounded(50)), 0, 0, 0, 0, 0, 0, 0, 0});
                if (random.bounded(4) == 0)
                    trial["completed"] = true;
                break;
            }
            default:
                doc[random.bounded(2) ? "scan_closed" : "trial_closed"] = true;
                break;
            }
            const SaveReport saved = writer.save(doc, path);
            // The document goes back to its state before the step, since it would otherwise stay
            // over the limit and every later save would be refused. The tally was passed along
            // with the dropped change, so it starts over.
            if (saved.refusal == SaveRefusal::limit) {
                ++refused_at_limit;
                doc = std::move(before);
                tally = {};
                continue;
            }
            QVERIFY2(saved.ok(), qPrintable(saved.message));
            const Outcome<EventFile> opened = open_event_file(path);
            QVERIFY2(opened.ok(), qPrintable(opened.error()));
            // Compares the parsed values with the document in memory, after every successful save
            // and not only at the end.
            QVERIFY2(opened.value().doc == doc, qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
        QVERIFY(doc["teams"].size() <= std::size_t(MAX_OBJECT_MEMBERS));
        if (near_limit) {
            // Shows that the scans did reach the limit, without which the near-limit seeds would
            // test nothing more than the others.
            QVERIFY2(refused_at_limit > 0, qPrintable(QStringLiteral("seed %1").arg(seed)));
            // No step removes a crew, and a refused one is rolled back, so a run that met the
            // limit ends exactly full.
            QCOMPARE(doc["teams"].size(), std::size_t(MAX_OBJECT_MEMBERS));
        }
    }
}

TQ_TEST_CORE_MAIN(tst_event_writer)
#include "tst_event_writer.moc"
