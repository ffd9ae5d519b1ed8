/*
 * Backs a flat list view with rows sorted by crew text, plus a hash from each text to its row
 * number that has to change together with the row vector. set_rows sorts, drops repeated texts and
 * rebuilds the hash inside a model reset, while insert finds one place with the same comparison
 * and renumbers the rows below it. Marks change only the colours, so set_mark and mark_all
 * announce just those roles, and data turns a mark into brushes when the view asks.
 */
#include "trial/teams_model.h"

#include "db/event_db.h"
#include "db/team_order.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <string>
#include <utility>

namespace {

QBrush mark_brush(TeamsModel::Mark mark) {
    static const QBrush yellow(QColor(QStringLiteral("#ffff66")));
    static const QBrush green(QColor(QStringLiteral("#33cc66")));
    return mark == TeamsModel::Mark::in_progress ? yellow : green;
}

// The TEAMS list's order: the numeric team order (db/team_order.h), and texts that are not
// team numbers, after them, by their characters.
bool keys_in_order(const TeamOrderKey& a, const QString& text_a, const TeamOrderKey& b,
                   const QString& text_b) {
    // On a tie of keys a team number gives false, so neither text comes first; other texts are
    // settled by their characters.
    if (a < b || b < a)
        return a < b;
    return !a.is_team_number() && text_a < text_b;
}

void sort_in_team_order(std::vector<TeamsModel::Row>& rows) {
    // The keys' texts stay where they are while their order keys, which refer to them, sort.
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const TeamsModel::Row& row : rows)
        keys.push_back(ustr(row.text));
    struct Entry {
        TeamOrderKey order;
        std::size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        entries.push_back({TeamOrderKey(keys[i]), i});
    // Stability keeps equal rows in the order given, which set_rows needs to keep the first of a
    // repeated text. Only the entries move here: the comparison still reads the texts in `rows`,
    // so the rows are moved out afterwards.
    std::stable_sort(entries.begin(), entries.end(), [&rows](const Entry& a, const Entry& b) {
        return keys_in_order(a.order, rows[a.index].text, b.order, rows[b.index].text);
    });
    std::vector<TeamsModel::Row> sorted;
    sorted.reserve(rows.size());
    for (const Entry& entry : entries)
        sorted.push_back(std::move(rows[entry.index]));
    rows = std::move(sorted);
}

} // namespace

bool TeamsModel::in_order(const QString& a, const QString& b) {
    const std::string key_a = ustr(a);
    const std::string key_b = ustr(b);
    return keys_in_order(TeamOrderKey(key_a), a, TeamOrderKey(key_b), b);
}

void TeamsModel::set_rows(std::vector<Row> rows) {
    beginResetModel();
    sort_in_team_order(rows);
    _rows = std::move(rows);
    _row_of.clear();
    _row_of.reserve(qsizetype(_rows.size()));
    // A text given again is dropped: its first row stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const qsizetype before = _row_of.size();
        // Operator [] adds a missing text, so an unchanged size means a repeat. For "5", "5", "7"
        // the second "5" is skipped, and "7" moves from index 2 to 1 and is recorded as row 1.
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

int TeamsModel::insert(const QString& text) {
    const auto at =
        std::upper_bound(_rows.begin(), _rows.end(), text,
                         [](const QString& t, const Row& r) { return in_order(t, r.text); });
    const int row = int(at - _rows.begin());
    beginInsertRows(QModelIndex(), row, row);
    _rows.insert(at, Row{text, Mark::none});
    // Rows below the new one have moved down by one: inserting at 2 among five rows turns the old
    // 2, 3 and 4 into 3, 4 and 5.
    for (std::size_t i = std::size_t(row) + 1; i < _rows.size(); ++i)
        _row_of[_rows[i].text] = int(i);
    _row_of.insert(text, row);
    endInsertRows();
    return row;
}

int TeamsModel::row_of(const QString& text) const {
    return _row_of.value(text, -1);
}

void TeamsModel::set_mark(int row, Mark mark) {
    if (row < 0 || row >= count() || _rows[std::size_t(row)].mark == mark)
        return;
    _rows[std::size_t(row)].mark = mark;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {Qt::BackgroundRole, Qt::ForegroundRole});
}

void TeamsModel::mark_all(Mark mark) {
    // An empty list has no first or last index to announce.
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
        // An empty value leaves the colour to the view's own defaults.
        return row.mark == Mark::none ? QVariant() : QVariant(mark_brush(row.mark));
    case Qt::ForegroundRole:
        return row.mark == Mark::none ? QVariant() : QVariant(QBrush(QColor(Qt::black)));
    default:
        return {};
    }
}
