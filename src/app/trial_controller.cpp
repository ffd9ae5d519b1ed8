#include "app/trial_controller.h"

#include "app/event_session.h"
#include "app/header.h"
#include "app/scan_controller.h"
#include "db/json_read.h"
#include "trial/trial_page.h"
#include "trial/trial_record.h"
#include "ui/widget_helpers.h"

#include <QMessageBox>

namespace {

// The team number of a crew as the TRIAL page names it, formed as on SCAN.
QString crew_number(const QString& team) {
    return team_number(team.trimmed());
}

} // namespace

TrialController::TrialController(EventSession* session, TrialPage* page, Header* header,
                                 ScanController* scan, QWidget* dialogs)
    : QObject(dialogs), _session(session), _page(page), _header(header), _scan(scan),
      _dialogs(dialogs) {
    connect(page, &TrialPage::crew_entered, this,
            [this](const QString& team) { enter_crew(team); });
    connect(page, &TrialPage::row_concluded, this,
            [this](const QString& team, const RowReport& report, bool open_on_entry) {
                conclude_row(team, report, open_on_entry);
            });
    connect(
        page, &TrialPage::ok_team, this,
        [this](const QString& team, const OkTeamRecord& record) { store_ok_team(team, record); });
    page->is_team_completed = [this](const QString& team) { return crew_completed(team); };
    page->completed_among = [this](const QStringList& texts) {
        return completed_crews_among(texts);
    };
    page->accept_crew = [this](const QString& text, bool by_enter) {
        return check_crew(text, by_enter);
    };
}

bool TrialController::check_crew(const QString& text, bool by_enter) {
    const std::optional<json>& db = _session->document();
    if (!db)
        return true; // nothing is stored without an event
    const CrewText kind = classify_crew_text(*db, text);
    // Nothing is entered. A crew in progress stays named in the box, so that its rows go on
    // being stored; otherwise the box is emptied.
    const auto refuse = [this] {
        _page->show_current_crew();
        return false;
    };
    // A closed TRIAL open for its reopened crews takes no other crew.
    if (_session->stage().trial_reopened && kind != CrewText::meta_line &&
        !_session->trial_records(text)) {
        if (by_enter) {
            refuse();
            show_warning(_dialogs, QStringLiteral("TEAM"),
                         tr("TRIAL chiuso: si registrano solo i TEAM riaperti."));
        }
        return false;
    }
    if (kind == CrewText::known)
        return true;
    if (!by_enter)
        return false; // no question and no warning while the focus merely moves on
    switch (kind) {
    case CrewText::meta_line:
        refuse();
        if (!_session->scanning_open()) {
            show_warning(_dialogs, QStringLiteral("TEAM"),
                         tr("SCAN chiusa: riga META non accettata."));
            return false;
        }
        // As if it had been scanned on SCAN: the line in the preview box, then the acceptance.
        _scan->accept_shown_line(text);
        return false;
    case CrewText::invalid:
        refuse();
        show_warning(_dialogs, QStringLiteral("TEAM"), tr("Numero TEAM non valido: %1").arg(text));
        return false;
    case CrewText::new_crew: {
        QMessageBox box(
            QMessageBox::Question, QStringLiteral("TEAM"),
            tr("TEAM %1 non ancora scansionato. Registrare il TRIAL?").arg(team_number(text)),
            QMessageBox::Yes | QMessageBox::No, _dialogs);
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

void TrialController::enter_crew(const QString& team) {
    // The stored setup is the event's: entering a crew never writes it.
    if (!_session->document())
        return;
    const bool recording = !_session->trial_closed();
    const Outcome<StoredTrial> entered = _session->enter_trial_crew(team);
    if (!entered.ok())
        return; // `teams` is unusable, or the crew's record would pass a limit
    const StoredTrial& stored = entered.value();
    if (recording && stored.completed)
        _page->mark_completed({crew_number(team)});
    _page->init_rows_from_team(stored.states, stored.points, stored.kd, stored.rv, stored.reopened);
    _page->load_team_points(stored.points);
    if (recording && !stored.completed && !_session->file_behind())
        _header->show_counter(team_record_count(*_session->document()));
}

void TrialController::conclude_row(const QString& team, const RowReport& report,
                                   bool open_on_entry) {
    if (!_session->trial_records(team))
        return;
    if (report.row < 0 || report.row >= TRIAL_ROWS)
        return;
    (void)_session->conclude_row(team, report, open_on_entry);
}

void TrialController::store_ok_team(const QString& team, const OkTeamRecord& record) {
    (void)_session->ok_team(team, record);
}

bool TrialController::crew_completed(const QString& team) const {
    const std::optional<json>& db = _session->document();
    if (!db || team.trimmed().isEmpty())
        return false;
    return trial_completed(*db, crew_number(team));
}

QSet<QString> TrialController::completed_crews_among(const QStringList& texts) const {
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
