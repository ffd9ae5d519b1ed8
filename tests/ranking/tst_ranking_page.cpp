/*
 * Tests the ranking page through its public parts: six columns, each with a header, a list over a
 * model and a block label. Most tests build a fresh page, fill columns with numbered or
 * hand-picked rows, show it and read back row texts, the top row or the delegate's placement
 * rectangles. Pager tests call the step directly rather than wait for the timer. One test compares
 * painted pixels with a list built of labels. Sizes and scroll positions mean something only once
 * the window is exposed and its layout has settled, so the helpers show the page before they
 * measure.
 */
#include "ranking/paging.h"
#include "ranking/ranking_delegate.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_page.h"
#include "support/ranking_rows.h"
#include "support/test_env.h"
#include "ui/style.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Paired by index with RANKING_COLUMN_IDS in layout(), so the order matters: entry 0 is the title
// of the first, slightly wider column.
const QStringList TITLES{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"};

// Builds rows whose content tells their index: row i has team 100 + i and value first_value + i.
// For example, numbered_rows(3, 5) gives 100 with 5, 101 with 6 and 102 with 7, so a wrong row in
// view or a leftover from an earlier fill shows up in the texts. A count of 0 gives an empty
// column.
RankingColumn numbered_rows(int count, double first_value = 0.0) {
    RankingColumn rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::number(100 + i), first_value + i});
    return rows;
}

// One string per row, with the position, team and value joined by spaces, as in "2 12 870".
// Positions count from 1, while model rows count from 0.
QStringList shown_rows(const QListView* list) {
    return tq::test::ranking_rows(list);
}

int row_count(const QListView* list) {
    return list->model()->rowCount();
}

// The rectangle is in viewport coordinates, not those of the list widget, and moves as the list
// scrolls. A row that does not exist gives an empty rectangle, so callers that divide by its
// height make sure first that the list has rows.
QRect row_rect(const QListView* list, int row) {
    return list->visualRect(list->model()->index(row, 0));
}

// A ranking list as the page showed it before its rows were drawn by a delegate: a list widget
// holding one row widget per row, a box of three labels with the row looks, each label styled
// by the list's own sheet. It is the reference for the pixels of a painted row.
QListWidget* labelled_list(RankingColumnId column, const RankingColumn& rows) {
    // Made without a parent, so the caller has to give it one or delete it. The items belong to
    // the list from their constructor on, and setItemWidget hands the row widgets over as well.
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("rkList"));
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // These rules pick the labels by object name, so the names given below must match them. The
    // same fonts are also set on the labels in code, because the row height is measured from a
    // label's font further down.
    list->setStyleSheet(
        QStringLiteral("QLabel#rkPos { color: #e6e6e6; font: 900 20pt \"Arial Black\"; }"
                       "QLabel#rkTeam { color: #1db954; font: 400 24pt \"Arial\"; }"
                       "QLabel#rkValue { color: #ff3b30; font: 400 24pt \"Arial\"; }"));
    int position = 0;
    for (const RankingRow& row : rows) {
        auto* widget = new QWidget;
        auto* box = new QHBoxLayout(widget);
        box->setContentsMargins(16, 10, 16, 10);
        box->setSpacing(20);
        const auto label = [&](const char* name, const QString& text) {
            auto* l = new QLabel(widget);
            l->setObjectName(QLatin1String(name));
            // Plain text keeps a team such as "<b>" visible as typed; automatic detection could
            // take it for markup and draw nothing.
            l->setTextFormat(Qt::PlainText);
            l->setText(text);
            return l;
        };
        // Incremented before use, so the first row shows 1.
        QLabel* pos = label("rkPos", QString::number(++position));
        pos->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pos->setFixedWidth(44);
        pos->setFont(QFont(QStringLiteral("Arial Black"), 20, QFont::Black));
        box->addWidget(pos, 0, Qt::AlignLeft);
        QLabel* team = label("rkTeam", row.team);
        team->setFont(QFont(QStringLiteral("Arial"), 24));
        box->addWidget(team, 0, Qt::AlignLeft);
        // The stretch takes up the spare width, which pushes the value to the right edge and keeps
        // the team next to the position.
        box->addStretch(1);
        QLabel* value = label("rkValue", ranking_value_text(column, row.value));
        value->setFont(QFont(QStringLiteral("Arial"), 24));
        box->addWidget(value, 0, Qt::AlignRight);
        const QFontMetrics metrics(team->font());
        // The height comes from the 24 point team font plus 14, the same sum
        // rows_show_position_team_and_value expects of a painted row. Change one and the other has
        // to follow, or the pixel comparison no longer lines up.
        widget->setMinimumHeight(metrics.ascent() + metrics.descent() + 14);
        auto* item = new QListWidgetItem(list);
        item->setSizeHint(widget->minimumSizeHint());
        list->setItemWidget(item, widget);
    }
    return list;
}

// The first pixel where two images differ, as text; empty when they are the same.
QString first_difference(const QImage& a, const QImage& b) {
    // Sizes are compared first because the loops below run over the size of the first image and
    // would read outside a smaller second one.
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    // Scans line by line from the top, so the pixel reported is the topmost difference, and the
    // leftmost on its line. That usually points at the first row that is drawn differently.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("at %1,%2: %3 and %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixelColor(x, y).name(), b.pixelColor(x, y).name());
    return {};
}

// Whether some pixel inside `area` of the image is exactly `colour` (the inside of a stroke).
bool draws_in(const QImage& image, const QRect& area, const QColor& colour) {
    // The area is cut to the image so that no pixel outside it is read. When the two do not
    // overlap, the rectangle is empty, the loops do not run and the answer is false.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// Probes two pixels in from the viewport's corner. The result is the row under that point, even
// one that is partly scrolled out, or -1 when no row lies there, as in an empty list.
int top_row(QListView* list) {
    return list->indexAt(list->viewport()->rect().topLeft() + QPoint(2, 2)).row();
}

// Shows the page at 1920 x 1080, where a list shows more than ten rows whole, so that the
// pager moves by ten rows.
void show_tall(RankingPage& page, QListView* list) {
    // Fill the list before calling this, since the row height is read from its first row. A failed
    // check here leaves this helper, not the test that called it.
    page.resize(1920, 1080);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(row_count(list) > 0);
    const int row_height = row_rect(list, 0).height();
    QVERIFY(row_height > 0);
    // Retried because the layout takes its final size through events after the window is exposed.
    // More than ten whole rows are needed so that the pager's limit of ten, and not the height of
    // the list, sets the block size.
    QTRY_VERIFY(list->viewport()->height() / row_height > 10);
}

// Shows the page so low that its lists show `rows` whole rows.
void show_rows(RankingPage& page, QListView* list, int rows) {
    page.resize(1920, 1080);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(row_count(list) > 0);
    const int row_height = row_rect(list, 0).height();
    // Page height less viewport height is what everything but the rows takes up, and the wanted
    // rows are added to that. Half a row more absorbs small layout differences without making room
    // for another row: with rows 50 high and 8 wanted, the viewport is offered 425, and 425 / 50
    // is still 8.
    page.resize(1920,
                page.height() - list->viewport()->height() + rows * row_height + row_height / 2);
    QTRY_COMPARE(list->viewport()->height() / row_height, rows);
}

// Rows of `list` in view from the top, whole or not, as their first row index and how many.
QList<int> rows_in_view(QListView* list) {
    QList<int> rows;
    // Starts at 2, the same inset top_row uses, so the first entry agrees with top_row when there
    // are rows in view.
    for (int y = 2; y < list->viewport()->height(); ++y) {
        const int row = list->indexAt(QPoint(2, y)).row();
        if (row >= 0 && (rows.isEmpty() || rows.last() != row))
            rows << row;
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. The tests share no state: each builds its own page or model, so they
// can be run singly or reordered.
class tst_ranking_page : public QObject {
    Q_OBJECT
private slots:
    void model_passes_the_qt_model_tester_data();
    void model_passes_the_qt_model_tester();
    void layout();
    void rows_show_position_team_and_value();
    void painted_rows_look_like_rows_of_labels_data();
    void painted_rows_look_like_rows_of_labels();
    void scaled_rows_grow_with_the_scale();
    void odd_keys_shown_escaped_data();
    void odd_keys_shown_escaped();
    void value_format_data();
    void value_format();
    void title_lookup_data();
    void title_lookup();
    void rebuilds_replace_the_rows();
    void clear_all_empties_every_list();
    void rebuild_shows_the_first_row_unselected();
    void pager_pages_through_blocks_of_ten();
    void pager_with_ten_rows_never_moves();
    void header_press_toggles_the_pager();
    void clear_all_keeps_the_pager_running();
    void rebuild_while_paging_shows_the_first_block();
    void pager_of_an_unknown_column();
    void lists_show_whole_rows_only();
    void pager_last_block_starts_at_its_first_row();
    void long_team_numbers_never_hide_a_value();
    void pager_moves_by_the_rows_that_fit_data();
    void pager_moves_by_the_rows_that_fit();
    void update_keeps_the_block_in_view();
    void narrow_columns_draw_their_rows_smaller();
};

void tst_ranking_page::layout() {
    RankingPage page;
    auto* columns = qobject_cast<QHBoxLayout*>(page.layout());
    QVERIFY(columns);
    QCOMPARE(columns->contentsMargins(), QMargins(24, 24, 24, 24));
    QCOMPARE(columns->spacing(), 16);
    QCOMPARE(columns->count(), 6);
    // The maps must hold exactly these columns in this order; later tests look lists, headers and
    // labels up by column id and rely on an entry being there.
    const QList<RankingColumnId> ids(RANKING_COLUMN_IDS.begin(), RANKING_COLUMN_IDS.end());
    QCOMPARE(page.cols.keys(), ids);
    QCOMPARE(page.hdrs.keys(), ids);
    QCOMPARE(page.page_labels.keys(), ids);
    QCOMPARE(page.models.keys(), ids);
    // No pager exists until a header is pressed. Tests that count the pagers depend on this empty
    // start.
    QVERIFY(page.pagers.isEmpty());
    for (int i = 0; i < 6; ++i) {
        const RankingColumnId id = RANKING_COLUMN_IDS[std::size_t(i)];
        const QString& title = TITLES[i];
        // Stretches of 11 and five times 10 divide the width into 61 parts. At 1920 wide, margins
        // of 48 and five gaps of 16 leave 1792, so the first column gets about 323 and the others
        // about 294 each.
        QCOMPARE(columns->stretch(i), i == 0 ? 11 : 10);
        QWidget* wrapper = columns->itemAt(i)->widget();
        QVERIFY(wrapper);
        auto* column = qobject_cast<QVBoxLayout*>(wrapper->layout());
        QVERIFY(column);
        QCOMPARE(column->spacing(), 8);
        // The header, the list, its block label, and the room under them.
        QCOMPARE(column->count(), 4);
        QVERIFY(column->itemAt(3)->spacerItem());
        QLabel* page_label = page.page_labels.value(id);
        QVERIFY(page_label);
        QCOMPARE(column->itemAt(2)->widget(), page_label);
        QCOMPARE(page_label->objectName(), QStringLiteral("rkPage"));
        QCOMPARE(page_label->property("column").toString(), title);
        QCOMPARE(page_label->text(), QString());

        QLabel* header = page.hdrs.value(id);
        QVERIFY(header);
        QCOMPARE(column->itemAt(0)->widget(), header);
        QCOMPARE(header->objectName(), QStringLiteral("rkHdr"));
        QCOMPARE(header->text(), title);
        QCOMPARE(header->textFormat(), Qt::PlainText);
        QCOMPARE(header->alignment(), Qt::AlignCenter);
        // The value is a real false rather than an unset property, which would be an invalid
        // QVariant and fail the comparison. Style sheet selectors on [active="true"] read this
        // property.
        QCOMPARE(header->property("active"), QVariant(false));
        QCOMPARE(header->cursor().shape(), Qt::PointingHandCursor);

        QListView* list = page.cols.value(id);
        QVERIFY(list);
        QCOMPARE(column->itemAt(1)->widget(), list);
        QCOMPARE(column->stretch(1), 1);
        QCOMPARE(list->objectName(), QStringLiteral("rkList"));
        QVERIFY(list->uniformItemSizes());
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->model(), page.models.value(id));
        QCOMPARE(page.models.value(id)->column(), id);
        QCOMPARE(list->model()->columnCount(), 3);
        QCOMPARE(row_count(list), 0);
        // The tests below cast the list's delegate to this type without checking it, so this is
        // where a changed delegate class would be noticed.
        QVERIFY(dynamic_cast<RankingRowDelegate*>(list->itemDelegate()));
    }

    // Widths are compared only after the page is shown, since the layout has not yet shared out
    // the space before that.
    page.resize(page.screen()->availableGeometry().size());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.cols[RankingColumnId::FinalScore]->width() >
            page.cols[RankingColumnId::Accuracy]->width());
    QCOMPARE(page.cols[RankingColumnId::Accuracy]->width(),
             page.cols[RankingColumnId::Trial]->width());
}

void tst_ranking_page::odd_keys_shown_escaped_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    // The expected texts follow from escaping first and cutting second. Up to six characters are
    // kept as they are; a longer text keeps five and gets an ellipsis. So "abcdef" stays, ten
    // nines become "99999…", and the escape for a tab after "1" makes the text long enough to end
    // as "1<U+0…".
    QTest::newRow("crew number") << "123"
                                 << "123";
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202e12") << "<U+20…";
    QTest::newRow("zero-width space") << QString::fromUtf8("\u200b12") << "<U+20…";
    QTest::newRow("ten digits") << "9999999999"
                                << "99999…";
    QTest::newRow("six characters kept") << "abcdef"
                                         << "abcdef";
    QTest::newRow("tab") << "1\t"
                         << "1<U+0…";
}

// A key that is no crew number, kept from an older file, cannot pass for another crew.
void tst_ranking_page::odd_keys_shown_escaped() {
    QFETCH(QString, key);
    QFETCH(QString, shown);
    RankingPage page;
    page.resize(1920, 900);
    // The second row holds an ordinary number, so the odd key is shown not to disturb the rows
    // around it: the list still has two.
    page.set_column(RankingColumnId::Accuracy,
                    RankingColumn{{key, 7.0}, {QStringLiteral("5"), 9.0}});
    QListView* list = page.cols[RankingColumnId::Accuracy];
    const QStringList rows = shown_rows(list);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], QStringLiteral("1 %1 7").arg(shown));
}

void tst_ranking_page::rows_show_position_team_and_value() {
    RankingPage page;
    page.set_column(RankingColumnId::Accuracy, {{"7", 395}, {"12", 870}, {"<b>31</b>", 1400}});
    QListView* list = page.cols[RankingColumnId::Accuracy];
    // A key longer than a crew number is cut; the rest shows as plain text.
    QCOMPARE(shown_rows(list), QStringList({"1 7 395", "2 12 870", "3 <b>31… 1400"}));
    QCOMPARE(tq::test::ranking_row(list, 2), QStringList({"3", "<b>31…", "1400"}));
    // Three rows and three columns make row 3 and column 3 the first indexes out of range, and
    // both must be refused.
    QVERIFY(!list->model()->index(3, 0).isValid());
    QVERIFY(!list->model()->index(0, 3).isValid());

    // Where the texts go: inside margins of 16 and 10, the position 44 wide, 20 between, in the
    // item's padding of the station's sheet.
    page.setStyleSheet(station_style_sheet());
    page.resize(1920, 1080);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* delegate = static_cast<RankingRowDelegate*>(list->itemDelegate());
    QStyleOptionViewItem option;
    // initFrom fills the state, palette and font data from the viewport but leaves the widget and
    // the item's rectangle to the caller. Both are set here, as a view does before it calls its
    // delegate.
    option.initFrom(list->viewport());
    option.widget = list;
    option.rect = row_rect(list, 1);
    const RankingRowDelegate::Placement at = delegate->place(option, list->model()->index(1, 0));
    QCOMPARE(at.position.left(), at.row.left() + 16);
    QCOMPARE(at.position.width(), 44);
    // QRect::right() is left + width - 1, hence the extra 1. With the row starting at 0, the
    // position covers 16 to 59 and the team starts at 80.
    QCOMPARE(at.team.left(), at.position.right() + 1 + 20);
    QCOMPARE(at.value.right(), at.row.right() - 16);
    QCOMPARE(at.team.top(), at.row.top() + 10);
    QCOMPARE(at.value.bottom(), at.row.bottom() - 10);
    const QFontMetrics team_font(QFont(QStringLiteral("Arial"), 24));
    // The inner row is exactly this high. The item's rectangle is larger by the sheet's padding,
    // which is why the checks after this use option.rect for the outer bounds.
    QCOMPARE(at.row.height(), team_font.ascent() + team_font.descent() + 14);
    QVERIFY(option.rect.contains(at.team));
    QVERIFY(option.rect.contains(at.value));
}

void tst_ranking_page::painted_rows_look_like_rows_of_labels_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("change"); // what happens once the rows are shown
    // Two window heights give two list heights, so the rows are compared in lists of different
    // size under the same sheet.
    for (const QSize& screen : {QSize(1920, 1080), QSize(1920, 900)}) {
        const QString size = QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height());
        QTest::newRow(qPrintable(size + "as built")) << screen << "";
        QTest::newRow(qPrintable(size + "a row selected")) << screen << "select";
        QTest::newRow(qPrintable(size + "the page disabled")) << screen << "disable";
    }
}

// The rows of the station's window, painted, against the same rows built of labels as the
// page built them before, in a list of the same size under the same sheets: every pixel the
// same, and the position, team and value inks and the list's background where they belong.
void tst_ranking_page::painted_rows_look_like_rows_of_labels() {
    QFETCH(QSize, screen);
    QFETCH(QString, change);
    // Rows whose texts fit their list; a team number too long for its row is cut short
    // instead (long_team_numbers_never_hide_a_value).
    const RankingColumn rows{{"7", 118.75}, {"12", -12.25}, {"<b>", 15},   {"1", 0},
                             {"99", 10.5},  {"42", 7.04},   {"88", 12.75}, {"3", -0.04}};
    // Gives the window the object name and sheet of the station, so that rules reaching the lists
    // through their ancestors apply to the page and the reference alike. The attribute lets a
    // plain QWidget paint the background its sheet gives it.
    const auto styled_window = [] {
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("root"));
        window->setAttribute(Qt::WA_StyledBackground, true);
        window->setStyleSheet(station_style_sheet());
        return window;
    };
    const std::unique_ptr<QWidget> window(styled_window());
    auto* page = new RankingPage(window.get());
    (new QVBoxLayout(window.get()))->addWidget(page);
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        page->set_column(title, rows);
    window->resize(screen);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Nothing in the window holds the focus, so both lists are drawn unfocused.
    auto* focus_sink = new QLineEdit(window.get());
    // A single pixel is enough, as the field is there just to take the focus. It still has to be
    // shown, because a hidden widget cannot hold the focus.
    focus_sink->setGeometry(0, 0, 1, 1);
    focus_sink->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    focus_sink->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return focus_sink->hasFocus(); }));

    // One column with a decimal and one further column are compared. Value texts come from
    // ranking_value_text on both sides, so a difference found here lies in the drawing, not in the
    // number format.
    for (const RankingColumnId column : {RankingColumnId::FinalScore, RankingColumnId::Speed}) {
        const QString title = ranking_column_title(column);
        QListView* list = page->cols[column];
        // The reference sits in the same window, so that both are drawn active.
        QListWidget* reference = labelled_list(column, rows);
        // setParent hides a widget, so show() has to come after it. The new parent also brings the
        // window's sheet to the reference, in addition to the reference's own.
        reference->setParent(window.get());
        // Same size as the painted list, otherwise first_difference reports the sizes and compares
        // no pixel.
        reference->setGeometry(QRect(QPoint(0, 0), list->size()));
        reference->setFocusPolicy(Qt::NoFocus);
        reference->show();
        // Lies beneath the page so that it does not cover the list. grab() renders the widget
        // itself and not the screen, so being covered does not change its picture.
        reference->lower();
        if (change == QLatin1String("select")) {
            // Both sides select row 2, the third one. The background check further down leaves
            // that row out, since its background is that of a selected item.
            list->setCurrentIndex(list->model()->index(2, 0));
            reference->setCurrentRow(2);
        } else if (change == QLatin1String("disable")) {
            page->setEnabled(false);
            reference->setEnabled(false);
        }
        // Lets pending style, layout and repaint events run, so that both lists are settled before
        // they are grabbed.
        QApplication::processEvents();

        // Both images are brought to the same format without transparency, so that comparing raw
        // pixel values compares just the colours.
        const QImage painted = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage labelled = reference->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString difference = first_difference(painted, labelled);
        QVERIFY2(difference.isEmpty(), qPrintable(title + ": " + difference));

        auto* delegate = static_cast<RankingRowDelegate*>(list->itemDelegate());
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        // Placements are in viewport coordinates while the grabbed image starts at the list's
        // outer corner. The offset between the two, such as a frame, is added before any pixel is
        // looked up.
        const QPoint offset = list->viewport()->mapTo(list, QPoint(0, 0));
        for (int row = 0; row < 3; ++row) {
            option.rect = row_rect(list, row);
            const RankingRowDelegate::Placement at =
                delegate->place(option, list->model()->index(row, 0));
            QVERIFY(draws_in(painted, at.position.translated(offset), QColor("#e6e6e6")));
            QVERIFY(draws_in(painted, at.team.translated(offset), QColor("#1db954")));
            QVERIFY(draws_in(painted, at.value.translated(offset), QColor("#ff3b30")));
            if (row != 2 || change != QLatin1String("select")) {
                // A point four pixels right of the team's box and halfway down it, where nothing
                // is written. It is not checked when the value's box already reaches there, since
                // the pixel could then belong to a digit.
                const QPoint gap(at.team.right() + 4, at.team.center().y());
                if (!at.value.contains(gap))
                    QCOMPARE(painted.pixelColor(gap + offset).name(), QStringLiteral("#111111"));
            }
        }
        // Undoes the disabling before the next column, whose new reference starts out enabled.
        // Deleting the reference also takes it out of the window, so only one is there at a time.
        page->setEnabled(true);
        delete reference;
    }
}

void tst_ranking_page::model_passes_the_qt_model_tester_data() {
    QTest::addColumn<RankingColumnId>("column");
    QTest::addColumn<QList<int>>("sizes"); // the rows given in turn; -1 clears
    // The sizes cover growing, shrinking and clearing. A 0 goes through set_rows with no rows,
    // while -1 calls clear(), so both ways to an empty model are taken, including a clear of a
    // model that is already empty.
    QTest::newRow("filled, grown, shrunk, cleared")
        << RankingColumnId::FinalScore << QList<int>{3, 25, 2, -1};
    QTest::newRow("empty, then filled, then empty")
        << RankingColumnId::Trial << QList<int>{0, 5, 0, 5, -1, -1};
    QTest::newRow("the same size again") << RankingColumnId::Accuracy << QList<int>{7, 7, 1};
}

// Every change of a ranking list keeps the contract Qt's views rely on.
void tst_ranking_page::model_passes_the_qt_model_tester() {
    QFETCH(RankingColumnId, column);
    QFETCH(QList<int>, sizes);
    RankingModel model(column);
    // The tester listens to the model's signals and checks its structure at every change,
    // reporting through Qt Test. It is declared after the model, so it is destroyed first and does
    // not outlive what it watches.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int size : sizes) {
        if (size < 0) {
            model.clear();
            QCOMPARE(model.rowCount(), 0);
            continue;
        }
        RankingColumn rows;
        for (int i = 0; i < size; ++i)
            rows.push_back({QString::number(100 + i), 10.5 * i});
        model.set_rows(rows);
        QCOMPARE(model.rowCount(), size);
        QCOMPARE(model.columnCount(), 3);
        // The last row tells whether the whole column arrived: with 25 rows, index 24 holds team
        // 100 + 24, which is 99 + 25. An empty model has no last row to ask for.
        if (size > 0)
            QCOMPARE(model.text(size - 1, RankingModel::TeamColumn), QString::number(99 + size));
    }
}

// Scaled for a bigger screen, the rows grow with the scale and keep their look.
void tst_ranking_page::scaled_rows_grow_with_the_scale() {
    // Declared before the window so that it is destroyed after it, because both lists in the
    // window read from this one model.
    RankingModel model(RankingColumnId::FinalScore);
    model.set_rows({{"7", 118.75}, {"12", 1009.5}});
    QWidget window;
    window.setObjectName(QStringLiteral("root"));
    window.setStyleSheet(station_style_sheet());
    auto* box = new QHBoxLayout(&window);
    // Two lists over one model differ in nothing but their scale, so equal texts and different
    // heights can be put down to the scale alone.
    QListView* normal = make_ranking_list(&model, 1.0, &window);
    QListView* large = make_ranking_list(&model, 2.0, &window);
    box->addWidget(normal);
    box->addWidget(large);
    window.resize(1600, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(tq::test::ranking_rows(large), tq::test::ranking_rows(normal));
    const int normal_height = row_rect(normal, 0).height();
    const int large_height = row_rect(large, 0).height();
    // The item padding of the sheet is not scaled; the texts and their margins are.
    QVERIFY2(large_height >= 2 * normal_height - 20 - 2 && large_height <= 2 * normal_height,
             qPrintable(QStringLiteral("%1 and %2").arg(normal_height).arg(large_height)));
    const QImage image = large->grab().toImage();
    auto* delegate = static_cast<RankingRowDelegate*>(large->itemDelegate());
    QCOMPARE(delegate->scale(), 2.0);
    QStyleOptionViewItem option;
    option.initFrom(large->viewport());
    option.widget = large;
    option.rect = row_rect(large, 0);
    const RankingRowDelegate::Placement at = delegate->place(option, model.index(0, 0));
    // Twice the 44 of the position's width and, below, twice the 16 of the margin.
    QCOMPARE(at.position.width(), 88);
    QCOMPARE(at.position.left(), at.row.left() + 32);
    const QPoint offset = large->viewport()->mapTo(large, QPoint(0, 0));
    QVERIFY(draws_in(image, at.team.translated(offset), QColor("#1db954")));
    QVERIFY(draws_in(image, at.value.translated(offset), QColor("#ff3b30")));
}

void tst_ranking_page::value_format_data() {
    QTest::addColumn<RankingColumnId>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The first column shows one decimal after a comma. These values end in exactly half a step
    // and binary fractions hold them exactly, so they pin down how ties go: to the even digit.
    // 118.75 becomes 118,8 while 1148.25 becomes 1148,2, and the negative value follows the same
    // rule. The other columns listed show whole numbers.
    QTest::newRow("FinalScore 118.75") << RankingColumnId::FinalScore << 118.75 << "118,8";
    QTest::newRow("FinalScore 1148.25") << RankingColumnId::FinalScore << 1148.25 << "1148,2";
    QTest::newRow("FinalScore 440.0") << RankingColumnId::FinalScore << 440.0 << "440,0";
    QTest::newRow("FinalScore -12.25") << RankingColumnId::FinalScore << -12.25 << "-12,2";
    QTest::newRow("Accuracy 1400") << RankingColumnId::Accuracy << 1400.0 << "1400";
    QTest::newRow("Regularity 267") << RankingColumnId::Regularity << 267.0 << "267";
    QTest::newRow("Trial -15") << RankingColumnId::Trial << -15.0 << "-15";
}

void tst_ranking_page::value_format() {
    QFETCH(RankingColumnId, column);
    QFETCH(double, value);
    QFETCH(QString, text);
    RankingPage page;
    // A single row with team 5 always starts with "1 5 ", so whatever follows is the formatted
    // value.
    page.set_column(column, {{"5", value}});
    QCOMPARE(shown_rows(page.cols[column]), QStringList({"1 5 " + text}));
}

void tst_ranking_page::title_lookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("changed"); // empty: no list changes
    // The rows describe a lookup that accepts the title itself or the name with one capital
    // followed by small letters. "SPEED" becomes "Speed" and is found, but "cap" becomes "Cap" and
    // "finalscore" becomes "Finalscore", neither of which is a title.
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
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        page.set_column(title, {{"1", 1}, {"2", 2}});
    // A title read from outside (the results' JSON) names its column through its title.
    if (const std::optional<RankingColumnId> column = ranking_column_titled(name))
        page.set_column(*column, {{"9", 9}});
    // Checks every column, not just the one found, so a name that changed the wrong list or more
    // than one list fails as well. Untouched columns still have their two rows.
    for (const RankingColumnId title : RANKING_COLUMN_IDS) {
        const QStringList expected = ranking_column_title(title) == changed
                                         ? QStringList({"1 9 " + ranking_value_text(title, 9)})
                                         : QStringList({"1 1 " + ranking_value_text(title, 1),
                                                        "2 2 " + ranking_value_text(title, 2)});
        QCOMPARE(shown_rows(page.cols[title]), expected);
    }
}

void tst_ranking_page::rebuilds_replace_the_rows() {
    RankingPage page;
    QListView* list = page.cols[RankingColumnId::FinalScore];
    // Five rows are replaced by three, then seven, none and one. Shrinking would reveal rows left
    // over from before, growing would reveal rows not added, and positions must start from 1 after
    // each fill.
    page.set_column(RankingColumnId::FinalScore, numbered_rows(5, 0.25));
    page.set_column(RankingColumnId::FinalScore, {{"7", 118.75}, {"12", 1009.5}, {"31", 1520}});
    QCOMPARE(shown_rows(list), QStringList({"1 7 118,8", "2 12 1009,5", "3 31 1520,0"}));
    page.set_column(RankingColumnId::FinalScore, numbered_rows(7, -3));
    QCOMPARE(shown_rows(list), QStringList({"1 100 -3,0", "2 101 -2,0", "3 102 -1,0", "4 103 0,0",
                                            "5 104 1,0", "6 105 2,0", "7 106 3,0"}));
    page.set_column(RankingColumnId::FinalScore, {});
    QCOMPARE(row_count(list), 0);
    page.set_column(RankingColumnId::FinalScore, {{"3", 1.5}});
    QCOMPARE(shown_rows(list), QStringList({"1 3 1,5"}));
}

void tst_ranking_page::clear_all_empties_every_list() {
    RankingPage page;
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        page.set_column(title, numbered_rows(5));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.clear_all();
    for (const RankingColumnId title : RANKING_COLUMN_IDS) {
        QCOMPARE(row_count(page.cols[title]), 0);
        // The model being empty is not enough; the view must also have dropped the row it had laid
        // out at this point.
        QVERIFY(!page.cols[title]->indexAt(QPoint(5, 5)).isValid());
    }
    // Clearing lists that are already empty has to be harmless, and a single column filled
    // afterwards must not bring back rows in another.
    page.clear_all();
    page.set_column(RankingColumnId::CAP, numbered_rows(2, 10));
    QCOMPARE(shown_rows(page.cols[RankingColumnId::CAP]), QStringList({"1 100 10", "2 101 11"}));
    QCOMPARE(row_count(page.cols[RankingColumnId::Trial]), 0);
}

void tst_ranking_page::rebuild_shows_the_first_row_unselected() {
    RankingPage page;
    QListView* list = page.cols[RankingColumnId::CAP];
    page.set_column(RankingColumnId::CAP, numbered_rows(25));
    show_tall(page, list);
    list->setCurrentIndex(list->model()->index(12, 0));
    QVERIFY(!list->selectionModel()->selectedIndexes().isEmpty());
    list->scrollTo(list->model()->index(20, 0), QAbstractItemView::PositionAtTop);
    // Asks for more than 0 and not for 20: with more than ten rows in view, 25 rows cannot be
    // scrolled so far that row 20 is on top.
    QVERIFY(top_row(list) > 0);

    // A refill of the same length is the hard case, because the old scroll position, current row
    // and selection would all still fit the new rows. All three have to go.
    page.set_column(RankingColumnId::CAP, numbered_rows(25, 5));
    QCOMPARE(top_row(list), 0);
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(!list->currentIndex().isValid());
}

void tst_ranking_page::pager_pages_through_blocks_of_ten() {
    RankingPage page;
    QListView* list = page.cols[RankingColumnId::Regularity];
    page.set_column(RankingColumnId::Regularity, numbered_rows(25));
    show_tall(page, list);

    QTest::mouseClick(page.hdrs[RankingColumnId::Regularity], Qt::LeftButton);
    QVERIFY(page.pagers.contains(RankingColumnId::Regularity));
    const RankingPage::Pager& pager = page.pagers[RankingColumnId::Regularity];
    QVERIFY(pager.timer->isActive());
    // Milliseconds, so a block stays for 18 seconds. The test therefore calls the step itself and
    // uses the timer only at the end.
    QCOMPARE(pager.timer->interval(), 18000);
    QVERIFY(!pager.timer->isSingleShot());
    QCOMPARE(pager.size, 10);
    QCOMPARE(pager.page, 0);
    QCOMPARE(page.hdrs[RankingColumnId::Regularity]->property("active"), QVariant(true));
    QCOMPARE(top_row(list), 0);

    QList<int> tops;
    // 25 rows in blocks of ten start at 0, 10 and 20. The third step wraps to 0, and five steps go
    // past the wrap to show that the cycle repeats.
    for (int step = 0; step < 5; ++step) {
        page._pager_step(RankingColumnId::Regularity);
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
    QListView* list = page.cols[RankingColumnId::Trial];
    // Ten rows make exactly one block, the edge at which a step has to wrap onto the same block
    // instead of opening an empty second one.
    page.set_column(RankingColumnId::Trial, numbered_rows(10));
    show_tall(page, list);
    page._toggle_pager(RankingColumnId::Trial);
    QCOMPARE(page.hdrs[RankingColumnId::Trial]->property("active"), QVariant(true));
    for (int step = 0; step < 3; ++step) {
        page._pager_step(RankingColumnId::Trial);
        QCOMPARE(top_row(list), 0);
        QCOMPARE(page.pagers[RankingColumnId::Trial].page, 0);
    }
}

void tst_ranking_page::header_press_toggles_the_pager() {
    RankingPage page;
    // The two rules differ only in the property, so the header's colour tells whether its style
    // was applied anew. Setting a dynamic property alone does not make Qt evaluate the sheet
    // again.
    page.setStyleSheet(QStringLiteral("QLabel#rkHdr { color: #e6e6e6; }"
                                      "QLabel#rkHdr[active=\"true\"] { color: #1db954; }"));
    QListView* list = page.cols[RankingColumnId::Speed];
    QLabel* header = page.hdrs[RankingColumnId::Speed];
    page.set_column(RankingColumnId::Speed, numbered_rows(25));
    show_tall(page, list);
    // A colour set by a style sheet is put into the label's palette, which is why it can be read
    // there without grabbing an image.
    const auto colour = [&] { return header->palette().color(QPalette::WindowText).name(); };
    QCOMPARE(colour(), QStringLiteral("#e6e6e6"));

    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(colour(), QStringLiteral("#1db954"));
    page._pager_step(RankingColumnId::Speed);
    QCOMPARE(top_row(list), 10);

    // Any button toggles.
    QTest::mousePress(header, Qt::RightButton);
    QTest::mouseRelease(header, Qt::RightButton);
    // Switching off stops the timer but keeps the entry in pagers, which is why it can still be
    // looked up and the count is still 1 at the end of this test.
    QVERIFY(!page.pagers[RankingColumnId::Speed].timer->isActive());
    QCOMPARE(header->property("active"), QVariant(false));
    QCOMPARE(colour(), QStringLiteral("#e6e6e6"));
    QCOMPARE(top_row(list), 10);

    // Switched on again: from the first block, the list stays until the first step.
    QTest::mouseClick(header, Qt::LeftButton);
    QVERIFY(page.pagers[RankingColumnId::Speed].timer->isActive());
    QCOMPARE(page.pagers[RankingColumnId::Speed].page, 0);
    QCOMPARE(colour(), QStringLiteral("#1db954"));
    QCOMPARE(top_row(list), 10);
    // The page restarts at 0 while the list still shows the block at 10. The first step goes to
    // page 1, which is that same block, so nothing moves until the second step brings 20.
    page._pager_step(RankingColumnId::Speed);
    QCOMPARE(top_row(list), 10);
    page._pager_step(RankingColumnId::Speed);
    QCOMPARE(top_row(list), 20);

    // Other columns are not paged.
    QCOMPARE(page.pagers.size(), 1);
    QCOMPARE(page.hdrs[RankingColumnId::Trial]->property("active"), QVariant(false));
}

void tst_ranking_page::clear_all_keeps_the_pager_running() {
    RankingPage page;
    QListView* list = page.cols[RankingColumnId::Trial];
    page.set_column(RankingColumnId::Trial, numbered_rows(25));
    show_tall(page, list);
    page._toggle_pager(RankingColumnId::Trial);
    page._pager_step(RankingColumnId::Trial);
    QCOMPARE(top_row(list), 10);

    page.clear_all();
    for (const RankingColumnId title : RANKING_COLUMN_IDS)
        QCOMPARE(row_count(page.cols[title]), 0);
    QVERIFY(page.pagers[RankingColumnId::Trial].timer->isActive());
    QCOMPARE(page.hdrs[RankingColumnId::Trial]->property("active"), QVariant(true));
    // A step on an empty column, as happens when the timer fires between clearing and refilling,
    // has to pass without creating rows or failing.
    page._pager_step(RankingColumnId::Trial);
    QCOMPARE(row_count(list), 0);

    page.set_column(RankingColumnId::Trial, numbered_rows(25));
    // The refill starts the pager at its first block, although one step was made before the clear
    // and one while the list was empty.
    QCOMPARE(page.pagers[RankingColumnId::Trial].page, 0);
    QCOMPARE(top_row(list), 0);
    page._pager_step(RankingColumnId::Trial);
    QCOMPARE(top_row(list), 10);
}

void tst_ranking_page::rebuild_while_paging_shows_the_first_block() {
    RankingPage page;
    QListView* list = page.cols[RankingColumnId::FinalScore];
    page.set_column(RankingColumnId::FinalScore, numbered_rows(25));
    show_tall(page, list);
    page._toggle_pager(RankingColumnId::FinalScore);
    page._pager_step(RankingColumnId::FinalScore);
    page._pager_step(RankingColumnId::FinalScore);
    QCOMPARE(top_row(list), 20);

    // Differs from update_column, which keeps the block in view: set_column takes the running
    // pager back to page 0 without stopping it, so the next step leads to 10.
    page.set_column(RankingColumnId::FinalScore, numbered_rows(25, 1));
    QCOMPARE(page.pagers[RankingColumnId::FinalScore].page, 0);
    QCOMPARE(top_row(list), 0);
    QVERIFY(page.pagers[RankingColumnId::FinalScore].timer->isActive());
    page._pager_step(RankingColumnId::FinalScore);
    QCOMPARE(top_row(list), 10);
}

// A step of a column whose pager was never switched on makes no pager.
void tst_ranking_page::pager_of_an_unknown_column() {
    RankingPage page;
    page.set_column(RankingColumnId::Trial, numbered_rows(25));
    page._pager_step(RankingColumnId::Trial);
    // Asked with isEmpty and not by looking the column up, because a lookup with [] could itself
    // add the entry whose absence is being tested.
    QVERIFY(page.pagers.isEmpty());
    QCOMPARE(top_row(page.cols[RankingColumnId::Trial]), 0);
}

// The macro and the moc include have to follow the class definition. The tests defined below still
// run, because the moc code needs just their declarations and the linker finds their bodies.
TQ_TEST_MAIN(tst_ranking_page)
#include "tst_ranking_page.moc"

void tst_ranking_page::lists_show_whole_rows_only() {
    // A new page for each size, so each height is settled from the start and not from the height
    // of the size before.
    for (const QSize& size : {QSize(1920, 1080), QSize(1920, 1000), QSize(1366, 700)}) {
        RankingPage page;
        page.set_column(RankingColumnId::CAP, numbered_rows(40));
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QListView* list = page.cols[RankingColumnId::CAP];
        const int row_height = row_rect(list, 0).height();
        QVERIFY(row_height > 0);
        // The height left over after whole rows must be nothing: with rows 50 high, a viewport of
        // 500 passes and one of 520 does not. It is retried since the list may take its final
        // height a few events after being shown.
        QTRY_COMPARE(list->viewport()->height() % row_height, 0);
        const int whole = list->viewport()->height() / row_height;
        QVERIFY(whole > 3);
        QCOMPARE(rows_in_view(list).size(), whole);
        // Nothing of the next row shows under the last one.
        QCOMPARE(list->indexAt(QPoint(2, list->viewport()->height() - 1)).row(), whole - 1);
    }
}

void tst_ranking_page::pager_last_block_starts_at_its_first_row() {
    RankingPage page;
    page.set_column(RankingColumnId::Regularity, numbered_rows(25));
    page.resize(1920, 1080);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QListView* list = page.cols[RankingColumnId::Regularity];
    // The list holds more than ten rows, so the last block cannot be scrolled to the top.
    QVERIFY(list->viewport()->height() / row_rect(list, 0).height() > 10);
    page._toggle_pager(RankingColumnId::Regularity);
    QList<int> tops{top_row(list)};
    for (int step = 0; step < 4; ++step) {
        page._pager_step(RankingColumnId::Regularity);
        // Events are run after each step so that top_row sees the view as laid out, not a layout
        // still pending.
        QApplication::processEvents();
        tops << top_row(list);
    }
    QCOMPARE(tops, QList<int>({0, 10, 20, 0, 10}));
    page._pager_step(RankingColumnId::Regularity);
    QApplication::processEvents();
    // The last block has five rows though the list has room for more than ten. Exactly these five
    // may show, without rows of the block before to fill the space.
    QCOMPARE(rows_in_view(list), QList<int>({20, 21, 22, 23, 24}));
    // A rebuild shows the first block again, all rows back.
    page.set_column(RankingColumnId::Regularity, numbered_rows(25));
    QApplication::processEvents();
    QCOMPARE(top_row(list), 0);
    QCOMPARE(rows_in_view(list).first(), 0);
}

void tst_ranking_page::long_team_numbers_never_hide_a_value() {
    RankingColumn rows = numbered_rows(20);
    // Inserted at index 3, which the loop below treats apart: it is the one row with both an
    // overlong team and a wide negative value.
    rows.insert(rows.begin() + 3, RankingRow{QString(40, u'9'), -12345.25});
    for (const QSize& size : {QSize(1920, 1080), QSize(1920, 900)}) {
        RankingPage page;
        for (const RankingColumnId title : RANKING_COLUMN_IDS)
            page.set_column(title, rows);
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (const RankingColumnId title : RANKING_COLUMN_IDS) {
            QListView* list = page.cols[title];
            auto* delegate = static_cast<RankingRowDelegate*>(list->itemDelegate());
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.widget = list;
            for (int row = 0; row < 8; ++row) {
                option.rect = row_rect(list, row);
                const QModelIndex index = list->model()->index(row, 0);
                const RankingRowDelegate::Placement at = delegate->place(option, index);
                const QString value = list->model()->index(row, 2).data().toString();
                // The width needed is measured with the full 24 point font, so a value box sized
                // for a smaller font fails here.
                const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 24));
                const QString name = ranking_column_title(title);
                QVERIFY2(at.value.width() >= metrics.horizontalAdvance(value),
                         qPrintable(name + ": " + value));
                QVERIFY2(at.row.contains(at.value), qPrintable(name));
                // right() is the last pixel inside the team's box, so strictly less means that the
                // two boxes share no pixel.
                QVERIFY2(at.team.right() < at.value.left(), qPrintable(name));
                if (row == 3) {
                    QVERIFY(at.team_text.endsWith(QChar(0x2026)));
                    QVERIFY(at.team_text.size() < 40);
                } else {
                    QCOMPARE(at.team_text, list->model()->index(row, 1).data().toString());
                }
            }
        }
    }
}

void tst_ranking_page::pager_moves_by_the_rows_that_fit_data() {
    QTest::addColumn<int>("fitting");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<QStringList>("labels");
    // The number of blocks is the row count divided by the block size, rounded up: 25 rows by 8
    // give 4, the last with a single row. The final entry of tops and labels is the step that
    // wraps to the first block. With 12 fitting, the limit of ten applies and the result equals
    // that of 10. A single block leaves the label empty.
    QTest::newRow("8 fit, 25 rows")
        << 8 << 25 << QList<int>{0, 8, 16, 24, 0} << QStringList{"1/4", "2/4", "3/4", "4/4", "1/4"};
    QTest::newRow("9 fit, 25 rows")
        << 9 << 25 << QList<int>{0, 9, 18, 0} << QStringList{"1/3", "2/3", "3/3", "1/3"};
    QTest::newRow("10 fit, 25 rows")
        << 10 << 25 << QList<int>{0, 10, 20, 0} << QStringList{"1/3", "2/3", "3/3", "1/3"};
    QTest::newRow("12 fit, 25 rows")
        << 12 << 25 << QList<int>{0, 10, 20, 0} << QStringList{"1/3", "2/3", "3/3", "1/3"};
    QTest::newRow("8 fit, 8 rows") << 8 << 8 << QList<int>{0, 0} << QStringList{"", ""};
}

// A step moves as many rows as the list shows whole, ten at most: every place shows in each
// cycle, and the label under the list tells the block.
void tst_ranking_page::pager_moves_by_the_rows_that_fit() {
    QFETCH(int, fitting);
    QFETCH(int, count);
    QFETCH(QList<int>, tops);
    QFETCH(QStringList, labels);
    RankingPage page;
    QListView* list = page.cols[RankingColumnId::Accuracy];
    QLabel* label = page.page_labels[RankingColumnId::Accuracy];
    page.set_column(RankingColumnId::Accuracy, numbered_rows(count));
    show_rows(page, list, fitting);
    // Taken while the label is empty, because its height must not change with its text. A label
    // that grew on the first block would take height from the list and so change how many rows
    // fit.
    const int label_height = label->height();
    QVERIFY(label_height > 0);
    QCOMPARE(label->text(), QString());
    page._toggle_pager(RankingColumnId::Accuracy);
    QList<int> seen_tops;
    QStringList seen_labels;
    QList<int> shown(count, 0);
    for (int step = 0; step < tops.size(); ++step) {
        if (step > 0)
            page._pager_step(RankingColumnId::Accuracy);
        QApplication::processEvents();
        seen_tops << top_row(list);
        seen_labels << label->text();
        const QList<int> in_view = rows_in_view(list);
        // The wrapped last step is left out, as it would count the first block twice. Within a
        // step, just the rows of the block count: with 12 fitting, rows 0 to 11 are in view but
        // the block is 0 to 9, and rows 10 and 11 belong to the next one. The last block may have
        // fewer rows in view than the block size.
        if (step < tops.size() - 1)
            for (int row = 0; row < std::min<int>(pager_rows(fitting), in_view.size()); ++row)
                ++shown[in_view[row]];
    }
    QCOMPARE(seen_tops, tops);
    QCOMPARE(seen_labels, labels);
    // Each place once per cycle.
    QCOMPARE(shown, QList<int>(count, 1));
    // The label's room stays whether it shows a block or not; off, it is empty.
    QCOMPARE(label->height(), label_height);
    page._toggle_pager(RankingColumnId::Accuracy);
    QCOMPARE(label->text(), QString());
    QCOMPARE(label->height(), label_height);
    QCOMPARE(page.page_labels[RankingColumnId::FinalScore]->text(), QString());
}

// A change of the event while the page is shown keeps a running pager's block; a column not
// paged shows its first rows.
void tst_ranking_page::update_keeps_the_block_in_view() {
    RankingPage page;
    QListView* list = page.cols[RankingColumnId::Speed];
    page.set_column(RankingColumnId::Speed, numbered_rows(25));
    page.set_column(RankingColumnId::CAP, numbered_rows(25));
    show_rows(page, list, 8);
    page._toggle_pager(RankingColumnId::Speed);
    page._pager_step(RankingColumnId::Speed);
    page._pager_step(RankingColumnId::Speed);
    QCOMPARE(top_row(list), 16);
    QCOMPARE(page.page_labels[RankingColumnId::Speed]->text(), QStringLiteral("3/4"));

    // 26 rows in blocks of 8 still make 4 blocks, so both the block at 16 and the label stay
    // valid. The values start from 1 this time, so row 16 shows 17 where it showed 16 before,
    // which tells that the new rows arrived.
    page.update_column(RankingColumnId::Speed, numbered_rows(26, 1));
    page.update_column(RankingColumnId::CAP, numbered_rows(26, 1));
    QApplication::processEvents();
    QCOMPARE(row_count(list), 26);
    QCOMPARE(top_row(list), 16);
    QCOMPARE(tq::test::ranking_row(list, 16), QStringList({"17", "116", "17"}));
    QCOMPARE(page.page_labels[RankingColumnId::Speed]->text(), QStringLiteral("3/4"));
    QCOMPARE(top_row(page.cols[RankingColumnId::CAP]), 0);
    page._pager_step(RankingColumnId::Speed);
    QCOMPARE(top_row(list), 24);

    // A shorter column: its last block.
    page.update_column(RankingColumnId::Speed, numbered_rows(12));
    QApplication::processEvents();
    QCOMPARE(page.page_labels[RankingColumnId::Speed]->text(), QStringLiteral("2/2"));
    QCOMPARE(top_row(list), 8);
    // Entering the tab again (set_column) shows the first block.
    page.set_column(RankingColumnId::Speed, numbered_rows(12));
    QCOMPARE(top_row(list), 0);
    QCOMPARE(page.page_labels[RankingColumnId::Speed]->text(), QStringLiteral("1/2"));
}

// A column too narrow for its widest row at the look's size draws all its rows smaller, by
// one factor, found again when its rows or its width change; only a longer team text is cut.
void tst_ranking_page::narrow_columns_draw_their_rows_smaller() {
    RankingModel model(RankingColumnId::FinalScore);
    // The first row has the widest value and decides the factor for all. The third has a team too
    // long to fit at any size, and the others would fit without shrinking, so a factor found per
    // row would show as a difference between rows.
    model.set_rows({{"959", 173398.75}, {"7", -18000.0}, {QString(40, u'9'), 12.5}, {"12", 0}});
    QWidget window;
    window.setObjectName(QStringLiteral("root"));
    window.setStyleSheet(station_style_sheet());
    QListView* list = make_ranking_list(&model, 1.0, &window);
    auto* delegate = static_cast<RankingRowDelegate*>(list->itemDelegate());
    // Asks the delegate for the placement of every row without painting, so the state can be read
    // again after each change of width or rows.
    const auto placements = [&] {
        QList<RankingRowDelegate::Placement> all;
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        for (int row = 0; row < model.rowCount(); ++row) {
            option.rect = row_rect(list, row);
            all << delegate->place(option, model.index(row, 0));
        }
        return all;
    };
    const auto check_whole = [&](const QList<RankingRowDelegate::Placement>& all) {
        for (int row = 0; row < all.size(); ++row) {
            const RankingRowDelegate::Placement& at = all[row];
            // Compared with row 0, since the column has one factor and rows of different size next
            // to each other would break its look.
            QCOMPARE(at.factor, all[0].factor);
            QCOMPARE(at.position_text, QString::number(row + 1));
            QCOMPARE(at.value_text, model.text(row, 2));
            // Each text is measured in the font the placement chose for it, not at the look's
            // size, so the box has to fit what is really drawn there.
            QVERIFY(QFontMetrics(at.position_font).horizontalAdvance(at.position_text) <=
                    at.position.width());
            QVERIFY(QFontMetrics(at.value_font).horizontalAdvance(at.value_text) <=
                    at.value.width());
            QVERIFY(QFontMetrics(at.team_font).horizontalAdvance(at.team_text) <= at.team.width());
            QVERIFY(at.team.right() < at.value.left());
            QVERIFY(at.row.contains(at.value));
            if (row == 2) {
                QVERIFY(at.team_text.endsWith(QChar(0x2026)));
            } else {
                QCOMPARE(at.team_text, model.text(row, 1));
            }
        }
    };
    window.resize(230, 400);
    // The window has no layout, so the list keeps the geometry set here until the test changes it.
    list->setGeometry(0, 0, 230, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<RankingRowDelegate::Placement> narrow = placements();
    QVERIFY2(narrow[0].factor < 1.0 && narrow[0].factor >= 0.5,
             qPrintable(QString::number(narrow[0].factor)));
    QCOMPARE(narrow[0].value_font.pointSizeF(), 24 * narrow[0].factor);
    check_whole(narrow);
    // The rows keep their height.
    const int height = row_rect(list, 0).height();

    // Wider: the look's size again.
    list->setGeometry(0, 0, 600, 400);
    QApplication::processEvents();
    QCOMPARE(placements()[0].factor, 1.0);
    check_whole(placements());

    // Narrow again with shorter values: the look's size.
    list->setGeometry(0, 0, 230, 400);
    // The width is the one that needed shrinking before; only the values are shorter. A factor
    // kept from the earlier rows would fail here. The long team stays and shows that a team which
    // gets cut does not force the column to shrink.
    model.set_rows({{"959", 1.0}, {"7", -1.0}, {QString(40, u'9'), 12.5}, {"12", 0}});
    QApplication::processEvents();
    QCOMPARE(placements()[0].factor, 1.0);
    QCOMPARE(row_rect(list, 0).height(), height);

    // Too narrow for anything: never under half the size, the value still whole.
    list->setGeometry(0, 0, 120, 400);
    model.set_rows({{"959", 173398.75}});
    QApplication::processEvents();
    // A row is as wide as the list, never wider.
    QCOMPARE(row_rect(list, 0).width(), list->viewport()->width());
    // The factor stops at its lower limit however little room there is, so the rows do not shrink
    // until they are unreadable.
    QCOMPARE(placements()[0].factor, RankingRowDelegate::MIN_FACTOR);
}
