#include "ranking/ranking_page.h"

#include "app/header.h"
#include "ranking/ranking_delegate.h"
#include "ranking/ranking_model.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int PAGER_INTERVAL_MS = 18000;

QString capitalised(const QString& name) {
    return name.left(1).toUpper() + name.mid(1).toLower();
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
    model->set_rows(rows);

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

void RankingPage::clear_all() {
    for (RankingModel* model : std::as_const(models))
        model->clear();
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
    const int size = pager->size;
    if (count <= size || size <= 0)
        return;
    const int pages = (count + size - 1) / size;
    pager->page = (pager->page + 1) % pages;
    list->scrollTo(list->model()->index(pager->page * size, 0), QAbstractItemView::PositionAtTop);
}
