#include "ranking/ranking_page.h"
#include "support/test_env.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QStringList TITLES{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"};

RankingColumn numbered_rows(int count, double first_value = 0.0) {
    RankingColumn rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::number(100 + i), first_value + i});
    return rows;
}

QList<QLabel*> row_labels(QListWidget* list, int row) {
    QWidget* widget = list->itemWidget(list->item(row));
    if (!widget)
        return {};
    return widget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

// Each row as "position team value", from the labels the list shows.
QStringList shown_rows(QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        QStringList texts;
        for (QLabel* label : row_labels(list, i))
            texts << label->text();
        rows << texts.join(QLatin1Char(' '));
    }
    return rows;
}

// The look a row label must show, whatever sheets its window carries.
struct Look {
    QString name;
    QString family;
    int point_size;
    int weight;
    QColor colour;
};

const Look POSITION{"rkPos", "Arial Black", 20, QFont::Black, QColor("#e6e6e6")};
const Look TEAM{"rkTeam", "Arial", 24, QFont::Normal, QColor("#1db954")};
const Look VALUE{"rkValue", "Arial", 24, QFont::Normal, QColor("#ff3b30")};

void check_look(QLabel* label, const Look& look) {
    QCOMPARE(label->objectName(), look.name);
    QCOMPARE(label->font().family(), look.family);
    QCOMPARE(label->font().pointSize(), look.point_size);
    QCOMPARE(label->font().weight(), look.weight);
    QCOMPARE(label->font().italic(), false);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(label->palette().color(group, QPalette::WindowText), look.colour);
}

// Whether the label, as drawn, shows some pixel in exactly `colour` (the inside of a stroke).
bool draws_in(QLabel* label, const QColor& colour) {
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

// Whether exactly the rows whose items are in view have their row widget shown, each inside
// its item.
bool only_rows_in_view_shown(QListWidget* list) {
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        QWidget* row = list->itemWidget(list->item(i));
        const bool in_view = item.intersects(view);
        if (!row || row->isVisible() != in_view)
            return false;
        if (in_view && !item.contains(row->geometry()))
            return false;
    }
    return true;
}

int top_row(QListWidget* list) {
    return list->indexAt(list->viewport()->rect().topLeft() + QPoint(2, 2)).row();
}

// Shows the page as wide as the screen and so low that a list holds about three rows, so that
// any block of rows can be scrolled to the top.
void show_short(RankingPage& page, QListWidget* list) {
    page.resize(page.screen()->availableGeometry().width(), 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(list->count() > 0);
    const int row_height = list->visualItemRect(list->item(0)).height();
    QVERIFY(row_height > 0);
    page.resize(page.width(), page.height() - list->viewport()->height() + 3 * row_height);
    QVERIFY(QTest::qWaitFor([&] { return list->viewport()->height() <= 4 * row_height; }));
}

} // namespace

class tst_ranking_page : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void rows_show_position_team_and_value();
    void rows_keep_their_look_in_a_styled_window_data();
    void rows_keep_their_look_in_a_styled_window();
    void value_format_data();
    void value_format();
    void title_lookup_data();
    void title_lookup();
    void rows_are_reused_between_rebuilds();
    void rebuild_after_the_list_was_cleared_elsewhere();
    void clear_all_keeps_the_rows_for_the_next_fill();
    void only_rows_in_view_are_shown();
    void rebuild_shows_the_first_row_unselected();
    void pager_pages_through_blocks_of_ten();
    void pager_with_ten_rows_never_moves();
    void header_press_toggles_the_pager();
    void clear_all_keeps_the_pager_running();
    void rebuild_while_paging_shows_the_first_block();
    void pager_of_an_unknown_column();
};

void tst_ranking_page::layout() {
    RankingPage page;
    auto* columns = qobject_cast<QHBoxLayout*>(page.layout());
    QVERIFY(columns);
    QCOMPARE(columns->contentsMargins(), QMargins(24, 24, 24, 24));
    QCOMPARE(columns->spacing(), 16);
    QCOMPARE(columns->count(), 6);
    QStringList keys = page.cols.keys();
    QStringList sorted_titles = TITLES;
    keys.sort();
    sorted_titles.sort();
    QCOMPARE(keys, sorted_titles);
    QCOMPARE(QStringList(page.hdrs.keys()), keys);
    QVERIFY(page.pagers.isEmpty());
    for (int i = 0; i < 6; ++i) {
        const QString& title = TITLES[i];
        QCOMPARE(columns->stretch(i), i == 0 ? 11 : 10);
        QWidget* wrapper = columns->itemAt(i)->widget();
        QVERIFY(wrapper);
        auto* column = qobject_cast<QVBoxLayout*>(wrapper->layout());
        QVERIFY(column);
        QCOMPARE(column->spacing(), 8);
        QCOMPARE(column->count(), 2);

        QLabel* header = page.hdrs.value(title);
        QVERIFY(header);
        QCOMPARE(column->itemAt(0)->widget(), header);
        QCOMPARE(header->objectName(), QStringLiteral("rkHdr"));
        QCOMPARE(header->text(), title);
        QCOMPARE(header->textFormat(), Qt::PlainText);
        QCOMPARE(header->alignment(), Qt::AlignCenter);
        QCOMPARE(header->property("active"), QVariant(false));
        QCOMPARE(header->cursor().shape(), Qt::PointingHandCursor);

        QListWidget* list = page.cols.value(title);
        QVERIFY(list);
        QCOMPARE(column->itemAt(1)->widget(), list);
        QCOMPARE(column->stretch(1), 1);
        QCOMPARE(list->objectName(), QStringLiteral("rkList"));
        QVERIFY(list->uniformItemSizes());
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->count(), 0);
    }

    page.resize(page.screen()->availableGeometry().size());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.cols["FinalScore"]->width() > page.cols["Accuracy"]->width());
    QCOMPARE(page.cols["Accuracy"]->width(), page.cols["Trial"]->width());
}

void tst_ranking_page::rows_show_position_team_and_value() {
    RankingPage page;
    page.set_column(QStringLiteral("Accuracy"), {{"7", 395}, {"12", 870}, {"<b>31</b>", 1400}});
    QListWidget* list = page.cols["Accuracy"];
    QCOMPARE(shown_rows(list), QStringList({"1 7 395", "2 12 870", "3 <b>31</b> 1400"}));

    const QList<QLabel*> labels = row_labels(list, 2);
    QCOMPARE(labels.size(), 3);
    for (QLabel* label : labels)
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QLabel* position = labels[0];
    QLabel* team = labels[1];
    QLabel* value = labels[2];
    check_look(position, POSITION);
    check_look(team, TEAM);
    check_look(value, VALUE);
    QCOMPARE(position->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(position->width(), 44);
    QCOMPARE(position->minimumWidth(), 44);
    QCOMPARE(position->maximumWidth(), 44);
    QCOMPARE(team->font().pointSize(), 24);

    QWidget* row = list->itemWidget(list->item(2));
    auto* box = qobject_cast<QHBoxLayout*>(row->layout());
    QVERIFY(box);
    QCOMPARE(box->contentsMargins(), QMargins(16, 10, 16, 10));
    QCOMPARE(box->spacing(), 20);
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->itemAt(0)->widget(), position);
    QCOMPARE(box->itemAt(0)->alignment(), Qt::AlignLeft);
    QCOMPARE(box->itemAt(1)->widget(), team);
    QCOMPARE(box->itemAt(1)->alignment(), Qt::AlignLeft);
    QVERIFY(box->itemAt(2)->spacerItem());
    QCOMPARE(box->stretch(2), 1);
    QCOMPARE(box->itemAt(3)->widget(), value);
    QCOMPARE(box->itemAt(3)->alignment(), Qt::AlignRight);
    for (int i : {0, 1, 3})
        QCOMPARE(box->stretch(i), 0);

    const QFontMetrics team_metrics(team->font());
    const QFontMetrics value_metrics(value->font());
    QCOMPARE(row->minimumHeight(), std::max(team_metrics.ascent() + team_metrics.descent(),
                                            value_metrics.ascent() + value_metrics.descent()) +
                                       14);
    QCOMPARE(list->item(2)->sizeHint(), row->minimumSizeHint());
}

void tst_ranking_page::rows_keep_their_look_in_a_styled_window_data() {
    QTest::addColumn<QString>("change"); // what happens once the rows are shown
    QTest::newRow("as built") << "";
    QTest::newRow("the window's sheet changes") << "restyle";
    QTest::newRow("the page is disabled") << "disable";
}

// The window's sheet gives every label inside the tabs its own colour and font; the rows keep
// theirs, also when a new sheet restyles them.
void tst_ranking_page::rows_keep_their_look_in_a_styled_window() {
    QFETCH(QString, change);
    const QString window_sheet =
        QStringLiteral("QWidget#window { background: #000; }"
                       "QWidget#window QLabel { color: #BFFFBF; font: bold 14pt \"Arial\"; }"
                       "QLabel:disabled { color: #777; }");
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setAttribute(Qt::WA_StyledBackground, true);
    window.setStyleSheet(window_sheet);
    auto* page = new RankingPage(&window);
    (new QVBoxLayout(&window))->addWidget(page);
    page->set_column(QStringLiteral("FinalScore"), {{"100", 118.75}});
    window.resize(window.screen()->availableGeometry().size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (change == QLatin1String("restyle"))
        window.setStyleSheet(window_sheet + QStringLiteral("QWidget#window { color: #fff; }"));
    else if (change == QLatin1String("disable"))
        page->setEnabled(false);

    const QList<QLabel*> labels = row_labels(page->cols["FinalScore"], 0);
    QCOMPARE(labels.size(), 3);
    const QList<Look> looks{POSITION, TEAM, VALUE};
    for (int i = 0; i < 3; ++i) {
        check_look(labels[i], looks[i]);
        QVERIFY2(draws_in(labels[i], looks[i].colour), qPrintable(looks[i].name));
    }
}

void tst_ranking_page::value_format_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("FinalScore 118.75") << "FinalScore" << 118.75 << "118,8";
    QTest::newRow("FinalScore 1148.25") << "FinalScore" << 1148.25 << "1148,2";
    QTest::newRow("FinalScore 440.0") << "FinalScore" << 440.0 << "440,0";
    QTest::newRow("FinalScore -12.25") << "FinalScore" << -12.25 << "-12,2";
    QTest::newRow("Accuracy 1400") << "Accuracy" << 1400.0 << "1400";
    QTest::newRow("Regularity 267") << "Regularity" << 267.0 << "267";
    QTest::newRow("Trial -15") << "Trial" << -15.0 << "-15";
}

void tst_ranking_page::value_format() {
    QFETCH(QString, column);
    QFETCH(double, value);
    QFETCH(QString, text);
    RankingPage page;
    page.set_column(column, {{"5", value}});
    QCOMPARE(shown_rows(page.cols[column]), QStringList({"1 5 " + text}));
}

void tst_ranking_page::title_lookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("changed"); // empty: no list changes
    QTest::newRow("exact title") << "Regularity"
                                 << "Regularity";
    QTest::newRow("lower case finds the capitalised title") << "trial"
                                                            << "Trial";
    QTest::newRow("upper case finds the capitalised title") << "SPEED"
                                                            << "Speed";
    QTest::newRow("unknown title") << "Total"
                                   << "";
    QTest::newRow("capitalised form of CAP is not CAP") << "cap"
                                                        << "";
    QTest::newRow("capitalised form of FinalScore is not FinalScore") << "finalscore"
                                                                      << "";
    QTest::newRow("empty title") << ""
                                 << "";
}

void tst_ranking_page::title_lookup() {
    QFETCH(QString, name);
    QFETCH(QString, changed);
    RankingPage page;
    for (const QString& title : TITLES)
        page.set_column(title, {{"1", 1}, {"2", 2}});
    page.set_column(name, {{"9", 9}});
    for (const QString& title : TITLES) {
        const QStringList expected = title == changed
                                         ? QStringList({"1 9 " + ranking_value_text(title, 9)})
                                         : QStringList({"1 1 " + ranking_value_text(title, 1),
                                                        "2 2 " + ranking_value_text(title, 2)});
        QCOMPARE(shown_rows(page.cols[title]), expected);
    }
}

void tst_ranking_page::rows_are_reused_between_rebuilds() {
    RankingPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QListWidget* list = page.cols["FinalScore"];

    page.set_column(QStringLiteral("FinalScore"), numbered_rows(5, 0.25));
    QList<QPointer<QWidget>> first;
    for (int i = 0; i < 5; ++i)
        first << list->itemWidget(list->item(i));

    page.set_column(QStringLiteral("FinalScore"), {{"7", 118.75}, {"12", 1009.5}, {"31", 1520}});
    QCOMPARE(shown_rows(list), QStringList({"1 7 118,8", "2 12 1009,5", "3 31 1520,0"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(list->itemWidget(list->item(i)), first[i].data());
    QCOMPARE(list->item(0)->sizeHint(), list->itemWidget(list->item(0))->minimumSizeHint());

    page.set_column(QStringLiteral("FinalScore"), numbered_rows(7, -3));
    QCOMPARE(shown_rows(list), QStringList({"1 100 -3,0", "2 101 -2,0", "3 102 -1,0", "4 103 0,0",
                                            "5 104 1,0", "6 105 2,0", "7 106 3,0"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(list->itemWidget(list->item(i)), first[i].data());
    for (int i = 0; i < 7; ++i) {
        QWidget* row = list->itemWidget(list->item(i));
        QVERIFY(row);
        QCOMPARE(list->item(i)->sizeHint(), row->minimumSizeHint());
    }

    // The rows dropped by the shorter column go away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first[3].isNull());
    QVERIFY(first[4].isNull());

    page.set_column(QStringLiteral("FinalScore"), {});
    QCOMPARE(list->count(), 0);
    page.set_column(QStringLiteral("FinalScore"), {{"3", 1.5}});
    QCOMPARE(shown_rows(list), QStringList({"1 3 1,5"}));
}

void tst_ranking_page::rebuild_after_the_list_was_cleared_elsewhere() {
    RankingPage page;
    page.set_column(QStringLiteral("Speed"), numbered_rows(4));
    const QPointer<QWidget> row = page.cols["Speed"]->itemWidget(page.cols["Speed"]->item(0));
    page.cols["Speed"]->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(row.isNull());
    page.set_column(QStringLiteral("Speed"), {{"8", 80}, {"9", 90}});
    QCOMPARE(shown_rows(page.cols["Speed"]), QStringList({"1 8 80", "2 9 90"}));

    page.set_column(QStringLiteral("Speed"), numbered_rows(3));
    page.clear_all();
    for (const QString& title : TITLES)
        QCOMPARE(page.cols[title]->count(), 0);
    page.set_column(QStringLiteral("Speed"), {{"4", 1}});
    QCOMPARE(shown_rows(page.cols["Speed"]), QStringList({"1 4 1"}));
}

void tst_ranking_page::clear_all_keeps_the_rows_for_the_next_fill() {
    RankingPage page;
    QListWidget* list = page.cols["CAP"];
    page.set_column(QStringLiteral("CAP"), numbered_rows(5));
    page.set_column(QStringLiteral("Trial"), numbered_rows(2));
    QList<QPointer<QWidget>> kept;
    for (int i = 0; i < 5; ++i)
        kept << list->itemWidget(list->item(i));

    page.clear_all();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(list->count(), 0);
    for (const QPointer<QWidget>& row : kept) {
        QVERIFY(!row.isNull());
        QVERIFY(row->isHidden());
    }

    // The next fill takes them back in order, and builds only what is missing.
    page.set_column(QStringLiteral("CAP"), numbered_rows(7, 10));
    QCOMPARE(shown_rows(list), QStringList({"1 100 10", "2 101 11", "3 102 12", "4 103 13",
                                            "5 104 14", "6 105 15", "7 106 16"}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(list->itemWidget(list->item(i)), kept[i].data());
    for (int i = 5; i < 7; ++i) {
        QVERIFY(list->itemWidget(list->item(i)));
        QVERIFY(!kept.contains(list->itemWidget(list->item(i))));
    }
    QCOMPARE(page.cols["Trial"]->count(), 0);

    // Rows dropped by a shorter column still go.
    page.set_column(QStringLiteral("CAP"), numbered_rows(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept[4].isNull());
    QVERIFY(!kept[1].isNull());
}

void tst_ranking_page::only_rows_in_view_are_shown() {
    RankingPage page;
    QListWidget* list = page.cols["Accuracy"];
    page.set_column(QStringLiteral("Accuracy"), numbered_rows(25));
    show_short(page, list);
    QVERIFY(only_rows_in_view_shown(list));
    QVERIFY(list->itemWidget(list->item(0))->isVisible());
    QVERIFY(!list->itemWidget(list->item(24))->isVisible());

    page._toggle_pager(QStringLiteral("Accuracy"));
    page._pager_step(QStringLiteral("Accuracy"));
    QCOMPARE(top_row(list), 10);
    QVERIFY(only_rows_in_view_shown(list));
    QVERIFY(list->itemWidget(list->item(10))->isVisible());
    QVERIFY(!list->itemWidget(list->item(0))->isVisible());

    // A taller list shows the rows that come into view.
    page.resize(page.width(), page.height() + 3 * list->visualItemRect(list->item(0)).height());
    QVERIFY(QTest::qWaitFor([&] { return list->itemWidget(list->item(14))->isVisible(); }));
    QVERIFY(only_rows_in_view_shown(list));

    // A rebuild shows the first rows again.
    page.set_column(QStringLiteral("Accuracy"), numbered_rows(25, 1));
    QVERIFY(only_rows_in_view_shown(list));
    QVERIFY(list->itemWidget(list->item(0))->isVisible());
}

void tst_ranking_page::rebuild_shows_the_first_row_unselected() {
    RankingPage page;
    QListWidget* list = page.cols["CAP"];
    page.set_column(QStringLiteral("CAP"), numbered_rows(25));
    show_short(page, list);
    list->setCurrentRow(12);
    list->scrollToItem(list->item(20), QAbstractItemView::PositionAtTop);
    QVERIFY(top_row(list) > 0);

    page.set_column(QStringLiteral("CAP"), numbered_rows(25, 5));
    QCOMPARE(top_row(list), 0);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentRow(), -1);
}

void tst_ranking_page::pager_pages_through_blocks_of_ten() {
    RankingPage page;
    QListWidget* list = page.cols["Regularity"];
    page.set_column(QStringLiteral("Regularity"), numbered_rows(25));
    show_short(page, list);

    QTest::mouseClick(page.hdrs["Regularity"], Qt::LeftButton);
    QVERIFY(page.pagers.contains("Regularity"));
    const RankingPage::Pager& pager = page.pagers["Regularity"];
    QVERIFY(pager.timer->isActive());
    QCOMPARE(pager.timer->interval(), 18000);
    QVERIFY(!pager.timer->isSingleShot());
    QCOMPARE(pager.size, 10);
    QCOMPARE(pager.page, 0);
    QCOMPARE(page.hdrs["Regularity"]->property("active"), QVariant(true));
    QCOMPARE(top_row(list), 0);

    QList<int> tops;
    for (int step = 0; step < 5; ++step) {
        page._pager_step(QStringLiteral("Regularity"));
        tops << top_row(list);
    }
    QCOMPARE(tops, QList<int>({10, 20, 0, 10, 20}));
    QCOMPARE(page.pagers.size(), 1);

    // The timer drives the same step.
    pager.timer->setInterval(1);
    QVERIFY(QTest::qWaitFor([&] { return top_row(list) == 0; }));
}

void tst_ranking_page::pager_with_ten_rows_never_moves() {
    RankingPage page;
    QListWidget* list = page.cols["Trial"];
    page.set_column(QStringLiteral("Trial"), numbered_rows(10));
    show_short(page, list);
    page._toggle_pager(QStringLiteral("Trial"));
    QCOMPARE(page.hdrs["Trial"]->property("active"), QVariant(true));
    for (int step = 0; step < 3; ++step) {
        page._pager_step(QStringLiteral("Trial"));
        QCOMPARE(top_row(list), 0);
        QCOMPARE(page.pagers["Trial"].page, 0);
    }
}

void tst_ranking_page::header_press_toggles_the_pager() {
    RankingPage page;
    page.setStyleSheet(QStringLiteral("QLabel#rkHdr { color: #e6e6e6; }"
                                      "QLabel#rkHdr[active=\"true\"] { color: #1db954; }"));
    QListWidget* list = page.cols["Speed"];
    QLabel* header = page.hdrs["Speed"];
    page.set_column(QStringLiteral("Speed"), numbered_rows(25));
    show_short(page, list);
    const auto colour = [&] { return header->palette().color(QPalette::WindowText).name(); };
    QCOMPARE(colour(), QStringLiteral("#e6e6e6"));

    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(colour(), QStringLiteral("#1db954"));
    page._pager_step(QStringLiteral("Speed"));
    QCOMPARE(top_row(list), 10);

    // Any button toggles.
    QTest::mousePress(header, Qt::RightButton);
    QTest::mouseRelease(header, Qt::RightButton);
    QVERIFY(!page.pagers["Speed"].timer->isActive());
    QCOMPARE(header->property("active"), QVariant(false));
    QCOMPARE(colour(), QStringLiteral("#e6e6e6"));
    QCOMPARE(top_row(list), 10);

    // Switched on again: from the first block, the list stays until the first step.
    QTest::mouseClick(header, Qt::LeftButton);
    QVERIFY(page.pagers["Speed"].timer->isActive());
    QCOMPARE(page.pagers["Speed"].page, 0);
    QCOMPARE(colour(), QStringLiteral("#1db954"));
    QCOMPARE(top_row(list), 10);
    page._pager_step(QStringLiteral("Speed"));
    QCOMPARE(top_row(list), 10);
    page._pager_step(QStringLiteral("Speed"));
    QCOMPARE(top_row(list), 20);

    // Other columns are not paged.
    QCOMPARE(page.pagers.size(), 1);
    QCOMPARE(page.hdrs["Trial"]->property("active"), QVariant(false));
}

void tst_ranking_page::clear_all_keeps_the_pager_running() {
    RankingPage page;
    QListWidget* list = page.cols["Trial"];
    page.set_column(QStringLiteral("Trial"), numbered_rows(25));
    show_short(page, list);
    page._toggle_pager(QStringLiteral("Trial"));
    page._pager_step(QStringLiteral("Trial"));
    QCOMPARE(top_row(list), 10);

    page.clear_all();
    for (const QString& title : TITLES)
        QCOMPARE(page.cols[title]->count(), 0);
    QVERIFY(page.pagers["Trial"].timer->isActive());
    QCOMPARE(page.hdrs["Trial"]->property("active"), QVariant(true));
    page._pager_step(QStringLiteral("Trial"));
    QCOMPARE(list->count(), 0);

    page.set_column(QStringLiteral("Trial"), numbered_rows(25));
    QCOMPARE(page.pagers["Trial"].page, 0);
    QCOMPARE(top_row(list), 0);
    page._pager_step(QStringLiteral("Trial"));
    QCOMPARE(top_row(list), 10);
}

void tst_ranking_page::rebuild_while_paging_shows_the_first_block() {
    RankingPage page;
    QListWidget* list = page.cols["FinalScore"];
    page.set_column(QStringLiteral("FinalScore"), numbered_rows(25));
    show_short(page, list);
    page._toggle_pager(QStringLiteral("FinalScore"));
    page._pager_step(QStringLiteral("FinalScore"));
    page._pager_step(QStringLiteral("FinalScore"));
    QCOMPARE(top_row(list), 20);

    page.set_column(QStringLiteral("FinalScore"), numbered_rows(25, 1));
    QCOMPARE(page.pagers["FinalScore"].page, 0);
    QCOMPARE(top_row(list), 0);
    QVERIFY(page.pagers["FinalScore"].timer->isActive());
    page._pager_step(QStringLiteral("FinalScore"));
    QCOMPARE(top_row(list), 10);
}

void tst_ranking_page::pager_of_an_unknown_column() {
    RankingPage page;
    page._toggle_pager(QStringLiteral("Total"));
    page._pager_step(QStringLiteral("Total"));
    page._pager_step(QStringLiteral("Trial"));
    QVERIFY(page.pagers.isEmpty());
}

TQ_TEST_MAIN(tst_ranking_page)
#include "tst_ranking_page.moc"
