/*
 * Checks the language files shipped in the source tree's data folder. They must be single-byte
 * text with CR LF line ends, and both must carry every keyed door-phone text. English must match
 * the built-in texts in which ones are empty, and most of the Czech texts must differ from them.
 * Loading either through TLanguageTable must give UTF-8 text and the same five models.
 */
#include "lang/door_phone_texts.h"
#include "lang/language_table.h"
#include "lang/model_table.h"
#include "platform/ini_file.h"

#include "support/text_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace ostil::lang {
namespace {

using namespace doorphone;

// Paths are built from the OSTIL_SOURCE_DIR macro, so the test reads the files in the source tree,
// not copies.
const std::string kEnglish = std::string(OSTIL_SOURCE_DIR) + "/data/English.lng";
const std::string kCzech = std::string(OSTIL_SOURCE_DIR) + "/data/Cesky.lng";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedLanguageFiles, AreSingleByteWithCrLfLineEnds) {
    for (const std::string& path : {kEnglish, kCzech}) {
        SCOPED_TRACE(path);
        const std::string bytes = slurp(path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(everyLineEndsWithCrLf(bytes));
        // No UTF-8 lead byte followed by a continuation byte of a Czech letter ("ř" is C5 99).
        EXPECT_EQ(bytes.find("\xC5\x99"), std::string::npos);
    }
}

TEST(ShippedLanguageFiles, CarryEveryDoorPhoneKey) {
    const IniFile english(kEnglish), czech(kCzech);
    int keys = 0, translated = 0;
    for (const LanguageText& e : doorPhoneTexts()) {
        // Entries with no section are not read from language files and are skipped.
        if (e.section.empty()) continue;
        const std::string key = std::to_string(e.key);
        EXPECT_TRUE(english.hasKey(e.section, key)) << "English.lng lacks " << e.section << " " << key;
        EXPECT_TRUE(czech.hasKey(e.section, key)) << "Cesky.lng lacks " << e.section << " " << key;
        // Model, picture and template keys are checked only for presence; their values are names
        // and file names.
        if (e.section == kModelSection || e.section == kPictureSection || e.section == kTemplateSection) continue;
        // English.lng is the built-in English, spelled correctly and with menu mnemonics.
        EXPECT_EQ(english.readString(e.section, key, "?").empty(), e.builtIn.empty()) << e.section << " " << key;
        ++keys;
        if (czech.readString(e.section, key, "") != e.builtIn) ++translated;
    }
    // Names, file names and addresses stay the same in both languages; the rest is translated.
    EXPECT_GT(translated, keys * 85 / 100) << translated << " of " << keys;
}

TEST(ShippedLanguageFiles, ReadThroughTheTableInUtf8WithTheirModels) {
    TLanguageTable table(doorPhoneTexts());
    table.load(kCzech);
    EXPECT_EQ(table.text("Tree", 3), "Klávesnice");
    EXPECT_EQ(table.text("Page3", 12), " Přímá volba čísel (jako na telefonu)");
    EXPECT_EQ(table.text("Page4", 6), "");

    for (const std::string& path : {kEnglish, kCzech}) {
        table.load(path);
        // File names from the model sections are joined to the folder given, so the first template
        // is /opt/ostil/ostil_s.ini.
        const ModelTable models = readModelTable(table, "/opt/ostil/");
        EXPECT_EQ(models.listItems(),
                  (std::vector<std::string>{"Ostil S", "Ostil R", "Ostil 4070", "Ostil Zemi", "Zemi Ostil low cost"}));
        EXPECT_EQ(models.templates[0], "/opt/ostil/ostil_s.ini");
        EXPECT_EQ(models.pictures[30], "/opt/ostil/blank.jpg");
    }
}

}  // namespace
}  // namespace ostil::lang
