#include "ranking/ranking_page.h"

#include "app/widget_helpers.h"
#include "ranking/paging.h"
#include "ranking/ranking_delegate.h"
#include "ranking/ranking_model.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int PAGER_INTERVAL_MS = 18000;

QString capitalised(const QString& name) {
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// Runs `on_resize` after each resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QWidget* watched, std::function<void()> on_resize)
        : QObject(watched), _on_resize(std::move(on_resize)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            _on_resize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _on_resize;
};

// The list's height held to whole rows: the rows that fit the room its column leaves under the
// header, and the frame. The room left over stays empty below the list.
void fit_whole_rows(QWidget* wrapper, QLabel* header, QListView* list) {
    const int row_height =
        list->model() && list->model()->rowCount() > 0 ? list->sizeHintForRow(0) : 0;
    if (row_height <= 0) {
        list->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const QLayout* column = wrapper->layout();
    const QMargins margins = column->contentsMargins();
    const int room =
        wrapper->height() - margins.top() - margins.bottom() - header->height() - column->spacing();
    const int frame = 2 * list->frameWidth();
    const int rows = std::max(1, whole_rows(room - frame, row_height));
    list->setMaximumHeight(rows * row_height + frame);
}

} // namespace

RankingHeaderLabel::RankingHeaderLabel(const QString& title, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(title);
}

void RankingHeaderLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

RankingPage::RankingPage(QWidget* parent) : QWidget(parent) {
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(24, 24, 24, 24);
    columns->setSpacing(16);
    for (const QString& title : ranking_titles()) {
        auto* wrapper = new QWidget(this);
        auto* column = new QVBoxLayout(wrapper);
        column->setSpacing(8);

        auto* header = new RankingHeaderLabel(title, wrapper);
        header->setObjectName(QStringLiteral("rkHdr"));
        header->setAlignment(Qt::AlignCenter);
        header->setProperty("active", false);
        header->setCursor(Qt::PointingHandCursor);
        connect(header, &RankingHeaderLabel::pressed, this,
                [this, title] { _toggle_pager(title); });

        auto* model = new RankingModel(title, this);
        QListView* list = make_ranking_list(model, 1.0, wrapper);

        column->addWidget(header);
        column->addWidget(list, 1);
        column->addStretch(0); // takes what is left under the last whole row
        const auto fit = [wrapper, header, list] { fit_whole_rows(wrapper, header, list); };
        new ResizeWatcher(wrapper, fit);
        connect(model, &QAbstractItemModel::modelReset, list, fit);
        columns->addWidget(wrapper, title == QLatin1String("FinalScore") ? 11 : 10);
        cols.insert(title, list);
        hdrs.insert(title, header);
        models.insert(title, model);
    }
}

void RankingPage::set_column(const QString& name, const RankingColumn& rows) {
    QString title = name;
    RankingModel* model = models.value(title);
    if (!model) {
        title = capitalised(name);
        model = models.value(title);
    }
    QListView* list = cols.value(title);
    if (!model || !list)
        return;
    ++_revision;
    model->set_rows(rows);
    _show_from_top(title);
}

void RankingPage::clear_all() {
    ++_revision;
    for (RankingModel* model : std::as_const(models))
        model->clear();
}

void RankingPage::show_from_top() {
    for (auto list = cols.cbegin(); list != cols.cend(); ++list) {
        // A pager hides rows above its block; a reset of the view shows them all again, as a
        // refill of its model does.
        if (pagers.contains(list.key()))
            list.value()->reset();
        _show_from_top(list.key());
    }
}

void RankingPage::_show_from_top(const QString& title) {
    QListView* list = cols.value(title);
    const RankingModel* model = models.value(title);
    if (!list || !model)
        return;
    // As after refilling an emptied list: nothing selected, the first row at the top.
    list->selectionModel()->clear();
    list->scrollToTop();

    const auto pager = pagers.find(title);
    if (pager != pagers.end()) {
        pager->page = 0;
        if (pager->timer->isActive() && model->rowCount() > 0)
            list->scrollTo(model->index(0, 0), QAbstractItemView::PositionAtTop);
    }
}

void RankingPage::_toggle_pager(const QString& name) {
    QLabel* header = hdrs.value(name);
    if (!cols.value(name) || !header)
        return;
    auto pager = pagers.find(name);
    if (pager == pagers.end()) {
        Pager created;
        created.timer = new QTimer(this);
        created.timer->setInterval(PAGER_INTERVAL_MS);
        connect(created.timer, &QTimer::timeout, this, [this, name] { _pager_step(name); });
        pager = pagers.insert(name, created);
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
    repolish(header);
}

void RankingPage::_pager_step(const QString& name) {
    QListView* list = cols.value(name);
    const auto pager = pagers.find(name);
    if (!list || !list->model() || pager == pagers.end())
        return;
    const int count = list->model()->rowCount();
    if (count <= pager->size || pager->size <= 0)
        return;
    const int shown_first = row_block(count, pager->size, pager->page).first;
    const RowBlock block = row_block(count, pager->size, pager->page + 1);
    pager->page = block.block;
    // The rows above the block are hidden, so that even a last block shorter than the list
    // starts at the top. Only the rows between the two blocks change.
    for (int row = std::min(shown_first, block.first); row < std::max(shown_first, block.first);
         ++row)
        list->setRowHidden(row, row < block.first);
    list->scrollToTop();
}
