#include "app/coalesced_update.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>

class tst_coalesced_update : public QObject {
    Q_OBJECT
private slots:
    void first_change_runs_once_its_event_is_over();
    void changes_of_one_turn_make_one_run();
    void twenty_changes_50_ms_apart_make_at_most_five_runs();
    void cancelled_change_is_not_shown();
};

void tst_coalesced_update::first_change_runs_once_its_event_is_over() {
    int runs = 0;
    CoalescedUpdate update([&] { ++runs; });
    update.request();
    QCOMPARE(runs, 0); // not inside the change's own work
    QVERIFY(update.pending());
    QCoreApplication::processEvents(); // the next turn of the loop: no wait for the gap
    QCOMPARE(runs, 1);
    QCOMPARE(update.runs(), 1);
    QVERIFY(!update.pending());
}

void tst_coalesced_update::changes_of_one_turn_make_one_run() {
    int runs = 0;
    CoalescedUpdate update([&] { ++runs; });
    for (int i = 0; i < 10; ++i)
        update.request();
    QVERIFY(QTest::qWaitFor([&] { return !update.pending(); }, 1000));
    QCOMPARE(runs, 1);
}

void tst_coalesced_update::twenty_changes_50_ms_apart_make_at_most_five_runs() {
    int shown = -1; // the last change a run saw
    int changes = 0;
    CoalescedUpdate update([&] { shown = changes; });
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i) {
        // The changes as an operator makes them, one every 50 ms.
        QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= i * 50; }, 2000));
        ++changes;
        update.request();
    }
    QVERIFY(QTest::qWaitFor([&] { return !update.pending(); }, 2000));
    QVERIFY2(update.runs() <= 5, qPrintable(QString::number(update.runs())));
    QVERIFY(update.runs() >= 3); // the changes are shown while they go on, not only at the end
    QCOMPARE(shown, 20);         // the last change is shown
}

void tst_coalesced_update::cancelled_change_is_not_shown() {
    int runs = 0;
    CoalescedUpdate update([&] { ++runs; });
    update.request();
    update.cancel();
    QCoreApplication::processEvents();
    QTest::qWait(0);
    QCOMPARE(runs, 0);
    QVERIFY(!update.pending());
}

TQ_TEST_CORE_MAIN(tst_coalesced_update)
#include "tst_coalesced_update.moc"
