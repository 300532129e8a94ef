/*
 * Tests the codec between the main window's parameter controls and the door phone's 256-byte
 * parameter block. EncodeParamBlock fills TransferState::OutgoingImage positions 1 to 256 from the
 * controls, together with the day-mode flag and reset count held in the state. When a field cannot
 * be read as a number, it reports that field and leaves the image as it was. DecodeParamBlock
 * reads ReceiveBuffer into the controls and reports through CodecHooks, which carry log lines,
 * messages, language texts and the defaults reset. The tests cover round trips, exact byte
 * positions, kept slots, failure reports, and the two ways a received block is rejected.
 */
#include "params/param_block_codec.h"

#include "params/parameter_catalogue.h"
#include "params/codec_fixture.h"
#include "sim/door_phone_memory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ostil::params {
namespace {

using testing::mainWindowForm;
using testing::setCatalogueDefaults;
using testing::setValue;
using testing::valueOf;

// A value of every row other than its default, in a form that reads back as itself.
std::string otherValue(const Parameter& p) {
    // Choices and lists step one index past their default and wrap at the end, so default "2"
    // among three buttons becomes "0". Texts take a fixed value chosen by their encoding.
    switch (p.kind) {
        case ValueKind::Choice: return std::to_string((std::stoi(p.defaultValue) + 1) % static_cast<int>(p.controls.size()));
        case ValueKind::List: return std::to_string((std::stoi(p.defaultValue) + 1) % static_cast<int>(p.items.size()));
        case ValueKind::Switch: return p.defaultValue == "1" ? "0" : "1";
        case ValueKind::Text: break;
    }
    switch (p.encoding) {
        // Four-slot fields take "P#0D" and the others "*R"; every one of these characters has a
        // code in the block alphabet.
        case Encoding::DialCodes: return p.length == 4 ? "P#0D" : "*R";
        case Encoding::DigitPairs: return "102030";
        case Encoding::BitPairs: return "0011";
        case Encoding::HalfSeconds: return "0.5";
        case Encoding::Number: return "3";
        case Encoding::NumberOrBlank: return "";
        case Encoding::Scaled: return std::to_string(7 * p.scale + p.offset);
        case Encoding::Bcd: return "23";
        default: return p.defaultValue;
    }
}

// Only rows where inBlock() holds are changed; the rest keep the catalogue defaults.
void setOtherValues(form::Form& f) {
    for (const Parameter& p : parameters())
        if (p.inBlock()) setValue(f, p, otherValue(p));
}

// The block as the door phone would send back what was written: slots 1-255 and position 256.
std::string blockFrom(const TransferState& s, int position256 = 0xFF) {
    // OutgoingImage is indexed from 1 and holds ints, so each value is masked to its low byte. The
    // last byte comes from position256 because the encoder leaves position 256 alone.
    std::string block;
    for (int pos = 1; pos <= 255; ++pos) block += static_cast<char>(s.OutgoingImage[static_cast<size_t>(pos)] & 0xFF);
    block += static_cast<char>(position256);
    return block;
}

// The 255 encoded bytes without the last position, used to compare two encodes.
std::vector<int> sentBytes(const TransferState& s) {
    std::vector<int> out;
    for (int pos = 1; pos <= 255; ++pos) out.push_back(s.OutgoingImage[static_cast<size_t>(pos)] & 0xFF);
    return out;
}

// Collects everything the decoder reports through CodecHooks and counts the calls to
// restoreDefaults.
struct Recorder : CodecHooks {
    std::vector<std::string> lines, rawLines, messages;
    int defaultsApplied = 0;
    std::map<int, std::string> language;  // Message texts that replace the built-in ones
    // When set, restoreDefaults writes each setByDefaults parameter's default into this form; when
    // null, the reset is only counted.
    form::Form* defaultsInto = nullptr;

    // Sets or clears the target form on every call, so rec.hooks() with no argument counts resets
    // without touching any form.
    CodecHooks& hooks(form::Form* into = nullptr) {
        defaultsInto = into;
        return *this;
    }
    void logLine(const std::string& t) override { lines.push_back(t); }
    void logBytes(const std::string& t) override { rawLines.push_back(t); }
    void message(const std::string& t) override { messages.push_back(t); }
    // Replaces a built-in text only for the Message section and a key present in language; any
    // other request gets the built-in text.
    std::string text(const std::string& section, int key, const std::string& builtIn) const override {
        auto it = language.find(key);
        return section == "Message" && it != language.end() ? it->second : builtIn;
    }
    void restoreDefaults() override {
        ++defaultsApplied;
        if (defaultsInto)
            for (const Parameter& p : parameters())
                if (p.setByDefaults) setValue(*defaultsInto, p, p.defaultValue);
    }
};

// Encodes the values, decodes the block into a fresh form, encodes that again.
void roundTrip(void (*setValues)(form::Form&)) {
    auto source = mainWindowForm();
    setValues(*source);
    TransferState first;
    first.DayModeFlag = true;
    first.ResetCount = "1234";
    ASSERT_TRUE(EncodeParamBlock(*source, first).ok);

    auto target = mainWindowForm();
    // Copying first keeps its day-mode flag and reset count, which the second encode needs to
    // reproduce the same bytes; only the image is cleared and the received block taken from
    // first's output.
    TransferState second = first;
    second.OutgoingImage = {};
    second.ReceiveBuffer = blockFrom(first);
    Recorder rec;
    ASSERT_TRUE(DecodeParamBlock(*target, second, rec.hooks()));
    EXPECT_TRUE(rec.messages.empty());
    for (const Parameter& p : parameters())
        if (p.inBlock() && p.encoding != Encoding::NumberOrBlank) {  // "01" reads back as "1"
            EXPECT_EQ(valueOf(*target, p), valueOf(*source, p)) << p.key;
        }

    ASSERT_TRUE(EncodeParamBlock(*target, second).ok);
    // Decoding and then encoding again must give back exactly the bytes sent, position by
    // position.
    EXPECT_EQ(sentBytes(second), sentBytes(first));
}

TEST(ParamBlockCodec, DefaultsRoundTrip) { roundTrip(setCatalogueDefaults); }

TEST(ParamBlockCodec, OtherValuesOfEveryRowKindRoundTrip) {
    roundTrip([](form::Form& f) {
        setCatalogueDefaults(f);
        setOtherValues(f);
    });
}

// The simulated door phone's factory block reads and writes back byte for byte.
TEST(ParamBlockCodec, SimulatedFactoryBlockRoundTrips) {
    // Decoding the factory image and encoding it again, with the flag and count set as the block
    // holds them, must reproduce positions 1 to 255 byte for byte.
    const sim::DoorPhoneMemory::ParamBlock factory = sim::DoorPhoneMemory::factoryImage();
    auto f = mainWindowForm();
    TransferState s;
    s.ReceiveBuffer.assign(factory.begin(), factory.end());
    Recorder rec;
    ASSERT_TRUE(DecodeParamBlock(*f, s, rec.hooks()));
    s.DayModeFlag = true;  // as the factory block holds them
    s.ResetCount = "0";
    ASSERT_TRUE(EncodeParamBlock(*f, s).ok);
    for (int pos = 1; pos <= 255; ++pos)
        EXPECT_EQ(s.OutgoingImage[static_cast<size_t>(pos)] & 0xFF, factory[static_cast<size_t>(pos - 1)]) << pos;
}

// Byte positions for a defaults form with a set of controls changed; the 77 prefill shows which
// positions the encoder never touches.
TEST(ParamBlockCodec, EncodesThePositionsAsTheDoorPhoneExpects) {
    auto f = mainWindowForm();
    setCatalogueDefaults(*f);
    f->edit("Edit2").setText("");         // Khg1 blank
    f->edit("Edit1").setText("0905");     // Pass
    f->edit("Edit3").setText("*5");       // Khg2
    f->edit("Edit17").setText("1234567");  // Ko11, seven digits from a settings file
    f->edit("Edit18").setText("7");       // Ko21
    f->combo("ComboBox17").setText("30");  // Mdho
    f->edit("Edit62").setText("500");     // Dpau
    f->edit("Edit59").setText("45");      // Dton: halves go to the even neighbour
    f->edit("Edit60").setText("55");      // Dmez
    f->checkBox("CheckBox14").setChecked(true);  // MutA on
    f->combo("ComboBox14").setText("20-50");     // Loos
    f->edit("Edit7").setText("");         // Ctl1 blank
    f->edit("Edit12").setText("01");      // Ctl2
    f->edit("Edit63").setText("07");      // Ti01
    f->radio("RadioButton16").setChecked(true);  // Cmod, third keypad place
    TransferState s;
    s.OutgoingImage.fill(77);
    s.ResetCount = "1234";
    s.DayModeFlag = true;
    ASSERT_TRUE(EncodeParamBlock(*f, s).ok);

    // Ko11's seven digits go out as six, 0x21 0x43 0x65, with the seventh dropped. Ko21 "7" gives
    // 0xF7 and two 0xFF bytes. The reset count 1234 is 4 × 256 + 210, which yields positions 30
    // and 31.
    const std::map<int, int> expected = {
        {3, 255}, {4, 255}, {5, 11}, {6, 5}, {7, 10}, {8, 9}, {9, 10}, {10, 5}, {16, 3},
        {26, 77}, {27, 77},  // never set
        {28, 1}, {29, 2}, {30, 4}, {31, 210}, {32, 85},
        {34, 49}, {42, 4}, {43, 6}, {45, 1}, {51, 255}, {52, 1},
        {81, 0x21}, {82, 0x43}, {83, 0x65}, {84, 0xF7}, {85, 0xFF}, {86, 0xFF},
        {217, 0}, {222, 0}, {225, 0x07}, {256, 77},  // 256 is never set
    };
    for (const auto& [pos, value] : expected) EXPECT_EQ(s.OutgoingImage[static_cast<size_t>(pos)], value) << pos;
    // These positions come out as 255 even though the image was filled with 77 beforehand.
    for (int pos : {76, 80, 189, 208, 219, 221, 254, 255}) EXPECT_EQ(s.OutgoingImage[static_cast<size_t>(pos)], 255) << pos;

    // Other list values of the call duration and the pause.
    const std::map<std::string, int> durations = {{"9", 17}, {"0.5", 0}};
    // Position 34 follows the chosen call-duration item: "9" gives 17 and "0.5" gives 0.
    for (const auto& [item, byte] : durations) {
        f->combo("ComboBox17").setText(item);
        ASSERT_TRUE(EncodeParamBlock(*f, s).ok);
        EXPECT_EQ(s.OutgoingImage[34], byte) << item;
    }
    // A pause of 1400 gives 10 at position 45, where 500 gave 1. With an empty reset count and day
    // mode off, positions 28, 30 and 31 all fall to 0.
    f->edit("Edit62").setText("1400");
    s.ResetCount = "";  // never reported
    s.DayModeFlag = false;
    ASSERT_TRUE(EncodeParamBlock(*f, s).ok);
    EXPECT_EQ(s.OutgoingImage[45], 10);
    EXPECT_EQ(s.OutgoingImage[28], 0);
    EXPECT_EQ(s.OutgoingImage[30], 0);
    EXPECT_EQ(s.OutgoingImage[31], 0);

    // The status bar's count is blanked every second until the next reply; a write in
    // that gap keeps the count the door phone reported last.
    s.LastResetCount = "1234";
    ASSERT_TRUE(EncodeParamBlock(*f, s).ok);
    // With ResetCount empty, the count comes from LastResetCount, so 1234 again gives 4 and 210.
    EXPECT_EQ(s.OutgoingImage[30], 4);
    EXPECT_EQ(s.OutgoingImage[31], 210);
}

// Controls holding nothing their encoding accepts must leave their slots at the prefill rather
// than write any default.
TEST(ParamBlockCodec, FieldsWithNothingToWriteKeepTheirSlots) {
    auto f = mainWindowForm();
    setCatalogueDefaults(*f);
    TransferState s;
    s.OutgoingImage.fill(77);
    // Choices with no button checked (possible after a template or an old settings file).
    for (const char* key : {"Dial", "Prol", "Mor1", "Cmod"})
        for (const std::string& c : findParameter(key)->controls) f->radio(c).setChecked(false);
    f->combo("ComboBox14").setItemIndex(-1);  // Loos: nothing selected
    f->combo("ComboBox17").setItemIndex(-1);  // Mdho: nothing selected
    f->combo("ComboBox1").setItemIndex(-1);   // Foft: the index -1 itself
    f->edit("Edit53").setText("101");         // Kr1t shorter than four characters
    f->edit("Edit4").setText("1F");           // Days: "F" is no block character
    ASSERT_TRUE(EncodeParamBlock(*f, s).ok);

    // For Days "1F", '1' still goes to position 11, while 'F' has no block code and leaves
    // position 12 at 77.
    const std::map<int, int> expected = {
        {1, 77}, {2, 77}, {16, 77}, {217, 77}, {70, 77}, {12, 77},  // kept
        {11, 1},                                                      // the valid character still goes out
        {49, 1}, {34, 1},  // relay mode and call duration start from 1
        {39, 11},          // 2 x -1 + 13
    };
    for (const auto& [pos, value] : expected) EXPECT_EQ(s.OutgoingImage[static_cast<size_t>(pos)], value) << pos;
}

// Each case puts one text that is not a valid number into a single control. The result must name
// the key, control, text, field label, page and page title, and no position of the image may
// change, so one bad field stops the whole write.
TEST(ParamBlockCodec, FieldThatIsNotANumberStopsTheWrite) {
    struct Case {
        const char* control;
        const char* text;
        const char* key;
        const char* field;
        const char* pageTitle;
    };
    // An empty text fails too, including Ptla in Edit91, which setCatalogueDefaults otherwise sets
    // to 2.
    const Case cases[] = {
        {"Edit54", "x", "Pznv", "51 Number of rings before doorphone pickup (incomming call):", "Time parameters"},
        {"Edit10", "1.5", "Pdu1", "371 Pulse duration:", "Relay 1"},
        {"Edit62", "", "Dpau", "506 Duration of the Pause / intergit space of pulse dial:", "Dial parameters"},
        {"Edit12", "a", "Ctl2", "312* Number of button:", "Relay 2"},
        {"Edit90", "", "Ti28", "06 Saturday", "Automatic Day-Night"},
        {"Edit91", "", "Ptla", "6# Number of buttons in the basic module:", "DoorPhone select"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        auto f = mainWindowForm();
        setCatalogueDefaults(*f);
        f->edit(c.control).setText(c.text);
        TransferState s;
        s.OutgoingImage.fill(77);
        const EncodeResult r = EncodeParamBlock(*f, s);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(r.control, c.control);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(r.page, findParameter(c.key)->page);
        EXPECT_EQ(r.pageTitle, c.pageTitle);
        for (int pos = 1; pos <= 256; ++pos) ASSERT_EQ(s.OutgoingImage[static_cast<size_t>(pos)], 77) << pos;
    }
}

// A block of the catalogue defaults with some positions changed.
std::string defaultBlockWith(const std::map<int, std::vector<int>>& changes) {
    auto f = mainWindowForm();
    setCatalogueDefaults(*f);
    TransferState s;
    EXPECT_TRUE(EncodeParamBlock(*f, s).ok);
    std::string block = blockFrom(s);
    // pos is 1-based, so position 7 with four values replaces block characters 6 to 9.
    for (const auto& [pos, values] : changes)
        for (size_t i = 0; i < values.size(); ++i) block[static_cast<size_t>(pos - 1) + i] = static_cast<char>(values[i]);
    return block;
}

// Each case decodes a default block, with one field's bytes changed, into a form holding other
// values. nullptr means the byte was not accepted and the control kept its other value, which
// setOtherValues makes differ from the default.
TEST(ParamBlockCodec, DecodesTheBytesOfEachField) {
    struct Case {
        int pos;
        std::vector<int> bytes;
        const char* key;
        const char* expected;  // nullptr: the control keeps its value
    };
    // The cases follow the plain codecs: Pdu1 byte 0 has no half-second text, so the control keeps
    // its value. Kr1t 0x00 reads "0000" as decodeBitPairs gives it, and 255 blanks Ctl1.
    const Case cases[] = {
        {1, {2}, "Dial", nullptr},
        {2, {10}, "Prol", nullptr},
        {2, {12}, "Prol", "RadioButton6"},
        {16, {3}, "Cmod", "RadioButton16"},
        {16, {4}, "Cmod", "RadioButton12"},
        {16, {9}, "Cmod", nullptr},
        {20, {2}, "Sclo", nullptr},
        {34, {16}, "Mdho", "8"},  // item "8"
        {34, {17}, "Mdho", "9"},
        {34, {18}, "Mdho", "10"},  // item "15"
        {34, {50}, "Mdho", "11"},  // item "30"
        {34, {51}, "Mdho", nullptr},
        {39, {17}, "Foft", "2"},   // "375-475"
        {39, {12}, "Foft", "0"},   // -0.5 truncates to 0
        {39, {11}, "Foft", "-1"},  // no selection
        {41, {24}, "Dpto", "-1"},
        {41, {124}, "Dpto", "3"},
        {45, {10}, "Dpau", "1400"},
        {46, {13}, "Ldtt", "-1"},  // beyond the list: nothing selected
        {49, {8}, "Mor1", "RadioButton37"},
        {49, {9}, "Mor1", nullptr},
        {50, {3}, "Mor2", "RadioButton26"},
        {51, {255}, "Ctl1", ""},
        {51, {7}, "Ctl1", "7"},
        {61, {1}, "Pdu1", "0.5"},
        {61, {3}, "Pdu1", "1"},
        {61, {10}, "Pdu1", "5"},
        {61, {0}, "Pdu1", nullptr},
        {63, {2}, "Ovl1", "0"},
        {7, {5, 16, 255, 7}, "Pass", "5-7"},
        {70, {0x96}, "Kr1t", "1001"},
        {70, {0x00}, "Kr1t", "0000"},
        {81, {0x21, 0xFA, 0xFF}, "Ko11", "120"},
        {217, {0}, "Loos", "1"},  // "20-50"
        {217, {1}, "Loos", nullptr},
        {222, {0}, "MutA", "1"},
        {222, {2}, "MutA", nullptr},
        {225, {0x07}, "Ti01", "07"},
        {29, {200}, "Ptla", "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos) + " " + c.key);
        auto f = mainWindowForm();
        setCatalogueDefaults(*f);
        setOtherValues(*f);  // so that a kept value is told apart from a decoded default
        const Parameter& p = *findParameter(c.key);
        // Read after setOtherValues, so before holds the non-default value that a rejected byte
        // must leave in place.
        const std::string before = valueOf(*f, p);
        TransferState s;
        s.ReceiveBuffer = defaultBlockWith({{c.pos, c.bytes}});
        Recorder rec;
        EXPECT_TRUE(DecodeParamBlock(*f, s, rec.hooks()));
        EXPECT_EQ(valueOf(*f, p), c.expected ? std::string(c.expected) : before);
    }
}

// Each of the 256 bytes gets one raw line, "Par.n : " followed by the byte as a character.
// Positions 7 and 10, the ends of the password's four bytes, log "*" instead. A good block writes
// no ordinary log line.
TEST(ParamBlockCodec, LogsEveryByteWithThePasswordHidden) {
    auto f = mainWindowForm();
    TransferState s;
    s.ReceiveBuffer = defaultBlockWith({{1, {'A'}}, {33, {0}}});
    Recorder rec;
    ASSERT_TRUE(DecodeParamBlock(*f, s, rec.hooks()));
    ASSERT_EQ(rec.rawLines.size(), 256u);
    EXPECT_EQ(rec.rawLines[0], "Par.1 : A");
    EXPECT_EQ(rec.rawLines[6], "Par.7 : *");
    EXPECT_EQ(rec.rawLines[9], "Par.10 : *");
    EXPECT_EQ(rec.rawLines[31], "Par.32 : U");  // the marker 85
    // Byte 0 is logged as a raw NUL character, so the expected line is built as a std::string to
    // keep it.
    EXPECT_EQ(rec.rawLines[32], std::string("Par.33 : ") + '\0');
    EXPECT_EQ(rec.rawLines[255], "Par.256 : \xff");
    EXPECT_TRUE(rec.lines.empty());
}

// A block of 255, 257 or 0 bytes is rejected before any raw byte is logged. It produces one log
// line, one message and one reset, and since no target form is given, every control stays as it
// was.
TEST(ParamBlockCodec, BlockOfTheWrongLengthLoadsTheDefaultsOnly) {
    for (size_t length : {255u, 257u, 0u}) {
        SCOPED_TRACE(length);
        auto f = mainWindowForm();
        setCatalogueDefaults(*f);
        setOtherValues(*f);
        std::map<std::string, std::string> before;
        for (const Parameter& p : parameters()) before[p.key] = valueOf(*f, p);
        TransferState s;
        s.ReceiveBuffer = std::string(length, '\x01');
        Recorder rec;
        // Message key 52 supplies the second line of the length message, which is shown between
        // dashes.
        rec.language[52] = "nothing read";  // from the language file
        EXPECT_FALSE(DecodeParamBlock(*f, s, rec.hooks()));
        EXPECT_EQ(rec.lines, std::vector<std::string>{"Error in data: restore defaults"});
        EXPECT_EQ(rec.messages,
                  std::vector<std::string>{"Error in data reading - length of data\r\n      - nothing read -"});
        EXPECT_EQ(rec.defaultsApplied, 1);
        EXPECT_TRUE(rec.rawLines.empty());
        for (const Parameter& p : parameters()) EXPECT_EQ(valueOf(*f, p), before[p.key]) << p.key;
    }
}

TEST(ParamBlockCodec, WrongMarkerKeepsTheDefaultsWhole) {
    auto f = mainWindowForm();
    setCatalogueDefaults(*f);
    setOtherValues(*f);
    // A block of other values, all valid, whose marker is wrong.
    TransferState s;
    ASSERT_TRUE(EncodeParamBlock(*f, s).ok);
    std::string block = blockFrom(s);
    block[kMarkerPosition - 1] = '\xff';
    s.ReceiveBuffer = block;
    setCatalogueDefaults(*f);
    f->edit("Edit91").setText("1");  // the defaults leave it alone, and so does this block

    Recorder rec;
    // With f as the target, the reset writes the setByDefaults defaults into the same form. None
    // of the bad block's values may land on top of them, even though all 256 raw lines are logged.
    EXPECT_FALSE(DecodeParamBlock(*f, s, rec.hooks(f.get())));
    EXPECT_EQ(rec.messages, std::vector<std::string>{"Error in data reading - EEPROM\r\n      - default data -"});
    EXPECT_EQ(rec.defaultsApplied, 1);
    EXPECT_EQ(rec.rawLines.size(), 256u);
    auto defaults = mainWindowForm();
    setCatalogueDefaults(*defaults);
    // Only the parameters the reset covers are compared; Edit91 is checked on its own below.
    for (const Parameter& p : parameters())
        if (p.setByDefaults) {
            EXPECT_EQ(valueOf(*f, p), valueOf(*defaults, p)) << p.key;
        }
    EXPECT_EQ(f->edit("Edit91").text(), "1");
}

}  // namespace
}  // namespace ostil::params
