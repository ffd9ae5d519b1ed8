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
// that column's pager on or off; while on, the list shows the next ten rows every 18 s.
class RankingPage : public QWidget {
    Q_OBJECT
public:
    explicit RankingPage(QWidget* parent = nullptr);

    // Shows `rows` in the column titled `name` (or its capitalised form); an unknown title
    // changes nothing.
    void set_column(const QString& name, const RankingColumn& rows);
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
        int size = 10;           // rows in a block
    };

    QMap<QString, QListView*> cols;
    QMap<QString, QLabel*> hdrs;
    QMap<QString, Pager> pagers;
    // The rows of each column, which its list shows; other views may show them too.
    QMap<QString, RankingModel*> models;

private:
    void _show_from_top(const QString& title);

    std::uint64_t _revision = 0;
};
