/*
 * Turns a change of an event document into one JSON line, and turns such lines back into the
 * document, a readable history or a check against the event file. `journal_entry` and
 * `apply_entry` are two halves of one format: what the first leaves out the second cannot restore,
 * so they must change together. Entries flow from `read_journal` either through `replay_journal`
 * to a document or through `history_rows` to text, CSV or JSON. `verify_event_journal` takes the
 * first way and compares hashes of the texts. Appending a line to the journal is left to the
 * caller.
 */
#include "db/event_journal.h"

#include "db/event_file.h"
#include "db/file_platform.h"
#include "db/json_read.h"
#include "db/migration.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>
#include <string>

#ifdef TQ_SHA256_LIBCRYPTO
#include <openssl/evp.h>
#endif

// The longer ending is tried first: "gara.tqr.json" also ends in ".json", and cutting only that
// would give "gara.tqr.tqr.journal". "gara.json" gives "gara.tqr.journal" too; a name with neither
// ending keeps all its characters. Case matters.
QString journal_path(const QString& event_path) {
    QString base = event_path;
    if (base.endsWith(QLatin1String(".tqr.json")))
        base.chop(9);
    else if (base.endsWith(QLatin1String(".json")))
        base.chop(5);
    return base + QStringLiteral(".tqr.journal");
}

QString torn_path(const QString& journal) {
    return journal + QStringLiteral(".torn");
}

namespace {

// The pieces of `text` that its hash reads: the text with the CR of every CR LF left out.
// Serialised JSON holds no CR but the line breaks' own.
template <typename Add> void text_pieces(QByteArrayView text, Add add) {
    // For "a\r\nb" the pieces are "a" and "\nb": the next piece starts right after the CR, so the
    // LF is part of it. A CR followed by something else is handed on as a piece of its own, so
    // "a\rb" does not hash like "ab".
    qsizetype from = 0;
    for (;;) {
        const qsizetype cr = text.indexOf('\r', from);
        if (cr < 0) {
            add(text.sliced(from));
            return;
        }
        add(text.sliced(from, cr - from));
        if (cr + 1 < text.size() && text[cr + 1] != '\n')
            add(QByteArrayView("\r"));
        from = cr + 1;
    }
}

#ifdef TQ_SHA256_LIBCRYPTO
// libcrypto's SHA-256; empty when it failed.
QByteArray libcrypto_sha256(QByteArrayView text) {
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return {};
    bool ok = true;
    text_pieces(text, [&](QByteArrayView piece) {
        // Once an update fails, `ok` stays false and later pieces are skipped, so the digest of an
        // incomplete text is not returned.
        ok = ok && EVP_DigestUpdate(ctx.get(), piece.data(), std::size_t(piece.size())) == 1;
    });
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!ok || EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), qsizetype(size));
}
#endif

} // namespace

QString text_hash(QByteArrayView text) {
    QByteArray digest;
#ifdef TQ_SHA256_LIBCRYPTO
    digest = libcrypto_sha256(text);
#endif
    // Empty means that libcrypto is not built in or that it failed; Qt then hashes the text again
    // from its start. Both get the same pieces, so the hash does not depend on which one did the
    // work.
    if (digest.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        text_pieces(text, [&hash](QByteArrayView piece) { hash.addData(piece); });
        digest = hash.result();
    }
    return QString::fromLatin1(digest.toHex());
}

QString no_journal_text() {
    return QCoreApplication::translate("EventJournal", "nessun registro");
}

Outcome<JournalRead> read_journal(const QString& path) {
    using Result = Outcome<JournalRead>;
    QFile file(path);
    // `exists()` follows links and is false for a link whose target is gone. Without the second
    // test such a link would be reported as a missing journal instead of being refused below.
    if (!file.exists() && !QFileInfo(path).isSymLink())
        return Result::failure(no_journal_text());
    // The journal follows the event file's rules: a link is never followed.
    if (!is_plain_file(path))
        return Result::failure(QCoreApplication::translate("EventJournal", "registro: ") +
                               file_texts::not_regular_unknown());
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QCoreApplication::translate("EventJournal", "registro: ") +
                               file.errorString());
    const QByteArray bytes = file.readAll();
    JournalRead read;
    qsizetype from = 0;
    int line_no = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', from);
        // A line counts only with its LF. What follows the last LF goes to `torn`, even if it
        // would parse, and is no failure here. `kept_size` stays at the end of the last whole
        // line: with 100 bytes of whole lines and 20 more, it is 100 and `torn` has 20.
        if (end < 0) {
            read.torn = bytes.mid(from);
            break;
        }
        ++line_no;
        QByteArrayView line = QByteArrayView(bytes).sliced(from, end - from);
        if (line.endsWith('\r'))
            line.chop(1);
        from = end + 1;
        // The last argument turns exceptions off: bad JSON comes back as a discarded value. An
        // empty line is bad JSON too, so it fails with its number instead of being skipped.
        json entry = json::parse(line.begin(), line.end(), nullptr, false);
        if (entry.is_discarded() || !entry.is_object() || !entry.contains("action"))
            return Result::failure(
                QCoreApplication::translate("EventJournal", "registro: riga %1 non leggibile")
                    .arg(line_no));
        read.entries.push_back(std::move(entry));
        read.kept_size = from;
    }
    return Result::success(std::move(read));
}

namespace {

QString entry_text(const json& entry, const char* key) {
    const json* value = member(entry, key);
    return value && value->is_string() ? qstr(value->get<std::string>()) : QString();
}

// Top-level members of `doc` set as `after` holds them, those only in `before` removed.
void apply_members(json& doc, const json& before, const json& after) {
    // Removal looks at the keys alone: a member that `after` holds as null is set to null, not
    // removed. In an ordered document an existing member keeps its place and a new one goes to the
    // end, which matters because the hash is taken from the text.
    if (before.is_object())
        for (const auto& [key, value] : before.items())
            if (!after.is_object() || !after.contains(key))
                doc.erase(key);
    if (after.is_object())
        for (const auto& [key, value] : after.items())
            doc[key] = value;
}

// The top-level members of `last` and `doc` that differ, `teams` left out when `skip_teams`.
void changed_members(const json& last, const json& doc, bool skip_teams, json& before,
                     json& after) {
    // From {a:1, b:2} to {a:1, b:3, c:4}, `before` becomes {b:2} and `after` {b:3, c:4}. Members
    // that merely changed places are not reported, but ordered objects compare in order, so a new
    // order inside a member does count as a change.
    before = json::object();
    after = json::object();
    if (!last.is_object() || !doc.is_object()) {
        before = last;
        after = doc;
        return;
    }
    for (const auto& [key, value] : last.items()) {
        if (skip_teams && key == "teams")
            continue;
        const auto it = doc.find(key);
        if (it == doc.end() || *it != value)
            before[key] = value;
    }
    for (const auto& [key, value] : doc.items()) {
        if (skip_teams && key == "teams")
            continue;
        const auto it = last.find(key);
        if (it == last.end() || *it != value)
            after[key] = value;
    }
}

const json* teams_of(const json& doc) {
    const json* teams = member(doc, "teams");
    return teams && teams->is_object() ? teams : nullptr;
}

} // namespace

Outcome<void> apply_entry(json& doc, const json& entry) {
    const json* team = member(entry, "team");
    // `after` missing and `after` null are different things: missing makes the entry unusable,
    // null removes the crew. Hence the pointer, which is null only when the key is absent.
    const auto found = entry.find("after");
    const json* after = found == entry.end() ? nullptr : &*found;
    if (!doc.is_object() || !after)
        return Outcome<void>::failure(
            QCoreApplication::translate("EventJournal", "voce senza \"after\""));
    if (team && team->is_string()) {
        if (!doc.contains("teams"))
            doc["teams"] = json::object();
        json& teams = doc["teams"];
        if (!teams.is_object())
            return Outcome<void>::failure(
                QCoreApplication::translate("EventJournal", "\"teams\" non è un oggetto"));
        const std::string key = team->get<std::string>();
        if (after->is_null())
            teams.erase(key);
        else
            teams[key] = *after;
        // This comes after the last use of `teams`: an ordered object keeps its members in a
        // vector, and adding one to `doc` can move them and leave that reference dangling.
        if (const json* members = member(entry, "members"); members && members->is_object())
            apply_members(doc, object_member(*members, "before"), object_member(*members, "after"));
        return Outcome<void>::success();
    }
    if (!after->is_object())
        return Outcome<void>::failure(
            QCoreApplication::translate("EventJournal", "voce senza membri"));
    apply_members(doc, entry.value("before", json()), *after);
    return Outcome<void>::success();
}

Outcome<json> replay_journal(const std::vector<json>& entries, qint64 count) {
    if (entries.empty())
        return Outcome<json>::failure(no_journal_text());
    const json& base = entries.front();
    if (entry_text(base, "action") != QLatin1String("baseline") || !member(base, "after") ||
        !base["after"].is_object())
        return Outcome<json>::failure(
            QCoreApplication::translate("EventJournal", "registro senza baseline"));
    json doc = base["after"];
    // The baseline is index 0, hence the + 1: with 5 entries, a `count` of 2 gives 3 and applies
    // entries 1 and 2, a `count` of 0 gives the baseline alone, and one of 9 is held to 5.
    const std::size_t last =
        count < 0 ? entries.size() : std::min(entries.size(), std::size_t(count) + 1);
    for (std::size_t i = 1; i < last; ++i)
        if (const Outcome<void> applied = apply_entry(doc, entries[i]); !applied.ok())
            return Outcome<json>::failure(
                QCoreApplication::translate("EventJournal", "registro, voce %1: %2")
                    .arg(i)
                    .arg(applied.error()));
    return Outcome<json>::success(std::move(doc));
}

std::optional<std::size_t> last_entry_of(const std::vector<json>& entries, const QString& hash) {
    // Searched from the end, because a document that returns to an earlier text has the same hash
    // in two entries, and the later one is wanted. The decrement inside the test keeps the
    // unsigned index from wrapping, also for an empty list.
    for (std::size_t i = entries.size(); i-- > 0;)
        if (entry_text(entries[i], "doc") == hash)
            return i;
    return std::nullopt;
}

json journal_entry(qint64 seq, const QString& at, const char* action, const QString& team,
                   const json& last, const json& doc, const QString& hash) {
    json entry = json::object();
    entry["seq"] = seq;
    entry["at"] = ustr(at);
    entry["action"] = action;
    const json* last_teams = teams_of(last);
    const json* teams = teams_of(doc);
    // The crew form needs a `teams` object on at least one side and no `teams` of another type on
    // either, as `apply_entry` refuses to put a crew into anything but an object. Other documents
    // get the top-level form.
    if (!team.isEmpty() && (teams || last_teams) && (teams || !member(doc, "teams")) &&
        (last_teams || !member(last, "teams"))) {
        const std::string key = ustr(team);
        entry["team"] = key;
        const auto record = [&key](const json* in) {
            if (!in)
                return json();
            const auto it = in->find(key);
            return it == in->end() ? json() : *it;
        };
        entry["before"] = record(last_teams);
        entry["after"] = record(teams);
        json before, after;
        // `teams` is skipped because the crew's record stands for it. Only the named crew is
        // written down: a step that changes two crews must come with `team` empty, or the replay
        // would miss the second.
        changed_members(last, doc, true, before, after);
        if (!before.empty() || !after.empty())
            entry["members"] = {{"before", std::move(before)}, {"after", std::move(after)}};
    } else {
        entry["team"] = nullptr;
        json before, after;
        changed_members(last, doc, false, before, after);
        entry["before"] = std::move(before);
        entry["after"] = std::move(after);
    }
    entry["doc"] = ustr(hash);
    return entry;
}

json baseline_entry(const QString& at, const json& doc, const QString& hash) {
    json entry = json::object();
    entry["seq"] = 0;
    entry["at"] = ustr(at);
    entry["action"] = "baseline";
    entry["team"] = nullptr;
    entry["before"] = nullptr;
    entry["after"] = doc;
    entry["doc"] = ustr(hash);
    return entry;
}

QByteArray journal_line(const json& entry) {
    // Without indentation `dump` writes no line break, and one inside a string comes out escaped,
    // so the LF added below is the only one and `read_journal` can split on it. Bytes that are not
    // valid UTF-8 become U+FFFD; the default handler would throw.
    std::string line = entry.dump(-1, ' ', false, json::error_handler_t::replace);
    line += '\n';
    return QByteArray::fromStdString(line);
}

QString journal_time_now() {
    const QDateTime now = QDateTime::currentDateTime();
    // `Qt::ISODate` prints no offset for a plain local time, so the value is first converted to
    // one that carries its offset.
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
}

namespace {

// A word of the history: as written, or in the interface's language.
QString word(HistoryWords words, const char* source) {
    return words == HistoryWords::shown ? QCoreApplication::translate("History", source)
                                        : QString::fromUtf8(source);
}

QString value_text(const json& value) {
    if (value.is_string())
        return qstr(value.get<std::string>());
    if (value.is_null())
        return QStringLiteral("—");
    return qstr(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The rows of a crew's trial record that differ, in words: "ostacolo 3: 100 → 60, KD 2".
QStringList row_changes(const json& before, const json& after, HistoryWords words) {
    const json& tb = object_member(before, "trial");
    const json& ta = object_member(after, "trial");
    const QList<int> pb = read_int_list(tb, "points"), pa = read_int_list(ta, "points");
    const QList<int> sb = read_int_list(tb, "states"), sa = read_int_list(ta, "states");
    const QList<int> kb = read_int_list(tb, "kd"), ka = read_int_list(ta, "kd");
    const QList<int> rb = read_int_list(tb, "rv"), ra = read_int_list(ta, "rv");
    QStringList out;
    // A value past the end of a short or empty list counts as 0, so a record without a trial
    // compares as nine rows of zeros.
    const auto at = [](const QList<int>& list, int i) { return i < list.size() ? list[i] : 0; };
    for (int i = 0; i < 9; ++i) {
        // A change in one of the four values is enough to list the row, but the arrow shows points
        // only: a KD going from 0 to 1 at 60 points reads "60 → 60, KD 1", and one going from 2 to
        // 0 leaves just "60 → 60".
        if (at(pb, i) == at(pa, i) && at(sb, i) == at(sa, i) && at(kb, i) == at(ka, i) &&
            at(rb, i) == at(ra, i))
            continue;
        QString text = word(words, QT_TRANSLATE_NOOP("History", "ostacolo %1: %2 → %3"))
                           .arg(i + 1)
                           .arg(at(pb, i))
                           .arg(at(pa, i));
        if (at(ka, i) > 0)
            text += QStringLiteral(", KD %1").arg(at(ka, i));
        if (at(ra, i) > 0)
            text += QStringLiteral(", RV %1").arg(at(ra, i));
        out << text;
    }
    return out;
}

// The first obstacle a row entry changed (1-based); 0 when none.
int changed_obstacle(const json& before, const json& after) {
    const QStringList rows = row_changes(before, after, HistoryWords::source);
    if (rows.isEmpty())
        return 0;
    // Reads the number back out of the row's words: in "ostacolo 3: 100 → 60" the second word is
    // "3:", and without its last character it is 3. That is why the untranslated words are used
    // above, and a new wording must keep the number second with one character after it.
    return rows.first().section(u' ', 1, 1).chopped(1).toInt();
}

QString action_words(const QString& action, const json& entry, HistoryWords words) {
    static const QHash<QString, const char*> names{
        {QStringLiteral("baseline"), QT_TRANSLATE_NOOP("History", "Inizio registro")},
        {QStringLiteral("migrate"), QT_TRANSLATE_NOOP("History", "Aggiornamento del file")},
        {QStringLiteral("scan"), QT_TRANSLATE_NOOP("History", "Scansione")},
        {QStringLiteral("trial_crew"), QT_TRANSLATE_NOOP("History", "Ingresso TRIAL")},
        {QStringLiteral("ok_team"), "OK TEAM"},
        {QStringLiteral("finish_scan"), "FINISH SCAN"},
        {QStringLiteral("finish_trial"), "FINISH TRIAL"},
        {QStringLiteral("criteria"), QT_TRANSLATE_NOOP("History", "Criteri")},
        {QStringLiteral("setup"), QT_TRANSLATE_NOOP("History", "Setup TRIAL")},
        {QStringLiteral("reopen_trial"), QT_TRANSLATE_NOOP("History", "Riapertura TRIAL")},
        {QStringLiteral("void"), QT_TRANSLATE_NOOP("History", "Annullamento")},
        {QStringLiteral("admit"), QT_TRANSLATE_NOOP("History", "Ammissione")},
        {QStringLiteral("undo"), QT_TRANSLATE_NOOP("History", "Annulla")},
    };
    // Kept out of the table because its words carry the obstacle's number. `value()` throws on
    // anything but an object, so the entries must be objects, as those of `read_journal` are.
    if (action == QLatin1String("trial_row")) {
        const int obstacle =
            changed_obstacle(entry.value("before", json()), entry.value("after", json()));
        return obstacle > 0 ? word(words, QT_TRANSLATE_NOOP("History", "Ostacolo %1")).arg(obstacle)
                            : word(words, QT_TRANSLATE_NOOP("History", "Ostacolo"));
    }
    const auto name = names.constFind(action);
    return name == names.constEnd() ? action : word(words, *name);
}

QString change_words(const QString& action, const json& entry, HistoryWords words) {
    const json before = entry.value("before", json());
    const json after = entry.value("after", json());
    // Tested first: a baseline has no crew and would otherwise list each member of the document as
    // a change.
    if (action == QLatin1String("baseline"))
        return QStringLiteral("%1 TEAM").arg(teams_of(after) ? int(teams_of(after)->size()) : 0);
    const json* team = member(entry, "team");
    if (team && team->is_string()) {
        if (after.is_null())
            return word(words, QT_TRANSLATE_NOOP("History", "TEAM rimosso"));
        if (before.is_null()) {
            // `section` takes what follows the first T: "2025-11-09T10:31:05" gives "10:31:05".
            const QString at = read_text(after, "scanned_at");
            return at.isEmpty() ? word(words, QT_TRANSLATE_NOOP("History", "TEAM creato"))
                                : word(words, QT_TRANSLATE_NOOP("History", "scansionato alle %1"))
                                      .arg(at.section(u'T', 1));
        }
        QStringList parts = row_changes(before, after, words);
        const json& tb = object_member(before, "trial");
        const json& ta = object_member(after, "trial");
        if (read_flag(tb, "completed") != read_flag(ta, "completed"))
            parts << (read_flag(ta, "completed")
                          ? word(words, QT_TRANSLATE_NOOP("History", "completato"))
                          : word(words, QT_TRANSLATE_NOOP("History", "in corso")));
        // The scan time is named only if nothing else changed. The note about an undone entry is
        // added after this test, as it would otherwise fill `parts` and hide the time.
        if (parts.isEmpty() && read_text(before, "scanned_at") != read_text(after, "scanned_at"))
            parts << word(words, QT_TRANSLATE_NOOP("History", "scansionato alle %1"))
                         .arg(read_text(after, "scanned_at").section(u'T', 1));
        if (const json* undoes = member(entry, "undoes"); undoes && undoes->is_number())
            parts.prepend(word(words, QT_TRANSLATE_NOOP("History", "annulla la voce %1"))
                              .arg(value_text(*undoes)));
        return parts.join(QStringLiteral("; "));
    }
    QStringList parts;
    if (after.is_object())
        for (const auto& [key, value] : after.items()) {
            const json* was = before.is_object() ? member(before, key.c_str()) : nullptr;
            if (key == "teams") {
                parts << QStringLiteral("TEAM");
                continue;
            }
            parts << QStringLiteral("%1: %2 → %3")
                         .arg(qstr(key), was ? value_text(*was) : QStringLiteral("—"),
                              value_text(value));
        }
    if (before.is_object())
        for (const auto& [key, value] : before.items())
            if (!after.is_object() || !after.contains(key))
                parts << word(words, QT_TRANSLATE_NOOP("History", "%1 rimosso")).arg(qstr(key));
    return parts.join(QStringLiteral("; "));
}

QString csv_field(const QString& text) {
    // "ostacolo 3: 100 → 60, KD 2" holds a comma and so gets quotes. Inner quotes must be doubled
    // before the outer pair is added, or that pair would be doubled too.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

std::vector<HistoryRow> history_rows(const std::vector<json>& entries, HistoryWords words) {
    std::vector<HistoryRow> rows;
    rows.reserve(entries.size());
    for (const json& entry : entries) {
        const QString action = entry_text(entry, "action");
        HistoryRow row;
        row.seq = read_whole(member(entry, "seq")).value_or(0);
        row.at = entry_text(entry, "at");
        row.action = action_words(action, entry, words);
        row.team = entry_text(entry, "team");
        row.change = change_words(action, entry, words);
        row.reason = entry_text(entry, "reason");
        rows.push_back(std::move(row));
    }
    return rows;
}

QByteArray history_text(const std::vector<HistoryRow>& rows) {
    QString out;
    for (const HistoryRow& row : rows) {
        // The number goes in first, then the four texts in one call that fills %2 to %5 together,
        // so a "%3" inside a crew's key or a value stays as text.
        out += QStringLiteral("%1  %2  %3  %4  %5")
                   .arg(row.seq)
                   .arg(row.at, row.action, row.team.isEmpty() ? QStringLiteral("-") : row.team,
                        row.change);
        if (!row.reason.isEmpty())
            out += QStringLiteral("  (%1)").arg(row.reason);
        out += u'\n';
    }
    return out.toUtf8();
}

QByteArray history_csv(const std::vector<HistoryRow>& rows) {
    QString out = QStringLiteral("seq,at,action,team,change,reason\r\n");
    for (const HistoryRow& row : rows)
        out += QStringLiteral("%1,%2,%3,%4,%5,%6\r\n")
                   .arg(row.seq)
                   .arg(csv_field(row.at), csv_field(row.action), csv_field(row.team),
                        csv_field(row.change), csv_field(row.reason));
    return out.toUtf8();
}

QByteArray history_json(const std::vector<HistoryRow>& rows) {
    // Starts as an array so that a history without rows gives "[]" rather than null.
    json out = json::array();
    for (const HistoryRow& row : rows)
        out.push_back({{"seq", row.seq},
                       {"at", ustr(row.at)},
                       {"action", ustr(row.action)},
                       {"team", row.team.isEmpty() ? json() : json(ustr(row.team))},
                       {"change", ustr(row.change)},
                       {"reason", ustr(row.reason)}});
    return QByteArray::fromStdString(out.dump(2, ' ', false, json::error_handler_t::replace) +
                                     '\n');
}

QString first_difference(const json& a, const json& b) {
    const json* ta = teams_of(a);
    const json* tb = teams_of(b);
    if (ta && tb) {
        for (const auto& [key, value] : ta->items()) {
            const auto it = tb->find(key);
            if (it == tb->end() || *it != value)
                return QStringLiteral("TEAM %1").arg(qstr(key));
        }
        for (const auto& [key, value] : tb->items())
            if (!ta->contains(key))
                return QStringLiteral("TEAM %1").arg(qstr(key));
    }
    if (a.is_object() && b.is_object()) {
        for (const auto& [key, value] : a.items()) {
            // The crews matched above, so `teams` could differ here only in their order, which has
            // its own words below.
            if (ta && tb && key == "teams")
                continue;
            const auto it = b.find(key);
            if (it == b.end() || *it != value)
                return QStringLiteral("member %1").arg(qstr(key));
        }
        for (const auto& [key, value] : b.items())
            if (!a.contains(key))
                return QStringLiteral("member %1").arg(qstr(key));
        // Reached only when keys and values match. Ordered objects still compare unequal if their
        // members stand in another order, and that order changes the file's text and hash.
        if (ta && tb && *ta != *tb)
            return QStringLiteral("the order of the crews");
        if (a != b)
            return QStringLiteral("the order of the members");
        return {};
    }
    return a == b ? QString() : QStringLiteral("the document");
}

VerifyReport verify_event_journal(const QString& event_path) {
    const Outcome<EventFile> file = open_event_file(event_path);
    if (!file.ok())
        return {false, QLatin1String(OPEN_FAILURE_PREFIX) + file.error()};
    const QString journal = journal_path(event_path);
    const Outcome<JournalRead> read = read_journal(journal);
    if (!read.ok())
        return {false, QStringLiteral("Registro non leggibile: %1 (%2)")
                           .arg(read.error(), QDir::toNativeSeparators(journal))};
    if (!read.value().torn.isEmpty())
        return {false, QStringLiteral("Registro interrotto: l'ultima riga è incompleta (%1 byte)")
                           .arg(read.value().torn.size())};
    const std::vector<json>& entries = read.value().entries;
    // Success here also means that `entries` is not empty, which `entries.back()` and `size() - 1`
    // below rely on.
    const Outcome<json> rebuilt = replay_journal(entries);
    if (!rebuilt.ok())
        return {false, QStringLiteral("Registro non leggibile: %1").arg(rebuilt.error())};
    const QString file_hash = text_hash(file.value().bytes);
    const QString rebuilt_hash = text_hash(QByteArray::fromStdString(event_text(rebuilt.value())));
    // The texts decide, not the documents: a file indented by hand can hold an equal document in
    // another text, and then `first_difference` finds nothing to name. CR LF breaks make no
    // difference, as `text_hash` drops their CR.
    if (rebuilt_hash != file_hash) {
        QString what = first_difference(rebuilt.value(), file.value().doc);
        if (what.isEmpty())
            what = QStringLiteral("the file's text (the same document written otherwise)");
        return {false, QStringLiteral("DIFFERENT: %1").arg(what)};
    }
    // The last entry's own `doc` must agree too, since `last_entry_of` finds entries by it. The
    // `doc` of earlier entries is not compared.
    if (entry_text(entries.back(), "doc") != rebuilt_hash)
        return {false, QStringLiteral("DIFFERENT: entry %1 does not hold the file it gives")
                           .arg(entries.size() - 1)};
    return {true, QStringLiteral("OK: %1 changes, file and journal agree").arg(entries.size() - 1)};
}
