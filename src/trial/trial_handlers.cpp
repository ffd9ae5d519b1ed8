#include "app/main_window.h"

#include "app/scan_controller.h"
#include "db/json_read.h"
#include "trial/trial_page.h"
#include "trial/trial_record.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

namespace {

// The team number of a crew as the TRIAL page names it, formed as on SCAN.
QString crew_number(const QString& team) {
    return team_number(team.trimmed());
}

} // namespace

bool MainWindow::_check_trial_crew(const QString& text, bool by_enter) {
    const std::optional<json>& db = _session->document();
    if (!db)
        return true; // nothing is stored without an event
    const CrewText kind = classify_crew_text(*db, text);
    if (kind == CrewText::known)
        return true;
    if (!by_enter)
        return false; // no question and no warning while the focus merely moves on
    // Nothing is entered. A crew in progress stays named in the box, so that its rows go on
    // being stored; otherwise the box is emptied.
    const auto refuse = [this] {
        page_trial->show_current_crew();
        return false;
    };
    switch (kind) {
    case CrewText::meta_line:
        refuse();
        if (!_session->scanning_open()) {
            _warn(QStringLiteral("TEAM"), QStringLiteral("SCAN chiusa: riga META non accettata."));
            return false;
        }
        // As if it had been scanned on SCAN: the line in the preview box, then the acceptance.
        _scan->accept_shown_line(text);
        return false;
    case CrewText::invalid:
        refuse();
        _warn(QStringLiteral("TEAM"), QStringLiteral("Numero TEAM non valido: ") + text);
        return false;
    case CrewText::new_crew: {
        QMessageBox box(QMessageBox::Question, QStringLiteral("TEAM"),
                        QStringLiteral("TEAM %1 non ancora scansionato. Registrare il TRIAL?")
                            .arg(team_number(text)),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        box.setTextFormat(Qt::PlainText);
        if (box.exec() == QMessageBox::Yes)
            return true;
        return refuse();
    }
    case CrewText::known:
        break;
    }
    return true;
}

void MainWindow::on_trial_team_change(const QString& team, bool only_setup) {
    // The stored setup is the event's: entering a crew never writes it.
    if (only_setup || !_session->document())
        return;
    const bool recording = !_session->trial_closed();
    const Outcome<StoredTrial> entered = _session->enter_trial_crew(team);
    if (!entered.ok())
        return; // `teams` is unusable, or the crew's record would pass a limit
    const StoredTrial& stored = entered.value();
    if (recording && stored.completed)
        page_trial->mark_completed({crew_number(team)});
    page_trial->init_rows_from_team(stored.states, stored.points, stored.kd, stored.rv);
    page_trial->load_team_points(stored.points);
    if (recording && !stored.completed && !_session->file_behind())
        _show_counter(team_record_count(*_session->document()));
}

void MainWindow::on_trial_row_update(int row_idx, int state, int points) {
    if (_session->trial_closed())
        return;
    const QString team = page_trial->crew_box_text();
    const std::optional<QString>& current = page_trial->current_team();
    // The rows on the page are the current crew's; another text in the box is not that crew.
    if (team.isEmpty() || !current || crew_number(*current) != crew_number(team))
        return;
    if (row_idx < 0 || row_idx >= TRIAL_ROWS)
        return;
    const CardRow& row = page_trial->card().rows[std::size_t(row_idx)];
    // A failed write is not reported here; the next save writes everything.
    (void)_session->conclude_row(team, RowReport{row_idx, state, points, row.kd, row.rv},
                                 !row.from_record);
}

bool MainWindow::_is_team_completed(const QString& team) const {
    const std::optional<json>& db = _session->document();
    if (!db || team.trimmed().isEmpty())
        return false;
    return trial_completed(*db, crew_number(team));
}

QSet<QString> MainWindow::_completed_among(const QStringList& texts) const {
    QSet<QString> completed;
    const std::optional<json>& db = _session->document();
    if (!db)
        return completed;
    const std::unordered_set<std::string> numbers = completed_team_numbers(*db);
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty() && numbers.contains(ustr(crew_number(text))))
            completed.insert(text);
    return completed;
}

void MainWindow::_store_ok_team(const QString& team, const QList<int>& points, const QList<int>& kd,
                                const QList<int>& rv) {
    // A failed write is not reported here; the next save writes everything.
    (void)_session->ok_team(team, OkTeamRecord{points, kd, rv});
}
