/*
 * Keeps the journal of an event's changes in step with its file. On opening, the entry whose hash
 * matches the file's bytes is looked up, and the entries after it are pending, to be applied or
 * declined. From then on record compares each saved document with _last, replays the new entry on
 * it and appends the line through _append. A save under another path starts a new journal with a
 * baseline. When journal and file do not fit together _off is set, and further saves to that path
 * are not journaled.
 */
#include "app/change_journal.h"

#include "db/file_platform.h"
#include "db/json_read.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Actions outside this table, such as "baseline", "migrate" and "change", give nullopt and so
// never become something to undo.
std::optional<ChangeKind> undoable_kind(const std::string& action) {
    static const std::pair<const char*, ChangeKind> kinds[] = {
        {"scan", ChangeKind::scan},
        {"trial_crew", ChangeKind::trial_crew},
        {"trial_row", ChangeKind::trial_row},
        {"ok_team", ChangeKind::ok_team},
        {"reopen_trial", ChangeKind::reopen_trial},
        {"void", ChangeKind::voided},
        {"admit", ChangeKind::admit},
    };
    for (const auto& [name, kind] : kinds)
        if (action == name)
            return kind;
    return std::nullopt;
}

QString incoherent_text(const QString& why) {
    return QCoreApplication::translate("ChangeJournal", "Registro non coerente con il file: ") +
           why;
}

// A missing member and one that is not a string both read as empty, so a damaged entry does not
// throw here.
QString text_of(const json& entry, const char* key) {
    const json* value = member(entry, key);
    return value && value->is_string() ? qstr(value->get<std::string>()) : QString();
}

} // namespace

QString pending_changes_question(int count) {
    return QCoreApplication::translate(
               "ChangeJournal",
               "Il registro contiene %1 modifiche non presenti nel file. Applicarle?")
        .arg(count);
}

QString undo_question(const UndoTarget& target) {
    QString what;
    switch (target.kind) {
    case ChangeKind::scan:
        what = QCoreApplication::translate("ChangeJournal", "scansionato");
        break;
    case ChangeKind::trial_crew:
        what = QCoreApplication::translate("ChangeJournal", "entrato sul TRIAL");
        break;
    case ChangeKind::trial_row:
        what = QCoreApplication::translate("ChangeJournal", "ostacolo registrato");
        break;
    case ChangeKind::ok_team:
        what = QCoreApplication::translate("ChangeJournal", "chiuso con OK TEAM");
        break;
    case ChangeKind::reopen_trial:
        what = QCoreApplication::translate("ChangeJournal", "riaperto sul TRIAL");
        break;
    case ChangeKind::voided:
        what = QCoreApplication::translate("ChangeJournal", "annullato");
        break;
    case ChangeKind::admit:
        what = QCoreApplication::translate("ChangeJournal", "ammesso");
        break;
    default:
        what = QCoreApplication::translate("ChangeJournal", "cambiato");
        break;
    }
    const QDateTime at = QDateTime::fromString(target.at, Qt::ISODate);
    // A time that does not parse is shown as it was stored.
    const QString time = at.isValid() ? at.toString(QStringLiteral("HH:mm:ss")) : target.at;
    // The three values go in with one arg call, so a "%2" inside a team's text is not taken for a
    // placeholder.
    return QCoreApplication::translate("ChangeJournal", "Annullare: TEAM %1 %2 alle %3?")
        .arg(target.team, what, time);
}

// Kinds that share "change" cannot be told apart when the journal is read back. The names of the
// undoable kinds must match the table in undoable_kind, or their changes are not offered for undo.
const char* journal_action(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::opened:
        return "migrate";
    case ChangeKind::created:
        return "baseline";
    case ChangeKind::cleared:
    case ChangeKind::sim:
        return "change";
    default:
        return change_kind_name(kind);
    }
}

// Assigning a fresh object resets all the state of the last event at once, including members added
// later. Only the question callback belongs to the window's set-up rather than to an event, so it
// is carried over.
void ChangeJournal::forget() {
    std::function<bool(int)> ask = std::move(_ask);
    *this = ChangeJournal();
    _ask = std::move(ask);
}

void ChangeJournal::opening(const QString& path, EventFile& file, bool writable) {
    // take_opened resets the whole object on its way, _opening included, so the result can be
    // stored only once it has returned.
    _opening = take_opened(path, file.bytes, file.doc, writable);
    // An event only viewed (another station may be writing it) is shown as its file holds it.
    if (_opening.pending == 0 || !writable)
        return;
    // With no callback set, the pending entries are applied without asking. If they fail, file.doc
    // is still as it was read, since apply_pending works on a copy.
    if (!_ask || _ask(_opening.pending)) {
        if (const Outcome<void> applied = apply_pending(file.doc); !applied.ok()) {
            _off = true;
            _incoherent = _opening.incoherent = incoherent_text(applied.error());
        }
    } else {
        decline_pending();
    }
}

void ChangeJournal::_begin(const QString& event_path) {
    // Must come before the two paths are set, because it clears them.
    forget();
    _event_path = event_path;
    _journal = journal_path(event_path);
}

JournalOpening ChangeJournal::take_opened(const QString& event_path, const QByteArray& bytes,
                                          const json& doc, bool writable) {
    _begin(event_path);
    JournalOpening opening;
    const Outcome<JournalRead> read = read_journal(_journal);
    if (!read.ok() && read.error() == no_journal_text()) {
        // Nothing is written yet: the baseline goes out with the next call of record.
        _need_baseline = true; // an older event: its journal begins with this Open
        _kept = 0;
        return opening;
    }
    if (!read.ok()) {
        // A journal that exists but cannot be read is left alone: with _off set, nothing is
        // appended to it.
        _off = true;
        _incoherent = incoherent_text(read.error());
        opening.incoherent = _incoherent;
        return opening;
    }
    const JournalRead& journal = read.value();
    if (!journal.torn.isEmpty()) {
        if (writable) {
            // Kept aside, never lost; the next append cuts it off the journal.
            const Outcome<void> kept =
                append_file_synced(torn_path(_journal), journal.torn, -1, event_path);
            _note = kept.ok()
                        ? QCoreApplication::translate("ChangeJournal",
                                                      "Registro: l'ultima riga interrotta è stata "
                                                      "spostata in %1")
                              .arg(QDir::toNativeSeparators(torn_path(_journal)))
                        : QCoreApplication::translate("ChangeJournal",
                                                      "Registro: ultima riga interrotta (%1)")
                              .arg(kept.error());
        } else {
            _note =
                QCoreApplication::translate("ChangeJournal", "Registro: ultima riga interrotta");
        }
    }
    // The length to keep at the next append, which starts there. With 960 good bytes and an
    // interrupted tail of 40, the new line begins at 960.
    _kept = journal.kept_size;
    if (journal.entries.empty()) {
        _need_baseline = true;
        return opening;
    }
    // Finds where the file stands in the journal. With five entries and a match at index 2,
    // entries 3 and 4 are pending.
    const std::optional<std::size_t> held = last_entry_of(journal.entries, text_hash(bytes));
    if (!held || text_of(journal.entries.front(), "action") != QLatin1String("baseline")) {
        _off = true;
        _incoherent = incoherent_text(
            !held ? QCoreApplication::translate("ChangeJournal",
                                                "nessuna voce corrisponde al file (%1)")
                        .arg(QDir::toNativeSeparators(QFileInfo(_journal).fileName()))
                  : QCoreApplication::translate("ChangeJournal",
                                                "il registro non comincia con una baseline"));
        opening.incoherent = _incoherent;
        return opening;
    }
    // The document as the file holds it, without the pending entries; apply_pending moves it
    // forward when they are applied.
    _last = doc;
    for (std::size_t i = 0; i < journal.entries.size(); ++i) {
        const json& entry = journal.entries[i];
        // The highest number over all entries, pending ones too, so that the next entry cannot
        // reuse one. An entry without a readable number counts as 0.
        _seq = std::max<qint64>(_seq, read_whole(member(entry, "seq")).value_or(0));
        if (i > *held)
            _pending_entries.push_back(entry);
        const std::string action = entry.value("action", std::string());
        if (const json* undoes = member(entry, "undoes"); undoes && undoes->is_number())
            _undone.push_back(read_whole(undoes).value_or(-1));
        if (const std::optional<ChangeKind> kind = undoable_kind(action)) {
            const json* team = member(entry, "team");
            if (!team || !team->is_string())
                continue;
            _changes.push_back({.seq = read_whole(member(entry, "seq")).value_or(-1),
                                .kind = *kind,
                                .team = qstr(team->get<std::string>()),
                                .before = entry.value("before", json()),
                                .after = entry.value("after", json()),
                                .at = text_of(entry, "at")});
        }
    }
    opening.pending = int(_pending_entries.size());
    if (!writable)
        _off = true; // read-only: the journal is only read
    return opening;
}

// Requires the document that matches the file, since the entries are replayed in order on top of
// it. The first failure returns with doc, _last and the pending list unchanged.
Outcome<void> ChangeJournal::apply_pending(json& doc) {
    json next = doc; // all of them or none
    for (const json& entry : _pending_entries)
        if (const Outcome<void> applied = apply_entry(next, entry); !applied.ok())
            return applied;
    doc = std::move(next);
    _pending_entries.clear();
    _last = doc;
    return Outcome<void>::success();
}

// The journal is switched off because its last entries describe changes the file does not have; a
// new entry after them would not follow from the file's state. With nothing pending, the journal
// stays on.
void ChangeJournal::decline_pending() {
    if (_pending_entries.empty())
        return;
    _pending_entries.clear();
    _off = true;
    _note = QCoreApplication::translate(
        "ChangeJournal", "Registro non aggiornato: le sue modifiche non presenti nel file non "
                         "sono state applicate");
}

Outcome<void> ChangeJournal::start_new(const QString& event_path, const json& doc) {
    const QString journal = journal_path(event_path);
    if (is_plain_file(journal)) {
        const QString kept =
            journal + u'.' +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // The old journal is moved before _begin, so a failure leaves the state of the current
        // event untouched.
        if (const Outcome<void> moved = replace_file(journal, kept); !moved.ok())
            return Outcome<void>::failure(
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(journal), moved.error()));
    } else if (QFileInfo(journal).exists() || QFileInfo(journal).isSymLink()) {
        return Outcome<void>::failure(QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(journal), file_texts::not_regular_unknown()));
    }
    _begin(event_path);
    _kept = 0;
    std::string text, scratch;
    write_event_text(doc, text);
    // The hash is taken over the text in its platform form, since the next Open looks for the hash
    // of the bytes it reads. The result is a view, so text and scratch must outlive its use.
    const QByteArrayView bytes = platform_text(text, scratch);
    _last = doc;
    return _append(baseline_entry(journal_time_now(), doc, text_hash(bytes)));
}

Outcome<void> ChangeJournal::_append(const json& entry) {
    // Lines that failed to be written stay in _unwritten and go out first at the next call: if
    // entry 7 fails, the next append writes 7 and 8. _kept moves only on success, so a retry
    // starts at the same place. This matters because record has already advanced _seq and _last by
    // then.
    _unwritten += journal_line(entry);
    qint64 size = 0;
    const Outcome<void> written =
        append_file_synced(_journal, _unwritten, _kept, _event_path, &size);
    if (!written.ok())
        return Outcome<void>::failure(
            QCoreApplication::translate("ChangeJournal", "registro non scrivibile (%1): %2")
                .arg(QDir::toNativeSeparators(_journal), written.error()));
    _unwritten.clear();
    _kept = size;
    return Outcome<void>::success();
}

Outcome<void> ChangeJournal::record(const Change& change, const json& doc, const QString& path,
                                    QByteArrayView text) {
    // The baseline holds the whole document, this change included, so no separate entry follows.
    if (change.kind == ChangeKind::created || path != _event_path) {
        // A new event file (or the event continued in another): a journal of its own, an
        // older one at its name set aside.
        const Outcome<void> begun = start_new(path, doc);
        if (!begun.ok())
            return begun;
        return Outcome<void>::success();
    }
    // Reported as success, so that an event without a usable journal can still be saved.
    if (_off || _journal.isEmpty())
        return Outcome<void>::success();
    const QString hash = text_hash(text);
    if (_need_baseline || !_last) {
        // Cleared before the append: if that fails, the baseline line waits in _unwritten and must
        // not be made twice.
        _need_baseline = false;
        _last = doc;
        return _append(baseline_entry(journal_time_now(), doc, hash));
    }
    if (change.kind == ChangeKind::opened && *_last == doc)
        return Outcome<void>::success(); // Open changed nothing
    const bool crew = !change.team.isEmpty();
    const QString at = journal_time_now();
    // The number is only proposed here; _seq advances after the replay has succeeded, so a refused
    // entry uses none up.
    json entry = journal_entry(_seq + 1, at, journal_action(change.kind),
                               crew ? change.team : QString(), *_last, doc, hash);
    if (crew && entry["before"] == entry["after"] && !entry.contains("members") &&
        change.reason.isEmpty())
        return Outcome<void>::success(); // the file's text is the last entry's
    if (!change.reason.isEmpty())
        entry["reason"] = ustr(change.reason);
    // A negative value means that the change undoes nothing.
    if (change.undoes >= 0)
        entry["undoes"] = change.undoes;
    // The journal's own replay keeps the document it describes.
    if (const Outcome<void> applied = apply_entry(*_last, entry); !applied.ok())
        return Outcome<void>::failure(QCoreApplication::translate("ChangeJournal", "registro: ") +
                                      applied.error());
    ++_seq;
    // Mirrors what take_opened collects from the file, so undo offers the same changes after the
    // event is opened again.
    if (crew && undoable_kind(journal_action(change.kind)))
        _changes.push_back({.seq = _seq,
                            .kind = change.kind,
                            .team = change.team,
                            .before = entry["before"],
                            .after = entry["after"],
                            .at = at});
    if (change.undoes >= 0)
        _undone.push_back(change.undoes);
    return _append(entry);
}

std::optional<UndoTarget> ChangeJournal::last_undoable() const {
    // Newest first, passing over what was already undone: with changes 4, 5 and 6 and 6 undone,
    // the answer is 5. With none left it is nullopt.
    for (auto it = _changes.rbegin(); it != _changes.rend(); ++it)
        if (std::find(_undone.begin(), _undone.end(), it->seq) == _undone.end())
            return *it;
    return std::nullopt;
}
