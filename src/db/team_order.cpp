/*
 * Splits a key once into a sign and its significant digits, so that keys compare as text and no
 * number is ever converted or can overflow.
 */
#include "db/team_order.h"

#include "db/json_read.h"

namespace {

// Both arguments must be digits without leading zeros. The longer one is then the larger ("9"
// before "10"), and equal lengths compare digit by digit.
bool magnitude_less(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

TeamOrderKey::TeamOrderKey(std::string_view key) {
    key = trimmed(key);
    if (!key.empty() && (key.front() == '+' || key.front() == '-')) {
        _negative = key.front() == '-';
        key.remove_prefix(1);
    }
    if (!all_digits(key))
        return;
    _numeric = true;
    const auto first = key.find_first_not_of('0');
    _magnitude = first == std::string_view::npos ? std::string_view() : key.substr(first);
    // Zero drops its sign here, otherwise "-0" would sort before "0".
    _negative = _negative && !_magnitude.empty();
}

bool TeamOrderKey::operator<(const TeamOrderKey& other) const {
    if (_numeric != other._numeric)
        return _numeric;
    // Two keys that are no numbers are not less either way round, which a sort reads as equal.
    if (!_numeric)
        return false;
    if (_negative != other._negative)
        return _negative;
    // Below zero the operands are swapped: -10 comes before -9 because 10 has the larger
    // magnitude.
    return _negative ? magnitude_less(other._magnitude, _magnitude)
                     : magnitude_less(_magnitude, other._magnitude);
}
