#pragma once

#include "db/event_db.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// The tolerant readers of document values, one set for every subsystem. A value of another
// type than expected reads as absent, so a hand-edited document can never abort a
// computation; what an opened file may hold at all is checked before, when it is opened.
//
// The reading rules:
// - null or a missing member is absent;
// - a whole number is an integer as stored, a fraction cut toward zero, or a text of decimal
//   digits with optional surrounding blanks and an optional sign;
// - a decimal number is a finite number, or a text such as "24.5", " 82 ", "-1e2";
// - a switch is on for true, a non-zero number or a non-empty text.

// The member `key` of `obj`, or null when `obj` is not an object or lacks a non-null `key`.
const json* member(const json& obj, const char* key);

// The object under `key`, or an empty object when it is absent or not an object.
const json& object_member(const json& obj, const char* key);

// `text` without surrounding blanks (space, tab, line breaks, vertical tab, form feed).
std::string_view trimmed(std::string_view text);

// True for a non-empty text of the decimal digits 0-9 only.
bool all_digits(std::string_view text);

// A whole number as a long long; a value beyond the range of long long is absent.
std::optional<long long> read_whole(const json& value);
std::optional<long long> read_whole(const json* value);

// A stored whole number as an int (a text does not read: counts, TRIAL entries and setup
// values are stored as numbers); a value beyond the range of int saturates at its limit.
std::optional<int> as_int(const json& value);

// `as_int` of the member, or `fallback`.
int read_int(const json& obj, const char* key, int fallback);

// A finite decimal number, or absent.
std::optional<double> read_decimal(const json& value);
std::optional<double> read_decimal(const json* value);

// `read_decimal` of the member, or `fallback`.
double read_double(const json& obj, const char* key, double fallback);

// A text member, or `fallback` when absent or not a text.
QString read_text(const json& obj, const char* key, const QString& fallback = QString());

// True only for the boolean true.
bool read_flag(const json& obj, const char* key);

// A switch such as a criterion's `enabled`; off when absent.
bool read_enabled(const json& value);
bool read_enabled(const json* value);

// The integers of a list member, `as_int` per element (0 for elements that do not read);
// empty when absent or not a list.
QList<int> read_int_list(const json& obj, const char* key);
