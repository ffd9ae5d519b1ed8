// The live results as the operator and the phones meet them: switched on and off through the
// "Screen" menu, every resource fetched over the loopback interface while the event changes,
// the code on the public screen and in the address window read back with a QR decoder.

#include "app/banner.h"
#include "app/coalesced_update.h"
#include "app/header.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "criteria/toggle_card.h"
#include "db/atomic_save.h"
#include "live/live_server.h"
#include "live/qr_code.h"
#include "live_client.h"
#include "live_station.h"
#include "ranking/public_screen.h"
#include "scan/scan_pane.h"
#include "support/dialogs.h"
#include "support/live_results.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

namespace {

// Runs the command-line program and gives its standard output. A failed start, more than 60
// seconds or an exit code other than 0 gives an empty text, which the callers' comparisons then
// reject.
QString run_companion(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TQ_CLI), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Does not throw: a status other than 200 gives a null value, and a body that is not JSON gives a
// discarded one. Either way the caller's check on the content fails.
json fetch_json(int port) {
    const LiveReply reply = live_get(port, "/results.json");
    return reply.status == 200 ? json::parse(reply.body.toStdString(), nullptr, false) : json();
}

// The results without the three members the server adds.
json without_live_members(json results) {
    // Works on the by-value parameter, so the caller keeps its document with the members still in
    // it.
    for (const char* key : {"updated", "crews", "simulation"})
        results.erase(key);
    return results;
}

// True when the connection is actively refused, that is, when nothing listens on the port. A
// timeout or another error gives false, so a server that accepts late or hangs is not mistaken for
// one switched off.
bool port_refuses(int port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    return !probe.waitForConnected(3000) &&
           probe.error() == QAbstractSocket::ConnectionRefusedError;
}

using Station = LiveStation;

} // namespace

// Each test makes its own window, through Station or directly, and drives it as an operator would.
// Requests go over real sockets to the server in the same process, so the checks cover the whole
// path from a scan to the served reply. What the tests share is the stored settings, which cleanup
// empties.
class tst_live_station : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void entries_follow_the_public_screen();
    void serves_the_event_and_follows_it();
    void refusals_and_switching_off();
    void bodies_rebuilt_after_the_scan_coalesced_and_only_while_serving();
    void kept_connection_served_across_rebuilds();
    void busy_port_warns_and_stays_off();
    void state_comes_back_at_the_next_start();
    void stored_port_not_valid_data();
    void stored_port_not_valid();
    void live_mark_while_serving();
    void without_an_event();
    void markup_in_title_and_team_shown_literally();
    void simulation_is_served_as_such();
    void code_on_the_public_screen_and_in_the_address_window();
    void port_changed_in_the_address_window();
};

// QTest calls this after each test and each data row, even a failed one. Without it a live_enabled
// of "1" left behind would make the next test's window start serving by itself, and a bad stored
// port would carry over.
void tst_live_station::cleanup() {
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")).clear();
}

void tst_live_station::entries_follow_the_public_screen() {
    MainWindow w;
    QAction* screen = nullptr;
    // The menu is found by its title. If it is missing, the pointer stays null and the QVERIFY
    // below stops the test before it is used.
    for (QAction* menu : w.menu_bar->actions())
        if (menu->text() == QLatin1String("Screen"))
            screen = menu;
    QVERIFY(screen && screen->menu());
    QStringList texts;
    for (QAction* entry : screen->menu()->actions())
        texts << entry->text();
    // The full list is compared, so a new entry or a different order in this menu has to be
    // entered here too.
    QCOMPARE(texts, QStringList({"Public screen", "Public screen display",
                                 "Live results on the network", "Show address"}));
    QAction* live = screen_entry(w, QStringLiteral("Live results on the network"));
    QVERIFY(live->isCheckable());
    QVERIFY(!live->isChecked()); // off at the first start
    QVERIFY(!tq::test::live_results(w).live_server()->is_running());
}

// Follows one event from switching on to a later scan. The companion program, run on the saved
// file, serves as the reference: what the network shows must be what the file gives.
void tst_live_station::serves_the_event_and_follows_it() {
    Station s;
    s.scan(12);
    s.scan(7);
    s.live()->trigger();
    QVERIFY(s.live()->isChecked());
    // The choice is stored at once, as the text "1", and not when the window closes.
    QCOMPARE(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                 .value(QStringLiteral("live_enabled"))
                 .toString(),
             QStringLiteral("1"));

    const LiveReply page = live_get(s.port, "/");
    QCOMPARE(page.status, 200);
    QCOMPARE(page.headers.value("content-type"), QByteArray("text/html; charset=utf-8"));
    QCOMPARE(page.headers.value("cache-control"), QByteArray("no-store"));
    // The policy allows nothing but resources from the station itself, which is why script and
    // style are separate files, checked below.
    QCOMPARE(page.headers.value("content-security-policy"), QByteArray("default-src 'self'"));
    QCOMPARE(page.headers.value("x-content-type-options"), QByteArray("nosniff"));
    const QString html = QString::fromUtf8(page.body);
    QVERIFY(html.contains(QStringLiteral("<h1>Raduno delle Colline</h1>")));
    QVERIFY(html.contains(QStringLiteral("<p class=\"date\">09/11/25</p>")));
    QVERIFY(html.contains(QStringLiteral("<li>Equipaggi: 2</li>")));
    for (const QByteArray path : {"/app.js", "/app.css"}) {
        const LiveReply r = live_get(s.port, path);
        QCOMPARE(r.status, 200);
        QVERIFY(!r.body.isEmpty());
        QCOMPARE(r.headers.value("content-security-policy"), QByteArray("default-src 'self'"));
    }
    // The station's icon, as an icon file holding its PNG image.
    const LiveReply icon = live_get(s.port, "/favicon.ico");
    QCOMPARE(icon.status, 200);
    QCOMPARE(icon.headers.value("content-type"), QByteArray("image/x-icon"));
    QCOMPARE(icon.body.left(6), QByteArray("\0\0\1\0\1\0", 6));
    // The image starts at byte 22, after 6 bytes of header and 16 of directory entry. Decoding
    // from there proves that it is a whole PNG and not just the right first bytes.
    QCOMPARE(icon.body.mid(22, 8), QByteArray("\x89PNG\r\n\x1a\n"));
    QCOMPARE(QImage::fromData(icon.body.mid(22)).size(), QSize(48, 48));

    // The same results as the companion gives for the saved file.
    const json served = fetch_json(s.port);
    QCOMPARE(served["crews"].get<int>(), 2);
    QCOMPARE(served["simulation"].get<bool>(), false);
    // Kept for the comparison after the next scan.
    const QString updated = QString::fromStdString(served["updated"].get<std::string>());
    // Reads the event file from disk, so this also requires that the scans have already been
    // saved. If the program fails, its empty output is parsed without an exception and the
    // is_object check reports it.
    const json companion =
        json::parse(run_companion({QStringLiteral("rank"), s.w->session().path(),
                                   QStringLiteral("--format"), QStringLiteral("json")})
                        .toStdString(),
                    nullptr, false);
    QVERIFY(companion.is_object());
    // The server's own members have to go first, because the companion does not print them.
    QCOMPARE(QString::fromStdString(without_live_members(served).dump()),
             QString::fromStdString(companion.dump()));
    const LiveReply csv = live_get(s.port, "/results.csv");
    QCOMPARE(csv.status, 200);
    QCOMPARE(csv.headers.value("content-type"), QByteArray("text/csv; charset=utf-8"));
    QCOMPARE(QString::fromUtf8(csv.body),
             run_companion({QStringLiteral("rank"), s.w->session().path(),
                            QStringLiteral("--format"), QStringLiteral("csv")}));

    // HEAD: the headers of GET, no body.
    const LiveReply head = live_get(s.port, "/results.json", "HEAD");
    QCOMPARE(head.status, 200);
    QVERIFY(head.body.isEmpty());
    // The length announced for HEAD must be that of the GET body, although HEAD itself sends none.
    QCOMPARE(head.headers.value("content-length"),
             QByteArray::number(live_get(s.port, "/results.json").body.size()));

    // Another accepted scan shows, with a later time.
    s.scan(31);
    // The bodies are remade after the scan, not within it. Fetching without this wait could still
    // give the old ones with two crews.
    QVERIFY(live_caught_up(*s.w));
    const json after = fetch_json(s.port);
    QCOMPARE(after["crews"].get<int>(), 3);
    const QString updated_after = QString::fromStdString(after["updated"].get<std::string>());
    // Compares the times as texts. This gives the order in time as long as both are written with
    // the same number of digits and the same offset; the message shows both values on failure.
    QVERIFY2(updated_after > updated, qPrintable(updated + QStringLiteral(" → ") + updated_after));
    QCOMPARE(QString::fromStdString(without_live_members(after).dump()),
             QString::fromStdString(
                 json::parse(run_companion({QStringLiteral("rank"), s.w->session().path(),
                                            QStringLiteral("--format"), QStringLiteral("json")})
                                 .toStdString())
                     .dump()));
    QVERIFY(QString::fromUtf8(live_get(s.port, "/").body).contains(QStringLiteral("Equipaggi: 3")));
}

void tst_live_station::refusals_and_switching_off() {
    Station s;
    s.live()->trigger();
    QCOMPARE(live_get(s.port, "/index.html").status, 404);
    // A name with the ending of an event file gets the same 404 as any unknown path.
    QCOMPARE(live_get(s.port, "/raduno.tqr.json").status, 404);
    QCOMPARE(live_get(s.port, "/results.json", "POST").status, 405);
    // The single header line of over 9000 bytes is too much: the reply is 431, and the connection
    // is closed instead of being kept for another request.
    const LiveReply big = live_request(
        s.port, "GET / HTTP/1.1\r\nCookie: " + QByteArray(9000, 'c') + "\r\n\r\n", 5000, 5000);
    QCOMPARE(big.status, 431);
    QVERIFY(big.closed);
    // Read before the PUT, so that the comparison after it shows whether the request changed the
    // event file.
    const QByteArray file_before = tq::test::read_all(s.w->session().path());
    const LiveReply body = live_request(
        s.port, "PUT /results.json HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", 5000, 5000);
    QCOMPARE(body.status, 413);
    QVERIFY(body.closed);
    QCOMPARE(tq::test::read_all(s.w->session().path()), file_before); // nothing is written

    // A client that connects and sends nothing, to see what switching off does to connections
    // already open.
    auto held = std::make_unique<QTcpSocket>();
    held->connectToHost(QHostAddress::LocalHost, quint16(s.port));
    // The server must have accepted the client before it is switched off. Without this wait the
    // test could pass with no open connection at all. A count of exactly 1 also shows that the
    // earlier requests left none behind.
    QVERIFY(QTest::qWaitFor(
        [&] { return tq::test::live_results(*s.w).live_server()->connection_count() == 1; }));
    s.live()->trigger();
    QVERIFY(!s.live()->isChecked());
    QVERIFY(port_refuses(s.port));
    // The client learns of the closing through the event loop, so the state is waited for and not
    // read at once.
    QVERIFY(QTest::qWaitFor([&] { return held->state() == QAbstractSocket::UnconnectedState; }));
    QCOMPARE(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                 .value(QStringLiteral("live_enabled"))
                 .toString(),
             QStringLiteral("0"));
}

void tst_live_station::bodies_rebuilt_after_the_scan_coalesced_and_only_while_serving() {
    Station s;
    // Off: changes build nothing.
    s.scan(1);
    s.scan(2);
    // runs counts the rebuilds that have started; pending tells whether one is still due. With the
    // server off, two scans must leave both untouched.
    QCOMPARE(tq::test::live_results(*s.w).updates()->runs(), 0);
    QVERIFY(!tq::test::live_results(*s.w).updates()->pending());
    s.live()->trigger();
    QCOMPARE(fetch_json(s.port)["crews"].get<int>(), 2); // built as the server starts

    // A scan after a quiet period: the crew is stored first, the bodies follow at once.
    QTest::qWait(CoalescedUpdate::DEFAULT_GAP_MS);
    // Counts are compared with a value taken just before, because switching on and earlier scans
    // may have added runs of their own.
    const int before = tq::test::live_results(*s.w).updates()->runs();
    // Typed straight into the field, with no turn of the event loop before the next checks. They
    // therefore see the moment when the crew is stored and the rebuild has not yet run.
    s.w->page_scan->scan_input->setText(crew_line(3));
    QTest::keyClick(s.w->page_scan->scan_input, Qt::Key_Return);
    QCOMPARE(s.w->session().scan_count(), 3);
    QCOMPARE(tq::test::live_results(*s.w).updates()->runs(),
             before); // not inside the scan's own work
    QCoreApplication::processEvents();
    QCOMPARE(tq::test::live_results(*s.w).updates()->runs(), before + 1);
    // The bodies are made one per turn of the loop, then served together.
    QVERIFY(live_caught_up(*s.w));
    // Still one run: the single steps that make the bodies do not count as further rebuilds.
    QCOMPARE(tq::test::live_results(*s.w).updates()->runs(), before + 1);
    QCOMPARE(fetch_json(s.port)["crews"].get<int>(), 3);

    // 20 scans 50 ms apart: at most 5 rebuilds, the last crew served.
    QTest::qWait(CoalescedUpdate::DEFAULT_GAP_MS);
    const int start = tq::test::live_results(*s.w).updates()->runs();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i) {
        // Each scan waits for its place on one common clock, at 0, 50, 100 up to 950 ms. Waiting
        // 50 ms after each scan would instead add the time the scans take and stretch the series.
        QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= i * 50; }, 2000));
        s.w->page_scan->scan_input->setText(crew_line(100 + i));
        QTest::keyClick(s.w->page_scan->scan_input, Qt::Key_Return);
    }
    // Three crews from before plus twenty new ones; none may be lost because rebuilds are held
    // back.
    QCOMPARE(s.w->session().scan_count(), 23);
    QVERIFY(
        QTest::qWaitFor([&] { return !tq::test::live_results(*s.w).updates()->pending(); }, 2000));
    const int rebuilds = tq::test::live_results(*s.w).updates()->runs() - start;
    // At least one run shows that the series was followed at all, at most five that scans close
    // together share a rebuild.
    QVERIFY2(rebuilds >= 1 && rebuilds <= 5, qPrintable(QString::number(rebuilds)));
    QCOMPARE(fetch_json(s.port)["crews"].get<int>(), 23);

    // Off again: nothing more is built.
    s.live()->trigger();
    const int off = tq::test::live_results(*s.w).updates()->runs();
    // Waits a full gap after the scan, so that a rebuild merely postponed would have had time to
    // run.
    s.scan(200);
    QTest::qWait(CoalescedUpdate::DEFAULT_GAP_MS);
    QCOMPARE(tq::test::live_results(*s.w).updates()->runs(), off);
}

// Sends four requests over one socket, with a scan after each reply, and expects every reply to
// show the event as it is by then.
void tst_live_station::kept_connection_served_across_rebuilds() {
    Station s;
    s.scan(7);
    s.live()->trigger();
    QTcpSocket socket;
    QByteArray received;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { received += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, quint16(s.port));
    QVERIFY(socket.waitForConnected(5000));
    for (int crews = 1; crews <= 4; ++crews) {
        // Emptied before each request; otherwise the parser would find the previous reply and the
        // test would read an old crew count.
        received.clear();
        socket.write("GET /results.json HTTP/1.1\r\nHost: x\r\n\r\n");
        LiveReply reply;
        // The reply may arrive in several pieces, so everything received so far is parsed again
        // until it forms a complete answer.
        QVERIFY(
            QTest::qWaitFor([&] { return (reply = parse_live_reply(received, false)).answered; }));
        QCOMPARE(reply.status, 200);
        // The count equals the loop variable: crew 7 makes 1, then 21, 22 and 23, scanned at the
        // end of each round, make 2, 3 and 4.
        QCOMPARE(json::parse(reply.body.toStdString())["crews"].get<int>(), crews);
        s.scan(20 + crews);
        QVERIFY(
            QTest::qWaitFor([&] { return !tq::test::live_results(*s.w).updates()->pending(); }));
    }
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    // One connection at the end confirms that the four requests really shared the socket.
    QCOMPARE(tq::test::live_results(*s.w).live_server()->connection_count(), 1);
}

void tst_live_station::busy_port_warns_and_stays_off() {
    Station s;
    QTcpServer squatter;
    // Takes the station's port on all IPv4 addresses before Live is switched on, so that the
    // server's own attempt to listen fails.
    QVERIFY(squatter.listen(QHostAddress::AnyIPv4, quint16(s.port)));
    tq::test::SeenBox seen;
    // Prepared before the trigger, because the warning opens and is answered while trigger is
    // still running: the next line already expects it to have been seen.
    tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
    s.live()->trigger();
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("Live"));
    const QString prefix = QStringLiteral("Porta %1 non disponibile: ").arg(s.port);
    // The reason after the colon comes from outside the test and may vary, so it is only required
    // not to be empty.
    QVERIFY2(seen.text.startsWith(prefix) && seen.text.size() > prefix.size(),
             qPrintable(seen.text));
    QVERIFY(!s.live()->isChecked());
    QVERIFY(!tq::test::live_results(*s.w).live_server()->is_running());
    // A failed start is stored as off, so the next start of the program does not try again by
    // itself.
    QCOMPARE(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                 .value(QStringLiteral("live_enabled"))
                 .toString(),
             QStringLiteral("0"));
}

void tst_live_station::state_comes_back_at_the_next_start() {
    const int port = free_loopback_port();
    {
        // The block ends before the window is made, so the settings object is gone and its values
        // are written by the time the window reads them.
        QSettings settings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
        settings.setValue(QStringLiteral("live_enabled"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("live_port"), port);
    }
    MainWindow w;
    w.show();
    QAction* live = screen_entry(w, QStringLiteral("Live results on the network"));
    // The stored state is restored some time after the window is shown, so the test waits for the
    // entry to become checked.
    QVERIFY(QTest::qWaitFor([&] { return live->isChecked(); }));
    QCOMPARE(tq::test::live_results(w).live_server()->port(), port);
    QCOMPARE(live_get(port, "/").status, 200);
    // Said on the main window: a green notice with the address, and the mark.
    auto* banner = w.findChild<Banner*>(QStringLiteral("scanBanner"));
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->kind(), BannerKind::notice);
    QCOMPARE(banner->text(),
             QStringLiteral("Risultati live attivi: ") + tq::test::live_results(w).shown_address());
    // Checks the port part alone; which host comes before it depends on the computer running the
    // test.
    QVERIFY(tq::test::live_results(w).shown_address().endsWith(QStringLiteral(":%1/").arg(port)));
    QVERIFY(w.header->live_mark->isVisible());
}

// Texts that are not a whole number from 1 to 65535. 0 and 65536 lie just outside the range.
void tst_live_station::stored_port_not_valid_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("0") << "0";
    QTest::newRow("65536") << "65536";
    QTest::newRow("-1") << "-1";
    QTest::newRow("abc") << "abc";
    QTest::newRow("empty") << "";
    // 8080.5 and " 8080" both contain a usable port, but the stored text must be a plain number
    // from its first to its last character.
    QTest::newRow("decimal") << "8080.5";
    QTest::newRow("blank before") << " 8080";
    // Too large for a 32-bit integer: it must be refused as it stands, not cut down to some number
    // within the range.
    QTest::newRow("huge") << "99999999999";
}

void tst_live_station::stored_port_not_valid() {
    QFETCH(QString, stored);
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("live_port"), stored);
    // Switched on from the menu: the warning names the value, nothing listens anywhere.
    {
        // This window ends with the block, so the second part starts from the stored settings with
        // no other window alive.
        MainWindow w;
        tq::test::SeenBox seen;
        tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
        screen_entry(w, QStringLiteral("Live results on the network"))->trigger();
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, QStringLiteral("Live"));
        // The stored text is repeated unchanged, including the leading blank or nothing at all for
        // the empty row.
        QCOMPARE(seen.text, QStringLiteral("Porta non valida: ") + stored);
        QVERIFY(!tq::test::live_results(w).live_server()->is_running());
        QVERIFY(!screen_entry(w, QStringLiteral("Live results on the network"))->isChecked());
        // isHidden instead of isVisible: this window is not shown, so isVisible would be false for
        // the mark in any case. isHidden tells whether the mark itself has been hidden.
        QVERIFY(w.header->live_mark->isHidden());
    }
    // Stored as on at the last start: the same warning at start, and Live stays off.
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("live_enabled"), QStringLiteral("1"));
    tq::test::SeenBox seen;
    // Set up before the window exists, since the warning comes from the window's own start and not
    // from a click in the test.
    tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
    MainWindow w;
    QVERIFY(QTest::qWaitFor([&] { return seen.seen; }));
    QCOMPARE(seen.text, QStringLiteral("Porta non valida: ") + stored);
    QVERIFY(!tq::test::live_results(w).live_server()->is_running());
    QVERIFY(!screen_entry(w, QStringLiteral("Live results on the network"))->isChecked());
    // The "1" stored just above has been replaced, so the warning does not return at every start.
    QCOMPARE(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                 .value(QStringLiteral("live_enabled"))
                 .toString(),
             QStringLiteral("0"));
}

void tst_live_station::live_mark_while_serving() {
    Station s;
    // A child widget counts as visible only when its window is shown; without this line the checks
    // for a visible mark would fail.
    s.w->show();
    QLabel* mark = s.w->findChild<QLabel*>(QStringLiteral("liveMark"));
    QVERIFY(mark);
    QVERIFY(!mark->isVisible());
    s.live()->trigger();
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->text(), QStringLiteral("LIVE"));
    QCOMPARE(mark->toolTip(), tq::test::live_results(*s.w).shown_address());
    // Checked apart from shown_address, so that two equal but wrong addresses would not pass.
    QVERIFY(mark->toolTip().endsWith(QStringLiteral(":%1/").arg(s.port)));
    s.live()->trigger();
    QVERIFY(!mark->isVisible());
}

void tst_live_station::without_an_event() {
    Station s;
    s.live()->trigger();
    // The station begins with an event, even before any crew is scanned; the change to none is
    // what is tested from here on.
    QVERIFY(fetch_json(s.port).contains("title"));
    // Closes the event while the server keeps running. The clients must then get the answer for no
    // event and not the last results.
    s.w->reset_new_event();
    settle();
    QVERIFY(live_caught_up(*s.w));
    QCOMPARE(fetch_json(s.port), json::parse(R"({"event": null})"));
    const QString page = QString::fromUtf8(live_get(s.port, "/").body);
    QVERIFY(page.contains(QStringLiteral("Nessun evento aperto.")));
    // Nothing of the closed event's title may remain in the page.
    QVERIFY(!page.contains(QStringLiteral("Raduno")));
}

void tst_live_station::markup_in_title_and_team_shown_literally() {
    // The title goes the normal way through the window; the markup in the team number has to be
    // put into a file, as done below.
    Station s(QStringLiteral("<script>alert(1)</script>"));
    s.scan(7);
    // A team number with markup, as a hand-edited event file may hold it.
    json doc = json::parse(tq::test::read_all(s.w->session().path()).toStdString());
    // The new team takes a copy of crew 7's data, so it is a complete entry that gets its rows in
    // the ranking.
    doc["teams"]["<img src=x onerror=alert(2)>"] = doc["teams"]["7"];
    // Written beside the original, because the file of the open session belongs to the running
    // window.
    const QString edited = s.dir.filePath(QStringLiteral("edited.tqr.json"));
    QVERIFY(save_db_atomic(doc, edited));
    s.w->open_db_file(edited);
    settle();
    // Switched on after the edited file is open, so the first bodies made are already those with
    // the markup.
    s.live()->trigger();
    const QString page = QString::fromUtf8(live_get(s.port, "/").body);
    QVERIFY(page.contains(QStringLiteral("<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>")));
    QVERIFY(page.contains(QStringLiteral("&lt;img src=x onerror=alert(2)&gt;")));
    QCOMPARE(page.count(QStringLiteral("<script")), 1); // the page's own, from /app.js
    QVERIFY(page.contains(QStringLiteral("<script src=\"/app.js\" defer></script>")));
    QVERIFY(!page.contains(QStringLiteral("<img")));
}

// Uses a plain window without Station, because the simulation has to start with no event open.
void tst_live_station::simulation_is_served_as_such() {
    // A free port is stored before the window is made, so the test does not depend on the default
    // port being unused.
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("live_port"), free_loopback_port());
    MainWindow w;
    const int port = QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                         .value(QStringLiteral("live_port"))
                         .toInt();
    screen_entry(w, QStringLiteral("Live results on the network"))->trigger();
    // The simulation is started with a title and one criterion chosen, as the operator would fill
    // them in.
    w.header->event_title->setText(QStringLiteral("Prova"));
    criteria_widgets(w).card_accuracy->button->click();
    criteria_widgets(w).sim_btn->click();
    settle();
    QVERIFY(live_caught_up(w));
    const json served = fetch_json(port);
    QCOMPARE(served["simulation"].get<bool>(), true);
    QCOMPARE(served["crews"].get<int>(), 20);
    QVERIFY(QString::fromUtf8(live_get(port, "/").body).contains(QStringLiteral("SIMULAZIONE")));
    // The same button ends the simulation. Its twenty made-up crews must leave the network as
    // well, so the reply is again that of no event.
    criteria_widgets(w).sim_btn->click();
    settle();
    QVERIFY(live_caught_up(w));
    QCOMPARE(fetch_json(port), json::parse(R"({"event": null})"));
}

void tst_live_station::code_on_the_public_screen_and_in_the_address_window() {
    Station s;
    s.scan(7);
    s.w->show();
    s.live()->trigger();
    const QString url = tq::test::live_results(*s.w).shown_address();
    // The address of an interface of this computer at the live port.
    const QString host = url.section(QLatin1Char('/'), 2, 2).section(QLatin1Char(':'), 0, 0);
    QCOMPARE(url, QStringLiteral("http://%1:%2/").arg(host).arg(s.port));
    // The address must belong to this computer, since phones reading the code will connect to it;
    // loopback passes too, on a machine without a network.
    bool own = false;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        own = own || (a.protocol() == QAbstractSocket::IPv4Protocol && a.toString() == host);
    QVERIFY2(own, qPrintable(host));

    s.w->act_public_screen->trigger();
    PublicScreen* screen = s.w->public_screen;
    QVERIFY(screen && screen->isVisible());
    auto* corner_qr = screen->findChild<QrCodeView*>(QStringLiteral("liveCornerQr"));
    auto* corner_url = screen->findChild<QLabel*>(QStringLiteral("liveCornerUrl"));
    QVERIFY(corner_qr && corner_url);
    // The code may appear a little after the screen itself, so its visibility is waited for.
    QVERIFY(QTest::qWaitFor([&] { return corner_qr->isVisible(); }));
    QCOMPARE(corner_qr->text(), url);
    QCOMPARE(corner_url->text(), url);
    // In the corner, over no ranking row.
    const QRect corner(corner_qr->mapTo(screen, QPoint(0, 0)), corner_qr->size());
    // Both rectangles are brought into the coordinates of the public screen. Widgets with
    // different parents cannot be compared by their own positions.
    for (QWidget* view : screen->views)
        QVERIFY(!QRect(view->mapTo(screen, QPoint(0, 0)), view->size()).intersects(corner));
    // The right edge of the code lies in the last quarter of the screen's width.
    QVERIFY(corner.right() > screen->width() * 3 / 4);

    s.w->act_live_address->trigger();
    QWidget* window = nullptr;
    // The address window is a top-level window of its own, so it is looked for by object name
    // among all of them and not among the children of the main window.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("liveAddressWindow"))
            window = top;
    QVERIFY(window && window->isVisible());
    auto* large = window->findChild<QrCodeView*>(QStringLiteral("liveQr"));
    QVERIFY(large && large->isVisible());
    QCOMPARE(large->text(), url);
    QVERIFY(large->width() > corner_qr->width());
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("liveAddresses"))->text().contains(url));

    for (QWidget* code : {static_cast<QWidget*>(corner_qr), static_cast<QWidget*>(large)}) {
        // Decodes the pixels actually drawn, so a code too small, cut off or without enough margin
        // fails even when text() is right.
        const QString decoded = decode_with_zbar(code->grab().toImage());
        if (decoded.isNull())
            QSKIP("zbarimg (Debian zbar-tools) is not installed");
        QCOMPARE(decoded, url);
    }

    // Switched off: no code anywhere.
    s.live()->trigger();
    // Both codes must vanish at once, with their windows still open: an address that no longer
    // answers must not stay on show.
    QVERIFY(!corner_qr->isVisible());
    QVERIFY(!large->isVisible());
}

void tst_live_station::port_changed_in_the_address_window() {
    Station s;
    s.live()->trigger();
    s.w->act_live_address->trigger();
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("liveAddressWindow"))
            window = top;
    QVERIFY(window);
    auto* spin = window->findChild<QSpinBox*>(QStringLiteral("livePort"));
    auto* apply = window->findChild<QPushButton*>(QStringLiteral("livePortApply"));
    // The field starts with the port in use, not with a fixed default.
    QCOMPARE(spin->value(), s.port);

    const int next = free_loopback_port();
    // Changing the number alone does nothing yet; the move to the new port happens on the click
    // that follows.
    spin->setValue(next);
    apply->click();
    QCOMPARE(tq::test::live_results(*s.w).live_server()->port(), next);
    // The server has moved, not doubled: the old port is closed, the new one answers, and the new
    // number is stored for the next start.
    QVERIFY(port_refuses(s.port));
    QCOMPARE(live_get(next, "/results.json").status, 200);
    QCOMPARE(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                 .value(QStringLiteral("live_port"))
                 .toInt(),
             next);

    // A busy port: a warning, and the server stays where it was.
    QTcpServer squatter;
    // Port 0 lets the system choose a free port, which is then certain to be taken when the server
    // tries it.
    QVERIFY(squatter.listen(QHostAddress::AnyIPv4, 0));
    spin->setValue(squatter.serverPort());
    tq::test::SeenBox seen;
    tq::test::answer_next_message_box(QStringLiteral("ok"), &seen);
    apply->click();
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("Live"));
    QVERIFY(seen.text.startsWith(
        QStringLiteral("Porta %1 non disponibile: ").arg(squatter.serverPort())));
    // After the failed change everything agrees on the earlier port: the server, the field, a real
    // request and the stored setting. A setting left at the busy port would make the next start
    // fail.
    QCOMPARE(tq::test::live_results(*s.w).live_server()->port(), next);
    QCOMPARE(spin->value(), next);
    QCOMPARE(live_get(next, "/").status, 200);
    QCOMPARE(QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
                 .value(QStringLiteral("live_port"))
                 .toInt(),
             next);
}

// As the test class with Q_OBJECT is defined in this .cpp, its moc output has to be included after
// it.
TQ_TEST_MAIN(tst_live_station)
#include "tst_live_station.moc"
