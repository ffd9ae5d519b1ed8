/*
 * Reads a ranking list's display texts through its model, so rows scrolled out of view are
 * included, and builds the whole list from the single-row reader.
 */
#include "support/ranking_rows.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>

namespace tq::test {

QStringList ranking_row(const QAbstractItemView* list, int row) {
    const QAbstractItemModel* model = list ? list->model() : nullptr;
    if (!model || row < 0 || row >= model->rowCount())
        return {};
    QStringList texts;
    for (int column = 0; column < 3; ++column)
        texts << model->index(row, column).data(Qt::DisplayRole).toString();
    return texts;
}

QStringList ranking_rows(const QAbstractItemView* list) {
    QStringList rows;
    // A null list or one without a model counts zero rows.
    const int count = list && list->model() ? list->model()->rowCount() : 0;
    for (int row = 0; row < count; ++row)
        rows << ranking_row(list, row).join(QLatin1Char(' '));
    return rows;
}

} // namespace tq::test
