/*
 * Renders the ranking page at one fixed screen size and checks that the list texts fit their rows
 * and that paging covers each row once. Both tests maximise a MainWindow, fill it either from a
 * built event or by switching simulation on, select the ranking tab, save a picture, then run the
 * row check followed by the pager check. That order matters: the pager check measures how many
 * rows fit, so the window must have its final size and the tab must be showing. The row check
 * needs no scrolling, because it asks the delegate directly for the placement of each row.
 */
#include "app/main_window.h"
#include "criteria/criteria_widgets.h"
#include "db/atomic_save.h"
#include "ranking/paging.h"
#include "ranking/ranking_delegate.h"
#include "ranking/ranking_page.h"
#include "support/open_event.h"
#include "support/x_server.h"
#include "support/x_station.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTemporaryDir>

#include <string>

namespace {

// 60 crews, 900 to 959, whose figures reach the widest value of every column: Accuracy
// 29995, CAP and Speed 9999, a regularity penalty of 85911 s, FinalScore 173398,8 at the
// heaviest weights and -18000,0 for crews that only win points on the course.
json widest_event() {
    json criteria = json::object();
    // This loop assigns whole objects, so the trial's "n" has to be set after it or it would be
    // overwritten.
    for (const char* key : {"accuracy", "cap", "speed", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.75}};
    criteria["regularity"] = {{"enabled", true}, {"weight", 1.0}, {"avg_kmh", 120.0}};
    criteria["trial"]["n"] = 9;
    json doc =
        new_event_document(QStringLiteral("Raduno delle valli"), criteria, QStringLiteral("091125"),
                           TrialSetup{}, QStringLiteral("2025-11-09T08:00:00"));
    // Crews fall into three kinds by i % 3: 0 is heavy, 1 has no penalties but wins points on the
    // course, 2 has small figures that grow with i. Crew 902, for example, gets 2, 2 and 4 for
    // punti_T, P_CAP and PSpeed. Each kind has 20 crews.
    for (int i = 0; i < 60; ++i) {
        const int team = 900 + i;
        const bool heavy = i % 3 == 0;
        // A heavy crew's Accuracy of 29995 is the sum punti_T + P_skip + P_extra, 9999 + 9999 +
        // 9997. Adding 9999 each for CAP and Speed gives the 49993 that is multiplied by 1.75
        // below.
        json meta = {{"team", std::to_string(team)},
                     {"data", "091125"},
                     {"ora_P", "000000"},
                     {"ora_A", heavy        ? "235959"
                               : i % 3 == 1 ? "000705"
                                            : "001000"},
                     {"punti_T", heavy        ? 9999
                                 : i % 3 == 1 ? 0
                                              : i},
                     {"P_skip", heavy ? 9999 : 0},
                     {"P_extra", heavy ? 9997 : 0},
                     {"P_CAP", heavy        ? 9999
                               : i % 3 == 1 ? 0
                                            : i},
                     {"PSpeed", heavy        ? 9999
                                : i % 3 == 1 ? 0
                                             : 2 * i},
                     {"km_TQ", 143},
                     {"AVG", 990}};
        // Heavy: 1.75 × 49993 + 85911 = 173398.75; on the course, 4 s early: 4 − 1.75 × 10288.
        json points = json::array({0, 0, 0, 0, 0, 0, 0, 0, 0});
        // Eight times 1143 plus 1144 makes 10288, and 1.75 × 10288 = 18004. With the 4 s of
        // regularity penalty the score lands on exactly -18000. The array needs nine entries, like
        // the trial's "n".
        if (i % 3 == 1)
            points = json::array({1143, 1143, 1143, 1143, 1143, 1143, 1143, 1143, 1144});
        doc["teams"][std::to_string(team)] = {
            {"meta", meta},
            {"trial",
             {{"states", json::array({1, 1, 1, 1, 1, 1, 1, 1, 1})},
              {"points", points},
              {"kd", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})},
              {"rv", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})},
              {"completed", true}}},
            {"scanned_at", "2025-11-09T09:00:00"}};
    }
    return doc;
}

QString size_name() {
    return QStringLiteral("%1x%2").arg(TQ_SCREEN_W).arg(TQ_SCREEN_H);
}

// Saves a picture of the window into the folder named by TQ_GRABS, when there is one.
void keep_grab(QWidget& w, const QString& name) {
    tq::test::keep_grab(w.grab().toImage(), name + QStringLiteral("_") + size_name());
}

// Every row of every column, in view or not, draws the model's three texts whole, each in
// the room the delegate gives it, inside its row, in order.
void check_rows_whole(MainWindow& w) {
    // Checks with QVERIFY and QCOMPARE return from this function on failure, which is why it
    // returns void. They don't end the calling test function by themselves.
    for (const RankingColumnId title : RANKING_COLUMN_IDS) {
        QListView* list = w.page_ranking->cols[title];
        // The cast is unchecked, so each ranking column must have a RankingRowDelegate installed.
        auto* delegate = static_cast<RankingRowDelegate*>(list->itemDelegate());
        const QAbstractItemModel* model = list->model();
        QVERIFY2(model->rowCount() > 0, qPrintable(ranking_column_title(title)));
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        // Row 0 serves as the template: row n is taken to lie n row heights below it, so rows
        // outside the viewport can be checked too. This relies on all rows of a column having the
        // same height.
        const QRect first = list->visualRect(model->index(0, 0));
        // The rows are the list's width: nothing of them lies past its edge.
        QCOMPARE(first.left(), 0);
        QCOMPARE(first.width(), list->viewport()->width());
        for (int row = 0; row < model->rowCount(); ++row) {
            option.rect = first.translated(0, row * first.height());
            const RankingRowDelegate::Placement at = delegate->place(option, model->index(row, 0));
            const QString where = QStringLiteral("%1 %2 row %3")
                                      .arg(size_name(), ranking_column_title(title))
                                      .arg(row);
            // Model columns 0, 1 and 2 hold position, team and value. Comparing the placed texts
            // with them catches a text that was shortened to make it fit.
            QCOMPARE(at.position_text, model->index(row, 0).data().toString());
            QCOMPARE(at.team_text, model->index(row, 1).data().toString());
            QCOMPARE(at.value_text, model->index(row, 2).data().toString());
            // Without this bound, a text could pass the width check below merely by being shrunk
            // too far.
            QVERIFY2(at.factor >= RankingRowDelegate::MIN_FACTOR, qPrintable(where));
            const std::pair<QRect, std::pair<QFont, QString>> texts[3] = {
                {at.position, {at.position_font, at.position_text}},
                {at.team, {at.team_font, at.team_text}},
                {at.value, {at.value_font, at.value_text}}};
            for (const auto& [rect, text] : texts) {
                // Each text is measured in the font the placement returned for it, since the three
                // fonts may differ.
                const QFontMetrics metrics(text.first);
                QVERIFY2(metrics.horizontalAdvance(text.second) <= rect.width(),
                         qPrintable(where + QStringLiteral(": \"%1\" %2 in %3")
                                                .arg(text.second)
                                                .arg(metrics.horizontalAdvance(text.second))
                                                .arg(rect.width())));
                // The ink, not the line's leading, stays inside the rectangle it is clipped to.
                QVERIFY2(metrics.tightBoundingRect(text.second).height() <= rect.height(),
                         qPrintable(where));
                QVERIFY2(at.row.contains(rect), qPrintable(where));
            }
            // QRect::right() is the last pixel inside the rectangle, so rectangles that touch
            // without overlapping pass: right 40 and left 41 are fine.
            QVERIFY2(at.position.right() < at.team.left(), qPrintable(where));
            QVERIFY2(at.team.right() < at.value.left(), qPrintable(where));
            for (const QRect& rect : {at.position, at.team, at.value})
                QVERIFY2(option.rect.contains(rect), qPrintable(where));
        }
    }
}

// Probes two pixels inside the viewport's corner and gives -1 when no row lies there.
int top_row(QListView* list) {
    return list->indexAt(list->viewport()->rect().topLeft() + QPoint(2, 2)).row();
}

// Rows whole in view, from the top.
QList<int> whole_rows_in_view(QListView* list) {
    QList<int> rows;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect rect = list->visualRect(model->index(row, 0));
        // QRect::bottom() is top + height - 1, so a row ending on the viewport's last pixel still
        // counts as whole. Hidden rows are left out.
        if (!list->isRowHidden(row) && rect.top() >= 0 &&
            rect.bottom() < list->viewport()->height())
            rows << row;
    }
    return rows;
}

// With its pager on, each column shows every place once per cycle of its blocks, and its
// label names the block.
void check_pager_cycle(MainWindow& w) {
    for (const RankingColumnId title : RANKING_COLUMN_IDS) {
        QListView* list = w.page_ranking->cols[title];
        QLabel* label = w.page_ranking->page_labels[title];
        const int count = list->model()->rowCount();
        // Counted while the pager is still off. It must be above zero before it is used to derive
        // the step, which is a divisor below.
        const int fitting = whole_rows_in_view(list).size();
        QVERIFY2(fitting > 0,
                 qPrintable(QStringLiteral("%1: %2 rows of %3 in %4")
                                .arg(ranking_column_title(title))
                                .arg(count)
                                .arg(list->visualRect(list->model()->index(0, 0)).height())
                                .arg(list->viewport()->height())));
        const int step = pager_rows(fitting);
        // Division rounded up: 60 rows in steps of 8 give (60 + 7) / 8 = 8 blocks, the last
        // holding 4 rows.
        const int blocks = (count + step - 1) / step;
        QCOMPARE(label->text(), QString());
        // Clicking the header switches the pager on and shows the first block, so the loop steps
        // only from the second block onwards.
        QTest::mouseClick(w.page_ranking->hdrs[title], Qt::LeftButton);
        QList<int> shown(count, 0);
        for (int block = 0; block < blocks; ++block) {
            if (block > 0)
                w.page_ranking->_pager_step(title);
            // Lets pending layout and scroll events run before positions are read.
            QApplication::processEvents();
            // When everything fits in one block, the label stays empty.
            QCOMPARE(label->text(),
                     blocks > 1 ? QStringLiteral("%1/%2").arg(block + 1).arg(blocks) : QString());
            QVERIFY(label->isVisible());
            // isVisible() says nothing about position, so the label's rectangle is mapped to
            // window coordinates to prove that it lies inside the window and, below, that its text
            // isn't cut off.
            const QRect label_area(label->mapTo(&w, QPoint(0, 0)), label->size());
            QVERIFY(QRect(QPoint(0, 0), w.size()).contains(label_area));
            QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                    label->contentsRect().width());
            const QList<int> in_view = whole_rows_in_view(list);
            // This holds for the last block too: it starts at its own first row, even if blank
            // space follows, instead of being pulled up to fill the view. With 60 rows in steps of
            // 8 that is row 56.
            QCOMPARE(top_row(list), block * step);
            // Only the first step rows count, because more may be in view than one block advances
            // by. Counting those extras would make them appear twice in the cycle.
            for (int i = 0; i < std::min<int>(step, in_view.size()); ++i)
                ++shown[in_view[i]];
        }
        // A 0 would be a row the cycle skipped, a 2 a row shown in two blocks.
        QCOMPARE(shown, QList<int>(count, 1));
        // One step past the last block must wrap to the top. The second header click then switches
        // the pager off and clears the label.
        w.page_ranking->_pager_step(title);
        QCOMPARE(top_row(list), 0);
        QTest::mouseClick(w.page_ranking->hdrs[title], Qt::LeftButton);
        QCOMPARE(label->text(), QString());
    }
}

void show_maximised(MainWindow& w) {
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect available = w.screen()->availableGeometry();
    // The window manager applies the maximised size asynchronously, so both conditions are polled.
    // The first measures the window with its frame and allows one pixel of excess, the second only
    // the area inside the frame.
    QTRY_VERIFY(w.frameGeometry().height() <= available.height() + 1);
    QTRY_VERIFY(available.contains(w.geometry()));
}

} // namespace

// RANKING maximised on a screen of TQ_SCREEN_W x TQ_SCREEN_H pixels under a window manager,
// with crews whose values are the widest a column can hold, and in SIM.
class tst_ranking_x : public QObject {
    Q_OBJECT
private slots:
    void widest_values_drawn_whole();
    void simulation_drawn_whole();
};

void tst_ranking_x::widest_values_drawn_whole() {
    TQ_REQUIRE_X();
    // Declared before the window so that it is destroyed after it: the folder outlives the window
    // that opened a file in it.
    QTemporaryDir dir;
    MainWindow w;
    QVERIFY(
        tq::test::open_event(w, widest_event(), dir.filePath(QStringLiteral("raduno.tqr.json"))));
    w._enforce_flow_locks();
    show_maximised(w);
    w.tabs->setCurrentIndex(TAB_RANKING);
    QApplication::processEvents();
    const QStringList final_scores = [&] {
        QStringList texts;
        const QAbstractItemModel* model =
            w.page_ranking->cols[RankingColumnId::FinalScore]->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 2).data().toString();
        return texts;
    }();
    // These value checks prove that the event really reaches its extremes; otherwise the fit
    // checks below could pass on narrower texts. 173398.75 is shown with one decimal and a comma,
    // as 173398,8.
    QVERIFY2(final_scores.contains(QStringLiteral("173398,8")),
             qPrintable(final_scores.join(u' ')));
    QVERIFY2(final_scores.contains(QStringLiteral("-18000,0")),
             qPrintable(final_scores.join(u' ')));
    // Row 59 is the last of the 60, where a heavy crew with the largest penalty is expected.
    QCOMPARE(
        w.page_ranking->cols[RankingColumnId::Accuracy]->model()->index(59, 2).data().toString(),
        QStringLiteral("29995"));
    QCOMPARE(
        w.page_ranking->cols[RankingColumnId::Regularity]->model()->index(59, 2).data().toString(),
        QStringLiteral("85911"));
    keep_grab(w, QStringLiteral("ranking_60_crews"));
    check_rows_whole(w);
    check_pager_cycle(w);
}

void tst_ranking_x::simulation_drawn_whole() {
    TQ_REQUIRE_X();
    MainWindow w;
    show_maximised(w);
    // No event is opened here: checking the button puts the session in simulation, which must fill
    // the Trial column with 20 rows.
    criteria_widgets(&w).sim_btn->setChecked(true);
    QVERIFY(w.session().sim());
    w.tabs->setCurrentIndex(TAB_RANKING);
    QApplication::processEvents();
    QCOMPARE(w.page_ranking->cols[RankingColumnId::Trial]->model()->rowCount(), 20);
    keep_grab(w, QStringLiteral("ranking_sim"));
    check_rows_whole(w);
    check_pager_cycle(w);
}

// The generated moc source is included afterwards because the Q_OBJECT class is defined in this
// .cpp and not in a header.
TQ_X_TEST_MAIN_SIZED(tst_ranking_x, TQ_SCREEN_W, TQ_SCREEN_H)
#include "tst_ranking_x.moc"
