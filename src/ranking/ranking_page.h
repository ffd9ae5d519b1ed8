#pragma once

#include "ranking/ranking.h"

#include <QLabel>
#include <QList>
#include <QMap>
#include <QWidget>

class QListWidget;
class QTimer;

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
    // Empties all six lists; pagers keep running. The row widgets are kept, hidden, for the
    // next fill.
    void clear_all();

    void _toggle_pager(const QString& name);
    void _pager_step(const QString& name);

    struct Pager {
        QTimer* timer = nullptr; // repeating, 18000 ms, owned by the page
        int page = 0;            // block of rows in view
        int size = 10;           // rows in a block
    };

    // The widgets of one shown row; kept and reused from one rebuild to the next.
    struct RowWidgets {
        QWidget* row = nullptr;
        QLabel* position = nullptr;
        QLabel* team = nullptr;
        QLabel* value = nullptr;
    };

    QMap<QString, QListWidget*> cols;
    QMap<QString, QLabel*> hdrs;
    QMap<QString, Pager> pagers;
    QMap<QString, QList<RowWidgets>> _rows;       // per column, in list order
    QMap<QString, QList<RowWidgets>> _spare_rows; // per column: kept by clear_all, hidden

private:
    static bool _rows_intact(QListWidget* list, const QList<RowWidgets>& shown);
    RowWidgets _make_row();
    void _fill_row(const RowWidgets& widgets, int position, const QString& team,
                   const QString& value);
};
