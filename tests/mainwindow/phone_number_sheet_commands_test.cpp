// File > Import / Export phone numbers in the window started as OstilSet starts.
#include "document/phone_number_sheet_commands.h"

#include "params/button_fields.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

namespace ostil {
namespace {

using document::kExportNumbersItem;
using document::kImportNumbersItem;

// Forw({}) puts the window into its started state before any test reads a field, and first and
// second return the text of a button's two number fields.
struct Started : MainWindowFixture {
    Started() { window->Forw({}); }
    form::Form& form() { return window->form(); }
    std::string first(int b) { return form().edit(params::firstNumberField(b)).text(); }
    std::string second(int b) { return form().edit(params::secondNumberField(b)).text(); }
};

// Builds a CSV with a header row and one row for each button from 1 to 99, ending every line with
// CRLF. Every row except the chosen one gets two empty cells.
std::string sheetWith(int button, const std::string& cells) {
    std::string out = "button,first,second\r\n";
    for (int b = 1; b <= 99; ++b) out += std::to_string(b) + "," + (b == button ? cells : ",") + "\r\n";
    return out;
}

TEST(NumberSheetCommands, ImportTakesTheTableWholeAndMarksTheDocumentModified) {
    Started f;
    f.form().edit(params::firstNumberField(40)).setText("999");
    f.write("in.csv", sheetWith(12, "\"+420\",\"p 12-34\""));
    f.ui.openChoice = f.folder.file("in.csv");
    f.form().userClick(kImportNumbersItem);
    // The header takes row 1, so button 12 is reported as row 13. The bad cell rejects the whole
    // table, leaving button 40's 999 in place and the document unmodified.
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].text.find("row 13, column first: \"+420\": \"+\" is not a dial character"), std::string::npos);
    EXPECT_EQ(f.first(40), "999");
    EXPECT_FALSE(f.window->modified());

    // A valid table replaces every field, so button 40 is cleared, and the second cell is stored
    // as P1234.
    f.write("in.csv", sheetWith(12, "0601,\"p 12-34\""));
    f.form().userClick(kImportNumbersItem);
    EXPECT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.first(12), "0601");
    EXPECT_EQ(f.second(12), "P1234");
    EXPECT_EQ(f.first(40), "");
    EXPECT_TRUE(f.window->modified());
}

TEST(NumberSheetCommands, ExportWritesTheFieldsAndAsksBeforeReplacing) {
    Started f;
    f.form().edit(params::secondNumberField(99)).setText("*12#");
    // The chosen name has no extension, and the file is read back as out.csv.
    f.ui.saveChoice = f.folder.file("out");
    f.form().userClick(kExportNumbersItem);
    EXPECT_EQ(f.read("out.csv"), sheetWith(99, ",*12#"));
    EXPECT_TRUE(f.ui.questions.empty());

    // A file of that name: No (the default) offers the dialog again, then a cancel ends it.
    f.ui.saveChoices = {f.folder.file("out.csv"), std::nullopt};
    // Clearing the field means a second export would produce different content, so an unchanged
    // file shows that nothing was written.
    f.form().edit(params::secondNumberField(99)).setText("");
    f.form().userClick(kExportNumbersItem);
    ASSERT_EQ(f.ui.questions.size(), 1u);
    EXPECT_EQ(f.ui.questions[0].defaultButton, form::Answer::No);
    EXPECT_EQ(f.read("out.csv"), sheetWith(99, ",*12#"));
}

}  // namespace
}  // namespace ostil
