/*
 * Defines the parameter catalogue. buildParameters assembles one row per setting through the Row
 * builder and the relay and external-code helpers. buildPhoneNumbers adds text rows for each
 * button's phone numbers, and fixedBlockRanges lists the block positions that hold fixed content.
 * Each list is built once, on first use, into a function-local static and never changed
 * afterwards. That lets index() keep raw pointers into them for lookups by key, control name and
 * block position. Parameter::blockValueOf and indexOfBlockValue convert between a control's index
 * and a block byte according to the row's encoding.
 */
#include "params/parameter_catalogue.h"

#include "params/button_fields.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace ostil::params {

// Index writes the control index as the byte. Linear and LinearFloor both write
// scale*index+offset: "Foft" (scale 2, offset 13) at index 2 gives 17. Value and CallDuration look
// the index up in blockValues and give nothing for an index outside it. Every other encoding has
// no index mapping here.
std::optional<int> Parameter::blockValueOf(int index) const {
    switch (encoding) {
        case Encoding::Index: return index;
        case Encoding::Linear:
        case Encoding::LinearFloor: return scale * index + offset;
        case Encoding::Value:
        case Encoding::CallDuration:
            if (index >= 0 && index < static_cast<int>(blockValues.size())) return blockValues[static_cast<size_t>(index)];
            return std::nullopt;
        default: return std::nullopt;
    }
}

namespace {

// Integer division that rounds toward minus infinity, where C++ '/' truncates toward zero. For
// floorDiv(-15, 25), q starts at 0; the remainder is nonzero and the signs differ, so q becomes
// -1. b must not be zero.
int floorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// The inverse of blockValueOf, from a block byte to a control index; count is the number of item
// captions.
std::optional<int> Parameter::indexOfBlockValue(int byte) const {
    const int count = static_cast<int>(items.size());
    switch (encoding) {
        case Encoding::Index:
            // A choice keeps its state for a byte it has no button for; a list selects nothing.
            if (kind == ValueKind::Choice && (byte < 0 || byte >= count)) return std::nullopt;
            // A list gets the byte as its item index even when it is past the last item; the combo
            // box then decides what that selects.
            return byte;
        // Truncating and unchecked. For "Foft", byte 17 gives (17-13)/2 = 2, byte 18 also gives 2,
        // and byte 12 gives -1/2 = 0. A byte above the range can yield an index past the list's
        // items.
        case Encoding::Linear: return (byte - offset) / scale;
        // Floors instead. For "Dpto" (scale 25, offset 25), byte 50 gives 1, byte 74 gives
        // floorDiv(49,25) = 1, and byte 10 gives floorDiv(-15,25) = -1, which selects nothing.
        case Encoding::LinearFloor: return floorDiv(byte - offset, scale);
        case Encoding::Value:
            // Returns the first matching index. For "Loos" with values {3,0,2}, byte 0 gives 1
            // ("20-50"), and byte 1 matches nothing.
            for (size_t i = 0; i < blockValues.size(); ++i)
                if (blockValues[i] == byte) return static_cast<int>(i);
            return std::nullopt;
        // Accepts ranges around the written values so that nearby bytes still decode. With
        // "Mdho"'s 12 items, bytes 0 and 1 map to themselves, and 2..17 map to (byte+1)/2 (bytes 3
        // and 4 both give 2). Bytes 18..29 give item 10 ("15"), 30..50 give item 11 ("30"), and
        // anything else gives nothing.
        case Encoding::CallDuration:
            if (byte < 0) return std::nullopt;
            if (byte <= 1) return byte;
            if (byte <= 17) return (byte + 1) / 2;
            if (byte <= 29) return count - 2;
            if (byte <= 50) return count - 1;
            return std::nullopt;
        default: return std::nullopt;
    }
}

namespace {

// Builds one row; the caption helpers put the programming code in front as the
// window shows it, so set code() first.
class Row {
public:
    // The key is fixed at construction. Every other field is filled by the chained setters below
    // and then moved out once by take().
    explicit Row(std::string key) { p_.key = std::move(key); }

    Row& code(std::string c) { p_.code = std::move(c); return *this; }
    // Also records the group box, which choice() falls back on for its caption control when no
    // caption helper was called first.
    Row& on(std::string page, std::string groupBox = {}) {
        p_.page = std::move(page);
        p_.groupBox = std::move(groupBox);
        return *this;
    }
    // A group box caption: code, blank, text.
    Row& frame(std::string control, const std::string& text, const std::string& suffix = {}) {
        // The suffix goes after the prefixed text. For relay 1's mode group, code "311", text
        // "Mode of relay" and suffix " 1" give "311 Mode of relay 1".
        return plainCaption(std::move(control), prefixed(text) + suffix);
    }
    // A label in front of a field: code, blank, text, colon.
    Row& label(std::string control, const std::string& text) { return plainCaption(std::move(control), prefixed(text) + ":"); }
    // Stores the caption exactly as given, with no code in front. The password and external-code
    // rows rely on this.
    Row& plainCaption(std::string control, std::string text) {
        p_.captionControl = std::move(control);
        p_.caption = std::move(text);
        return *this;
    }
    Row& choice(std::vector<std::string> buttons, std::vector<std::string> captions) {
        p_.kind = ValueKind::Choice;
        p_.controls = std::move(buttons);
        p_.items = std::move(captions);
        // The fallback works only if on() came before and no caption helper set a control. "Pass"
        // calls plainCaption, so its Label10 is kept.
        if (p_.captionControl.empty()) p_.captionControl = p_.groupBox;
        return *this;
    }
    // A check box names itself.
    Row& check(std::string box, const std::string& text) {
        // A check box is its own caption control, so the caption lands on the box and the row
        // needs no separate label.
        p_.kind = ValueKind::Switch;
        p_.controls = {box};
        return plainCaption(std::move(box), prefixed(text));
    }
    // maxLength 0 is the default for lists that pass none; level lists pass 3.
    Row& list(std::string combo, std::vector<std::string> items, int maxLength = 0) {
        p_.kind = ValueKind::List;
        p_.controls = {std::move(combo)};
        p_.items = std::move(items);
        p_.maxLength = maxLength;
        return *this;
    }
    Row& text(std::string edit, int maxLength) {
        p_.kind = ValueKind::Text;
        p_.controls = {std::move(edit)};
        p_.maxLength = maxLength;
        return *this;
    }
    Row& unit(std::string labelName, std::string u) {
        p_.unitLabel = std::move(labelName);
        p_.unit = std::move(u);
        return *this;
    }
    Row& def(std::string v) { p_.defaultValue = std::move(v); return *this; }
    // Sets setByDefaults to false; only "Modl" and "Ptla" call it here.
    Row& keptByDefaults() { p_.setByDefaults = false; return *this; }
    // The row takes block positions pos through pos+length-1; length defaults to one byte.
    Row& at(int pos, Encoding e, int length = 1) {
        p_.position = pos;
        p_.length = length;
        p_.encoding = e;
        return *this;
    }
    Row& values(std::vector<int> v) { p_.blockValues = std::move(v); return *this; }
    Row& linear(int scale, int offset) { p_.scale = scale; p_.offset = offset; return *this; }
    Row& unset(int v) { p_.unsetValue = v; return *this; }

    // Moves the built row out; the Row must not be used for another row afterwards.
    Parameter take() { return std::move(p_); }

private:
    // A row without code() gets the bare text, so code() must come before frame(), label() or
    // check().
    std::string prefixed(const std::string& text) const { return p_.code.empty() ? text : p_.code + " " + text; }
    Parameter p_;
};

// Both ends are included: numbersFrom(-16, -4) gives 13 strings, "-16" to "-4", and numbersFrom(1,
// 16) gives 16.
std::vector<std::string> numbersFrom(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(std::to_string(i));
    return out;
}

std::string twoDigits(int n) {
    char buf[16];
    // Zero-pads to two digits: 1 gives "01" and 28 gives "28". That forms the "Ti01".."Ti28" keys
    // and the weekday caption prefixes.
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Control names are built by number, so edit(54) is "Edit54".
std::string edit(int n) { return "Edit" + std::to_string(n); }
std::string radio(int n) { return "RadioButton" + std::to_string(n); }

// Captions shared by both relays' mode groups; mode 5 differs (relay 1 cannot take it).
std::vector<std::string> relayModeCaptions(int relay) {
    // Eight captions, one per mode button; only the fifth depends on the relay number.
    return {
        "Electrical lock (pulse switch)",
        "Line open to line close (camera)",
        "Line open to \"Pulse duration\" after line closed (lighting)",
        "From any button press (external bell)",
        relay == 1 ? "mode 5 is only in relay 2" : "gradual switching - after the relay 1 and delay, switch relay 2 (2 doors)",
        "Switches from the selected button (external bell)",
        "Permanently closes / opens (with external power 12V - DIP3,4)",
        "Switches according to the regime Day / Night (with ext.pwr.12V - DIP3,4)",
    };
}

// Names that differ between the two relay pages.
struct RelayNames {
    const char* page;
    const char* modeGroup;
    std::vector<int> modeButtons;
    const char* settingsGroup;  // the group of button number, internal codes and timing
    const char* exitGroup;
    std::vector<int> exitButtons;
    const char* ctlLabel;
    const char* imp1Label;
    const char* imp2Label;
    const char* pduLabel;
    const char* pdeLabel;
    // Edit control numbers passed to edit(), in the order counter, one-impulse code, two-impulse
    // code, pulse duration, time between impulses.
    int ctlEdit, imp1Edit, imp2Edit, pduEdit, pdeEdit;
    const char* overlayBox;
    // Factory internal codes. Our choice: distinct from each other and from the
    // hang-up ("55", "66") and day/night ("11") codes, so no two commands collide.
    const char* imp1Factory;
    const char* imp2Factory;
};

// Two fixed name tables. Any relay other than 1 gets relay 2's names.
const RelayNames& relayNames(int relay) {
    // Aggregate initialisation in member order: relay 1's counter field is Edit7, its overlay box
    // CheckBox1, and its factory codes "71" and "72".
    static const RelayNames one{"TabSheet5", "GroupBox11", {30, 31, 32, 33, 34, 35, 36, 37}, "GrpRelay1Settings", "GroupBox13",
                                {38, 39, 40}, "Label6", "Label18", "Label19", "Label20", "Label21", 7, 8, 9, 10, 11,
                                "CheckBox1", "71", "72"};
    static const RelayNames two{"TabSheet7", "GroupBox14", {18, 19, 26, 27, 28, 29, 41, 42}, "GroupBox16", "GroupBox15",
                                {43, 44, 45}, "Label7", "Label8", "Label12", "Label22", "Label23", 12, 13, 14, 15, 16,
                                "CheckBox2", "81", "82"};
    return relay == 1 ? one : two;
}

void addRelay(std::vector<Parameter>& rows, int relay) {
    const RelayNames& n = relayNames(relay);
    const std::string r = std::to_string(relay);
    // Single-byte rows sit at base+shift and two-byte code rows at base+2*shift. So "Mor" is at
    // 49/50 and "Ctl" at 51/52, while "1im" takes 53-54 for relay 1 and 55-56 for relay 2, and
    // "2im" takes 57-58 and 59-60.
    const int shift = relay - 1;  // relay 2 sits one position after relay 1 (two for paired codes)
    std::vector<std::string> modeButtons, exitButtons;
    for (int b : n.modeButtons) modeButtons.push_back(radio(b));
    for (int b : n.exitButtons) exitButtons.push_back(radio(b));

    // Mode buttons are stored through Value with values 1..8, so button index i is written as byte
    // i+1. Relay 1's mode is at 49 and relay 2's at 50.
    rows.push_back(Row("Mor" + r).code("31" + r).on(n.page, n.modeGroup).frame(n.modeGroup, "Mode of relay", " " + r)
                       .choice(modeButtons, relayModeCaptions(relay)).def("0")
                       .at(49 + shift, Encoding::Value).values({1, 2, 3, 4, 5, 6, 7, 8}).unset(1).take());
    // The button number's code is the relay code with "*" added, e.g. "311*"; the field takes two
    // characters.
    rows.push_back(Row("Ctl" + r).code("31" + r + "*").on(n.page, n.settingsGroup).label(n.ctlLabel, "Number of button")
                       .text(edit(n.ctlEdit), 2).def("01").at(51 + shift, Encoding::NumberOrBlank).take());
    rows.push_back(Row("1im" + r).code("35" + r).on(n.page, n.settingsGroup).label(n.imp1Label, "Internal code (from phone) - 1 impuls")
                       .text(edit(n.imp1Edit), 2).def(n.imp1Factory).at(53 + 2 * shift, Encoding::DialCodes, 2).take());
    rows.push_back(Row("2im" + r).code("36" + r).on(n.page, n.settingsGroup).label(n.imp2Label, "Internal code (from phone) - 2 impulses")
                       .text(edit(n.imp2Edit), 2).def(n.imp2Factory).at(57 + 2 * shift, Encoding::DialCodes, 2).take());
    // Pulse duration and time between impulses use HalfSeconds at 61/62 and 66/67, with Ovl's
    // flags at 63/64 and Dela at 65 between them.
    rows.push_back(Row("Pdu" + r).code("37" + r).on(n.page, n.settingsGroup).label(n.pduLabel, "Pulse duration")
                       .text(edit(n.pduEdit), 3).unit("UnitPdu" + r, "sec").def("5").at(61 + shift, Encoding::HalfSeconds).take());
    rows.push_back(Row("Pde" + r).code("30" + r).on(n.page, n.settingsGroup).label(n.pdeLabel, "Time between impulses")
                       .text(edit(n.pdeEdit), 3).unit("UnitPde" + r, "sec").def("5").at(66 + shift, Encoding::HalfSeconds).take());
    rows.push_back(Row("Ovl" + r).code("38" + r).on(n.page, n.settingsGroup).check(n.overlayBox, "Control relay at incomming call")
                       .def("1").at(63 + shift, Encoding::BoolOthersOff).take());
    // Exit button: three buttons stored by Index at 68 for relay 1 and 69 for relay 2.
    rows.push_back(Row("Exb" + r).code("3*" + r).on(n.page, n.exitGroup).frame(n.exitGroup, "Exit button")
                       .choice(exitButtons, {"None", "1 impuls", "2 impulses"}).def("0").at(68 + shift, Encoding::Index).take());
}

// External codes of one relay: for each day mode five one-impulse codes and one
// two-impulse code, three digit-pair positions each, in the order of their fields.
struct ExternalCodeMode {
    char letter;        // o = day and night, d = day, n = night
    const char* code;   // programming code without the relay digit
    int firstEdit[2];   // relay 1, relay 2
    // First block position of the mode's six codes, for relay 1 and relay 2.
    int firstPos[2];
    // Group box holding the five one-impulse codes; the next field is the group for the single
    // two-impulse code.
    const char* onePulseGroup[2];
    const char* twoPulseGroup[2];
};

// Each mode's six codes take 18 positions. Relay 1 takes 81-98, 117-134 and 153-170; relay 2 takes
// 99-116, 135-152 and 171-188. Together they fill 81 to 188 with no gap.
const ExternalCodeMode kExternalCodeModes[] = {
    {'o', "32", {17, 35}, {81, 99}, {"GroupBox173", "GroupBox201"}, {"GroupBox174", "GroupBox202"}},
    {'d', "33", {23, 41}, {117, 135}, {"GroupBox175", "GroupBox204"}, {"GroupBox176", "GroupBox203"}},
    {'n', "34", {29, 47}, {153, 171}, {"GroupBox171", "GroupBox205"}, {"GroupBox172", "GroupBox206"}},
};

// Adds 18 rows per relay: three modes with six codes each, keyed like "Ko11" for mode o, code 1,
// relay 1.
void addExternalCodes(std::vector<Parameter>& rows, int relay) {
    const std::string page = relay == 1 ? "TabSheet6" : "TabSheet8";
    const int r = relay - 1;
    for (const ExternalCodeMode& m : kExternalCodeModes) {
        for (int i = 1; i <= 6; ++i) {
            std::string key = std::string("K") + m.letter + std::to_string(i) + std::to_string(relay);
            const bool twoPulses = i == 6;
            // Code i uses edit firstEdit+i-1 and positions firstPos+3(i-1) onward. Relay 1's
            // day-and-night codes are thus Edit17..Edit22 at 81, 84, ..., 96, and the sixth code
            // is captioned "*".
            rows.push_back(Row(key).code(std::string(m.code) + std::to_string(relay))
                               .on(page, twoPulses ? m.twoPulseGroup[r] : m.onePulseGroup[r])
                               .plainCaption("Lbl" + key, twoPulses ? "*" : std::to_string(i))
                               .text(edit(m.firstEdit[r] + i - 1), 6).def("")
                               .at(m.firstPos[r] + 3 * (i - 1), Encoding::DigitPairs, 3).take());
        }
    }
}

// Rows come in catalogue order, which is not the settings-file order. Together with
// fixedBlockRanges, their positions cover the block from 1 to 256 with each position owned once.
// The phone-number rows are built separately.
std::vector<Parameter> buildParameters() {
    std::vector<Parameter> rows;
    // The lambda takes the builder by reference so each chained temporary can be moved out through
    // take().
    auto addRow = [&rows](Row& row) { rows.push_back(row.take()); };

    // ---- DoorPhone select (TabSheet25) -------------------------------------------
    // Neither is touched by the model defaults: the model is the user's choice, and the
    // basic-module buttons come from the model template.
    addRow(Row("Modl").on("TabSheet25").plainCaption("Label124", "Type of DoorPhone (model):")
               .list("ComboBox16", {"", "Ostil S", "Ostil R", "Ostil 4070", "Ostil Zemi"}).def("0").keptByDefaults());
    // The basic module's button count is a one-character Number at position 29, which lies among
    // the fixed positions 26-32.
    addRow(Row("Ptla").code("6#").on("TabSheet25").label("Label123", "Number of buttons in the basic module")
               .text("Edit91", 1).def("").keptByDefaults().at(29, Encoding::Number));

    // ---- Basic parameters (TabSheet1) --------------------------------------------
    addRow(Row("Dial").code("41").on("TabSheet1", "GroupBox1").frame("GroupBox1", "Dial")
               .choice({"RadioButton1", "RadioButton2"}, {"Tone (DTMF)", "Pulse"}).def("0").at(1, Encoding::Index));
    addRow(Row("Mode").code("47").on("TabSheet1", "GroupBox2").frame("GroupBox2", "Mode")
               .choice({"RadioButton3", "RadioButton4"}, {"Two groups of telephone numbers", "Mode Day-Night (switching)"})
               .def("1").at(15, Encoding::Index));
    addRow(Row("Prol").code("42").on("TabSheet1", "GroupBox3").frame("GroupBox3", "Prolong conversation")
               .choice({"RadioButton5", "RadioButton6"}, {"*    - star", "#    - hash"}).def("0")
               .at(2, Encoding::Value).values({11, 12}));
    addRow(Row("Hang").code("4*").on("TabSheet1", "GroupBox4").frame("GroupBox4", "HangUp line by press button")
               .choice({"RadioButton7", "RadioButton8"}, {"Disabled by press same button", "Enabled by press same button"})
               .def("0").at(19, Encoding::Index));
    // The group box carries the code ("44 Password"); the field's own label has none.
    addRow(Row("Pass").code("44").on("TabSheet1", "GroupBox5")
               .plainCaption("Label10", "Password for access to programming from a phone:")
               .text("Edit1", 4).def("7316").at(7, Encoding::DialCodes, 4));

    // ---- Codes (TabSheet2) -------------------------------------------------------
    addRow(Row("Khg1").code("431").on("TabSheet2", "GroupBox6").label("Label13", "Hang up by code from telephone")
               .text("Edit2", 2).def("55").at(3, Encoding::DialCodes, 2));
    addRow(Row("Khg2").code("432").on("TabSheet2", "GroupBox6").label("Label14", "Hang up by code from telephone")
               .text("Edit3", 2).def("66").at(5, Encoding::DialCodes, 2));
    addRow(Row("Days").code("45").on("TabSheet2", "GroupBox7").label("Label15", "Code for switch to Day from telephone")
               .text("Edit4", 2).def("11").at(11, Encoding::DialCodes, 2));
    addRow(Row("Nigs").code("46").on("TabSheet2", "GroupBox7").label("Label16", "Code for switch to Night from telephone")
               .text("Edit5", 2).def("11").at(13, Encoding::DialCodes, 2));

    // ---- Keyboard (TabSheet3) ----------------------------------------------------
    // The third place's button was added late, so its name is out of sequence.
    addRow(Row("Cmod").code("48").on("TabSheet3", "GroupBox8").frame("GroupBox8", "Connection Keyboard")
               .choice({"RadioButton9", "RadioButton10", "RadioButton11", "RadioButton16", "RadioButton12", "RadioButton13",
                        "RadioButton14", "RadioButton15", "RadioButton17"},
                       {"No Keyboard connected", "Keyboard on 1st. place", "Keyboard on 2nd. place", "Keyboard on 3th. place",
                        "Keyboard on 4th. place", "Keyboard on 5th. place", "Keyboard on 6th. place", "Keyboard on 7th. place",
                        "Keyboard on 8th. place"})
               .def("0").at(16, Encoding::Index));
    addRow(Row("Kmod").code("49").on("TabSheet3", "GroupBox9").frame("GroupBox9", "Keyboard mode")
               .choice({"RadioButton20", "RadioButton21"}, {" Direct dial numbers (like as phone)", "Dial numbers from memory (2 digits)"})
               .def("0").at(17, Encoding::Index));
    addRow(Row("Ddac").code("40").on("TabSheet3", "GroupBox10").frame("GroupBox10", "Dial DTMF during a call")
               .choice({"RadioButton22", "RadioButton23", "RadioButton24", "RadioButton25"},
                       {"Disabled", "Button key dial *", "Button key dial #", "Button key dial A"})
               .def("0").at(18, Encoding::Index));

    // ---- Relays (TabSheet4) ------------------------------------------------------
    addRow(Row("Dela").code("39").on("TabSheet4").label("Label17", "Delay for activation relay 2 after activation rele 1 (mode = 5)")
               .text("Edit6", 3).unit("Label249", "sec").def("15").at(65, Encoding::HalfSeconds));

    // ---- Relay 1, its external codes, the code relay -----------------------------
    addRelay(rows, 1);
    addExternalCodes(rows, 1);

    // The code relay's factory codes are our choice: five distinct codes that are
    // neither all zeros nor all ones, so each command is told apart on the wire.
    // Leaving a code field with a wrong length restores the field's factory code.
    addRow(Row("Kren").code("3#0").on("TabSheet26").check("CheckBox13", "Use code relay    (lock is activate by serial code)")
               .def("0").at(75, Encoding::BoolOthersOff));
    addRow(Row("Kr1t").code("3#1").on("TabSheet26", "GroupBox31").label("Label255", "Activate from  pushbuttons (external code)")
               .text("Edit53", 4).def("1001").at(70, Encoding::BitPairs));
    addRow(Row("Kr1p").code("3#2").on("TabSheet26", "GroupBox31").label("Label256", "Activate from telephone (internal code)")
               .text("Edit281", 4).def("1010").at(71, Encoding::BitPairs));
    addRow(Row("Kr2t").code("3#3").on("TabSheet26", "GroupBox32").label("Label257", "Activate from  pushbuttons (external code)")
               .text("Edit291", 4).def("0110").at(72, Encoding::BitPairs));
    addRow(Row("Kr2p").code("3#4").on("TabSheet26", "GroupBox32").label("Label258", "Activate from telephone (internal code)")
               .text("Edit292", 4).def("0101").at(73, Encoding::BitPairs));
    addRow(Row("Krot").code("3#5").on("TabSheet26").label("Label259", "Activate from other mode of relay")
               .text("Edit293", 4).def("1100").at(74, Encoding::BitPairs));

    // ---- Relay 2 and its external codes ------------------------------------------
    addRelay(rows, 2);
    addExternalCodes(rows, 2);

    // ---- Time parameters (TabSheet9) ---------------------------------------------
    // The window lists "time before dialling" (55) above "hang-up time" (54), while the
    // block keeps them the other way round (positions 37 and 36).
    addRow(Row("Mdho").code("52").on("TabSheet9", "GroupBox23").label("Label61", "Maximum call duration")
               .list("ComboBox17", {"0.5", "1", "2", "3", "4", "5", "6", "7", "8", "9", "15", "30"}, 3).unit("UnitMdho", "min")
               .def("2").at(34, Encoding::CallDuration).values({0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 29, 49}).unset(1));
    addRow(Row("Pznv").code("51").on("TabSheet9", "GroupBox23").label("Label62", "Number of rings before doorphone pickup (incomming call)")
               .text("Edit54", 1).def("2").at(33, Encoding::Number));
    addRow(Row("Cmst").code("53").on("TabSheet9", "GroupBox23").label("Label63", "Time between press buttons")
               .text("Edit55", 1).unit("UnitCmst", "sec").def("2").at(35, Encoding::Number));
    addRow(Row("Cpzv").code("55").on("TabSheet9", "GroupBox23").label("Label64", "Time before dialing number")
               .text("Edit56", 1).unit("UnitCpzv", "sec").def("1").at(37, Encoding::Number));
    addRow(Row("Czpo").code("54").on("TabSheet9", "GroupBox23").label("Label65", "Hanging up time during redial")
               .text("Edit57", 1).unit("UnitCzpo", "sec").def("2").at(36, Encoding::Number));
    addRow(Row("Pvno").code("56").on("TabSheet9", "GroupBox23").label("Label66", "Number of rings befor hangup or redial (outgoing call)")
               .text("Edit58", 2).def("12").at(38, Encoding::Number));
    // Ten frequency bands written as 2*index+13, i.e. 13 for "275-375" up to 31 for "725-825".
    addRow(Row("Foft").code("500").on("TabSheet9", "GroupBox24").label("Label67", "Frequency of tone")
               .list("ComboBox1", {"275-375", "325-425", "375-475", "425-525", "475-575", "525-625", "575-675", "625-725",
                                   "675-775", "725-825"})
               .unit("UnitFoft", "Hz").def("2").at(39, Encoding::Linear).linear(2, 13));
    addRow(Row("Nobt").code("501").on("TabSheet9", "GroupBox24").label("Label68", "Number of busy tones")
               .list("ComboBox2", numbersFrom(2, 10)).def("4").at(40, Encoding::Linear).linear(1, 2));
    addRow(Row("Dpto").code("502").on("TabSheet9", "GroupBox24").label("Label69", "Permanent tone duration")
               .list("ComboBox3", numbersFrom(1, 5)).unit("UnitDpto", "sec").def("2").at(41, Encoding::LinearFloor).linear(25, 25));

    // ---- Dial parameters (TabSheet10) --------------------------------------------
    const std::vector<std::string> levels = numbersFrom(-16, -4);
    addRow(Row("Dton").code("503").on("TabSheet10", "GroupBox25").label("Label72", "Duration of the DTMF tone")
               .text("Edit59", 3).unit("UnitDton", "ms").def("100").at(42, Encoding::Scaled).linear(10, 0));
    addRow(Row("Dmez").code("504").on("TabSheet10", "GroupBox25").label("Label73", "Duration of the DTMF space")
               .text("Edit60", 3).unit("UnitDmez", "ms").def("100").at(43, Encoding::Scaled).linear(10, 0));
    addRow(Row("Dfla").code("505").on("TabSheet10", "GroupBox25").label("Label74", "Duration of the Flash")
               .text("Edit61", 3).unit("UnitDfla", "ms").def("100").at(44, Encoding::Scaled).linear(100, 0));
    addRow(Row("Dpau").code("506").on("TabSheet10", "GroupBox25").label("Label75", "Duration of the Pause / intergit space of pulse dial")
               .text("Edit62", 4).unit("UnitDpau", "ms").def("800").at(45, Encoding::Scaled).linear(100, 400));
    addRow(Row("Ldtt").code("507").on("TabSheet10", "GroupBox25").label("Label83", "Level of DTMF tone")
               .list("ComboBox4", levels, 3).unit("UnitLdtt", "dBm").def("6").at(46, Encoding::Index));
    addRow(Row("Pree").code("508").on("TabSheet10", "GroupBox25").label("Label84", "Preemphase - high/low ratio")
               .list("ComboBox5", {"2.2", "3.2"}, 3).unit("UnitPree", "dB").def("0").at(47, Encoding::Index));
    addRow(Row("Conf").code("509").on("TabSheet10", "GroupBox25").label("Label85", "Confidence tone level")
               .list("ComboBox6", {"-15", "-9", "-3", "+3"}, 3).unit("UnitConf", "dB").def("1").at(48, Encoding::Index));

    // ---- HandsFree settings (TabSheet11) -----------------------------------------
    const std::vector<std::string> steps = numbersFrom(1, 16);
    addRow(Row("Lmic").code("71").on("TabSheet11", "GroupBox26").label("Label86", "Receive volume (speaker volume)")
               .list("ComboBox7", steps).def("7").at(209, Encoding::Index));
    addRow(Row("Ltra").code("72").on("TabSheet11", "GroupBox26").label("Label87", "TransmitlLevel (microphone volume)")
               .list("ComboBox8", steps).def("7").at(210, Encoding::Index));
    addRow(Row("Lrec").code("73").on("TabSheet11", "GroupBox26").label("Label88", "Level ratio MIC / SPK (threshold)")
               .list("ComboBox9", steps).def("7").at(211, Encoding::Index));
    addRow(Row("Lsig").code("70").on("TabSheet11", "GroupBox26").label("Label89", "Level of signalling tone")
               .list("ComboBox10", levels, 3).unit("UnitLsig", "dBm").def("6").at(218, Encoding::Index));
    addRow(Row("Scli").code("74").on("TabSheet11", "GroupBox27").check("CheckBox3", "Soft clipping at transmit and receive")
               .def("1").at(212, Encoding::Bool));
    addRow(Row("Bgrn").code("75").on("TabSheet11", "GroupBox27").check("CheckBox4", "Handsfree background noise monitoring")
               .def("1").at(213, Encoding::Bool));
    addRow(Row("Blev").code("76").on("TabSheet11", "GroupBox27").label("Label91", "Background noise monitoring ofset")
               .list("ComboBox11", {"120", "180", "240", "300"}).unit("UnitBlev", "mV").def("1").at(214, Encoding::Index));
    addRow(Row("Spee").code("77").on("TabSheet11", "GroupBox27").label("Label92", "Handsfree voice switching speed")
               .list("ComboBox12", {"1", "2", "4", "8"}).unit("UnitSpee", "ms").def("1").at(215, Encoding::Index));
    addRow(Row("Dcma").code("78").on("TabSheet11", "GroupBox27").label("Label93", "DC-mask (DC characteristic of telephone line)")
               .list("ComboBox13", {"3.5", "4.5"}).unit("UnitDcma", "V").def("1").at(216, Encoding::Index));
    addRow(Row("Loos").code("79").on("TabSheet11", "GroupBox27").label("Label97", "Line loss compenzation")
               .list("ComboBox14", {"off", "20-50", "45-75"}).unit("UnitLoos", "mA").def("1")
               .at(217, Encoding::Value).values({3, 0, 2}));

    // ---- Automatic Day-Night (TabSheet12) ----------------------------------------
    addRow(Row("Auto").code("084").on("TabSheet12").check("CheckBox5", "Enable automatic switch Day - Night")
               .def("0").at(253, Encoding::Bool));
    // Per weekday, Sunday first: day start hour and minute, night start hour and minute.
    static const char* const weekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // 28 fields, four per weekday (day = i/4): keys Ti01..Ti28, edits Edit63..Edit90, label
    // Label99+day and positions 225..252. The first four are captioned "00 Sunday".
    for (int i = 0; i < 28; ++i) {
        const int day = i / 4;
        addRow(Row("Ti" + twoDigits(i + 1)).on("TabSheet12", "GroupBox28")
                   .plainCaption("Label" + std::to_string(99 + day), twoDigits(day) + " " + weekdays[day])
                   .text(edit(63 + i), 2).def("00").at(225 + i, Encoding::Bcd));
    }

    // ---- System parameters (TabSheet13) ------------------------------------------
    // A fourth item, "Silent call", is added at run time for firmware that knows it.
    addRow(Row("Spih").code("62").on("TabSheet13", "GroupBox29").label("Label122", "Pickup and hangup line signalization")
               .list("ComboBox15", {"Off", "Type 1", "Type 2"}).def("1").at(22, Encoding::Index));
    addRow(Row("Sclo").code("65").on("TabSheet13", "GroupBox29").check("CheckBox7", "Close switch signalization (open the door)")
               .def("0").at(20, Encoding::Bool));
    addRow(Row("Stic").code("63").on("TabSheet13", "GroupBox29").check("CheckBox8", "Tick to the conversation")
               .def("0").at(23, Encoding::Bool));
    addRow(Row("Soth").code("61").on("TabSheet13", "GroupBox29").check("CheckBox9", "Other tones signalization")
               .def("1").at(21, Encoding::Bool));
    addRow(Row("Expw").code("64").on("TabSheet13", "GroupBox30").check("CheckBox6", "External power supply (DIP 3,4 = on)")
               .def("0").at(24, Encoding::Bool));
    addRow(Row("Dtmi").code("66").on("TabSheet13", "GroupBox30").check("CheckBox10", "Suppression receive DTMF from microphone")
               .def("0").at(223, Encoding::Bool));
    addRow(Row("Baby").code("67").on("TabSheet13", "GroupBox30").check("CheckBox11", "Baby call function")
               .def("0").at(224, Encoding::Bool));
    addRow(Row("Siem").code("6*").on("TabSheet13", "GroupBox30").check("CheckBox12", "Start delay for any PBX (Siemens)")
               .def("0").at(25, Encoding::Bool));
    addRow(Row("MutA").code("68").on("TabSheet13", "GroupBox30").check("CheckBox14", "Mute at the lock activate")
               .def("0").at(222, Encoding::InvertedBool));
    return rows;
}

std::string numberKey(int k) {
    char buf[16];
    // Three-digit zero-padded key: numberKey(7) gives "M007".
    std::snprintf(buf, sizeof buf, "M%03d", k);
    return buf;
}

// Keys run page by page. For each page, all its buttons' first numbers come before their second
// numbers: page 0 with buttons 1..10 gives M001..M010 for first numbers and M011..M020 for second
// ones.
std::vector<Parameter> buildPhoneNumbers() {
    std::vector<Parameter> rows;
    int k = 0;
    for (int page = 0; page < kButtonPageCount; ++page) {
        const int first = page * 10 + 1;
        // The last page is clamped to kButtonCount, so a short final page adds fewer rows.
        const int last = std::min(first + 9, kButtonCount);
        for (int second = 0; second < 2; ++second)
            for (int b = first; b <= last; ++b) {
                Parameter p;
                p.key = numberKey(++k);
                p.page = buttonPageName(page);
                p.captionControl = buttonLabel(b);
                char caption[24];
                // "%3d" pads the button number to three places, so button 5 is captioned "Button
                // 5".
                std::snprintf(caption, sizeof caption, "Button%3d", b);
                p.caption = caption;
                p.kind = ValueKind::Text;
                p.controls = {second ? secondNumberField(b) : firstNumberField(b)};
                p.maxLength = kNumberRecordLength;
                rows.push_back(std::move(p));
            }
    }
    return rows;
}

// The record order of the settings file. The relay rows and each relay's 18 external codes come
// together, and "Modl" and "Ptla" follow the system switches. The code relay rows and "MutA" come
// last, after the phone numbers.
std::vector<std::string> buildSettingsFileOrder() {
    std::vector<std::string> keys = {"Dial", "Mode", "Prol", "Hang", "Pass", "Khg1", "Khg2", "Days", "Nigs",
                                     "Cmod", "Kmod", "Ddac", "Dela"};
    for (int relay = 1; relay <= 2; ++relay) {
        const std::string r = std::to_string(relay);
        for (const char* k : {"Mor", "Ctl", "1im", "2im", "Pdu", "Pde", "Ovl", "Exb"}) keys.push_back(k + r);
        for (const ExternalCodeMode& m : kExternalCodeModes)
            for (int i = 1; i <= 6; ++i) keys.push_back(std::string("K") + m.letter + std::to_string(i) + r);
    }
    for (const char* k : {"Mdho", "Pznv", "Cmst", "Cpzv", "Czpo", "Pvno", "Foft", "Nobt", "Dpto", "Dton", "Dmez", "Dfla",
                          "Dpau", "Ldtt", "Pree", "Conf", "Lmic", "Ltra", "Lrec", "Lsig", "Scli", "Bgrn", "Blev", "Spee",
                          "Dcma", "Loos", "Auto"})
        keys.push_back(k);
    for (int i = 1; i <= 28; ++i) keys.push_back("Ti" + twoDigits(i));
    for (const char* k : {"Spih", "Sclo", "Stic", "Soth", "Expw", "Dtmi", "Baby", "Siem", "Modl", "Ptla"}) keys.push_back(k);
    for (int k = 1; k <= 2 * kButtonCount; ++k) keys.push_back(numberKey(k));
    // Records added in later versions of the file: older files end before them.
    for (const char* k : {"Kren", "Kr1t", "Kr1p", "Kr2t", "Kr2p", "Krot", "MutA"}) keys.push_back(k);
    return keys;
}

struct Index {
    // std::less<> makes the maps transparent, so find() accepts a string_view without building a
    // std::string.
    std::map<std::string, const Parameter*, std::less<>> byKey;
    std::map<std::string, const Parameter*, std::less<>> byControl;
    // Sized kBlockSize+1 so a block position indexes directly; slot 0 is unused and stays null.
    const Parameter* byPosition[kBlockSize + 1] = {};
    const FixedBlockRange* fixedByPosition[kBlockSize + 1] = {};
};

const Index& index() {
    // Built on the first lookup and kept for the program's life. Both tables come from
    // function-local statics that never change afterwards, so the stored pointers stay valid.
    static const Index idx = [] {
        Index i;
        for (const auto* table : {&parameters(), &phoneNumbers()})
            for (const Parameter& p : *table) {
                // emplace keeps the first entry for a repeated key or control name; later
                // duplicates are ignored.
                i.byKey.emplace(p.key, &p);
                for (const std::string& c : p.controls) i.byControl.emplace(c, &p);
                if (p.inBlock())
                    for (int pos = p.position; pos <= p.lastPosition() && pos <= kBlockSize; ++pos) i.byPosition[pos] = &p;
            }
        for (const FixedBlockRange& r : fixedBlockRanges())
            for (int pos = r.first; pos <= r.last && pos <= kBlockSize; ++pos) i.fixedByPosition[pos] = &r;
        return i;
    }();
    return idx;
}

}  // namespace

const std::vector<Parameter>& parameters() {
    static const std::vector<Parameter> rows = buildParameters();
    return rows;
}

const std::vector<Parameter>& phoneNumbers() {
    static const std::vector<Parameter> rows = buildPhoneNumbers();
    return rows;
}

const std::vector<FixedBlockRange>& fixedBlockRanges() {
    // Positions no row owns. They hold the day-mode flag, the two reset-count bytes, the marker,
    // filler, or nothing at all.
    static const std::vector<FixedBlockRange> ranges = {
        {26, 27, FixedContent::NeverSet},
        {28, 28, FixedContent::DayModeFlag},
        {30, 30, FixedContent::ResetCountHigh},
        {31, 31, FixedContent::ResetCountLow},
        {kMarkerPosition, kMarkerPosition, FixedContent::Marker},
        {76, 80, FixedContent::Filler},
        {189, 208, FixedContent::Filler},
        {219, 221, FixedContent::Filler},
        {254, 255, FixedContent::Filler},
        {256, 256, FixedContent::NeverSet},  // never sent: a write stops at 255
    };
    return ranges;
}

const std::vector<std::string>& settingsFileOrder() {
    static const std::vector<std::string> keys = buildSettingsFileOrder();
    return keys;
}

const Parameter* findParameter(std::string_view key) {
    const auto& m = index().byKey;
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}

const Parameter* findParameterByControl(std::string_view control) {
    const auto& m = index().byControl;
    auto it = m.find(control);
    return it == m.end() ? nullptr : it->second;
}

// Positions outside 1..kBlockSize return null instead of indexing the array. A position held by a
// fixed range also gives null here.
const Parameter* parameterAtPosition(int pos) {
    if (pos < 1 || pos > kBlockSize) return nullptr;
    return index().byPosition[pos];
}

// Same bounds as parameterAtPosition; null for positions that a row owns.
const FixedBlockRange* fixedRangeAt(int pos) {
    if (pos < 1 || pos > kBlockSize) return nullptr;
    return index().fixedByPosition[pos];
}

std::string maskedValue(const std::string& utf8) {
    std::string out;
    // Counts code points rather than bytes: UTF-8 continuation bytes (10xxxxxx) add nothing. "ab"
    // gives "**", and a two-byte "é" gives a single "*".
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out += '*';
    return out;
}

}  // namespace ostil::params
