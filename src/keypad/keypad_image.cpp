/*
 * Converts between parameter values and the keypad's 128-byte block. Encoding fills the block with
 * the reserved byte and puts the marker at offset 0. Each catalogue parameter then writes its
 * byte, or its four code bytes, at its offset according to its encoding. Decoding walks the same
 * catalogue back, and skips bytes an encoding cannot express so those controls keep their state.
 * Time lists map through two ascending tables; codes pack one dial-code nibble per character.
 */
#include "keypad/keypad_image.h"

#include "keypad/keypad_catalogue.h"
#include "params/dial_codes.h"
#include "params/parameter_values.h"

#include <algorithm>

namespace ostil::keypad {

namespace {

// Time code A: the byte written for each item, and the highest byte read as it.
constexpr std::array<std::uint8_t, 20> kTimeA = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 40, 50, 60, 80, 99};
// Time code B: half seconds; items 0..10 are 0..10, then whole seconds 6..10.
constexpr std::array<std::uint8_t, 16> kTimeB = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20};

// Any out-of-range item, including -1 for nothing selected, is written as 0xFF.
template <size_t N>
std::uint8_t byteOf(const std::array<std::uint8_t, N>& table, int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(N)) return kNoSelectionByte;
    return table[static_cast<size_t>(itemIndex)];
}

// The first item whose written byte is at least the byte read: each item takes the
// bytes above the one before it.
template <size_t N>
std::optional<int> itemOf(const std::array<std::uint8_t, N>& table, std::uint8_t byte) {
    // lower_bound on the ascending table: in kTimeA, byte 12 finds 15 at index 11, byte 99 finds
    // index 19, and byte 100 runs off the end and gives nullopt.
    auto it = std::lower_bound(table.begin(), table.end(), byte);
    if (it == table.end()) return std::nullopt;
    return static_cast<int>(it - table.begin());
}

// Only spaces are trimmed; a text of nothing but spaces becomes empty.
std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

void encodeValue(const KeypadParameter& p, const params::ParameterValues& values, KeypadBlock& block) {
    auto at = [&](int offset) -> std::uint8_t& { return block[static_cast<size_t>(offset)]; };
    switch (p.encoding) {
        case KeypadEncoding::Bool:
        case KeypadEncoding::BoolOrKeep:
            // Both check-box encodings are written as 1 or 0; they differ only when read back.
            at(p.offset) = values.isOn(p.row) ? 1 : 0;
            break;
        case KeypadEncoding::TimeCodeA:
            at(p.offset) = timeCodeAByte(values.item(p.row));
            break;
        case KeypadEncoding::TimeCodeB:
            at(p.offset) = timeCodeBByte(values.item(p.row));
            break;
        case KeypadEncoding::IndexPlusOne:
            // Item 3 is written as 4, and -1 (nothing selected) as 0; the max stops anything lower
            // from wrapping.
            at(p.offset) = static_cast<std::uint8_t>(std::max(values.item(p.row) + 1, 0));
            break;
        case KeypadEncoding::Code: {
            const auto bytes = encodeCode(values.text(p.row));
            std::copy(bytes.begin(), bytes.end(), block.begin() + p.offset);
            break;
        }
    }
}

void decodeValue(const KeypadParameter& p, std::span<const std::uint8_t, protocol::kBlockLength> block,
                 params::ParameterValues& values) {
    const std::uint8_t byte = block[static_cast<size_t>(p.offset)];
    switch (p.encoding) {
        case KeypadEncoding::Bool:
            values.setOn(p.row, byte != 0);
            break;
        case KeypadEncoding::BoolOrKeep:
            // Only 0 and 1 change a BoolOrKeep box; any other byte leaves it as it is.
            if (byte <= 1) values.setOn(p.row, byte == 1);
            break;
        case KeypadEncoding::TimeCodeA:
            if (auto item = timeCodeAItem(byte)) values.setItem(p.row, *item);
            break;
        case KeypadEncoding::TimeCodeB:
            if (auto item = timeCodeBItem(byte)) values.setItem(p.row, *item);
            break;
        case KeypadEncoding::IndexPlusOne:
            // A byte outside the list selects nothing.
            values.setItem(p.row, byte - 1);
            break;
        case KeypadEncoding::Code:
            // The code's four bytes start at the parameter's offset.
            values.setText(p.row, decodeCode(block.subspan(static_cast<size_t>(p.offset)).first<kCodeBytes>()));
            break;
    }
}

}  // namespace

std::uint8_t timeCodeAByte(int itemIndex) { return byteOf(kTimeA, itemIndex); }
std::optional<int> timeCodeAItem(std::uint8_t byte) { return itemOf(kTimeA, byte); }
std::uint8_t timeCodeBByte(int itemIndex) { return byteOf(kTimeB, itemIndex); }
std::optional<int> timeCodeBItem(std::uint8_t byte) { return itemOf(kTimeB, byte); }

std::array<std::uint8_t, kCodeBytes> encodeCode(std::string_view text) {
    const std::string code = trimmed(text);
    std::array<std::uint8_t, kCodeBytes> bytes{};
    // A character without a dial code takes the nibble of the one before it; the
    // first character has none before it and ends the code.
    int previous = kEndOfCodeNibble;
    // Eight nibbles fill four bytes: even k goes to the low nibble, odd k to the high nibble.
    // Characters past the eighth are dropped, and positions past the code's end get 15. For a
    // two-character code, bytes 1..3 all become 0xFF.
    for (size_t k = 0; k < 2 * bytes.size(); ++k) {
        int nibble = kEndOfCodeNibble;
        if (k < code.size()) {
            nibble = params::dialCode(code[k], params::DialAlphabet::Block).value_or(previous);
            previous = nibble;
        }
        // The bytes start at zero, so each OR sets exactly one nibble.
        bytes[k / 2] |= static_cast<std::uint8_t>(k % 2 ? nibble << 4 : nibble);
    }
    return bytes;
}

std::string decodeCode(std::span<const std::uint8_t, kCodeBytes> bytes) {
    std::string code;
    for (std::uint8_t b : bytes)
        for (int nibble : {b & 0x0F, b >> 4}) {
            if (nibble == kEndOfCodeNibble) return code;
            code += params::dialCharacter(nibble).value_or('?');
        }
    return code;
}

KeypadBlock encodeKeypadBlock(const params::ParameterValues& values) {
    KeypadBlock block;
    // Offsets that no parameter writes keep the reserved byte.
    block.fill(kReservedByte);
    block[0] = protocol::kMarker;
    for (const KeypadParameter& p : keypadParameters()) encodeValue(p, values, block);
    return block;
}

bool decodeKeypadBlock(std::span<const std::uint8_t, protocol::kBlockLength> block, params::ParameterValues& values) {
    for (const KeypadParameter& p : keypadParameters()) decodeValue(p, block, values);
    // Every parameter is decoded before the marker is tested, so a block without the marker still
    // changes the values.
    return block[0] == protocol::kMarker;
}

params::ValueSnapshot decodedKeypadValues(const KeypadBlock& block) {
    params::ValueSnapshot values(keypadRows());
    // Defaults go in first, so values that the block leaves alone (the keep cases) come out as
    // New's defaults.
    for (const KeypadParameter& p : keypadParameters()) params::setFileValue(values, p.row, p.row.defaultValue);
    decodeKeypadBlock(block, values);
    return values;
}

}  // namespace ostil::keypad
