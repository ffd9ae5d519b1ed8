#include "app/main_window.h"
#include "ranking/ranking_page.h"
#include "support/ranking_rows.h"
#include "support/test_env.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTabWidget>

namespace {

const QStringList TITLES{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"};

json worked_example() {
    return json::parse(
        tq::test::read_all(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")))
            .toStdString());
}

// Each row of a list as "position team value".
QStringList shown_rows(const QListView* list) {
    return tq::test::ranking_rows(list);
}

QMap<QString, QStringList> shown_columns(const MainWindow& w) {
    QMap<QString, QStringList> columns;
    for (const QString& title : TITLES)
        columns[title] = shown_rows(w.page_ranking->cols[title]);
    return columns;
}

void fill_every_list(MainWindow& w) {
    for (const QString& title : TITLES)
        w.page_ranking->set_column(title, {{"99", 1}});
}

} // namespace

class tst_ranking_handlers : public QObject {
    Q_OBJECT
private slots:
    void entering_the_tab_shows_the_six_columns();
    void columns_follow_the_document_at_each_entry();
    void recompute_total_column_rebuilds_everything();
    void without_an_event_data();
    void without_an_event();
    void print_set_keeps_actual_figures();
    void hand_edited_document_is_ranked();
};

void tst_ranking_handlers::entering_the_tab_shows_the_six_columns() {
    MainWindow w;
    w.db = worked_example();
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<QString, QStringList> shown = shown_columns(w);
    QCOMPARE(shown["FinalScore"], QStringList({"1 7 118,8", "2 12 1009,5", "3 31 1520,0"}));
    QCOMPARE(shown["Accuracy"], QStringList({"1 7 395", "2 12 870", "3 31 1400"}));
    QCOMPARE(shown["CAP"], QStringList({"1 7 0", "2 31 10", "3 12 40"}));
    QCOMPARE(shown["Speed"], QStringList({"1 31 0", "2 12 15", "3 7 60"}));
    QCOMPARE(shown["Regularity"], QStringList({"1 7 0", "2 31 105", "3 12 267"}));
    QCOMPARE(shown["Trial"], QStringList({"1 7 257", "2 12 159", "3 31 0"}));
}

void tst_ranking_handlers::columns_follow_the_document_at_each_entry() {
    MainWindow w;
    w.db = worked_example();
    w.tabs->setCurrentIndex(TAB_RANKING);

    // Changes reach the tab only when it is entered again.
    (*w.db)["criteria"]["cap"]["enabled"] = false;
    (*w.db)["criteria"]["trial"]["enabled"] = false;
    (*w.db)["teams"].erase("31");
    (*w.db)["teams"]["3"] = json::parse(R"({"trial": {"points": [40]}})");
    QCOMPARE(shown_columns(w)["Trial"], QStringList({"1 7 257", "2 12 159", "3 31 0"}));

    w.tabs->setCurrentIndex(TAB_SCAN);
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<QString, QStringList> shown = shown_columns(w);
    QCOMPARE(shown["FinalScore"], QStringList({"1 3 0,0", "2 7 440,0", "3 12 1148,2"}));
    QCOMPARE(shown["CAP"], QStringList({"1 12 0", "2 7 0", "3 3 0"}));
    QCOMPARE(shown["Trial"], QStringList({"1 3 0", "2 7 0", "3 12 0"}));
    QCOMPARE(shown["Accuracy"], QStringList({"1 3 0", "2 7 395", "3 12 870"}));
}

void tst_ranking_handlers::recompute_total_column_rebuilds_everything() {
    MainWindow w;
    w.db = worked_example();
    w._recompute_total_column();
    const QMap<QString, QStringList> shown = shown_columns(w);
    QCOMPARE(shown["FinalScore"], QStringList({"1 7 118,8", "2 12 1009,5", "3 31 1520,0"}));
    QCOMPARE(shown["Regularity"], QStringList({"1 7 0", "2 31 105", "3 12 267"}));
    QCOMPARE(shown["Trial"], QStringList({"1 7 257", "2 12 159", "3 31 0"}));
    QCOMPARE(shown["Speed"], QStringList({"1 31 0", "2 12 15", "3 7 60"}));
}

void tst_ranking_handlers::without_an_event_data() {
    QTest::addColumn<bool>("has_document");
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("no event database") << false << QByteArray();
    QTest::newRow("empty document") << true << QByteArray("{}");
    QTest::newRow("null document") << true << QByteArray("null");
}

void tst_ranking_handlers::without_an_event() {
    QFETCH(bool, has_document);
    QFETCH(QByteArray, document);
    MainWindow w;
    if (has_document)
        w.db = json::parse(document.toStdString());
    fill_every_list(w);
    const QMap<QString, QStringList> filled = shown_columns(w);

    w._rebuild_ranking_basic();
    w._rebuild_ranking_regularity();
    w._rebuild_ranking_total();
    QCOMPARE(shown_columns(w), filled);
    QVERIFY(w._build_ranking_columns().empty());

    w._rebuild_ranking_trial();
    for (const QString& title : TITLES)
        QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);

    fill_every_list(w);
    w._recompute_total_column();
    for (const QString& title : TITLES)
        QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);
}

void tst_ranking_handlers::print_set_keeps_actual_figures() {
    MainWindow w;
    w.db = worked_example();
    (*w.db)["criteria"]["cap"]["enabled"] = false;
    (*w.db)["criteria"]["trial"]["enabled"] = false;
    const json before = *w.db;
    const auto set = w._build_ranking_columns();
    QStringList titles;
    for (const auto& [title, column] : set)
        titles << title;
    QCOMPARE(titles, TITLES);
    QStringList cap;
    for (const RankingRow& row : set[2].second)
        cap << row.team + QLatin1Char(' ') + ranking_value_text(QStringLiteral("CAP"), row.value);
    QCOMPARE(cap, QStringList({"7 0", "31 10", "12 40"}));
    QStringList final_score;
    for (const RankingRow& row : set[0].second)
        final_score << row.team + QLatin1Char(' ') +
                           ranking_value_text(QStringLiteral("FinalScore"), row.value);
    QCOMPARE(final_score, QStringList({"7 440,0", "12 1148,2", "31 1505,0"}));
    QCOMPARE(*w.db, before);
    // The page is not touched.
    for (const QString& title : TITLES)
        QCOMPARE(w.page_ranking->cols[title]->model()->rowCount(), 0);
}

void tst_ranking_handlers::hand_edited_document_is_ranked() {
    MainWindow w;
    w.db = json::parse(R"({"criteria": {"accuracy": {"enabled": "yes", "weight": [1]},
                                        "trial": "on"},
                           "teams": {"5": {"meta": [1, 2, 3]},
                                     "6": {"meta": {"punti_T": "12", "P_skip": {"x": 1},
                                                    "ora_P": [], "km_TQ": "far"},
                                           "trial": {"points": "all"}},
                                     "7": 42}})");
    w.tabs->setCurrentIndex(TAB_RANKING);
    const QMap<QString, QStringList> shown = shown_columns(w);
    QCOMPARE(shown["FinalScore"], QStringList({"1 5 0,0", "2 7 0,0", "3 6 12,0"}));
    QCOMPARE(shown["Accuracy"], QStringList({"1 5 0", "2 7 0", "3 6 12"}));
    QCOMPARE(shown["Trial"], QStringList({"1 5 0", "2 6 0", "3 7 0"}));
}

TQ_TEST_MAIN(tst_ranking_handlers)
#include "tst_ranking_handlers.moc"
