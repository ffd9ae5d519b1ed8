// Hostile and broken inputs against the core: META lines through the scan acceptance and
// event files through the whole opening path. Each row has one clear outcome; a refusal
// leaves the open event exactly as it was.

#include "criteria/criteria.h"
#include "db/event_db.h"
#include "db/migration.h"
#include "ranking/ranking.h"
#include "scan/meta_line.h"
#include "scan/scan_rules.h"
#include "support/hostile_documents.h"
#include "support/test_env.h"
#include "targets.h"

#include <climits>
#include <cmath>

// Feeds malformed and extreme input to the core in two ways: scan lines go through accept_scan on
// a small event in memory, and file bytes go through parse_event_file, then migrate_event_document
// and the view or ranking code. Qt Test pairs each slot ending in _data with the slot of the same
// name, runs the latter once per row and hands it the row's columns. In the row tables an empty
// refusal or description means the input must be accepted, so one test body covers both outcomes.
// Tests share no document: each builds or parses its own, which lets a refusal be checked by
// comparing event text before and after.
class tst_hostile_input : public QObject {
    Q_OBJECT
private slots:
    void meta_lines_data();
    void meta_lines();
    void meta_extremes_rank_without_overflow();
    void event_files_data();
    void event_files();
    void fifty_megabytes_data();
    void fifty_megabytes();
    void hostile_documents_data();
    void hostile_documents();
    void final_score_finite_at_the_bounds();
};

namespace {

// The fixed form, 49 characters without separators. The rows below rely on its offsets: crew at 0
// (3 wide, "001"), date at 3 (6 wide, "091125"), punti_T at 21 (4 wide, "0054", read as 54).
const QString EXAMPLE = QStringLiteral("0010911251238161248450054000001830012000000046263");
// Passed in as the scan time, so no result depends on the clock.
const QString NOW = QStringLiteral("2025-11-09T10:00:00");

// An open event with crew 5 scanned.
json open_event() {
    TrialSetup setup;
    // Nine names, to agree with "n": 9 in the trial criteria below.
    for (int i = 0; i < 9; ++i)
        setup.obstacle_names << default_obstacle_name(i);
    const json criteria = json::parse(R"({
        "accuracy": {"enabled": true, "weight": 1.0},
        "cap": {"enabled": true, "weight": 1.0},
        "speed": {"enabled": true, "weight": 1.0},
        "regularity": {"enabled": true, "weight": 1.0, "avg_kmh": 0.0},
        "trial": {"enabled": true, "weight": 1.0, "n": 9}})");
    // The allowed date has to equal the date inside EXAMPLE; otherwise the scan below, and the
    // rows that expect acceptance, would be refused for their date.
    json doc = new_event_document(QStringLiteral("Raduno"), criteria, QStringLiteral("091125"),
                                  setup, QStringLiteral("2025-11-09T08:00:00"));
    // Crew 5 enters through accept_scan instead of being written by hand, so its record has the
    // shape a real scan gives. Tests that accept one more crew therefore expect two teams and a
    // scan_count of 2.
    const Outcome<QString> first = accept_scan(doc, QStringLiteral("005") + EXAMPLE.mid(3), NOW);
    Q_ASSERT(first.ok());
    return doc;
}

// EXAMPLE with `width` characters at `at` replaced.
QString example_with(int at, int width, const QString& text) {
    // replace() edits in place, so it works on a copy of the constant. The new text may be longer
    // or shorter than `width`, which shifts what follows it.
    return QString(EXAMPLE).replace(at, width, text);
}

// The comma form of a scan line: eleven values for crew 7, with the argument as the fifth. Unlike
// the fixed form it puts no width on a value, so numbers of any length can be tried.
QString delimited(const QString& punti_t) {
    return QStringLiteral("7,091125,123816,124845,%1,0,183,12,0,46,263").arg(punti_t);
}

// Comparing whole serialized texts catches any change to a document, including members that a test
// does not look at by name.
QByteArray text_of(const json& doc) {
    return QByteArray::fromStdString(event_text(doc));
}

} // namespace

void tst_hostile_input::meta_lines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    // Read only for accepted lines; refused rows fill this and punti_T with "" and 0.
    QTest::addColumn<QString>("team");
    QTest::addColumn<int>("punti_T");

    // Built from a QChar so that the string has length one; concatenation then keeps the NUL as a
    // real character of the line.
    const QString nul(QChar(0));
    // A line without separators is judged by its length first: the message gives the count and
    // does not repeat the 10 000 characters.
    QTest::newRow("10 000 digits")
        << QString(10000, u'7') << "ERRORE: META incompleto: attesi 49 char, ricevuti 10000"
        << "" << 0;
    QTest::newRow("10 000 blanks") << QString(10000, u' ') << "ERRORE: META vuoto"
                                   << "" << 0;
    // Length alone is no reason to refuse a value: 9959 zeros followed by 54 must read as 54.
    QTest::newRow("10 000 characters in eleven values")
        << delimited(QString(9959, u'0') + QStringLiteral("54")) << ""
        << "7" << 54;
    // As long as the value of the row before, but out of range, and the refusal quotes all 9961
    // digits.
    QTest::newRow("10 000 nines in one value")
        << delimited(QString(9961, u'9'))
        << QStringLiteral("ERRORE: campo punti_T non numerico: '%1'").arg(QString(9961, u'9')) << ""
        << 0;
    // Offset 22 is the second digit of punti_T, so "0054" becomes 0, NUL, 5, 4. The message
    // carries the NUL as it is, while the team field of the next row shows it as <U+0000>.
    QTest::newRow("NUL inside a number")
        << example_with(22, 1, nul)
        << (QStringLiteral("ERRORE: campo punti_T non numerico: '0") + nul + QStringLiteral("54'"))
        << "" << 0;
    // A team field that is not a crew number is refused, its odd characters shown.
    QTest::newRow("NUL in the team field") << (QStringLiteral("%1").arg(nul) + EXAMPLE.mid(1))
                                           << "ERRORE: campo team non valido: '<U+0000>01'"
                                           << "" << 0;
    // These are digits to Unicode, but only ASCII digits may count as a number here. The
    // replacement is four characters for four, so the length check passes and the refusal comes
    // from the field.
    QTest::newRow("fullwidth digits")
        << example_with(21, 4, QString::fromUtf8("０２３４"))
        << QString::fromUtf8("ERRORE: campo punti_T non numerico: '０２３４'") << "" << 0;
    // Four characters outside the BMP are eight UTF-16 units: the fixed form still counts
    // characters and cuts the same fields.
    QTest::newRow("digits outside the BMP")
        << example_with(21, 4, QString::fromUtf8("𝟎𝟎𝟓𝟒"))
        << QString::fromUtf8("ERRORE: campo punti_T non numerico: '𝟎𝟎𝟓𝟒'") << "" << 0;
    // Half of a surrogate pair followed by "01" is no valid character, so the message shows the
    // replacement character's code in its place.
    QTest::newRow("lone surrogate in the team field")
        << (QString(QChar(0xD800)) + EXAMPLE.mid(1))
        << "ERRORE: campo team non valido: '<U+FFFD>01'"
        << "" << 0;
    // This row and the four after it pin both edges of int: 2147483647 and -2147483648 are
    // accepted unchanged, and one step further is refused, not clamped or wrapped. Files are
    // treated differently: event_files_data expects some oversized numbers to be clamped.
    QTest::newRow("largest int") << delimited(QStringLiteral("2147483647")) << ""
                                 << "7" << INT_MAX;
    QTest::newRow("smallest int") << delimited(QStringLiteral("-2147483648")) << ""
                                  << "7" << INT_MIN;
    QTest::newRow("one above the largest int") << delimited(QStringLiteral("2147483648"))
                                               << "ERRORE: campo punti_T non numerico: '2147483648'"
                                               << "" << 0;
    QTest::newRow("one below the smallest int")
        << delimited(QStringLiteral("-2147483649"))
        << "ERRORE: campo punti_T non numerico: '-2147483649'"
        << "" << 0;
    QTest::newRow("beyond 64 bits") << delimited(QStringLiteral("99999999999999999999"))
                                    << "ERRORE: campo punti_T non numerico: '99999999999999999999'"
                                    << "" << 0;
    // A non-breaking space does not separate values, so the line is measured against the fixed
    // form: 25 characters for the eleven values' first five with their separators, and 18 for the
    // rest, give the 43 in the message.
    QTest::newRow("non-breaking spaces as separators")
        << QString::fromUtf8("7\u00a0091125\u00a0123816\u00a0124845\u00a054\u00a00\u00a0183"
                             "\u00a012\u00a00\u00a046\u00a0263")
        << "ERRORE: META incompleto: attesi 49 char, ricevuti 43"
        << "" << 0;
    // Offset 5 is the third character of the date, so "091125" becomes "09", line feed, "125". The
    // crew has already been read by then, since the message names TEAM 1.
    QTest::newRow("line feed inside the date")
        << example_with(5, 1, QStringLiteral("\n"))
        << QString::fromUtf8("TEAM 1: DATA NON VALIDA (09\n125 ≠ 091125) — QR rifiutato") << ""
        << 0;
    // Three characters of markup fill the crew field exactly. The message repeats them verbatim,
    // so whatever displays it has to treat it as plain text.
    QTest::newRow("markup in the team field")
        << (QStringLiteral("<b>") + EXAMPLE.mid(3)) << "ERRORE: campo team non valido: '<b>'"
        << "" << 0;
}

void tst_hostile_input::meta_lines() {
    QFETCH(QString, line);
    QFETCH(QString, refusal);
    QFETCH(QString, team);
    QFETCH(int, punti_T);

    json doc = open_event();
    // Taken before the scan, so a refusal that had already changed a count or added a crew would
    // show up as a difference.
    const QByteArray before = text_of(doc);
    const Outcome<QString> accepted = accept_scan(doc, line, NOW);
    if (!refusal.isEmpty()) {
        QVERIFY(!accepted.ok());
        QCOMPARE(accepted.error(), refusal);
        QCOMPARE(text_of(doc), before);
        return;
    }
    QVERIFY2(accepted.ok(), qPrintable(accepted.error()));
    QCOMPARE(accepted.value(), team);
    // Crew 5 from open_event plus the new one.
    QCOMPARE(doc["teams"].size(), size_t(2));
    QCOMPARE(doc["scan_count"].get<int>(), 2);
    const json& meta = doc["teams"][ustr(team)]["meta"];
    QCOMPARE(meta["punti_T"].get<int>(), punti_T);

    // The accepted crew survives the file: written, reopened, migrated, ranked.
    const QByteArray saved = text_of(doc);
    // The check returns a description of the problem, and an empty string when there is none.
    QCOMPARE(check_event_file_input(reinterpret_cast<const std::uint8_t*>(saved.constData()),
                                    std::size_t(saved.size())),
             QString());
    const Outcome<json> reopened = parse_event_file(saved);
    QVERIFY(reopened.ok());
    QCOMPARE(text_of(reopened.value()), saved);
}

void tst_hostile_input::meta_extremes_rank_without_overflow() {
    json doc = open_event();
    // Crew 8 has the largest int in its seven numeric values and times from 000000 to 235959; crew
    // 9 has the smallest int and the same times reversed.
    for (const QString& line :
         {QStringLiteral("8,091125,000000,235959,2147483647,2147483647,2147483647,2147483647,"
                         "2147483647,2147483647,2147483647"),
          QStringLiteral("9,091125,235959,000000,-2147483648,-2147483648,-2147483648,"
                         "-2147483648,-2147483648,-2147483648,-2147483648")})
        QVERIFY(accept_scan(doc, line, NOW).ok());
    const RankingSet columns = screen_ranking_columns(doc);
    QCOMPARE(columns.size(), size_t(6));
    // Finds one crew's value in one column. A missing column or crew gives NaN, which equals no
    // expected number, so the comparison fails instead of passing on a default.
    const auto value_of = [&](RankingColumnId wanted, const QString& team) {
        for (const auto& [id, column] : columns)
            if (id == wanted)
                for (const RankingRow& row : column)
                    if (row.team == team)
                        return row.value;
        return qQNaN();
    };
    // The expected value is three times the largest int, 6442450941, which does not fit 32 bits.
    // The 3.0 makes this side a double as well, so the expectation cannot overflow.
    QCOMPARE(value_of(RankingColumnId::Accuracy, QStringLiteral("8")), 3.0 * INT_MAX);
    QCOMPARE(value_of(RankingColumnId::Accuracy, QStringLiteral("9")), 3.0 * INT_MIN);
    QCOMPARE(value_of(RankingColumnId::CAP, QStringLiteral("8")), double(INT_MAX));
    for (const auto& [id, column] : columns) {
        // Crews 5, 8 and 9 must be present in every column, however extreme their values.
        QCOMPARE(column.size(), size_t(3));
        for (const RankingRow& row : column)
            QVERIFY2(!ranking_value_text(id, row.value).isEmpty(),
                     qPrintable(ranking_column_title(id)));
    }
}

void tst_hostile_input::event_files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // a prefix of the description; empty: opens
    QTest::addColumn<QString>("facts");   // what the opened event shows

    const QByteArray fresh = tq::test::read_all(tq::test::data_path("fresh_event.tqr.json"));
    QVERIFY(!fresh.isEmpty());
    // Makes one broken file out of the fresh one by replacing the first occurrence of `from`. The
    // pattern must match the fixture's text exactly, spacing included, so a change to the
    // fixture's layout means changing these rows too.
    const auto with = [&](const char* from, const QByteArray& to) {
        QByteArray b = fresh;
        const qsizetype at = b.indexOf(from);
        Q_ASSERT(at >= 0);
        return b.replace(at, qsizetype(qstrlen(from)), to);
    };

    QTest::newRow("empty file") << QByteArray() << "JSON non valido alla riga 1, colonna 1: "
                                << "";
    QTest::newRow("byte-order mark")
        << (QByteArray("\xEF\xBB\xBF") + fresh) << "il file inizia con un BOM"
        << "";
    QTest::newRow("cut in the middle")
        << fresh.left(fresh.size() / 2) << "JSON non valido alla riga"
        << "";
    QTest::newRow("list at the top")
        << QByteArray("[1, 2, 3]") << "il documento non è un oggetto JSON"
        << "";
    // The limit counts levels below the top object: 65 nested lists are refused here, and the 64
    // of the next row still open. That row has no "teams" at all, so its crews=0 also relies on
    // migration.
    QTest::newRow("65 levels inside the top object")
        << (QByteArray("{\"x\":") + QByteArray(65, '[') + QByteArray(65, ']') + "}")
        << "annidamento oltre 64 livelli"
        << "";
    QTest::newRow("64 levels inside the top object")
        << (QByteArray("{\"x\":") + QByteArray(64, '[') + QByteArray(64, ']') + "}") << ""
        << "crews=0";
    // The brackets are never closed, yet the expected refusal is the nesting one: depth has to be
    // noticed while reading, before the end of the text is reached.
    QTest::newRow("nesting a million deep")
        << (QByteArray("{\"teams\":") + QByteArray(1000000, '[')) << "annidamento oltre 64 livelli"
        << "";
    QTest::newRow("number above the double range")
        << with("\"scan_count\": 0", "\"scan_count\": 1e400") << "JSON non valido alla riga"
        << "";
    QTest::newRow("number below the double range")
        << with("\"scan_count\": 0", "\"scan_count\": -1e400") << "JSON non valido alla riga"
        << "";
    // This is 2 to the power 64, one more than the largest unsigned 64-bit integer.
    QTest::newRow("count beyond 64 bits")
        << with("\"scan_count\": 0", "\"scan_count\": 18446744073709551616")
        << "numero intero fuori dai limiti (18446744073709551616)"
        << "";
    QTest::newRow("count of 1e308") << with("\"scan_count\": 0", "\"scan_count\": 1e308")
                                    << "\"scan_count\" fuori dai limiti (1e+308)"
                                    << "";
    // Accepted by the parser, but too large for the int of the view, which shows the largest int.
    // The negative count below ends at the smallest int in the same way.
    QTest::newRow("count of 1e18, beyond int but within the parser's bound")
        << with("\"scan_count\": 0", "\"scan_count\": 1e18") << ""
        << "scan_count=2147483647";
    QTest::newRow("negative count")
        << with("\"scan_count\": 0", "\"scan_count\": -9223372036854775808") << ""
        << "scan_count=-2147483648";
    QTest::newRow("a thousand obstacles") << with("\"n\": 3", "\"n\": 1000") << ""
                                          << "n=1000";
    QTest::newRow("negative obstacles") << with("\"n\": 3", "\"n\": -5") << ""
                                        << "n=-5";
    QTest::newRow("weight of a million, far outside its control")
        << with("\"weight\": 1.0", "\"weight\": 1e6") << ""
        << "title=Raduno Città";
    // 9999999999999999999 is above the signed 64-bit maximum but below the unsigned one, so it
    // opens and is clamped to 2147483647; the other two points stay 60 and 20.
    QTest::newRow("attempt points beyond int, within 64 bits")
        << with("100,", "9999999999999999999,") << ""
        << "points=2147483647,60,20";
    // Both keys stand for crew 7. Only one record is left, the one stored under "7", as its
    // scanned_at of "b" shows.
    QTest::newRow("crews 007 and 7 become one")
        << with("\"teams\": {}", "\"teams\": {\"007\": {\"scanned_at\": \"a\"}, "
                                 "\"7\": {\"scanned_at\": \"b\"}}")
        << ""
        << "crews=7;scanned_7=b";
    QTest::newRow("invalid UTF-8 in the title")
        << with("Raduno", "Rad\xC3\x28uno") << "JSON non valido alla riga"
        << "";
    QTest::newRow("overlong UTF-8 in a key")
        << with("\"teams\"", "\"te\xC0\xAFms\"") << "JSON non valido alla riga"
        << "";
    QTest::newRow("UTF-8 of a surrogate")
        << with("Raduno", "Rad\xED\xA0\x80uno") << "JSON non valido alla riga"
        << "";
    QTest::newRow("unpaired surrogate escape")
        << with("Raduno", "Rad\\ud800uno") << "JSON non valido alla riga"
        << "";
    // The escaped NUL is valid JSON and must stay inside the title without cutting it short; the
    // raw byte in the next row is refused.
    QTest::newRow("NUL escape in the title")
        << with("Raduno", "Rad\\u0000uno") << ""
        << QStringLiteral("title=Rad%1uno Città").arg(QChar(0));
    // The explicit length of 7 is needed: without it the byte array would end at the NUL and hold
    // only "Rad".
    QTest::newRow("raw NUL byte") << with("Raduno", QByteArray("Rad\0uno", 7))
                                  << "JSON non valido alla riga"
                                  << "";
    QTest::newRow("teams as a list")
        << with("\"teams\": {}", "\"teams\": []") << "\"teams\" non è un oggetto"
        << "";
    QTest::newRow("markup in the title") << with("Raduno", "<b>Raduno</b><img src=x>") << ""
                                         << "title=<b>Raduno</b><img src=x> Città";
}

namespace {

// What the window would show of an opened, migrated event.
QMap<QString, QString> facts_of(const json& doc) {
    // The document must be migrated already: the const lookup of "teams" further down needs that
    // member to exist.
    const EventView view = read_event_view(doc);
    QMap<QString, QString> f;
    f[QStringLiteral("title")] = view.title;
    f[QStringLiteral("scan_count")] = QString::number(view.scan_count);
    f[QStringLiteral("n")] = QString::number(view.n);
    QStringList points;
    for (int p : view.setup.attempt_points)
        points << QString::number(p);
    f[QStringLiteral("points")] = points.join(u',');
    QStringList crews, members;
    for (const auto& [key, record] : doc["teams"].items()) {
        crews << qstr(key);
        if (record.contains("scanned_at"))
            f[QStringLiteral("scanned_") + qstr(key)] =
                qstr(record["scanned_at"].get<std::string>());
    }
    // Crew keys are joined by commas in document order, so one crew 7 gives "7". No crews gives
    // "0", because an empty fact would say little in a row.
    f[QStringLiteral("crews")] = crews.join(u',');
    if (crews.isEmpty())
        f[QStringLiteral("crews")] = QStringLiteral("0");
    for (const auto& [key, value] : doc.items())
        members << qstr(key);
    f[QStringLiteral("first_member")] = members.value(0);
    f[QStringLiteral("second_member")] = members.value(1);
    return f;
}

} // namespace

void tst_hostile_input::event_files() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QString, facts);

    const Outcome<json> opened = parse_event_file(bytes);
    if (!refusal.isEmpty()) {
        QVERIFY2(!opened.ok(), "the file opened");
        // Only the start is compared, since what follows, such as the position and the parser's
        // own words, is not fixed by the table.
        QVERIFY2(opened.error().startsWith(refusal), qPrintable(opened.error()));
        return;
    }
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // The whole opening path holds its promises on this file.
    QCOMPARE(check_event_file_input(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size())),
             QString());
    json doc = opened.value();
    migrate_event_document(doc);
    const QMap<QString, QString> shown = facts_of(doc);
    // Facts are separated by semicolons, so a value in the table cannot contain one.
    for (const QString& fact : facts.split(u';', Qt::SkipEmptyParts)) {
        const QString key = fact.section(u'=', 0, 0);
        QVERIFY2(shown.contains(key), qPrintable(key));
        // Takes everything after the first equals sign, which keeps values that contain one, such
        // as the title with "<img src=x>", whole.
        QCOMPARE(shown.value(key), fact.section(u'=', 1));
    }
}

void tst_hostile_input::fifty_megabytes_data() {
    QTest::addColumn<QString>("kind");
    // A thousand crews of 52 kB each: the size of the file, not the count of crews, is
    // hostile here.
    QTest::newRow("50 MB of crews") << "crews";
    QTest::newRow("50 MB title") << "title";
    QTest::newRow("50 MB of crews, cut short") << "cut";
    QTest::newRow("50 MB that is not JSON") << "garbage";
}

void tst_hostile_input::fifty_megabytes() {
    QFETCH(QString, kind);
    // 52 428 800 bytes.
    constexpr qsizetype SIZE = 50 * 1024 * 1024;
    json doc = open_event();
    QByteArray bytes;
    if (kind == QStringLiteral("title")) {
        doc["event_title"] = std::string(std::size_t(SIZE), 'T');
        bytes = text_of(doc);
    } else if (kind == QStringLiteral("garbage")) {
        // The byte 0x9B can only continue a UTF-8 character, never start one, so the first byte is
        // already an error.
        bytes = QByteArray(SIZE, '\x9b');
    } else {
        // A copy, not a reference, because the loop below inserts into the same "teams" object and
        // overwrites crew 5 itself.
        json crew = doc["teams"]["5"];
        // SIZE / 1000 rounds down to 52428, so a thousand of these strings fall 800 bytes short of
        // SIZE; the remaining members of the records make up the difference.
        crew["meta"]["data"] = std::string(std::size_t(SIZE / 1000), 'D');
        json& teams = doc["teams"];
        // Keys 1 to 1000 include the existing 5, so the result is a thousand crews, not 1001.
        for (int i = 1; i <= 1000; ++i)
            teams[std::to_string(i)] = crew;
        // Keeps the count in step with the crews, which is compared after reopening.
        doc["scan_count"] = int(teams.size());
        bytes = text_of(doc);
        // Drops about one crew's worth from the end. The file loses its closing braces but still
        // passes the size check below.
        if (kind == QStringLiteral("cut"))
            bytes.chop(bytes.size() / 1000);
    }
    QVERIFY(bytes.size() >= SIZE);

    Outcome<json> opened = parse_event_file(bytes);
    if (kind == QStringLiteral("cut") || kind == QStringLiteral("garbage")) {
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error().startsWith(QStringLiteral("JSON non valido alla riga")),
                 qPrintable(opened.error()));
        return;
    }
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    migrate_event_document(opened.value());
    const EventView view = read_event_view(opened.value());
    const RankingSet columns = screen_ranking_columns(opened.value());
    // A ranking column has one row per crew, however large the records are.
    QCOMPARE(columns.front().second.size(), opened.value()["teams"].size());
    QCOMPARE(view.scan_count, int(opened.value()["teams"].size()));
    // Migration must find nothing to change in a document of the current form, so writing it again
    // gives the same bytes.
    QCOMPARE(QByteArray::fromStdString(event_text(opened.value())), bytes);
}

void tst_hostile_input::hostile_documents_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("description");
    for (const tq::test::HostileDocument& d : tq::test::hostile_documents())
        QTest::newRow(d.name) << d.bytes << d.description;
    // The table starts from a document that opens.
    QTest::newRow("the document they start from") << tq::test::event_with_one_crew() << QString();
}

void tst_hostile_input::hostile_documents() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);
    const Outcome<json> opened = parse_event_file(bytes);
    if (description.isEmpty()) {
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        return;
    }
    QVERIFY2(!opened.ok(), "the file opened");
    // The whole message is compared here, unlike in event_files, so rewording a refusal means
    // updating the table of hostile documents.
    QCOMPARE(opened.error(), description);
}

// The largest numbers Open lets through still give every crew a finite FinalScore.
void tst_hostile_input::final_score_finite_at_the_bounds() {
    QByteArray bytes = tq::test::event_with_one_crew();
    // replace() changes every occurrence and does nothing when the pattern is absent, so these
    // patterns must follow the base document's text exactly for the extremes to take effect.
    bytes.replace("\"weight\": 1.0", "\"weight\": 1e6");
    bytes.replace("\"weight\": 1.25", "\"weight\": -1e6");
    bytes.replace("\"weight\": 0.75", "\"weight\": 1e6");
    bytes.replace("\"enabled\": false", "\"enabled\": true");
    // Tiny but not zero: as a divisor it would push even a modest number such as 1e10 past the
    // double range of about 1.8e308.
    bytes.replace("\"avg_kmh\": 24.5", "\"avg_kmh\": 1e-300");
    // The largest signed 64-bit integer; the -9.2e18 and 9.2e18 below lie just inside the same
    // range.
    bytes.replace("\"punti_T\": 10", "\"punti_T\": 9223372036854775807");
    bytes.replace("\"P_CAP\": 0", "\"P_CAP\": -9.2e18");
    bytes.replace("\"points\": [0,", "\"points\": [9.2e18,");
    Outcome<json> opened = parse_event_file(bytes);
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    migrate_event_document(opened.value());
    const RankingSet columns = screen_ranking_columns(opened.value());
    for (const auto& [id, column] : columns)
        for (const RankingRow& row : column) {
            QVERIFY2(std::isfinite(row.value), qPrintable(ranking_column_title(id)));
            const QString text = ranking_value_text(id, row.value);
            // The displayed text is checked as well, so a value that turns infinite or undefined
            // only while being formatted is caught too.
            QVERIFY2(!text.contains(QStringLiteral("inf")) && !text.contains(QStringLiteral("nan")),
                     qPrintable(text));
        }
}

TQ_TEST_CORE_MAIN(tst_hostile_input)
#include "tst_hostile_input.moc"
