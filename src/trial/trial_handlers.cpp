#include "app/main_window.h"

#include "db/json_read.h"
#include "scan/scan_pane.h"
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

bool MainWindow::_trial_closed() const {
    return db && (view_only || read_flag(*db, "trial_closed"));
}

bool MainWindow::_check_trial_crew(const QString& text, bool by_enter) {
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
        if (view_only || read_flag(*db, "scan_closed") || sim_mode) {
            _warn(QStringLiteral("TEAM"), QStringLiteral("SCAN chiusa: riga META non accettata."));
            return false;
        }
        // As if it had been scanned on SCAN: the line in the preview box, then the acceptance.
        page_scan->meta_box->setText(text);
        on_scan(text);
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
    if (!db)
        return;
    const QString number = crew_number(team);
    if (_trial_closed()) {
        // The TRIAL is closed: a crew is only shown, and the file does not change.
        if (only_setup)
            return;
        const json* trial = find_trial_record(*db, number);
        const StoredTrial stored = trial ? read_stored_trial(*trial) : StoredTrial{};
        page_trial->init_rows_from_team(stored.states, stored.points, stored.kd, stored.rv);
        page_trial->load_team_points(stored.points);
        return;
    }
    // The stored setup is the event's: entering a crew never writes it.
    if (only_setup)
        return;

    _begin_change(); // a crew entered here for the first time is one more record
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
    if (!db || _trial_closed())
        return;
    const QString team = page_trial->crew_box_text();
    const std::optional<QString>& current = page_trial->current_team();
    // The rows on the page are the current crew's; another text in the box is not that crew.
    if (team.isEmpty() || !current || crew_number(*current) != crew_number(team))
        return;
    if (row_idx < 0 || row_idx >= CARD_ROWS)
        return;
    const CardRow& row = page_trial->card().rows[std::size_t(row_idx)];
    const RowReport report{row_idx, state, points, row.kd, row.rv};
    if (store_concluded_row(*db, crew_number(team), report, !row.from_record) == RowStore::stored)
        _save_db(); // a failed write is not reported; the next save writes everything
}

bool MainWindow::_is_team_completed(const QString& team) const {
    if (!db || team.trimmed().isEmpty())
        return false;
    return trial_completed(*db, crew_number(team));
}

QSet<QString> MainWindow::_completed_among(const QStringList& texts) const {
    QSet<QString> completed;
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
    if (!db || _trial_closed())
        return;
    if (store_ok_team(*db, crew_number(team), points, kd, rv))
        _save_db(); // a failed write is not reported; the next save writes everything
}
