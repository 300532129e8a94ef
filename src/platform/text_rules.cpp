/*
 * Trims and parses short decimal texts. Both limited forms build on signedDecimal, which gathers
 * the digits in a long long and checks the int range only once the sign is applied.
 */
#include "platform/text_rules.h"

#include <climits>

namespace ostil {

std::string_view withoutOuterBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::optional<int> signedDecimal(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
        // The bound INT_MAX + 1 lets "-2147483648" through and stops long digit runs before they
        // overflow; "2147483648" passes here and is refused after the sign is applied.
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> signedDecimalWithin(std::string_view text, int limit) {
    const std::optional<int> v = signedDecimal(text);
    if (!v || *v > limit || *v < -limit) return std::nullopt;
    return v;
}

std::optional<int> signedDecimalOfDigits(std::string_view text, size_t mostDigits) {
    const size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // The sign is not counted, so "-123" with mostDigits 3 is allowed; a lone sign gets past this
    // check and is refused by signedDecimal.
    if (text.size() - sign > mostDigits) return std::nullopt;
    return signedDecimal(text);
}

}  // namespace ostil
