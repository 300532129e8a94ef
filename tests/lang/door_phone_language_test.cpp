/*
 * Checks how DoorPhoneLanguage applies a language file to headless forms. Texts in the file
 * replace the built-in ones and are set into fixed wording around them, while absent keys keep the
 * built-in English. Memos are rebuilt from several keys, and button labels carry a right-aligned
 * number. A missing file falls back to English.lng in the program folder and drops Config.ini.
 * Recorder captures the host callbacks, which show that the model table is reported before the
 * template is applied.
 */
#include "lang/door_phone_language.h"

#include "lang/door_phone_texts.h"
#include "params/button_fields.h"
#include "platform/codepage.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ostil::lang {
namespace {

using namespace doorphone;
using form::Form;

// A language file as the programs keep it: Windows-1250, CR LF.
void writeLanguageFile(const std::string& path, const std::string& utf8Lines) {
    // The UTF-8 lines are converted to Windows-1250 first, then a CR goes before each LF, giving
    // the byte form the reader expects.
    std::string bytes;
    for (char c : utf8ToCp1250(utf8Lines)) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// Some windows of the program with a part of their controls; the rest of the
// list's targets do not exist here and must be passed over.
struct Windows {
    // Each window is found by its form name constant. The controls added are the ones the
    // assertions read; any other target in the text list is absent and is passed over.
    Form main{kMainForm};
    Form about{kAboutForm};
    Form help{kHelpForm};

    Windows() {
        for (const char* name : {"GroupBox1", "GroupBox5", "GroupBox11", "GroupBox14", "GroupBox31"})
            main.add<form::GroupBox>(name, "");
        for (const char* name : {"Label1", "Label2", "Label6", "Label7", "Label10", "Label13", "Label14", "Label123"})
            main.add<form::Label>(name, "");
        main.add<form::RadioButton>("RadioButton1", "", "dial");
        main.add<form::RadioButton>("RadioButton20", "", "keyboardMode");
        main.add<form::Image>("Image1", "");
        main.add<form::Menu>("MainMenu1", "");
        main.add<form::MenuItem>("File1", "MainMenu1");
        main.add<form::MenuItem>("Help2", "MainMenu1");
        main.add<form::StatusPanel>("StatusPanel4", "StatusBar1", 100);
        main.add<form::Memo>("Memo1", "");
        main.add<form::Memo>("Memo2", "");
        main.add<form::PageControl>(kPageControl, "");
        // One tree item per entry, tagged with its index, so the page title can be taken from the
        // tree entry of the active page.
        for (int i = 0; i < kTreeItemCount; ++i) main.add<form::TreeItem>(treeItemName(i), kTreeView, 1).setTag(i);
        // One label per door-phone button, for the numbered button captions.
        for (int b = 1; b <= params::kButtonCount; ++b) main.add<form::Label>(params::buttonLabel(b), "");
        about.add<form::Label>("Label9", "");
        about.add<form::Label>("Label10", "");
        help.add<form::Memo>("Memo1", "");
    }
    // The set holds pointers to this object's forms, so a Windows must outlive anything built from
    // it.
    FormSet forms() { return {&main, &about, &help}; }
    // Looks only in the main window and does not check the find result, so the control must exist
    // there.
    std::string caption(const std::string& control) const { return main.find(control)->caption(); }
};

struct Recorder : DoorPhoneLanguageHost {
    std::vector<std::string> messages, log, events;
    std::vector<std::string> modelList;
    ModelTable models;

    void attach(DoorPhoneLanguage& lang) { lang.setHost(this); }
    void languageMessage(const std::string& t) override { messages.push_back(t); }
    void languageLogLine(const std::string& t) override { log.push_back(t); }
    // Keeps a copy of the table and its list entries, and records the call order next to
    // "template".
    void modelTableRead(const ModelTable& m) override {
        events.push_back("models");
        models = m;
        modelList = m.listItems();
    }
    void applyModelTemplate() override { events.push_back("template"); }
};

TEST(DoorPhoneLanguage, FileTextsTakeTheirFixedCompositionAndTheRestStayBuiltIn) {
    TempDir dir;
    const std::string file = dir.file("Test.lng");
    // The file tests key trimming ("2 = … "), a quoted value with leading blanks, an empty value,
    // a key in a section the program does not read, and menu texts.
    writeLanguageFile(file,
                      "[Page1]\n1=Volba\n"
                      "[Page2]\n2 = Zavěšení kódem \n"
                      "[Page3]\n12=\"  Přímá volba\"\n"
                      "[Page5]\n11=\n1=Režim\n"
                      "[Info]\n8=info@example.org\n13=Verze\n"
                      "[Menu]\n1=Soubor\n30=Místní\n32=Nápověda\n"
                      "[Message]\n3=Soubor nevybrán\n50=výchozí data\n");
    Windows w;
    // Page 5 is active, so Label1 must show the caption of the tree entry for that page.
    w.main.pageControl(kPageControl).setActivePage(5);
    DoorPhoneLanguage lang(w.forms());
    lang.programFolder = dir.path();
    Recorder r;
    r.attach(lang);
    // apply takes the path by reference because it may replace it with the fallback; here the file
    // exists and the path is unchanged.
    std::string languageFile = file;
    lang.apply(languageFile);

    struct Case { const form::Form& window; const char* control; const char* caption; };
    const Case cases[] = {
        {w.main, "GroupBox1", "41 Volba"},
        {w.main, "Label13", "431 Zavěšení kódem:"},
        {w.main, "Label14", "432 Zavěšení kódem:"},
        {w.main, "RadioButton20", "  Přímá volba"},     // quotes keep leading blanks
        {w.main, "Label6", "311* :"},                   // present but empty
        {w.main, "Label7", "312* :"},
        {w.main, "GroupBox11", "311 Režim 1"},
        {w.main, "GroupBox14", "312 Režim 2"},
        {w.main, "File1", "Soubor"},
        {w.main, "Help2", "Nápověda"},
        {w.main, "StatusPanel4", "Místní"},
        {w.about, "Label9", "Email: info@example.org"},
        {w.about, "Label10", "Verze:"},
        // Not in the file: built-in texts.
        {w.main, "GroupBox5", "44 Password"},
        {w.main, "RadioButton1", "Tone (DTMF)"},
        {w.main, "GroupBox31", " Commands for 1 impulse "},
        {w.main, "Label10", "Password for access to programming from a phone:"},
        {w.main, "TreeItem5", "Relay 1"},
        {w.main, "TreeItem8", "Relay 2"},
        {w.main, "TreeItem16", "Buttons  1-10"},
        {w.main, "TreeItem25", "Buttons 91-99"},
        {w.main, "Label1", "Relay 1"},  // page title: the tree entry of the active page
    };
    for (const Case& c : cases) EXPECT_EQ(c.window.find(c.control)->caption(), c.caption) << c.control;
    EXPECT_EQ(w.main.find("Image1")->hint(), "NIGHT mode - switch to day mode = click");
    EXPECT_EQ(w.main.find("Label2")->hint(), "Use rihght mouse button");

    const TLanguageTable& t = lang.table();
    EXPECT_EQ(t.text("Message", 3), "Soubor nevybrán");
    // The section is named in lower case yet found, and key 4 is not in the file, so it keeps its
    // built-in text.
    EXPECT_EQ(t.text("message", 4), "File not for OstilSet");
    EXPECT_EQ(t.text("Message", 46), "");  // a key the program does not read
    // Stored texts are kept in their composed form: Message 50 from the file is wrapped as "
    // - … -".
    EXPECT_EQ(t.stored(kEepromErrorDetail), "      - výchozí data -");
    EXPECT_EQ(t.stored(kProgramTitle), "OstilSet  ");
    EXPECT_EQ(t.stored(kThreeButtonsMessage), "In this type of DorrPhone is not possible use 3 buttons\n\ronly 1 or 2 or 4 buttons");
    EXPECT_EQ(t.stored(kRelayTwoTreeText), "Relay 2");
    EXPECT_EQ(t.stored(kKeypadProgramFile), "Klavin.exe");

    EXPECT_EQ(languageFile, file);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.log, std::vector<std::string>{"Language file: " + file});
    // The file has no models: one model of the built-in kind; the template comes last.
    EXPECT_EQ(r.events, (std::vector<std::string>{"models", "template"}));
    EXPECT_EQ(r.modelList, std::vector<std::string>{"Zemi Ostil low cost"});
    EXPECT_EQ(r.models.pictures[0], dir.file("ZemiOstilLC.jpg"));
    EXPECT_EQ(r.models.templates[0], dir.file("ZemiOstilLC.ini"));
    // Slots with no model of their own point at blank.jpg in the program folder.
    EXPECT_EQ(r.models.pictures[7], dir.file("blank.jpg"));
}

TEST(DoorPhoneLanguage, MemosKeepTheirLineStructure) {
    TempDir dir;
    const std::string file = dir.file("Memo.lng");
    writeLanguageFile(file,
                      "[Page4]\n2=B\n5=E\n9=I\n"
                      "[Page14]\n11=\n14=N\n15=O\n"
                      "[Help]\n1=\"One. \"\n4=Four\n");
    Windows w;
    DoorPhoneLanguage lang(w.forms());
    std::string languageFile = file;
    lang.apply(languageFile);

    const std::vector<std::string> relay = {
        "EXPLANATION", "", "B", "", "- INTERNAL code is entered press of buttons on the phone", "",
        "- EXTERNAL code is entered press of the first 10 keys from the DoorPhone", "   E", "   ",
        "- Possible use activation relays on 1 pulse (normal lock) or 2 pulses (sliding gate)", "   ", "   I",
        "   ", "   "};
    // Page4 keys 2, 5 and 9 fill their places among the fixed explanation lines; the lines that
    // stay built-in come from the program.
    EXPECT_EQ(w.main.memo("Memo1").lines(), relay);

    // Every text then an empty line (an empty text leaves two); the last text has no ending.
    const std::vector<std::string> buttons = {
        "For each button is two telephone numbers.", "", "", "",
        "If use mode day/night, so one telephone is fore mode day and second telephone number for mode night.", "",
        "If you use mode two groups, so doorphone first used the first telephone number and next second telephone "
        "number",
        "", "N", "", "O"};
    // Page14 key 11 is empty and leaves two empty lines; keys 14 and 15 follow as N and O.
    EXPECT_EQ(w.main.memo("Memo2").lines(), buttons);

    EXPECT_EQ(w.help.memo("Memo1").lines(),
              std::vector<std::string>{"One. In a field such as time, treewiev settings,and automatic day / night mode "
                                       "features can be used in the hidden menu, right-mouse button.Four"});

    // Applying again gives the same memos, not longer ones.
    lang.apply(languageFile);
    EXPECT_EQ(w.main.memo("Memo1").lines(), relay);
    EXPECT_EQ(w.main.memo("Memo2").lines(), buttons);
}

TEST(DoorPhoneLanguage, ButtonLabelsCarryTheirNumberInThreeCharacters) {
    TempDir dir;
    Windows w;
    DoorPhoneLanguage lang(w.forms());
    std::string missing = dir.file("none.lng");
    // No file and no program folder, so every button gets the built-in word.
    lang.apply(missing);
    for (int b = 1; b <= params::kButtonCount; ++b) {
        const std::string number = std::to_string(b);
        // The number is padded with blanks to three characters: button 7 gives "Button  7", button
        // 42 "Button 42".
        EXPECT_EQ(w.caption(params::buttonLabel(b)), "Button" + std::string(3 - number.size(), ' ') + number);
    }
    EXPECT_EQ(w.caption(params::buttonLabel(1)), "Button  1");
    EXPECT_EQ(w.caption(params::buttonLabel(99)), "Button 99");

    std::string file = dir.file("Cz.lng");
    writeLanguageFile(file, "[Page14]\n5=Tlačítko\n");
    lang.apply(file);
    // Page14 key 5 replaces only the word; the padded number still follows it.
    EXPECT_EQ(w.caption(params::buttonLabel(7)), "Tlačítko  7");
    EXPECT_EQ(w.caption(params::buttonLabel(42)), "Tlačítko 42");
}

TEST(DoorPhoneLanguage, MissingFileFallsBackToEnglishAndDropsConfig) {
    struct Case {
        const char* name;
        bool config, english;
        bool expectFallback, expectMessage;
    };
    // Only a present Config.ini triggers the fallback; a message is shown only when English.lng is
    // missing as well.
    const Case cases[] = {
        {"config and English present", true, true, true, false},
        {"config present, English missing too", true, false, true, true},
        {"no config", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.config) writeLanguageFile(dir.file("Config.ini"), "[Setup]\nLang=Gone.lng\n");
        if (c.english) writeLanguageFile(dir.file("English.lng"), "[Menu]\n1=From English file\n");
        Windows w;
        DoorPhoneLanguage lang(w.forms());
        lang.programFolder = dir.path();
        Recorder r;
        r.attach(lang);
        std::string languageFile = dir.file("Gone.lng");
        lang.apply(languageFile);

        // Config.ini is removed whenever the fallback is taken, so it remains only when it was
        // present and no fallback happened.
        EXPECT_EQ(exists(dir.file("Config.ini")), c.config && !c.expectFallback);
        EXPECT_EQ(languageFile, c.expectFallback ? dir.file("English.lng") : dir.file("Gone.lng"));
        EXPECT_EQ(r.messages, c.expectMessage ? std::vector<std::string>{"Language file error"}
                                              : std::vector<std::string>{});
        EXPECT_EQ(r.log, std::vector<std::string>{"Language file: " + languageFile});
        // It goes on in every case: the texts are applied and the template comes last.
        EXPECT_EQ(w.caption("File1"), c.expectFallback && c.english ? "From English file" : "File");
        EXPECT_EQ(r.events, (std::vector<std::string>{"models", "template"}));
    }
}

}  // namespace
}  // namespace ostil::lang
