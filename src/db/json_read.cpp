#include "db/json_read.h"

#include <cmath>
#include <limits>

const json* member(const json& obj, const char* key) {
    if (!obj.is_object())
        return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<int> as_int(const json& value) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v > std::uint64_t(hi) ? hi : int(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v < lo ? lo : v > hi ? hi : int(v);
    }
    if (value.is_number_float()) {
        const double v = std::trunc(value.get<double>());
        if (!std::isfinite(v))
            return std::nullopt;
        return v < lo ? lo : v > hi ? hi : int(v);
    }
    return std::nullopt;
}

int read_int(const json& obj, const char* key, int fallback) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    return as_int(*v).value_or(fallback);
}

double read_double(const json& obj, const char* key, double fallback) {
    const json* v = member(obj, key);
    if (!v || !v->is_number())
        return fallback;
    return v->get<double>();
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
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string())
        return !value.get<std::string>().empty();
    return false;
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
