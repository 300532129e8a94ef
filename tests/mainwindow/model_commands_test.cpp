/*
 * Exercises ModelCommands, which reads a model's template file. Its [Enable] section switches form
 * features, the link's cable kind and button counts, and its [Defaults] section fills form fields
 * over a built-in set. ModelFixture starts the window on model slot 0 with the log on, and it
 * hands back only the log lines added since its last read, so each test compares exactly what one
 * call wrote. Tests rewrite the template in the program folder, call applyModelTemplate or
 * applyModelDefaults or select a model in ComboBox16, then inspect controls, link flags, log lines
 * and messages.
 */
#include "document/model_commands.h"

#include "link/cable_kinds.h"
#include "params/button_fields.h"
#include "support/main_window_fixture.h"
#include "support/text_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

// Ends every line, the last one included, with CRLF, as the INI and log files use.
std::string crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// A window started on "Ostil S" (slot 0, on the VRDK cable) with the log on; the
// tests replace that model's template in the program folder.
struct ModelFixture : MainWindowFixture {
    // Number of log lines newLogLines has already handed out.
    size_t seen = 0;

    // LOGFILE=1 turns the log on so newLogLines has lines to read, and Communicator=0 picks model
    // slot 0.
    ModelFixture() { write("Config.ini", crlf({"[Setup]", "Lang=English.lng", "LOGFILE=1", "Communicator=0"})); }

    // Drops start-up messages and log lines so a test sees only what its own steps produce.
    void start() {
        window->Forw({});
        ui.messages.clear();
        newLogLines();
    }
    form::Form& form() { return window->form(); }
    ModelCommands& models() { return window->models(); }
    std::string templatePath() const { return folder.file("ostil_s.ini"); }
    // enable must end with its own CRLF, or the [Defaults] header would run onto its last line.
    void writeTemplate(const std::string& enable, const std::string& defaults = {}) {
        write("ostil_s.ini", "[Enable]\r\n" + enable + "[Defaults]\r\n" + defaults);
    }
    void applyTemplate(const std::string& enable) {
        writeTemplate(enable);
        window->applyModelTemplate();
    }
    // A silent device with that cable's description and serial number lets the window find the
    // cable kind without any replies.
    void attachZemi() {
        bus.attach(std::make_shared<sim::SilentDevice>(link::kZemiCable.description, link::kZemiCable.serialNumber));
    }
    // Log lines written since the last call.
    std::vector<std::string> newLogLines() {
        const std::vector<std::string> all = crlfLines(read("LOG_comm_file.TXT"));
        // min keeps the start inside the file when it has fewer lines than seen. For example, with
        // seen 12 and a file now holding 3 lines, nothing is returned and seen becomes 3.
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& m : ui.messages) out.push_back(m.text);
        return out;
    }
};

// ---- Template -------------------------------------------------------------------------

TEST(ModelTemplate, EachSwitchTakesItsFeaturesAwayAndGivesThemBack) {
    // One [Enable] key, a value that turns its features off, a value that turns them back on, and
    // the controls affected.
    struct Switch {
        const char* key;
        const char* removes;
        const char* keeps;  // "1" is the only true value
        std::vector<std::string> disabled, hidden, checked, unchecked;
    };
    // KeyAuto is reversed: "1" removes its box, and "yes", not being "1", keeps it. For the
    // others, "0", "no", an empty value and "2" all count as not "1" and remove the feature.
    const Switch switches[] = {
        {"KeyAuto", "1", "yes", {}, {"GroupBox8"}, {}, {}},
        {"Keyboard", "0", "1",
         {"RadioButton10", "RadioButton13", "RadioButton17", "RadioButton20", "RadioButton21", "RadioButton22", "RadioButton25"},
         {"GroupBox9", "GroupBox10"}, {"RadioButton9"}, {}},
        {"Rele2", "no", "1", {"Label17", "Edit6", "Label249"},
         {"GroupBox14", "GroupBox15", "GroupBox16", "GroupBox20", "GroupBox21", "GroupBox22", "TreeItem8", "TreeItem9"},
         {"RadioButton18"}, {}},
        {"ExternalPower", "0", "1", {"RadioButton36", "RadioButton37", "RadioButton41", "RadioButton42", "CheckBox6"}, {},
         {"RadioButton30"}, {"CheckBox6"}},
        {"ExitButton", "", "1",
         {"GroupBox13", "RadioButton38", "RadioButton39", "RadioButton40", "GroupBox15", "RadioButton43", "RadioButton44",
          "RadioButton45"},
         {}, {"RadioButton38", "RadioButton43"}, {}},
        {"RTC", "2", "1", {"CheckBox5", "Button1", "SendtimefromPC1"}, {"GroupBox28"}, {}, {"CheckBox5"}},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.key);
        ModelFixture f;
        f.start();
        auto& form = f.form();
        // The forced choices start elsewhere, the forced-off boxes checked.
        for (const std::string& name : s.checked) form.radioGroup(form.radio(name).group()).back()->setChecked(true);
        // Boxes the template must clear are checked first, so clearing them can be seen.
        for (const std::string& name : s.unchecked) form.checkBox(name).setChecked(true);

        f.applyTemplate(std::string(s.key) + "=" + s.removes + "\r\n");
        for (const std::string& name : s.disabled) EXPECT_FALSE(form.find(name)->enabled()) << name;
        for (const std::string& name : s.hidden) EXPECT_FALSE(form.find(name)->visible()) << name;
        for (const std::string& name : s.checked) EXPECT_TRUE(form.radio(name).checked()) << name;
        for (const std::string& name : s.unchecked) EXPECT_FALSE(form.checkBox(name).checked()) << name;

        // Restoring gives back enabled and visible states; radio and box states are not checked
        // after it.
        f.applyTemplate(std::string(s.key) + "=" + s.keeps + "\r\n");
        for (const std::string& name : s.disabled) EXPECT_TRUE(form.find(name)->enabled()) << name;
        for (const std::string& name : s.hidden) EXPECT_TRUE(form.find(name)->visible()) << name;
    }
}

// The second relay's tree entries lose their texts with Rele2=0 and get the language file's texts
// back with Rele2=1.
TEST(ModelTemplate, SecondRelayTreeEntriesLoseAndRegainTheirTexts) {
    ModelFixture f;
    f.start();
    f.applyTemplate("Rele2=0\r\n");
    EXPECT_EQ(f.form().treeItem("TreeItem8").caption(), "");
    EXPECT_EQ(f.form().treeItem("TreeItem9").caption(), "");
    f.applyTemplate("Rele2=1\r\n");
    EXPECT_EQ(f.form().treeItem("TreeItem8").caption(), "Relay 2");
    EXPECT_EQ(f.form().treeItem("TreeItem9").caption(), "External codes 2");
}

TEST(ModelTemplate, LogsEveryValueInReadingOrder) {
    ModelFixture f;
    f.attachVrdk();
    f.start();
    // The template lists its keys in one order, and the log shows them in the window's own reading
    // order, after the path and the cable kind.
    f.applyTemplate(crlf({"Buttons=25", "Labels=4", "RTC=1", "ExitButton=0", "ExternalPower=1", "Rele2=0", "Keyboard=1",
                          "KeyAuto=1", "BasicNumber=0x3", "BasicButtons=0", "ZemiKey=1", "ZemiCable=0"}));
    EXPECT_EQ(f.newLogLines(), (std::vector<std::string>{
                                   "Template file: " + f.templatePath(),
                                   "Kind of Cable USB (Zemi=1/VRDK=0): 0",
                                   "Cable TJQE-PDN present",
                                   "Possible use ZemiKey set: 1",
                                   "BasicButtons: 0",
                                   "BasicNumber: 3",
                                   "KeyAuto: 1",
                                   "Keyboard: 1",
                                   "Rele2: 0",
                                   "ExternalPower: 1",
                                   "ExitButton: 0",
                                   "RTC: 1",
                                   "Labels: 4",
                                   "Buttons: 25",
                               }));
    // LabelKind keeps the Labels value as text. "BasicNumber=0x3" is logged as 3 and gives
    // MaxBasicButtons 3, so the number is read with its hexadecimal prefix.
    EXPECT_EQ(f.models().LabelKind, "4");
    EXPECT_EQ(f.models().MaxBasicButtons, 3);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(ModelTemplate, ButtonCountHidesRowsAndPages) {
    struct Case {
        int buttons;
        int lastShownButton;
        int lastShownPage;  // 1 to 10
    };
    // Buttons show ten to a page, so the number of pages is buttons divided by ten, rounded up: 25
    // gives 3, 11 gives 2 and 99 gives 10. A count of 0 still shows button 1 and page 1.
    const Case cases[] = {{25, 25, 3}, {10, 10, 1}, {11, 11, 2}, {1, 1, 1}, {0, 1, 1}, {99, 99, 10}};
    ModelFixture f;
    f.start();
    auto& form = f.form();
    // The cases run in turn on one window, so each one also shows rows and pages coming back after
    // a smaller count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        f.applyTemplate("Buttons=" + std::to_string(c.buttons) + "\r\n");
        for (int b : {1, c.lastShownButton, c.lastShownButton + 1, 99}) {
            // When lastShownButton is 99, lastShownButton + 1 is 100, past the last button field.
            if (b > 99) continue;
            const bool shown = b <= c.lastShownButton;
            EXPECT_EQ(form.find(params::buttonLabel(b))->visible(), shown) << b;
            EXPECT_EQ(form.find(params::firstNumberField(b))->visible(), shown) << b;
            EXPECT_EQ(form.find(params::secondNumberField(b))->visible(), shown) << b;
        }
        for (int page = 1; page <= 10; ++page) {
            const bool shown = page <= c.lastShownPage;
            // Tree entries 16 to 25 stand for pages 1 to 10, and a hidden page also loses its
            // caption. The heading label helpers count pages from 0.
            auto& entry = form.treeItem("TreeItem" + std::to_string(15 + page));
            EXPECT_EQ(entry.visible(), shown) << page;
            EXPECT_EQ(entry.caption().empty(), !shown) << page;
            EXPECT_EQ(form.find(params::firstHeadingLabel(page - 1))->visible(), shown) << page;
            EXPECT_EQ(form.find(params::secondHeadingLabel(page - 1))->visible(), shown) << page;
        }
    }
    // Captions of shown pages are back with their language texts.
    EXPECT_EQ(form.treeItem("TreeItem16").caption(), "Buttons  1-10");
    EXPECT_EQ(form.treeItem("TreeItem25").caption(), "Buttons 91-99");
}

// With BasicButtons=1, Edit91 is shown in 12-point bold and clamped to 1..BasicNumber, taking the
// maximum when empty or out of range. With BasicButtons=0, it is hidden in 8-point type and set to
// the model's number.
TEST(ModelTemplate, BasicModuleFieldFollowsTheModel) {
    struct Case {
        const char* basicButtons;
        const char* basicNumber;
        const char* before;
        const char* after;
        const char* message;  // empty: none
    };
    // Worked numbers: with a maximum of 4, a typed 6 or 0 becomes 4 and a typed 3 stays. A
    // BasicNumber that is not a number gives the built-in maximum 2. Typed text that is no number
    // raises a conversion message and stays as typed.
    const Case cases[] = {
        {"0", "4", "2", "4", ""},   // hidden and set to the model's number
        {"1", "4", "6", "4", ""},   // above the maximum
        {"1", "4", "0", "4", ""},   // below one
        {"1", "4", "", "4", ""},    // empty
        {"1", "4", "3", "3", ""},   // kept
        {"1", "abc", "3", "2", ""}, // not a number: the built-in maximum 2
        {"1", "4", "x", "x", "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.basicNumber) + " " + c.before);
        ModelFixture f;
        f.start();
        auto& edit = f.form().edit("Edit91");
        edit.setText(c.before);
        f.applyTemplate(crlf({std::string("BasicButtons=") + c.basicButtons, std::string("BasicNumber=") + c.basicNumber,
                              "KeyAuto=1"}));
        EXPECT_EQ(edit.text(), c.after);
        const bool shown = std::string(c.basicButtons) == "1";
        EXPECT_EQ(edit.visible(), shown);
        EXPECT_EQ(f.form().label("Label123").visible(), shown);
        EXPECT_EQ(edit.font().size, shown ? 12 : 8);
        EXPECT_EQ(edit.font().bold, shown);
        // *c.message is non-zero only for a non-empty message.
        if (*c.message) {
            // The conversion error ends the template: the later switches are not applied.
            EXPECT_EQ(f.messages(), std::vector<std::string>{c.message});
            // GroupBox8 is still shown because KeyAuto=1, read after the failing value, never ran;
            // in the other cases that key hides the box.
            EXPECT_TRUE(f.form().find("GroupBox8")->visible());
        } else {
            EXPECT_TRUE(f.ui.messages.empty());
            EXPECT_FALSE(f.form().find("GroupBox8")->visible());
        }
    }
}

// key1 is shown only with ZemiKey=1. It becomes enabled when a file of the keypad program's name,
// without the Windows ending, is in the program folder as the template is applied. Once enabled,
// it stays enabled after the file goes, until ZemiKey=0 hides and disables it.
TEST(ModelTemplate, KeypadProgramEntryNeedsTheSwitchAndEnablesOnlyWhenTheProgramIsThere) {
    ModelFixture f;
    f.start();
    auto& key1 = f.form().menuItem("key1");
    EXPECT_FALSE(key1.visible());  // "Ostil S" has no keypad
    f.applyTemplate("ZemiKey=1\r\n");
    EXPECT_TRUE(key1.visible());
    EXPECT_FALSE(key1.enabled());
    f.write("Klavin", "");  // installed under its name without the Windows ending
    f.applyTemplate("ZemiKey=1\r\n");
    EXPECT_TRUE(key1.enabled());
    std::remove(f.folder.file("Klavin").c_str());
    f.applyTemplate("ZemiKey=1\r\n");
    EXPECT_TRUE(key1.enabled());  // left as it was
    f.applyTemplate("ZemiKey=0\r\n");
    EXPECT_FALSE(key1.visible());
    EXPECT_FALSE(key1.enabled());
}

TEST(ModelTemplate, WithoutEnableSectionTheModelHasEveryFeatureOnTheVrdkCable) {
    ModelFixture f;
    f.attachZemi();
    f.start();
    // First a restricting template is applied with that cable attached; then the file is replaced
    // by one holding only [Defaults].
    f.applyTemplate(crlf({"ZemiCable=1", "ZemiKey=1", "BasicNumber=4", "Keyboard=0", "Rele2=0", "RTC=0", "Labels=0",
                          "Buttons=5"}));
    ASSERT_TRUE(f.window->link().UseZemiCable);
    f.write("ostil_s.ini", "[Defaults]\r\nET1=1234\r\n");
    f.window->applyModelTemplate();
    // Without [Enable], every feature comes back: the cable kind returns to VRDK, key1 is hidden,
    // MaxBasicButtons falls back to 2 and LabelKind to "2".
    EXPECT_FALSE(f.window->link().UseZemiCable);
    EXPECT_FALSE(f.form().menuItem("key1").visible());
    EXPECT_EQ(f.models().MaxBasicButtons, 2);
    EXPECT_EQ(f.models().LabelKind, "2");
    for (const char* name : {"RadioButton10", "Edit6", "CheckBox5"}) EXPECT_TRUE(f.form().find(name)->enabled()) << name;
    for (const char* name : {"GroupBox9", "GroupBox14", "GroupBox28", "TreeItem8", "TreeItem25", "Edit290"})
        EXPECT_TRUE(f.form().find(name)->visible()) << name;
}

TEST(ModelTemplate, MissingFileGivesTheBasicSetAndItsMessage) {
    const std::string noTemplate = "No file with template";
    ModelFixture f;
    std::remove(f.folder.file("ostil_s.ini").c_str());
    f.window->Forw({});
    // Once from the language, once from the start-up itself.
    EXPECT_EQ(f.messages(), (std::vector<std::string>{noTemplate, noTemplate}));
    f.ui.messages.clear();
    f.newLogLines();

    f.attachZemi();
    f.applyTemplate(crlf({"ZemiCable=1", "ZemiKey=1", "BasicButtons=0", "BasicNumber=3", "KeyAuto=1", "Keyboard=0",
                          "Rele2=0", "ExternalPower=0", "ExitButton=0", "RTC=0", "Labels=4", "Buttons=5"}));
    auto& form = f.form();
    form.radio("RadioButton19").setChecked(true);
    std::remove(f.templatePath().c_str());
    f.newLogLines();
    // With a restricting template applied and then removed, the next apply shows one message and
    // two log lines, the second naming the basic set.
    f.window->applyModelTemplate();

    EXPECT_EQ(f.messages(), std::vector<std::string>{noTemplate});
    EXPECT_EQ(f.newLogLines(),
              (std::vector<std::string>{"Template file: " + f.templatePath(), "Template file: BASIC - no file"}));
    for (const char* name : {"Edit91", "Label123", "RadioButton10", "RadioButton25", "Label17", "Edit6", "Label249",
                             "RadioButton36", "RadioButton42", "CheckBox6", "GroupBox13", "RadioButton40", "GroupBox15",
                             "RadioButton45", "CheckBox5", "Button1", "SendtimefromPC1"})
        EXPECT_TRUE(form.find(name)->enabled()) << name;
    for (const char* name : {"GroupBox9", "GroupBox10", "GroupBox14", "GroupBox16", "GroupBox22", "GroupBox28", "TreeItem8",
                             "TreeItem25", "Edit290", "Label244"})
        EXPECT_TRUE(form.find(name)->visible()) << name;
    EXPECT_EQ(form.treeItem("TreeItem9").caption(), "External codes 2");
    EXPECT_EQ(f.models().LabelKind, "2");
    // What the basic set leaves alone.
    EXPECT_TRUE(f.window->link().UseZemiCable);
    EXPECT_TRUE(form.menuItem("key1").visible());
    EXPECT_FALSE(form.find("GroupBox8")->visible());
    EXPECT_FALSE(form.find("Edit91")->visible());
    EXPECT_EQ(f.models().MaxBasicButtons, 3);
    EXPECT_TRUE(form.radio("RadioButton19").checked());
}

// Changing the cable kind closes the link, and a later tick looks for the new kind. Applying the
// same kind, "2" or an empty value keeps the link open and the kind unchanged, while going back to
// 0 closes it again.
TEST(ModelTemplate, CableKindChangeClosesTheLinkAndARepeatKeepsIt) {
    ModelFixture f;
    f.attachVrdk();
    f.start();
    ASSERT_TRUE(f.window->link().Connected);
    EXPECT_EQ(f.form().panel("StatusPanel0").caption(), "USB: OK-Ostil");

    f.applyTemplate("ZemiCable=1\r\n");
    EXPECT_FALSE(f.window->link().Connected);
    f.window->Timer2Timer();  // no Zemi cable attached
    EXPECT_EQ(f.form().panel("StatusPanel0").caption(), "USB: no cable");

    f.attachZemi();
    f.window->Timer2Timer();
    // That cable gets its own status text, different from the one for VRDK.
    EXPECT_EQ(f.form().panel("StatusPanel0").caption(), "USB: OK-Ostil-S");
    for (const char* value : {"1", "2", ""}) {  // the same kind, or a value that changes nothing
        f.applyTemplate(std::string("ZemiCable=") + value + "\r\n");
        EXPECT_TRUE(f.window->link().Connected) << value;
        EXPECT_TRUE(f.window->link().UseZemiCable) << value;
    }
    f.applyTemplate("ZemiCable=0\r\n");
    EXPECT_FALSE(f.window->link().Connected);
}

// ---- Defaults ---------------------------------------------------------------------------

TEST(ModelDefaults, TemplateValuesOverrideTheBuiltInSetOneKeyAtATime) {
    // The template's [Defaults] keys are applied in file order over the built-in set, one key at a
    // time. Fields set before the call show which keys the built-in set covers.
    ModelFixture f;
    f.start();
    auto& form = f.form();
    form.radio("RadioButton2").setChecked(true);
    form.radio("RadioButton21").setChecked(true);
    form.radio("RadioButton25").setChecked(true);
    form.edit("Edit1").setText("1234");
    form.edit("Edit12").setText("09");
    form.checkBox("CheckBox13").setChecked(true);
    form.checkBox("CheckBox14").setChecked(true);
    form.edit("Edit53").setText("0000");
    // A click rule sees the keys read before its own, not those after.
    std::vector<std::string> seenByRule;
    // The rule records Edit7 and Edit12 when RadioButton28 is set. "03/09" shows ET7 already
    // applied and ET12 still holding its earlier value.
    form.setClickRule("RadioButton28", [&](form::Control&) {
        seenByRule.push_back(form.edit("Edit7").text() + "/" + form.edit("Edit12").text());
    });
    // RB1 and RB2 are both "0", so that group stays as it was. CKB1=yes leaves CheckBox1
    // unchecked, since only "1" checks. RB9 and RB11 are both "1" in one group, and the group ends
    // on RB11.
    f.writeTemplate("", crlf({"RB1=0", "RB2=0", "CKB1=yes", "RB34=1", "RB9=1", "RB11=1", "ET7=03", "RB28=1", "ET12=04",
                              "ET8=12", "CB17=5"}));
    f.window->applyModelDefaults();

    EXPECT_TRUE(form.radio("RadioButton2").checked());  // both keys "0": the group stays
    EXPECT_FALSE(form.checkBox("CheckBox1").checked());
    EXPECT_TRUE(form.radio("RadioButton34").checked());
    EXPECT_TRUE(form.radio("RadioButton11").checked());  // the last "1" of a group wins
    EXPECT_EQ(seenByRule, std::vector<std::string>{"03/09"});
    EXPECT_EQ(form.edit("Edit12").text(), "04");
    EXPECT_EQ(form.edit("Edit8").text(), "12");
    // A CB key sets the combo box's item index.
    EXPECT_EQ(form.combo("ComboBox17").itemIndex(), 5);
    // Keys the template lacks take the built-in values.
    EXPECT_EQ(form.edit("Edit1").text(), "7316");
    EXPECT_EQ(form.edit("Edit13").text(), "81");
    EXPECT_EQ(form.edit("Edit63").text(), "00");
    // RadioButton21 and RadioButton25 keep the states set before the call, while CheckBox13,
    // CheckBox14 and Edit53 are reset; without a template, the next test shows the reverse.
    EXPECT_TRUE(form.radio("RadioButton21").checked());
    EXPECT_TRUE(form.radio("RadioButton25").checked());
    EXPECT_FALSE(form.checkBox("CheckBox13").checked());
    EXPECT_EQ(form.edit("Edit53").text(), "1001");
    EXPECT_FALSE(form.checkBox("CheckBox14").checked());
    EXPECT_EQ(f.newLogLines(), std::vector<std::string>{"Defaults: " + f.templatePath()});
    EXPECT_TRUE(f.ui.messages.empty());
}

// With no template file, the built-in set alone applies: RadioButton20 and RadioButton22 are
// checked and Edit1, Edit70 and Edit100 are reset. CheckBox13, CheckBox14 and Edit53 keep their
// earlier values. The log adds a line naming the basic set, and no message is shown.
TEST(ModelDefaults, WithoutTemplateTheBuiltInSetLeavesTheCodeRelayAlone) {
    ModelFixture f;
    f.start();
    auto& form = f.form();
    form.radio("RadioButton21").setChecked(true);
    form.radio("RadioButton25").setChecked(true);
    form.edit("Edit1").setText("1234");
    form.edit("Edit70").setText("12");
    form.edit("Edit100").setText("123");
    form.checkBox("CheckBox13").setChecked(true);
    form.checkBox("CheckBox14").setChecked(true);
    form.edit("Edit53").setText("0000");
    std::remove(f.templatePath().c_str());
    f.window->applyModelDefaults();

    EXPECT_TRUE(form.radio("RadioButton20").checked());
    EXPECT_TRUE(form.radio("RadioButton22").checked());
    EXPECT_EQ(form.edit("Edit1").text(), "7316");
    EXPECT_EQ(form.edit("Edit70").text(), "00");
    EXPECT_EQ(form.edit("Edit100").text(), "");
    EXPECT_TRUE(form.checkBox("CheckBox13").checked());
    EXPECT_TRUE(form.checkBox("CheckBox14").checked());
    EXPECT_EQ(form.edit("Edit53").text(), "0000");
    EXPECT_EQ(f.newLogLines(),
              (std::vector<std::string>{"Defaults: " + f.templatePath(), "Defaults: BASIC - no file"}));
    EXPECT_TRUE(f.ui.messages.empty());
}

// CB17=abc fails as an integer and gives one message. ET52, read before it, is applied; ET54,
// after it, is not, so Edit54 keeps 9.
TEST(ModelDefaults, ListValueThatIsNoIntegerStopsWhereItStands) {
    ModelFixture f;
    f.start();
    f.form().edit("Edit54").setText("9");
    f.writeTemplate("", crlf({"ET52=7", "CB17=abc", "ET54=3"}));
    f.window->applyModelDefaults();
    EXPECT_EQ(f.messages(), std::vector<std::string>{"'abc' is not a valid integer value"});
    EXPECT_EQ(f.form().edit("Edit52").text(), "7");
    EXPECT_EQ(f.form().edit("Edit54").text(), "9");
}

// ---- Model list and picture -------------------------------------------------------------

TEST(ModelBox, StartUpShowsTheModelThenAppliesDefaultsAndTemplate) {
    ModelFixture f;
    f.window->Forw({});
    std::vector<std::string> modelLines;
    for (const std::string& l : f.newLogLines())
        for (const char* prefix : {"Language file:", "Model of", "Picture file:", "Template file:", "Defaults:", "Buttons:"})
            if (l.rfind(prefix, 0) == 0) modelLines.push_back(l);
    EXPECT_EQ(modelLines, (std::vector<std::string>{
                              "Language file: " + f.folder.file("English.lng"),
                              "Model of DoorPhone: Ostil S",
                              "Picture file: " + f.folder.file("ostil_s.jpg"),
                              "Template file: " + f.templatePath(),
                              "Buttons: 99",
                              "Defaults: " + f.templatePath(),
                              "Template file: " + f.templatePath(),
                              "Buttons: 99",
                          }));
    // Five models are in the list, and the first model's picture is shown.
    EXPECT_EQ(f.form().combo("ComboBox16").items().size(), 5u);
    EXPECT_EQ(f.form().image("Image3").picture(), f.folder.file("ostil_s.jpg"));

    // Picking a language selects the first model again.
    f.form().userSelect("ComboBox16", 4);
    EXPECT_EQ(f.form().combo("ComboBox16").text(), "Zemi Ostil low cost");
    f.window->Language1Click();
    f.window->LanguageEntryClick(0);
    EXPECT_EQ(f.form().combo("ComboBox16").text(), "Ostil S");
    EXPECT_EQ(f.form().image("Image3").picture(), f.folder.file("ostil_s.jpg"));
}

TEST(ModelBox, PickingAModelLogsShowsItsPictureAndAppliesItsTemplateButKeepsTheValues) {
    ModelFixture f;
    f.start();
    auto& form = f.form();
    form.edit("Edit1").setText("1234");
    // Selecting entry 1 logs the model, its picture and its template in that order, and it applies
    // that template, which gives LabelKind "3". Edit1 keeps the typed 1234 instead of the built-in
    // 7316, so a pick does not apply defaults.
    form.userSelect("ComboBox16", 1);
    const auto lines = f.newLogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Model of DoorPhone: Ostil R");
    EXPECT_EQ(lines[1], "Picture file: " + f.folder.file("ostil_r.jpg"));
    EXPECT_EQ(lines[2], "Template file: " + f.folder.file("ostil_r.ini"));
    EXPECT_EQ(form.image("Image3").picture(), f.folder.file("ostil_r.jpg"));
    EXPECT_EQ(f.models().LabelKind, "3");  // the shipped template of "Ostil R"
    EXPECT_EQ(form.edit("Edit1").text(), "1234");

    // A model without its picture shows the blank one.
    std::remove(f.folder.file("ostil_4070.jpg").c_str());
    form.userSelect("ComboBox16", 2);
    EXPECT_EQ(form.image("Image3").picture(), f.folder.file("blank.jpg"));
    EXPECT_EQ(f.newLogLines()[1], "Picture file: " + f.folder.file("blank.jpg"));
}

}  // namespace
}  // namespace ostil::mainwindow
