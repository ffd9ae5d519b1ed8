#include "ranking/ranking_page.h"

RankingPage::RankingPage(QWidget* parent) : QWidget(parent) {}

void RankingPage::set_column(const QString&, const RankingColumn&) {}

void RankingPage::clear_all() {}
