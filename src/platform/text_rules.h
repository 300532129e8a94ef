#pragma once
// Small text rules shared by the files, the field rules and the command line,
// each named after what it accepts.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostil {

// The text without blanks and control characters (bytes up to 32) at either end.
std::string_view withoutOuterBlanks(std::string_view text);

// A decimal integer with an optional sign and nothing around it; nullopt when the
// text is not one or does not fit an int.
std::optional<int> signedDecimal(std::string_view text);
// signedDecimal no further from zero than limit (limit >= 0).
std::optional<int> signedDecimalWithin(std::string_view text, int limit);
// An optional sign and one to mostDigits decimal digits, nothing else (mostDigits
// at most 9, so every such text fits an int).
std::optional<int> signedDecimalOfDigits(std::string_view text, size_t mostDigits);

}  // namespace ostil
