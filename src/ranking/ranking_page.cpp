/*
 * Builds the ranking page, one header, list and block label per column, and turns a long column
 * over block by block while its pager runs. New rows reach a model, whose reset makes the list fit
 * its height to whole rows and refresh its label. A pager pages by hiding the rows above its
 * block, so whatever moves the list must know which rows are hidden at that moment. The revision
 * counter rises with each fill or clear, which lets a caller tell whether the page still holds
 * what it last put there.
 */
#include "ranking/ranking_page.h"

#include "ranking/paging.h"
#include "ranking/ranking_delegate.h"
#include "ranking/ranking_model.h"
#include "ui/widget_helpers.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Each block stays up for 18 seconds.
constexpr int PAGER_INTERVAL_MS = 18000;

// Runs `on_resize` after each resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    // The watched widget is also the parent, so the watcher needs no other owner and goes when the
    // widget does.
    ResizeWatcher(QWidget* watched, std::function<void()> on_resize)
        : QObject(watched), _on_resize(std::move(on_resize)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            _on_resize();
        // The base filter returns false, so the resize still reaches the widget itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _on_resize;
};

// The list's height held to whole rows: the rows that fit the room its column leaves between
// the header and the block label, and the frame. The room left over stays empty below.
void fit_whole_rows(QWidget* wrapper, QLabel* header, QListView* list, QLabel* page_label) {
    const int row_height =
        list->model() && list->model()->rowCount() > 0 ? list->sizeHintForRow(0) : 0;
    // With no row to measure, the cap from an earlier fill is lifted and the list may take the
    // whole room.
    if (row_height <= 0) {
        list->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const QLayout* column = wrapper->layout();
    const QMargins margins = column->contentsMargins();
    // Two gaps are counted, header to list and list to label. The label's size hint is used rather
    // than its height because PageLabel keeps that hint the same height with or without text.
    const int room = wrapper->height() - margins.top() - margins.bottom() - header->height() -
                     page_label->sizeHint().height() - 2 * column->spacing();
    const int frame = 2 * list->frameWidth();
    const int rows = std::max(1, whole_rows(room - frame, row_height));
    // The frame is added back because the maximum covers the whole widget: 8 rows of 58 with a
    // frame of 1 on each side give 8 * 58 + 2 = 466.
    list->setMaximumHeight(rows * row_height + frame);
}

// The block label under a list: as high as a line of its text even while empty, so that the
// list above it never moves.
class PageLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override {
        return {QLabel::sizeHint().width(),
                fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

RankingHeaderLabel::RankingHeaderLabel(const QString& title, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(title);
}

// Any mouse button counts as a press. Accepting the event keeps it from going on to the parent
// widget.
void RankingHeaderLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

RankingPage::RankingPage(QWidget* parent) : QWidget(parent) {
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(24, 24, 24, 24);
    columns->setSpacing(16);
    for (const RankingColumnId id : RANKING_COLUMN_IDS) {
        const QString title = ranking_column_title(id);
        auto* wrapper = new QWidget(this);
        auto* column = new QVBoxLayout(wrapper);
        column->setSpacing(8);

        auto* header = new RankingHeaderLabel(title, wrapper);
        header->setObjectName(QStringLiteral("rkHdr"));
        header->setAlignment(Qt::AlignCenter);
        // A dynamic property that style sheets can select on; _toggle_pager changes it and
        // polishes the header again.
        header->setProperty("active", false);
        header->setCursor(Qt::PointingHandCursor);
        connect(header, &RankingHeaderLabel::pressed, this, [this, id] { _toggle_pager(id); });

        auto* model = new RankingModel(id, this);
        QListView* list = make_ranking_list(model, 1.0, wrapper);

        auto* page_label = new PageLabel(wrapper);
        page_label->setObjectName(QStringLiteral("rkPage"));
        page_label->setProperty("column", title);
        page_label->setTextFormat(Qt::PlainText);
        page_label->setAlignment(Qt::AlignCenter);

        column->addWidget(header);
        column->addWidget(list, 1);
        column->addWidget(page_label);
        column->addStretch(0); // takes what is left under the last whole row
        const auto fit = [this, id, wrapper, header, list, page_label] {
            fit_whole_rows(wrapper, header, list, page_label);
            _show_page_label(id);
        };
        new ResizeWatcher(wrapper, fit);
        // The list can change height while the wrapper does not, for instance when its cap
        // changes, and the number of blocks follows the list's height.
        new ResizeWatcher(list, [this, id] { _show_page_label(id); });
        // Connected after make_ranking_list has given the list its model, so the view's own
        // handling of a reset runs before the fit measures its rows.
        connect(model, &QAbstractItemModel::modelReset, list, fit);
        connect(list->itemDelegate(), &QAbstractItemDelegate::sizeHintChanged, list, fit);
        // Stretch factors: the final score column gets 11 parts of the width for every 10 of
        // another column.
        columns->addWidget(wrapper, id == RankingColumnId::FinalScore ? 11 : 10);
        cols.insert(id, list);
        hdrs.insert(id, header);
        page_labels.insert(id, page_label);
        models.insert(id, model);
    }
}

void RankingPage::set_row_scale(double scale) {
    // The cast holds because make_ranking_list gives each of these lists a RankingRowDelegate.
    for (QListView* list : std::as_const(cols))
        static_cast<RankingRowDelegate*>(list->itemDelegate())->set_scale(scale);
}

void RankingPage::set_column(RankingColumnId column, const RankingColumn& rows) {
    RankingModel* model = models.value(column);
    if (!model || !cols.value(column))
        return;
    ++_revision;
    model->set_rows(rows);
    _show_from_top(column);
    _show_page_label(column);
}

// Keeps a running pager at its block when the rows change. A column without a running pager goes
// through set_column and starts from the top; either way the revision rises once.
void RankingPage::update_column(RankingColumnId column, const RankingColumn& rows) {
    RankingModel* model = models.value(column);
    const auto pager = pagers.find(column);
    if (!model || pager == pagers.end() || !pager->timer->isActive()) {
        set_column(column, rows);
        return;
    }
    ++_revision;
    model->set_rows(rows);
    // The refilled list shows all its rows from the top; the block comes back over them.
    const int blocks = row_block(model->rowCount(), _step_rows(column), 0).blocks;
    // If the pager was at index 4 and the new rows make only three blocks, min(4, 2) brings it to
    // the last one.
    _show_block(column, 0, std::min(pager->page, blocks - 1));
}

void RankingPage::clear_all() {
    ++_revision;
    for (RankingModel* model : std::as_const(models))
        model->clear();
    // A model that was already empty sends no reset, so the labels are refreshed here for each
    // column.
    for (auto label = page_labels.cbegin(); label != page_labels.cend(); ++label)
        _show_page_label(label.key());
}

// Moves the lists without touching the models or the revision, so a caller's record of the page
// stays valid.
void RankingPage::show_from_top() {
    for (auto list = cols.cbegin(); list != cols.cend(); ++list) {
        // A pager hides rows above its block; a reset of the view shows them all again, as a
        // refill of its model does.
        if (pagers.contains(list.key()))
            list.value()->reset();
        _show_from_top(list.key());
    }
}

// Does not unhide rows itself. Callers must have reset the view first, as set_column does through
// the model and show_from_top does directly.
void RankingPage::_show_from_top(RankingColumnId column) {
    QListView* list = cols.value(column);
    const RankingModel* model = models.value(column);
    if (!list || !model)
        return;
    // As after refilling an emptied list: nothing selected, the first row at the top.
    list->selectionModel()->clear();
    list->scrollToTop();

    const auto pager = pagers.find(column);
    if (pager != pagers.end()) {
        pager->page = 0;
        if (pager->timer->isActive() && model->rowCount() > 0)
            list->scrollTo(model->index(0, 0), QAbstractItemView::PositionAtTop);
    }
    _show_page_label(column);
}

void RankingPage::_toggle_pager(RankingColumnId column) {
    QLabel* header = hdrs.value(column);
    if (!cols.value(column) || !header)
        return;
    auto pager = pagers.find(column);
    // The pager is made at the first press and then kept, so an entry in pagers does not mean that
    // it runs; ask its timer.
    if (pager == pagers.end()) {
        Pager created;
        created.timer = new QTimer(this);
        created.timer->setInterval(PAGER_INTERVAL_MS);
        connect(created.timer, &QTimer::timeout, this, [this, column] { _pager_step(column); });
        pager = pagers.insert(column, created);
    }
    if (pager->timer->isActive()) {
        pager->timer->stop();
        header->setProperty("active", false);
    } else {
        // The first step comes one interval later; the list stays where it is.
        pager->page = 0;
        pager->timer->start();
        header->setProperty("active", true);
    }
    // Qt does not apply style sheet rules again by itself when a dynamic property changes.
    repolish(header);
    _show_page_label(column);
}

int RankingPage::_step_rows(RankingColumnId column) const {
    const QListView* list = cols.value(column);
    if (!list || !list->model() || list->model()->rowCount() == 0)
        return pager_rows(0);
    // Row 0 stands for every row because the list has uniform item sizes.
    return pager_rows(whole_rows(list->viewport()->height(), list->sizeHintForRow(0)));
}

// `shown_first` must be the first row not hidden now, since only rows between it and the new
// block's first are switched. Going from 0 to 8 hides rows 0 to 7; going back from 16 to 0 shows
// rows 0 to 15.
void RankingPage::_show_block(RankingColumnId column, int shown_first, int page) {
    QListView* list = cols.value(column);
    const auto pager = pagers.find(column);
    if (!list || !list->model() || pager == pagers.end())
        return;
    const int count = list->model()->rowCount();
    // Kept so that the next step can work out where this block began.
    pager->size = _step_rows(column);
    const RowBlock block = row_block(count, pager->size, page);
    // Takes the index row_block settled on, which need not be the page asked for.
    pager->page = block.block;
    // The rows above the block are hidden, so that even a last block shorter than the list
    // starts at the top. Only the rows between the two blocks change.
    for (int row = std::min(shown_first, block.first); row < std::max(shown_first, block.first);
         ++row)
        list->setRowHidden(row, row < block.first);
    list->scrollToTop();
    _show_page_label(column);
}

// The label has text only while the column's pager runs; otherwise it is emptied.
void RankingPage::_show_page_label(RankingColumnId column) {
    QLabel* label = page_labels.value(column);
    const QListView* list = cols.value(column);
    if (!label || !list)
        return;
    const auto pager = pagers.constFind(column);
    QString text;
    if (pager != pagers.cend() && pager->timer->isActive() && list->model())
        text = block_label(row_block(list->model()->rowCount(), _step_rows(column), pager->page));
    if (label->text() != text)
        label->setText(text);
}

void RankingPage::_pager_step(RankingColumnId column) {
    QListView* list = cols.value(column);
    const auto pager = pagers.find(column);
    if (!list || !list->model() || pager == pagers.end())
        return;
    const int count = list->model()->rowCount();
    const int size = _step_rows(column);
    // All rows fit in one block, so nothing moves, but the timer runs on and a later fill with
    // more rows is paged.
    if (count <= size)
        return;
    // Uses the size stored when the block was shown, not the current one. If the list has since
    // grown from 8 to 10 rows, the second block on screen still begins at row 8, and the hidden
    // rows must be counted from there.
    const int shown_first = row_block(count, pager->size, pager->page).first;
    _show_block(column, shown_first, pager->page + 1);
}
