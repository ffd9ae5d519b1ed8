#pragma once

#include <QFont>
#include <QStyledItemDelegate>

#include <memory>

class QLabel;
class QListView;
class QWidget;
class RankingModel;

// Draws the rows of a ranking list from a model whose columns 0, 1 and 2 hold the position,
// the team number and the value texts: the position in 20 pt "Arial Black" #e6e6e6 in a
// width of at least 44, the team number in 24 pt "Arial" #1db954 after it, the value in 24 pt
// "Arial" #ff3b30 at the right, inside margins of 16 and 10 with 20 between, each row as high
// as its texts plus the list's item padding. Everything is `scale` times as large for a
// bigger or smaller screen; at 1 the rows look exactly like a row of three labels laid out
// by a box layout, which is how they are measured.
//
// Every row of a column shows its position, its team number (up to three characters, all a
// META line carries) and its value whole. Where the column's widest row does not fit its
// width at the look's size, the texts of all its rows are drawn smaller by one factor, found
// again when the column's rows or its width change, never under half the look's size. Only a
// longer team text (from a file made by hand) is cut short with an ellipsis, never the
// position or the value. One delegate serves one view.
class RankingRowDelegate : public QStyledItemDelegate {
public:
    explicit RankingRowDelegate(double scale = 1.0, QObject* parent = nullptr);
    ~RankingRowDelegate() override;

    double scale() const { return _scale; }
    // Draws the rows at `scale` from now on; the view lays its rows out again.
    void set_scale(double scale);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the three texts of the row at `index` are drawn when the row lies in `option`'s
    // rectangle, in the view's coordinates: position, team, value.
    struct Placement {
        QRect row;
        QRect position;
        QRect team;
        QRect value;
        QString position_text;
        QString team_text; // the team number as drawn: cut short only when longer than 3
        QString value_text;
        // The fonts the three texts are drawn in, and the column's factor on the look's size.
        QFont position_font;
        QFont team_font;
        QFont value_font;
        double factor = 1.0;
    };
    Placement place(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The factor on the look's size at which every row of `model` fits a row `width` wide.
    double factor_for(const QAbstractItemModel* model, int width) const;

    // Longest team text that a column's factor keeps whole.
    static constexpr int WHOLE_TEAM_CHARS = 3;
    // The smallest factor on the look's size.
    static constexpr double MIN_FACTOR = 0.5;

private:
    struct Measure; // a row of three labels, never shown, that lays out the texts
    struct Fit {
        const QAbstractItemModel* model = nullptr;
        int width = -1;
        double factor = 1.0;
    };
    Measure& _row() const;
    void _fit(const QAbstractItemModel* model, int width) const;
    bool _fits(const QAbstractItemModel* model, int width, double factor) const;
    void _watch(const QAbstractItemModel* model) const;
    void _set_texts(const QModelIndex& index) const;
    QStyleOptionViewItem _panel_option(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const;

    double _scale;
    mutable std::unique_ptr<Measure> _measure; // made by _row() when first needed
    mutable Fit _fit_of;                       // the factor of the column last drawn
    mutable QMetaObject::Connection _model_links[5];
    mutable const QAbstractItemModel* _watched = nullptr;
};

// A list that shows one ranking column at `scale`: object name `rkList`, uniform item sizes,
// no scroll bars, rows drawn by a RankingRowDelegate.
QListView* make_ranking_list(RankingModel* model, double scale, QWidget* parent = nullptr);
