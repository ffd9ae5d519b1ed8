// The workbook read back by real readers: LibreOffice converting each sheet to CSV, and a
// reader of the zip and its XML alone.

#include "db/event_file.h"
#include "export/results.h"
#include "export/workbook.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Quotes, a comma, a line break and accents.
const QString hard_title = QStringLiteral("Raduno \"Città\", 4x4\nÖsterreich – àèìòù ß");
// Begins with "=", so a writer that stored it as a formula, or a reader that evaluated one, would
// give back something other than these characters. The inner quotes also have to survive the CSV
// and the XML.
const QString formula_team = QStringLiteral("=HYPERLINK(\"http://x\")");

// A failed read gives a default json instead of stopping here, so the failure shows in the checks
// of the test that asked for it.
json worked_example() {
    const Outcome<json> doc =
        read_event_file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    return doc.ok() ? doc.value() : json();
}

// The worked example with a hard title and team texts a spreadsheet could misread.
json hard_event() {
    json doc = worked_example();
    doc["event_title"] = hard_title.toStdString();
    // Three crews of the example under new names, replacing its own teams. The tests expect them
    // ranked as added here: the formula text first with 118.75, then "Città", then "-31", which a
    // reader could take for a number.
    json teams = json::object();
    teams[formula_team.toStdString()] = doc["teams"]["7"];
    teams["Città"] = doc["teams"]["12"];
    teams["-31"] = doc["teams"]["31"];
    doc["teams"] = teams;
    return doc;
}

// RFC 4180 records: quoted fields may hold separators, doubled quotes and line breaks.
QList<QStringList> parse_csv(const QString& text) {
    // One pass, one character at a time: `field` fills up, a comma moves it to `record`, and a
    // line end moves `record` to `records`. Inside quotes only a quote is special, so a comma or
    // line break there is plain text.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // True once the current record has begun. Without it a text ending in a line break could not
    // be told from one whose last record is a single empty quoted field.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Tested before the lone quote, since both begin with the same character. A doubled
            // quote stands for one and the field goes on: "a ""b""" in the file is read as a "b".
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            // Marks the record as begun even when nothing follows, so a text ending in "a," still
            // yields two fields, the second empty.
            record << field;
            field.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR followed by LF is one line end, so the LF is skipped. Taken separately it would
            // add a record with one empty field after each line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            record << field;
            records << record;
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // Keeps a last record that has no line end: "a,b\nc" gives two records, while "a,b\n" gives
    // one and leaves nothing to add here.
    if (any || !field.isEmpty())
        records << (record << field);
    return records;
}

// Returns the standard output only after a normal exit with code 0 within two minutes. Otherwise
// it returns an empty string and puts the program's name and its standard error in `error`, if
// given. On success `error` is left as it was, and a program that prints nothing also gives an
// empty string, so callers judge by what was produced.
QString run(const QString& program, const QStringList& args, QString* error = nullptr) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error =
                program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every sheet of the workbook as LibreOffice converts it to CSV, by sheet name.
QHash<QString, QList<QStringList>> libreoffice_sheets(const QString& xlsx, const QString& work,
                                                      const QStringList& names, QString* error) {
    // Both the converted files and the profile lie under `work`, the caller's temporary directory,
    // and are removed with it.
    const QString out = work + QStringLiteral("/converted");
    // A private profile: nothing read from or left in the user's, no clash with another run.
    const QString profile =
        QStringLiteral("-env:UserInstallation=file://") + work + QStringLiteral("/profile");
    // Comma, quote, UTF-8, from row 1; the stored values, not as shown; the last token -1
    // writes every sheet to <name>-<sheet>.csv.
    run(QStringLiteral("soffice"),
        {profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,"
                        "false,-1"),
         QStringLiteral("--outdir"), out, xlsx},
        error);
    QHash<QString, QList<QStringList>> sheets;
    // The file name without its last suffix is the stem of the converted files: results.xlsx and
    // the sheet CAP give results-CAP.csv.
    const QString base = QFileInfo(xlsx).completeBaseName();
    for (const QString& name : names) {
        // A sheet whose file is missing or empty gets no entry, so the caller finds a failed
        // conversion by comparing the number of entries with the number of names.
        const QByteArray bytes =
            tq::test::read_all(out + u'/' + base + u'-' + name + QStringLiteral(".csv"));
        if (!bytes.isEmpty())
            sheets.insert(name, parse_csv(QString::fromUtf8(bytes)));
    }
    return sheets;
}

// Runs the Python script from the test data on the workbook and parses the JSON it prints. If the
// script fails its output is empty, the object is empty too, and the callers see an empty "sheets"
// array with the reason in `error`.
QJsonObject zip_reading(const QString& xlsx, QString* error) {
    const QString script = QFINDTESTDATA("read_xlsx.py");
    const QString out = run(QStringLiteral("python3"), {script, xlsx}, error);
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

// The order matters: the zip test compares the list as a whole, and the tests then pick sheets by
// index, 0 for Risultati, 1 to 6 for the columns and 7 for Evento.
QStringList expected_sheet_names() {
    QStringList names{QStringLiteral("Risultati")};
    names << QStringList{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"};
    names << QStringLiteral("Evento");
    return names;
}

// Takes a decimal point, not a comma, whatever the locale. Text that is no number becomes NaN, and
// since each ordering comparison with NaN is false, a tolerance check on it fails instead of
// passing as 0.
double number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : qQNaN();
}

} // namespace

// Each test works in a temporary directory of its own. The first goes through LibreOffice, the
// next three look at the stored cells through the Python script, which also sees types, formats
// and widths that a CSV loses, and the last needs no reader because the write must fail.
class tst_workbook : public QObject {
    Q_OBJECT
private slots:
    void libreoffice_reads_what_the_csv_holds();
    void zip_and_xml_hold_numbers_strings_and_formats();
    void an_event_without_crews_has_the_headers();
    void a_text_past_the_cell_limit_is_cut();
    void a_file_that_cannot_be_written_fails_with_the_reason();
};

void tst_workbook::libreoffice_reads_what_the_csv_holds() {
    TQ_REQUIRE_PROGRAMS(QStringLiteral("soffice"));
    QTemporaryDir work;
    const json doc = hard_event();
    const QString xlsx = work.filePath(QStringLiteral("results.xlsx"));
    const Outcome<void> written = write_results_file(xlsx, doc, ResultsFormat::Xlsx);
    QVERIFY2(written.ok(), qPrintable(written.error()));

    QString error;
    const QStringList names = expected_sheet_names();
    const auto sheets = libreoffice_sheets(xlsx, work.path(), names, &error);
    // Checked before any sheet is read: `value()` on a missing name gives an empty list, and the
    // cause kept in `error` would be lost behind a later mismatch.
    QVERIFY2(sheets.size() == names.size(), qPrintable(error));

    // Risultati against the CSV: the same header, texts exact, numbers to two decimals.
    const QList<QStringList> csv = parse_csv(QString::fromUtf8(results_csv(doc)));
    const QList<QStringList> table = sheets.value(QStringLiteral("Risultati"));
    QCOMPARE(table.size(), csv.size());
    // The header and three crews. Equal sizes alone would also hold for two empty tables, and
    // `first()` needs at least one row.
    QCOMPARE(table.size(), 4);
    QCOMPARE(table.first(), csv.first());
    for (qsizetype r = 1; r < csv.size(); ++r) {
        QCOMPARE(table[r].size(), csv[r].size());
        // Column 1 is the team, compared as text. As a number "-31" would pass in other spellings,
        // and the other two teams are no numbers at all.
        QCOMPARE(table[r][1], csv[r][1]);
        for (qsizetype c = 0; c < csv[r].size(); ++c) {
            if (c == 1)
                continue;
            const double got = number(table[r][c]);
            const double want = number(csv[r][c]);
            // Half a unit of the second decimal: the sheet gives stored values while the CSV may
            // be rounded, so 118.75 against 118.754 passes and against 118.76 does not.
            QVERIFY2(qAbs(got - want) < 0.005,
                     qPrintable(QStringLiteral("row %1 column %2: %3, the CSV %4")
                                    .arg(r)
                                    .arg(c)
                                    .arg(table[r][c], csv[r][c])));
        }
    }
    QCOMPARE(table[1][1], formula_team);

    // One sheet per column, as RANKING shows it.
    for (const auto& [id, column] : results_columns(doc)) {
        // The same title names the sheet and heads its third column.
        const QString title = ranking_column_title(id);
        const QList<QStringList> rows = sheets.value(title);
        QCOMPARE(rows.size(), qsizetype(column.size()) + 1);
        QCOMPARE(rows.first(), (QStringList{"Pos.", "Team", title}));
        for (std::size_t i = 0; i < column.size(); ++i) {
            const QStringList& row = rows[qsizetype(i) + 1];
            // Positions run 1, 2, 3 with the order of the column, so equal values would still get
            // different positions.
            QCOMPARE(row.value(0), QString::number(i + 1));
            QCOMPARE(row.value(1), column[i].team);
            const QString shown = ranking_value_text(id, column[i].value);
            // Compares with the value as RANKING shows it, not the raw one: 118.75 is shown with
            // one decimal, so the cell must hold 118.8. The comma is replaced because number()
            // reads only a point.
            QCOMPARE(number(row.value(2)), number(QString(shown).replace(u',', u'.')));
        }
    }

    const QList<QStringList> event = sheets.value(QStringLiteral("Evento"));
    // The checks below index rows up to 9, so there must be at least ten.
    QVERIFY(event.size() >= 10);
    QCOMPARE(event[0].value(0), QStringLiteral("Titolo"));
    QCOMPARE(event[0].value(1), hard_title);
    QCOMPARE(event[1].value(0), QStringLiteral("Data"));
    QCOMPARE(event[1].value(1), results_date(doc));
    // Row 3 heads the block of criteria and the five criteria follow in rows 4 to 8. Only the
    // first three cells are compared, so further cells in the row do not matter.
    QCOMPARE(event[3].mid(0, 3), (QStringList{"Criterio", "Attivo", "Peso"}));
    QCOMPARE(event[4].mid(0, 3), (QStringList{"Accuracy", "sì", "1"}));
    QCOMPARE(event[5].mid(0, 3), (QStringList{"CAP", "sì", "1.5"}));
    QCOMPARE(event[6].mid(0, 3), (QStringList{"Speed", "sì", "0.75"}));
    QCOMPARE(event[8].mid(0, 3), (QStringList{"Trial", "sì", "1.25"}));
    QCOMPARE(event[9].value(0), QStringLiteral("Media regolarità (km/h)"));
    QCOMPARE(event[9].value(2), QStringLiteral("24.5"));
}

void tst_workbook::zip_and_xml_hold_numbers_strings_and_formats() {
    TQ_REQUIRE_PROGRAMS(QStringLiteral("python3"));
    QTemporaryDir work;
    const json doc = hard_event();
    const QString xlsx = work.filePath(QStringLiteral("results.xlsx"));
    QVERIFY(write_results_file(xlsx, doc, ResultsFormat::Xlsx).ok());
    QString error;
    const QJsonArray sheets = zip_reading(xlsx, &error).value(QStringLiteral("sheets")).toArray();
    QVERIFY2(!sheets.isEmpty(), qPrintable(error));

    QStringList names;
    for (const QJsonValue& sheet : sheets)
        names << sheet[QStringLiteral("name")].toString();
    QCOMPARE(names, expected_sheet_names());
    // No sheet may hold a formula, even though one team text looks like one.
    for (const QJsonValue& sheet : sheets)
        QCOMPARE(sheet[QStringLiteral("formulas")].toInt(), 0);

    const QJsonObject results = sheets.at(0).toObject();
    QCOMPARE(results[QStringLiteral("frozen_rows")].toInt(), 1);
    const QJsonArray rows = results[QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), 4);
    // The header must be bold strings. The team cells below are checked not to be bold, so a style
    // applied to the whole sheet would fail.
    for (const QJsonValue& cell : rows.at(0).toArray()) {
        QCOMPARE(cell[QStringLiteral("t")].toString(), QStringLiteral("s"));
        QVERIFY(cell[QStringLiteral("bold")].toBool());
    }
    // position, team, final_score, five raw values: number, string, "0.00", whole numbers.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QJsonArray cells = rows.at(r).toArray();
        QCOMPARE(cells.size(), 8);
        QCOMPARE(cells.at(1)[QStringLiteral("t")].toString(), QStringLiteral("s"));
        QVERIFY(!cells.at(1)[QStringLiteral("bold")].toBool());
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (c == 1)
                continue;
            QCOMPARE(cells.at(c)[QStringLiteral("t")].toString(), QStringLiteral("n"));
            QCOMPARE(cells.at(c)[QStringLiteral("fmt")].toString(),
                     c == 2 ? QStringLiteral("0.00") : QStringLiteral("0"));
        }
    }
    QCOMPARE(rows.at(1)[1][QStringLiteral("v")].toString(), formula_team);
    // The stored text itself is compared, so no tolerance hides a rounding: this sheet keeps both
    // decimals.
    QCOMPARE(rows.at(1)[2][QStringLiteral("v")].toString(), QStringLiteral("118.75"));
    QCOMPARE(rows.at(2)[1][QStringLiteral("v")].toString(), QStringLiteral("Città"));
    QCOMPARE(rows.at(3)[1][QStringLiteral("v")].toString(), QStringLiteral("-31"));

    // Columns fit their widest text: the formula-like team is 22 characters.
    const QJsonArray widths = results[QStringLiteral("widths")].toArray();
    QCOMPARE(widths.size(), 8);
    QVERIFY(widths.at(1).toDouble() >= formula_team.size());
    // The heading counts too: "final_score" has 11 characters, more than the 6 of "118.75" below
    // it.
    QVERIFY(widths.at(2).toDouble() >= QStringLiteral("final_score").size());
    QVERIFY(widths.at(1).toDouble() > widths.at(0).toDouble());

    // The FinalScore sheet as RANKING shows it: one decimal.
    const QJsonObject final_score = sheets.at(1).toObject();
    QCOMPARE(final_score[QStringLiteral("frozen_rows")].toInt(), 1);
    const QJsonArray first = final_score[QStringLiteral("rows")].toArray().at(1).toArray();
    QCOMPARE(first.at(2)[QStringLiteral("fmt")].toString(), QStringLiteral("0.0"));
    // The stored value is itself rounded, not merely formatted: 118.75 on the first sheet is 118.8
    // here.
    QCOMPARE(first.at(2)[QStringLiteral("v")].toString(), QStringLiteral("118.8"));

    const QJsonArray event = sheets.at(7)[QStringLiteral("rows")].toArray();
    QCOMPARE(event.at(0)[1][QStringLiteral("v")].toString(), hard_title);
    QCOMPARE(event.at(0)[1][QStringLiteral("t")].toString(), QStringLiteral("s"));
}

// With no teams the workbook still has its eight sheets, and the results sheet and the six column
// sheets each keep exactly one row, the header.
void tst_workbook::an_event_without_crews_has_the_headers() {
    TQ_REQUIRE_PROGRAMS(QStringLiteral("python3"));
    QTemporaryDir work;
    json doc = worked_example();
    doc["teams"] = json::object();
    const QString xlsx = work.filePath(QStringLiteral("empty.xlsx"));
    QVERIFY(write_results_file(xlsx, doc, ResultsFormat::Xlsx).ok());
    QString error;
    const QJsonArray sheets = zip_reading(xlsx, &error).value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 8);
    QCOMPARE(sheets.at(0)[QStringLiteral("rows")].toArray().size(), 1);
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(sheets.at(s)[QStringLiteral("rows")].toArray().size(), 1);
}

void tst_workbook::a_text_past_the_cell_limit_is_cut() {
    TQ_REQUIRE_PROGRAMS(QStringLiteral("python3"));
    QTemporaryDir work;
    json doc = worked_example();
    doc["event_title"] = std::string(40000, 'x');
    const QString xlsx = work.filePath(QStringLiteral("long.xlsx"));
    const Outcome<void> written = write_results_file(xlsx, doc, ResultsFormat::Xlsx);
    QVERIFY2(written.ok(), qPrintable(written.error()));
    QString error;
    const QJsonArray sheets = zip_reading(xlsx, &error).value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 8);
    // 32767 characters is the most a cell of an xlsx file may hold. The title must be exactly the
    // first 32767 of the 40000, with no mark added where it is cut.
    QCOMPARE(sheets.at(7)[QStringLiteral("rows")][0][1][QStringLiteral("v")].toString(),
             QString(32767, u'x'));
}

void tst_workbook::a_file_that_cannot_be_written_fails_with_the_reason() {
    QTemporaryDir work;
    // The directory "missing" is not created, so the file cannot be opened for writing.
    const QString path = work.filePath(QStringLiteral("missing/results.xlsx"));
    const Outcome<void> written = write_results_file(path, worked_example(), ResultsFormat::Xlsx);
    QVERIFY(!written.ok());
#ifdef Q_OS_WIN
    const QString reason =
        qt_error_string(3).trimmed(); // ERROR_PATH_NOT_FOUND, in the system's words
#else
    const QString reason = QStringLiteral("No such file or directory");
#endif
    // The error must be the system's reason alone, without path or prefix.
    QCOMPARE(written.error(), reason);
    QVERIFY(!QFileInfo::exists(path));
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header.
TQ_TEST_CORE_MAIN(tst_workbook)
#include "tst_workbook.moc"
