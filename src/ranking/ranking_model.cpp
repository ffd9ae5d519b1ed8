/*
 * Serves a ranking column to views as a flat, read-only table whose texts are formed on each
 * request, and announces every change of its rows as a full model reset.
 */
#include "ranking/ranking_model.h"

RankingModel::RankingModel(RankingColumnId column, QObject* parent)
    : QAbstractTableModel(parent), _column(column) {}

void RankingModel::set_rows(RankingColumn rows) {
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

void RankingModel::clear() {
    // Clearing an empty model sends no modelReset, so listeners that rely on that signal do not
    // run.
    if (_rows.empty())
        return;
    beginResetModel();
    _rows.clear();
    endResetModel();
}

int RankingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int RankingModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant RankingModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.model() != this)
        return {};
    return text(index.row(), index.column());
}

QString RankingModel::text(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(_rows.size()))
        return {};
    switch (column) {
    case PositionColumn:
        // The position is the row's place, not a shared rank: two crews with equal values in rows
        // 0 and 1 show 1 and 2.
        return QString::number(row + 1);
    case TeamColumn:
        return shown_team_number(_rows[static_cast<std::size_t>(row)].team);
    case ValueColumn:
        return ranking_value_text(_column, _rows[static_cast<std::size_t>(row)].value);
    default:
        return {};
    }
}
