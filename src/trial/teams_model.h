#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>

#include <vector>

// The TEAMS list as its view reads it: one row per crew text, each with its mark. The texts are
// shown centred; a marked row has its mark's background and black text. A row is found by its
// text without searching. The rows are always in the list's one order, whatever adds them:
// team numbers by value (db/team_order.h), then every other text by its characters.
class TeamsModel : public QAbstractListModel {
public:
    // A crew being recorded (shown yellow), or entered and done with (shown green).
    enum class Mark : unsigned char { none, in_progress, completed };
    struct Row {
        QString text;
        Mark mark = Mark::none;
    };

    using QAbstractListModel::QAbstractListModel;

    // Shows `rows` in the list's order, replacing what was shown; of rows with the same text
    // only the first is kept.
    void set_rows(std::vector<Row> rows);
    void clear();
    // Adds a row for `text`, which is not listed yet, where the order puts it; returns its row.
    int insert(const QString& text);
    // Whether `a` comes before `b` in the list.
    static bool in_order(const QString& a, const QString& b);
    // The row of `text`; -1 when it is not listed.
    int row_of(const QString& text) const;
    void set_mark(int row, Mark mark);
    void mark_all(Mark mark);

    int count() const { return int(_rows.size()); }
    const QString& text(int row) const { return _rows[std::size_t(row)].text; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Row> _rows;
    QHash<QString, int> _row_of; // each row's text to its row
};
