#pragma once

#include "ranking/ranking.h"

#include <QLabel>
#include <QList>
#include <QMap>
#include <QWidget>

#include <cstdint>

class QListView;
class QTimer;
class RankingModel;

// A column title of the RANKING tab; reports every mouse press on it.
class RankingHeaderLabel : public QLabel {
    Q_OBJECT
public:
    explicit RankingHeaderLabel(const QString& title, QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The RANKING tab: six ranking columns side by side. A press on a column's title switches
// that column's pager on or off; while on, the list shows the next block every 18 s: ten
// rows, or as many as the list shows whole when fewer fit (paging.h). Under each list a
// label (`rkPage`, its property `column` the column's title) shows the block in view, "2/3",
// while the column's pager is on and the column has more than one block. The page's maps are
// keyed by the column; the titles are only shown.
class RankingPage : public QWidget {
    Q_OBJECT
public:
    explicit RankingPage(QWidget* parent = nullptr);

    // Shows `rows` in the column.
    void set_column(RankingColumnId column, const RankingColumn& rows);
    // As set_column, for a change of the event while the page is shown: a running pager
    // keeps its block (the last one when the column has become shorter).
    void update_column(RankingColumnId column, const RankingColumn& rows);
    // Draws the rows `scale` times the look's size (the window's scale).
    void set_row_scale(double scale);
    // Empties all six lists; pagers keep running.
    void clear_all();
    // Counts the changes of the rows shown: every set_column and every clear_all makes a new
    // revision.
    std::uint64_t revision() const { return _revision; }
    // Shows every list as set_column leaves it, over the rows it already holds: nothing
    // selected, no row hidden by the pager, the first row at the top.
    void show_from_top();

    void _toggle_pager(RankingColumnId column);
    void _pager_step(RankingColumnId column);

    struct Pager {
        QTimer* timer = nullptr; // repeating, 18000 ms, owned by the page
        int page = 0;            // block of rows in view
        int size = 10;           // rows in a block: pager_rows of the rows the list shows
    };

    QMap<RankingColumnId, QListView*> cols;
    QMap<RankingColumnId, QLabel*> hdrs;
    QMap<RankingColumnId, QLabel*> page_labels; // `rkPage` under each list
    QMap<RankingColumnId, Pager> pagers;
    // The rows of each column, which its list shows; other views may show them too.
    QMap<RankingColumnId, RankingModel*> models;

private:
    void _show_from_top(RankingColumnId column);
    // The rows a step of the column's pager moves: min(10, rows its list shows whole).
    int _step_rows(RankingColumnId column) const;
    // Shows the pager's block `page` of the column, from the block whose first row is
    // `shown_first`; the rows above the block are hidden.
    void _show_block(RankingColumnId column, int shown_first, int page);
    void _show_page_label(RankingColumnId column);

    std::uint64_t _revision = 0;
};
