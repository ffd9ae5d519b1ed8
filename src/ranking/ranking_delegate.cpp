#include "ranking/ranking_delegate.h"

#include "ranking/ranking_model.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// The look of one of a row's three texts.
struct TextLook {
    const char* family;
    double point_size;
    int weight; // QFont::Weight; Arial Black is asked for at 900 so that a substitute
                // family shows its heaviest face
    const char* colour;
};

constexpr TextLook POSITION_LOOK{"Arial Black", 20, QFont::Black, "#e6e6e6"};
constexpr TextLook TEAM_LOOK{"Arial", 24, QFont::Normal, "#1db954"};
constexpr TextLook VALUE_LOOK{"Arial", 24, QFont::Normal, "#ff3b30"};

QFont look_font(const TextLook& look, double scale) {
    QFont font(QLatin1String(look.family));
    font.setPointSizeF(look.point_size * scale);
    font.setWeight(static_cast<QFont::Weight>(look.weight));
    return font;
}

QPalette look_palette(const TextLook& look) {
    QPalette palette;
    const QColor colour(QLatin1String(look.colour));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    return palette;
}

// A widget that never meets a style sheet: it skips the polish through which a sheet would
// reset its font, and the parent and style changes on which it would ask again.
template <class Base> class Unstyled : public Base {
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

int scaled(int length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

} // namespace

struct RankingRowDelegate::Measure {
    Unstyled<QWidget> row;
    QHBoxLayout* box = nullptr;
    QLabel* position = nullptr;
    QLabel* team = nullptr;
    QLabel* value = nullptr;
    QFont fonts[3];
    QPalette palettes[3];
    int minimum_height = 0;

    explicit Measure(double scale) {
        box = new QHBoxLayout(&row);
        box->setContentsMargins(scaled(16, scale), scaled(10, scale), scaled(16, scale),
                                scaled(10, scale));
        box->setSpacing(scaled(20, scale));
        const TextLook* looks[3] = {&POSITION_LOOK, &TEAM_LOOK, &VALUE_LOOK};
        QLabel* labels[3];
        for (int i = 0; i < 3; ++i) {
            fonts[i] = look_font(*looks[i], scale);
            palettes[i] = look_palette(*looks[i]);
            labels[i] = new Unstyled<QLabel>(&row);
            labels[i]->setTextFormat(Qt::PlainText);
            labels[i]->setFont(fonts[i]);
            // Shown inside a row that never is, so that the layout counts them.
            labels[i]->show();
        }
        position = labels[0];
        team = labels[1];
        value = labels[2];
        position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        position->setFixedWidth(scaled(44, scale));
        box->addWidget(position, 0, Qt::AlignLeft);
        box->addWidget(team, 0, Qt::AlignLeft);
        box->addStretch(1);
        box->addWidget(value, 0, Qt::AlignRight);
        const auto height = [](const QFont& font) {
            const QFontMetrics metrics(font);
            return metrics.ascent() + metrics.descent();
        };
        minimum_height = std::max(height(fonts[1]), height(fonts[2])) + scaled(14, scale);
    }

    // A team number too long for a row `width` wide is cut short with an ellipsis, so that
    // the value keeps its whole width beside it.
    void fit_team(int width) {
        const QMargins margins = box->contentsMargins();
        const int room = width - margins.left() - margins.right() - position->width() -
                         2 * box->spacing() - value->sizeHint().width();
        const int overflow = team->sizeHint().width() - room;
        if (overflow <= 0)
            return;
        const QFontMetrics metrics(fonts[1]);
        const QString full = team->text();
        const int text_room = std::max(0, metrics.horizontalAdvance(full) - overflow);
        team->setText(metrics.elidedText(full, Qt::ElideRight, text_room));
        box->invalidate();
    }
};

RankingRowDelegate::RankingRowDelegate(double scale, QObject* parent)
    : QStyledItemDelegate(parent), _scale(scale) {}

RankingRowDelegate::~RankingRowDelegate() = default;

// Made when a row is first measured or drawn: a list that never shows a row (all six at
// start-up) neither builds the row nor loads its fonts.
RankingRowDelegate::Measure& RankingRowDelegate::_row() const {
    if (!_measure)
        _measure = std::make_unique<Measure>(_scale);
    return *_measure;
}

void RankingRowDelegate::_set_texts(const QModelIndex& index) const {
    const auto text = [&](int column) {
        return index.siblingAtColumn(column).data(Qt::DisplayRole).toString();
    };
    Measure& row = _row();
    row.position->setText(text(RankingModel::PositionColumn));
    row.team->setText(text(RankingModel::TeamColumn));
    row.value->setText(text(RankingModel::ValueColumn));
    row.box->invalidate();
}

// The item's own panel (background, selection, focus) as the list draws it for an item
// without text.
QStyleOptionViewItem RankingRowDelegate::_panel_option(const QStyleOptionViewItem& option,
                                                       const QModelIndex& index) const {
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    panel.features &= ~QStyleOptionViewItem::HasDisplay;
    return panel;
}

QSize RankingRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    _set_texts(index);
    return _row().box->totalMinimumSize();
}

RankingRowDelegate::Placement RankingRowDelegate::place(const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const {
    // The texts sit where a row widget placed in the item would lay out its labels: in the
    // item's text area (inside the list's item padding), at least as high as its texts plus
    // 14, whatever the item's height.
    QStyleOptionViewItem panel = _panel_option(option, index);
    panel.showDecorationSelected = true;
    const QWidget* view = option.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    Measure& row = _row();
    Placement placement;
    placement.row = style->subElementRect(QStyle::SE_ItemViewItemText, &panel, view);
    placement.row.setHeight(std::max(placement.row.height(), row.minimum_height));
    _set_texts(index);
    row.fit_team(placement.row.width());
    row.box->setGeometry(QRect(QPoint(0, 0), placement.row.size()));
    const QPoint origin = placement.row.topLeft();
    placement.position = row.position->geometry().translated(origin);
    placement.team = row.team->geometry().translated(origin);
    placement.value = row.value->geometry().translated(origin);
    placement.team_text = row.team->text();
    return placement;
}

void RankingRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    const QStyleOptionViewItem panel = _panel_option(option, index);
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, view);

    const Placement placement = place(option, index);
    const bool enabled = option.state & QStyle::State_Enabled;
    const QRect rects[3] = {placement.position, placement.team, placement.value};
    const Measure& row = _row();
    const QLabel* labels[3] = {row.position, row.team, row.value};
    for (int i = 0; i < 3; ++i) {
        if (labels[i]->text().isEmpty())
            continue;
        painter->save();
        painter->setClipRect(rects[i] & placement.row, Qt::IntersectClip);
        painter->setFont(row.fonts[i].resolve(option.font));
        style->drawItemText(painter, rects[i],
                            int(labels[i]->alignment()) | Qt::TextForceLeftToRight, row.palettes[i],
                            enabled, labels[i]->text(), QPalette::WindowText);
        painter->restore();
    }
}

QListView* make_ranking_list(RankingModel* model, double scale, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setObjectName(QStringLiteral("rkList"));
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new RankingRowDelegate(scale, list));
    list->setModel(model);
    return list;
}
