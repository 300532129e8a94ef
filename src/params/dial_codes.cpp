/*
 * Converts between the door phone's element encodings and field texts. Decoders map raw byte
 * values to text, one element at a time. Encoders first convert the UTF-8 text to the single-byte
 * code page, so each character takes exactly one slot. Dial codes use the kDialCharacters table in
 * both directions, digit pairs use the nibble helpers, and the other encodings are one-byte
 * arithmetic. An encoder that cannot convert either returns nullopt or leaves its slot untouched,
 * so the caller's image keeps its previous value there.
 */
#include "params/dial_codes.h"

#include "platform/codepage.h"
#include "platform/text_rules.h"

#include <array>
#include <string_view>

namespace ostil::params {

namespace {

// Dial characters by code 0-16; '\0' where a code gives no character.
constexpr std::array<char, 17> kDialCharacters = {'D', '1', '2', '3', '4', '5', '6', '7', '8',
                                                  '9', '0', '*', '#', 'P', 'R', '\0', '-'};

// The text's characters one byte each, as the device's code page counts them.
std::string singleByte(std::string_view utf8) { return utf8ToCp1250(utf8); }

std::optional<int> digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::nullopt;
}

// A digit as a nibble: "1"-"9" their value, "0" 10.
std::optional<int> digitNibble(char c) {
    std::optional<int> d = digitValue(c);
    if (!d) return std::nullopt;
    // Zero becomes 10, so a digit is never the 0 nibble and 15 stays free to mean a missing digit.
    return *d == 0 ? 10 : *d;
}

// A nibble as a digit: 0 and 10 give "0", 1-9 themselves, 11-15 nothing.
std::optional<char> nibbleDigit(int nibble) {
    if (nibble == 0 || nibble == 10) return '0';
    if (nibble >= 1 && nibble <= 9) return static_cast<char>('0' + nibble);
    return std::nullopt;
}

}  // namespace

std::optional<char> dialCharacter(int code) {
    // The table has 17 entries, so negative codes and codes 17-255 give nothing; code 15 holds
    // '\0' and is turned away below.
    if (code < 0 || code >= static_cast<int>(kDialCharacters.size())) return std::nullopt;
    char c = kDialCharacters[static_cast<size_t>(code)];
    if (c == '\0') return std::nullopt;
    return c;
}

std::optional<int> dialCode(char c, DialAlphabet alphabet) {
    // "-" only ever comes from the device: it has no code to be written as.
    if (c == '-') return std::nullopt;
    // In number records, 'F' becomes 14, the code of 'R'; in block fields it is outside the
    // alphabet.
    if (c == 'F') return alphabet == DialAlphabet::PhoneNumber ? std::optional<int>(14) : std::nullopt;
    for (size_t code = 0; code < kDialCharacters.size(); ++code)
        if (kDialCharacters[code] == c && c != '\0') return static_cast<int>(code);
    return std::nullopt;
}

std::string decodeDialCodes(std::string_view bytes) {
    std::string text;
    for (char b : bytes)
        if (std::optional<char> c = dialCharacter(static_cast<unsigned char>(b))) text += *c;
    return text;
}

void encodeDialCodes(std::string_view text, std::span<int> slots, DialAlphabet alphabet) {
    // Counting after conversion means a character of two UTF-8 bytes fills one slot, not two.
    const std::string chars = singleByte(text);
    for (size_t k = 0; k < slots.size(); ++k) {
        if (k >= chars.size()) {
            slots[k] = kNoDialCode;
        } else if (std::optional<int> code = dialCode(chars[k], alphabet)) {
            slots[k] = *code;
        }
    }
}

std::string decodeDigitPairs(std::string_view bytes) {
    std::string digits;
    for (char b : bytes) {
        const int v = static_cast<unsigned char>(b);
        // Byte 0x21 gives "1" then "2"; byte 0xF5 gives only "5", because 15 is no digit.
        if (std::optional<char> d = nibbleDigit(v & 0x0F)) digits += *d;
        if (std::optional<char> d = nibbleDigit(v >> 4)) digits += *d;
    }
    return digits;
}

void encodeDigitPairs(std::string_view text, std::span<int> slots) {
    const std::string chars = singleByte(text);
    // A missing character is 15; a character that is not a digit spoils its pair.
    auto nibbleAt = [&chars](size_t place) -> std::optional<int> {
        if (place >= chars.size()) return 15;
        return digitNibble(chars[place]);
    };
    for (size_t k = 0; k < slots.size(); ++k) {
        std::optional<int> low = nibbleAt(2 * k);
        std::optional<int> high = nibbleAt(2 * k + 1);
        // Text "123" in two slots gives 1+16*2=33 and 3+16*15=243; if either nibble of a pair is
        // nullopt, the slot keeps its value.
        if (low && high) slots[k] = *low + 16 * *high;
    }
}

std::string decodeBitPairs(int byte) {
    std::string code;
    for (int shift = 6; shift >= 0; shift -= 2) {
        switch ((byte >> shift) & 3) {
            case 1: code += '0'; break;
            case 2: code += '1'; break;
            // Bit patterns 00 and 11 are not codes, so the first one met returns "0000" and drops
            // the bits already read.
            default: return "0000";
        }
    }
    return code;
}

std::optional<int> encodeBitPairs(std::string_view text) {
    const std::string chars = singleByte(text);
    if (chars.size() < 4) return std::nullopt;
    int byte = 0;
    // Text "1001" gives pairs 2,1,1,2, so ((2*4+1)*4+1)*4+2 = 150, which decodes back to "1001".
    for (int k = 0; k < 4; ++k) byte = byte * 4 + (chars[static_cast<size_t>(k)] == '0' ? 1 : 2);
    return byte;
}

// A nibble above 9 prints as two digits, so 0xAB gives "1011".
std::string decodeBcd(int byte) { return std::to_string((byte >> 4) & 0x0F) + std::to_string(byte & 0x0F); }

std::optional<int> encodeBcd(std::string_view text) {
    const std::string chars = singleByte(text);
    if (chars.empty()) return std::nullopt;
    std::optional<int> first = digitValue(chars.front());
    std::optional<int> last = digitValue(chars.back());
    if (!first || !last) return std::nullopt;
    // Text "25" gives 37 (0x25); a one-character "7" is both first and last, giving 119.
    // Characters in between are not checked.
    return 16 * *first + *last;
}

std::optional<std::string> decodeHalfSeconds(int byte) {
    if (byte == 0) return std::nullopt;
    if (byte == 1) return std::string("0.5");
    // Integer division drops an odd half-second: 3 gives "1", and 4 gives "2".
    return std::to_string(byte / 2);
}

std::optional<int> encodeHalfSeconds(std::string_view text) {
    if (text == "0.5") return 1;
    // The bound keeps 2n inside int: 2 x 1,000,000,000 stays below 2,147,483,647.
    std::optional<int> n = signedDecimalWithin(text, kLargestFieldNumber);
    if (!n) return std::nullopt;
    return *n * 2;
}

int divideRoundingHalfToEven(int numerator, int denominator) {
    int q = numerator / denominator;
    int r = numerator % denominator;
    // C++ division truncates toward zero, so for a negative numerator q and r are moved to floor
    // division with 0 <= r < denominator.
    if (r < 0) {  // floor division
        --q;
        r += denominator;
    }
    // 7/2 gives q=3, r=1; 2r equals the denominator and q is odd, so the result is 4. -7/2 becomes
    // q=-4, r=1; q is even, so it stays -4.
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
    return q;
}

}  // namespace ostil::params
