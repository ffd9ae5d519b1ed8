#pragma once

#include "ranking/ranking.h"

#include <QAbstractTableModel>

// One ranking column as views read it: one row per ranked crew, in the column's order, and
// three columns holding the texts a row shows: 0 the position from 1, 1 the team number,
// 2 the value as shown ("118,8" in FinalScore, whole numbers elsewhere). Only display
// texts are given; the texts are formed when a view asks for them, so a long column costs
// nothing until its rows are drawn.
class RankingModel : public QAbstractTableModel {
public:
    enum Column { PositionColumn = 0, TeamColumn = 1, ValueColumn = 2 };

    // `column` decides how values are written.
    explicit RankingModel(RankingColumnId column, QObject* parent = nullptr);

    RankingColumnId column() const { return _column; }
    const RankingColumn& rows() const { return _rows; }

    // Shows `rows` in the order given, replacing what was shown.
    void set_rows(RankingColumn rows);
    // Removes every row.
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The text shown in `column` of `row`; empty outside the model.
    QString text(int row, int column) const;

private:
    RankingColumnId _column;
    RankingColumn _rows;
};
