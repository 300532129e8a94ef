/*
 * Tests the byte codecs that turn door phone bytes into field text and back: dial codes, digit
 * pairs packed two to a byte, bit pairs, BCD, half seconds, and whole numbers with half-to-even
 * rounding. Encoders write into slots they are given, and the tests prefill those slots with 77 to
 * show which ones an input leaves alone. Where the input range is small, the decoders are checked
 * against every byte value from 0 to 255.
 */
#include "params/dial_codes.h"
#include "platform/text_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ostil::params {
namespace {

// Builds a raw byte string from int values; each value keeps its low eight bits, so 255 becomes
// byte 0xFF.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Walks all 256 codes: codes 0 to 14 map onto the expected string by position, 16 gives '-', and
// every other code, including 15, gives no character.
TEST(DialCodes, EveryByteDecodes) {
    const std::string expected = "D1234567890*#PR";  // codes 0 to 14
    for (int code = 0; code <= 255; ++code) {
        SCOPED_TRACE(code);
        std::optional<char> c = dialCharacter(code);
        if (code < 15) {
            EXPECT_EQ(c, expected[static_cast<size_t>(code)]);
        } else if (code == 16) {
            EXPECT_EQ(c, '-');
        } else {
            EXPECT_FALSE(c.has_value());
        }
    }
    // Bytes without a character can stand anywhere and do not end the text.
    EXPECT_EQ(decodeDialCodes(bytes({5, 16, 255, 7})), "5-7");
    // Of 255, 10, 15, 0 and 200, only 10 and 0 have characters, so the result is "0" followed by
    // "D".
    EXPECT_EQ(decodeDialCodes(bytes({255, 10, 15, 0, 200})), "0D");
}

// Both alphabets agree on digits, '*', '#', 'P', 'R' and 'D'. Only the phone-number alphabet
// accepts 'F', which encodes as 14, the same code as 'R'. '-' decodes but never encodes, and 'A',
// space and lowercase 'p' have no code in either alphabet.
TEST(DialCodes, CharactersEncodeByAlphabet) {
    struct Case {
        char c;
        std::optional<int> block, phone;
    };
    const Case cases[] = {
        {'1', 1, 1}, {'9', 9, 9}, {'0', 10, 10}, {'*', 11, 11}, {'#', 12, 12}, {'P', 13, 13}, {'R', 14, 14},
        {'D', 0, 0}, {'F', std::nullopt, 14}, {'-', std::nullopt, std::nullopt}, {'A', std::nullopt, std::nullopt},
        {' ', std::nullopt, std::nullopt}, {'p', std::nullopt, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        EXPECT_EQ(dialCode(k.c, DialAlphabet::Block), k.block);
        EXPECT_EQ(dialCode(k.c, DialAlphabet::PhoneNumber), k.phone);
    }
}

// Each character fills the next of four slots, and slots past the end of the text become 255.
TEST(DialCodes, FieldsFillEverySlotOrKeepIt) {
    struct Case {
        const char* text;
        std::array<int, 4> expected;  // slots start at 77
    };
    const Case cases[] = {
        {"", {255, 255, 255, 255}},
        {"0", {10, 255, 255, 255}},
        {"*5", {11, 5, 255, 255}},
        {"7316", {7, 3, 1, 6}},
        {"12345", {1, 2, 3, 4}},     // only the field's length goes out
        {"1A2", {1, 77, 2, 255}},    // a character outside the alphabet keeps its slot
        {"1\xc3\xa9" "2", {1, 77, 2, 255}},  // one character, though two bytes of UTF-8
        {"F", {77, 255, 255, 255}},  // a flash belongs to phone numbers only
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        std::array<int, 4> slots{77, 77, 77, 77};
        encodeDialCodes(k.text, slots, DialAlphabet::Block);
        EXPECT_EQ(slots, k.expected);
    }
}

// Two digits share a byte with the first digit in the low nibble, so 0x21 reads "12". Nibble 10
// reads "0", so 0xFA gives "0" and 0xFF gives nothing.
TEST(DigitPairs, DecodeAndEncode) {
    struct Decode {
        std::string bytes;
        const char* digits;
    };
    const Decode decodes[] = {
        {bytes({0x21, 0xFA, 0xFF}), "120"},
        {bytes({0xFF, 0xFF, 0xFF}), ""},
        {bytes({0x00, 0x9B, 0xC5}), "0095"},  // nibble 0 gives "0" too; 11-15 give nothing
        {bytes({0x21, 0x43, 0x65}), "123456"},
    };
    for (const Decode& d : decodes) EXPECT_EQ(decodeDigitPairs(d.bytes), d.digits);

    struct Encode {
        const char* text;
        std::array<int, 3> expected;  // slots start at 77
    };
    // Encoding writes the digit '0' as nibble 10 and fills a missing second digit with 15, so
    // "120" becomes 0x21, 0xFA, 0xFF and "7" becomes 0xF7.
    const Encode encodes[] = {
        {"", {0xFF, 0xFF, 0xFF}},
        {"120", {0x21, 0xFA, 0xFF}},
        {"7", {0xF7, 0xFF, 0xFF}},
        {"1234567", {0x21, 0x43, 0x65}},  // beyond six digits nothing goes out
        {"1x3456", {77, 0x43, 0x65}},      // a pair with a character that is not a digit keeps its slot
        {"12 ", {0x21, 77, 0xFF}},
    };
    for (const Encode& e : encodes) {
        SCOPED_TRACE(e.text);
        std::array<int, 3> slots{77, 77, 77};
        encodeDigitPairs(e.text, slots);
        EXPECT_EQ(slots, e.expected);
    }
}

// Each of the four characters takes two bits, first character highest, with 01 for "0" and 10 for
// "1": 0x96 is 10 01 01 10, which reads "1001". Any byte holding a 00 or 11 pair decodes as
// "0000", which encodes back to 85, so only 16 bytes survive the round trip.
TEST(BitPairs, OnlyTheSixteenCodesDecode) {
    int valid = 0;
    for (int byte = 0; byte <= 255; ++byte) {
        const std::string code = decodeBitPairs(byte);
        std::optional<int> back = encodeBitPairs(code);
        // Every decoded text has four characters, so encoding it back always yields a value.
        ASSERT_TRUE(back.has_value());
        if (*back == byte) {
            ++valid;
        } else {
            EXPECT_EQ(code, "0000") << byte;
        }
    }
    EXPECT_EQ(valid, 16);
    EXPECT_EQ(decodeBitPairs(0x96), "1001");
    EXPECT_EQ(decodeBitPairs(0xAA), "1111");
    EXPECT_EQ(decodeBitPairs(0x00), "0000");
    EXPECT_EQ(decodeBitPairs(0x97), "0000");

    EXPECT_EQ(encodeBitPairs("0000"), 85);
    EXPECT_EQ(encodeBitPairs("1111"), 170);
    EXPECT_EQ(encodeBitPairs("1001"), 150);
    EXPECT_EQ(encodeBitPairs("x0y0"), 0x99);   // anything but "0" counts as 1
    EXPECT_EQ(encodeBitPairs("100111"), 150);  // only the first four count
    EXPECT_EQ(encodeBitPairs("101"), std::nullopt);
    EXPECT_EQ(encodeBitPairs(""), std::nullopt);
}

// Each nibble is written as its decimal value, so the nibble 0xA gives "10". Encoding takes the
// first and last characters as the high and low digit, so "5" gives 0x55 and "1x3" gives 0x13; a
// non-digit at either end, or an empty text, gives nothing.
TEST(Bcd, DecodeAndEncode) {
    EXPECT_EQ(decodeBcd(0x07), "07");
    EXPECT_EQ(decodeBcd(0x23), "23");
    EXPECT_EQ(decodeBcd(0x00), "00");
    EXPECT_EQ(decodeBcd(0xA5), "105");  // nibbles are written as they are

    EXPECT_EQ(encodeBcd("07"), 0x07);
    EXPECT_EQ(encodeBcd("23"), 0x23);
    EXPECT_EQ(encodeBcd("5"), 0x55);  // first and last character are the same one
    EXPECT_EQ(encodeBcd("1x3"), 0x13);
    EXPECT_EQ(encodeBcd(""), std::nullopt);
    EXPECT_EQ(encodeBcd("2a"), std::nullopt);
}

// Only byte 1 decodes to a fraction, "0.5". Higher bytes are halved and cut to a whole number, so
// 3 reads "1" and 255 reads "127", and 0 has no text at all. Encoding doubles a whole number and
// accepts "0.5" as its only fraction.
TEST(HalfSeconds, DecodeAndEncode) {
    EXPECT_EQ(decodeHalfSeconds(0), std::nullopt);
    EXPECT_EQ(decodeHalfSeconds(1), "0.5");
    EXPECT_EQ(decodeHalfSeconds(3), "1");
    EXPECT_EQ(decodeHalfSeconds(10), "5");
    EXPECT_EQ(decodeHalfSeconds(255), "127");

    EXPECT_EQ(encodeHalfSeconds("0.5"), 1);
    EXPECT_EQ(encodeHalfSeconds("5"), 10);
    EXPECT_EQ(encodeHalfSeconds("15"), 30);
    EXPECT_EQ(encodeHalfSeconds("1.5"), std::nullopt);
    EXPECT_EQ(encodeHalfSeconds(""), std::nullopt);
}

// Accepts an optional sign followed by decimal digits, with leading zeros allowed. It rejects
// spaces, hex, fractions, a lone sign and values beyond the limit.
TEST(Numbers, WholeNumbersAndRounding) {
    EXPECT_EQ(signedDecimalWithin("0", kLargestFieldNumber), 0);
    EXPECT_EQ(signedDecimalWithin("01", kLargestFieldNumber), 1);
    EXPECT_EQ(signedDecimalWithin("-3", kLargestFieldNumber), -3);
    EXPECT_EQ(signedDecimalWithin("+12", kLargestFieldNumber), 12);
    for (const char* bad : {"", "-", " 1", "1 ", "1a", "0x10", "1.0", "99999999999"})
        EXPECT_EQ(signedDecimalWithin(bad, kLargestFieldNumber), std::nullopt) << bad;

    struct Case {
        int num, den, expected;
    };
    // A tie goes to the even neighbour: 45/10 gives 4 and 55/10 gives 6. Signed ties follow the
    // same rule, so -50/100 gives 0 and -150/100 gives -2.
    const Case cases[] = {{45, 10, 4}, {55, 10, 6}, {100, 10, 10}, {44, 10, 4}, {46, 10, 5},
                          {50, 100, 0}, {150, 100, 2}, {-100, 100, -1}, {-150, 100, -2}, {-50, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(divideRoundingHalfToEven(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

}  // namespace
}  // namespace ostil::params
