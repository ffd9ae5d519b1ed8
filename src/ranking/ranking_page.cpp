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

// The list's height held to whole rows: the rows that fit the room its column leaves between
// the header and the block label, and the frame. The room left over stays empty below.
void fit_whole_rows(QWidget* wrapper, QLabel* header, QListView* list, QLabel* page_label) {
    const int row_height =
        list->model() && list->model()->rowCount() > 0 ? list->sizeHintForRow(0) : 0;
    if (row_height <= 0) {
        list->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const QLayout* column = wrapper->layout();
    const QMargins margins = column->contentsMargins();
    const int room = wrapper->height() - margins.top() - margins.bottom() - header->height() -
                     page_label->sizeHint().height() - 2 * column->spacing();
    const int frame = 2 * list->frameWidth();
    const int rows = std::max(1, whole_rows(room - frame, row_height));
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

        auto* page_label = new PageLabel(wrapper);
        page_label->setObjectName(QStringLiteral("rkPage"));
        page_label->setProperty("column", title);
        page_label->setTextFormat(Qt::PlainText);
        page_label->setAlignment(Qt::AlignCenter);

        column->addWidget(header);
        column->addWidget(list, 1);
        column->addWidget(page_label);
        column->addStretch(0); // takes what is left under the last whole row
        const auto fit = [this, title, wrapper, header, list, page_label] {
            fit_whole_rows(wrapper, header, list, page_label);
            _show_page_label(title);
        };
        new ResizeWatcher(wrapper, fit);
        new ResizeWatcher(list, [this, title] { _show_page_label(title); });
        connect(model, &QAbstractItemModel::modelReset, list, fit);
        connect(list->itemDelegate(), &QAbstractItemDelegate::sizeHintChanged, list, fit);
        columns->addWidget(wrapper, title == QLatin1String("FinalScore") ? 11 : 10);
        cols.insert(title, list);
        hdrs.insert(title, header);
        page_labels.insert(title, page_label);
        models.insert(title, model);
    }
}

void RankingPage::set_row_scale(double scale) {
    for (QListView* list : std::as_const(cols))
        static_cast<RankingRowDelegate*>(list->itemDelegate())->set_scale(scale);
}

QString RankingPage::_title_of(const QString& name) const {
    if (models.contains(name))
        return name;
    const QString title = capitalised(name);
    return models.contains(title) ? title : QString();
}

void RankingPage::set_column(const QString& name, const RankingColumn& rows) {
    const QString title = _title_of(name);
    RankingModel* model = models.value(title);
    if (!model || !cols.value(title))
        return;
    ++_revision;
    model->set_rows(rows);
    _show_from_top(title);
    _show_page_label(title);
}

void RankingPage::update_column(const QString& name, const RankingColumn& rows) {
    const QString title = _title_of(name);
    RankingModel* model = models.value(title);
    const auto pager = pagers.find(title);
    if (!model || pager == pagers.end() || !pager->timer->isActive()) {
        set_column(name, rows);
        return;
    }
    ++_revision;
    model->set_rows(rows);
    // The refilled list shows all its rows from the top; the block comes back over them.
    const int blocks = row_block(model->rowCount(), _step_rows(title), 0).blocks;
    _show_block(title, 0, std::min(pager->page, blocks - 1));
}

void RankingPage::clear_all() {
    ++_revision;
    for (RankingModel* model : std::as_const(models))
        model->clear();
    for (auto label = page_labels.cbegin(); label != page_labels.cend(); ++label)
        _show_page_label(label.key());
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
    _show_page_label(title);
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
    _show_page_label(name);
}

int RankingPage::_step_rows(const QString& title) const {
    const QListView* list = cols.value(title);
    if (!list || !list->model() || list->model()->rowCount() == 0)
        return pager_rows(0);
    return pager_rows(whole_rows(list->viewport()->height(), list->sizeHintForRow(0)));
}

void RankingPage::_show_block(const QString& title, int shown_first, int page) {
    QListView* list = cols.value(title);
    const auto pager = pagers.find(title);
    if (!list || !list->model() || pager == pagers.end())
        return;
    const int count = list->model()->rowCount();
    pager->size = _step_rows(title);
    const RowBlock block = row_block(count, pager->size, page);
    pager->page = block.block;
    // The rows above the block are hidden, so that even a last block shorter than the list
    // starts at the top. Only the rows between the two blocks change.
    for (int row = std::min(shown_first, block.first); row < std::max(shown_first, block.first);
         ++row)
        list->setRowHidden(row, row < block.first);
    list->scrollToTop();
    _show_page_label(title);
}

void RankingPage::_show_page_label(const QString& title) {
    QLabel* label = page_labels.value(title);
    const QListView* list = cols.value(title);
    if (!label || !list)
        return;
    const auto pager = pagers.constFind(title);
    QString text;
    if (pager != pagers.cend() && pager->timer->isActive() && list->model())
        text = block_label(row_block(list->model()->rowCount(), _step_rows(title), pager->page));
    if (label->text() != text)
        label->setText(text);
}

void RankingPage::_pager_step(const QString& name) {
    QListView* list = cols.value(name);
    const auto pager = pagers.find(name);
    if (!list || !list->model() || pager == pagers.end())
        return;
    const int count = list->model()->rowCount();
    const int size = _step_rows(name);
    if (count <= size)
        return;
    const int shown_first = row_block(count, pager->size, pager->page).first;
    _show_block(name, shown_first, pager->page + 1);
}
