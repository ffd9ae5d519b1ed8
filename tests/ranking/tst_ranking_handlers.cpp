#include "app/banner.h"
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "db/event_file.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_page.h"
#include "support/open_event.h"
#include "support/ranking_rows.h"
#include "support/test_env.h"
#include "trial/trial_buttons.h"
#include "trial/trial_widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The order matters: print_set_keeps_actual_figures() expects _build_ranking_columns() to return
// its columns in this order, with FinalScore at index 0 and CAP at index 2.
const QStringList TITLES{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"};

// Parses the file again on each call, so a test can edit its document without affecting another.
// The example holds crews 7, 12 and 31.
json worked_example() {
    return json::parse(
        tq::test::read_all(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")))
            .toStdString());
}

// Each row of a list as "position team value".
QStringList shown_rows(const QListView* list) {
    return tq::test::ranking_rows(list);
}

QMap<RankingColumnId, QStringList> shown_columns(const MainWindow& w) {
    QMap<RankingColumnId, QStringList> columns;
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        columns[title] = shown_rows(w.page_ranking->cols[title]);
    return columns;
}

// The columns a window that has just entered RANKING shows for `doc`.
QMap<RankingColumnId, QStringList> fresh_columns(const json& doc) {
    MainWindow fresh;
    if (!tq::test::open_event(fresh, doc))
        return {};
    fresh.tabs->setCurrentIndex(TAB_RANKING);
    return shown_columns(fresh);
}

// The worked example with 25 crews: the first three as they are, then crews 100 to 121.
json worked_example_of_25() {
    json doc = worked_example();
    // A copy of crew 12's record, so the crews added to `doc` below start from the same unchanged
    // template.
    const json model = doc["teams"]["12"];
    // Adds 22 crews to the 3 of the example. With 25 rows a list has three pager blocks: 10, 10
    // and 5.
    for (int team = 100; team < 122; ++team) {
        json record = model;
        record["meta"]["team"] = std::to_string(team);
        // A different figure per crew keeps the copies from being identical in the ranking.
        record["meta"]["punti_T"] = team;
        doc["teams"][std::to_string(team)] = record;
    }
    return doc;
}

// Returns the path of the written file, or an empty string when it cannot be opened or written,
// which the caller has to check. The file is closed on return and lives as long as `dir`.
QString write_event(const QTemporaryDir& dir, const QString& name, const json& doc) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(doc.dump())) < 0)
        return {};
    return path;
}

// The worked example with its SCAN and TRIAL open: it opens on TRIAL, not on RANKING.
json worked_example_open() {
    json doc = worked_example();
    doc["scan_closed"] = false;
    doc["trial_closed"] = false;
    return doc;
}

void fill_every_list(MainWindow& w) {
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        w.page_ranking->set_column(title, {{"99", 1}});
}

} // namespace

class tst_ranking_handlers : public QObject {
    Q_OBJECT
private slots:
    void entering_the_tab_shows_the_six_columns();
    void columns_follow_the_document_at_each_entry();
    void entering_again_without_a_change_keeps_the_rows();
    void a_change_reaches_the_tab_data();
    void a_change_reaches_the_tab();
    void rows_set_elsewhere_are_recomputed_at_the_next_entry();
    void recompute_total_column_rebuilds_everything();
    void without_an_event_data();
    void without_an_event();
    void print_set_keeps_actual_figures();
    void hand_edited_document_is_ranked();
    void crew_accepted_while_shown_appears_at_once();
    void scans_in_a_row_update_a_few_times();
    void tab_not_shown_is_not_updated();
};

void tst_ranking_handlers::entering_the_tab_shows_the_six_columns() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, worked_example_open()));
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<RankingColumnId, QStringList> shown = shown_columns(w);
    QCOMPARE(shown[RankingColumnId::FinalScore],
             QStringList({"1 7 118,8", "2 12 1009,5", "3 31 1520,0"}));
    QCOMPARE(shown[RankingColumnId::Accuracy], QStringList({"1 7 395", "2 12 870", "3 31 1400"}));
    QCOMPARE(shown[RankingColumnId::CAP], QStringList({"1 7 0", "2 31 10", "3 12 40"}));
    QCOMPARE(shown[RankingColumnId::Speed], QStringList({"1 31 0", "2 12 15", "3 7 60"}));
    QCOMPARE(shown[RankingColumnId::Regularity], QStringList({"1 7 0", "2 31 105", "3 12 267"}));
    QCOMPARE(shown[RankingColumnId::Trial], QStringList({"1 7 257", "2 12 159", "3 31 0"}));
}

void tst_ranking_handlers::columns_follow_the_document_at_each_entry() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, worked_example_open()));
    w.tabs->setCurrentIndex(TAB_RANKING);
    QCOMPARE(shown_columns(w)[RankingColumnId::Trial],
             QStringList({"1 7 257", "2 12 159", "3 31 0"}));

    // Another version of the event, opened while the tab is not shown.
    json edited = worked_example_open();
    edited["criteria"]["cap"]["enabled"] = false;
    edited["criteria"]["trial"]["enabled"] = false;
    edited["teams"].erase("31");
    edited["teams"]["3"] = json::parse(R"({"trial": {"points": [40]}})");
    w.tabs->setCurrentIndex(TAB_SCAN);
    QVERIFY(tq::test::open_event(w, edited));
    QCOMPARE(w.tabs->currentIndex(), int(TAB_SCAN));
    w.tabs->setCurrentIndex(TAB_SCAN);
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<RankingColumnId, QStringList> shown = shown_columns(w);
    QCOMPARE(shown[RankingColumnId::FinalScore],
             QStringList({"1 3 0,0", "2 7 440,0", "3 12 1148,2"}));
    QCOMPARE(shown[RankingColumnId::CAP], QStringList({"1 12 0", "2 7 0", "3 3 0"}));
    QCOMPARE(shown[RankingColumnId::Trial], QStringList({"1 3 0", "2 7 0", "3 12 0"}));
    QCOMPARE(shown[RankingColumnId::Accuracy], QStringList({"1 3 0", "2 7 395", "3 12 870"}));
}

void tst_ranking_handlers::entering_again_without_a_change_keeps_the_rows() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, worked_example_of_25()));
    w.resize(1280, 720);
    w.show();
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<RankingColumnId, QStringList> shown = shown_columns(w);
    QCOMPARE(shown[RankingColumnId::Accuracy].size(), 25);
    QList<QSignalSpy*> resets;
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        resets << new QSignalSpy(w.page_ranking->models[title], &QAbstractItemModel::modelReset);

    // A row chosen, a pager moved past its first block: as after a refill once entered again.
    QListView* final_score = w.page_ranking->cols[RankingColumnId::FinalScore];
    final_score->setCurrentIndex(final_score->model()->index(4, 0));
    QVERIFY(final_score->selectionModel()->hasSelection());
    w.page_ranking->_toggle_pager(RankingColumnId::Accuracy);
    w.page_ranking->_pager_step(RankingColumnId::Accuracy);
    QListView* accuracy = w.page_ranking->cols[RankingColumnId::Accuracy];
    QVERIFY(accuracy->isRowHidden(0));

    w.tabs->setCurrentIndex(TAB_SCAN);
    w.tabs->setCurrentIndex(TAB_RANKING);
    QCOMPARE(shown_columns(w), shown);
    for (QSignalSpy* reset : std::as_const(resets))
        QCOMPARE(reset->count(), 0); // the public screen's lists are left as they are
    QVERIFY(!final_score->selectionModel()->hasSelection());
    for (int row = 0; row < 25; ++row)
        QVERIFY(!accuracy->isRowHidden(row));
    QCOMPARE(w.page_ranking->pagers[RankingColumnId::Accuracy].page, 0);
    QCOMPARE(accuracy->indexAt(QPoint(4, 4)).row(), 0);
    qDeleteAll(resets);
}

void tst_ranking_handlers::a_change_reaches_the_tab_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("crew scanned") << "scan";
    QTest::newRow("OK TEAM stored") << "ok team";
    QTest::newRow("event opened") << "open";
    QTest::newRow("view-only event opened") << "open view-only";
    QTest::newRow("simulation") << "sim";
}

// After each operation that changes the event, entering RANKING shows what a window that
// had just opened the document would show.
void tst_ranking_handlers::a_change_reaches_the_tab() {
    QFETCH(QString, operation);
    QTemporaryDir dir;
    MainWindow w;
    QVERIFY(tq::test::open_event(w, worked_example_open()));
    w.show();
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<RankingColumnId, QStringList> before = shown_columns(w);
    QCOMPARE(before, fresh_columns(*w.session().document()));

    if (operation == QLatin1String("scan")) {
        w.tabs->setCurrentIndex(TAB_SCAN);
        w.on_scan(QStringLiteral("5,091125,093000,094000,10,0,300,0,0,50,245"));
        QVERIFY(w.session().document()->at("teams").contains("5"));
    } else if (operation == QLatin1String("ok team")) {
        w.tabs->setCurrentIndex(TAB_TRIAL);
        // Crew 31 through its three obstacles: a pass at the first attempt, at the second,
        // at the third; then OK TEAM.
        const TrialWidgets trial = trial_widgets(w);
        trial.team_big->setFocus();
        trial.team_big->setText(QStringLiteral("31"));
        QTest::keyClick(trial.team_big, Qt::Key_Return);
        for (int row = 0; row < 3; ++row) {
            QTest::mouseClick(trial.rows[std::size_t(row)].name, Qt::LeftButton);
            for (int attempt = 1; attempt <= row; ++attempt)
                QVERIFY(press(fail_of(trial.rows[std::size_t(row)], attempt)));
            QVERIFY(press(pass_of(trial.rows[std::size_t(row)], row + 1)));
        }
        QVERIFY(press(trial.ok_team_btn));
        const json& stored = w.session().document()->at("teams").at("31").at("trial");
        for (int row = 0; row < 3; ++row)
            QCOMPARE(stored.at("points").at(std::size_t(row)).get<int>(),
                     QList<int>({100, 60, 20})[row]);
    } else if (operation == QLatin1String("sim")) {
        w.reset_new_event();
        w.tabs->setCurrentIndex(TAB_RANKING);
        QCOMPARE(shown_columns(w)[RankingColumnId::FinalScore], QStringList());
        criteria_widgets(w).sim_btn->setChecked(true);
        QVERIFY(w.session().sim());
    } else {
        // Opened while RANKING is shown: the event lands on RANKING again.
        json other = worked_example();
        other["criteria"]["cap"]["enabled"] = false;
        other["teams"].erase("31");
        const QString path = write_event(dir, QStringLiteral("other.tqr.json"), other);
        QVERIFY(!path.isEmpty());
        if (operation.endsWith(QLatin1String("view-only")))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        w.open_db_file(path);
        QCOMPARE(w.is_view_only(), operation.endsWith(QLatin1String("view-only")));
        QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
        QCOMPARE(shown_columns(w), fresh_columns(*w.session().document()));
        w.tabs->setCurrentIndex(TAB_SCAN);
    }
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<RankingColumnId, QStringList> after = shown_columns(w);
    QVERIFY(after != before);
    if (operation == QLatin1String("sim")) {
        // As a window that has just turned SIM on shows it.
        MainWindow fresh;
        criteria_widgets(fresh).sim_btn->setChecked(true);
        fresh.tabs->setCurrentIndex(TAB_RANKING);
        QCOMPARE(after, shown_columns(fresh));
        return;
    }
    QCOMPARE(after, fresh_columns(*w.session().document()));
}

void tst_ranking_handlers::rows_set_elsewhere_are_recomputed_at_the_next_entry() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, worked_example_open()));
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<RankingColumnId, QStringList> shown = shown_columns(w);
    w.tabs->setCurrentIndex(TAB_SCAN);
    w.page_ranking->clear_all();
    w.tabs->setCurrentIndex(TAB_RANKING);
    QCOMPARE(shown_columns(w), shown);
    w.tabs->setCurrentIndex(TAB_SCAN);
    w.page_ranking->set_column(RankingColumnId::Trial, {{"99", 1}});
    w.tabs->setCurrentIndex(TAB_RANKING);
    QCOMPARE(shown_columns(w), shown);
}

void tst_ranking_handlers::recompute_total_column_rebuilds_everything() {
    MainWindow w;
    QVERIFY(tq::test::open_event(w, worked_example_open()));
    w.page_ranking->clear_all();
    w._recompute_total_column();
    const QMap<RankingColumnId, QStringList> shown = shown_columns(w);
    QCOMPARE(shown[RankingColumnId::FinalScore],
             QStringList({"1 7 118,8", "2 12 1009,5", "3 31 1520,0"}));
    QCOMPARE(shown[RankingColumnId::Regularity], QStringList({"1 7 0", "2 31 105", "3 12 267"}));
    QCOMPARE(shown[RankingColumnId::Trial], QStringList({"1 7 257", "2 12 159", "3 31 0"}));
    QCOMPARE(shown[RankingColumnId::Speed], QStringList({"1 31 0", "2 12 15", "3 7 60"}));
}

void tst_ranking_handlers::without_an_event_data() {
    QTest::addColumn<bool>("has_document");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no event database") << false << QByteArray() << false;
    // An empty object opens as an event without crews.
    QTest::newRow("empty document") << true << QByteArray("{}") << true;
    QTest::newRow("null document") << true << QByteArray("null") << false;
}

void tst_ranking_handlers::without_an_event() {
    QFETCH(bool, has_document);
    QFETCH(QByteArray, document);
    QFETCH(bool, opens);
    MainWindow w;
    if (has_document)
        QCOMPARE(tq::test::open_event(w, json::parse(document.toStdString())), opens);
    if (opens) {
        // No crew in any list, whatever the lists showed before.
        fill_every_list(w);
        w._recompute_total_column();
        for (const RankingColumnId title : RANKING_COLUMN_IDS)
            QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);
        return;
    }
    QVERIFY(!w.session().document());
    fill_every_list(w);
    const QMap<RankingColumnId, QStringList> filled = shown_columns(w);

    w._rebuild_ranking_basic();
    w._rebuild_ranking_regularity();
    w._rebuild_ranking_total();
    QCOMPARE(shown_columns(w), filled);
    QVERIFY(w._build_ranking_columns().empty());

    w._rebuild_ranking_trial();
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);

    fill_every_list(w);
    w._recompute_total_column();
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);
}

void tst_ranking_handlers::print_set_keeps_actual_figures() {
    MainWindow w;
    json doc = worked_example_open();
    doc["criteria"]["cap"]["enabled"] = false;
    doc["criteria"]["trial"]["enabled"] = false;
    QVERIFY(tq::test::open_event(w, doc));
    w.page_ranking->clear_all();
    const json before = *w.session().document();
    const auto set = w._build_ranking_columns();
    QStringList titles;
    for (const auto& [id, column] : set)
        titles << ranking_column_title(id);
    QCOMPARE(titles, TITLES);
    QStringList cap;
    for (const RankingRow& row : set[2].second)
        cap << row.team + QLatin1Char(' ') + ranking_value_text(RankingColumnId::CAP, row.value);
    QCOMPARE(cap, QStringList({"7 0", "31 10", "12 40"}));
    QStringList final_score;
    for (const RankingRow& row : set[0].second)
        final_score << row.team + QLatin1Char(' ') +
                           ranking_value_text(RankingColumnId::FinalScore, row.value);
    QCOMPARE(final_score, QStringList({"7 440,0", "12 1148,2", "31 1505,0"}));
    QCOMPARE(*w.session().document(), before);
    // The page is not touched.
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);
}

// A document edited by hand with values of the wrong kinds is refused by Open with its
// reason (the ranking of such a document is the core's, tst_ranking), and no event is shown.
void tst_ranking_handlers::hand_edited_document_is_ranked() {
    MainWindow w;
    const json doc = json::parse(
        tq::test::read_all(tq::test::data_path(QStringLiteral("hand_edited_event.json")))
            .toStdString());
    QVERIFY(!tq::test::open_event(w, doc));
    QVERIFY(!w.session().document());
    QVERIFY(w.scan_banner->text().startsWith(QLatin1String(OPEN_FAILURE_PREFIX)));
    w.tabs->setCurrentIndex(TAB_RANKING);
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);
}

namespace {

// A window with the worked example open, SCAN open, shown at 1920 x 1080 on RANKING.
void open_on_ranking(MainWindow& w, const QTemporaryDir& dir) {
    QVERIFY(tq::test::open_event(w, worked_example_open(),
                                 dir.filePath(QStringLiteral("raduno.tqr.json"))));
    w._enforce_flow_locks();
    w.resize(1920, 1080);
    w.show();
    w.tabs->setCurrentIndex(TAB_RANKING);
}

QString scan_line(int team) {
    return QStringLiteral("%1,091125,093000,094000,10,0,300,0,0,50,245").arg(team);
}

bool every_column_lists(const MainWindow& w, int crews, const QString& team) {
    for (const RankingColumnId title : RANKING_COLUMN_IDS) {
        const QListView* list = w.page_ranking->cols[title];
        if (list->model()->rowCount() != crews)
            return false;
        bool found = false;
        for (int row = 0; row < crews; ++row)
            found = found || list->model()->index(row, 1).data().toString() == team;
        if (!found)
            return false;
    }
    return true;
}

} // namespace

// RANKING shown (a television mirrors the window): a crew accepted appears in all six
// columns without leaving the tab, and a running pager keeps its block.
void tst_ranking_handlers::crew_accepted_while_shown_appears_at_once() {
    QTemporaryDir dir;
    MainWindow w;
    open_on_ranking(w, dir);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int team = 100; team < 122; ++team)
        w.on_scan(scan_line(team));
    QVERIFY(QTest::qWaitFor([&] { return every_column_lists(w, 25, QStringLiteral("121")); }));
    QCOMPARE(w.tabs->currentIndex(), int(TAB_RANKING));
    QListView* list = w.page_ranking->cols[RankingColumnId::Accuracy];
    QTest::mouseClick(w.page_ranking->hdrs[RankingColumnId::Accuracy], Qt::LeftButton);
    w.page_ranking->_pager_step(RankingColumnId::Accuracy);
    const QString label = w.page_ranking->page_labels[RankingColumnId::Accuracy]->text();
    QCOMPARE(label, QStringLiteral("2/3"));
    const int top = list->indexAt(QPoint(2, 2)).row();
    QCOMPARE(top, 10);

    const std::uint64_t updates = w.ranking_view_updates();
    w.on_scan(scan_line(5));
    QVERIFY(QTest::qWaitFor([&] { return every_column_lists(w, 26, QStringLiteral("5")); }));
    QCOMPARE(w.ranking_view_updates(), updates + 1);
    QCOMPARE(w.page_ranking->page_labels[RankingColumnId::Accuracy]->text(), label);
    QCOMPARE(list->indexAt(QPoint(2, 2)).row(), top);
    // The columns are those a window entering the tab shows.
    QCOMPARE(shown_columns(w), fresh_columns(*w.session().document()));

    // Entering the tab again shows the first block.
    w.tabs->setCurrentIndex(TAB_SCAN);
    w.tabs->setCurrentIndex(TAB_RANKING);
    QCOMPARE(list->indexAt(QPoint(2, 2)).row(), 0);
    QCOMPARE(w.page_ranking->page_labels[RankingColumnId::Accuracy]->text(), QStringLiteral("1/3"));
}

// 20 crews scanned 50 ms apart while RANKING is shown: a few updates, at most one per 250 ms,
// the first at once and the last showing every crew.
void tst_ranking_handlers::scans_in_a_row_update_a_few_times() {
    QTemporaryDir dir;
    MainWindow w;
    open_on_ranking(w, dir);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const std::uint64_t before = w.ranking_view_updates();
    QElapsedTimer pace;
    pace.start();
    for (int i = 0; i < 20; ++i) {
        // The operator's pace, one crew every 50 ms.
        QTest::qWait(int(std::max<qint64>(0, 50 * i - pace.elapsed())));
        w.on_scan(scan_line(200 + i));
        QVERIFY(w.session().document()->at("teams").contains(std::to_string(200 + i)));
        if (i == 0) {
            // The first change after a quiet time is shown at once, well
            // before the 250 ms a later change would wait (a slow machine takes a while to save).
            QVERIFY(QTest::qWaitFor([&] { return w.ranking_view_updates() == before + 1; }, 200));
            QVERIFY(every_column_lists(w, 4, QStringLiteral("200")));
        }
    }
    const qint64 spent = pace.elapsed();
    QVERIFY(QTest::qWaitFor([&] { return every_column_lists(w, 23, QStringLiteral("219")); }));
    // One update at once, then at most one per 250 ms of changes: five while the scans keep
    // the operator's pace (the last one 950 ms after the first), more only when a slow build
    // could not keep it.
    const std::uint64_t most = 1 + std::uint64_t((std::max<qint64>(spent, 1000) + 249) / 250);
    const std::uint64_t updates = w.ranking_view_updates() - before;
    QVERIFY2(updates >= 2 && updates <= most,
             qPrintable(QStringLiteral("%1 updates in %2 ms").arg(updates).arg(spent)));
    QCOMPARE(shown_columns(w), fresh_columns(*w.session().document()));
}

// Away from RANKING (and with no public screen) a change updates nothing; entering the tab
// shows it.
void tst_ranking_handlers::tab_not_shown_is_not_updated() {
    QTemporaryDir dir;
    MainWindow w;
    open_on_ranking(w, dir);
    w.tabs->setCurrentIndex(TAB_SCAN);
    const std::uint64_t before = w.ranking_view_updates();
    w.on_scan(scan_line(8));
    QVERIFY(w.session().document()->at("teams").contains("8"));
    QApplication::processEvents();
    QApplication::processEvents();
    QCOMPARE(w.ranking_view_updates(), before);
    QVERIFY(!every_column_lists(w, 4, QStringLiteral("8")));
    w.tabs->setCurrentIndex(TAB_RANKING);
    QVERIFY(every_column_lists(w, 4, QStringLiteral("8")));
}

TQ_TEST_MAIN(tst_ranking_handlers)
#include "tst_ranking_handlers.moc"
