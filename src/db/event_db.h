#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <string_view>

// The event database is one JSON document whose members keep the order of their creation.
using json = nlohmann::ordered_json;

// Name of the file-name slug of an event title: lower case, every run of characters other
// than a-z and 0-9 turned into one "-", dashes dropped at both ends; "tq-ranking" when empty.
QString slugify(const QString& text);

// The crew's number as stored under `teams`: leading zeros removed, "0" when nothing remains.
// Blanks are not touched; callers trim first where the rule says so.
QString team_number(const QString& text);

// `text` with every character outside printable ASCII shown as a visible escape such as
// "<U+202E>", so that invisible, control and look-alike characters can be seen for what they
// are.
QString visible_text(const QString& text);

// A stored team key as the ranking shows it on screen and on paper: visible escapes, and a
// key longer than TEAM_SHOWN_MAX characters cut to TEAM_SHOWN_MAX with "…" last, so that it
// neither passes for another crew nor covers the values beside it.
inline constexpr int TEAM_SHOWN_MAX = 6;
QString shown_team_number(const QString& key);

// A stored event date as the header, the public screen and the sheets show it: a text whose
// digits are six as DD/MM/YY ("091125" and "09/11/25" as "09/11/25"); any other text trimmed,
// as it is.
QString shown_date(const QString& text);

// The default name of obstacle `index` (0-based): "1 Obst." … "9 Obst.".
QString default_obstacle_name(int index);

// The local date and time now, as YYYY-MM-DDTHH:MM:SS without zone.
QString local_timestamp_now();

// The text form of the event file: UTF-8, 2-space indentation, non-ASCII written as itself,
// no line break after the final brace. Line breaks are LF.
std::string event_text(const json& doc);
// The same text written into `out`, which is cleared first and keeps its capacity.
void write_event_text(const json& doc, std::string& out);

struct TrialSetup; // db/trial_setup.h

// The document that CRITERIA's FINISH creates, members in the order of the file.
json new_event_document(const QString& title, const json& criteria, const QString& allowed_date,
                        const TrialSetup& setup, const QString& created_at);

// The trial setup members of a document (`attempt_points`, `obstacle_names`, `kd_penalty`,
// `rv_penalty`), in that order.
json trial_setup_json(const TrialSetup& setup);

// Nine zeros, the initial `states`, `points`, `kd` and `rv` of a trial record.
json nine_zeros();

// Conversions between the document's UTF-8 strings and Qt text. A leading U+FEFF is kept as a
// character (QString::fromUtf8 would drop it), so a text read and written back is unchanged.
QString qstr(const std::string& s);
// True when every byte of `s` is ASCII: such a text reads the same as UTF-8 and as Latin-1.
bool is_ascii(std::string_view s);
inline std::string ustr(const QString& s) {
    return s.toStdString();
}
