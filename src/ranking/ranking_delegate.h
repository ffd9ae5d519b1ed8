#pragma once

#include <QStyledItemDelegate>

#include <memory>

class QLabel;
class QListView;
class QWidget;
class RankingModel;

// Draws the rows of a ranking list from a model whose columns 0, 1 and 2 hold the position,
// the team number and the value texts: the position in 20 pt "Arial Black" #e6e6e6 in a
// fixed width of 44, the team number in 24 pt "Arial" #1db954 after it, the value in 24 pt
// "Arial" #ff3b30 at the right, inside margins of 16 and 10 with 20 between, each row as high
// as its texts plus the list's item padding. Everything is `scale` times as large for a
// bigger or smaller screen; at 1 the rows look exactly like a row of three labels laid out
// by a box layout, which is how they are measured.
class RankingRowDelegate : public QStyledItemDelegate {
public:
    explicit RankingRowDelegate(double scale = 1.0, QObject* parent = nullptr);
    ~RankingRowDelegate() override;

    double scale() const { return _scale; }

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
        QString team_text; // the team number as drawn: cut short when it would hide the value
    };
    Placement place(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    struct Measure; // a row of three labels, never shown, that lays out the texts
    Measure& _row() const;
    void _set_texts(const QModelIndex& index) const;
    QStyleOptionViewItem _panel_option(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const;

    double _scale;
    mutable std::unique_ptr<Measure> _measure; // made by _row() when first needed
};

// A list that shows one ranking column at `scale`: object name `rkList`, uniform item sizes,
// no scroll bars, rows drawn by a RankingRowDelegate.
QListView* make_ranking_list(RankingModel* model, double scale, QWidget* parent = nullptr);
