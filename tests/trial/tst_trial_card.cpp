#include "support/test_env.h"
#include "trial/trial_card.h"
#include "trial_lists.h"

#include <QStringList>
#include <QtTest>

namespace {

// A crew's card with the default setup (100, 60, 20; penalties 1 and 3) and `n` obstacles.
TrialCard crew_card(int n) {
    TrialCard card;
    CardSetup setup;
    setup.n_obst = n;
    set_card_setup(card, setup);
    card.has_crew = true;
    return card;
}

QString report_text(const RowReport& r) {
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(r.row)
        .arg(r.state)
        .arg(r.points)
        .arg(r.kd)
        .arg(r.rv);
}

// Runs the operator's actions, blank-separated: "o0" opens row 0, "p1.2" passes row 1 at
// attempt 2, "f1.2" fails it, "k1=2" and "r1=1" set KD and RV. Returns the reports in order;
// a refused action adds "x".
QStringList run(TrialCard& card, const QString& actions) {
    QStringList out;
    for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
        const QChar kind = action.at(0);
        const QStringList parts = action.mid(1).split(QRegularExpression(QStringLiteral("[.=]")));
        const int row = parts.value(0).toInt();
        const int value = parts.value(1).toInt();
        TrialStep step;
        if (kind == u'o')
            step = open_row(card, row);
        else if (kind == u'p')
            step = click_attempt(card, row, value, AttemptRole::pass);
        else if (kind == u'f')
            step = click_attempt(card, row, value, AttemptRole::fail);
        else if (kind == u'k')
            step = set_kd(card, row, value);
        else if (kind == u'r')
            step = set_rv(card, row, value);
        if (!step.taken)
            out << QStringLiteral("x");
        if (step.report)
            out << report_text(*step.report);
    }
    return out;
}

QList<int> points_of(const TrialCard& card) {
    QList<int> out;
    for (const CardRow& row : card.rows)
        out << row.points;
    return out;
}

QString enabled_pairs(const CardRow& row) {
    QString out;
    for (int a = 0; a < 3; ++a)
        if (row.pair_enabled[std::size_t(a)])
            out += QString::number(a + 1);
    return out;
}

// The display of a row's three pairs: "o" open, "f" fail shown, "p" pass shown.
QString display(const CardRow& row) {
    QString out;
    for (int a = 0; a < 3; ++a)
        out += row.failed[std::size_t(a)] ? u'f' : row.passed[std::size_t(a)] ? u'p' : u'o';
    return out;
}

} // namespace

class tst_trial_card : public QObject {
    Q_OBJECT
private slots:
    void worked_examples_data();
    void worked_examples();
    void acceptance_rule_data();
    void acceptance_rule();
    void row_states_data();
    void row_states();
    void withdrawing();
    void restore_example();
    void restore_every_row_with_a_result();
    void counts_after_the_conclusion_are_reported();
    void reentered_crew_can_be_closed();
    void completed_crew_open_row_concludes();
    void reopened_crew_records_rows_anew();
    void setup_push_keeps_results();
    void closed_trial_only_shows();
    void no_crew_warns();
    void ok_team_record_and_empty_card();
};

void tst_trial_card::worked_examples_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<bool>("ok_team");
    QTest::newRow("pass at the 1st attempt")
        << "o0 p0.1" << QStringList{"0:1:100:0:0"} << nine({100}) << false;
    QTest::newRow("KD 2, RV 1, fail, fail, pass")
        << "o0 p0.1 k1=2 r1=1 f1.1 f1.2 p1.3" << QStringList{"0:1:100:0:0", "1:3:15:2:1"}
        << nine({100, 15}) << false;
    QTest::newRow("KD 1 shows -1")
        << "o0 p0.1 p1.1 k2=1" << QStringList{"0:1:100:0:0", "1:1:100:0:0"} << nine({100, 100, -1})
        << false;
    QTest::newRow("KD 1, three fails: 0, total 115")
        << "o0 p0.1 k1=2 r1=1 f1.1 f1.2 p1.3 k2=1 f2.1 f2.2 f2.3"
        << QStringList{"0:1:100:0:0", "1:3:15:2:1", "2:4:0:1:0"} << nine({100, 15, 0}) << true;
    QTest::newRow("pass at the 3rd with KD 5, RV 6: -3")
        << "o0 k0=5 r0=6 f0.1 f0.2 p0.3" << QStringList{"0:3:-3:5:6"} << nine({-3}) << false;
}

void tst_trial_card::worked_examples() {
    QFETCH(QString, actions);
    QFETCH(QStringList, reports);
    QFETCH(QList<int>, points);
    QFETCH(bool, ok_team);
    TrialCard card = crew_card(3);
    QCOMPARE(run(card, actions), reports);
    QCOMPARE(points_of(card), points);
    long long total = 0;
    for (int i = 0; i < 3; ++i)
        total += points[i];
    QCOMPARE(card_total(card), total);
    QCOMPARE(ok_team_allowed(card), ok_team);
}

void tst_trial_card::acceptance_rule_data() {
    // The click is taken when the attempt is the one due, or the one passed, or, with no
    // pass, an earlier one.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("taken");
    QTest::newRow("due attempt 1") << "o0"
                                   << "p0.1" << true;
    QTest::newRow("attempt 2 before it is due") << "o0"
                                                << "p0.2" << false;
    QTest::newRow("attempt 3 before it is due") << "o0"
                                                << "f0.3" << false;
    QTest::newRow("attempt 2 after a fail") << "o0 f0.1"
                                            << "p0.2" << true;
    QTest::newRow("earlier attempt, no pass") << "o0 f0.1 f0.2"
                                              << "f0.1" << true;
    QTest::newRow("passed attempt withdrawn") << "o0 f0.1 p0.2"
                                              << "p0.2" << true;
    QTest::newRow("other attempt after a pass") << "o0 f0.1 p0.2"
                                                << "f0.1" << false;
    QTest::newRow("fail hidden by the pass") << "o0 p0.1"
                                             << "f0.1" << false;
    QTest::newRow("row not yet reached") << "o0"
                                         << "p1.1" << false;
    QTest::newRow("row beyond the course") << "o0"
                                           << "p5.1" << false;
    QTest::newRow("pair not yet enabled") << ""
                                          << "p0.1" << false;
    QTest::newRow("name of a later row") << ""
                                         << "o2" << false;
    // What no button or name field of the page can name.
    QTest::newRow("attempt 0") << "o0"
                               << "p0.0" << false;
    QTest::newRow("attempt 4") << "o0 f0.1 f0.2"
                               << "f0.4" << false;
    QTest::newRow("row past the nine") << "o0"
                                       << "p12.1" << false;
    QTest::newRow("name of row 10") << ""
                                    << "o9" << false;
    QTest::newRow("name before the first row") << ""
                                               << "o-1" << false;
}

void tst_trial_card::acceptance_rule() {
    QFETCH(QString, before);
    QFETCH(QString, click);
    QFETCH(bool, taken);
    TrialCard card = crew_card(3);
    run(card, before);
    const QStringList out = run(card, click);
    QCOMPARE(!out.contains(QStringLiteral("x")), taken);
}

void tst_trial_card::row_states_data() {
    // The states of a row as the operator meets them: locked, done, chosen, next, enabled
    // pairs, counts enabled.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("state"); // locked done chosen next pairs counts
    QTest::newRow("not yet reached") << "o0" << 1 << "1 0 - 1 - 0";
    QTest::newRow("opened") << "o0" << 0 << "0 0 - 1 1 1";
    QTest::newRow("opened by the row before") << "o0 p0.1" << 1 << "0 0 - 1 1 1";
    QTest::newRow("attempt 2 due") << "o0 f0.1" << 0 << "0 0 - 2 12 1";
    QTest::newRow("attempt 3 due") << "o0 f0.1 f0.2" << 0 << "0 0 - 3 123 1";
    QTest::newRow("passed at 2") << "o0 f0.1 p0.2" << 0 << "0 1 2 3 2 1";
    QTest::newRow("failed three times") << "o0 f0.1 f0.2 f0.3" << 0 << "0 1 - 4 123 1";
    QTest::newRow("name pressed again") << "o0 f0.1 o0" << 0 << "0 0 - 1 1 1";
}

void tst_trial_card::row_states() {
    QFETCH(QString, actions);
    QFETCH(int, row);
    QFETCH(QString, state);
    TrialCard card = crew_card(3);
    card.rows[1].locked = true; // as after a restore
    run(card, actions);
    const CardRow& r = card.rows[std::size_t(row)];
    const QString seen =
        QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(int(r.locked))
            .arg(int(r.done))
            .arg(r.chosen ? QString::number(*r.chosen) : QStringLiteral("-"))
            .arg(r.next)
            .arg(enabled_pairs(r).isEmpty() ? QStringLiteral("-") : enabled_pairs(r))
            .arg(int(r.counts_enabled));
    QCOMPARE(seen, state);
}

void tst_trial_card::withdrawing() {
    TrialCard card = crew_card(3);
    QCOMPARE(run(card, "o0 k0=1 p0.1"), QStringList{"0:1:99:1:0"});
    // Withdrawing the pass: both buttons again, pairs 1 and 2, 0 less the penalty, nothing
    // reported, OK TEAM not possible.
    QCOMPARE(run(card, "p0.1"), QStringList());
    QCOMPARE(display(card.rows[0]), QStringLiteral("ooo"));
    QCOMPARE(enabled_pairs(card.rows[0]), QStringLiteral("12"));
    QCOMPARE(card.rows[0].points, -1);
    QVERIFY(!card.rows[0].done);
    // A fail withdrawn leaves its pair and the next ones due; a pass on attempt 1 then
    // reports code 1.
    TrialCard other = crew_card(3);
    QCOMPARE(run(other, "o0 f0.1 f0.1"), QStringList());
    QCOMPARE(enabled_pairs(other.rows[0]), QStringLiteral("12"));
    QCOMPARE(run(other, "p0.1"), QStringList{"0:1:100:0:0"});
}

void tst_trial_card::restore_example() {
    TrialCard card = crew_card(3);
    restore_card(card, nine({2, 4}), nine({45}), {}, {});
    QCOMPARE(display(card.rows[0]), QStringLiteral("fpo"));
    QCOMPARE(card.rows[0].points, 45);
    QCOMPARE(display(card.rows[1]), QStringLiteral("fff"));
    QCOMPARE(card.rows[1].points, 0);
    for (int i : {0, 1}) {
        QVERIFY(card.rows[std::size_t(i)].locked);
        QCOMPARE(enabled_pairs(card.rows[std::size_t(i)]), QString());
        QVERIFY(!card.rows[std::size_t(i)].counts_enabled);
    }
    QVERIFY(!card.rows[2].locked);
    QCOMPARE(enabled_pairs(card.rows[2]), QStringLiteral("1"));
    QVERIFY(card.course_marked);
    QCOMPARE(card_total(card), 45);
    // Restored results stay as stored: no click, no count is taken on them.
    QCOMPARE(run(card, "o0 k0=3 f0.1 p1.1"), QStringList({"x", "x", "x", "x"}));
    QCOMPARE(run(card, "p2.1"), QStringList{"2:1:100:0:0"});
}

void tst_trial_card::restore_every_row_with_a_result() {
    TrialCard card = crew_card(3);
    restore_card(card, nine({1, 2, 3, 4, 1}), {100, 60, 20, 0, 0, 5, 5, 5, 5}, {}, {});
    for (const CardRow& row : card.rows) {
        QVERIFY(row.locked);
        QCOMPARE(enabled_pairs(row), QString());
        QVERIFY(!row.counts_enabled);
    }
    QCOMPARE(run(card, "o0 o1 o2 o3"), QStringList({"x", "x", "x", "x"}));
    QVERIFY(all_rows_concluded(card));
}

void tst_trial_card::counts_after_the_conclusion_are_reported() {
    // A KD or RV entered after the pass is stored at once with the row's new points.
    TrialCard card = crew_card(3);
    QCOMPARE(run(card, "o0 p0.1 k0=2"), QStringList({"0:1:100:0:0", "0:1:98:2:0"}));
    QCOMPARE(run(card, "r0=1"), QStringList{"0:1:95:2:1"});
    // A row failed three times stays 0 and is reported with its counts.
    QCOMPARE(run(card, "f1.1 f1.2 f1.3 k1=1"), QStringList({"1:4:0:0:0", "1:4:0:1:0"}));
    // The same value again is no change; the row not yet concluded only shows its points.
    QCOMPARE(run(card, "k1=1 k2=2"), QStringList({"x"}));
    QCOMPARE(card.rows[2].points, -2);
    // A withdrawn pass is not concluded: its counts are not reported until it concludes.
    QCOMPARE(run(card, "p0.1 k0=0"), QStringList());
    QCOMPARE(run(card, "p0.1"), QStringList{"0:1:97:0:1"});
    // Values outside 0..20 are held at the bounds.
    QCOMPARE(run(card, "k0=50"), QStringList{"0:1:77:20:1"});
}

void tst_trial_card::reentered_crew_can_be_closed() {
    // The crew in progress entered again after its last obstacle: every row carries its
    // stored result, so OK TEAM can close it.
    TrialCard card = crew_card(3);
    restore_card(card, nine({1, 3, 4}), nine({100, 15, 0}), nine({0, 2, 1}), nine({0, 1}));
    lock_view_only(card);
    QVERIFY(ok_team_allowed(card));
    const std::optional<OkTeamRecord> record = ok_team(card);
    QVERIFY(record);
    QCOMPARE(record->points, QList<int>({100, 15, 0}));
    QCOMPARE(record->kd, QList<int>({0, 2, 1}));
    QCOMPARE(record->rv, QList<int>({0, 1, 0}));
    // With a row still open, it cannot.
    TrialCard open = crew_card(3);
    restore_card(open, nine({1, 3}), nine({100, 15}), {}, {});
    lock_view_only(open);
    QVERIFY(!ok_team_allowed(open));
    QVERIFY(!ok_team(open));
}

void tst_trial_card::completed_crew_open_row_concludes() {
    // A crew completed by reopening a file written mid-TRIAL: its row without a result is
    // open, concludes and is reported; the rows with a result stay unchangeable.
    TrialCard card = crew_card(3);
    restore_card(card, nine({1}), nine({100}), {}, {});
    QVERIFY(card.rows[0].from_record);
    QVERIFY(!card.rows[1].from_record);
    QCOMPARE(run(card, "p1.1 k1=1"), QStringList({"1:1:100:0:0", "1:1:99:1:0"}));
    QCOMPARE(run(card, "f2.1 p2.2"), QStringList{"2:2:60:0:0"});
    QCOMPARE(run(card, "k0=1 p0.1"), QStringList({"x", "x"}));
    // A row with stored points but no state code carries a result too.
    TrialCard legacy = crew_card(3);
    restore_card(legacy, nine({}), nine({40}), {}, {});
    QCOMPARE(run(legacy, "o0 p0.1"), QStringList({"x", "x"}));
    QCOMPARE(legacy.rows[0].points, 40);
    QCOMPARE(run(legacy, "p1.1"), QStringList{"1:1:100:0:0"});
}

void tst_trial_card::reopened_crew_records_rows_anew() {
    // A crew reopened for correction: every row with a result opens again by its name, from
    // its first attempt; the counts stay as stored until changed; concluding it opens no row
    // that holds a result; OK TEAM waits for every reopened row.
    TrialCard card = crew_card(3);
    restore_card(card, nine({1, 2, 4}), nine({100, 59, 0}), nine({0, 1, 0}), {});
    card.reopened = true;
    lock_view_only(card);
    QVERIFY(ok_team_allowed(card));
    QCOMPARE(run(card, "p1.1"), QStringList{"x"}); // closed until its name is pressed
    QCOMPARE(run(card, "o1"), QStringList());
    QCOMPARE(display(card.rows[1]), QStringLiteral("ooo"));
    QCOMPARE(card.rows[1].points, -1); // KD 1 as stored, no pass yet
    QVERIFY(!ok_team_allowed(card));
    QCOMPARE(run(card, "f1.1 p1.2 k1=0"), QStringList({"1:2:59:1:0", "1:2:60:0:0"}));
    QCOMPARE(display(card.rows[2]), QStringLiteral("fff")); // the next row kept its result
    QVERIFY(card.rows[2].from_record);
    QVERIFY(ok_team_allowed(card));
    // Row 3, failed three times, passed at the first attempt this time.
    QCOMPARE(run(card, "o2 p2.1"), QStringList{"2:1:100:0:0"});
    const std::optional<OkTeamRecord> record = ok_team(card);
    QVERIFY(record);
    QCOMPARE(record->points, QList<int>({100, 60, 100}));
    QVERIFY(!card.reopened);
    // Without the mark, the same card keeps every stored result.
    TrialCard kept = crew_card(3);
    restore_card(kept, nine({1, 2, 4}), nine({100, 59, 0}), nine({0, 1, 0}), {});
    lock_view_only(kept);
    QCOMPARE(run(kept, "o0 o1 o2"), QStringList({"x", "x", "x"}));
    QCOMPARE(points_of(kept), nine({100, 59, 0}));
}

void tst_trial_card::setup_push_keeps_results() {
    TrialCard card = crew_card(3);
    restore_card(card, nine({1, 2}), nine({100, 59}), nine({0, 1}), {});
    lock_view_only(card);
    const bool ok_before = ok_team_allowed(card);
    CardSetup setup;
    setup.n_obst = 3;
    setup.kd_penalty = 5;
    set_card_setup(card, setup);
    QCOMPARE(points_of(card), nine({100, 59}));
    QCOMPARE(ok_team_allowed(card), ok_before);
    // Rows concluded in this visit keep their points as well; open rows follow the setup.
    TrialCard here = crew_card(3);
    run(here, "o0 k0=1 p0.1 k1=1");
    set_card_setup(here, setup);
    QCOMPARE(here.rows[0].points, 99);
    QCOMPARE(here.rows[1].points, -5);
    QVERIFY(!ok_team_allowed(here));
}

void tst_trial_card::closed_trial_only_shows() {
    TrialCard card = crew_card(3);
    card.closed = true;
    restore_card(card, nine({1}), nine({100}), {}, {});
    lock_view_only(card);
    QCOMPARE(run(card, "o1 p1.1 k1=1"), QStringList({"x", "x", "x"}));
    QVERIFY(!ok_team_allowed(card));
    QVERIFY(!ok_team(card));
    QCOMPARE(points_of(card), nine({100}));
}

void tst_trial_card::no_crew_warns() {
    TrialCard card = crew_card(3);
    card.has_crew = false;
    QVERIFY(open_row(card, 5).warn_no_team);
    QVERIFY(open_row(card, 0).taken);
    const TrialStep step = click_attempt(card, 0, 1, AttemptRole::pass);
    QVERIFY(step.warn_no_team);
    QVERIFY(!step.report);
    QVERIFY(!card.rows[0].done);
    card.has_crew = true;
    QVERIFY(!open_row(card, 5).warn_no_team);
}

void tst_trial_card::ok_team_record_and_empty_card() {
    TrialCard card = crew_card(2);
    run(card, "o0 k0=2 p0.1 r1=1 f1.1 f1.2 f1.3");
    const std::optional<OkTeamRecord> record = ok_team(card);
    QVERIFY(record);
    QCOMPARE(record->points, QList<int>({98, 0}));
    QCOMPARE(record->kd, QList<int>({2, 0}));
    QCOMPARE(record->rv, QList<int>({0, 1}));
    QVERIFY(!card.has_crew);
    for (const CardRow& row : card.rows) {
        QVERIFY(row.locked);
        QCOMPARE(row.points, 0);
        QCOMPARE(row.kd, 0);
        QCOMPARE(display(row), QStringLiteral("ooo"));
        QCOMPARE(enabled_pairs(row), QString());
    }
    QVERIFY(!ok_team(card)); // no crew any more
    clear_card(card);
    QVERIFY(!card.rows[0].locked);
}

TQ_TEST_CORE_MAIN(tst_trial_card)
#include "tst_trial_card.moc"
