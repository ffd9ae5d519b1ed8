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
// while the column's pager is on and the column has more than one block.
class RankingPage : public QWidget {
    Q_OBJECT
public:
    explicit RankingPage(QWidget* parent = nullptr);

    // Shows `rows` in the column titled `name` (or its capitalised form); an unknown title
    // changes nothing.
    void set_column(const QString& name, const RankingColumn& rows);
    // As set_column, for a change of the event while the page is shown: a running pager
    // keeps its block (the last one when the column has become shorter).
    void update_column(const QString& name, const RankingColumn& rows);
    // Draws the rows `scale` times the look's size (the window's scale).
    void set_row_scale(double scale);
    // Empties all six lists; pagers keep running.
    void clear_all();
    // Counts the changes of the rows shown: every set_column of a known title and every
    // clear_all makes a new revision.
    std::uint64_t revision() const { return _revision; }
    // Shows every list as set_column leaves it, over the rows it already holds: nothing
    // selected, no row hidden by the pager, the first row at the top.
    void show_from_top();

    void _toggle_pager(const QString& name);
    void _pager_step(const QString& name);

    struct Pager {
        QTimer* timer = nullptr; // repeating, 18000 ms, owned by the page
        int page = 0;            // block of rows in view
        int size = 10;           // rows in a block: pager_rows of the rows the list shows
    };

    QMap<QString, QListView*> cols;
    QMap<QString, QLabel*> hdrs;
    QMap<QString, QLabel*> page_labels; // `rkPage` under each list
    QMap<QString, Pager> pagers;
    // The rows of each column, which its list shows; other views may show them too.
    QMap<QString, RankingModel*> models;

private:
    void _show_from_top(const QString& title);
    QString _title_of(const QString& name) const;
    // The rows a step of the column's pager moves: min(10, rows its list shows whole).
    int _step_rows(const QString& title) const;
    // Shows the pager's block `page` of the column, from the block whose first row is
    // `shown_first`; the rows above the block are hidden.
    void _show_block(const QString& title, int shown_first, int page);
    void _show_page_label(const QString& title);

    std::uint64_t _revision = 0;
};
