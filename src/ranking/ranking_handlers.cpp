#include "app/main_window.h"

void MainWindow::_rebuild_ranking_trial() {}
void MainWindow::_rebuild_ranking_basic() {}
void MainWindow::_rebuild_ranking_regularity() {}
void MainWindow::_rebuild_ranking_total() {}
void MainWindow::_recompute_total_column() {}

std::vector<std::pair<QString, RankingColumn>> MainWindow::_build_ranking_columns() const {
    return {};
}
