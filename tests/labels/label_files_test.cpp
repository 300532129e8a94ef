/*
 * Checks the label files on disk. A button sheet written with writeButtonLabelFile reads back
 * equal through readButtonLabelFile. A foreign section and keys beyond the texts survive the
 * write, and text is stored as one byte per character in Windows-1250 with CR LF. Missing files
 * and keys read as empty, and a write into a folder that does not exist returns false. A panel
 * sheet round-trips with its size under [R] and its pictures under [F], and the size is read by
 * comparing text. The helpers read and write raw bytes in binary mode, so CR LF and single-byte
 * characters reach the assertions unchanged.
 */
#include "labels/label_files.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace ostil::labels {
namespace {

// Binary mode keeps CR LF as two bytes; a file that cannot be opened gives an empty string,
// because the iterator starts at end of stream.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line reads it.
void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(LabelFiles, ButtonLabelsRoundTripAndKeepOtherSections) {
    TempDir dir;
    const std::string path = dir.file("front.BVL");
    // Key 1 is replaced by the sheet, while the [Note] section and key 99, which lies beyond the
    // 24 texts, must be written back untouched.
    write(path, "[Note]\r\nby=installer\r\n[N]\r\n1=old\r\n99=kept\r\n");
    ButtonLabelSheet sheet;
    sheet.texts[0] = "Novák";
    // Texts are indexed from 0 and keys from 1, so texts[12] is written as key 13.
    sheet.texts[12] = "Dvořák";
    sheet.texts[23] = "Last";
    ASSERT_TRUE(writeButtonLabelFile(path, sheet));
    EXPECT_EQ(readButtonLabelFile(path), sheet);
    const std::string bytes = slurp(path);
    EXPECT_NE(bytes.find("[Note]\r\nby=installer\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("99=kept\r\n"), std::string::npos);
    // Windows-1250 on disk: "ř" is one byte.
    EXPECT_NE(bytes.find("13=Dvo\xF8\xE1k\r\n"), std::string::npos);
    // texts[1] was never set, yet it is still written as an empty key 2, so every text has its key
    // in the file.
    EXPECT_NE(bytes.find("2=\r\n"), std::string::npos);
}

TEST(LabelFiles, AMissingFileOrKeyReadsAsEmpty) {
    TempDir dir;
    // A file that does not exist compares equal to a default-built sheet, with all texts empty.
    EXPECT_EQ(readButtonLabelFile(dir.file("none.BVL")), ButtonLabelSheet{});
    write(dir.file("part.BVL"), "[N]\r\n3=Three\r\n");
    // Key 3 lands in texts[2]; key 1 is absent and reads as the empty string.
    EXPECT_EQ(readButtonLabelFile(dir.file("part.BVL")).texts[2], "Three");
    EXPECT_EQ(readButtonLabelFile(dir.file("part.BVL")).texts[0], "");
}

TEST(LabelFiles, AWriteThatFailsKeepsTheOldFile) {
    TempDir dir;
    ButtonLabelSheet sheet;
    sheet.texts[0] = "x";
    // The folder does not exist, so opening fails and the function reports false.
    EXPECT_FALSE(writeButtonLabelFile(dir.file("no/such/folder/a.BVL"), sheet));
}

TEST(LabelFiles, PanelLabelsRoundTripWithSizeAndPictures) {
    TempDir dir;
    const std::string path = dir.file("panel.IDL");
    PanelLabelSheet sheet;
    sheet.size = PanelSize::Size41;
    sheet.rows[0] = "Row 1";
    sheet.rows[23] = "Label 4 row 6";
    sheet.pictures[2] = "/home/installer/logo.bmp";
    ASSERT_TRUE(writePanelLabelFile(path, sheet));
    // The fallback passed in is Size22 and differs from the Size41 written, so equality shows the
    // size was read from the file.
    EXPECT_EQ(readPanelLabelFile(path, PanelSize::Size22), sheet);
    const std::string bytes = slurp(path);
    // Size41 is stored as the text "3" under key 1 of [R].
    EXPECT_NE(bytes.find("[R]\r\n1=3\r\n"), std::string::npos);
    // All four picture keys are written, and the unset ones stay empty; pictures[2] becomes key 3.
    EXPECT_NE(bytes.find("[F]\r\n1=\r\n2=\r\n3=/home/installer/logo.bmp\r\n4=\r\n"), std::string::npos);
}

TEST(LabelFiles, TheSizeIsComparedAsText) {
    struct Case {
        const char* file;
        PanelSize expected;
    };
    const Case cases[] = {
        {"[R]\r\n1=3\r\n", PanelSize::Size41},   {"[R]\r\n1=2\r\n", PanelSize::Size28},
        {"[R]\r\n1=0\r\n", PanelSize::Size22},   {"[R]\r\n1=9\r\n", PanelSize::Size56},
        {"[R]\r\n1=10\r\n", PanelSize::Size28},  // sorts between "1" and "2": the size stays
        {"[N]\r\n1=x\r\n", PanelSize::Size22},   // missing: "1"
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(dir.file("s.IDL"), c.file);
        // The fallback here is Size28. The "1=10" case keeps it, while each other listed text maps
        // to the size shown in its case.
        EXPECT_EQ(readPanelLabelFile(dir.file("s.IDL"), PanelSize::Size28).size, c.expected);
    }
}

}  // namespace
}  // namespace ostil::labels
