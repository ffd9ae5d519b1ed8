#include "app/coalesced_update.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

class tst_coalesced_update : public QObject {
    Q_OBJECT
private slots:
    void first_change_runs_once_its_event_is_over();
    void changes_of_one_turn_make_one_run();
    void twenty_changes_50_ms_apart_make_at_most_five_runs();
    void cancelled_change_is_not_shown();
    void update_in_steps_takes_a_turn_for_each_data();
    void update_in_steps_takes_a_turn_for_each();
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

void tst_coalesced_update::update_in_steps_takes_a_turn_for_each_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("change_during_run"); // a change after the run's first step
    QTest::addColumn<bool>("cancel_during_run");
    QTest::addColumn<int>("runs");
    QTest::newRow("one step") << 1 << false << false << 1;
    QTest::newRow("three steps") << 3 << false << false << 1;
    QTest::newRow("a change during the run runs it again") << 3 << true << false << 2;
    QTest::newRow("cancelled during the run") << 3 << false << true << 1;
}

void tst_coalesced_update::update_in_steps_takes_a_turn_for_each() {
    QFETCH(int, steps);
    QFETCH(bool, change_during_run);
    QFETCH(bool, cancel_during_run);
    QFETCH(int, runs);
    int changes = 0;
    std::vector<int> seen; // the steps taken, in order
    int shown = -1;        // the changes the last complete run saw
    int taken = 0;
    CoalescedUpdate update(
        [&](int step) {
            if (step == 0)
                taken = changes;
            seen.push_back(step);
            if (step + 1 < steps)
                return false;
            shown = taken;
            return true;
        },
        50);
    ++changes;
    update.request();
    QCoreApplication::processEvents(); // one turn: the first step only
    QCOMPARE(seen, std::vector<int>{0});
    QCOMPARE(update.pending(), steps > 1);
    if (change_during_run) {
        ++changes;
        update.request();
    }
    if (cancel_during_run) {
        update.cancel();
        QVERIFY(!update.pending());
        QTest::qWait(100);
        QCOMPARE(seen, std::vector<int>{0});
        QCOMPARE(shown, -1);
        // The next change runs from the first step.
        update.request();
    }
    QVERIFY(QTest::qWaitFor([&] { return !update.pending(); }, 2000));
    QTest::qWait(100); // nothing else follows
    QCOMPARE(update.runs(), runs + (cancel_during_run ? 1 : 0));
    std::vector<int> expected;
    for (int run = 0; run < runs; ++run)
        for (int step = 0; step < steps; ++step)
            expected.push_back(step);
    if (cancel_during_run)
        expected.insert(expected.begin(), 0);
    QCOMPARE(seen, expected);
    QCOMPARE(shown, changes); // the last change is shown
}

TQ_TEST_CORE_MAIN(tst_coalesced_update)
#include "tst_coalesced_update.moc"
