#include "ranking/ranking_page.h"

#include "app/header.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PAGER_INTERVAL_MS = 18000;

// The look of one of a row's three labels.
struct RowLook {
    const char* name;   // object name
    const char* family; // font
    int point_size;
    int weight;         // QFont::Weight; Arial Black is asked for at 900 so that a
                        // substitute family shows its heaviest face
    const char* colour; // text
};

constexpr RowLook POSITION_LOOK{"rkPos", "Arial Black", 20, QFont::Black, "#e6e6e6"};
constexpr RowLook TEAM_LOOK{"rkTeam", "Arial", 24, QFont::Normal, "#1db954"};
constexpr RowLook VALUE_LOOK{"rkValue", "Arial", 24, QFont::Normal, "#ff3b30"};

// The same looks as style rules, set on each list: a label draws its text in the colour of the
// rules that match it, and a change of an ancestor's sheet restyles it through them. A sheet on
// the list outranks the window's rule for the labels inside the tabs.
QString row_style_sheet() {
    QString sheet;
    for (const RowLook& look : {POSITION_LOOK, TEAM_LOOK, VALUE_LOOK}) {
        sheet += QStringLiteral("QLabel#%1 { color: %2; font: %3 %4pt \"%5\"; }")
                     .arg(QLatin1String(look.name), QLatin1String(look.colour))
                     .arg(look.weight)
                     .arg(look.point_size)
                     .arg(QLatin1String(look.family));
    }
    return sheet;
}

// A row widget whose font and colours are set in code. It skips the three events on which a
// widget asks a style sheet about itself although, for these widgets, the answers never change:
// polish (the sheet would match its rules again and reset its font and palette), and parent and
// style changes (a frameless label has no frame width and no layout margins). For the thousands
// of row widgets of a large event those questions were most of the time spent filling the
// columns; a row now meets the sheet only when it is painted, or restyled by an ancestor's new
// sheet.
template <class Base> class CodeStyled : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
            this->setAttribute(Qt::WA_WState_Polished);
            return true;
        case QEvent::ParentChange:
        case QEvent::StyleChange:
            return true;
        default:
            return Base::event(event);
        }
    }
};

QLabel* row_label(QWidget* row, const RowLook& look) {
    auto* label = new CodeStyled<QLabel>(row);
    label->setObjectName(QLatin1String(look.name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont(QLatin1String(look.family), look.point_size, look.weight));
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(QLatin1String(look.colour)));
    label->setPalette(palette);
    return label;
}

int font_height(QLabel* label) {
    const QFontMetrics metrics(label->font());
    return metrics.ascent() + metrics.descent();
}

QString capitalised(const QString& name) {
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// The list's item delegate. While the page empties its lists, it lets the row widgets the view
// gives up live on, hidden, so that the next fill takes them back instead of building new ones.
class RowKeeper : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (!keep)
            QStyledItemDelegate::destroyEditor(editor, index);
    }

    bool keep = false;
};

RowKeeper* keeper_of(QListWidget* list) {
    return static_cast<RowKeeper*>(list->itemDelegate());
}

// A ranking list that shows a row widget only while the row is in view. Shown out of view,
// every row widget would be shown, moved and marked for repainting on its own each time the
// page is shown or the list laid out, at a cost that grows with the number of rows beside it.
class RankingList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void updateEditorGeometries() override {
        executeDelayedItemsLayout();
        _place_rows();
    }

    void scrollContentsBy(int dx, int dy) override {
        QListWidget::scrollContentsBy(dx, dy);
        _place_rows();
    }

private:
    void _place_rows() {
        const QRect view = viewport()->rect();
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        for (int i = 0; i < count(); ++i) {
            QListWidgetItem* row_item = item(i);
            QWidget* row = itemWidget(row_item);
            if (!row)
                continue;
            const QModelIndex index = indexFromItem(row_item);
            option.rect = visualRect(index);
            if (option.rect.intersects(view)) {
                itemDelegate()->updateEditorGeometry(row, option, index);
                row->show();
            } else if (!row->isHidden()) {
                row->hide();
            }
        }
    }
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

        auto* list = new RankingList(wrapper);
        list->setObjectName(QStringLiteral("rkList"));
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setItemDelegate(new RowKeeper(list));
        list->setStyleSheet(row_style_sheet());

        column->addWidget(header);
        column->addWidget(list, 1);
        columns->addWidget(wrapper, title == QLatin1String("FinalScore") ? 11 : 10);
        cols.insert(title, list);
        hdrs.insert(title, header);
    }
}

RankingPage::RowWidgets RankingPage::_make_row() {
    RowWidgets widgets;
    // Built without a parent, the row and its labels are named and dressed before they meet
    // the style sheets, which they do once, when the list takes the row. Built in the list,
    // each would be matched against the sheets as it is made, still nameless, and keep those
    // rules.
    widgets.row = new CodeStyled<QWidget>;
    auto* box = new QHBoxLayout(widgets.row);
    box->setContentsMargins(16, 10, 16, 10);
    box->setSpacing(20);
    widgets.position = row_label(widgets.row, POSITION_LOOK);
    widgets.position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    widgets.position->setFixedWidth(44);
    box->addWidget(widgets.position, 0, Qt::AlignLeft);
    widgets.team = row_label(widgets.row, TEAM_LOOK);
    box->addWidget(widgets.team, 0, Qt::AlignLeft);
    box->addStretch(1);
    widgets.value = row_label(widgets.row, VALUE_LOOK);
    box->addWidget(widgets.value, 0, Qt::AlignRight);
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

    // The viewport is hidden while its rows come, go and are laid out: a row shown, moved or
    // resized in view is marked for repainting on its own, at a cost that grows with the
    // number of rows beside it. Shown again, it is repainted once, and only the rows in view
    // are drawn.
    QWidget* viewport = list->viewport();
    const bool viewport_hidden = viewport->isHidden();
    viewport->hide();

    // The rows already shown are reused: only their texts change, and only the difference in
    // length is taken from the spare rows, created or removed. Inserting and removing in one
    // block keeps the view from laying out all its row widgets once per row.
    QList<RowWidgets>& shown = _rows[title];
    QList<RowWidgets>& spare = _spare_rows[title];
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
            const RowWidgets widgets = spare.isEmpty() ? _make_row() : spare.takeFirst();
            _fill_row(widgets, i + 1, rows[i].team, ranking_value_text(title, rows[i].value));
            QListWidgetItem* item = list->item(i);
            list->setItemWidget(item, widgets.row);
            item->setSizeHint(widgets.row->minimumSizeHint());
            shown.append(widgets);
        }
    }
    list->doItemsLayout();
    viewport->setHidden(viewport_hidden);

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
    for (auto list = cols.cbegin(); list != cols.cend(); ++list) {
        QList<RowWidgets>& shown = _rows[list.key()];
        // The rows the page still knows are kept for the next fill; a list changed behind the
        // page's back is emptied as it is.
        const bool intact = _rows_intact(list.value(), shown);
        RowKeeper* keeper = keeper_of(list.value());
        keeper->keep = intact;
        list.value()->clear();
        keeper->keep = false;
        if (intact)
            _spare_rows[list.key()] += shown;
        shown.clear();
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
