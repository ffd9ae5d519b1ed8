#pragma once

#include "db/event_db.h"
#include "db/event_limits.h"
#include "db/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

class EventBackup;

// Name of the legacy copy written beside every event file.
inline constexpr const char* LEGACY_COPY_NAME = "nomeranking.json";

// What identifies one file on disk between two saves: its device, inode, size and
// modification time. Unknown when nothing stood at the name.
struct FileIdentity {
    bool known = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what stands at `path`, a link not followed.
FileIdentity identity_of_path(const QString& path);

// This process's temporary name for `path`: `path` + ".tmp." + the process id. Two processes
// saving one file at once never share one.
QString temporary_name(const QString& path);

// Removes, beside `path`, temporary names `path` + ".tmp.<pid>" left by processes that are no
// longer running on this host (a crash between writing and renaming). Returns how many.
int remove_stale_temporaries(const QString& path);

// Writes `doc` to `path` through `temporary_name(path)`, flushed to disk and renamed over `path` in
// one step, so the file always holds either the previous or the new complete document. Then
// writes the legacy copy "nomeranking.json" beside it the same way, as a separate file,
// ignoring its failures; the folder is flushed last.
//
// The temporary file is always created new: whatever stands at its name (a file, a link, a
// FIFO) is removed first without being followed, and a link there is never written through.
// A rename replaces the name itself, so a link at `path` or at the legacy name is replaced,
// never its target. A file that is rewritten keeps its permission bits.
//
// The text is serialised into one buffer kept between saves (per thread) and written from
// there for both files.
//
// Fails, with the name concerned (the temporary file or the event file) and the cause, when the
// event file could not be written; the previous file is then left as it was.
Outcome<void> save_db_atomic(const json& doc, const QString& path);

// Why a save wrote nothing.
enum class SaveRefusal {
    none,
    limit,             // the document would pass one of Open's limits
    changed_elsewhere, // the file is no longer the one this station last wrote or opened
    write,             // the file could not be written
};

struct SaveReport {
    SaveRefusal refusal = SaveRefusal::none;
    QString message; // for the operator; empty on success
    bool ok() const { return refusal == SaveRefusal::none; }
};

// The one writer of an open event's file, in the order of a save: the limits, the journal, the
// check that the file is still the one this station last wrote or opened, the file itself, the
// legacy copy, the copy in the backup folder (handed to the backup's thread; a save is a FINISH for
// it when it creates the file or closes a stage). Once the file has been changed by someone else
// every later save refuses, until the event is given another file
// (`take_new`).
class EventWriter {
public:
    // The event was opened from `path`, whose `bytes` were read from the file `identity`.
    void take_opened(const QString& path, const QByteArray& bytes, const FileIdentity& identity);
    // The event goes to `path`, a file it creates or replaces as the operator chose.
    void take_new(const QString& path);
    // No event file any more.
    void forget();

    // Step 1 of a save: the journal's line of the change, given the text about to be written.
    // A failure stops the save before the file is touched.
    using JournalStep = std::function<Outcome<void>(QByteArrayView text)>;

    // Saves `doc` to `path` (a path other than the one taken is taken new), `journal` first.
    SaveReport save(const json& doc, const QString& path, const JournalStep& journal = {});

    // Where every successful save is also copied; none when null. Not owned.
    void set_backup(EventBackup* backup) { _backup = backup; }
    EventBackup* backup() const { return _backup; }
    // Hands the file as last written to the backup (after the backup folder changed).
    void copy_to_backup();

    bool changed_elsewhere() const { return _changed_elsewhere; }
    // Whether the file holds what this writer's last save wrote (false after Open or a new path,
    // before the first save).
    bool holds_last_save() const { return _saved; }
    // The document as the last save wrote it, read back from its bytes; none when there was no
    // save (`holds_last_save`).
    std::optional<json> last_saved() const;
    // Whether the next change to `doc` could pass a limit (so the caller keeps a copy of
    // the document to go back to).
    bool near_limits(const json& doc) const;
    const QString& path() const { return _path; }
    static QString changed_elsewhere_text();

private:
    bool _file_is_still_ours() const;

    QString _path;
    FileIdentity _identity;
    QByteArray _last_bytes; // what the file held when it was last written or opened
    bool _changed_elsewhere = false;
    qint64 _last_members = 0;
    EventBackup* _backup = nullptr;
    // The stage flags (SCAN closed, TRIAL closed) of the last save; none before the first
    // save after Open. A new file's first save is CRITERIA's FINISH.
    std::optional<std::pair<bool, bool>> _stage;
    bool _created = false;
    bool _saved = false;
};

// The named stages of an event file's save, in their order: the journal's line on disk, the
// temporary file written and flushed, renamed over the event file, the legacy copy written.
enum class SaveStage { journal, temporary, renamed, legacy };
// Runs as each stage of an event file's save is reached (`EventWriter::save`): lets a test
// stop the process there. Null for none.
void set_save_stage_hook(std::function<void(SaveStage)> hook);

// Writes `bytes` to `path` atomically the same way (new temporary file, flush, rename, flush
// of the folder). Fails with the cause.
Outcome<void> write_file_atomic(const QString& path, QByteArrayView bytes);

// The same, failing with the name concerned (the temporary file or `path`) and the cause, as
// a save of the event file does.
Outcome<void> write_copy_atomic(const QString& path, QByteArrayView bytes);
