// The public screen full screen on a display of TQ_SCREEN_W x TQ_SCREEN_H beside the
// station's laptop, on a real X server: the band above the columns keeps its height with the
// live results on and off, the code of their address sits in the band's bottom right corner
// at 4 pixels a module or more with its quiet zone, and zbarimg reads the address from a grab
// of the screen.

#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "live/live_client.h"
#include "live/live_station.h"
#include "live/qr_code.h"
#include "ranking/public_screen.h"
#include "support/live_results.h"
#include "support/x_server.h"
#include "support/x_station.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

namespace {

constexpr int X_WAIT_MS = 20000;

QString size_name() {
    return QStringLiteral("%1x%2").arg(TQ_SCREEN_W).arg(TQ_SCREEN_H);
}

QRect area_in(const QWidget* widget, const QWidget* window) {
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// The window's layouts and the X server's drawing settle.
void settle_on_x() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(0);
    }
}

// What the public screen shows, as the X server has it.
QImage grab_screen(PublicScreen* screen) {
    return screen->screen()->grabWindow(screen->winId()).toImage();
}

} // namespace

class tst_public_band_x : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void code_in_the_band_corner();
};

void tst_public_band_x::init() {
    QSettings store(QStringLiteral("TQ_Ranking"), QStringLiteral("App"));
    store.clear();
    store.setValue(QStringLiteral("live_port"), free_loopback_port());
}

void tst_public_band_x::cleanup() {
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App")).clear();
}

void tst_public_band_x::code_in_the_band_corner() {
    TQ_REQUIRE_X();
    TQ_REQUIRE_PROGRAMS(QStringLiteral("zbarimg"));
    MainWindow w;
    w.showMaximized();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Twenty simulated crews on the screen.
    criteria_widgets(&w).sim_btn->click();
    QTRY_VERIFY(w.session().sim());

    w.act_public_screen->trigger();
    PublicScreen* screen = w.public_screen;
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(screen->isVisible() && screen->geometry().left() >= 1366, X_WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(screen->size(), QSize(TQ_SCREEN_W, TQ_SCREEN_H), X_WAIT_MS);
    QTRY_VERIFY(!w.ranking_view_update_pending());
    settle_on_x();
    auto* band = screen->findChild<QWidget*>(QStringLiteral("publicBand"));
    QVERIFY(band);
    const int band_off = band->height();
    QMap<RankingColumnId, int> rows_off;
    for (auto view = screen->views.cbegin(); view != screen->views.cend(); ++view)
        rows_off[view.key()] = view.value()->rows_that_fit();

    QAction* live = screen_entry(w, QStringLiteral("Live results on the network"));
    QVERIFY(live);
    live->trigger();
    auto* code = screen->findChild<QrCodeView*>(QStringLiteral("liveCornerQr"));
    QVERIFY(code);
    QTRY_VERIFY(code->isVisible());
    const QString url = tq::test::live_results(w).shown_address();
    QVERIFY(url.startsWith(u"http://"));
    QCOMPARE(code->text(), url);
    settle_on_x();

    // The band and the rows under it stay as they were.
    QCOMPARE(band->height(), band_off);
    for (auto view = screen->views.cbegin(); view != screen->views.cend(); ++view)
        QCOMPARE(view.value()->rows_that_fit(), rows_off[view.key()]);

    // In the band's bottom right corner, covering none of its texts and no column.
    const QRect band_area = area_in(band, screen);
    const QRect code_area = area_in(code, screen);
    QCOMPARE(code_area.bottom(), band_area.bottom());
    QCOMPARE(code_area.right(), band_area.right());
    QVERIFY(band_area.contains(code_area));
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && !code->isAncestorOf(label) &&
            label->objectName() != u"liveCornerUrl")
            QVERIFY2(!area_in(label, screen).intersects(code_area),
                     qPrintable(label->objectName()));
    for (const QWidget* view : std::as_const(screen->views))
        QVERIFY(!area_in(view, screen).intersects(code_area));

    // Whole pixels per module, at least 4, and the quiet zone of 4 modules white all round.
    const QrMatrix& matrix = code->matrix();
    QVERIFY(matrix.size >= 21);
    const int modules = matrix.size + 2 * QR_QUIET_ZONE;
    QVERIFY(modules <= PublicScreen::CORNER_CODE_MODULES);
    const int module_px = std::min(code->width(), code->height()) / modules;
    QVERIFY2(module_px >= 4, qPrintable(QString::number(module_px)));
    const QImage shot = grab_screen(screen);
    QCOMPARE(shot.size(), screen->size() * screen->devicePixelRatio());
    const int side = modules * module_px;
    const QRect drawn(code_area.left() + (code->width() - side) / 2,
                      code_area.top() + (code->height() - side) / 2, side, side);
    const QRect inner = drawn.adjusted(QR_QUIET_ZONE * module_px, QR_QUIET_ZONE * module_px,
                                       -QR_QUIET_ZONE * module_px, -QR_QUIET_ZONE * module_px);
    int not_white = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            if (!inner.contains(x, y) && shot.pixel(x, y) != qRgb(255, 255, 255))
                ++not_white;
    QCOMPARE(not_white, 0);

    tq::test::keep_grab(shot, QStringLiteral("public_live_%1").arg(size_name()));
    qInfo().noquote() << QStringLiteral("%1: band %2 px, %3 rows, %4 px a module, code %5 px")
                             .arg(size_name())
                             .arg(band->height())
                             .arg(rows_off.value(RankingColumnId::FinalScore))
                             .arg(module_px)
                             .arg(side);
    // A phone's reader finds the address in the whole screen.
    QCOMPARE(decode_with_zbar(shot), url);

    // Off again: no code, the same band.
    live->trigger();
    QTRY_VERIFY(!code->isVisible());
    settle_on_x();
    QCOMPARE(band->height(), band_off);
    w.act_public_screen->trigger();
}

TQ_X_TEST_MAIN_MONITORS(tst_public_band_x,
                        (QList<tq::test::XMonitor>{
                            {QStringLiteral("LAPTOP"), {0, 0, 1366, 768}},
                            {QStringLiteral("TV"), {1366, 0, TQ_SCREEN_W, TQ_SCREEN_H}}}))
#include "tst_public_band_x.moc"
