#pragma once
// The door-phone parameter set, declared once as data.
//
// One row per parameter: its settings-file key, programming code, the controls of
// the main window that hold it, its values, factory default and place in the
// 256-byte parameter block. The block codecs, the settings file, the model
// defaults, the printout and the window pages all read this table, so a fact about
// a parameter is written here and nowhere else.
//
// Rows come in the order of the page tree (model page first, then the pages as
// the tree lists them), which is also the printout order. The 198 button phone
// numbers are generated rows of their own (phoneNumbers()).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostil::params {

// How the value is held on screen.
enum class ValueKind {
    Choice,  // a group of radio buttons, exactly one checked; value = index of the checked button
    Switch,  // a check box
    List,    // a combo box with a fixed item list; value = item index (-1 = nothing selected)
    Text,    // an edit field; value = its text
};

// How the value sits in the parameter block (positions numbered from 1).
enum class Encoding {
    None,           // not in the block (the model choice, the phone numbers)
    Index,          // the choice or list index itself; an index the control lacks keeps a choice unchanged
                    // and selects nothing in a list
    Value,          // blockValues[index]; a byte not in blockValues keeps the control unchanged
    Linear,         // list: byte = scale * index + offset; decoding index = (byte - offset) / scale,
                    // truncated towards zero
    LinearFloor,    // as Linear, but decoding rounds down: index = floor((byte - offset) / scale)
    CallDuration,   // list: byte = blockValues[index]; decoding 0-1 that index, 2-17 (v + 1) div 2,
                    // 18-29 the next-to-last item, 30-50 the last item, above 50 unchanged
    Bool,           // 1 on, 0 off; decoding any other byte keeps the check box unchanged
    BoolOthersOff,  // 1 on, 0 off; decoding any byte but 1 gives off
    InvertedBool,   // 0 on, 1 off; decoding any other byte keeps the check box unchanged
    DialCodes,      // `length` bytes, one dial code per character, 255 after the end of the text
    DigitPairs,     // three bytes, two digits per byte, the earlier digit in the low nibble
    BitPairs,       // one byte, four binary digits, each as two bits ("1" = 10, "0" = 01)
    HalfSeconds,    // "0.5" is 1, a whole number n of seconds is 2n; decoding 0 keeps the field
    Number,         // the decimal value of the text
    NumberOrBlank,  // as Number, a blank text is 255 and 255 decodes to a blank text
    Scaled,         // text t: byte = (t - offset) / scale, halves to even; decoding t = byte * scale + offset
    Bcd,            // two digits, the first in the high nibble
};

// The programming password: every listing and printout shows it masked.
inline constexpr const char* kPasswordKey = "Pass";
// A value as a masked listing shows it: one "*" for every character.
std::string maskedValue(const std::string& utf8);

struct Parameter {
    std::string key;             // settings-file key ("Dial", "Mor1", "Ti01", "M001")
    std::string code;            // programming code shown before the caption; empty when none
    std::string page;            // the page that shows it ("TabSheet1")
    std::string groupBox;        // the innermost group box that holds it; empty when none does
    std::string captionControl;  // the control whose caption names it (group box, label or the check box)
    std::string caption;         // that control's built-in English caption, code and ":" included
    ValueKind kind = ValueKind::Text;
    // Choice: the radio buttons in choice order; otherwise the one control.
    std::vector<std::string> controls;
    // Choice: the English captions of the buttons; List: the items exactly as listed.
    std::vector<std::string> items;
    // Block value of each choice or item where it differs from the index (Value, CallDuration).
    std::vector<int> blockValues;
    // Factory default in settings-file form: the choice or item index as text, "1"/"0"
    // for a switch, the text of an edit.
    std::string defaultValue;
    // False where applying the defaults leaves the control alone (model choice, basic-module buttons).
    bool setByDefaults = true;
    int maxLength = 0;           // characters a user may type; 0 = no limit
    // A label right of the field showing the unit ("sec", "ms"), with its caption; empty when none.
    std::string unitLabel;
    std::string unit;
    int position = 0;            // first block position; 0 = not in the block
    int length = 0;              // positions taken
    Encoding encoding = Encoding::None;
    int scale = 1;               // Linear, LinearFloor, Scaled
    int offset = 0;
    // Byte written when no choice or item is selected; empty keeps the slot for choices
    // and Value lists, while Index and Linear lists encode the index -1.
    std::optional<int> unsetValue;

    const std::string& control() const { return controls.front(); }
    // The radio group of a choice (radio buttons carry it as their group name).
    const std::string& radioGroup() const { return key; }
    bool inBlock() const { return position > 0; }
    int lastPosition() const { return position + length - 1; }
    bool covers(int pos) const { return inBlock() && pos >= position && pos <= lastPosition(); }
    // Choice or list index as a block value (Index, Value, Linear, LinearFloor, CallDuration);
    // nullopt when the index has none (Value and CallDuration out of range).
    std::optional<int> blockValueOf(int index) const;
    // The choice or item index a block byte gives; nullopt when the byte leaves the control
    // unchanged. Lists may give -1 (nothing selected) or an index beyond the items.
    std::optional<int> indexOfBlockValue(int byte) const;
};

// What the block holds at positions no parameter owns.
enum class FixedContent {
    NeverSet,        // never written by the encoder, never decoded
    DayModeFlag,     // 1 while the door phone is in day mode
    ResetCountHigh,  // reset counter, high byte
    ResetCountLow,   // reset counter, low byte
    Marker,          // always kMarkerValue; another value on reading is a data error
    Filler,          // reserved: written as 255, ignored on reading
};

struct FixedBlockRange {
    int first;
    int last;
    FixedContent content;
};

constexpr int kBlockSize = 256;
constexpr int kMarkerPosition = 32;
constexpr int kMarkerValue = 85;
constexpr int kFillerValue = 255;
constexpr int kSettingsRecordCount = 335;

// Door-phone parameters in page-tree order (139 rows, phone numbers excluded).
const std::vector<Parameter>& parameters();
// The 198 phone-number rows "M001" to "M198" in settings-file order: on each button
// page the first numbers of its buttons, then their second numbers.
const std::vector<Parameter>& phoneNumbers();
// Positions of the block that belong to no parameter.
const std::vector<FixedBlockRange>& fixedBlockRanges();
// Keys of the settings file's 335 records in file order (phone numbers included).
const std::vector<std::string>& settingsFileOrder();

// Lookups over parameters and phone numbers; nullptr when unknown.
const Parameter* findParameter(std::string_view key);
// The parameter one of whose value controls (radio button, check box, combo box, edit) this is.
const Parameter* findParameterByControl(std::string_view control);
// The parameter whose block positions include pos.
const Parameter* parameterAtPosition(int pos);
// The fixed content at pos, when no parameter owns it.
const FixedBlockRange* fixedRangeAt(int pos);

}  // namespace ostil::params
