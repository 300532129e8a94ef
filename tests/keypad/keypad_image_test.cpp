// The keypad block codec: time codes, list indexes, check boxes and codes.
#include "form/form.h"
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_image.h"
#include "keypad/keypad_window_form.h"
#include "params/parameter_access.h"
#include "params/parameter_values.h"
#include "sim/simulated_keypad.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostil::keypad {
namespace {

// Each case gives a list item, the byte written for it, and the inclusive byte range read back as
// that item: item 12 writes 20, and any byte from 16 to 20 reads as 12.
TEST(KeypadTimeCodes, TimeCodeAWritesAndReadsItsRanges) {
    struct Case { int item; int written; int readFrom; int readTo; };
    const std::vector<Case> cases = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {10, 10, 10, 10}, {11, 15, 11, 15}, {12, 20, 16, 20}, {13, 25, 21, 25},
        {14, 30, 26, 30}, {15, 40, 31, 40}, {16, 50, 41, 50}, {17, 60, 51, 60}, {18, 80, 61, 80}, {19, 99, 81, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeCodeAByte(c.item), c.written) << c.item;
        for (int b = c.readFrom; b <= c.readTo; ++b) EXPECT_EQ(timeCodeAItem(static_cast<std::uint8_t>(b)), c.item) << b;
    }
    // Bytes above 99 match no item, so the reader returns nullopt.
    EXPECT_EQ(timeCodeAItem(100), std::nullopt);
    EXPECT_EQ(timeCodeAItem(255), std::nullopt);
    // Item -1, meaning nothing selected, is written as 0xFF.
    EXPECT_EQ(timeCodeAByte(-1), 0xFF);
    // The list the codes index: "0.5", "1" .. "10", "15" .. "99".
    const auto& items = keypadListItems(KeypadList::TimeA);
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0], "0.5");
    EXPECT_EQ(items[11], "15");
    EXPECT_EQ(items[19], "99");
}

// Item 11 writes 12, and bytes 11 and 12 both read back as 11; nothing above 20 reads.
TEST(KeypadTimeCodes, TimeCodeBCountsHalfSeconds) {
    struct Case { int item; int written; int readFrom; int readTo; };
    const std::vector<Case> cases = {
        {0, 0, 0, 0}, {7, 7, 7, 7}, {10, 10, 10, 10}, {11, 12, 11, 12}, {12, 14, 13, 14},
        {13, 16, 15, 16}, {14, 18, 17, 18}, {15, 20, 19, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeCodeBByte(c.item), c.written) << c.item;
        for (int b = c.readFrom; b <= c.readTo; ++b) EXPECT_EQ(timeCodeBItem(static_cast<std::uint8_t>(b)), c.item) << b;
    }
    EXPECT_EQ(timeCodeBItem(21), std::nullopt);
    EXPECT_EQ(timeCodeBByte(-1), 0xFF);
    const auto& items = keypadListItems(KeypadList::TimeB);
    ASSERT_EQ(items.size(), 16u);
    // Item 7 is written as byte 7 and shows "3.5": seven half seconds. Item 11 is written as 12
    // and shows "6".
    EXPECT_EQ(items[7], "3.5");
    EXPECT_EQ(items[11], "6");
}

// One digit per nibble, low nibble first: "1234" gives 0x21 0x43, and unused bytes stay 0xFF. The
// digit 0 is written as nibble A, so "05" gives 0x5A.
TEST(KeypadCodes, NibblesBothWays) {
    using Bytes = std::array<std::uint8_t, 4>;
    EXPECT_EQ(encodeCode("1234"), (Bytes{0x21, 0x43, 0xFF, 0xFF}));
    EXPECT_EQ(encodeCode("05"), (Bytes{0x5A, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(encodeCode(""), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // Surrounding blanks are dropped, and eight digits fill all four bytes.
    EXPECT_EQ(encodeCode(" 12345678 "), (Bytes{0x21, 0x43, 0x65, 0x87}));
    // A character without a dial code repeats the one before it.
    EXPECT_EQ(encodeCode("1x"), (Bytes{0x11, 0xFF, 0xFF, 0xFF}));

    // Nibble A reads as "0", nibble 0 reads as "D", and nibble F ends the code.
    EXPECT_EQ(decodeCode(Bytes{0x0A, 0xF1, 0xFF, 0xFF}), "0D1");
    EXPECT_EQ(decodeCode(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), "");
    for (const char* code : {"1234", "05", "12345678", "99"}) EXPECT_EQ(decodeCode(encodeCode(code)), code);
}

class KeypadBlockTest : public ::testing::Test {
protected:
    // Builds the keypad window's controls; `access` reads and writes those same controls.
    KeypadBlockTest() { buildKeypadWindowForm(window); }
    // Copies the simulated keypad's memory as it stands when freshly made.
    KeypadBlock factoryBlock() {
        sim::SimulatedKeypad keypad;
        KeypadBlock b;
        std::copy(keypad.memory().begin(), keypad.memory().end(), b.begin());
        return b;
    }
    form::Form window{"TForm1"};
    params::ParameterAccess access{window};
};

TEST_F(KeypadBlockTest, EncodesEveryControlAtItsOffset) {
    window.checkBox("CheckBox2").setChecked(true);
    window.checkBox("CheckBox3").setChecked(true);
    window.combo("ComboBox1").setText("0.5");
    window.combo("ComboBox4").setText("On-Off");
    window.combo("ComboBox5").setText("99");
    window.combo("ComboBox7").setText("10");
    window.combo("ComboBox8").setText("10");
    window.edit("Edit1").setText("1234");
    window.edit("Edit20").setText("05");
    const KeypadBlock b = encodeKeypadBlock(access);
    // Byte 0 holds the marker.
    EXPECT_EQ(b[0], 0x55);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 0);
    // The "On-Off" entry of ComboBox4 is written as its item index, 3.
    EXPECT_EQ(b[4], 3);
    EXPECT_EQ(b[5], 99);
    EXPECT_EQ(b[6], 0xFF) << "nothing selected";
    // ComboBox7 uses time code B, so "10" is written as 20 half seconds.
    EXPECT_EQ(b[9], 20);
    EXPECT_EQ(b[11], 10);
    EXPECT_EQ(b[12], 1);
    EXPECT_EQ(b[13], 0);
    // Reserved bytes are written as 0xFF.
    for (int reserved : {14, 31, 72, 79, 120, 127}) EXPECT_EQ(b[static_cast<size_t>(reserved)], 0xFF) << reserved;
    EXPECT_EQ(b[32], 0x21);
    EXPECT_EQ(b[33], 0x43);
    EXPECT_EQ(b[116], 0x5A);
    // No selection in the index-coded boxes is written as 0.
    window.combo("ComboBox4").setItemIndex(-1);
    window.combo("ComboBox8").setItemIndex(-1);
    // The index-coded boxes write 0 when nothing is selected, whereas a time-coded box with
    // nothing selected writes 0xFF (byte 6 above).
    EXPECT_EQ(encodeKeypadBlock(access)[4], 0);
    EXPECT_EQ(encodeKeypadBlock(access)[11], 0);
}

TEST_F(KeypadBlockTest, DecodingKeepsOrClearsAsEachRuleSays) {
    // Starts from the factory block, so every byte not set below decodes as a new set would.
    KeypadBlock b = factoryBlock();
    window.combo("ComboBox1").setText("7");
    window.combo("ComboBox7").setText("2");
    window.checkBox("CheckBox5").setChecked(true);
    b[1] = 7;    // any value but 0 checks
    b[2] = 2;    // CheckBox5: neither 0 nor 1 keeps it
    b[3] = 100;  // out of range: ComboBox1 keeps "7"
    b[4] = 4;    // ComboBox4 outside its list: nothing selected
    b[9] = 21;   // ComboBox7 keeps "2"
    b[11] = 0;   // ComboBox8 outside its list
    b[12] = 0;
    b[32] = 0x0A;
    b[33] = 0xF1;
    // Returns true because the marker is present.
    EXPECT_TRUE(decodeKeypadBlock(b, access));
    EXPECT_TRUE(window.checkBox("CheckBox2").checked());
    EXPECT_TRUE(window.checkBox("CheckBox5").checked());
    EXPECT_EQ(window.combo("ComboBox1").text(), "7");
    EXPECT_EQ(window.combo("ComboBox4").itemIndex(), -1);
    EXPECT_EQ(window.combo("ComboBox7").text(), "2");
    EXPECT_EQ(window.combo("ComboBox8").itemIndex(), -1);
    EXPECT_FALSE(window.checkBox("CheckBox3").checked());
    // 0x0A then 0xF1 reads "0", "D", "1", then ends at the F.
    EXPECT_EQ(window.edit("Edit1").text(), "0D1");

    b[2] = 0;
    // Byte 13 falls in 11..15, so ComboBox1 gets item 11, shown as "15".
    b[3] = 13;
    b[9] = 7;
    EXPECT_TRUE(decodeKeypadBlock(b, access));
    EXPECT_FALSE(window.checkBox("CheckBox5").checked());
    EXPECT_EQ(window.combo("ComboBox1").text(), "15");
    EXPECT_EQ(window.combo("ComboBox7").text(), "3.5");

    // A block without its marker is decoded all the same; the result tells.
    b[0] = 0x00;
    // Byte 3 = 0 still selects "0.5": the missing marker makes the result false, but the fields
    // are filled all the same.
    b[3] = 0;
    EXPECT_FALSE(decodeKeypadBlock(b, access));
    EXPECT_EQ(window.combo("ComboBox1").text(), "0.5");
}

TEST_F(KeypadBlockTest, FactoryKeypadHoldsTheDefaultsOfANewSet) {
    // A factory keypad must decode to every parameter's default, and encoding that window must
    // give back the very same block, reserved bytes included.
    ASSERT_TRUE(decodeKeypadBlock(factoryBlock(), access));
    for (const KeypadParameter& p : keypadParameters()) {
        EXPECT_EQ(params::fileValueOf(access, p.row), p.row.defaultValue) << p.control();
    }
    EXPECT_EQ(encodeKeypadBlock(access), factoryBlock());
    // 33 parameters, one for each of the 33 records in a settings file.
    EXPECT_EQ(keypadParameters().size(), 33u);
}

}  // namespace
}  // namespace ostil::keypad
