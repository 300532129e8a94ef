/*
 * Builds the keypad main window's control tree: the menu from kMenus, the language entries, two
 * tab pages and the status bar. The first page holds the switch and keypad settings as labelled
 * combo boxes and check boxes, and the second holds two groups of ten code fields. Combo box items
 * and code-field lengths come from the parameter catalogue through findKeypadParameter, so every
 * field named here has to be a catalogue parameter. The file also lists the controls of the
 * door-phone and outgoing-button groups by name, and it names the language entries and status
 * panels.
 */
#include "keypad/keypad_window_form.h"

#include "form/menu_items.h"
#include "keypad/keypad_catalogue.h"
#include "lang/door_phone_texts.h"

namespace ostil::keypad {

using namespace form;

namespace {

// The menu with its built-in captions; the blank top-level items only separate.
constexpr MenuEntry kMenus[] = {
    {"Soubor1", "MainMenu1", "Soubor"},
    {"Novy1", "Soubor1", "Nový"},
    {"Otevrit1", "Soubor1", "Otevřít"},
    {kOpenCopyItem, "Soubor1", ""},
    {"Ulozit1", "Soubor1", "Uložit"},
    {"Ulozitjako1", "Soubor1", "Uložit jako"},
    {"isk1", "Soubor1", "Tisk nastavení"},
    {"Konec1", "Soubor1", "Konec"},
    {"N1", "MainMenu1", "   "},
    {"KeyBoard1", "MainMenu1", "KeyBoard"},
    {"Read1", "KeyBoard1", "Načíst"},
    {"Zapsat1", "KeyBoard1", "Zapsat"},
    {"N2", "MainMenu1", "   "},
    {kOptionMenu, "MainMenu1", "Nastavení"},
    {kVerifyAfterWritingItem, kOptionMenu, ""},
    {kKeepCopyItem, kOptionMenu, ""},
    {"N5", "MainMenu1", "   "},
    {"Jazyk1", "MainMenu1", "Jazyk"},
    {"N3", "MainMenu1", "   "},
    {"Pomoc1", "MainMenu1", "Pomoc"},
    {"Barvy1", "Pomoc1", "Barvy"},
    {"Oprogramu1", "Pomoc1", "WEB stránky"},
    {"Oprogramu2", "Pomoc1", "O programu"},
    {"N4", "MainMenu1", "   "},
    {"Zemi1", "MainMenu1", "OstilSet"},
};

// Adds a caption label buddied to its field, then a combo box filled with the items of the field's
// catalogue parameter.
void labelled(Form& f, const std::string& parent, const std::string& label, const std::string& caption,
              const std::string& field) {
    f.add<Label>(label, parent).setCaption(caption);
    f.get<Label>(label).setBuddy(field);
    const KeypadParameter* p = findKeypadParameter(field);
    auto& box = f.add<ComboBox>(field, parent);
    box.setItems(p->row.items);
}

void check(Form& f, const std::string& parent, const std::string& name, const std::string& caption) {
    f.add<CheckBox>(name, parent).setCaption(caption);
}

// Labels are numbered 1 to 10 whatever first is: with first 11, Label11 to Label20 show 1 to 10
// beside code fields 11 to 20, and each field's maximum length comes from the catalogue.
void codeGroup(Form& f, const std::string& group, const std::string& caption, int first) {
    f.add<GroupBox>(group, "Panel2").setCaption(caption);
    for (int n = first; n < first + 10; ++n) {
        const std::string label = "Label" + std::to_string(n);
        f.add<Label>(label, group).setCaption(std::to_string(n - first + 1));
        f.get<Label>(label).setBuddy(codeFieldName(n));
        f.add<Edit>(codeFieldName(n), group).setMaxLength(findKeypadParameter(codeFieldName(n))->row.maxLength);
    }
}

}  // namespace

// Entry 0 is "english1", the last entry is "a01" and the rest are "a" plus the index plus "1", so
// 3 gives "a31".
std::string languageEntryName(int i) {
    if (i == 0) return "english1";
    return i == kLanguageEntries - 1 ? "a01" : "a" + std::to_string(i) + "1";
}

std::string statusPanelName(int i) { return "StatusPanel" + std::to_string(i); }

const std::vector<std::string>& doorPhoneControls() {
    // Built once by a lambda that runs on first call: the door-phone groups, then the labels and
    // fields of codes 11 to 20, which are the controls of the second code group.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v = {"LMDGroupBox7", "CheckBox5", "LMDGroupBox5", "Label22", "ComboBox2",
                                      "Label26",      "ComboBox6", "LMDGroupBox1"};
        for (int n = 11; n <= 20; ++n) {
            v.push_back("Label" + std::to_string(n));
            v.push_back(codeFieldName(n));
        }
        return v;
    }();
    return names;
}

const std::vector<std::string>& outgoingButtonSwitchControls() {
    static const std::vector<std::string> names = {"LMDGroupBox6", "Label23", "ComboBox3"};
    return names;
}

void buildKeypadWindowForm(Form& f) {
    f.setCaption("Klavin");
    f.add<Menu>(kMainMenu, "");
    addMenuItems(f, kMenus);
    // The separators are disabled so they cannot be chosen.
    for (const char* blank : {"N1", "N2", "N3", "N4", "N5"}) f.get<MenuItem>(blank).setEnabled(false);
    // Our own entries: their built-in captions are the door-phone program's.
    using lang::doorphone::ProvisioningText;
    using lang::doorphone::provisioningText;
    f.get<MenuItem>(kOpenCopyItem).setCaption(provisioningText(ProvisioningText::OpenCopyItem).builtIn);
    f.get<MenuItem>(kVerifyAfterWritingItem).setCaption(provisioningText(ProvisioningText::VerifyItem).builtIn);
    f.get<MenuItem>(kKeepCopyItem).setCaption(provisioningText(ProvisioningText::CopyItem).builtIn);
    // The language entries are added with no caption, under the language menu.
    for (int i = 0; i < kLanguageEntries; ++i) f.add<MenuItem>(languageEntryName(i), kLanguageMenu);

    f.add<PageControl>(kPageControl, "");
    f.add<Page>("TabSheet1", kPageControl).setCaption("Nastavení");
    f.add<Page>("TabSheet2", kPageControl).setCaption("Hesla spínač");

    // Page 1: the keypad's switch over its own settings, beside the door phone.
    f.add<Panel>("Panel1", "TabSheet1");
    f.add<Panel>("Panel3", "Panel1", true);
    f.add<GroupBox>("LMDGroupBox2", "Panel3").setCaption("Spínač v klávesnici");
    labelled(f, "LMDGroupBox2", "Label21", "Doba sepnutí:", "ComboBox1");
    labelled(f, "LMDGroupBox2", "Label24", "Režim spínace:", "ComboBox4");
    labelled(f, "LMDGroupBox2", "Label25", "Doba mezi impulsy:", "ComboBox5");
    // The outgoing button's group sits inside the keypad switch group.
    f.add<GroupBox>("LMDGroupBox6", "LMDGroupBox2").setCaption("Odchozí tlacítko");
    labelled(f, "LMDGroupBox6", "Label23", "Doba sepnutí:", "ComboBox3");

    f.add<GroupBox>("LMDGroupBox4", "Panel3").setCaption("Nastavení klávesnice");
    labelled(f, "LMDGroupBox4", "Label28", "Čas mezi stisky tlačítek [sec] :", "ComboBox8");
    check(f, "LMDGroupBox4", "CheckBox3", " Zvuková signalizace ");
    check(f, "LMDGroupBox4", "CheckBox4", "Optická signalizace LED");
    f.add<GroupBox>("LMDGroupBox8", "LMDGroupBox4").setCaption("Odchozí tlačítko");
    labelled(f, "LMDGroupBox8", "Label27", "Doba držení tlacítka:", "ComboBox7");
    check(f, "LMDGroupBox8", "CheckBox1", "Reaguje na rozpojení");

    f.add<GroupBox>("LMDGroupBox3", "Panel1").setCaption("ZemiDoorPhone");
    check(f, "LMDGroupBox3", "CheckBox2", "Připojení ZemiDoorPhone");
    f.add<GroupBox>("LMDGroupBox5", "LMDGroupBox3").setCaption("Ovládání ze ZemiDP");
    labelled(f, "LMDGroupBox5", "Label22", "Doba sepnutí:", "ComboBox2");
    labelled(f, "LMDGroupBox5", "Label26", "Doba pred sepnutím:", "ComboBox6");
    // The door phone's outgoing-button group, with its single check box, is listed in
    // doorPhoneControls.
    f.add<GroupBox>("LMDGroupBox7", "LMDGroupBox3").setCaption("Odchozí tlačítko");
    check(f, "LMDGroupBox7", "CheckBox5", "Ovládá spínač v ZemiDoorPhone");

    // Page 2: the two groups of ten codes, side by side.
    f.add<Panel>("Panel2", "TabSheet2");
    // The two groups use codes 1 to 10 and 11 to 20, the same ranges as codeFields in the
    // printout.
    codeGroup(f, "Hesla1", "Hesla spinac v klávesnici", 1);
    codeGroup(f, "LMDGroupBox1", "Hesla spinac v ZemiDoorPhone", 11);

    f.add<StatusBar>(kStatusBar, "");
    // The panel widths, in panel order.
    constexpr int kWidths[kStatusPanels] = {100, 300, 110, 60, 50, 260};
    for (int i = 0; i < kStatusPanels; ++i) f.add<StatusPanel>(statusPanelName(i), kStatusBar, kWidths[i]);
}

}  // namespace ostil::keypad
