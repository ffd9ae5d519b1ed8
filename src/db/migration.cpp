#include "db/migration.h"

#include "db/json_read.h"
#include "db/team_record.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Thrown from the parser's callback to stop at the first limit passed; carries the message.
struct LimitPassed : std::runtime_error {
    explicit LimitPassed(const QString& why) : std::runtime_error(why.toStdString()) {}
};

// Where the parser stopped and why, in its own terms.
struct ParseFailed {
    std::size_t position; // bytes read, the one it stopped at included
    int id;
    std::string what;
    QString token; // the text it stopped in, at most 40 characters
};

// A key as the operator is shown it: at most 40 characters.
QString shown_key(const std::string& key) {
    const QString text = qstr(key);
    return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
}

bool is_number_or_absent(const json& obj, const char* key) {
    const json* v = member(obj, key);
    return !v || v->is_number();
}

bool is_kind_or_absent(const json& obj, const char* key, json::value_t kind) {
    const json* v = member(obj, key);
    return !v || v->type() == kind;
}

// A list of numbers, or absent.
bool is_number_list_or_absent(const json& obj, const char* key) {
    const json* v = member(obj, key);
    if (!v)
        return true;
    if (!v->is_array())
        return false;
    for (const json& e : *v)
        if (!e.is_number() && !e.is_null())
            return false;
    return true;
}

using Check = Outcome<void>;

Check refused(QString why) {
    return Check::failure(std::move(why));
}

QString number_text(const json& v) {
    return QString::fromStdString(v.dump());
}

// A number no control comes near: beyond `bound` either way. Integers are within the parser's
// bound by construction.
bool beyond(const json& v, double bound) {
    if (v.is_number_float())
        return !(std::fabs(v.get<double>()) <= bound);
    if (v.is_number_integer() && bound < EVENT_LIMITS.whole_bound)
        return v.is_number_unsigned() ? double(v.get<std::uint64_t>()) > bound
                                      : std::fabs(double(v.get<std::int64_t>())) > bound;
    return false;
}

// `key` of `obj`, when it is a number, within `bound`.
Check within(const json& obj, const char* key, double bound, const QString& where) {
    const json* v = member(obj, key);
    if (v && v->is_number() && beyond(*v, bound))
        return refused(QCoreApplication::translate("Migration", "%1\"%2\" fuori dai limiti (%3)")
                           .arg(where, QString::fromLatin1(key), number_text(*v)));
    return Check::success();
}

// Each number of the list `key` of `obj` a whole value within the parser's bound.
Check whole_list_within(const json& obj, const char* key, const QString& where) {
    const json* list = member(obj, key);
    if (!list || !list->is_array())
        return Check::success();
    for (const json& v : *list)
        if (v.is_number() && beyond(v, EVENT_LIMITS.whole_bound))
            return refused(
                QCoreApplication::translate("Migration", "%1\"%2\" fuori dai limiti (%3)")
                    .arg(where, QString::fromLatin1(key), number_text(v)));
    return Check::success();
}

Check team_check(const std::string& key, const json& record) {
    const QString where = QCoreApplication::translate("Migration", "team \"%1\"").arg(qstr(key));
    if (!record.is_object())
        return refused(where +
                       QCoreApplication::translate("Migration", ": il record non è un oggetto"));
    if (!is_kind_or_absent(record, "meta", json::value_t::object))
        return refused(where +
                       QCoreApplication::translate("Migration", ": \"meta\" non è un oggetto"));
    if (!is_kind_or_absent(record, "scanned_at", json::value_t::string))
        return refused(where +
                       QCoreApplication::translate("Migration", ": \"scanned_at\" non è un testo"));
    if (const json* meta = member(record, "meta"))
        for (const auto& [name, value] : meta->items())
            if (value.is_number() && beyond(value, EVENT_LIMITS.whole_bound))
                return refused(
                    QCoreApplication::translate("Migration", "%1: \"%2\" fuori dai limiti (%3)")
                        .arg(where, shown_key(name), number_text(value)));
    const json* trial = member(record, "trial");
    if (!trial)
        return Check::success();
    if (!trial->is_object())
        return refused(where +
                       QCoreApplication::translate("Migration", ": \"trial\" non è un oggetto"));
    for (const char* list : {"states", "points", "scores", "kd", "rv"}) {
        if (!is_number_list_or_absent(*trial, list))
            return refused(where + QCoreApplication::translate("Migration",
                                                               ": \"%1\" non è una lista di numeri")
                                       .arg(list));
        if (Check c = whole_list_within(*trial, list, where + QStringLiteral(": ")); !c.ok())
            return c;
    }
    return Check::success();
}

Check criteria_check(const json& criteria) {
    if (!criteria.is_object())
        return refused(QCoreApplication::translate("Migration", "\"criteria\" non è un oggetto"));
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"}) {
        const json* c = member(criteria, key);
        if (!c)
            continue;
        if (!c->is_object())
            return refused(
                QCoreApplication::translate("Migration", "criterio \"%1\" non è un oggetto")
                    .arg(key));
        for (const char* number : {"weight", "avg_kmh", "n"})
            if (!is_number_or_absent(*c, number))
                return refused(QCoreApplication::translate(
                                   "Migration", "criterio \"%1\": \"%2\" non è un numero")
                                   .arg(key, number));
        const QString where =
            QCoreApplication::translate("Migration", "criterio \"%1\": ").arg(key);
        for (const char* decimal : {"weight", "avg_kmh"})
            if (Check check = within(*c, decimal, EVENT_LIMITS.decimal_bound, where); !check.ok())
                return check;
        if (Check check = within(*c, "n", EVENT_LIMITS.whole_bound, where); !check.ok())
            return check;
    }
    return Check::success();
}

Check setup_check(const json& setup) {
    if (!setup.is_object())
        return refused(
            QCoreApplication::translate("Migration", "\"trial_setup\" non è un oggetto"));
    if (!is_number_list_or_absent(setup, "attempt_points"))
        return refused(QCoreApplication::translate("Migration",
                                                   "\"attempt_points\" non è una lista di numeri"));
    if (Check check = whole_list_within(setup, "attempt_points", QString()); !check.ok())
        return check;
    for (const char* number : {"kd_penalty", "rv_penalty"})
        if (Check check = within(setup, number, EVENT_LIMITS.whole_bound, QString()); !check.ok())
            return check;
    if (const json* names = member(setup, "obstacle_names")) {
        if (!names->is_array())
            return refused(
                QCoreApplication::translate("Migration", "\"obstacle_names\" non è una lista"));
        for (const json& n : *names)
            if (!n.is_string() && !n.is_null())
                return refused(QCoreApplication::translate(
                    "Migration", "\"obstacle_names\" contiene un valore non testuale"));
    }
    for (const char* number : {"kd_penalty", "rv_penalty"})
        if (!is_number_or_absent(setup, number))
            return refused(
                QCoreApplication::translate("Migration", "\"%1\" non è un numero").arg(number));
    return Check::success();
}

// Builds the document from the parser's events, checking the limits as it goes. Members are
// appended in file order; a repeated key keeps its first place and takes the last value. A
// small object is searched member by member, a larger one through a hash of its keys, so each
// member costs the same however many came before it. An object's members are gathered beside
// it while it is read and moved into it once it ends: its own member list (whose keys are
// const) would copy every member, with all it holds, each time it grows.
class EventReader {
public:
    explicit EventReader(json& root) : _root(root) {
        // Never more open than the nesting allows, so the members gathered stay where they are.
        _open.reserve(std::size_t(MAX_EVENT_NESTING) + 2);
    }

    bool null() { return place(json(nullptr)) != nullptr; }
    bool boolean(bool value) { return place(json(value)) != nullptr; }
    bool number_integer(json::number_integer_t value) { return place(json(value)) != nullptr; }
    bool number_unsigned(json::number_unsigned_t value) { return place(json(value)) != nullptr; }
    bool number_float(json::number_float_t value, const std::string& text) {
        // The parser reads an integer beyond its 64 bits as a double, losing its digits.
        if (text.find_first_of(".eE") == std::string::npos)
            throw LimitPassed(
                QCoreApplication::translate("Migration", "numero intero fuori dai limiti (%1)")
                    .arg(QString::fromStdString(text.substr(0, 40))));
        return place(json(value)) != nullptr;
    }
    bool string(std::string& value) { return place(json(std::move(value))) != nullptr; }
    bool binary(json::binary_t& value) { return place(json(std::move(value))) != nullptr; }

    bool start_object(std::size_t) {
        check_depth(_open.size());
        json* object = place(json(json::value_t::object));
        _open.emplace_back().value = object;
        return true;
    }
    bool end_object() {
        Open& object = _open.back();
        auto& members =
            static_cast<json::object_t::Container&>(object.value->get_ref<json::object_t&>());
        members.reserve(object.members_read.size());
        for (auto& [key, value] : object.members_read)
            members.emplace_back(std::move(key), std::move(value));
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        check_depth(_open.size());
        json* list = place(json(json::value_t::array));
        _open.emplace_back().value = list;
        return true;
    }
    bool end_array() {
        _open.pop_back();
        return true;
    }

    bool key(std::string& key) {
        check_depth(_open.size());
        Open& object = _open.back();
        if (++object.members > MAX_OBJECT_MEMBERS)
            throw LimitPassed(object_members_limit_text());
        if (++_members > MAX_EVENT_MEMBERS)
            throw LimitPassed(event_members_limit_text());
        auto& members = object.members_read;
        // Which of two values is meant cannot be known, and keeping either would rewrite the
        // other away at the next save.
        if (object.find(key) != members.size())
            throw LimitPassed(QCoreApplication::translate("Migration", "chiave ripetuta '%1'")
                                  .arg(shown_key(key)));
        if (members.size() == SEARCHED_MEMBERS)
            for (std::size_t at = 0; at < members.size(); ++at)
                object.place_of.emplace(members[at].first, at);
        if (members.size() >= SEARCHED_MEMBERS)
            object.place_of.emplace(key, members.size());
        members.emplace_back(std::move(key), nullptr);
        _element = &members.back().second;
        return true;
    }

    template <class Error>
    bool parse_error(std::size_t position, const std::string& token, const Error& error) {
        throw ParseFailed{
            position, error.id, error.what(),
            QString::fromUtf8(token.data(), qsizetype(std::min<std::size_t>(token.size(), 40)))};
    }

private:
    // Objects up to this many members are searched one member at a time.
    static constexpr std::size_t SEARCHED_MEMBERS = 16;

    struct Open {
        json* value = nullptr;
        int members = 0;
        // An object's members so far, in file order.
        std::vector<std::pair<std::string, json>> members_read;
        std::unordered_map<std::string, std::size_t> place_of;

        std::size_t find(const std::string& key) const {
            if (members_read.size() > SEARCHED_MEMBERS) {
                const auto it = place_of.find(key);
                return it == place_of.end() ? members_read.size() : it->second;
            }
            for (std::size_t at = 0; at < members_read.size(); ++at)
                if (members_read[at].first == key)
                    return at;
            return members_read.size();
        }
    };

    static void check_depth(std::size_t depth) {
        if (depth > std::size_t(MAX_EVENT_NESTING))
            throw LimitPassed(nesting_limit_text());
    }

    // Stores a value where the parser stands: the document itself, the next element of the
    // open list, or the member whose key came last.
    json* place(json&& value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        check_depth(_open.size());
        json& container = *_open.back().value;
        if (container.is_array()) {
            auto& elements = container.get_ref<json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *_element = std::move(value);
        return _element;
    }

    json& _root;
    std::vector<Open> _open;
    json* _element = nullptr;
    int _members = 0;
};

// "JSON non valido alla riga R, colonna C: reason", for the byte at `at` (counted from 0).
QString invalid_at(const QByteArray& bytes, qsizetype at, const QString& reason) {
    at = std::clamp<qsizetype>(at, 0, bytes.size());
    const QByteArrayView before(bytes.constData(), at);
    const qsizetype line_start = before.lastIndexOf('\n') + 1;
    return QCoreApplication::translate("Migration", "JSON non valido alla riga %1, colonna %2: %3")
        .arg(before.count('\n') + 1)
        .arg(at - line_start + 1)
        .arg(reason);
}

// The parser's failure in the operator's words: where, and a short reason.
QString parse_failure_text(const QByteArray& bytes, const ParseFailed& failed) {
    const qsizetype at = qsizetype(failed.position) - 1;
    const std::string& what = failed.what;
    const auto says = [&](const char* words) { return what.find(words) != std::string::npos; };
    QString reason;
    if (failed.id == 406)
        reason = QCoreApplication::translate("Migration", "numero non rappresentabile (%1)")
                     .arg(failed.token);
    else if (at >= 0 && at < bytes.size() && bytes[at] == '\0')
        reason = QCoreApplication::translate("Migration", "byte NUL (0x00) non ammesso");
    else if (says("ill-formed UTF-8"))
        reason = QCoreApplication::translate("Migration", "sequenza UTF-8 non valida");
    else if (says("surrogate"))
        reason = QCoreApplication::translate("Migration",
                                             "carattere \\u non valido (surrogato UTF-16 spaiato)");
    else if (says("control character"))
        reason = QCoreApplication::translate("Migration",
                                             "carattere di controllo non ammesso in un testo");
    else if (says("unexpected end of input") || says("missing closing quote"))
        reason = QByteArrayView(bytes).trimmed().isEmpty()
                     ? QCoreApplication::translate("Migration", "il file è vuoto")
                     : QCoreApplication::translate(
                           "Migration", "il file finisce prima della fine del documento");
    else if (says("expected end of input"))
        reason = QCoreApplication::translate("Migration", "dati dopo la fine del documento");
    else if (says("invalid literal"))
        reason = QCoreApplication::translate("Migration", "valore non riconosciuto");
    else if (says("invalid number"))
        reason = QCoreApplication::translate("Migration", "numero scritto male");
    else if (says("escape") || says("backslash") || says("\\u"))
        reason = QCoreApplication::translate("Migration", "sequenza di escape non valida");
    else
        reason = QCoreApplication::translate(
            "Migration", "struttura non valida (manca una virgola, un due punti o una "
                         "parentesi)");
    return invalid_at(bytes, at, reason);
}

} // namespace

Outcome<json> parse_event_file(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Outcome<json>::failure(QCoreApplication::translate(
            "Migration", "il file inizia con un BOM (byte-order mark), non ammesso"));
    json doc;
    EventReader reader(doc);
    try {
        json::sax_parse(bytes.constBegin(), bytes.constEnd(), &reader);
    } catch (const LimitPassed& limit) {
        return Outcome<json>::failure(QString::fromStdString(limit.what()));
    } catch (const ParseFailed& failed) {
        return Outcome<json>::failure(parse_failure_text(bytes, failed));
    }
    // The parser takes a NUL byte for the end of its input, and no NUL can stand inside the
    // document (a text holds it only escaped): one here lies after the document.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return Outcome<json>::failure(invalid_at(
            bytes, nul,
            QCoreApplication::translate("Migration", "dati dopo la fine del documento")));
    if (const Outcome<void> check = check_event_document(doc); !check.ok())
        return Outcome<json>::failure(check.error());
    return Outcome<json>::success(std::move(doc));
}

Outcome<void> check_event_document(const json& doc) {
    if (!doc.is_object())
        return refused(
            QCoreApplication::translate("Migration", "il documento non è un oggetto JSON"));
    if (!is_kind_or_absent(doc, "event_title", json::value_t::string))
        return refused(QCoreApplication::translate("Migration", "\"event_title\" non è un testo"));
    for (const char* flag : {"criteria_locked", "scan_closed", "trial_closed"})
        if (!is_kind_or_absent(doc, flag, json::value_t::boolean))
            return refused(
                QCoreApplication::translate("Migration", "\"%1\" non è un valore vero/falso")
                    .arg(flag));
    if (!is_number_or_absent(doc, "scan_count"))
        return refused(QCoreApplication::translate("Migration", "\"scan_count\" non è un numero"));
    for (const char* whole : {"scan_count", "version"})
        if (Check check = within(doc, whole, EVENT_LIMITS.whole_bound, QString()); !check.ok())
            return check;
    if (const json* c = member(doc, "criteria"))
        if (Check check = criteria_check(*c); !check.ok())
            return check;
    if (const json* rules = member(doc, "scan_rules")) {
        if (!rules->is_object())
            return refused(
                QCoreApplication::translate("Migration", "\"scan_rules\" non è un oggetto"));
        if (!is_kind_or_absent(*rules, "allowed_date", json::value_t::string))
            return refused(
                QCoreApplication::translate("Migration", "\"allowed_date\" non è un testo"));
    }
    if (const json* setup = member(doc, "trial_setup"))
        if (Check check = setup_check(*setup); !check.ok())
            return check;
    if (const json* teams = member(doc, "teams")) {
        if (!teams->is_object())
            return refused(QCoreApplication::translate("Migration", "\"teams\" non è un oggetto"));
        for (const auto& [key, record] : teams->items())
            if (Check check = team_check(key, record); !check.ok())
                return check;
    }
    return Check::success();
}

namespace {

// True when a list member of `trial` holds a row above zero.
bool any_row_above_zero(const json& trial, const char* key) {
    const json* list = member(trial, key);
    if (!list || !list->is_array())
        return false;
    for (const json& v : *list)
        if (as_int(v).value_or(0) > 0)
            return true;
    return false;
}

// True when `key` is already its own team number (db/event_db.h `team_number`).
bool is_team_number(const std::string& key) {
    // A text of ASCII characters reads back as itself, and `team_number` only strips leading
    // zeros: such a key is its team number unless it is empty or has a zero before more.
    if (is_ascii(key))
        return key == "0" || (!key.empty() && key.front() != '0');
    return ustr(team_number(qstr(key))) == key;
}

// A team's record in the current form: its trial record made sure, and marked completed when
// any row is concluded; a crew reopened for correction stays in progress until its OK TEAM.
void migrate_team_record(json& record) {
    // The opening's validation has refused records, trials and lists of another kind, so here
    // only missing (or null) ones are made.
    json& trial = ensure_trial_record(record, TrialLists::as_stored);
    const bool completed = trial.contains("completed") && trial["completed"] == true;
    if (!completed && !read_flag(record, "reopened") &&
        (any_row_above_zero(trial, "points") || any_row_above_zero(trial, "states")))
        trial["completed"] = true;
}

} // namespace

void migrate_event_document(json& doc) {
    if (!doc.is_object())
        return;
    if (!doc.contains("teams") || doc["teams"].is_null())
        doc["teams"] = json::object();
    if (!doc["teams"].is_object())
        return;
    json& teams = doc["teams"];
    auto& records = static_cast<json::object_t::Container&>(teams.get_ref<json::object_t&>());
    // Each record is brought up to date where it stands. The keys of an object are distinct,
    // so when every key is already its team number nothing moves.
    bool renamed = false;
    for (auto& [key, record] : records) {
        migrate_team_record(record);
        renamed = renamed || !is_team_number(key);
    }
    if (!renamed)
        return;
    // The new `teams` is built in order beside a hash of the team numbers already placed, so
    // that each record costs the same however many came before it.
    json migrated = json::object();
    auto& placed = static_cast<json::object_t::Container&>(migrated.get_ref<json::object_t&>());
    std::unordered_map<std::string, std::size_t> place_of;
    placed.reserve(records.size());
    place_of.reserve(records.size());
    for (auto& [key, record] : records) {
        // A later record under the same team number takes the earlier one's place.
        std::string number = ustr(team_number(qstr(key)));
        const auto [at, fresh] = place_of.try_emplace(number, placed.size());
        if (fresh)
            placed.emplace_back(std::move(number), std::move(record));
        else
            placed[at->second].second = std::move(record);
    }
    teams = std::move(migrated);
}

EventView read_event_view(const json& doc) {
    EventView view;
    view.title = read_text(doc, "event_title");
    view.scan_count = read_int(doc, "scan_count", 0);
    view.scan_closed = read_flag(doc, "scan_closed");
    view.trial_closed = read_flag(doc, "trial_closed");
    if (const json* rules = member(doc, "scan_rules"))
        view.allowed_date = read_text(*rules, "allowed_date");

    static const json empty = json::object();
    const json* criteria = member(doc, "criteria");
    const json& c = criteria ? *criteria : empty;
    auto criterion = [&](const char* key) {
        CriterionView v;
        if (const json* entry = member(c, key)) {
            const json* enabled = member(*entry, "enabled");
            v.enabled = enabled && read_enabled(*enabled);
            v.weight = read_double(*entry, "weight", 1.0);
        }
        return v;
    };
    view.accuracy = criterion("accuracy");
    view.cap = criterion("cap");
    view.speed = criterion("speed");
    view.regularity = criterion("regularity");
    view.trial = criterion("trial");
    if (const json* reg = member(c, "regularity"))
        view.avg_kmh = read_double(*reg, "avg_kmh", 0.0);
    if (const json* trial = member(c, "trial"))
        view.n = read_int(*trial, "n", 9);

    const json* setup = member(doc, "trial_setup");
    const json& s = setup ? *setup : empty;
    const QList<int> points = read_int_list(s, "attempt_points");
    view.setup.attempt_points.clear();
    for (int i = 0; i < 3; ++i)
        view.setup.attempt_points << (i < points.size() ? points[i] : DEFAULT_ATTEMPT_POINTS[i]);
    const json* names = member(s, "obstacle_names");
    for (int i = 0; i < 9; ++i) {
        QString name;
        if (names && names->is_array() && i < int(names->size()) && (*names)[i].is_string())
            name = qstr((*names)[i].get<std::string>());
        view.setup.obstacle_names << (name.isEmpty() ? default_obstacle_name(i) : name);
    }
    view.setup.kd_penalty = read_int(s, "kd_penalty", DEFAULT_KD_PENALTY);
    view.setup.rv_penalty = read_int(s, "rv_penalty", DEFAULT_RV_PENALTY);
    view.setup.n = view.n;

    if (const json* teams = member(doc, "teams"); teams && teams->is_object())
        for (const auto& [key, record] : teams->items())
            if (const json* trial = member(record, "trial");
                trial && read_flag(*trial, "completed"))
                view.completed_teams << qstr(key);
    return view;
}
