/*
 * Tests IniFile's reading and writing of profile-style files, and the Windows-1250 and UTF-8
 * conversion it relies on. Lookups ignore letter case in sections and keys, trim values, strip
 * quotes and fall back to a default for missing or unparseable entries. Writes replace a key where
 * it stands, insert new keys at the end of their section and new sections at the file's end, and
 * keep comments, CRLF line ends and a UTF-8 byte order mark. Files above the size limit, and files
 * that are not ordinary files, read as missing and are never overwritten.
 */
#include "platform/ini_file.h"

#include "platform/codepage.h"
#include "platform/outside_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace ostil {
namespace {

// Reads in binary mode so that CRLF ends and single-byte code page bytes compare exactly.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode writes the bytes exactly as given, keeping every "\r\n".
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(IniFile, ReadsWithProfileSemantics) {
    TempDir dir;
    const std::string path = dir.file("a.ini");
    spit(path,
         "[Setup]\r\n"
         "USB=1\r\n"
         "  Lang =  English.lng  \r\n"
         "Quoted=\"  two blanks\"\r\n"
         "Single='x'\r\n"
         "Empty=\r\n"
         "Hex=0x1F\r\n"
         "Neg=-7\r\n"
         "Junk=12abc\r\n"
         "; comment=1\r\n"
         "[Other]\r\n"
         "USB=5\r\n"
         "Czech=\xE8\x9A\r\n");
    IniFile ini(path);
    struct Case { const char* section; const char* key; const char* expected; };
    const Case cases[] = {
        {"Setup", "USB", "1"},           {"setup", "usb", "1"},
        {"SETUP", "lang", "English.lng"}, {"Setup", "Quoted", "  two blanks"},
        {"Setup", "Single", "x"},        {"Setup", "Empty", ""},
        {"Setup", "Missing", "dflt"},    {"Nowhere", "USB", "dflt"},
        {"Setup", "; comment", "dflt"},  {"Other", "USB", "5"},
        {"Other", "Czech", "\xC4\x8D\xC5\xA1"},  // "čš" read from Windows-1250
    };
    // Each lookup passes "dflt", so a key that reads as missing can be told apart from one whose
    // value is empty, such as Empty.
    for (const Case& c : cases) EXPECT_EQ(ini.readString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;

    // readInteger accepts a 0x prefix (0x1F gives 31) and a minus sign, and returns the default
    // when characters follow the number ("12abc") or the value is empty.
    EXPECT_EQ(ini.readInteger("Setup", "USB", 9), 1);
    EXPECT_EQ(ini.readInteger("Setup", "Hex", 9), 31);
    EXPECT_EQ(ini.readInteger("Setup", "Neg", 9), -7);
    EXPECT_EQ(ini.readInteger("Setup", "Junk", 9), 9);
    EXPECT_EQ(ini.readInteger("Setup", "Empty", 9), 9);
    EXPECT_EQ(ini.readInteger("Setup", "Missing", 9), 9);
    // A file that does not exist reads every key as the default.
    EXPECT_EQ(IniFile(dir.file("none.ini")).readString("Setup", "USB", "d"), "d");
}

TEST(IniFile, WritingKeepsEverythingElse) {
    TempDir dir;
    const std::string path = dir.file("b.ini");
    spit(path, "; header comment\r\n[Setup]\r\nUSB=1\r\nlang=Cesky.lng\r\n\r\n[PATH]\r\nFIRM=/x/y.hex\r\n");
    IniFile ini(path);
    // The "lang" line stays where it was but takes the new key spelling "Lang"; LOGFILE goes after
    // the section's last key, before the blank line; section New is added at the end after a blank
    // line, and since the file has no UTF-8 mark its value is stored in the single-byte code page
    // and read back as the same UTF-8.
    ASSERT_TRUE(ini.writeString("SETUP", "Lang", "English.lng"));
    ASSERT_TRUE(ini.writeInteger("Setup", "LOGFILE", 1));
    ASSERT_TRUE(ini.writeString("New", "K", "\xC5\xBE"));  // "ž"
    EXPECT_EQ(slurp(path),
              "; header comment\r\n[Setup]\r\nUSB=1\r\nLang=English.lng\r\nLOGFILE=1\r\n\r\n[PATH]\r\nFIRM=/x/y.hex\r\n"
              "\r\n[New]\r\nK=\x9E\r\n");
    EXPECT_EQ(ini.readString("path", "firm", ""), "/x/y.hex");
    EXPECT_EQ(ini.readString("New", "K", ""), "\xC5\xBE");
}

TEST(IniFile, WritingCreatesTheFile) {
    TempDir dir;
    IniFile ini(dir.file("c.ini"));
    // exists() follows the file on disk: false until the first write creates it with CRLF lines.
    EXPECT_FALSE(ini.exists());
    ASSERT_TRUE(ini.writeString("Info", "A", "OK"));
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(slurp(ini.path()), "[Info]\r\nA=OK\r\n");
    // The write fails and returns false when the folder that should hold the file does not exist.
    EXPECT_FALSE(IniFile(dir.file("no/such/dir.ini")).writeString("A", "B", "C"));
}

TEST(IniFile, AFileThatCannotBeReadIsNeitherWaitedForNorReplaced) {
    TempDir dir;
    // Far larger than any INI file: read as missing, and not overwritten by a write.
    const std::string huge = "[Setup]\r\nLang=Cesky.lng\r\n" + std::string(kTextFileLimit, ';');
    spit(dir.file("huge.ini"), huge);
    IniFile big(dir.file("huge.ini"));
    EXPECT_EQ(big.readString("Setup", "Lang", "none"), "none");
    EXPECT_NE(big.lastError().find("larger than"), std::string::npos) << big.lastError();
    // The write is refused and the bytes stay unchanged, so a file that was read as missing is
    // never replaced by the few keys written.
    EXPECT_FALSE(big.writeString("Setup", "Lang", "English.lng"));
    EXPECT_EQ(slurp(dir.file("huge.ini")), huge);
    // Nobody writes to the pipe: it reads as missing at once and is not replaced.
    ASSERT_EQ(::mkfifo(dir.file("pipe.ini").c_str(), 0600), 0);
    IniFile pipe(dir.file("pipe.ini"));
    EXPECT_EQ(pipe.readString("Setup", "Lang", "none"), "none");
    EXPECT_FALSE(pipe.writeString("Setup", "Lang", "English.lng"));
    EXPECT_NE(pipe.lastError().find("Not an ordinary file"), std::string::npos) << pipe.lastError();
}

TEST(Codepage, RoundTripsTheCzechLetters) {
    const std::string czech = "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBEluou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88";  // Příliš žluoučký kůň
    std::string bytes = utf8ToCp1250(czech);
    // cp1250Length gives the converted byte count without doing the conversion.
    EXPECT_EQ(bytes.size(), cp1250Length(czech));
    EXPECT_EQ(cp1250ToUtf8(bytes), czech);
    // A character with no Windows-1250 form becomes '?'; the space between passes through
    // unchanged.
    EXPECT_EQ(utf8ToCp1250("\xE2\x82\xAC \xE6\x97\xA5"), "\x80 ?");  // euro sign exists, a CJK letter does not
}

TEST(IniFile, AUtf8FileStaysUtf8WhenWritten) {
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    // kUtf8Bom at the start marks the file as UTF-8: values are read without conversion and
    // written back as UTF-8, with the mark kept.
    spit(path, std::string(kUtf8Bom) + "[Setup]\r\nLang=Čeština.lng\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("Setup", "Lang", ""), "Čeština.lng");
    ASSERT_TRUE(ini.writeString("Setup", "Lang", "Šumava.lng"));
    EXPECT_EQ(slurp(path), std::string(kUtf8Bom) + "[Setup]\r\nLang=Šumava.lng\r\n");
}

}  // namespace
}  // namespace ostil
