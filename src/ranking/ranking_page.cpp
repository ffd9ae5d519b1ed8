#include "ranking/ranking_page.h"

#include "app/header.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PAGER_INTERVAL_MS = 18000;

// The rows' look, set once on each list instead of on every label. A sheet on the list outranks
// the window's, whose rule for labels inside the tabs would otherwise give them its own colour
// and font.
const QString& row_style_sheet() {
    static const QString sheet = QStringLiteral(
        "QLabel#rkPos { color: #e6e6e6; font: 900 20pt \"Arial Black\"; }"
        "QLabel#rkTeam { color: #1db954; font: 24pt \"Arial\"; }"
        "QLabel#rkValue { color: #ff3b30; font: 24pt \"Arial\"; }");
    return sheet;
}

QLabel* plain_label(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

int font_height(QLabel* label) {
    const QFontMetrics metrics(label->font());
    return metrics.ascent() + metrics.descent();
}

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

        auto* list = new QListWidget(wrapper);
        list->setObjectName(QStringLiteral("rkList"));
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setStyleSheet(row_style_sheet());

        column->addWidget(header);
        column->addWidget(list, 1);
        columns->addWidget(wrapper, title == QLatin1String("FinalScore") ? 11 : 10);
        cols.insert(title, list);
        hdrs.insert(title, header);
    }
}

RankingPage::RowWidgets RankingPage::_make_row(QWidget* viewport) {
    RowWidgets widgets;
    // Made inside the list's viewport, the row is styled once, in its final place; a row
    // made without a parent would be styled again when the list takes it.
    widgets.row = new QWidget(viewport);
    auto* box = new QHBoxLayout(widgets.row);
    box->setContentsMargins(16, 10, 16, 10);
    box->setSpacing(20);
    widgets.position = plain_label(widgets.row, QStringLiteral("rkPos"));
    widgets.position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    widgets.position->setFixedWidth(44);
    box->addWidget(widgets.position, 0, Qt::AlignLeft);
    widgets.team = plain_label(widgets.row, QStringLiteral("rkTeam"));
    box->addWidget(widgets.team, 0, Qt::AlignLeft);
    box->addStretch(1);
    widgets.value = plain_label(widgets.row, QStringLiteral("rkValue"));
    box->addWidget(widgets.value, 0, Qt::AlignRight);
    // The labels take their fonts from the list's style sheet when polished.
    widgets.row->ensurePolished();
    widgets.row->setMinimumHeight(std::max(font_height(widgets.team), font_height(widgets.value)) +
                                  14);
    return widgets;
}

void RankingPage::_fill_row(const RowWidgets& widgets, int position, const QString& team,
                            const QString& value) {
    widgets.position->setText(QString::number(position));
    widgets.team->setText(team);
    widgets.value->setText(value);
}

bool RankingPage::_rows_intact(QListWidget* list, const QList<RowWidgets>& shown) {
    if (list->count() != shown.size())
        return false;
    for (int i = 0; i < shown.size(); ++i) {
        if (list->itemWidget(list->item(i)) != shown[i].row)
            return false;
    }
    return true;
}

void RankingPage::set_column(const QString& name, const RankingColumn& rows) {
    QString title = name;
    QListWidget* list = cols.value(title);
    if (!list) {
        title = capitalised(name);
        list = cols.value(title);
    }
    if (!list)
        return;

    // The rows already shown are reused: only their texts change, and only the difference in
    // length is created or removed. Inserting and removing in one block keeps the view from
    // laying out all its row widgets once per row.
    QList<RowWidgets>& shown = _rows[title];
    list->setUpdatesEnabled(false);
    if (!_rows_intact(list, shown)) {
        // The list was changed behind the page's back: its row widgets may be gone.
        shown.clear();
        list->clear();
    }
    const int wanted = static_cast<int>(rows.size());
    if (shown.size() > wanted) {
        shown.erase(shown.begin() + wanted, shown.end());
        list->model()->removeRows(wanted, list->count() - wanted);
    }
    for (int i = 0; i < shown.size(); ++i) {
        _fill_row(shown[i], i + 1, rows[i].team, ranking_value_text(title, rows[i].value));
        list->item(i)->setSizeHint(shown[i].row->minimumSizeHint());
    }
    if (wanted > shown.size()) {
        const int first = static_cast<int>(shown.size());
        list->model()->insertRows(first, wanted - first);
        for (int i = first; i < wanted; ++i) {
            const RowWidgets widgets = _make_row(list->viewport());
            _fill_row(widgets, i + 1, rows[i].team, ranking_value_text(title, rows[i].value));
            QListWidgetItem* item = list->item(i);
            item->setSizeHint(widgets.row->minimumSizeHint());
            list->setItemWidget(item, widgets.row);
            shown.append(widgets);
        }
    }
    list->setUpdatesEnabled(true);
    // As after refilling an emptied list: nothing selected, the first row at the top.
    list->selectionModel()->clear();
    list->scrollToTop();

    const auto pager = pagers.find(title);
    if (pager != pagers.end()) {
        pager->page = 0;
        if (pager->timer->isActive() && list->count() > 0)
            list->scrollToItem(list->item(0), QAbstractItemView::PositionAtTop);
    }
}

void RankingPage::clear_all() {
    for (QListWidget* list : std::as_const(cols))
        list->clear();
    _rows.clear();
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
    QListWidget* list = cols.value(name);
    const auto pager = pagers.find(name);
    if (!list || pager == pagers.end())
        return;
    const int count = list->count();
    const int size = pager->size;
    if (count <= size || size <= 0)
        return;
    const int pages = (count + size - 1) / size;
    pager->page = (pager->page + 1) % pages;
    list->scrollToItem(list->item(pager->page * size), QAbstractItemView::PositionAtTop);
}
