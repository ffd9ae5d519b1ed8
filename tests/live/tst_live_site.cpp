/*
 * Checks the texts and bytes of the live results without opening a socket: page, JSON, CSV,
 * script, style, icon and the address to show. Most tests feed a hand-made ranking and a fixed
 * status through live_bodies and search the resulting page for exact pieces of HTML. One test
 * makes the same bodies step by step with LiveBodiesBuild and requires them to equal those made in
 * one call. The icon, route and address tests take tables of input rows, pass each row to one
 * function and compare the result. No state passes from one test to the next.
 */
#include "db/event_file.h"
#include "export/results.h"
#include "live/live_site.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// A ranking as the companion prints it for one event.
json sample_results(const QString& title = QStringLiteral("Raduno")) {
    // Six columns of two rows each. The FinalScore values 118.75 and -12.25 lie exactly halfway
    // between two one-decimal numbers, so they show how the page rounds; the other columns hold
    // the whole numbers 395 and 870.
    json results = json::object();
    results["title"] = ustr(title);
    results["date"] = "09/11/25";
    results["columns"] = json::array();
    for (const char* name : {"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"}) {
        json column = {{"title", name}, {"rows", json::array()}};
        // The comparison needs std::string: comparing the const char pointers would compare
        // addresses, not the column names.
        const bool final = std::string(name) == "FinalScore";
        column["rows"].push_back({{"position", 1}, {"team", "7"}, {"value", final ? 118.75 : 395}});
        column["rows"].push_back(
            {{"position", 2}, {"team", "12"}, {"value", final ? -12.25 : 870}});
        results["columns"].push_back(column);
    }
    return results;
}

// The numbers agree with sample_results: two crews, as there are two rows in a column. Simulation
// is left at its default, and tests that need the band set it themselves.
PublicStatus sample_status() {
    PublicStatus status;
    status.event = true;
    status.crews = 2;
    status.trials_completed = 1;
    status.trials_in_progress = 1;
    return status;
}

// A fixed time with milliseconds and an offset. The JSON must carry it unchanged, while the page
// shows the clock part 10:20:30 alone.
const QString UPDATED = QStringLiteral("2025-11-09T10:20:30.123+01:00");

// The body is bytes in UTF-8. Decoding it first lets the tests search for texts with characters
// outside ASCII, such as the long dash in the lost-connection notice.
QString page_text(const LiveBodies& bodies) {
    return QString::fromUtf8(bodies.page);
}

} // namespace

// QTest runs the private slots in the order declared here. A slot whose name ends in _data is not
// a test: it fills the rows for the slot of the same name without the ending, which then runs once
// per row.
class tst_live_site : public QObject {
    Q_OBJECT
private slots:
    void results_body_is_the_ranking_plus_three_members();
    void without_an_event();
    void made_one_at_a_time_as_all_at_once();
    void page_shows_the_event();
    void page_escapes_outside_texts_data();
    void page_escapes_outside_texts();
    void page_has_no_script_but_its_own();
    void simulation_band();
    void texts_come_from_one_table();
    void notice_and_search_outside_the_results();
    void icon_holds_the_png_data();
    void icon_holds_the_png();
    void default_route_data();
    void default_route();
    void address_data();
    void address();
};

void tst_live_site::results_body_is_the_ranking_plus_three_members() {
    const json results = sample_results();
    PublicStatus status = sample_status();
    status.simulation = true;
    const LiveBodies bodies = live_bodies(results, "position,team\r\n", status, UPDATED);
    // Parsed into a copy that can be changed: the three added members are checked, then erased,
    // and what is left must be the ranking as it was passed in.
    json served = json::parse(bodies.results_json.toStdString());
    QCOMPARE(served["updated"].get<std::string>(), "2025-11-09T10:20:30.123+01:00");
    QCOMPARE(served["crews"].get<int>(), 2);
    QCOMPARE(served["simulation"].get<bool>(), true);
    served.erase("updated");
    served.erase("crews");
    served.erase("simulation");
    // Compared as written text, not as JSON values. A 395 that became 395.0 would still be equal
    // as a value, but its text differs.
    QCOMPARE(QString::fromStdString(served.dump()), QString::fromStdString(results.dump()));
    QCOMPARE(bodies.results_csv, QByteArray("position,team\r\n"));
    QCOMPARE(bodies.script, live_script());
    QCOMPARE(bodies.style, live_style());
}

void tst_live_site::without_an_event() {
    // A null ranking stands for no open event. The CSV text is passed on purpose, to show that it
    // is dropped and the CSV body stays empty.
    const LiveBodies bodies = live_bodies(json(nullptr), "ignored", PublicStatus{}, QString());
    QCOMPARE(json::parse(bodies.results_json.toStdString()), json::parse(R"({"event": null})"));
    QVERIFY(bodies.results_csv.isEmpty());
    const QString page = page_text(bodies);
    QVERIFY(page.contains(QStringLiteral("<h1>TQ RANKING</h1>")));
    QVERIFY(page.contains(QStringLiteral("Nessun evento aperto.")));
    // The crew count is part of the event's status list, so its label must not appear when there
    // is no event.
    QVERIFY(!page.contains(QStringLiteral("Equipaggi")));
}

void tst_live_site::made_one_at_a_time_as_all_at_once() {
    // A real event file is used here because the stepwise build makes its own CSV from the
    // columns, which can then be compared with results_csv of the same document.
    const Outcome<json> doc =
        read_event_file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    QVERIFY(doc.ok());
    const PublicStatus status = sample_status();
    const LiveBodies whole =
        live_bodies(results_json(doc.value()), results_csv(doc.value()), status, UPDATED);
    // Guards the comparison below: two empty CSV bodies would be equal too and prove nothing.
    QVERIFY(whole.results_csv.count('\n') > 2);

    const RankingSet columns = results_columns(doc.value());
    // The columns are computed once and used twice, for the JSON and for the build, whereas the
    // one-call way above starts from the document for both.
    LiveBodiesBuild build(results_json_from(doc.value(), columns), columns, status, UPDATED);
    // Starts at 1 because the call to step that returns true ends the loop without being counted.
    // Returns of false, false, true raise the count twice, giving 3.
    int steps = 1;
    while (!build.step())
        ++steps;
    QCOMPARE(steps, 3); // the page, the CSV, /results.json: one turn of the loop each
    // Taken after step has returned true, when the bodies are complete.
    const LiveBodies made = build.take();
    QCOMPARE(made.page, whole.page);
    QCOMPARE(made.results_json, whole.results_json);
    QCOMPARE(made.results_csv, whole.results_csv);
    QCOMPARE(made.script, whole.script);
    QCOMPARE(made.style, whole.style);
}

void tst_live_site::page_shows_the_event() {
    const QString page = page_text(live_bodies(sample_results(), {}, sample_status(), UPDATED));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(page.contains(QStringLiteral("name=\"viewport\"")));
    QVERIFY(page.contains(QStringLiteral("<h1>Raduno</h1>")));
    QVERIFY(page.contains(QStringLiteral("<p class=\"date\">09/11/25</p>")));
    // One unbroken text, so the order of the three entries and the absence of anything between
    // them are checked as well.
    QVERIFY(page.contains(QStringLiteral("<li>Equipaggi: 2</li><li>TRIAL completati: 1</li>"
                                         "<li>TRIAL in corso: 1</li>")));
    QVERIFY(!page.contains(QStringLiteral("SIMULAZIONE")));
    QVERIFY(page.contains(QStringLiteral("data-updated=\"2025-11-09T10:20:30.123+01:00\"")));
    // Six columns in the companion's order, FinalScore first and marked as the main one,
    // values written as RANKING writes them.
    const QRegularExpression heading(
        QStringLiteral("<section class=\"col( main)?\"><h2>(\\w+)</h2>"));
    // Group 1 is the " main" part of the class and is empty for an ordinary column; group 2 is the
    // title. The list is still empty at the first match alone, so that match sets the flag and any
    // later column marked as main fails.
    QStringList titles;
    bool first_is_main = false;
    for (auto it = heading.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        if (titles.isEmpty())
            first_is_main = !m.captured(1).isEmpty();
        else
            QVERIFY(m.captured(1).isEmpty());
        titles << m.captured(2);
    }
    QCOMPARE(titles,
             QStringList({"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"}));
    QVERIFY(first_is_main);
    // 118.75 is shown as 118,8 and -12.25 as -12,2: one decimal, a comma, and a tie going to the
    // even digit. Rounding ties away from zero would give -12,3 in the second case.
    QVERIFY(page.contains(QStringLiteral("<span class=\"pos\">1</span><span class=\"team\">7</span>"
                                         "<span class=\"val\">118,8</span>")));
    QVERIFY(page.contains(QStringLiteral("<span class=\"val\">-12,2</span>")));
    QVERIFY(page.contains(QStringLiteral("<span class=\"val\">870</span>")));
    QVERIFY(page.contains(QStringLiteral("<p class=\"updated\">Aggiornato alle 10:20:30</p>")));
}

void tst_live_site::page_escapes_outside_texts_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("shown_title");
    QTest::addColumn<QString>("shown_team");
    QTest::newRow("script title") << "<script>alert(1)</script>"
                                  << "7"
                                  << "&lt;script&gt;alert(1)&lt;/script&gt;"
                                  << "7";
    // The team already contains an escaped ampersand. It must be escaped again, to &amp;amp;, so
    // that the reader sees the text exactly as it was entered.
    QTest::newRow("markup team") << "Raduno"
                                 << "<b>12</b>&amp;"
                                 << "Raduno"
                                 << "&lt;b&gt;12&lt;/b&gt;&amp;amp;";
    // Double quotes are escaped and single quotes stay as they are. That is enough within
    // attributes written in double quotes, as the page's are.
    QTest::newRow("quotes") << "\"quoted\" & 'single'"
                            << "\"1\""
                            << "&quot;quoted&quot; &amp; 'single'"
                            << "&quot;1&quot;";
}

void tst_live_site::page_escapes_outside_texts() {
    QFETCH(QString, title);
    QFETCH(QString, team);
    QFETCH(QString, shown_title);
    QFETCH(QString, shown_team);
    json results = sample_results(title);
    // Row 0 of each of the six columns gets the team text, hence the count of 6 further down: an
    // unescaped copy in a single column would make it 5.
    for (json& column : results["columns"])
        column["rows"][0]["team"] = ustr(team);
    const QString page = page_text(live_bodies(results, {}, sample_status(), UPDATED));
    QVERIFY(page.contains(QStringLiteral("<title>") + shown_title + QStringLiteral("</title>")));
    QVERIFY(page.contains(QStringLiteral("<h1>") + shown_title + QStringLiteral("</h1>")));
    QCOMPARE(page.count(QStringLiteral("<span class=\"team\">") + shown_team +
                        QStringLiteral("</span>")),
             6);
    // The page's own script tag is the one allowed. With the "script title" row, an unescaped
    // title would raise the count.
    QCOMPARE(page.count(QStringLiteral("<script")), 1);
    QCOMPARE(page.count(QStringLiteral("<b>")), 0);
}

void tst_live_site::page_has_no_script_but_its_own() {
    const QString page = page_text(live_bodies(sample_results(), {}, sample_status(), UPDATED));
    // One script, the station's own, from the station; no inline code, no outside resource.
    QCOMPARE(page.count(QStringLiteral("<script")), 1);
    QVERIFY(page.contains(QStringLiteral("<script src=\"/app.js\" defer></script>")));
    QVERIFY(page.contains(QStringLiteral("<link rel=\"stylesheet\" href=\"/app.css\">")));
    QVERIFY(!page.contains(QStringLiteral("//"))); // no address of another origin
    // Looks for event attributes such as onclick= inside a tag. Together with the check for style=
    // below, it keeps the page usable under the policy default-src 'self', which makes browsers
    // ignore inline code and inline styles.
    QVERIFY(!QRegularExpression(QStringLiteral("<[^>]*\\son\\w+\\s*=")).match(page).hasMatch());
    QVERIFY(!page.contains(QStringLiteral("style=")));
    const QString script = QString::fromUtf8(live_script());
    QVERIFY(script.contains(QStringLiteral("fetch(\"/results.json\"")));
    QVERIFY(script.contains(QStringLiteral("5000")));
    // With innerHTML a team or title from the JSON would be read as markup when the script
    // refreshes the page, undoing the escaping checked above.
    QVERIFY(!script.contains(QStringLiteral("innerHTML")));
    QVERIFY(!script.contains(QStringLiteral("eval(")));
    QVERIFY(!QString::fromUtf8(live_style()).contains(QStringLiteral("url(")));
}

void tst_live_site::simulation_band() {
    PublicStatus status = sample_status();
    status.simulation = true;
    const QString page = page_text(live_bodies(sample_results(), {}, status, UPDATED));
    QVERIFY(page.contains(QStringLiteral("<p class=\"sim\">SIMULAZIONE</p>")));
}

// Every text set here differs from its default, so a default written directly into the page code
// would show up in the checks for Italian words.
void tst_live_site::texts_come_from_one_table() {
    LiveTexts texts;
    // The angle brackets, and the quotes in find_crew, check that texts from the table are escaped
    // too, both between tags and inside an attribute.
    texts.no_event = QStringLiteral("No event <open>");
    texts.simulation = QStringLiteral("SIMULATION");
    texts.updated_at = QStringLiteral("Updated at");
    texts.connection_lost = QStringLiteral("Connection lost — last update");
    texts.find_crew = QStringLiteral("Find \"crew\"");
    PublicStatus status = sample_status();
    status.simulation = true;
    const QString page = page_text(live_bodies(sample_results(), {}, status, UPDATED, texts));
    QVERIFY(page.contains(QStringLiteral("<p class=\"sim\">SIMULATION</p>")));
    QVERIFY(page.contains(QStringLiteral("<p class=\"updated\">Updated at 10:20:30</p>")));
    QVERIFY(page.contains(QStringLiteral("data-text=\"Connection lost — last update\"")));
    QVERIFY(page.contains(QStringLiteral("placeholder=\"Find &quot;crew&quot;\"")));
    QVERIFY(!page.contains(QStringLiteral("Aggiornato")));
    QVERIFY(!page.contains(QStringLiteral("Collegamento")));
    QVERIFY(!page.contains(QStringLiteral("Cerca")));
    const QString none =
        page_text(live_bodies(json(nullptr), {}, PublicStatus{}, QString(), texts));
    QVERIFY(none.contains(QStringLiteral("<p class=\"none\">No event &lt;open&gt;</p>")));
    // The script writes no text of its own.
    const QString script = QString::fromUtf8(live_script());
    // QVERIFY2 prints the offending text, since the line number alone would not tell which of the
    // four was found.
    for (const QString& text : {live_texts().connection_lost, live_texts().find_crew,
                                live_texts().updated_at, live_texts().no_event})
        QVERIFY2(!script.contains(text), qPrintable(text));
}

void tst_live_site::notice_and_search_outside_the_results() {
    const QString page = page_text(live_bodies(sample_results(), {}, sample_status(), UPDATED));
    // Positions in the page stand for document order. A missing piece gives -1, which the "greater
    // than" checks reject.
    const qsizetype results = page.indexOf(QStringLiteral("<main id=\"live\""));
    const qsizetype notice = page.indexOf(
        QStringLiteral("<p id=\"lost\" class=\"lost\" role=\"status\" hidden "
                       "data-text=\"Collegamento perso — ultimo aggiornamento\"></p>"));
    const qsizetype search = page.indexOf(QStringLiteral("placeholder=\"Cerca equipaggio\""));
    QVERIFY(results > 0);
    QVERIFY(notice > 0 && notice < results); // first in the body, never replaced
    QVERIFY(search > notice && search < results);
    QVERIFY(page.contains(QStringLiteral("<link rel=\"icon\" href=\"/favicon.ico\">")));
    // The old notice that hid the whole page with it is gone.
    QVERIFY(!QString::fromUtf8(live_style()).contains(QStringLiteral(".offline")));
}

void tst_live_site::icon_holds_the_png_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<int>("side");
    // Sixteen bytes: the 8-byte PNG signature, the 4-byte chunk length 13 and the name IHDR. The
    // length is given explicitly because the text contains zero bytes, at which a plain conversion
    // would stop.
    const QByteArray ihdr = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Appends width and height as 4-byte big-endian numbers, three zero bytes and then the value,
    // followed by nine more bytes. The result has 16 + 4 + 4 + 9 = 33 bytes.
    const auto png = [&](quint8 w, quint8 h, int bytes_w = 0) {
        return ihdr + QByteArray(3, '\0') + char(bytes_w ? bytes_w : w) + QByteArray(3, '\0') +
               char(h) + QByteArray("\x08\x06\0\0\0rest", 9);
    };
    QTest::newRow("48 px") << png(48, 48) << 48;
    QTest::newRow("not a PNG") << QByteArray("GIF89a") + QByteArray(40, 'x') << -1;
    // Ends right after the chunk name, before the width, so there is no size to read.
    QTest::newRow("cut short") << ihdr << -1;
    QTest::newRow("no width") << png(0, 48) << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void tst_live_site::icon_holds_the_png() {
    QFETCH(QByteArray, png);
    QFETCH(int, side);
    const QByteArray ico = ico_from_png(png);
    // A side of -1 marks a row whose input must give an empty icon.
    if (side < 0) {
        QVERIFY(ico.isEmpty());
        return;
    }
    QCOMPARE(ico.left(6), QByteArray("\0\0\1\0\1\0", 6)); // an icon with one image
    // The image's directory entry follows the 6-byte header, and its first two bytes are width and
    // height.
    QCOMPARE(int(quint8(ico[6])), side);
    QCOMPARE(int(quint8(ico[7])), side);
    // The image size as a 4-byte little-endian number. The test image has 33 bytes, so the low
    // byte holds it all and the other three are zero. The offset after it is 22: 6 bytes of header
    // plus 16 of directory entry.
    QCOMPARE(ico.mid(14, 4), QByteArray(1, char(png.size())) + QByteArray(3, '\0'));
    QCOMPARE(ico.mid(18, 4), QByteArray("\x16\0\0\0", 4)); // the image at byte 22
    QCOMPARE(ico.mid(22), png);
}

void tst_live_site::default_route_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("interface");
    // The layout of Linux's /proc/net/route: fields separated by tabs, addresses in hexadecimal
    // with the bytes reversed, so 0101A8C0 is 192.168.1.1.
    const QByteArray header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    QTest::newRow("one default")
        << header + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                    "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
        << "wlan0";
    // The better route is listed second, so taking the first default route found would give wlan0
    // and fail.
    QTest::newRow("lowest metric wins")
        << header + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                    "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        << "eth0";
    // Flag bit 1 means the route is up and bit 2 that it uses a gateway: 0003 has both, 0002 lacks
    // the first, so this route does not count.
    QTest::newRow("route that is down")
        << header + "eth0\t00000000\t0100000A\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"
        << "";
    QTest::newRow("no default route")
        << header + "eth0\t0000000A\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n"
        << "";
    QTest::newRow("empty") << QByteArray() << "";
    // Lines with too few fields or none must be passed over without reading beyond their end.
    QTest::newRow("garbage") << QByteArray("x\ny z\n\n\t\t\n") << "";
}

void tst_live_site::default_route() {
    QFETCH(QByteArray, table);
    // QTEST compares with the "interface" column of the current row.
    QTEST(default_route_interface(table), "interface");
}

void tst_live_site::address_data() {
    QTest::addColumn<QString>("default_interface");
    QTest::addColumn<QString>("address");
    QTest::newRow("default route's interface") << "wlan0"
                                               << "192.168.1.20";
    QTest::newRow("no default route") << ""
                                      << "10.0.0.5";
    QTest::newRow("default interface without IPv4") << "ppp0"
                                                    << "10.0.0.5";
}

void tst_live_site::address() {
    QFETCH(QString, default_interface);
    const std::vector<InterfaceAddress> addresses = {
        {QStringLiteral("lo"), QStringLiteral("127.0.0.1"), true},
        {QStringLiteral("eth0"), QStringLiteral("10.0.0.5"), false},
        {QStringLiteral("wlan0"), QStringLiteral("192.168.1.20"), false},
    };
    QTEST(live_address(addresses, default_interface), "address");
    // With nothing but loopback, or with no address at all, the result is still a usable address:
    // 127.0.0.1.
    QCOMPARE(live_address({addresses[0]}, QString()), QStringLiteral("127.0.0.1"));
    QCOMPARE(live_address({}, QStringLiteral("eth0")), QStringLiteral("127.0.0.1"));
    QCOMPARE(live_url(QStringLiteral("192.168.1.20"), 8080),
             QStringLiteral("http://192.168.1.20:8080/"));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TQ_TEST_CORE_MAIN(tst_live_site)
#include "tst_live_site.moc"
