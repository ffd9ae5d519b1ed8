/*
 * Holds the open event in memory and turns operator actions into guarded edits of its JSON
 * document, followed by a save. A typical operation clears _withdrawn, checks that it is allowed,
 * may take a Before, edits _state.db and ends in _save, which writes the file, takes back an edit
 * that passes one of Open's limits, and emits the signals. Opening, creating, clearing and
 * simulating replace _state whole instead of editing it. While SIM is on, the real event waits in
 * _sim_backup and the simulated one has no path, so _save writes nothing.
 */
#include "app/event_session.h"

#include "db/json_read.h"
#include "scan/scan_rules.h"
#include "sim/simulation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTime>

#include <utility>

namespace {

// The team number of a crew as the TRIAL page names it, formed as on SCAN.
QString crew_number(const QString& team) {
    return team_number(team.trimmed());
}

// The scan count after SIM: the restored count, replaced by the restored document's own
// `scan_count` when it has one (null or anything that is not a number reads as 0).
int settled_scan_count(const std::optional<json>& doc, int restored) {
    if (!doc || !doc->is_object())
        return restored;
    const auto it = doc->find("scan_count");
    // With 12 restored, a document holding 15 gives 15, one without the key keeps 12, and one
    // holding null gives 0.
    if (it == doc->end())
        return restored;
    return as_int(*it).value_or(0);
}

QString trial_closed_text() {
    return QCoreApplication::translate("EventSession", "TRIAL chiuso");
}

} // namespace

const char* change_kind_name(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::scan:
        return "scan";
    case ChangeKind::trial_crew:
        return "trial_crew";
    case ChangeKind::trial_row:
        return "trial_row";
    case ChangeKind::ok_team:
        return "ok_team";
    case ChangeKind::finish_scan:
        return "finish_scan";
    case ChangeKind::finish_trial:
        return "finish_trial";
    case ChangeKind::criteria:
        return "criteria";
    case ChangeKind::setup:
        return "setup";
    case ChangeKind::opened:
        return "opened";
    case ChangeKind::created:
        return "created";
    case ChangeKind::cleared:
        return "cleared";
    case ChangeKind::sim:
        return "sim";
    case ChangeKind::reopen_trial:
        return "reopen_trial";
    case ChangeKind::voided:
        return "void";
    case ChangeKind::admit:
        return "admit";
    case ChangeKind::undo:
        break;
    }
    // Reached for undo, and for a value outside the enum. With no default label, a compiler can
    // warn when a new kind lacks a case.
    return "undo";
}

// Accepts any change, so saves go ahead without a journal until set_change_log installs another
// log.
Outcome<void> ChangeLog::record(const Change&, const json&, const QString&, QByteArrayView) {
    return Outcome<void>::success();
}

void ChangeLog::opening(const QString&, EventFile&, bool) {}

EventSession::EventSession(QObject* parent) : QObject(parent) {}

EventSession::~EventSession() = default;

// Computed from the document and the flags at each call, so a guard sees an edit at once.
// _last_stage serves only to detect a move.
EventStage EventSession::stage() const {
    return event_stage(_state.db, _sim, _view_only, _state.trial_finished);
}

bool EventSession::scanning_open() const {
    return flow_locks(stage()).scan_input;
}

bool EventSession::trial_closed() const {
    return !_state.db || stage().trial_closed();
}

// A true result also guarantees a document: an open TRIAL implies one, and the reopened branch
// tests for it. conclude_row and ok_team dereference _state.db on the strength of this.
bool EventSession::trial_records(const QString& team) const {
    if (!trial_closed())
        return true;
    return _state.db && !_view_only && !_sim && _reopened(crew_number(team));
}

// Null falls back to the member log that keeps nothing, so _log can be called without a test.
void EventSession::set_change_log(ChangeLog* log) {
    _log = log ? log : &_no_log;
}

// Must run before the edit, since it may copy the document as it stands. No value means that
// nothing would be written or that no limit is near, and _save then has nothing to go back to. An
// empty Before tells _save to read the earlier document back from the writer.
std::optional<EventSession::Before> EventSession::_before_change() const {
    if (!_state.db || _state.db_path.isEmpty() || _view_only || !_writer.near_limits(*_state.db))
        return std::nullopt;
    // A copy of a large event costs more than its save; the file usually holds it already.
    if (!_file_behind && _writer.holds_last_save())
        return Before{};
    return Before{*_state.db};
}

// The mark also steers _before_change: after a failed write the file is older than the memory, so
// the next change near a limit needs a real copy to go back to.
void EventSession::_note_save(bool saved, const QString& error) {
    if (saved) {
        _file_behind = false;
        _save_failure.clear();
        _saved_at = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    } else {
        _file_behind = true;
        _save_failure =
            error.isEmpty()
                ? QCoreApplication::translate("EventSession", "il file non può essere scritto")
                : error;
    }
}

void EventSession::_emit_stage() {
    const EventStage now = stage();
    if (now == _last_stage)
        return;
    // Stored before the signal, so a slot that calls back into the session compares with the new
    // stage and the same move is not announced twice.
    _last_stage = now;
    emit stage_changed(now);
}

// Ends in one of four ways. Without a document or path it succeeds and writes nothing. In a
// view-only event it fails, but the edit stays in memory. A limit refusal with something to go
// back to restores the earlier document and fails. Otherwise the writer's result is noted, and a
// failure keeps the edit for the next save. `changed` is emitted in all four, before
// change_withdrawn or save_failed, so listeners to those find the session already settled.
Outcome<void> EventSession::_save(const Change& change, std::optional<Before> before) {
    const auto changed_now = [&] {
        emit changed(change.kind, change.team);
        _emit_stage();
    };
    if (!_state.db || _state.db_path.isEmpty()) {
        changed_now();
        return Outcome<void>::success(); // nothing is written without a file (no event, or SIM)
    }
    if (_view_only) {
        changed_now();
        return Outcome<void>::failure(QCoreApplication::translate("EventSession", "SOLA LETTURA"));
    }
    const SaveReport saved = _writer.save(*_state.db, _state.db_path, [&](QByteArrayView text) {
        return _log->record(change, *_state.db, _state.db_path, text);
    });
    std::optional<json> back;
    // Only a limit refusal leads back. If neither the copy nor the last save yields a document,
    // the case is handled as an ordinary failed save and the edit stays.
    if (saved.refusal == SaveRefusal::limit && before)
        back = before->copy ? std::move(before->copy) : _writer.last_saved();
    if (back) {
        // The change is refused whole: the document goes back to what it was.
        _state.db = std::move(back);
        // Tally and count still describe the withdrawn document. The empty tally makes the next
        // scan count again, and the count is read from the restored document.
        _state._scan_tally = {};
        _state.scan_count = read_int(*_state.db, "scan_count", 0);
        _withdrawn = saved.message;
        changed_now();
        emit change_withdrawn(saved.message);
        return Outcome<void>::failure(saved.message);
    }
    _note_save(saved.ok(), saved.message);
    changed_now();
    if (saved.ok())
        return Outcome<void>::success();
    emit save_failed(_save_failure);
    return Outcome<void>::failure(_save_failure);
}

void EventSession::_replaced(const Change& change) {
    emit changed(change.kind, change.team);
    _emit_stage();
}

Outcome<ScanAccepted> EventSession::accept_scan(const QString& line, const QString& now) {
    // A reason left from an earlier operation would make the test after _save refuse this crew
    // too.
    _withdrawn.clear();
    // A line can reach here after the SCAN closed: one held while a dialog that closed it
    // was open.
    if (!scanning_open())
        return Outcome<ScanAccepted>::failure(
            QCoreApplication::translate("EventSession", "SCAN chiuso — QR rifiutato"));
    // Taken before ::accept_scan adds the crew; a later copy would already contain it.
    std::optional<Before> before = _before_change();
    const Outcome<QString> accepted = ::accept_scan(*_state.db, line, now, _state._scan_tally);
    if (!accepted.ok())
        return Outcome<ScanAccepted>::failure(accepted.error());
    // A crew accepted while the file cannot be written stays accepted in memory; a crew that
    // would pass one of Open's limits is not accepted at all.
    _state.scan_count = read_int(*_state.db, "scan_count", 0);
    const Outcome<void> saved = _save({ChangeKind::scan, accepted.value()}, std::move(before));
    // _withdrawn is tested instead of `saved` because only a withdrawal removes the crew again.
    // After a plain write failure the result is a success with `saved` false.
    if (!_withdrawn.isEmpty())
        return Outcome<ScanAccepted>::failure(_withdrawn);
    return Outcome<ScanAccepted>::success({accepted.value(), saved.ok()});
}

Outcome<StoredTrial> EventSession::enter_trial_crew(const QString& team) {
    _withdrawn.clear();
    if (!_state.db)
        return Outcome<StoredTrial>::failure(
            QCoreApplication::translate("EventSession", "Nessun evento aperto"));
    const QString number = crew_number(team);
    if (!trial_records(number)) {
        // A crew is only shown, and the file does not change.
        const json* trial = find_trial_record(*_state.db, number);
        // A crew without a record gives an empty StoredTrial, not an error.
        return Outcome<StoredTrial>::success(trial ? read_stored_trial(*trial) : StoredTrial{});
    }
    std::optional<Before> before = _before_change(); // a crew entered first here is one more record
    const json* trial = make_trial_record(*_state.db, number, false);
    if (!trial) // `teams` is unusable; nothing of the crew can be kept
        return Outcome<StoredTrial>::failure(
            QCoreApplication::translate("EventSession", "Nessun record dei TEAM utilizzabile"));
    StoredTrial stored = read_stored_trial(*trial);
    // The mark lies on the crew's team record, beside `trial`, so it is looked up separately.
    stored.reopened = _reopened(number);
    // A completed crew is returned without a save and without `changed`.
    if (stored.completed)
        return Outcome<StoredTrial>::success(stored);
    const Outcome<void> saved = _save({ChangeKind::trial_crew, number}, std::move(before));
    // A plain write failure is not returned here: the crew is usable in memory, and save_failed
    // has already reported it.
    if (!_withdrawn.isEmpty())
        return Outcome<StoredTrial>::failure(_withdrawn);
    return Outcome<StoredTrial>::success(stored);
}

// Unlike enter_trial_crew, this returns a failed write as a failure, although the row stays in
// memory and goes out with the next save.
Outcome<void> EventSession::conclude_row(const QString& team, const RowReport& row,
                                         bool open_on_entry) {
    _withdrawn.clear();
    const QString number = crew_number(team);
    if (!trial_records(number))
        return Outcome<void>::failure(trial_closed_text());
    // The raw text is tested as well as the number, so a blank team is refused whatever
    // team_number makes of it.
    if (number.isEmpty() || team.trimmed().isEmpty())
        return Outcome<void>::failure(QCoreApplication::translate("EventSession", "Nessun TEAM"));
    std::optional<Before> before = _before_change();
    switch (store_concluded_row(*_state.db, number, row, open_on_entry)) {
    case RowStore::stored:
        return _save({ChangeKind::trial_row, number}, std::move(before));
    case RowStore::completed:
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "TEAM %1 completato").arg(number));
    case RowStore::refused:
        break;
    }
    return Outcome<void>::failure(
        QCoreApplication::translate("EventSession", "Riga non registrabile"));
}

Outcome<void> EventSession::ok_team(const QString& team, const OkTeamRecord& record) {
    _withdrawn.clear();
    const QString number = crew_number(team);
    if (!trial_records(number))
        return Outcome<void>::failure(trial_closed_text());
    std::optional<Before> before = _before_change();
    if (!store_ok_team(*_state.db, number, record.points, record.kd, record.rv))
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Nessun record dei TEAM utilizzabile"));
    (*_state.db)["teams"][ustr(number)].erase("reopened");
    // Erasing the mark ends the correction: once the TRIAL is closed, trial_records turns false
    // for this crew and a second OK TEAM is refused.
    return _save({ChangeKind::ok_team, number}, std::move(before));
}

Outcome<void> EventSession::finish_scan() {
    _withdrawn.clear();
    // Tested before the stage, so with no event or a count of 0 the operator is told to scan a
    // crew, even if SCAN is closed as well.
    if (!_state.db || _state.scan_count == 0)
        return Outcome<void>::failure(QCoreApplication::translate(
            "EventSession", "Scansiona almeno un equipaggio prima di concludere lo SCAN."));
    if (!scanning_open())
        return Outcome<void>::failure(QCoreApplication::translate("EventSession", "SCAN chiuso"));
    (*_state.db)["scan_closed"] = true;
    return _save({ChangeKind::finish_scan, {}}, std::nullopt);
}

Outcome<void> EventSession::finish_trial() {
    _withdrawn.clear();
    if (!_state.db)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Nessun evento aperto"));
    if (_sim || _view_only)
        return Outcome<void>::failure(trial_closed_text());
    _state.trial_finished = true;
    (*_state.db)["trial_closed"] = true;
    // _save can restore the document and the scan count but not trial_finished. Passing no
    // `before` keeps flag and document in step: after a limit refusal both stay set and a failed
    // save is reported.
    return _save({ChangeKind::finish_trial, {}}, std::nullopt);
}

// The criteria are held beside the document and not saved here. A running simulation is rebuilt
// before `changed`, so listeners read a document that matches them.
Outcome<void> EventSession::set_criteria(const json& criteria) {
    if (stage().criteria_locked)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Criteri bloccati dopo FINISH"));
    _criteria = criteria;
    if (_sim)
        _rebuild_sim();
    emit changed(ChangeKind::criteria, {});
    return Outcome<void>::success();
}

Outcome<void> EventSession::set_setup(const TrialSetup& setup) {
    if (stage().criteria_locked)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Setup TRIAL bloccato dopo FINISH"));
    _setup = setup;
    if (_sim)
        _rebuild_sim();
    emit changed(ChangeKind::setup, {});
    return Outcome<void>::success();
}

Outcome<void> EventSession::create(const NewEvent& event) {
    _withdrawn.clear();
    if (event.title.trimmed().isEmpty())
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Inserisci il nome evento."));
    // The date comes without separators: 311225 has six characters and passes, 31/12/25 has eight
    // and is refused.
    if (event.allowed_date.size() != 6)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Inserisci la data in formato GG/MM/YY."));
    if (event.path.isEmpty())
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Nessun file scelto"));
    // All refusals lie above this point, so a refused call leaves the current event and any
    // simulation untouched.
    _sim = false;
    _sim_backup.reset();
    _sim_seeds.reset();
    _criteria = event.criteria;
    _setup = event.setup;
    // Fields not named take their defaults: no crews scanned, TRIAL not finished, an empty tally.
    _state = EventState{.db = new_event_document(event.title, event.criteria, event.allowed_date,
                                                 event.setup, event.created_at),
                        .db_path = event.path,
                        .db_dir = QFileInfo(event.path).absolutePath()};
    _writer.take_new(event.path);
    return _save({ChangeKind::created, {}}, std::nullopt);
}

Outcome<EventView> EventSession::open(const QString& path, EventFile file, bool view_only,
                                      const QString& reason) {
    _withdrawn.clear();
    _sim = false;
    _sim_backup.reset();
    _sim_seeds.reset();
    // The document is brought to the current form before it is taken over (the migration
    // changes only the crews' records and keys), so its view is read once.
    _writer.take_opened(path, file.bytes, file.identity);
    // The log may change file.doc, so it runs before the migration and before the view is read;
    // otherwise the pages would restore an event without its additions.
    _log->opening(path, file, !view_only);
    migrate_event_document(file.doc);
    // Read before file.doc is moved into _state just below.
    EventView view = read_event_view(file.doc);
    _state = EventState{.db = std::move(file.doc),
                        .db_path = path,
                        .db_dir = QFileInfo(path).absolutePath(),
                        .scan_count = view.scan_count,
                        .trial_finished = view.trial_closed};
    // Set after _state, so that listeners to view_only_changed find the new event, and before
    // _save, which tests the flag.
    set_view_only(view_only, reason);
    if (_view_only) {
        // Brought up to date in memory only; the pages and screens still follow the event.
        _replaced({ChangeKind::opened, {}});
        return Outcome<EventView>::success(std::move(view));
    }
    // Temporary files of stations that died between writing and renaming.
    remove_stale_temporaries(path);
    // A failure here does not bring the previous event back: the opened one has taken its place
    // and stays in memory.
    const Outcome<void> saved = _save({ChangeKind::opened, {}}, std::nullopt);
    if (!saved.ok())
        return Outcome<EventView>::failure(saved.error());
    return Outcome<EventView>::success(std::move(view));
}

Outcome<void> EventSession::new_event() {
    _withdrawn.clear();
    _sim = false;
    _sim_backup.reset();
    _sim_seeds.reset();
    // Only the folder is carried over; document, path, counts and marks start empty.
    _state = EventState{.db_dir = _state.db_dir};
    _writer.forget();
    // These marks describe the former file and would otherwise report a failed save with no event
    // open.
    _file_behind = false;
    _save_failure.clear();
    set_view_only(false);
    _replaced({ChangeKind::cleared, {}});
    return Outcome<void>::success();
}

Outcome<void> EventSession::sim_on(const QString& title, const QString& date) {
    if (stage().criteria_locked)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "SIM non disponibile dopo FINISH."));
    // Already simulating: the backup holds the real event and must not be overwritten by the
    // simulation document.
    if (_sim)
        return Outcome<void>::success();
    _sim = true;
    // Has to precede _rebuild_sim, which overwrites _state; this copy is what sim_off puts back.
    _sim_backup = _state;
    // Drawn once for each simulation, so later rebuilds show the same crews under the changed
    // criteria or setup.
    _sim_seeds = std::make_unique<SimSeeds>(make_sim_seeds());
    set_sim_heading(title, date);
    _rebuild_sim();
    _replaced({ChangeKind::sim, {}});
    return Outcome<void>::success();
}

Outcome<void> EventSession::sim_off() {
    // Nothing to restore when SIM is not on; the event in memory stays as it is.
    if (!_sim)
        return Outcome<void>::success();
    _sim = false;
    // The save marks need no restoring: with an empty path _save returns before _note_save, so
    // they still describe the real event.
    _state = _sim_backup.value_or(EventState{});
    _state.scan_count = settled_scan_count(_state.db, _state.scan_count);
    _sim_backup.reset();
    _sim_seeds.reset();
    _replaced({ChangeKind::sim, {}});
    return Outcome<void>::success();
}

void EventSession::set_sim_heading(const QString& title, const QString& date) {
    _sim_title = sim_event_title(title);
    _sim_date = sim_event_date(date);
}

// Replaces _state whole, the folder included, so until sim_off the real event's values exist only
// in _sim_backup. Title and date come from set_sim_heading, which does not rebuild by itself.
void EventSession::_rebuild_sim() {
    if (!_sim_seeds)
        _sim_seeds = std::make_unique<SimSeeds>(make_sim_seeds());
    // Without a path nothing is ever saved while simulating.
    _state =
        EventState{.db = simulation_document(*_sim_seeds, _criteria, _setup, _sim_title, _sim_date),
                   .scan_count = int(_sim_seeds->size()),
                   .trial_finished = true};
}

Outcome<void> EventSession::save_as(const QString& path) {
    if (!_state.db || _sim)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Nessun evento aperto da salvare."));
    // A separate writer does the save and replaces the session's only on success, so after a
    // failure the event keeps its path and its writer. The backup has to be handed over
    // explicitly, and the change log is not called for this save.
    EventWriter writer;
    writer.set_backup(_writer.backup());
    writer.take_new(path);
    const SaveReport saved = writer.save(*_state.db, path);
    _note_save(saved.ok(), saved.message);
    if (!saved.ok()) {
        emit save_failed(_save_failure);
        return Outcome<void>::failure(_save_failure);
    }
    _writer = std::move(writer);
    _state.db_path = path;
    _state.db_dir = QFileInfo(path).absolutePath();
    // The document itself has not changed, so `changed` is not emitted.
    _emit_stage();
    return Outcome<void>::success();
}

// The reason is updated even when the mode stays the same, so a view-only event can get a new one
// without any signal.
void EventSession::set_view_only(bool on, const QString& reason) {
    _view_only_reason = on ? reason : QString();
    if (_view_only == on)
        return;
    _view_only = on;
    emit view_only_changed(on);
    _emit_stage();
}

// A missing or malformed `teams` or crew record reads as not reopened.
bool EventSession::_reopened(const QString& number) const {
    if (!_state.db)
        return false;
    const json* teams = member(*_state.db, "teams");
    const json* record =
        teams && teams->is_object() ? member(*teams, ustr(number).c_str()) : nullptr;
    return record && record->is_object() && read_flag(*record, "reopened");
}

// Needs a document. Records and scanned crews are counted apart: with 12 records of which 10 are
// scanned, voiding a scanned crew leaves a tally of 9 scanned and 11 teams, and 9 goes into the
// document.
void EventSession::_recount() {
    _state.scan_count = count_scanned(*_state.db);
    // Counted just now: the next scan need not count again.
    const json* teams = member(*_state.db, "teams");
    _state._scan_tally = {.scanned = _state.scan_count,
                          .teams = teams && teams->is_object() ? teams->size() : 0};
    (*_state.db)["scan_count"] = _state.scan_count;
}

// An empty result also means that _state.db holds a document, so the corrections dereference it
// without a further test.
QString EventSession::correction_refusal() const {
    if (_sim)
        return QCoreApplication::translate("EventSession", "Non disponibile in SIM.");
    if (!_state.db)
        return QCoreApplication::translate("EventSession", "Nessun evento aperto.");
    if (_view_only)
        return QCoreApplication::translate("EventSession", "Evento in sola lettura.");
    return {};
}

namespace {

// Measured after trimming: three spaces count as 0 and are refused. The length is in UTF-16 units,
// so a character outside the basic plane counts as two.
Outcome<void> check_reason(const QString& reason) {
    const qsizetype n = reason.trimmed().size();
    if (n < 1 || n > 200)
        return Outcome<void>::failure(QCoreApplication::translate(
            "EventSession", "Motivo richiesto (da 1 a 200 caratteri)."));
    return Outcome<void>::success();
}

// The pointer leads into the document and must not be used once its record is erased. The record
// may be of any JSON type, which is why reopen_trial tests it further.
json* team_record_of(json& doc, const QString& number) {
    const auto teams = doc.find("teams");
    if (teams == doc.end() || !teams->is_object())
        return nullptr;
    const auto it = teams->find(ustr(number));
    return it == teams->end() ? nullptr : &*it;
}

QString in_progress_text(const QString& number) {
    return QCoreApplication::translate("EventSession", "TEAM %1 è in corso sul TRIAL.").arg(number);
}

} // namespace

Outcome<void> EventSession::_correction_ready(const QString& reason) const {
    if (const QString refusal = correction_refusal(); !refusal.isEmpty())
        return Outcome<void>::failure(refusal);
    return check_reason(reason);
}

Outcome<void> EventSession::reopen_trial(const QString& team, const QString& reason) {
    _withdrawn.clear();
    if (const Outcome<void> ready = _correction_ready(reason); !ready.ok())
        return ready;
    const QString number = crew_number(team);
    json* record = team_record_of(*_state.db, number);
    if (!record || !record->is_object() || !trial_completed(*_state.db, number))
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "TEAM %1 non è completato.").arg(number));
    (*record)["trial"]["completed"] = false;
    (*record)["reopened"] = true;
    // Both marks are needed: `completed` would have the crew treated as finished, and without
    // `reopened` trial_records would refuse it once the TRIAL is closed.
    return _save({ChangeKind::reopen_trial, number, reason.trimmed()}, std::nullopt);
}

Outcome<void> EventSession::void_crew(const QString& team, const QString& reason,
                                      const QString& in_progress) {
    _withdrawn.clear();
    if (const Outcome<void> ready = _correction_ready(reason); !ready.ok())
        return ready;
    const QString number = crew_number(team);
    if (!team_record_of(*_state.db, number))
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "TEAM %1 non trovato.").arg(number));
    // A blank name means that no crew is on TRIAL, so it is ruled out before being turned into a
    // number and compared.
    if (!in_progress.trimmed().isEmpty() && crew_number(in_progress) == number)
        return Outcome<void>::failure(in_progress_text(number));
    (*_state.db)["teams"].erase(ustr(number));
    // The old tally still includes the erased crew. Recounting comes before the save, so the file
    // gets the new scan_count along with the removal.
    _recount();
    return _save({ChangeKind::voided, number, reason.trimmed()}, std::nullopt);
}

// Follows accept_scan but asks for a reason in place of its scanning_open guard. Success with
// `saved` false again means that the crew is held in memory only.
Outcome<ScanAccepted> EventSession::admit(const QString& line, const QString& now,
                                          const QString& reason) {
    _withdrawn.clear();
    if (const Outcome<void> ready = _correction_ready(reason); !ready.ok())
        return Outcome<ScanAccepted>::failure(ready.error());
    std::optional<Before> before = _before_change();
    const Outcome<QString> accepted = admit_scan(*_state.db, line, now, _state._scan_tally);
    if (!accepted.ok())
        return Outcome<ScanAccepted>::failure(accepted.error());
    _state.scan_count = read_int(*_state.db, "scan_count", 0);
    const Outcome<void> saved =
        _save({ChangeKind::admit, accepted.value(), reason.trimmed()}, std::move(before));
    if (!_withdrawn.isEmpty())
        return Outcome<ScanAccepted>::failure(_withdrawn);
    return Outcome<ScanAccepted>::success({accepted.value(), saved.ok()});
}

Outcome<void> EventSession::undo(const UndoTarget& target, const QString& in_progress) {
    _withdrawn.clear();
    // An undo carries no reason, so the refusal is tested directly instead of through
    // _correction_ready.
    if (const QString refusal = correction_refusal(); !refusal.isEmpty())
        return Outcome<void>::failure(refusal);
    const QString number = target.team;
    if (!in_progress.trimmed().isEmpty() && crew_number(in_progress) == number)
        return Outcome<void>::failure(in_progress_text(number));
    const json* now = team_record_of(*_state.db, number);
    // An absent crew is compared as null, which equals the `after` of a change that removed it. A
    // voided crew can thus be restored while it is still absent, but not once it has been scanned
    // again.
    if ((now ? *now : json()) != target.after)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventSession", "Non annullabile: TEAM %1 è cambiato dopo.")
                .arg(number));
    // The erase and the keyed access below need `teams` to be an object.
    if (!(*_state.db).contains("teams") || !(*_state.db)["teams"].is_object())
        (*_state.db)["teams"] = json::object();
    // A null `before` means that the change created the record, so undoing a first scan erases the
    // crew, while undoing a void writes its record back.
    if (target.before.is_null())
        (*_state.db)["teams"].erase(ustr(number));
    else
        (*_state.db)["teams"][ustr(number)] = target.before;
    _recount();
    Change change{ChangeKind::undo, number};
    change.undoes = target.seq;
    return _save(change, std::nullopt);
}
