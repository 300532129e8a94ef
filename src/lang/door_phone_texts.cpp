/*
 * Builds, once, the door-phone program's full list of language texts. Each entry has a section, a
 * key, a built-in text and the targets that receive the text: captions, hints, memo parts or
 * stored values. Action steps sit between entries. The transfer, entry and provisioning texts are
 * also kept in arrays of their own, so code can fetch them by enum value through ownText, which
 * prefers the loaded table and fills in %1. build runs on the first call to doorPhoneTexts, and
 * the static list is reused after that.
 */
#include "lang/door_phone_texts.h"

#include "lang/maker_details.h"
#include "lang/own_notices.h"
#include "params/button_fields.h"

#include <cstdio>
#include <iterator>

namespace ostil::lang::doorphone {

// Items are named by tree position, not by Tree key; for example, Tree key 14 goes to TreeItem0.
std::string treeItemName(int position) { return "TreeItem" + std::to_string(position); }

namespace {

// Keys run from 1 with no gaps, because transferText reads element key minus 1. The static_assert
// below ties the count to the last TransferText value.
const OwnText kTransferTexts[] = {
    {"Transfer", 1, "Cancel"},
    {"Transfer", 2, "Stop the transfer (Esc)"},
    {"Transfer", 3, "cancelled"},
    {"Transfer", 4, "nothing was read"},
    {"Transfer", 5, "nothing was written"},
    {"Transfer", 6, "parameters read"},
    {"Transfer", 7, "parameters written"},
    {"Transfer", 8, "phone numbers read: %1 of 198"},
    {"Transfer", 9, "phone numbers written: %1 of 198"},
    {"Transfer", 10, "parameter bytes written: %1 of 255"},
    {"Transfer", 11, "What was not written keeps its earlier value in the door phone. To write it all, choose \"%1\" again."},
    {"Transfer", 12, "The USB cable of the door phone is disconnected. Connect it, then choose \"%1\" again."},
    {"Transfer", 13, "Check the cable and that the door phone is connected to the line, then choose \"%1\" again."},
    {"Transfer", 14, "no cable"},
    {"Transfer", 15, "Not available: no door-phone cable is connected. Connect the USB cable (%1) to the PC."},
    {"Transfer", 16, "Done before it stopped: %1."},
};

// entryText reads element EntryText value minus 1, so the one entry here is value 1.
const OwnText kEntryTexts[] = {
    {"Entry", 1,
     "Not pasted: a phone number holds at most 24 of the characters 0-9 * # P R F (blanks and dashes between them "
     "are left out). Paste or type the number in that form."},
};

// Keys 1 to 10 in order; provisioningText reads element key minus 1, and the static_assert checks
// the count.
const OwnText kProvisioningTexts[] = {
    {"Provisioning", 1, "Verify after writing"},
    {"Provisioning", 2, "Keep a copy before writing"},
    {"Provisioning", 3, "Open a copy..."},
    {"Provisioning", 4,
     "Nothing was written: the copy of the door phone's settings could not be made (%1). Check the cable and that "
     "the disk has room, then write again."},
    {"Provisioning", 5, "verified"},
    {"Provisioning", 6, "NOT VERIFIED: %1 settings read back differ"},
    {"Provisioning", 7, "not verified: the read-back failed"},
    {"Provisioning", 8,
     "These settings read back from the door phone differ from what was written. Write again, and check the door "
     "phone if they still differ (setting: written -> read):"},
    {"Provisioning", 9,
     "Nothing was written: the copy of the keypad's settings could not be made (%1). Check the cable and that the "
     "disk has room, then write again."},
    {"Provisioning", 10,
     "These settings read back from the keypad differ from what was written. Write again, and check the keypad if "
     "they still differ (setting: written -> read):"},
};

}  // namespace

// Key 1 is element 0, so each ProvisioningText value must equal its key.
const OwnText& provisioningText(ProvisioningText text) { return kProvisioningTexts[static_cast<int>(text) - 1]; }
// The array must be exactly as long as KeypadDifferencesHeading's value, which is 10 here.
static_assert(std::size(kProvisioningTexts) == static_cast<std::size_t>(ProvisioningText::KeypadDifferencesHeading));

// A text from the loaded table wins over the built-in one whenever the table has the section and
// key.
std::string ownText(const TLanguageTable& table, const OwnText& text, const std::string& insert) {
    std::string s = table.has(text.section, text.key) ? table.text(text.section, text.key) : text.builtIn;
    // Only the first %1 is replaced. "phone numbers read: %1 of 198" with "57" gives "phone
    // numbers read: 57 of 198"; a second %1 would stay as it is.
    if (const std::size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, insert);
    return s;
}

const OwnText& entryText(EntryText text) { return kEntryTexts[static_cast<int>(text) - 1]; }

// DoneBeforeStop must be 16, the number of transfer texts, so that every key has an element.
static_assert(std::size(kTransferTexts) == static_cast<std::size_t>(TransferText::DoneBeforeStop));

const OwnText& transferText(TransferText text) { return kTransferTexts[static_cast<int>(text) - 1]; }

namespace {

// Shorthands for the main window and the other windows.
TextTarget cap(const std::string& control, const std::string& prefix = {}, const std::string& suffix = {}) {
    // The shorthands pass prefix and suffix straight to captionOf. For example, field("Label13",
    // "431") gives "431 " + text + ":".
    return captionOf(kMainForm, control, prefix, suffix);
}
TextTarget hint(const std::string& control) { return hintOf(kMainForm, control); }
TextTarget tree(int position, const std::string& suffix = {}) {
    // The suffix follows the text: tree(5, " 1") turns "Relay" into "Relay 1" on TreeItem5.
    return captionOf(kMainForm, treeItemName(position), {}, suffix);
}
TextTarget about(const std::string& control, const std::string& prefix = {}, const std::string& suffix = {}) {
    return captionOf(kAboutForm, control, prefix, suffix);
}
TextTarget firmware(const std::string& control, const std::string& suffix = {}) {
    return captionOf(kFirmwareForm, control, {}, suffix);
}
TextTarget panelLabels(const std::string& control) { return captionOf(kPanelLabelsForm, control); }
TextTarget tone(const std::string& control) { return captionOf(kToneForm, control); }
TextTarget buttonCount(const std::string& control) { return captionOf(kButtonCountForm, control); }
TextTarget labels(const std::string& control) { return captionOf(kLabelsForm, control); }
// A label in front of a field: programming code, blank, text and colon.
TextTarget field(const std::string& control, const std::string& code) { return cap(control, code + " ", ":"); }

// The order is fixed. The page-title step follows the Tree texts, the model-table step follows
// every model slot, and the template step comes last, after the notice texts.
LanguageList build() {
    LanguageList l;
    // Each call appends one entry in call order; a text may have several targets, and every target
    // gets the same text.
    auto add = [&l](const char* section, int key, std::string builtIn, std::vector<TextTarget> targets) {
        l.push_back(LanguageText{section, key, std::move(builtIn), std::move(targets)});
    };

    // ---- Info -------------------------------------------------------------------
    add("Info", 1, "OstilSet", {storedAs(kProgramTitle, "", "  ")});
    add("Info", 2, "Program for settins paramters in DoorPhone Ostil", {about("Label1")});
    add("Info", 3, "SetOstil - DoorPhone collection", {about("Label2")});
    add("Info", 4, kMakerCompany, {about("Label3")});
    add("Info", 5, kMakerStreet, {about("Label4")});
    add("Info", 6, kMakerCity, {about("Label5")});
    add("Info", 7, kMakerPostcode, {about("Label6")});
    // Label9 shows the address after "Email: ". Key 9 becomes that label's hint, and key 10 stores
    // the address on its own.
    add("Info", 8, kMakerMail, {about("Label9", "Email: ")});
    add("Info", 9, "Write Email", {hintOf(kAboutForm, "Label9")});
    add("Info", 10, kMakerMail, {storedAs(kMailAddress)});
    add("Info", 11, "Inquiry on setting DoorPhone Ostil", {storedAs(kMailSubject)});
    // Key 12 is the shown web text on Label8, and key 14 stores the address itself; key 15 is
    // Label8's hint.
    add("Info", 12, kMakerWebShown, {about("Label8", "WEB : ")});
    add("Info", 13, "Version", {about("Label10", "", ":")});
    add("Info", 14, kMakerWebAddress, {storedAs(kWebAddress)});
    add("Info", 15, "Connect to the WEB sites", {hintOf(kAboutForm, "Label8")});
    // The text here is a picture file name for Image1 of the about window, not a caption.
    add("Info", 16, "Vantrel.BMP", {pictureIfExists(kAboutForm, "Image1")});
    add("Info", 17, "Klavin", {cap("key1")});

    // ---- Menu -------------------------------------------------------------------
    add("Menu", 1, "File", {cap("File1")});
    // Menu keys 1 to 23 are main-window menu items; their names are the caption with blanks
    // removed and a 1 added.
    add("Menu", 2, "New", {cap("New1")});
    add("Menu", 3, "Open", {cap("Open1")});
    add("Menu", 4, "Save", {cap("Save1")});
    add("Menu", 5, "Save as ..", {cap("Saveas1")});
    add("Menu", 6, "Print", {cap("Print1")});
    add("Menu", 7, "Exit", {cap("Exit1")});
    add("Menu", 8, "Communicator", {cap("Communicator1")});
    add("Menu", 9, "Read parameters", {cap("Readparameters1")});
    add("Menu", 10, "Read phone numbers", {cap("Readphonenumbers1")});
    add("Menu", 11, "Read all", {cap("Readall1")});
    add("Menu", 12, "Write parameters", {cap("Writeparameters1")});
    add("Menu", 13, "Write phone numbers", {cap("Writephonenumbers1")});
    add("Menu", 14, "Write all", {cap("Writeall1")});
    add("Menu", 15, "Option", {cap("Option1")});
    add("Menu", 16, "Sample of tones", {cap("Sampleoftones1")});
    add("Menu", 17, "Print labels", {cap("Printlabels1")});
    add("Menu", 18, "Communication port", {cap("Communicationport1")});
    add("Menu", 19, "Firmware upgrade", {cap("Firmwareupgrade1")});
    add("Menu", 20, "Language", {cap("Language1")});
    add("Menu", 21, "Remote", {cap("Remotecontrol1")});
    add("Menu", 22, "Help", {cap("Help1")});
    add("Menu", 23, "About ...", {cap("About1")});
    // Keys 24 to 27 go to labels of the main window, and Label2 and Label3 get a colon after the
    // text.
    add("Menu", 24, "Time - Date", {cap("Label9")});
    add("Menu", 25, "Ostil", {cap("Label2", "", ":")});
    add("Menu", 26, "PC", {cap("Label3", "", ":")});
    add("Menu", 27, "Mode", {cap("Label60")});
    // Keys 28, 29 and 31 reach no control; they are stored under their names only.
    add("Menu", 28, "File", {storedAs(kStatusFilePrefix)});
    add("Menu", 29, "Reset", {storedAs(kStatusResetPrefix)});
    add("Menu", 30, "Local", {cap("StatusPanel4")});
    add("Menu", 31, "Remote", {storedAs(kRemoteText)});
    // One text, four captions: all four help items get the same text.
    add("Menu", 32, "Help", {cap("Help2"), cap("Help3"), cap("Help4"), cap("Help5")});
    add("Menu", 33, "Pack Tree", {cap("Packtree1")});
    add("Menu", 34, "Unpack Tree", {cap("Unpacktree1")});
    add("Menu", 35, "Copy time", {cap("Copy1")});
    add("Menu", 36, "Paste", {cap("Paste1")});
    add("Menu", 37, "Paste all", {cap("Pasteall1")});
    add("Menu", 38, "Delete", {cap("Delete1")});
    add("Menu", 39, "Delete all", {cap("Deleteall1")});
    add("Menu", 40, "Set time from PC", {cap("SendtimefromPC1")});
    // Keys 41 and 42 are hints: key 41 on Image2 and key 42 on Image1.
    add("Menu", 41, "DAY mode - switch to night mode = click", {hint("Image2")});
    add("Menu", 42, "NIGHT mode - switch to day mode = click", {hint("Image1")});
    add("Menu", 43, "Use rihght mouse button for copy and delete", {hint("GroupBox28")});
    // Key 44 becomes the hint of the tree view and of four labels at once.
    add("Menu", 44, "Use rihght mouse button",
        {hint(kTreeView), hint("Label2"), hint("Label3"), hint("Label4"), hint("Label5")});
    // Keys 45 and 46 are stored as the two log captions, and key 47 stores a program file name.
    add("Menu", 45, "LogFile is enable", {storedAs(kLogOnCaption)});
    add("Menu", 46, "LogFile is disable", {storedAs(kLogOffCaption)});
    add("Menu", 47, "Klavin.exe", {storedAs(kKeypadProgramFile)});

    // ---- Tree (entries by position) ----------------------------------------------
    add("Tree", 1, "Basic parameters", {tree(1)});
    add("Tree", 2, "Codes", {tree(2)});
    add("Tree", 3, "Keyboard", {tree(3)});
    add("Tree", 4, "Relays", {tree(4)});
    add("Tree", 5, "Relay", {tree(5, " 1"), tree(8, " 2"), storedAs(kRelayTwoTreeText, "", " 2")});
    add("Tree", 6, "External codes", {tree(6, " 1"), tree(9, " 2"), storedAs(kExternalCodesTwoTreeText, "", " 2")});
    add("Tree", 7, "Time parameters", {tree(10)});
    add("Tree", 8, "Dial parameters", {tree(11)});
    add("Tree", 9, "HandsFree settings", {tree(12)});
    add("Tree", 10, "Automatic Day-Night", {tree(13)});
    add("Tree", 11, "System parameters", {tree(14)});
    add("Tree", 12, "Telephone numbers", {tree(15)});
    {
        std::vector<TextTarget> pages;
        // Ten buttons per page, the last page ending at kButtonCount. With "%3d-%d", page 0 gets "
        // 1-10" and page 1 gets " 11-20", so the numbers line up.
        for (int p = 0; p < params::kButtonPageCount; ++p) {
            const int first = 10 * p + 1, last = p == params::kButtonPageCount - 1 ? params::kButtonCount : 10 * p + 10;
            // sizeof range bounds the write: snprintf cuts a longer result instead of running past
            // the buffer.
            char range[16];
            std::snprintf(range, sizeof range, "%3d-%d", first, last);
            // Button pages start at tree position 16, one item per page.
            pages.push_back(tree(16 + p, range));
        }
        // Besides every page item, key 13 is stored without a suffix.
        pages.push_back(storedAs(kButtonsTreeText));
        add("Tree", 13, "Buttons", std::move(pages));
    }
    // Keys 14 and 15 go to positions 0 and 7, so keys and positions do not line up.
    add("Tree", 14, "DoorPhone select", {tree(0)});
    add("Tree", 15, "Code relay", {tree(7)});
    // This comes after the whole Tree section, so the page title copies a tree item's caption that
    // already carries its new text.
    l.push_back(actionStep(kActionPageTitle));

    // ---- Page1: basic parameters -------------------------------------------------
    add("Page1", 1, "Dial", {cap("GroupBox1", "41 ")});
    add("Page1", 2, "Tone (DTMF)", {cap("RadioButton1")});
    add("Page1", 3, "Pulse", {cap("RadioButton2")});
    add("Page1", 4, "Mode", {cap("GroupBox2", "47 ")});
    add("Page1", 5, "Two groups of telephone numbers", {cap("RadioButton3")});
    add("Page1", 6, "Mode Day-Night (switching)", {cap("RadioButton4")});
    add("Page1", 7, "Prolong conversation", {cap("GroupBox3", "42 ")});
    add("Page1", 8, "*    - star", {cap("RadioButton5")});
    add("Page1", 9, "#    - hash", {cap("RadioButton6")});
    add("Page1", 10, "HangUp line by press button", {cap("GroupBox4", "4* ")});
    add("Page1", 11, "Disabled by press same button", {cap("RadioButton7")});
    add("Page1", 12, "Enabled by press same button", {cap("RadioButton8")});
    add("Page1", 13, "Password", {cap("GroupBox5", "44 ")});
    // A colon goes after the text but no code in front, unlike the fields below.
    add("Page1", 14, "Password for access to programming from a phone", {cap("Label10", "", ":")});

    // ---- Page2: codes ------------------------------------------------------------
    add("Page2", 1, "Hang up from phone", {cap("GroupBox6")});
    // field puts the code, a blank, the text and a colon. Label13 becomes "431 Hang up by code
    // from telephone:", and Label14 gets the same text with 432.
    add("Page2", 2, "Hang up by code from telephone", {field("Label13", "431"), field("Label14", "432")});
    add("Page2", 3, "Switch Day - Night", {cap("GroupBox7")});
    add("Page2", 4, "Code for switch to Day from telephone", {field("Label15", "45")});
    add("Page2", 5, "Code for switch to Night from telephone", {field("Label16", "46")});

    // ---- Page3: keyboard ---------------------------------------------------------
    add("Page3", 1, "Connection Keyboard", {cap("GroupBox8", "48 ")});
    // Radio-button captions take the text alone, with no code.
    add("Page3", 2, "No Keyboard connected", {cap("RadioButton9")});
    add("Page3", 3, "Keyboard on 1st. place", {cap("RadioButton10")});
    add("Page3", 4, "Keyboard on 2nd. place", {cap("RadioButton11")});
    // RadioButton numbers do not follow the key order: key 5 is RadioButton16 and key 6 is
    // RadioButton12.
    add("Page3", 5, "Keyboard on 3th. place", {cap("RadioButton16")});
    add("Page3", 6, "Keyboard on 4th. place", {cap("RadioButton12")});
    add("Page3", 7, "Keyboard on 5th. place", {cap("RadioButton13")});
    add("Page3", 8, "Keyboard on 6th. place", {cap("RadioButton14")});
    add("Page3", 9, "Keyboard on 7th. place", {cap("RadioButton15")});
    add("Page3", 10, "Keyboard on 8th. place", {cap("RadioButton17")});
    add("Page3", 11, "Keyboard mode", {cap("GroupBox9", "49 ")});
    add("Page3", 12, " Direct dial numbers (like as phone)", {cap("RadioButton20")});
    add("Page3", 13, "Dial numbers from memory (2 digits)", {cap("RadioButton21")});
    add("Page3", 14, "Dial DTMF during a call", {cap("GroupBox10", "40 ")});
    add("Page3", 15, "Disabled", {cap("RadioButton22")});
    add("Page3", 16, "Button key dial *", {cap("RadioButton23")});
    add("Page3", 17, "Button key dial #", {cap("RadioButton24")});
    add("Page3", 18, "Button key dial A", {cap("RadioButton25")});

    // ---- Page4: relays; the explanation memo keeps its line structure ------------
    {
        const std::string crlf = "\r\n", indent = "   ";
        // Each part is put into Memo1 with MemoJoin::Text. The part with continues false starts
        // the memo, and each later part is added after it.
        auto relayMemo = [&](bool continues, const std::string& prefix, const std::string& suffix) {
            return memoPart(kMainForm, "Memo1", MemoJoin::Text, continues, prefix, suffix);
        };
        // Keys 1 to 3 end with a blank line (two CR LF), keys 4 onward with one CR LF, and key 11
        // with nothing. Keys 5, 6 and 8 to 11 start with the three-blank indent.
        add("Page4", 1, "EXPLANATION", {relayMemo(false, "", crlf + crlf)});
        add("Page4", 2, "- Each relay have 8 MODES", {relayMemo(true, "", crlf + crlf)});
        add("Page4", 3, "- INTERNAL code is entered press of buttons on the phone", {relayMemo(true, "", crlf + crlf)});
        add("Page4", 4, "- EXTERNAL code is entered press of the first 10 keys from the DoorPhone",
            {relayMemo(true, "", crlf)});
        add("Page4", 5, "or from connected keyboard after pressing the symbol key", {relayMemo(true, indent, crlf)});
        add("Page4", 6, "", {relayMemo(true, indent, crlf)});
        add("Page4", 7, "- Possible use activation relays on 1 pulse (normal lock) or 2 pulses (sliding gate)",
            {relayMemo(true, "", crlf)});
        add("Page4", 8, "", {relayMemo(true, indent, crlf)});
        add("Page4", 9, "", {relayMemo(true, indent, crlf)});
        add("Page4", 10, "", {relayMemo(true, indent, crlf)});
        add("Page4", 11, "", {relayMemo(true, indent, "")});
    }
    // Key 12 is a plain field of the page, outside the memo.
    add("Page4", 12, "Delay for activation relay 2 after activation rele 1 (mode = 5)", {field("Label17", "39")});

    // ---- Page5: relay 1 and relay 2 ----------------------------------------------
    add("Page5", 1, "Mode of relay", {cap("GroupBox11", "311 ", " 1"), cap("GroupBox14", "312 ", " 2")});
    add("Page5", 2, "Electrical lock (pulse switch)", {cap("RadioButton30"), cap("RadioButton18")});
    add("Page5", 3, "Line open to line close (camera)", {cap("RadioButton31"), cap("RadioButton19")});
    add("Page5", 4, "Line open to \"Pulse duration\" after line closed (lighting)",
        {cap("RadioButton32"), cap("RadioButton26")});
    add("Page5", 5, "From any button press (external bell)", {cap("RadioButton33"), cap("RadioButton27")});
    // Keys 6 and 7 each have one target, where the other keys in this run have two.
    add("Page5", 6, "mode 5 is only in relay 2", {cap("RadioButton34")});
    add("Page5", 7, "gradual switching - after the relay 1 and delay, switch relay 2 (2 doors)", {cap("RadioButton28")});
    add("Page5", 8, "Switches from the selected button (external bell)", {cap("RadioButton35"), cap("RadioButton29")});
    add("Page5", 9, "Permanently closes / opens (with external power 12V - DIP3,4)",
        {cap("RadioButton36"), cap("RadioButton41")});
    add("Page5", 10, "Switches according to the regime Day / Night (with ext.pwr.12V - DIP3,4)",
        {cap("RadioButton37"), cap("RadioButton42")});
    // Relay 1 and relay 2 field labels share a text but get their own codes, such as 351 and 352.
    add("Page5", 11, "Number of button", {field("Label6", "311*"), field("Label7", "312*")});
    add("Page5", 12, "Internal code (from phone) - 1 impuls", {field("Label18", "351"), field("Label8", "352")});
    add("Page5", 13, "Internal code (from phone) - 2 impulses", {field("Label19", "361"), field("Label12", "362")});
    add("Page5", 14, "Pulse duration", {field("Label20", "371"), field("Label22", "372")});
    add("Page5", 15, "Time between impulses", {field("Label21", "301"), field("Label23", "302")});
    add("Page5", 16, "Control relay at incomming call", {cap("CheckBox1", "381 "), cap("CheckBox2", "382 ")});
    add("Page5", 17, "Exit button", {cap("GroupBox13", "3*1 "), cap("GroupBox15", "3*2 ")});
    add("Page5", 18, "None", {cap("RadioButton38"), cap("RadioButton43")});
    add("Page5", 19, "1 impuls", {cap("RadioButton39"), cap("RadioButton44")});
    add("Page5", 20, "2 impulses", {cap("RadioButton40"), cap("RadioButton45")});
    add("Page5", 21, "Use code relay    (lock is activate by serial code)", {cap("CheckBox13", "3#0 ")});
    // These group captions get a blank before and after the text.
    add("Page5", 22, "Commands for 1 impulse", {cap("GroupBox31", " ", " ")});
    add("Page5", 23, "Commands for 2 impulses", {cap("GroupBox32", " ", " ")});
    add("Page5", 24, "Activate from telephone (internal code)", {field("Label256", "3#2"), field("Label258", "3#4")});
    add("Page5", 25, "Activate from  pushbuttons (external code)", {field("Label255", "3#1"), field("Label257", "3#3")});
    add("Page5", 26, "Activate from other mode of relay", {field("Label259", "3#5")});

    // ---- Page6: external codes ---------------------------------------------------
    add("Page6", 1, "Day + Night mode", {cap("GroupBox18", "321 "), cap("GroupBox20", "322 ")});
    // One text goes to six group boxes.
    add("Page6", 2, "1 impuls",
        {cap("GroupBox173"), cap("GroupBox175"), cap("GroupBox171"), cap("GroupBox201"), cap("GroupBox204"),
         cap("GroupBox205")});
    add("Page6", 3, "2 impulses",
        {cap("GroupBox174"), cap("GroupBox176"), cap("GroupBox172"), cap("GroupBox202"), cap("GroupBox203"),
         cap("GroupBox206")});
    // Day mode and Night mode codes follow the same pattern as key 1: one code per relay.
    add("Page6", 4, "Day mode", {cap("GroupBox19", "331 "), cap("GroupBox21", "332 ")});
    add("Page6", 5, "Night mode", {cap("GroupBox17", "341 "), cap("GroupBox22", "342 ")});

    // ---- Page9: time parameters --------------------------------------------------
    add("Page9", 1, "Operation time", {cap("GroupBox23")});
    // Each time parameter label gets its code in front and a colon after it.
    add("Page9", 2, "Maximum call duration", {field("Label61", "52")});
    add("Page9", 3, "Number of rings before doorphone pickup (incomming call)", {field("Label62", "51")});
    add("Page9", 4, "Time between press buttons", {field("Label63", "53")});
    add("Page9", 5, "Time before dialing number", {field("Label64", "55")});
    add("Page9", 6, "Hanging up time during redial", {field("Label65", "54")});
    add("Page9", 7, "Number of rings befor hangup or redial (outgoing call)", {field("Label66", "56")});
    add("Page9", 8, "Tone detector", {cap("GroupBox24")});
    // Three-digit codes work the same way: "500 Frequency of tone:".
    add("Page9", 9, "Frequency of tone", {field("Label67", "500")});
    add("Page9", 10, "Number of busy tones", {field("Label68", "501")});
    add("Page9", 11, "Permanent tone duration", {field("Label69", "502")});

    // ---- Page10: dial parameters -------------------------------------------------
    add("Page10", 1, "Dial parameters", {cap("GroupBox25")});
    add("Page10", 2, "Duration of the DTMF tone", {field("Label72", "503")});
    add("Page10", 3, "Duration of the DTMF space", {field("Label73", "504")});
    add("Page10", 4, "Duration of the Flash", {field("Label74", "505")});
    add("Page10", 5, "Duration of the Pause / intergit space of pulse dial", {field("Label75", "506")});
    add("Page10", 6, "Level of DTMF tone", {field("Label83", "507")});
    add("Page10", 7, "Preemphase - high/low ratio", {field("Label84", "508")});
    add("Page10", 8, "Confidence tone level", {field("Label85", "509")});

    // ---- Page11: hands-free ------------------------------------------------------
    add("Page11", 1, "Audio level settings", {cap("GroupBox26")});
    add("Page11", 2, "Level ratio MIC / SPK (threshold)", {field("Label88", "73")});
    add("Page11", 3, "TransmitlLevel (microphone volume)", {field("Label87", "72")});
    add("Page11", 4, "Receive volume (speaker volume)", {field("Label86", "71")});
    add("Page11", 5, "Level of signalling tone", {field("Label89", "70")});
    add("Page11", 6, "Audio handsfree circuit settings", {cap("GroupBox27")});
    add("Page11", 7, "Soft clipping at transmit and receive", {cap("CheckBox3", "74 ")});
    add("Page11", 8, "Handsfree background noise monitoring", {cap("CheckBox4", "75 ")});
    add("Page11", 9, "Background noise monitoring ofset", {field("Label91", "76")});
    add("Page11", 10, "Handsfree voice switching speed", {field("Label92", "77")});
    add("Page11", 11, "DC-mask (DC characteristic of telephone line)", {field("Label93", "78")});
    add("Page11", 12, "Line loss compenzation", {field("Label97", "79")});

    // ---- Page12: automatic day/night ---------------------------------------------
    add("Page12", 1, "Enable automatic switch Day - Night", {cap("CheckBox5", "084 ")});
    add("Page12", 2, "Set time from PC", {cap("Button1")});
    add("Page12", 3, "Automatic switch Day - Night", {cap("GroupBox28")});
    add("Page12", 4, "Starting day", {cap("Label107")});
    add("Page12", 5, "Starting night", {cap("Label106")});
    // Day labels get a two-digit day number, 00 for Sunday up to 06 for Saturday.
    add("Page12", 6, "Sunday", {cap("Label99", "00 ")});
    add("Page12", 7, "Monday", {cap("Label100", "01 ")});
    add("Page12", 8, "Tuesday", {cap("Label101", "02 ")});
    add("Page12", 9, "Wednesday", {cap("Label102", "03 ")});
    add("Page12", 10, "Thursday", {cap("Label103", "04 ")});
    add("Page12", 11, "Friday", {cap("Label104", "05 ")});
    add("Page12", 12, "Saturday", {cap("Label105", "06 ")});

    // ---- Page13: system parameters -----------------------------------------------
    add("Page13", 1, "Accoustic signalization", {cap("GroupBox29")});
    add("Page13", 2, "Pickup and hangup line signalization", {field("Label122", "62")});
    add("Page13", 3, "Close switch signalization (open the door)", {cap("CheckBox7", "65 ")});
    add("Page13", 4, "Tick to the conversation", {cap("CheckBox8", "63 ")});
    add("Page13", 5, "Other tones signalization", {cap("CheckBox9", "61 ")});
    add("Page13", 6, "System settins", {cap("GroupBox30")});
    add("Page13", 7, "External power supply (DIP 3,4 = on)", {cap("CheckBox6", "64 ")});
    add("Page13", 8, "Suppression receive DTMF from microphone", {cap("CheckBox10", "66 ")});
    add("Page13", 9, "Baby call function", {cap("CheckBox11", "67 ")});
    add("Page13", 10, "Start delay for any PBX (Siemens)", {cap("CheckBox12", "6* ")});
    add("Page13", 11, "Mute at the lock activate", {cap("CheckBox14", "68 ")});

    // ---- Page14: model page, then the model table, then the button pages --------
    add("Page14", 1, "Type of DoorPhone (model)", {cap("Label124", "", ":")});
    // Label123 is also the hint target of message 55 further down.
    add("Page14", 2, "Number of buttons in the basic module", {field("Label123", "6#")});
    // Each model slot from 0 to kModelSlots minus 1 gets a model, picture and template entry, with
    // the slot as the key, all stored only. The model name's built-in text is empty.
    for (int slot = 0; slot < kModelSlots; ++slot) {
        add(kModelSection.c_str(), slot, "", {storedAs()});
        add(kPictureSection.c_str(), slot, kBuiltInPicture, {storedAs()});
        add(kTemplateSection.c_str(), slot, kBuiltInTemplate, {storedAs()});
    }
    // Placed after every model slot entry: runAction rebuilds the model table from the table and
    // hands it to the host.
    l.push_back(actionStep(kActionModelTable));
    {
        // Each text becomes its lines followed by an empty line (LF then CR); the last has no ending.
        const std::string lfcr = "\n\r";
        // Memo2 is joined with MemoJoin::Lines, while Memo1 of this window is joined with
        // MemoJoin::Text.
        auto buttonMemo = [&](bool continues, const std::string& suffix) {
            return memoPart(kMainForm, "Memo2", MemoJoin::Lines, continues, "", suffix);
        };
        // The first part starts Memo2, and each later part continues it.
        add("Page14", 10, "For each button is two telephone numbers.", {buttonMemo(false, lfcr)});
        add("Page14", 11, "DoorPhone has two mode of work.", {buttonMemo(true, lfcr)});
        add("Page14", 12,
            "If use mode day/night, so one telephone is fore mode day and second telephone number for mode night.",
            {buttonMemo(true, lfcr)});
        add("Page14", 13,
            "If you use mode two groups, so doorphone first used the first telephone number and next second "
            "telephone number",
            {buttonMemo(true, lfcr)});
        add("Page14", 14, "", {buttonMemo(true, lfcr)});
        add("Page14", 15, "", {buttonMemo(true, "")});
    }
    {
        // Every button page has a first and a second heading label, and each button label gets its
        // own number.
        std::vector<TextTarget> first, second, buttons;
        for (int p = 0; p < params::kButtonPageCount; ++p) {
            first.push_back(cap(params::firstHeadingLabel(p)));
            second.push_back(cap(params::secondHeadingLabel(p)));
        }
        for (int b = 1; b <= params::kButtonCount; ++b) {
            char number[8];
            // "%3d" pads the number to three places, so button 7 reads "Button  7" and button 12
            // reads "Button 12".
            std::snprintf(number, sizeof number, "%3d", b);
            buttons.push_back(cap(params::buttonLabel(b), "", number));
        }
        // Page14 keys 3 to 5 come after keys 10 to 15 in the list.
        add("Page14", 3, "Day / Group1", std::move(first));
        add("Page14", 4, "Night / Group2", std::move(second));
        add("Page14", 5, "Button", std::move(buttons));
    }

    // ---- Labels: label windows ---------------------------------------------------
    add("Labels", 1, "Universal labels printer", {windowCaptionOf(kLabelsForm)});
    add("Labels", 2, "Open", {labels("Button2")});
    add("Labels", 3, "Save", {labels("Button3")});
    add("Labels", 4, "Print", {labels("Button1")});
    add("Labels", 5, "Number of buttons on front panel", {windowCaptionOf(kButtonCountForm)});
    // Keys 6 to 8 are controls of the button-count window; key 9 is not used.
    add("Labels", 6, "1 button on front panel", {buttonCount("RadioButton1")});
    add("Labels", 7, "2 buttons on front panel", {buttonCount("RadioButton2")});
    add("Labels", 8, "Select", {buttonCount("Button1")});
    // Keys 10 to 18 go to the four-panel label window.
    add("Labels", 10, "Print labels", {panelLabels("Button1")});
    add("Labels", 11, "Open", {panelLabels("Button2")});
    add("Labels", 12, "Save", {panelLabels("Button3")});
    add("Labels", 13, "New", {panelLabels("Button9")});
    // Key 14 is that window's title, and key 10 is its print button, with the same built-in text.
    add("Labels", 14, "Print labels", {windowCaptionOf(kPanelLabelsForm)});
    add("Labels", 15, "Cancel", {panelLabels("Button4")});
    // One text goes to the four picture buttons.
    add("Labels", 16, "Picture BMP max 80x220px",
        {panelLabels("Button5"), panelLabels("Button6"), panelLabels("Button7"), panelLabels("Button8")});
    add("Labels", 17, "Size of Labels", {panelLabels("GroupBox1")});
    add("Labels", 18, "File", {panelLabels("GroupBox2")});
    // Our own: a refused picture (its width and height replace %W and %H), a file that
    // is no picture, and pictures missing when a sheet prints.
    add("Labels", 19, kPictureTooLarge, {storedAs()});
    add("Labels", 20, kNotAPicture, {storedAs()});
    add("Labels", 21, kPicturesMissing, {storedAs()});

    // ---- Firmware window ---------------------------------------------------------
    add("Firmware", 1, "Open file", {firmware("Button1", " *.HEX")});
    add("Firmware", 2, "Write to DoorPhone Ostil", {firmware("Button2")});
    add("Firmware", 3, "Cancel", {firmware("Button3")});
    add("Firmware", 4, "OstilSet", {firmware("Label3")});
    // Key 5 is the firmware window's title.
    add("Firmware", 5, "Tool for firmware upgrade", {windowCaptionOf(kFirmwareForm)});
    // Key 6 is stored under kFirmwareErrorText.
    add("Firmware", 6, "Error", {storedAs(kFirmwareErrorText)});

    // ---- Message: texts used later -----------------------------------------------
    const char* const messages[] = {
        /* 1 */ "Open file with DoorPhone settings",
        /* 2 */ " OstilSet - DoorPhone",
        /* 3 */ "File not selected",
        /* 4 */ "File not for OstilSet",
        /* 5 */ "Save file with OstilSet settings",
        /* 6 */ "Replace file ?",
        /* 7 */ "File is exists",
        /* 8 */ "Error in communication of phone numbers",
        /* 9 */ "Communication error - Ostil DoorPhone is not connect",
        /* 10 */ "Replace setting with this time",
        /* 11 */ "Day",
        /* 12 */ "Night",
        /* 13 */ "Replace?",
        /* 14 */ "Delete all time settings to the zero?",
        /* 15 */ "Delete time setting",
        /* 16 */ "Code must be long 2 digit or blank",
        /* 17 */ "Input format",
        /* 18 */ "Password must be long 4 digit",
        /* 19 */ "Password",
        /* 20 */ "The code must not contain a one digit, the minimum digits is 2, maximum 6 digits, reset the code is blank",
        /* 21 */ "Nebyl vybrán žádný soubor",
        /* 22 */ "Selected file is not settings for DoorPhone Ostil",
        /* 23 */ "OstilSet print",
        /* 24 */ "Ostil Set",
        /* 25 */ "HEX file for OSTIL firmware",
        /* 26 */ "File with programm",
        /* 27 */ "Error file",
        /* 28 */ "Download firmware to OSTIL DoorPhone is successfully complete",
        /* 29 */ "DoorPhone OSTIL",
        /* 30 */ "Error TIMEOUT",
        /* 31 */ "OSTIL DoorPhone",
        /* 32 */ "Upgrade time is cca 10minutes.",
        /* 33 */ "Whole time upgrade you mustn't interrupt connection between PC and OSTIL DoorPhone.",
        /* 34 */ "Attention, you mustn't interrupt power supply (disconnect from the line).",
        /* 35 */ "Are you sure upgrade new firmware into OSTIL DoorPhone ?",
        /* 36 */ "Send",
        /* 37 */ "Receive",
        /* 38 */ "OSTIL DoorPhone you must disconned from line and close the PC program up to 1 min",
        /* 39 */ "next, run the PC program,connect to the line and try again (maybe you try reconnect the USB)",
        /* 40 */ "Open - file with labels",
        /* 41 */ "Files with labels for Ostil",
        /* 42 */ "All files",
        /* 43 */ "Save - file with labels",
        /* 44 */ "Want you save the data with the settings?",
        /* 45 */ "Save file",
        /* 46 */ nullptr,
        /* 47 */ nullptr,
        /* 48 */ "Selected file isn't file for labels Ostil collection",
        /* 49 */ "Error in data reading - EEPROM",
        /* 50 */ "default data",
        /* 51 */ "Error in data reading - length of data",
        /* 52 */ "not reading any data",
        /* 53 */ "Error in communication",
        /* 54 */ "Unable to play audio files, sound card does not installed",
        /* 55 */ "Attention to the setting of this parameter affects numbering buttons!",
        /* 56 */ "1 button = Big label - contain 4 rows",
        /* 57 */ "2 buttons = two labels",
        /* 58 */ "No file with template",
        /* 59 */ "Are you sure, that number of buttons on basic modul is OK",
        /* 60 */ "Atention!!!",
        /* 61 */ "In this type of DorrPhone is not possible use 3 buttons",
        /* 62 */ "only 1 or 2 or 4 buttons",
    };
    // A message's key is its position plus 1, so the array lists every key in order, and a null
    // skips a key without shifting the others.
    for (int key = 1; key <= static_cast<int>(std::size(messages)); ++key) {
        const char* builtIn = messages[key - 1];
        if (!builtIn) continue;  // keys 46 and 47 are not used
        std::vector<TextTarget> targets;
        switch (key) {
        // Key 24 is stored under kPrintTitleSuffix with a blank in front of it.
        case 24: targets = {storedAs(kPrintTitleSuffix, " ")}; break;
        // Keys 50 and 52 are stored as details with a "      - " prefix and a " -" suffix.
        case 50: targets = {storedAs(kEepromErrorDetail, "      - ", " -")}; break;
        case 52: targets = {storedAs(kLengthErrorDetail, "      - ", " -")}; break;
        // Key 55 is stored, and it is also the hint of Label123 and of Edit91.
        case 55: targets = {storedAs(), hint("Label123"), hint("Edit91")}; break;
        // Keys 61 and 62 share the stored name kThreeButtonsMessage. Key 61 has "\n\r" after it,
        // and key 62 passes true as a fourth argument, which key 61 does not.
        case 61: targets = {storedAs(kThreeButtonsMessage, "", "\n\r")}; break;
        case 62: targets = {storedAs(kThreeButtonsMessage, "", "", true)}; break;
        // Every other message is only stored, under its section and key.
        default: targets = {storedAs()}; break;
        }
        add("Message", key, builtIn, std::move(targets));
    }

    // ---- Help window: four texts joined without a separator ----------------------
    add("Help", 1, "Control program using the right mouse button.",
        {memoPart(kHelpForm, "Memo1", MemoJoin::Text, false)});
    add("Help", 2, "In a field such as time, treewiev settings,", {memoPart(kHelpForm, "Memo1", MemoJoin::Text, true)});
    add("Help", 3, "and automatic day / night mode features can be used in the hidden menu, right-mouse button.",
        {memoPart(kHelpForm, "Memo1", MemoJoin::Text, true)});
    add("Help", 4, "", {memoPart(kHelpForm, "Memo1", MemoJoin::Text, true)});

    // ---- Audio: tone-sample window -----------------------------------------------
    add("Audio", 1, "Pickup line typ 1", {tone("Button1")});
    add("Audio", 2, "Pickup line typ 2", {tone("Button2")});
    add("Audio", 3, "Hangup line typ 1", {tone("Button7")});
    add("Audio", 4, "Hangup line typ 2", {tone("Button8")});
    add("Audio", 5, "Confirm tone", {tone("Button3")});
    add("Audio", 6, "Error tone", {tone("Button9")});
    add("Audio", 7, "Tick to the conversation", {tone("Button4")});
    add("Audio", 8, "Enter to programming", {tone("Button10")});
    add("Audio", 9, "Signalling close relay", {tone("Button5")});
    add("Audio", 10, "Programming tone", {tone("Button11")});
    add("Audio", 11, "Start after reset", {tone("Button6")});
    add("Audio", 12, "Empty memory", {tone("Button12")});
    add("Audio", 13, "Cancel", {tone("Button13")});
    // Key 14 is the tone window's title, between button keys 13 and 15.
    add("Audio", 14, "Samples of audio signals", {windowCaptionOf(kToneForm)});
    add("Audio", 15, "End of conversation", {tone("Button14")});

    // ---- Transfer: our own texts; the Cancel button's caption and hint ------------
    for (const OwnText& t : kTransferTexts) {
        std::vector<TextTarget> targets = {storedAs()};
        if (t.key == static_cast<int>(TransferText::CancelCaption)) targets.push_back(cap(kCancelTransferButton));
        if (t.key == static_cast<int>(TransferText::CancelHint)) targets.push_back(hint(kCancelTransferButton));
        add(t.section, t.key, t.builtIn, std::move(targets));
    }
    // Entry texts are only stored; entryText and ownText read them back.
    for (const OwnText& t : kEntryTexts) add(t.section, t.key, t.builtIn, {storedAs()});
    // The Numbers keys go straight to two menu items and are not stored.
    add("Numbers", 1, "Import phone numbers...", {cap("Importphonenumbers1")});
    add("Numbers", 2, "Export phone numbers...", {cap("Exportphonenumbers1")});
    // Every provisioning text is stored, and the verify, copy and open-copy texts also become
    // captions of their menu items.
    for (const OwnText& t : kProvisioningTexts) {
        std::vector<TextTarget> targets = {storedAs()};
        if (t.key == static_cast<int>(ProvisioningText::VerifyItem)) targets.push_back(cap("Verifyafterwriting1"));
        if (t.key == static_cast<int>(ProvisioningText::CopyItem)) targets.push_back(cap("Keepacopybeforewriting1"));
        if (t.key == static_cast<int>(ProvisioningText::OpenCopyItem)) targets.push_back(cap("Openacopy1"));
        add(t.section, t.key, t.builtIn, std::move(targets));
    }
    // Adds the notice entries to the same list, with English built-in texts.
    appendNoticeTexts(l, NoticeBuiltIn::English);

    // The last step, so the template of the selected model comes after every text and after the
    // model table read earlier in the list.
    l.push_back(actionStep(kActionModelTemplate));
    return l;
}

}  // namespace

// Built on the first call. A function-local static is initialised once, even when several threads
// call at the same time, and every later call returns the same list.
const LanguageList& doorPhoneTexts() {
    static const LanguageList list = build();
    return list;
}

}  // namespace ostil::lang::doorphone
