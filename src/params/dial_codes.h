#pragma once
// The element encodings of the door phone's records, each written once: dial
// codes, digit pairs, bit pairs, BCD bytes, half-seconds and whole numbers.
//
// Decoders take raw byte values; encoders take field texts (UTF-8) and count
// characters as the door phone's single-byte code page does. An encoder that
// "keeps a slot" leaves that element of the slots it was given untouched: the
// images it writes into remember what was sent last time.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ostil::params {

constexpr int kNoDialCode = 255;  // written after the end of a text

// ---- Dial codes: one byte per dial character -------------------------------------
enum class DialAlphabet {
    Block,        // parameter-block fields
    PhoneNumber,  // number records: "F" (flash) goes out as "R"
};

// The character a code decodes to; nullopt for codes that give none (15, 255, 17-254).
std::optional<char> dialCharacter(int code);
// The code a character is written as; nullopt for characters outside the alphabet.
std::optional<int> dialCode(char c, DialAlphabet alphabet);
// Each byte gives its character or nothing; bytes that give nothing do not end the text.
std::string decodeDialCodes(std::string_view bytes);
// Fills every slot: past the end of the text 255, else the character's code; a
// character outside the alphabet keeps its slot.
void encodeDialCodes(std::string_view text, std::span<int> slots, DialAlphabet alphabet);

// ---- Digit pairs: two decimal digits per byte, the earlier in the low nibble -----
// Nibbles 1-9 give that digit, 0 and 10 give "0", 11-15 give nothing.
std::string decodeDigitPairs(std::string_view bytes);
// Digits 1 and 2 of the text go into the first slot, 3 and 4 into the second ...;
// "0" is 10 and a missing digit 15. A pair holding a character other than a digit
// keeps its slot. Characters beyond 2 x slots.size() are ignored.
void encodeDigitPairs(std::string_view text, std::span<int> slots);

// ---- Bit pairs: a four-character binary code, "1" as 10 and "0" as 01 ------------
// Only the 16 bytes built this way are codes; any other byte decodes as "0000".
std::string decodeBitPairs(int byte);
// The first four characters ("0" is 0, anything else 1); nullopt for a text of
// fewer than four characters, which keeps its slot.
std::optional<int> encodeBitPairs(std::string_view text);

// ---- BCD: two digits, the first in the high nibble ---------------------------------
// The decimal text of the high nibble followed by that of the low nibble.
std::string decodeBcd(int byte);
// 16 x the first character's digit + the last character's digit; nullopt when the
// text is empty or either character is not a digit.
std::optional<int> encodeBcd(std::string_view text);

// ---- Half-seconds: a time in units of 0.5 s ----------------------------------------
// 1 gives "0.5", v >= 2 gives v div 2 whole seconds; nullopt for 0 (the field keeps its text).
std::optional<std::string> decodeHalfSeconds(int byte);
// "0.5" gives 1, a whole number n gives 2n; nullopt when the text is neither.
std::optional<int> encodeHalfSeconds(std::string_view text);

// ---- Numbers -----------------------------------------------------------------------
// The farthest from zero a number field's text may be (signedDecimalWithin in
// platform/text_rules.h): half-second fields double it and stay inside int.
constexpr int kLargestFieldNumber = 1'000'000'000;
// numerator / denominator rounded to the nearest integer, halves to the even one
// (denominator > 0).
int divideRoundingHalfToEven(int numerator, int denominator);

}  // namespace ostil::params
