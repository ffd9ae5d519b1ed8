#include "app/main_window.h"

#include "trial/trial_page.h"
#include "trial/trial_record.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

// The team number of a crew as the TRIAL page names it, formed as on SCAN.
QString crew_number(const QString& team) {
    return team_number(team.trimmed());
}

} // namespace

void MainWindow::on_trial_team_change(const QString& team, bool only_setup) {
    if (!db)
        return;
    const auto [attempt_points, names] = page_trial->read_setup();
    store_trial_setup(*db, attempt_points, names, page_trial->kd_penalty->value(),
                      page_trial->rv_penalty->value());
    if (!_save_db() || only_setup)
        return;

    const QString number = crew_number(team);
    const json* trial = make_trial_record(*db, number, false);
    if (!trial)
        return; // `teams` is unusable; nothing of the crew can be kept
    const StoredTrial stored = read_stored_trial(*trial);
    if (stored.completed)
        page_trial->mark_completed({number});
    page_trial->init_rows_from_team(stored.states, stored.points, stored.kd, stored.rv);
    page_trial->load_team_points(stored.points);
    if (stored.completed || !_save_db())
        return;
    _show_counter(team_record_count(*db));
}

void MainWindow::on_trial_row_update(int row_idx, int state, int points) {
    if (!db)
        return;
    const QString team = page_trial->team_big->text().trimmed();
    if (team.isEmpty())
        return;
    const QString number = crew_number(team);
    if (store_concluded_row(*db, number, row_idx, state, points) != RowStore::stored)
        return;
    if (!_save_db())
        return;
    if (const json* trial = find_trial_record(*db, number))
        page_trial->load_team_points(read_trial_list(*trial, "points"));
}

bool MainWindow::_is_team_completed(const QString& team) const {
    if (!db || team.trimmed().isEmpty())
        return false;
    return trial_completed(*db, crew_number(team));
}

void MainWindow::_store_ok_team(const QString& team, const QList<int>& points, const QList<int>& kd,
                                const QList<int>& rv) {
    if (!db)
        return;
    if (store_ok_team(*db, crew_number(team), points, kd, rv))
        _save_db(); // a failed write is not reported; the next save writes everything
}
