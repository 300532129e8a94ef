// Klavin's unsaved changes: New, Open and closing ask before they throw edits away,
// and a Save as that writes nothing keeps the window and its values.
#include "keypad/keypad_file.h"
#include "params/parameter_access.h"
#include "support/keypad_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostil::keypad {
namespace {

using form::Answer;

// Each case starts a fresh rig and edits Edit3 so the window counts as modified. It then gives one
// answer to the save question that New, Open or End raises. keepsEdit says whether Edit3 still
// reads 4711 afterwards. With Yes, the save-as dialog gets no file choice, so nothing is written
// and the edit stays.
TEST(KeypadUnsavedChanges, NewOpenAndCloseAskFirst) {
    struct Case {
        const char* command;
        std::vector<Answer> answers;
        bool keepsEdit;
    };
    const Case cases[] = {
        {"Novy1", {Answer::Cancel}, true},
        {"Novy1", {Answer::No}, false},
        {"Novy1", {Answer::Yes}, true},  // Save as cancelled: nothing is lost
        {"Otevrit1", {Answer::Cancel}, true},
        {"Konec1", {Answer::Cancel}, true},
        {"Konec1", {Answer::Yes}, true},
    };
    for (const Case& c : cases) {
        // The trace names the command and the numeric value of its first answer, which tells the
        // six cases apart when one fails.
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(static_cast<int>(c.answers[0])));
        KeypadRig rig;
        auto& w = rig.start();
        EXPECT_FALSE(w.modified());
        w.form().userEdited("Edit3", "4711");
        ASSERT_TRUE(w.modified());
        rig.ui.answers = c.answers;
        rig.click(c.command);
        // End only asks the host to close. The test checks that request, then calls FormClose
        // itself, which must return false while the edits are unsaved.
        if (std::string(c.command) == "Konec1") {
            ASSERT_TRUE(rig.host.closeRequested());
            EXPECT_FALSE(w.FormClose());  // the real window keeps itself open
        }
        ASSERT_EQ(rig.ui.questions.size(), 1u);
        EXPECT_EQ(rig.ui.questions[0].caption, "Uložit soubor");
        EXPECT_EQ(rig.ui.questions[0].defaultButton, Answer::Yes);
        // No case gets as far as the Open file dialog; Cancel stops Open at the question.
        EXPECT_EQ(rig.ui.openDialogs, 0);
        EXPECT_EQ(w.form().edit("Edit3").text(), c.keepsEdit ? "4711" : "");
    }
}

// A fresh window asks nothing on New. A checkbox click marks it modified, and Save writes
// codes.KDI and clears the mark, so the following Open goes straight to its dialog without a
// question.
TEST(KeypadUnsavedChanges, NothingToSaveAsksNothingAndASaveClearsTheMark) {
    KeypadRig rig;
    auto& w = rig.start();
    rig.click("Novy1");
    EXPECT_TRUE(rig.ui.questions.empty());
    w.form().userClick("CheckBox3");
    ASSERT_TRUE(w.modified());
    rig.ui.saveChoice = rig.folder.file("codes.KDI");
    rig.click("Ulozit1");
    EXPECT_TRUE(std::filesystem::exists(rig.folder.file("codes.KDI")));
    EXPECT_FALSE(w.modified());
    rig.ui.openChoice = rig.folder.file("codes.KDI");
    rig.click("Otevrit1");
    EXPECT_TRUE(rig.ui.questions.empty());
    EXPECT_EQ(rig.ui.openDialogs, 1);
}

}  // namespace
}  // namespace ostil::keypad
