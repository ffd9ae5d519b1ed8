#pragma once

#include <QStringList>

class QAbstractItemView;

namespace tq::test {

// The rows a ranking list shows, each as its three texts "position team value" joined by
// blanks, read from the list's model.
QStringList ranking_rows(const QAbstractItemView* list);

// The three texts of one row of a ranking list; empty when the list has no such row.
QStringList ranking_row(const QAbstractItemView* list, int row);

} // namespace tq::test
