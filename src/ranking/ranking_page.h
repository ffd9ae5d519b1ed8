#pragma once

#include "ranking/ranking.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QListWidget;

// The RANKING tab: six ranking columns side by side.
class RankingPage : public QWidget {
    Q_OBJECT
public:
    explicit RankingPage(QWidget* parent = nullptr);

    void set_column(const QString& name, const RankingColumn& rows);
    void clear_all();

    QMap<QString, QListWidget*> cols;
    QMap<QString, QLabel*> hdrs;
};
