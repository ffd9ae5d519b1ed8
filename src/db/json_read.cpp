/*
 * Turns loosely typed JSON values into numbers, texts, switches and lists, testing the type before
 * each extraction so that an unexpected one gives a default instead of an exception. Lookups by
 * key go through `member`, which folds a missing key, a null and a non-object parent into one null
 * pointer. Whole numbers go through `whole`, which remembers on which side a value overflowed:
 * `read_whole` drops that and reports absent, while `as_int` uses it to saturate.
 */
#include "db/json_read.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// A fractional number is cut to a whole number only inside the range of long long.
constexpr double WHOLE_LIMIT = 9.2e18;

// A whole number read from a value: `value` when it reads within the range of long long,
// else `beyond` is the sign of a number that lies outside it (0 when it does not read).
struct Whole {
    std::optional<long long> value;
    int beyond = 0;
};

Whole whole_from_text(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses "", a lone sign, "--5" and "1.5", so the parse below meets digits only.
    if (!all_digits(text))
        return {};
    unsigned long long magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Two overflows count as beyond: "99999999999999999999" does not fit the unsigned type at all,
    // while "9223372036854775808" parses but exceeds LLONG_MAX. Past this test the magnitude fits,
    // so the cast and the negation cannot overflow.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && magnitude > static_cast<unsigned long long>(LLONG_MAX)))
        return {std::nullopt, negative ? -1 : 1};
    if (ec != std::errc() || end != text.data() + text.size())
        return {};
    const auto value = static_cast<long long>(magnitude);
    return {negative ? -value : value};
}

Whole whole(const json& value) {
    // Must come before the signed test: `is_number_integer` is also true for unsigned values, and
    // reading a huge one as signed would wrap.
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(LLONG_MAX))
            return {std::nullopt, 1};
        return {static_cast<long long>(v)};
    }
    if (value.is_number_integer())
        return {value.get<long long>()};
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v))
            return {};
        // Casting a double outside the range of long long is undefined, so the limit is tested
        // before the cast. Infinities and NaN have already left as unreadable, with no sign to
        // saturate by.
        if (!(std::fabs(v) < WHOLE_LIMIT))
            return {std::nullopt, v < 0 ? -1 : 1};
        return {static_cast<long long>(std::trunc(v))};
    }
    if (value.is_string())
        return whole_from_text(value.get_ref<const std::string&>());
    return {};
}

} // namespace

const json* member(const json& obj, const char* key) {
    if (!obj.is_object())
        return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    // Points into `obj`, so it is valid only while that object lives and is not restructured.
    return &*it;
}

const json& object_member(const json& obj, const char* key) {
    // Static because a reference is returned: a local empty object would be gone before the caller
    // used it.
    static const json empty = json::object();
    const json* value = member(obj, key);
    return value && value->is_object() ? *value : empty;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    // Still a view of the caller's characters, which must outlive it.
    return text.substr(first, last - first + 1);
}

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<long long> read_whole(const json& value) {
    return whole(value).value;
}

std::optional<long long> read_whole(const json* value) {
    return value ? read_whole(*value) : std::nullopt;
}

std::optional<int> as_int(const json& value) {
    // `whole` would accept "12", so texts are turned away first.
    if (value.is_string())
        return std::nullopt;
    const Whole w = whole(value);
    if (w.beyond != 0)
        return w.beyond < 0 ? INT_MIN : INT_MAX;
    if (!w.value)
        return std::nullopt;
    // Saturates a value that fits long long but not int: 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<long long>(*w.value, INT_MIN, INT_MAX));
}

int read_int(const json& obj, const char* key, int fallback) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    return as_int(*v).value_or(fallback);
}

std::optional<double> read_decimal(const json& value) {
    double v = 0.0;
    if (value.is_number()) {
        v = value.get<double>();
    } else if (value.is_string()) {
        std::string_view text = trimmed(value.get_ref<const std::string&>());
        // `from_chars` takes a leading minus but not a plus.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        std::string_view body = text;
        if (!body.empty() && body.front() == '-')
            body.remove_prefix(1);
        // from_chars alone would also take "inf", "nan" and hexadecimal forms.
        if (body.empty() ||
            !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
            return std::nullopt;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // Anything left over refuses the whole text, as in "24.5 km"; "1e999" fails as out of
        // range.
        if (ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> read_decimal(const json* value) {
    return value ? read_decimal(*value) : std::nullopt;
}

double read_double(const json& obj, const char* key, double fallback) {
    return read_decimal(member(obj, key)).value_or(fallback);
}

QString read_text(const json& obj, const char* key, const QString& fallback) {
    const json* v = member(obj, key);
    if (!v || !v->is_string())
        return fallback;
    return qstr(v->get<std::string>());
}

bool read_flag(const json& obj, const char* key) {
    const json* v = member(obj, key);
    return v && v->is_boolean() && v->get<bool>();
}

bool read_enabled(const json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_float())
        return value.get<double>() != 0.0;
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() != 0;
    if (value.is_number_integer())
        return value.get<long long>() != 0;
    // The content is not interpreted, so "0" and "false" switch on too.
    if (value.is_string())
        return !value.get_ref<const std::string&>().empty();
    return false;
}

bool read_enabled(const json* value) {
    return value && read_enabled(*value);
}

QList<int> read_int_list(const json& obj, const char* key) {
    QList<int> out;
    const json* v = member(obj, key);
    if (!v || !v->is_array())
        return out;
    for (const json& e : *v)
        out << as_int(e).value_or(0);
    return out;
}
