/*
 * Checks the ranking exports without any window: plain CSV, CSV for Excel, JSON, text, HTML and
 * the proposed file name. The event documents come from one worked example, read again at each
 * call and changed in memory, and the data-driven tests carry them as dumped JSON that the test
 * parses back. CSV output is cut into lines by crlf_lines. HTML is read by read_page as XML, so
 * the page has to be well-formed XML too. The same crews and scores recur across the formats, so a
 * change in the sample or the scoring shows in several tests at once.
 */
#include "db/event_file.h"
#include "export/results.h"
#include "support/test_env.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Returns a fresh copy that the caller may change. value() is reached only after ok(); a sample
// that cannot be read gives a null document.
json worked_example() {
    const Outcome<json> doc =
        read_event_file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    return doc.ok() ? doc.value() : json();
}

// Only the switches change: the crews keep their CAP and Trial data, so the zeros expected in the
// exports come from the criteria being off.
json with_cap_and_trial_off() {
    json doc = worked_example();
    doc["criteria"]["cap"]["enabled"] = false;
    doc["criteria"]["trial"]["enabled"] = false;
    return doc;
}

// One crew whose weighted Trial points outweigh its penalties: FinalScore -12.25.
json negative_score() {
    json doc = worked_example();
    // A copy of crew 31, so the edits below do not touch the document until the copy is put back.
    json crew = doc["teams"]["31"];
    crew["trial"]["points"] = json::array({49, 0, 0, 0, 0, 0, 0, 0, 0});
    for (const char* key : {"punti_T", "P_skip", "P_extra", "P_CAP", "PSpeed"})
        crew["meta"][key] = 0;
    // With this and the zeroed keys the crew's four penalties are all 0, where crew 31 had 1400,
    // 10, 0 and 105. What is left is the Trial: 49 × 0.25 = 12.25, taken off zero.
    crew["meta"].erase("km_TQ");
    doc["criteria"]["trial"]["weight"] = 0.25;
    // A list holding one pair that starts with a string becomes a JSON object, so `teams` is an
    // object with the single crew "5".
    doc["teams"] = json{{"5", crew}};
    return doc;
}

// Splits on CR LF alone, so a bare line feed stays inside its line and spoils the comparison.
QStringList crlf_lines(const QByteArray& bytes) {
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The closing CR LF leaves one empty part: "a\r\nb\r\n" splits into "a", "b" and "". One such
    // part is dropped, so an extra blank line at the end still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The page read back as XML: texts by element id, and every table's cells row by row.
struct Page {
    // Empty when the page was read to its end without an error.
    QString error;
    QHash<QString, QString> text_by_id;
    QHash<QString, QStringList> rows_by_table; // "1 7 118,8"
    // One entry for each start tag read, repeats kept, so count("table") gives the number of
    // tables.
    QStringList tags;
    QStringList attributes; // name=value of every attribute
};

// Walks the page once, keeping the id of the latest table and the cells of the current row. Text
// is taken with readElementText, which reports an error on a nested element: markup let through
// inside a cell or a title ends in `error` instead of passing unseen.
Page read_page(const QByteArray& html) {
    Page page;
    QXmlStreamReader xml(html);
    QString id, table;
    QStringList cells;
    // atEnd() is also true after an error, so the loop stops at the first fault and keeps what was
    // read before it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString tag = xml.name().toString();
            page.tags << tag;
            // Attributes and id are read first, because readElementText moves the reader on to the
            // end tag and the attributes are gone by then.
            for (const QXmlStreamAttribute& a : xml.attributes())
                page.attributes << a.qualifiedName().toString() + u'=' + a.value().toString();
            // A table's id becomes the key of its rows. Apart from tables, rows and cells, an
            // element with an id may hold text only, since it is read with readElementText.
            const QString element_id = xml.attributes().value(QStringLiteral("id")).toString();
            if (tag == QLatin1String("table"))
                table = element_id;
            else if (tag == QLatin1String("tr"))
                cells.clear();
            else if (tag == QLatin1String("td"))
                cells << xml.readElementText();
            else if (!element_id.isEmpty())
                page.text_by_id[element_id] = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("tr") && !cells.isEmpty()) {
            // A row without td cells, such as a heading row, leaves `cells` empty and is skipped.
            // The table's entry is made by its first row of data, so a table without any has no
            // entry at all.
            page.rows_by_table[table] << cells.join(u' ');
        }
    }
    if (xml.hasError())
        page.error = xml.errorString();
    return page;
}

} // namespace

class tst_results : public QObject {
    Q_OBJECT
private slots:
    void csv_lines_data();
    void csv_lines();
    void csv_is_plain_utf8_with_crlf();
    void csv_quotes_only_fields_that_need_it();
    void excel_csv_lines_data();
    void excel_csv_lines();
    void excel_csv_never_starts_a_formula_data();
    void excel_csv_never_starts_a_formula();
    void json_values();
    void json_of_a_simulation_keeps_its_date();
    void text_formats_data();
    void text_formats();
    void html_parses_back_with_the_rankings();
    void html_shows_outside_text_literally_data();
    void html_shows_outside_text_literally();
    void html_is_self_contained();
    void empty_event_has_the_header_only();
    void default_names_data();
    void default_names();
};

// The documents travel as dumped text, which a QTest column holds without json being made known to
// Qt's type system.
void tst_results::csv_lines_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("lines");
    const QString header =
        QStringLiteral("position,team,final_score,accuracy,cap,speed,regularity,trial");
    // The criteria columns hold points before their weights; final_score has the weights applied
    // and the Trial taken off. Crew 7: 395 + 60 × 0.75 = 440, less 257 × 1.25 = 321.25, gives
    // 118.75. The lowest score comes first.
    QTest::newRow("worked example")
        << QByteArray::fromStdString(worked_example().dump())
        << QStringList{header, "1,7,118.75,395,0,60,0,257", "2,12,1009.50,870,40,15,267,159",
                       "3,31,1520.00,1400,10,0,105,0"};
    // Crew 12 without CAP and Trial: 870 + 15 × 0.75 + 267 = 1148.25. A criterion that is off
    // shows 0 and adds nothing.
    QTest::newRow("CAP and Trial off: zeros as on screen")
        << QByteArray::fromStdString(with_cap_and_trial_off().dump())
        << QStringList{header, "1,7,440.00,395,0,60,0,0", "2,12,1148.25,870,0,15,267,0",
                       "3,31,1505.00,1400,0,0,105,0"};
    QTest::newRow("negative score") << QByteArray::fromStdString(negative_score().dump())
                                    << QStringList{header, "1,5,-12.25,0,0,0,0,49"};
}

void tst_results::csv_lines() {
    QFETCH(QByteArray, document);
    QFETCH(QStringList, lines);
    QCOMPARE(crlf_lines(results_csv(json::parse(document.toStdString()))), lines);
}

void tst_results::csv_is_plain_utf8_with_crlf() {
    const QByteArray csv = results_csv(worked_example());
    QVERIFY(!csv.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.endsWith("\r\n"));
    // The header and three crews, each line closed by CR LF.
    QCOMPARE(csv.count("\r\n"), 4);
    QCOMPARE(csv.count('\n'), 4); // no bare line feed
}

void tst_results::csv_quotes_only_fields_that_need_it() {
    json doc = worked_example();
    json teams = json::object();
    // The names take over the data of known crews, so the places follow the scores: the data of
    // crew 7 puts its new name first whatever the name is.
    teams["1,2"] = doc["teams"]["12"];
    teams["say \"x\""] = doc["teams"]["7"];
    teams["Città"] = doc["teams"]["31"];
    doc["teams"] = teams;
    const QStringList lines = crlf_lines(results_csv(doc));
    QCOMPARE(lines.size(), 4);
    // A field with a quote is wrapped in quotes and the quote inside is doubled; on the next line
    // the comma alone calls for quotes, and on the last one the accented letter does not.
    QCOMPARE(lines[1], QStringLiteral("1,\"say \"\"x\"\"\",118.75,395,0,60,0,257"));
    QCOMPARE(lines[2], QStringLiteral("2,\"1,2\",1009.50,870,40,15,267,159"));
    QCOMPARE(lines[3], QStringLiteral("3,Città,1520.00,1400,10,0,105,0"));
}

void tst_results::excel_csv_lines_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("lines");
    const QString header =
        QStringLiteral("position;team;final_score;accuracy;cap;speed;regularity;trial");
    // Same figures as the plain CSV, with a semicolon between fields and a decimal comma, so
    // 118.75 becomes 118,75 and needs no quotes.
    QTest::newRow("worked example")
        << QByteArray::fromStdString(worked_example().dump())
        << QStringList{header, "1;7;118,75;395;0;60;0;257", "2;12;1009,50;870;40;15;267;159",
                       "3;31;1520,00;1400;10;0;105;0"};
    QTest::newRow("negative score") << QByteArray::fromStdString(negative_score().dump())
                                    << QStringList{header, "1;5;-12,25;0;0;0;0;49"};
    json texts = worked_example();
    json teams = json::object();
    teams["1,2"] = texts["teams"]["12"];
    teams["a;b"] = texts["teams"]["7"];
    teams["Città \"x\""] = texts["teams"]["31"];
    texts["teams"] = teams;
    // Here the comma in "1,2" is ordinary text and stays bare, while "a;b" holds the separator and
    // is quoted.
    QTest::newRow("texts quoted for the semicolon only")
        << QByteArray::fromStdString(texts.dump())
        << QStringList{header, "1;\"a;b\";118,75;395;0;60;0;257", "2;1,2;1009,50;870;40;15;267;159",
                       "3;\"Città \"\"x\"\"\";1520,00;1400;10;0;105;0"};
}

void tst_results::excel_csv_lines() {
    QFETCH(QByteArray, document);
    QFETCH(QStringList, lines);
    const QByteArray csv = results_excel_csv(json::parse(document.toStdString()));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // The byte order mark takes three bytes, cut off here so that the first line can match the
    // header.
    QCOMPARE(crlf_lines(csv.mid(3)), lines);
    // A line feed inside a line would make this count larger than the number of lines.
    QCOMPARE(csv.count('\n'), lines.size()); // CR LF after every line, no bare line feed
    // The general entry point must give the same bytes as the direct call, mark included.
    QCOMPARE(results_file(json::parse(document.toStdString()), ResultsFormat::ExcelCsv), csv);
}

// A team name that starts with =, +, -, @, a tab or a carriage return gets an apostrophe in front,
// so that a spreadsheet takes it as text.
void tst_results::excel_csv_never_starts_a_formula_data() {
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("field");
    // The apostrophe is put in before the quoting, so it ends up inside the outer quotes.
    QTest::newRow("=") << "=HYPERLINK(\"http://x\")"
                       << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    QTest::newRow("+") << "+1"
                       << "'+1";
    QTest::newRow("-") << "-2"
                       << "'-2";
    QTest::newRow("@") << "@SUM(A1)"
                       << "'@SUM(A1)";
    QTest::newRow("tab") << "\t=1"
                         << "'\t=1";
    // A carriage return also makes the field need quotes, which a tab does not.
    QTest::newRow("CR") << "\r=1"
                        << "\"'\r=1\"";
    QTest::newRow("inside is harmless") << "7=1"
                                        << "7=1";
    // The first character decides: behind a blank or a digit the = is left as it is.
    QTest::newRow("blank first") << " =1"
                                 << " =1";
}

void tst_results::excel_csv_never_starts_a_formula() {
    QFETCH(QString, team);
    QFETCH(QString, field);
    json doc = worked_example();
    doc["teams"] = json{{team.toStdString(), doc["teams"]["7"]}};
    const QStringList lines = crlf_lines(results_excel_csv(doc).mid(3));
    // Still two lines for the name with a carriage return, because crlf_lines does not split on a
    // lone CR.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1], QStringLiteral("1;") + field + QStringLiteral(";118,75;395;0;60;0;257"));
    // The plain CSV is the machine format and keeps the text as stored.
    QVERIFY(crlf_lines(results_csv(doc)).value(1).startsWith(QStringLiteral("1,")));
    QVERIFY(!crlf_lines(results_csv(doc)).value(1).contains(u'\''));
}

void tst_results::json_values() {
    const json out = results_json(worked_example());
    QCOMPARE(QString::fromStdString(out["title"].get<std::string>()), "Raduno di prova");
    QCOMPARE(QString::fromStdString(out["date"].get<std::string>()), "09/11/25");
    const json& columns = out["columns"];
    // FinalScore and the five criteria, in the order of the titles below.
    QCOMPARE(int(columns.size()), 6);
    QStringList titles;
    for (const json& c : columns)
        titles << QString::fromStdString(c["title"].get<std::string>());
    QCOMPARE(titles,
             (QStringList{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"}));

    const json& final_score = columns[0]["rows"];
    QCOMPARE(int(final_score.size()), 3);
    QCOMPARE(final_score[0]["position"].get<int>(), 1);
    QCOMPARE(final_score[0]["team"].get<std::string>(), std::string("7"));
    // The final score is a fractional number even when it is whole, as 1520.0; the points of the
    // criteria are integers.
    QVERIFY(final_score[0]["value"].is_number_float());
    QCOMPARE(final_score[0]["value"].get<double>(), 118.75);
    QCOMPARE(final_score[1]["value"].get<double>(), 1009.5);
    QCOMPARE(final_score[2]["team"].get<std::string>(), std::string("31"));
    QCOMPARE(final_score[2]["value"].get<double>(), 1520.0);

    const json& regularity = columns[4]["rows"];
    // Penalties rank from the lowest, so crew 12 with 267 comes last of three.
    QCOMPARE(regularity[2]["team"].get<std::string>(), std::string("12"));
    QVERIFY(regularity[2]["value"].is_number_integer());
    QCOMPARE(regularity[2]["value"].get<long long>(), 267LL);
    const json& trial = columns[5]["rows"];
    // Trial points count in a crew's favour, so this column runs the other way and the highest,
    // 257, comes first.
    QCOMPARE(trial[0]["team"].get<std::string>(), std::string("7"));
    QCOMPARE(trial[0]["value"].get<long long>(), 257LL);

    // The written form reads back as the same object, one line per member.
    const QByteArray text = results_json_text(worked_example());
    QVERIFY(text.endsWith("}\n"));
    QCOMPARE(json::parse(text.toStdString()), out);
    // Six spaces are three levels of two: the object, its `columns` list and one column.
    QVERIFY(text.contains("\n      \"rows\": ["));
    QVERIFY(text.contains("\"value\": 118.75"));
    // The comparison of parsed objects treats 1520 and 1520.0 as equal, so a lost decimal would
    // pass it; the text is checked for that.
    QVERIFY(text.contains("\"value\": 1520.0"));
}

void tst_results::json_of_a_simulation_keeps_its_date() {
    json doc = worked_example();
    // The date of the worked example comes from scan_rules. Without them `date` is still present,
    // as an empty string, until event_date supplies one.
    doc.erase("scan_rules");
    QCOMPARE(QString::fromStdString(results_json(doc)["date"].get<std::string>()), QString());
    doc["event_date"] = "15/06/25";
    QCOMPARE(QString::fromStdString(results_json(doc)["date"].get<std::string>()), "15/06/25");
}

void tst_results::text_formats_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("final_score_block");
    // One decimal, with an exact half going to the even digit: 118.75 gives 118,8, while 1148.25
    // gives 1148,2 and -12.25 gives -12,2 in the rows below.
    QTest::newRow("worked example") << QByteArray::fromStdString(worked_example().dump())
                                    << "FinalScore\n1 7 118,8\n2 12 1009,5\n3 31 1520,0";
    QTest::newRow("CAP and Trial off") << QByteArray::fromStdString(with_cap_and_trial_off().dump())
                                       << "FinalScore\n1 7 440,0\n2 12 1148,2\n3 31 1505,0";
    QTest::newRow("negative") << QByteArray::fromStdString(negative_score().dump())
                              << "FinalScore\n1 5 -12,2";
}

void tst_results::text_formats() {
    QFETCH(QByteArray, document);
    QFETCH(QString, final_score_block);
    const QString text = results_text(json::parse(document.toStdString()));
    const QStringList blocks = text.split(QStringLiteral("\n\n"));
    // One block for each of the six columns, with a blank line between them and a single line feed
    // after the last.
    QCOMPARE(blocks.size(), 6);
    QCOMPARE(blocks[0], final_score_block);
    QVERIFY(text.endsWith(u'\n'));
    QVERIFY(!text.endsWith(QStringLiteral("\n\n")));
}

void tst_results::html_parses_back_with_the_rankings() {
    const Page page = read_page(results_html(worked_example()));
    QCOMPARE(page.error, QString());
    QCOMPARE(page.text_by_id.value("title"), "Raduno di prova");
    QCOMPARE(page.text_by_id.value("date"), "09/11/25");
    const QStringList criteria = page.text_by_id.value("criteria").split(u'\n');
    // The heading and the five criteria are compared in order; the line on obstacles further down
    // is looked for anywhere in the block.
    QCOMPARE(criteria.mid(0, 6),
             QStringList({"CRITERIA (ON / peso):", "  ✓ Accuracy  (x1)", "  ✓ CAP  (x1.5)",
                          "  ✓ Speed  (x0.75)", "  ✓ Regularity  (x1)   avg=24.5 km/h",
                          "  ✓ Trial  (x1.25)"}));
    QVERIFY(criteria.contains("  N ostacoli: 3"));
    QCOMPARE(page.rows_by_table.value("FinalScore"),
             QStringList({"1 7 118,8", "2 12 1009,5", "3 31 1520,0"}));
    QCOMPARE(page.rows_by_table.value("Accuracy"),
             QStringList({"1 7 395", "2 12 870", "3 31 1400"}));
    // Each table has its own ranking, so the crews change places from one to the next: crew 31 is
    // last in Accuracy and second in CAP.
    QCOMPARE(page.rows_by_table.value("CAP"), QStringList({"1 7 0", "2 31 10", "3 12 40"}));
    QCOMPARE(page.rows_by_table.value("Speed"), QStringList({"1 31 0", "2 12 15", "3 7 60"}));
    QCOMPARE(page.rows_by_table.value("Regularity"),
             QStringList({"1 7 0", "2 31 105", "3 12 267"}));
    QCOMPARE(page.rows_by_table.value("Trial"), QStringList({"1 7 257", "2 12 159", "3 31 0"}));

    const Page off = read_page(results_html(with_cap_and_trial_off()));
    QCOMPARE(off.rows_by_table.value("FinalScore"),
             QStringList({"1 7 440,0", "2 12 1148,2", "3 31 1505,0"}));
    // With the criterion off, its table stays and all crews tie on 0. They then stand in the
    // numeric order of their names: as text, 12 would come before 7.
    QCOMPARE(off.rows_by_table.value("Trial"), QStringList({"1 7 0", "2 12 0", "3 31 0"}));
    QVERIFY(off.text_by_id.value("criteria").contains("  · CAP  (off)"));
}

void tst_results::html_shows_outside_text_literally_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("team");
    QTest::newRow("markup and ampersand") << "<b>&Co"
                                          << "<i>7</i>";
    QTest::newRow("quotes") << "\"Raduno\" d'estate"
                            << "7\"";
    QTest::newRow("script") << "<script>alert(1)</script>"
                            << "<img src=x>";
    // The literal is cut in two because B is a hexadecimal digit: joined, \x01B would be read as
    // one character.
    QTest::newRow("control characters") << QString("A\x01"
                                                   "B")
                                        << QString("7\x02");
}

void tst_results::html_shows_outside_text_literally() {
    QFETCH(QString, title);
    QFETCH(QString, team);
    json doc = worked_example();
    doc["event_title"] = title.toStdString();
    json teams = json::object();
    teams[team.toStdString()] = doc["teams"]["7"];
    doc["teams"] = teams;
    const QByteArray html = results_html(doc);
    const Page page = read_page(html);
    // XML 1.0 does not allow the characters 1 and 2 even when escaped, so a page that kept them
    // would fail to parse here.
    QCOMPARE(page.error, QString());
    QString shown_title = title, shown_team = team;
    // Each control character is expected as one replacement character, so the reader of the page
    // sees that something stood there.
    shown_title.replace(QRegularExpression("[\\x01\\x02]"), QStringLiteral("\uFFFD"));
    shown_team.replace(QRegularExpression("[\\x01\\x02]"), QStringLiteral("\uFFFD"));
    QCOMPARE(page.text_by_id.value("title"), shown_title);
    QCOMPARE(page.rows_by_table.value("FinalScore").value(0), "1 " + shown_team + " 118,8");
    // Escaped text makes no tags, so any of these four would come from the title or the team. For
    // this to hold, the page's own markup must not use them.
    QVERIFY(!page.tags.contains("b"));
    QVERIFY(!page.tags.contains("i"));
    QVERIFY(!page.tags.contains("script"));
    QVERIFY(!page.tags.contains("img"));
}

void tst_results::html_is_self_contained() {
    const QByteArray html = results_html(worked_example());
    QVERIFY(html.startsWith("<!DOCTYPE html>\n"));
    QVERIFY(html.contains("<meta charset=\"utf-8\"/>"));
    QVERIFY(html.contains("@page { size: A4;"));
    const Page page = read_page(html);
    // One table for each ranking; the checks below then rule out tags, attributes and style rules
    // that would load something from outside the page.
    QCOMPARE(page.tags.count("table"), 6);
    QVERIFY(!page.tags.contains("script"));
    QVERIFY(!page.tags.contains("link"));
    QVERIFY(!page.tags.contains("img"));
    // The prefix "on" covers the event handlers such as onclick; it also rules out any other
    // attribute whose name begins that way.
    for (const QString& attribute : page.attributes) {
        QVERIFY2(!attribute.startsWith("src=") && !attribute.startsWith("href=") &&
                     !attribute.startsWith("on"),
                 qPrintable(attribute));
    }
    QVERIFY(!html.contains("url("));
    QVERIFY(!html.contains("@import"));
}

void tst_results::empty_event_has_the_header_only() {
    json doc = worked_example();
    doc["teams"] = json::object();
    QCOMPARE(results_csv(doc),
             QByteArray("position,team,final_score,accuracy,cap,speed,regularity,trial\r\n"));
    const Page page = read_page(results_html(doc));
    QCOMPARE(page.error, QString());
    // The six tables are still written without crews, and no row holds a td cell.
    QCOMPARE(page.tags.count("table"), 6);
    QVERIFY(page.rows_by_table.isEmpty());
    QCOMPARE(int(results_json(doc)["columns"][0]["rows"].size()), 0);
}

void tst_results::default_names_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("simulation");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    // The result is in lower case, and the "à" with the blank after it leaves a single hyphen:
    // "Città di" becomes "citt-di".
    QTest::newRow("csv") << "Raduno 4x4 Città di Roma" << false << int(ResultsFormat::Csv)
                         << "raduno-4x4-citt-di-roma_results.csv";
    QTest::newRow("html") << "Raduno" << false << int(ResultsFormat::Html) << "raduno_results.html";
    // A title with no letter or digit falls back to a fixed name, so the file name does not begin
    // with "_results".
    QTest::newRow("blank title") << "  !! " << false << int(ResultsFormat::Csv)
                                 << "tq-ranking_results.csv";
    // A simulation ignores the title and takes its own fixed name.
    QTest::newRow("simulation") << "Raduno" << true << int(ResultsFormat::Html)
                                << "sim_results.html";
}

void tst_results::default_names() {
    QFETCH(QString, title);
    QFETCH(bool, simulation);
    QFETCH(int, format);
    QFETCH(QString, name);
    QCOMPARE(default_results_name(title, simulation, ResultsFormat(format)), name);
}

TQ_TEST_CORE_MAIN(tst_results)
#include "tst_results.moc"
