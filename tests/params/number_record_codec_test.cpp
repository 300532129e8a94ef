/*
 * Tests the codec between one phone-number field of the main window's form and a number record of
 * kNumberRecordLength dial-code bytes. Encoding reads the field chosen by a record index and
 * writes TransferState::NumberImage from position 1 onward. Decoding reads ReceiveBuffer, puts the
 * text into the field of that index, and leaves the decoded text in ReceiveBuffer. An index
 * without a field leaves the image, the buffer and every field untouched.
 */
#include "params/number_record_codec.h"

#include "params/button_fields.h"
#include "params/codec_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostil::params {
namespace {

// Drops element 0 of NumberImage; the record's bytes sit at positions 1 to kNumberRecordLength.
std::vector<int> slots(const TransferState& s) { return {s.NumberImage.begin() + 1, s.NumberImage.end()}; }

// Pads a short list to a full record with rest, which is 255 by default, the filler written after
// the text.
std::vector<int> expectedSlots(std::vector<int> head, int rest = 255) {
    head.resize(kNumberRecordLength, rest);
    return head;
}

TEST(NumberRecordCodec, Encodes) {
    struct Case {
        const char* text;
        std::vector<int> expected;  // slots hold 77 before
    };
    const std::string twentyFour = "123456789012345678901234";
    // Records use the phone-number alphabet, so 'F' encodes as 14. The 24-digit case fills the
    // record with no filler left, because '0' encodes as 10.
    const Case cases[] = {
        {"", expectedSlots({})},
        {"0P*#D", expectedSlots({10, 13, 11, 12, 0})},
        {"F1R", expectedSlots({14, 1, 14})},
        {"1-2A3", expectedSlots({1, 77, 2, 77, 3})},  // outside the alphabet: the slot keeps the last number's byte
        {twentyFour.c_str(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4}},
        {"9999999999999999999999999999", expectedSlots({}, 9)},  // beyond 24 nothing goes out
    };
    auto f = testing::mainWindowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        f->edit("Edit280").setText(c.text);  // first number of button 99
        TransferState s;
        s.NumberImage.fill(77);
        EncodeNumberRecord(*f, s, 99);
        EXPECT_EQ(slots(s), c.expected);
    }
}

// Bytes without a dial character are skipped: 255, 15 and 200 vanish, while 16 reads '-'. A record
// of zeros reads as 24 'D'. Index 199 lands in the second number of button 99.
TEST(NumberRecordCodec, Decodes) {
    struct Case {
        std::vector<int> bytes;
        const char* text;
    };
    const Case cases[] = {
        {expectedSlots({5, 255, 6}), "56"},
        {expectedSlots({}), ""},
        {expectedSlots({}, 0), "DDDDDDDDDDDDDDDDDDDDDDDD"},
        {expectedSlots({13, 14, 16, 11, 12, 15, 10, 200}), "PR-*#0"},
    };
    auto f = testing::mainWindowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TransferState s;
        for (int b : c.bytes) s.ReceiveBuffer += static_cast<char>(b);
        DecodeNumberRecord(*f, s, 199);
        EXPECT_EQ(f->edit("Edit290").text(), c.text);  // second number of button 99
        EXPECT_EQ(s.ReceiveBuffer, c.text);
    }
}

// Each numbered field is set to its own index, then records are encoded and decoded at a few
// indexes, including ones out of range. Encoding must read that index's field, which the first
// slot shows by holding the index's first digit. Decoding a record of 5s must reach only that
// field, which is then restored, so every phone number compared at the end is unchanged.
TEST(NumberRecordCodec, EveryIndexReachesItsOwnFieldAndNoOther) {
    auto f = testing::mainWindowForm();
    for (int index = 1; index <= 199; ++index)
        if (!numberIndexField(index).empty()) f->edit(numberIndexField(index)).setText(std::to_string(index));
    std::vector<std::string> before;
    for (const Parameter& p : phoneNumbers()) before.push_back(f->edit(p.control()).text());

    // A write reads the number of its own index; an index without a field touches nothing.
    for (int index : {0, 1, 11, 99, 100, 101, 199, 200, -5}) {
        SCOPED_TRACE(index);
        TransferState s;
        s.NumberImage.fill(77);
        s.ReceiveBuffer = std::string(kNumberRecordLength, '\x05');
        EncodeNumberRecord(*f, s, index);
        DecodeNumberRecord(*f, s, index);
        if (numberIndexField(index).empty()) {
            EXPECT_EQ(slots(s), expectedSlots({}, 77));
            EXPECT_EQ(s.ReceiveBuffer, std::string(kNumberRecordLength, '\x05'));
        } else {
            const std::string digits = std::to_string(index);
            EXPECT_EQ(s.NumberImage[1], digits[0] - '0');
            EXPECT_EQ(f->edit(numberIndexField(index)).text(), "555555555555555555555555");
            f->edit(numberIndexField(index)).setText(std::to_string(index));
        }
    }
    for (size_t i = 0; i < phoneNumbers().size(); ++i)
        EXPECT_EQ(f->edit(phoneNumbers()[i].control()).text(), before[i]) << phoneNumbers()[i].key;
}

// 'F' encodes as 14, and 14 decodes as 'R', so a flash reads back as a recall.
TEST(NumberRecordCodec, FlashReadsBackAsRecall) {
    auto f = testing::mainWindowForm();
    f->edit("Edit92").setText("0P123F45#");
    TransferState s;
    EncodeNumberRecord(*f, s, 1);
    // The encoded image bytes 1 to kNumberRecordLength are fed back as if the door phone had sent
    // them.
    for (int i = 1; i <= kNumberRecordLength; ++i) s.ReceiveBuffer += static_cast<char>(s.NumberImage[static_cast<size_t>(i)]);
    DecodeNumberRecord(*f, s, 1);
    EXPECT_EQ(f->edit("Edit92").text(), "0P123R45#");
}

}  // namespace
}  // namespace ostil::params
