#pragma once

#include "app/event_stage.h"
#include "db/atomic_save.h"
#include "db/event_db.h"
#include "db/event_file.h"
#include "db/migration.h"
#include "db/outcome.h"
#include "db/trial_setup.h"
#include "scan/scan_rules.h"
#include "trial/trial_card.h"
#include "trial/trial_record.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct SimSeed; // sim/simulation.h

// What an operation of the session changed.
enum class ChangeKind {
    scan,         // a crew accepted on SCAN
    trial_crew,   // a crew entered on TRIAL (its record made sure)
    trial_row,    // an obstacle row concluded
    ok_team,      // a crew closed with OK TEAM
    finish_scan,  // SCAN's FINISH
    finish_trial, // TRIAL's FINISH
    criteria,     // the criteria before CRITERIA's FINISH
    setup,        // the TRIAL setup before CRITERIA's FINISH
    opened,       // an event taken from its file
    created,      // CRITERIA's FINISH: a new event file
    cleared,      // New: no event
    sim,          // SIM on, off, or its document rebuilt
    reopen_trial, // a completed crew in progress again, for correction
    voided,       // a crew removed from the event
    admit,        // a crew accepted past SCAN's FINISH or with another date
    undo,         // an earlier change of one crew taken back
};

// The kind's name as written: the enumerator's own, "void" for `voided`.
const char* change_kind_name(ChangeKind kind);

// One change, as the save that follows it knows it.
struct Change {
    Change(ChangeKind kind = ChangeKind::scan, QString team = {}, QString reason = {})
        : kind(kind), team(std::move(team)), reason(std::move(reason)) {}
    ChangeKind kind = ChangeKind::scan;
    QString team;       // the crew concerned; empty when the change is not one crew's
    QString reason;     // the operator's reason of a correction
    qint64 undoes = -1; // the journal's `seq` of the change an undo takes back
};

// An earlier change of one crew that can be taken back: the crew's record before and after it.
struct UndoTarget {
    qint64 seq = -1;
    ChangeKind kind = ChangeKind::scan;
    QString team;
    json before; // null: the crew had no record
    json after;  // null: the change removed it
    QString at;  // when, as the journal holds it
};

// Called by every save first (once the document is within Open's limits, before the file is
// checked and written), with the change, the document about to be written to `path` and its
// text, so that a record of the changes can be kept ahead of the file. A failure stops the
// save as a failed write would. This one keeps nothing.
class ChangeLog {
public:
    virtual ~ChangeLog() = default;
    virtual Outcome<void> record(const Change& change, const json& doc, const QString& path,
                                 QByteArrayView text);
    // Open: the event file `file` read from `path`, before its migration; the log may bring
    // `file.doc` up to what it recorded. `writable`: the event will be written.
    virtual void opening(const QString& path, EventFile& file, bool writable);
};

// The open event as the session holds it: the document, its file and folder, and the counts
// and marks that go with it. Replaced whole when another event (or none, or the simulation)
// takes its place; the SIM backup is one copy of it.
struct EventState {
    std::optional<json> db{}; // absent: no event open
    QString db_path{};        // empty: nothing is written (no event, or SIM)
    QString db_dir{};         // folder of the last event file created or opened
    int scan_count = 0;
    bool trial_finished = false;
    // The scanned crews of `db` as the last accepted scan left them; forgotten whenever `db`
    // is replaced, so that the next scan counts them once.
    ScanTally _scan_tally{};
};

// A crew accepted on SCAN: its team number, and whether the file holds it yet.
struct ScanAccepted {
    QString team;
    bool saved = false;
};

// What CRITERIA's FINISH creates.
struct NewEvent {
    QString title;
    json criteria;
    QString allowed_date; // six digits
    TrialSetup setup;
    QString path;       // the event file
    QString created_at; // local_timestamp_now()
};

// The owner of the open event: its document, file and folder, stage, view-only state and
// saves. Every change is one of its operations; each reports its outcome and, when the
// document changed, emits `changed` (after the save that follows it), `save_failed` when
// that save did not write the file, and `stage_changed` when the stage moved.
//
// A failed write keeps the change in memory (the next save writes it). A change that would
// pass one of Open's limits is withdrawn whole, and the operation fails with the limit.
class EventSession : public QObject {
    Q_OBJECT
public:
    explicit EventSession(QObject* parent = nullptr);
    ~EventSession() override;

    // --- What the session holds --------------------------------------------------------
    const std::optional<json>& document() const { return _state.db; }
    const QString& path() const { return _state.db_path; }
    const QString& folder() const { return _state.db_dir; }
    int scan_count() const { return _state.scan_count; }
    bool trial_finished() const { return _state.trial_finished; }
    bool sim() const { return _sim; }
    bool view_only() const { return _view_only; }
    const QString& view_only_reason() const { return _view_only_reason; }
    // The event set aside while SIM is on; null otherwise.
    const EventState* set_aside() const { return _sim_backup ? &*_sim_backup : nullptr; }
    EventStage stage() const;
    // Scanning takes crews: an event is open, its SCAN not closed, SIM off.
    bool scanning_open() const;
    // The TRIAL records nothing: no event, or its TRIAL closed (view-only and SIM included).
    bool trial_closed() const;
    // The crew's TRIAL can be recorded now: the TRIAL is open, or the crew was reopened for
    // correction (after TRIAL's FINISH that crew alone, in a writable event, SIM off).
    bool trial_records(const QString& team) const;
    // The criteria and the setup the next CRITERIA's FINISH and the simulation use.
    const json& criteria() const { return _criteria; }
    const TrialSetup& setup() const { return _setup; }

    // The last save of the open event failed, and why; the time of the last one written.
    bool file_behind() const { return _file_behind; }
    const QString& save_failure() const { return _save_failure; }
    const QString& saved_at() const { return _saved_at; }
    // The save of every later change refuses: the file was changed by another program.
    bool changed_elsewhere() const { return _writer.changed_elsewhere(); }
    // Why the last change was withdrawn (it would have passed one of Open's limits); empty
    // when it was not.
    const QString& withdrawn() const { return _withdrawn; }

    // The hook every save calls first; null for none. Not owned.
    void set_change_log(ChangeLog* log);
    // Where every successful save is also copied (step 5 of a save), across Save as too;
    // null for none. Not owned.
    void set_backup(EventBackup* backup) { _writer.set_backup(backup); }
    // The file as last written handed to the backup again (its folder changed).
    void copy_to_backup() { _writer.copy_to_backup(); }

    // --- Operations --------------------------------------------------------------------
    // A scanned line: the crew accepted (and saved when the file can be written), or the
    // refusal for the preview box.
    [[nodiscard]] Outcome<ScanAccepted> accept_scan(const QString& line, const QString& now);
    // A crew entered on TRIAL: its record as stored, made sure (and saved) while the TRIAL is
    // open and the crew not completed.
    [[nodiscard]] Outcome<StoredTrial> enter_trial_crew(const QString& team);
    // A concluded obstacle row of `team`'s card (`open_on_entry`: the row had no stored result
    // when the crew was entered).
    [[nodiscard]] Outcome<void> conclude_row(const QString& team, const RowReport& row,
                                             bool open_on_entry);
    // OK TEAM: the crew's rows in use written, and the crew completed.
    [[nodiscard]] Outcome<void> ok_team(const QString& team, const OkTeamRecord& record);
    [[nodiscard]] Outcome<void> finish_scan();
    [[nodiscard]] Outcome<void> finish_trial();
    // The criteria and setup of CRITERIA before its FINISH; a simulation follows them.
    [[nodiscard]] Outcome<void> set_criteria(const json& criteria);
    [[nodiscard]] Outcome<void> set_setup(const TrialSetup& setup);
    // CRITERIA's FINISH: the event created in its file and saved. The folder becomes the file's.
    [[nodiscard]] Outcome<void> create(const NewEvent& event);
    // An event read from `path` (`file`, already checked by Open), brought to the current form
    // and saved unless `view_only` (why in `reason`). Returns what the pages restore.
    [[nodiscard]] Outcome<EventView> open(const QString& path, EventFile file, bool view_only,
                                          const QString& reason);
    // New: no event; the folder stays for the next save dialog.
    [[nodiscard]] Outcome<void> new_event();
    // SIM on: the open event kept aside, the simulation of the criteria and setup shown under
    // `title` and `date` (the header's texts). Refused once the criteria are locked.
    [[nodiscard]] Outcome<void> sim_on(const QString& title, const QString& date);
    // SIM off: the event from before SIM back, as it was.
    [[nodiscard]] Outcome<void> sim_off();
    // The title and date a simulation rebuilt later shows.
    void set_sim_heading(const QString& title, const QString& date);
    // The event written to `path` as a new file, where it continues; nothing changes when it
    // cannot be written.
    [[nodiscard]] Outcome<void> save_as(const QString& path);
    // --- Corrections (each with the operator's reason, 1 to 200 characters) --------------
    // A completed crew in progress again, its rows as stored and open to be recorded again,
    // until its OK TEAM (the record carries `reopened` until then); after TRIAL's FINISH only
    // that crew can be recorded.
    [[nodiscard]] Outcome<void> reopen_trial(const QString& team, const QString& reason);
    // The crew removed from the event; refused for `in_progress`, the crew on TRIAL.
    [[nodiscard]] Outcome<void> void_crew(const QString& team, const QString& reason,
                                          const QString& in_progress);
    // A META line accepted although SCAN is closed or its date is not the event's; every other
    // rule of a scan holds.
    [[nodiscard]] Outcome<ScanAccepted> admit(const QString& line, const QString& now,
                                              const QString& reason);
    // `target` taken back: the crew's record as it was before it. Refused when the record is
    // no longer what the change left, and for `in_progress`.
    [[nodiscard]] Outcome<void> undo(const UndoTarget& target, const QString& in_progress);
    // Why a correction cannot be made now (no event, read-only, SIM); empty when it can.
    QString correction_refusal() const;

    // The event's file may not be written (another station holds it), or may again.
    void set_view_only(bool on, const QString& reason = {});

signals:
    void changed(ChangeKind kind, const QString& team);
    void save_failed(const QString& reason);
    // A change withdrawn whole: it would have passed one of Open's limits.
    void change_withdrawn(const QString& reason);
    void stage_changed(const EventStage& stage);
    void view_only_changed(bool view_only);

private:
    // What a change goes back to when its save would pass one of Open's limits: a copy of the
    // document before it, or none when the file holds that document (the last save wrote it
    // and nothing failed since), which is then read back from what was written.
    struct Before {
        std::optional<json> copy;
    };
    // Saves the change just made to the document, after the change log; `before` is what the
    // change goes back to when it would pass a limit. Emits the signals.
    Outcome<void> _save(const Change& change, std::optional<Before> before);
    // Kept only when the change about to be made could pass one of Open's limits.
    std::optional<Before> _before_change() const;
    // The document replaced by another (or none): no save, the signals only.
    void _replaced(const Change& change);
    void _note_save(bool saved, const QString& error);
    void _emit_stage();
    void _rebuild_sim();
    // The crew's team record is marked reopened for correction.
    bool _reopened(const QString& number) const;
    // A correction with `reason` can be made now.
    Outcome<void> _correction_ready(const QString& reason) const;
    // The crews' scan count after a correction changed `teams`.
    void _recount();

    EventState _state;
    bool _sim = false;
    bool _view_only = false;
    QString _view_only_reason;
    std::optional<EventState> _sim_backup;            // the event from before SIM
    std::unique_ptr<std::vector<SimSeed>> _sim_seeds; // the simulation's crews, drawn once
    QString _sim_title;
    QString _sim_date;
    json _criteria = json::object();
    TrialSetup _setup;

    EventWriter _writer;
    bool _file_behind = false;
    QString _save_failure;
    QString _saved_at;
    QString _withdrawn;
    ChangeLog _no_log;
    ChangeLog* _log = &_no_log;
    EventStage _last_stage;
};
