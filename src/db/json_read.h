#pragma once

#include "db/event_db.h"

#include <QList>
#include <QString>

#include <optional>

// Tolerant readers of document values. A value of another type than expected reads as
// absent, so a hand-edited file can never abort a computation.

// The member `key` of `obj`, or null when `obj` is not an object or lacks a non-null `key`.
const json* member(const json& obj, const char* key);

// A whole number: integers as they are, fractions cut toward zero, both clamped to the range
// of int; anything else is absent.
std::optional<int> as_int(const json& value);

// `as_int` of the member, or `fallback`.
int read_int(const json& obj, const char* key, int fallback);

// A number as a double, or `fallback`.
double read_double(const json& obj, const char* key, double fallback);

// A text member, or `fallback` when absent or not a text.
QString read_text(const json& obj, const char* key, const QString& fallback = QString());

// True only for the boolean true.
bool read_flag(const json& obj, const char* key);

// A criterion's `enabled`: true, a non-zero number or a non-empty text count as on.
bool read_enabled(const json& value);

// The integers of a list member, `as_int` per element (0 for elements that are not numbers);
// empty when absent or not a list.
QList<int> read_int_list(const json& obj, const char* key);
