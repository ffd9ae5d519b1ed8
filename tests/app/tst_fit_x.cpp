/*
 * Puts an event document into a main window, maximises it on the test screen and checks by
 * geometry that nothing is cut off. Scale and least size are compared with the screen's available
 * area first; then the tabs are walked and each visible named widget is mapped into window
 * coordinates. The window must be exposed before the size checks, and a tab must be current before
 * its controls count as visible.
 */
#include "app/header.h"
#include "app/main_window.h"
#include "app/style.h"
#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "support/x_server.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

// The station maximised on a screen of TQ_SCREEN_W x TQ_SCREEN_H pixels under a window
// manager: it fits, and every named control of every tab lies inside the window.
class tst_fit_x : public QObject {
    Q_OBJECT
private slots:
    void every_control_inside_the_window();
};

void tst_fit_x::every_control_inside_the_window() {
    TQ_REQUIRE_X();
    QTemporaryDir dir;
    MainWindow w;
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    w.db = new_event_document(QStringLiteral("Raduno"), criteria, QStringLiteral("091125"),
                              TrialSetup{}, QStringLiteral("2025-11-09T08:00:00"));
    w.db_path = dir.filePath(QStringLiteral("raduno.tqr.json"));
    QVERIFY(save_db_atomic(*w.db, w.db_path));
    // The document went straight into db, so the locks are applied by an explicit call before the
    // window is shown.
    w._enforce_flow_locks();
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect available = w.screen()->availableGeometry();
    // Below 1080 the screen height gives an upper bound, since fitting may lower the factor
    // further: at 768 it is at most 768 / 1080 = 0.711.
    if (available.height() >= 1080)
        QCOMPARE(w._ui_scale, 1.0);
    else
        QVERIFY(w._ui_scale <= ui_scale_for(available.height()));
    QVERIFY2(w.minimumSizeHint().width() <= available.width() &&
                 w.minimumSizeHint().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2")
                            .arg(w.minimumSizeHint().width())
                            .arg(w.minimumSizeHint().height())));
    // The window manager sets the geometry asynchronously, so these checks retry; the frame may
    // exceed the height by one pixel.
    QTRY_VERIFY(w.frameGeometry().height() <= available.height() + 1);
    QTRY_VERIFY(available.contains(w.geometry()));

    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        const QRect window(QPoint(0, 0), w.size());
        for (QWidget* child : w.findChildren<QWidget*>()) {
            // Skips unnamed widgets, Qt's own qt_ helpers, hidden ones such as those on other
            // tabs, and children that are separate windows.
            if (child->objectName().isEmpty() || child->objectName().startsWith(u"qt_") ||
                !child->isVisible() || child->window() != &w)
                continue;
            const QRect area(child->mapTo(&w, QPoint(0, 0)), child->size());
            QVERIFY2(window.contains(area),
                     qPrintable(QStringLiteral("tab %1: %2 at %3,%4 %5x%6 outside %7x%8")
                                    .arg(tab)
                                    .arg(child->objectName())
                                    .arg(area.x())
                                    .arg(area.y())
                                    .arg(area.width())
                                    .arg(area.height())
                                    .arg(window.width())
                                    .arg(window.height())));
        }
    }
}

TQ_X_TEST_MAIN_SIZED(tst_fit_x, TQ_SCREEN_W, TQ_SCREEN_H)
#include "tst_fit_x.moc"
