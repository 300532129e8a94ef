/*
 * Builds the main window's fixed frame: a header with the two clocks, the page title, the transfer
 * progress and the day/night images; the main and popup menus; the page tree; the numbered pages;
 * and a five-panel status bar. The lookup tables below are built once, on first call, and returned
 * by reference. Tree items and pages share one zero-based index: a tree entry's tag comes from
 * pageIndexOf on its page name, and page "TabSheetN" gets tag N-1. Other code reaches these
 * controls by name, for example LinkSupervisor::showStatus setting the clock captions and the mode
 * images.
 */
#include "document/main_window_form.h"

#include "form/menu_items.h"
#include "lang/door_phone_texts.h"
#include "params/door_phone_controls.h"

#include <cstdio>

namespace ostil::document {

// Entries are in display order, not page order, so "DoorPhone select" maps to TabSheet25 and "Code
// Relay" to TabSheet26. The number is the level passed to each TreeItem.
const std::vector<TreeEntry>& pageTree() {
    static const std::vector<TreeEntry> tree = {
        {"DoorPhone select", 1, "TabSheet25"},   {"Basic parameters", 1, "TabSheet1"},
        {"Codes", 2, "TabSheet2"},               {"Keyboard", 2, "TabSheet3"},
        {"Relays", 1, "TabSheet4"},              {"Relay 1", 2, "TabSheet5"},
        {"External codes 1", 3, "TabSheet6"},    {"Code Relay", 3, "TabSheet26"},
        {"Relay 2", 2, "TabSheet7"},             {"External codes 2", 3, "TabSheet8"},
        {"Time parameters", 1, "TabSheet9"},     {"Dial parameters", 2, "TabSheet10"},
        {"HandsFree settings", 1, "TabSheet11"}, {"Automatic Day-Night", 1, "TabSheet12"},
        {"System parameters", 1, "TabSheet13"},  {"Telephone numbers", 1, "TabSheet14"},
        {"Buttons  1-10", 2, "TabSheet15"},      {"Buttons 11-20", 2, "TabSheet16"},
        {"Buttons 21-30", 2, "TabSheet17"},      {"Buttons 31-40", 2, "TabSheet18"},
        {"Buttons 41-50", 2, "TabSheet19"},      {"Buttons 51-60", 2, "TabSheet20"},
        {"Buttons 61-70", 2, "TabSheet21"},      {"Buttons 71-80", 2, "TabSheet22"},
        {"Buttons 81-90", 2, "TabSheet23"},      {"Buttons 91-99", 2, "TabSheet24"},
    };
    return tree;
}

// The name comes from the entry's position in pageTree, so entry 0 becomes "TreeItem0".
std::string treeItemName(int index) { return "TreeItem" + std::to_string(index); }

// For "TabSheet7", atoi reads 7 and the result is 6. A name without the prefix, a non-numeric tail
// (atoi gives 0) or a number above kPageCount all give -1.
int pageIndexOf(const std::string& tabSheet) {
    if (tabSheet.rfind("TabSheet", 0) != 0) return -1;
    int n = std::atoi(tabSheet.c_str() + 8);
    return n >= 1 && n <= kPageCount ? n - 1 : -1;
}

// "az11" comes first and is the only entry made visible (captioned "none"). All others start
// hidden under Language1.
const std::vector<std::string>& languageMenuEntries() {
    static const std::vector<std::string> entries = {"az11", "a11", "a21", "a31", "a41", "a51", "a61",
                                                     "a71",  "a81", "a91", "a01", "a02", "a03", "a04",
                                                     "a05",  "a06", "a07", "a08", "a09", "a10"};
    return entries;
}

// Names of link-related controls: the Communicator transfers, firmware upgrade, remote control and
// time sending, plus both mode images and the set-clock button.
const std::vector<std::string>& linkCommands() {
    static const std::vector<std::string> commands = {
        "Readparameters1", "Readphonenumbers1", "Readall1", "Writeparameters1", "Writephonenumbers1", "Writeall1",
        "Firmwareupgrade1", "Remotecontrol1", "SendtimefromPC1", params::controls::kNightImage, params::controls::kDayImage, params::controls::kSetClockButton};
    return commands;
}

namespace {

// The menus in display order: a parent is listed before its items.
constexpr form::MenuEntry kMenus[] = {
    {"File1", "MainMenu1", "File"},
    {"New1", "File1", "New"},
    {"Open1", "File1", "Open"},
    {"Openacopy1", "File1", "Open a copy..."},
    {"Save1", "File1", "Save"},
    {"Saveas1", "File1", "Save as ..."},
    {"Importphonenumbers1", "File1", "Import phone numbers..."},
    {"Exportphonenumbers1", "File1", "Export phone numbers..."},
    {"Print1", "File1", "Print"},
    {"Exit1", "File1", "Exit"},
    {"Communicator1", "MainMenu1", "Communicator"},
    {"Readparameters1", "Communicator1", "Read parameters"},
    {"Readphonenumbers1", "Communicator1", "Read phone numbers"},
    {"Readall1", "Communicator1", "Read all"},
    {"Writeparameters1", "Communicator1", "Write parameters"},
    {"Writephonenumbers1", "Communicator1", "Write phone numbers"},
    {"Writeall1", "Communicator1", "Write all"},
    {"Option1", "MainMenu1", "Option"},
    {"Sampleoftones1", "Option1", "Sample of tones"},
    {"Printlabels1", "Option1", "Print labels"},
    {"Communicationport1", "Option1", "Communication port"},
    {"Firmwareupgrade1", "Option1", "Firmware upgrade"},
    {"LogFile1", "Option1", "Log File"},
    {"Verifyafterwriting1", "Option1", "Verify after writing"},
    {"Keepacopybeforewriting1", "Option1", "Keep a copy before writing"},
    {"Language1", "Option1", "Language"},
    {"Remotecontrol1", "Option1", "Remote"},
    {"key1", "MainMenu1", "key"},
    {"Help1", "MainMenu1", "Help"},
    {"Help5", "Help1", "Help"},
    {"About1", "Help1", "About ..."},
    {"N10", "MainMenu1", " "},
    {"M11", "MainMenu1", ""},
    {"Packtree1", "PopupMenu1", "Pack tree"},
    {"Unpacktree1", "PopupMenu1", "Unpack tree"},
    {"Help2", "PopupMenu1", "Help"},
    {"Copy1", "PopupMenu2", "Copy time"},
    {"Paste1", "PopupMenu2", "Paste "},
    {"Pasteall1", "PopupMenu2", "Paste all"},
    {"Delete1", "PopupMenu2", "Delete"},
    {"Deleteall1", "PopupMenu2", "Delete all"},
    {"Help3", "PopupMenu2", "Help"},
    {"SendtimefromPC1", "PopupMenu3", "Send time from PC"},
    {"Help4", "PopupMenu3", "Help"},
};

}  // namespace

void buildMainWindowFrame(form::Form& f) {
    using namespace form;
    using namespace params::controls;
    f.setCaption("OstilSet");

    // Header: clocks on the left, page title and progress in the middle, mode on the right.
    f.add<Panel>("Header", "");
    f.add<Panel>("HeaderClocks", "Header", true);
    f.add<Label>("Label9", "HeaderClocks").setCaption("Time - Date");
    f.add<Label>("Label2", "HeaderClocks").setCaption("Ostil:");
    // The buddy links each caption label to the clock it introduces.
    f.label("Label2").setBuddy(kDeviceClock);
    f.add<Label>(kDeviceClock, "HeaderClocks");
    f.add<Label>("Label3", "HeaderClocks").setCaption("PC:");
    f.label("Label3").setBuddy(kPcClock);
    f.add<Label>(kPcClock, "HeaderClocks");
    Font bold;
    bold.bold = true;
    f.label(kDeviceClock).setFont(bold);
    f.label(kPcClock).setFont(bold);
    f.add<Panel>("HeaderTitle", "Header", true);
    auto& title = f.add<Label>(kPageTitle, "HeaderTitle");
    Font titleFont;
    titleFont.bold = true;
    titleFont.italic = true;
    titleFont.size = 12;
    title.setFont(titleFont);
    // The progress of a transfer, and the button that stops it; both shown only while one runs.
    f.add<Panel>("TransferBar", "HeaderTitle");
    auto& progress = f.add<ProgressBar>("pbPB", "TransferBar");
    // Progress runs from 0 to 255. Both the bar and the Cancel button stay hidden until a transfer
    // shows them.
    progress.setRange(0, 255);
    progress.setVisible(false);
    auto& cancel = f.add<Button>(lang::doorphone::kCancelTransferButton, "TransferBar");
    cancel.setCaption("Cancel");
    cancel.setVisible(false);
    f.add<Panel>("HeaderMode", "Header", true);
    f.add<Label>(kModeCaption, "HeaderMode").setCaption("Mode");
    auto& night = f.add<Image>(kNightImage, "HeaderMode");
    night.setHint("Night mode");
    night.setPicture("night.png");
    // Night starts hidden and day shown. LinkSupervisor::showStatus later shows exactly one of
    // them, following DayModeFlag.
    night.setVisible(false);
    auto& day = f.add<Image>(kDayImage, "HeaderMode");
    day.setHint("Day mode");
    day.setPicture("day.png");

    // Menus.
    f.add<Menu>("MainMenu1", "");
    f.add<Menu>("PopupMenu1", "");
    f.add<Menu>("PopupMenu2", "");
    f.add<Menu>("PopupMenu3", "");
    // kMenus lists each parent before its items, so every item's parent already exists when it is
    // added. The language entries come afterwards because their parent, Language1, is created from
    // kMenus.
    addMenuItems(f, kMenus);
    for (const std::string& entry : languageMenuEntries()) {
        auto& item = f.add<MenuItem>(entry, "Language1");
        item.setVisible(false);
    }
    f.menuItem("az11").setCaption("none");
    f.menuItem("az11").setVisible(true);
    // These items start disabled, and "key" starts hidden. The caption-less "N10" and "M11" only
    // take space in the main menu.
    f.menuItem("Communicationport1").setEnabled(false);
    f.menuItem("N10").setEnabled(false);
    f.menuItem("M11").setEnabled(false);
    f.menuItem("key1").setVisible(false);
    f.menuItem("Paste1").setEnabled(false);
    f.menuItem("Pasteall1").setEnabled(false);

    // Page tree and pages.
    f.add<Panel>(kPageTree, "");
    // Tree items take the tree's depth levels, and their tags hold the page index, or -1 when the
    // page name does not resolve.
    for (size_t i = 0; i < pageTree().size(); ++i) {
        const TreeEntry& e = pageTree()[i];
        auto& item = f.add<TreeItem>(treeItemName(static_cast<int>(i)), kPageTree, e.level);
        item.setCaption(e.caption);
        item.setTag(pageIndexOf(e.page));
    }
    f.add<PageControl>(kPages, "");
    // Pages are made in number order, so TabSheet1 gets tag 0, matching what pageIndexOf returns
    // for the same name.
    for (int i = 1; i <= kPageCount; ++i) {
        auto& page = f.add<Page>("TabSheet" + std::to_string(i), kPages);
        page.setTag(i - 1);
    }

    // Status bar.
    f.add<StatusBar>(kStatusBar, "");
    // One width per status panel; the loop creates exactly five panels, StatusPanel0 to
    // StatusPanel4.
    const int widths[] = {95, 110, 250, 90, 100};
    for (int i = 0; i < 5; ++i) f.add<StatusPanel>("StatusPanel" + std::to_string(i), kStatusBar, widths[i]);
    // Only panel 3 gets a fixed caption. Panel 4 is set right-to-left.
    f.panel("StatusPanel3").setCaption("Reset:");
    f.panel("StatusPanel4").setRightToLeft(true);
}

}  // namespace ostil::document
