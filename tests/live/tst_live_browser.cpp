// The live page in a real browser, at a phone's size: Debian's chromium, headless, loads the
// page from the station over the loopback interface and runs its script while the event
// changes, the server goes away and comes back, and a crew is searched for.

#include "headless_browser.h"
#include "live/live_server.h"
#include "live_client.h"
#include "live_station.h"
#include "support/live_results.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int PHONE_WIDTH = 390;
constexpr int PHONE_HEIGHT = 844;
// The page asks every 5 s; two periods and some.
constexpr int POLL_WAIT_MS = 15000;

// How many rows of the results hold `team`, and how many of those are marked as found.
QString rows_of(const QString& team) {
    return QStringLiteral("(function(){var n=0,f=0;document.querySelectorAll('#live .team')"
                          ".forEach(function(t){if(t.textContent===%1){n++;"
                          "if(t.parentNode.classList.contains('found'))f++;}});"
                          "return n+' '+f;})()")
        .arg(QStringLiteral("'") + team + QStringLiteral("'"));
}

// Rows marked as found, whoever they are.
const QString FOUND = QStringLiteral("document.querySelectorAll('#live li.found').length");
// The notice's state: "hidden", or its text.
const QString NOTICE = QStringLiteral("(function(){var n=document.getElementById('lost');return "
                                      "n.hidden?'hidden':n.textContent;})()");

// The spread of grey levels in a rectangle of a grab: zero for a blank area.
double grey_spread(const QImage& image, const QRect& area) {
    double sum = 0, squares = 0;
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const double g = qGray(image.pixel(x, y)) / 255.0;
            sum += g;
            squares += g * g;
            ++n;
        }
    if (n == 0)
        return 0;
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

} // namespace

class tst_live_browser : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void page_lives_through_changes_and_a_lost_station();
    void crew_found_from_the_box_and_the_address();
};

void tst_live_browser::cleanup() {
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")).clear();
}

// The browser, or the test skips with the reason; CI has the browser installed, so there a
// missing one fails the test.
#define START_BROWSER(name)                                                                        \
    QString name##_missing;                                                                        \
    auto name = HeadlessBrowser::start(PHONE_WIDTH, PHONE_HEIGHT, &name##_missing);                \
    if (!name && qEnvironmentVariable("CI") == QLatin1String("true"))                              \
        QFAIL(qPrintable(name##_missing));                                                         \
    if (!name)                                                                                     \
        QSKIP(qPrintable(name##_missing));

void tst_live_browser::page_lives_through_changes_and_a_lost_station() {
    LiveStation s;
    for (int team : {7, 12, 31})
        s.scan(team);
    s.live()->trigger();
    START_BROWSER(browser);
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(s.port);

    // First load: six columns of three crews, every resource answered, the icon too.
    QVERIFY(browser->open(url));
    QCOMPARE(
        browser->evaluate(QStringLiteral("document.querySelectorAll('#live .col').length")).toInt(),
        6);
    QCOMPARE(browser->evaluate(QStringLiteral("document.querySelectorAll('#live ol li').length"))
                 .toInt(),
             18);
    QCOMPARE(browser->evaluate(NOTICE).toString(), QStringLiteral("hidden"));
    QVERIFY(QTest::qWaitFor(
        [&] { return browser->answers().contains(QStringLiteral("200 ") + url + "favicon.ico"); },
        5000));
    for (const QString& answer : browser->answers())
        QVERIFY2(answer.startsWith(QStringLiteral("200 ")), qPrintable(answer));

    // A new crew appears without a reload of the page.
    QVERIFY(browser->evaluate(QStringLiteral("window.sameLoad = true")).toBool());
    s.scan(45);
    QVERIFY(QTest::qWaitFor(
        [&] { return browser->evaluate(rows_of(QStringLiteral("45"))).toString() == "6 0"; },
        POLL_WAIT_MS));
    QVERIFY(browser->evaluate(QStringLiteral("window.sameLoad === true")).toBool());

    // The station goes away: the rows stay, and the notice says since when.
    s.live()->trigger();
    QVERIFY(!tq::test::live_results(*s.w).live_server()->is_running());
    QVERIFY(QTest::qWaitFor([&] { return browser->evaluate(NOTICE).toString() != "hidden"; },
                            POLL_WAIT_MS));
    const QString notice = browser->evaluate(NOTICE).toString();
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^Collegamento perso — ultimo aggiornamento \\d\\d:\\d\\d:\\d\\d$"))
                 .match(notice)
                 .hasMatch(),
             qPrintable(notice));
    QCOMPARE(browser->evaluate(QStringLiteral("document.querySelectorAll('#live ol li').length"))
                 .toInt(),
             24);
    // The notice at the top of the viewport, the rows drawn under it.
    QCOMPARE(browser
                 ->evaluate(QStringLiteral(
                     "Math.round(document.getElementById('lost').getBoundingClientRect().top)"))
                 .toInt(),
             0);
    const QJsonArray box =
        browser
            ->evaluate(QStringLiteral(
                "(function(){var r=document.querySelector('#live .col.main ol')"
                ".getBoundingClientRect();return [r.left,r.top,r.width,r.height];})()"))
            .toArray();
    QCOMPARE(box.size(), 4);
    const QRect rows(int(box[0].toDouble()), int(box[1].toDouble()), int(box[2].toDouble()),
                     int(box[3].toDouble()));
    QVERIFY2(rows.height() > 100, qPrintable(QString::number(rows.height())));
    const QImage shot = browser->screenshot();
    QCOMPARE(shot.size(), QSize(PHONE_WIDTH, PHONE_HEIGHT));
    const double spread = grey_spread(shot, rows);
    QVERIFY2(spread > 0.05, qPrintable(QString::number(spread)));

    // Back on: the notice goes at the next answer, the page goes on following the event.
    s.live()->trigger();
    QVERIFY(tq::test::live_results(*s.w).live_server()->is_running());
    QVERIFY(QTest::qWaitFor([&] { return browser->evaluate(NOTICE).toString() == "hidden"; },
                            POLL_WAIT_MS));
    s.scan(52);
    QVERIFY(QTest::qWaitFor(
        [&] { return browser->evaluate(rows_of(QStringLiteral("52"))).toString() == "6 0"; },
        POLL_WAIT_MS));
    QVERIFY(browser->evaluate(QStringLiteral("window.sameLoad === true")).toBool());
}

void tst_live_browser::crew_found_from_the_box_and_the_address() {
    LiveStation s;
    // Enough crews that a phone's screen shows only the first of them.
    for (int team = 1; team <= 40; ++team)
        s.scan(team);
    s.live()->trigger();
    START_BROWSER(browser);
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(s.port);
    QVERIFY(browser->open(url));
    QCOMPARE(browser->evaluate(FOUND).toInt(), 0);
    QCOMPARE(browser->evaluate(QStringLiteral("window.scrollY")).toInt(), 0);

    // Typed into the box, with a leading zero as on a crew's plate: its six rows marked, the
    // first in view, the address remembers it, and the station is asked nothing.
    QVERIFY(
        browser->evaluate(QStringLiteral("document.getElementById('crew').focus(),true")).toBool());
    QCOMPARE(
        browser->evaluate(QStringLiteral("document.getElementById('crew').placeholder")).toString(),
        QStringLiteral("Cerca equipaggio"));
    const qsizetype asked = browser->requests().size();
    const QString last_crew = QStringLiteral("040");
    browser->type(last_crew);
    QCOMPARE(browser->evaluate(rows_of(QStringLiteral("40"))).toString(), QStringLiteral("6 6"));
    QCOMPARE(browser->evaluate(FOUND).toInt(), 6);
    QCOMPARE(browser->evaluate(QStringLiteral("location.hash")).toString(),
             QStringLiteral("#team=40"));
    const QString first_in_view = QStringLiteral(
        "(function(){var r=document.querySelector('#live li.found').getBoundingClientRect();"
        "return r.top>=0&&r.bottom<=innerHeight;})()");
    QVERIFY2(browser->evaluate(first_in_view).toBool(), "the first row found is in view");
    QVERIFY(browser->evaluate(QStringLiteral("window.scrollY")).toInt() > 0);
    for (qsizetype i = asked; i < browser->requests().size(); ++i)
        QCOMPARE(browser->requests()[i], url + "results.json"); // only the page's own polls

    // The mark survives new results.
    s.scan(41);
    QVERIFY(QTest::qWaitFor(
        [&] { return browser->evaluate(rows_of(QStringLiteral("41"))).toString() == "6 0"; },
        POLL_WAIT_MS));
    QCOMPARE(browser->evaluate(rows_of(QStringLiteral("40"))).toString(), QStringLiteral("6 6"));

    // Another crew through the address: a fresh load of a link with the fragment.
    QVERIFY(browser->open(QStringLiteral("about:blank")));
    QVERIFY(browser->open(url + QStringLiteral("#team=12")));
    QCOMPARE(browser->evaluate(QStringLiteral("document.getElementById('crew').value")).toString(),
             QStringLiteral("12"));
    QCOMPARE(browser->evaluate(rows_of(QStringLiteral("12"))).toString(), QStringLiteral("6 6"));
    QCOMPARE(browser->evaluate(FOUND).toInt(), 6);
    QVERIFY(browser->evaluate(first_in_view).toBool());
    // The fragment changed in place (a shared link followed within the page).
    QVERIFY(browser->evaluate(QStringLiteral("location.hash = '#team=7', true")).toBool());
    QVERIFY(QTest::qWaitFor(
        [&] { return browser->evaluate(rows_of(QStringLiteral("7"))).toString() == "6 6"; }, 5000));
    QCOMPARE(browser->evaluate(FOUND).toInt(), 6);
    // An unknown crew marks nothing; emptying the box clears the mark and the fragment.
    QVERIFY(browser->evaluate(QStringLiteral("location.hash = '#team=999', true")).toBool());
    QVERIFY(QTest::qWaitFor([&] { return browser->evaluate(FOUND).toInt() == 0; }, 5000));
    QVERIFY(browser
                ->evaluate(QStringLiteral("var c=document.getElementById('crew');"
                                          "c.value='';c.dispatchEvent(new Event('input'));"
                                          "true"))
                .toBool());
    QCOMPARE(browser->evaluate(QStringLiteral("location.hash")).toString(), QString());
}

TQ_TEST_MAIN(tst_live_browser)
#include "tst_live_browser.moc"
