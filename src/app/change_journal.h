#pragma once

#include "app/event_session.h"
#include "db/event_journal.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// What Open finds in the journal beside the event file.
struct JournalOpening {
    // Entries after the one the file holds (a save cut between the journal and the file).
    int pending = 0;
    // Not empty when the journal cannot be the file's ("Registro non coerente con il file: …"):
    // it is never applied and no line is added to it until a new journal is started.
    QString incoherent;
    // For the save status's tool tip (a torn last line set aside), empty when nothing.
    QString note;
};

// The question Open asks when the journal holds changes the file lacks.
QString pending_changes_question(int count);

// The journal of the open event (db/event_journal.h), kept ahead of every save as the session's
// change log: each change one line appended and flushed before the file is written. A line
// that could not be written is kept and written before the next one, so the journal never
// lacks a change the file holds.
class ChangeJournal : public ChangeLog {
public:
    // Open: reads the journal beside `event_path`, whose file holds `bytes` (`doc` parsed), and
    // finds the entry the file holds. For an event that is not written (`writable` false) the
    // journal is only read; otherwise a torn last line is moved to `<journal>.torn`.
    JournalOpening take_opened(const QString& event_path, const QByteArray& bytes, const json& doc,
                               bool writable);
    // The changes the file lacks (`JournalOpening::pending`) applied to `doc`.
    Outcome<void> apply_pending(json& doc);
    // The changes the file lacks are left out: the journal stays as it is and takes no more
    // lines until a new one is started.
    void decline_pending();
    // No event: nothing is journaled.
    void forget();

    // The old journal of `event_path` renamed to `<journal>.<yyyyMMdd-hhmmss>` and a new one
    // begun with `doc` (what the file holds) as its baseline.
    Outcome<void> start_new(const QString& event_path, const json& doc);

    Outcome<void> record(const Change& change, const json& doc, const QString& path,
                         QByteArrayView text) override;
    // The session's Open: `take_opened`, then the changes the file lacks applied when `ask`
    // says yes (or when there is no one to ask), left out otherwise.
    void opening(const QString& path, EventFile& file, bool writable) override;
    // Asked at Open with the number of changes the file lacks: true to apply them.
    void set_ask(std::function<bool(int pending)> ask) { _ask = std::move(ask); }
    // What the last Open found.
    const JournalOpening& last_opening() const { return _opening; }

    // The most recent change that an undo takes back; none when there is none.
    std::optional<UndoTarget> last_undoable() const;
    // Whether lines are being added (false: no journal, or one that is not the file's).
    bool active() const { return !_journal.isEmpty() && !_off; }
    const QString& path() const { return _journal; }
    const QString& incoherent() const { return _incoherent; }
    const QString& note() const { return _note; }

private:
    Outcome<void> _append(const json& entry);
    void _begin(const QString& event_path);

    QString _journal; // empty: no event
    QString _event_path;
    bool _off = false; // not the file's journal: nothing is added
    bool _need_baseline = false;
    QString _incoherent;
    QString _note;
    std::optional<json> _last;          // the document as the journal's last entry leaves it
    std::vector<json> _pending_entries; // Open: entries the file lacks
    qint64 _seq = 0;
    qint64 _kept = -1;     // the journal's size as last written; below 0: as it stands
    QByteArray _unwritten; // lines whose write failed, written before the next one
    // The crews' changes an undo may take back, oldest first, and the `seq`s already undone.
    std::vector<UndoTarget> _changes;
    std::vector<qint64> _undone;
    std::function<bool(int)> _ask;
    JournalOpening _opening;
};

// The question before an undo: "Annullare: TEAM 12 scansionato alle 10:31:05?".
QString undo_question(const UndoTarget& target);

// The journal's action name of a change.
const char* journal_action(ChangeKind kind);
