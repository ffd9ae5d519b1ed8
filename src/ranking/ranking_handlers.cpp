/*
 * Fills the ranking page from the session's event document. The four rebuild methods each refresh
 * one group of columns, while _recompute_total_column refills the whole page and then records the
 * event and page revisions it worked from. _enter_ranking_tab compares that record with the
 * current revisions to choose between scrolling the lists up and computing everything again.
 */
#include "app/main_window.h"

#include "ranking/ranking_page.h"

namespace {

// An event database is present when `db` holds a non-empty document.
bool has_event(const std::optional<json>& db) {
    return db.has_value() && !db->empty();
}

} // namespace

void MainWindow::_rebuild_ranking_trial() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db)) {
        page_ranking->clear_all();
        return;
    }
    page_ranking->set_column(QStringLiteral("Trial"), trial_column(*db));
}

// Without an event this leaves the page as it is; of the four rebuilds only the trial one clears
// it.
void MainWindow::_rebuild_ranking_basic() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return;
    page_ranking->set_column(QStringLiteral("Accuracy"), accuracy_column(*db));
    page_ranking->set_column(QStringLiteral("CAP"), cap_column(*db));
    page_ranking->set_column(QStringLiteral("Speed"), speed_column(*db));
}

void MainWindow::_rebuild_ranking_regularity() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return;
    page_ranking->set_column(QStringLiteral("Regularity"), regularity_column(*db));
}

void MainWindow::_rebuild_ranking_total() {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return;
    page_ranking->set_column(QStringLiteral("FinalScore"), final_score_column(*db));
}

void MainWindow::_recompute_total_column(bool keep_blocks) {
    const std::optional<json>& db = _session->document();
    // Dropped first, so that the early return below leaves no record and the next entry to the tab
    // computes again.
    _ranking_computed_at.reset();
    if (!has_event(db)) {
        page_ranking->clear_all();
        return;
    }
    // All six from one reading of the crews, each crew's figures read once.
    for (const auto& [title, rows] : screen_ranking_columns(*db)) {
        if (keep_blocks)
            page_ranking->update_column(title, rows);
        else
            page_ranking->set_column(title, rows);
    }
    // Taken after the loop because each column filled raises the page's revision. A column filled
    // later by another path raises it again, which makes this pair stale.
    _ranking_computed_at.emplace(_event_revision, page_ranking->revision());
}

void MainWindow::_enter_ranking_tab() {
    const std::optional<json>& db = _session->document();
    if (has_event(db) &&
        _ranking_computed_at == std::pair(_event_revision, page_ranking->revision())) {
        page_ranking->show_from_top();
        return;
    }
    _recompute_total_column();
}

std::vector<std::pair<QString, RankingColumn>> MainWindow::_build_ranking_columns() const {
    const std::optional<json>& db = _session->document();
    if (!has_event(db))
        return {};
    return print_ranking_columns(*db);
}
