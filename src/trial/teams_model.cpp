/*
 * Backs a flat list view: `_rows` holds each row's text and mark, and the hash `_row_of` gives the
 * row number of a text. The two change together between the model's begin and end calls, so a view
 * is told of each change of rows, and the numbers in the hash must match the positions in the
 * vector. Marks are changed in place and announced by dataChanged alone.
 */
#include "trial/teams_model.h"

#include <QBrush>
#include <QColor>

#include <utility>

namespace {

// Mark::none would come out green here, so data() deals with that mark before it calls this.
QBrush mark_brush(TeamsModel::Mark mark) {
    static const QBrush yellow(QColor(QStringLiteral("#ffff66")));
    static const QBrush green(QColor(QStringLiteral("#33cc66")));
    return mark == TeamsModel::Mark::yellow ? yellow : green;
}

} // namespace

void TeamsModel::set_rows(std::vector<Row> rows) {
    beginResetModel();
    _rows = std::move(rows);
    _row_of.clear();
    _row_of.reserve(qsizetype(_rows.size()));
    // A text given again is dropped: its first row stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const qsizetype before = _row_of.size();
        // operator[] inserts a missing text, so an unchanged size means the text was there
        // already. With A, B, A, C the second A is skipped and C moves from 3 to 2, leaving A 0, B
        // 1, C 2.
        int& row = _row_of[_rows[i].text];
        if (_row_of.size() == before)
            continue;
        row = int(kept);
        if (kept != i)
            _rows[kept] = std::move(_rows[i]);
        ++kept;
    }
    _rows.resize(kept);
    endResetModel();
}

void TeamsModel::clear() {
    set_rows({});
}

int TeamsModel::append(const QString& text) {
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    _rows.push_back({text, Mark::none});
    _row_of.insert(text, row);
    endInsertRows();
    return row;
}

int TeamsModel::row_of(const QString& text) const {
    return _row_of.value(text, -1);
}

void TeamsModel::set_mark(int row, Mark mark) {
    // The -1 that row_of() gives for an unlisted text is ignored here, and an unchanged mark
    // causes no repaint.
    if (row < 0 || row >= count() || _rows[std::size_t(row)].mark == mark)
        return;
    _rows[std::size_t(row)].mark = mark;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {Qt::BackgroundRole, Qt::ForegroundRole});
}

void TeamsModel::mark_all(Mark mark) {
    if (_rows.empty())
        return;
    for (Row& row : _rows)
        row.mark = mark;
    emit dataChanged(index(0), index(count() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

int TeamsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TeamsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row& row = _rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.text;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return row.mark == Mark::none ? QVariant() : QVariant(mark_brush(row.mark));
    case Qt::ForegroundRole:
        return row.mark == Mark::none ? QVariant() : QVariant(QBrush(QColor(Qt::black)));
    default:
        return {};
    }
}
