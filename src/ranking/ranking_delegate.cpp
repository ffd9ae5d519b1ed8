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

// The width a label gives a text of one line: what its size hint asks for, and never less
// than the text's advance.
int text_width(const QFontMetrics& metrics, const QString& text) {
    if (text.isEmpty())
        return 0;
    return std::max(metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).width(),
                    metrics.horizontalAdvance(text));
}

} // namespace

struct RankingRowDelegate::Measure {
    Unstyled<QWidget> row;
    QHBoxLayout* box = nullptr;
    QLabel* position = nullptr;
    QLabel* team = nullptr;
    QLabel* value = nullptr;
    const TextLook* looks[3] = {&POSITION_LOOK, &TEAM_LOOK, &VALUE_LOOK};
    double scale = 1.0;
    double factor = 1.0;
    int least_position_width = 0;
    QFont fonts[3];
    QPalette palettes[3];
    int minimum_height = 0;
    int full_height = 0; // a row's height at the look's size, whatever the factor

    explicit Measure(double scale_) : scale(scale_) {
        box = new QHBoxLayout(&row);
        box->setContentsMargins(scaled(16, scale), scaled(10, scale), scaled(16, scale),
                                scaled(10, scale));
        box->setSpacing(scaled(20, scale));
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
        least_position_width = scaled(44, scale);
        position->setFixedWidth(least_position_width);
        box->addWidget(position, 0, Qt::AlignLeft);
        box->addWidget(team, 0, Qt::AlignLeft);
        box->addStretch(1);
        box->addWidget(value, 0, Qt::AlignRight);
        const auto height = [](const QFont& font) {
            const QFontMetrics metrics(font);
            return metrics.ascent() + metrics.descent();
        };
        minimum_height = std::max(height(fonts[1]), height(fonts[2])) + scaled(14, scale);
        for (QLabel* label : labels)
            label->setText(QStringLiteral("0"));
        full_height = box->totalMinimumSize().height();
    }

    QFont font_at(int which, double at) const { return look_font(*looks[which], scale * at); }

    // Room of a row `width` wide that the position, the gaps and the margins leave to the
    // team and the value.
    int room_beside(int width, int position_width) const {
        const QMargins margins = box->contentsMargins();
        return width - margins.left() - margins.right() - position_width - 2 * box->spacing();
    }

    // The texts drawn `at` times the look's size, the position in `position_width`.
    void set_factor(double at, int position_width) {
        if (at != factor) {
            factor = at;
            for (int i = 0; i < 3; ++i) {
                fonts[i] = font_at(i, at);
                QLabel* label = i == 0 ? position : i == 1 ? team : value;
                label->setFont(fonts[i]);
            }
        }
        if (position->width() != position_width || position->minimumWidth() != position_width)
            position->setFixedWidth(position_width);
        box->invalidate();
    }

    // A team text too long for a row `width` wide is cut short with an ellipsis, so that the
    // value keeps its whole width beside it.
    void fit_team(int width) {
        const int room = room_beside(width, position->width()) - value->sizeHint().width();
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

RankingRowDelegate::~RankingRowDelegate() {
    for (const QMetaObject::Connection& link : _model_links)
        disconnect(link);
}

void RankingRowDelegate::set_scale(double scale) {
    if (scale == _scale)
        return;
    _scale = scale;
    _measure.reset();
    _fit_of = Fit{};
    emit sizeHintChanged(QModelIndex());
}

// Made when a row is first measured or drawn: a list that never shows a row (all six at
// start-up) neither builds the row nor loads its fonts.
RankingRowDelegate::Measure& RankingRowDelegate::_row() const {
    if (!_measure)
        _measure = std::make_unique<Measure>(_scale);
    return *_measure;
}

void RankingRowDelegate::_watch(const QAbstractItemModel* model) const {
    if (model == _watched)
        return;
    for (QMetaObject::Connection& link : _model_links)
        disconnect(link);
    _watched = model;
    if (!model)
        return;
    // Any change of the rows finds the column's factor again.
    const auto forget = [this] { _fit_of = Fit{}; };
    _model_links[0] = connect(model, &QAbstractItemModel::modelReset, this, forget);
    _model_links[1] = connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    _model_links[2] = connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    _model_links[3] = connect(model, &QAbstractItemModel::dataChanged, this, forget);
    _model_links[4] = connect(model, &QAbstractItemModel::destroyed, this, [this] {
        _watched = nullptr;
        _fit_of = Fit{};
    });
}

namespace {

// The widest position text of a column of `count` rows.
int position_width(const QFontMetrics& metrics, int count) {
    int widest = 0;
    // Positions of the same number of digits differ only by the digits' own widths.
    for (int row = std::max(1, count - 9); row <= count; ++row)
        widest = std::max(widest, text_width(metrics, QString::number(row)));
    return widest;
}

} // namespace

bool RankingRowDelegate::_fits(const QAbstractItemModel* model, int width, double factor) const {
    const Measure& row = _row();
    const QFontMetrics position(row.font_at(0, factor));
    const QFontMetrics team(row.font_at(1, factor));
    const QFontMetrics value(row.font_at(2, factor));
    const int count = model->rowCount();
    const int room =
        row.room_beside(width, std::max(row.least_position_width, position_width(position, count)));
    for (int i = 0; i < count; ++i) {
        const QString team_text = model->index(i, RankingModel::TeamColumn).data().toString();
        // A longer team text is cut to the room the value leaves it.
        const int team_width =
            team_text.size() <= WHOLE_TEAM_CHARS ? text_width(team, team_text) : 0;
        const QString value_text = model->index(i, RankingModel::ValueColumn).data().toString();
        if (team_width + text_width(value, value_text) > room)
            return false;
    }
    return true;
}

double RankingRowDelegate::factor_for(const QAbstractItemModel* model, int width) const {
    if (!model || model->rowCount() == 0 || _fits(model, width, 1.0))
        return 1.0;
    if (!_fits(model, width, MIN_FACTOR))
        return MIN_FACTOR;
    // Text widths grow with the size, nearly in proportion, in steps of whole pixels.
    double fits = MIN_FACTOR;
    double too_large = 1.0;
    while (too_large - fits > 0.005) {
        const double middle = (fits + too_large) / 2;
        (_fits(model, width, middle) ? fits : too_large) = middle;
    }
    return fits;
}

void RankingRowDelegate::_fit(const QAbstractItemModel* model, int width) const {
    _watch(model);
    if (_fit_of.model != model || _fit_of.width != width) {
        _fit_of.model = model;
        _fit_of.width = width;
        _fit_of.factor = factor_for(model, width);
    }
    Measure& row = _row();
    const QFontMetrics position(row.font_at(0, _fit_of.factor));
    row.set_factor(_fit_of.factor,
                   std::max(row.least_position_width,
                            position_width(position, model ? model->rowCount() : 0)));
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
    // A column drawn smaller keeps the height of its rows, so that as many fit. No width is
    // asked for: a list makes an item as wide as the widest it is asked for, even past its
    // own edge, where the value would be cut; each row is the list's width and its texts are
    // fitted to it.
    const int height = std::max(_row().box->totalMinimumSize().height(), _row().full_height);
    return {0, height};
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
    _fit(index.model(), placement.row.width());
    _set_texts(index);
    row.fit_team(placement.row.width());
    row.box->setGeometry(QRect(QPoint(0, 0), placement.row.size()));
    const QPoint origin = placement.row.topLeft();
    placement.position = row.position->geometry().translated(origin);
    placement.team = row.team->geometry().translated(origin);
    placement.value = row.value->geometry().translated(origin);
    placement.position_text = row.position->text();
    placement.team_text = row.team->text();
    placement.value_text = row.value->text();
    placement.position_font = row.fonts[0];
    placement.team_font = row.fonts[1];
    placement.value_font = row.fonts[2];
    placement.factor = row.factor;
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
