// Outside text reaches the terminal only through the one escape: file names and
// values from files with control characters (a name that retitles the terminal)
// come out as "\u001b", in ostilctl and print_pdf alike.
#include "support/ostilctl_runner.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace ostil {
namespace {

// An OSC sequence that sets the terminal's title, then a name.
const std::string kHostile = "\x1b]0;PWN\x07x";

std::string rawControls(const std::string& text) {
    std::string found;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n') || u == 0x7F) found += "\\x" + std::to_string(u) + " ";
    }
    return found;
}

TEST(TerminalEscape, NoMessageOrListingPassesARawControlByte) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("good.BVS")}).status, 0);
    const std::string good = ostilctl.contents("good.BVS");
    ostilctl.put(kHostile + ".BVS", good.substr(0, 1000));                  // damaged
    ostilctl.put(kHostile + ".HEX", ":10000000\x1b[2J\n");                  // damaged
    ostilctl.put(kHostile + ".KDI", "\x1b]0;PWN\x07");                      // damaged
    ostilctl.put(kHostile + ".bin", std::string(256, '\0'));                // no block
    const std::string name = ostilctl.path(kHostile);
    const std::vector<std::vector<std::string>> commands = {
        {"show", name + ".BVS"},
        {"diff", ostilctl.path("good.BVS"), name + ".BVS"},
        {"write", name + ".BVS", "--yes"},
        {"block", "encode", name + ".BVS", name + ".out"},
        {"block", "decode", name + ".bin", name + ".BVS"},
        {"firmware", name + ".HEX", "--check"},
        {"keypad", "show", name + ".KDI"},
        {"keypad", "write", name + ".KDI"},
        {"new", name + ".txt"},
        {"show", name + ".missing.BVS"},
        {"--lang", kHostile, "show", "a.BVS"},
        {"--folder", kHostile, "show", "a.BVS"},
        {"--model", kHostile, "show", "a.BVS"},
        {"frobnicate" + kHostile},
        {"show", "a.BVS", "--" + kHostile},
    };
    for (const auto& args : commands) {
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        const auto r = ostilctl(args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(rawControls(r.out + r.err), "") << r.err;
        EXPECT_NE((r.out + r.err).find("\\u001b"), std::string::npos) << r.err;
    }
}

TEST(TerminalEscape, PrintPdfEscapesNamesAndMessages) {
    TempDir folder;
    std::ofstream(folder.file(kHostile + ".BVS")) << "damaged";
    std::ofstream(folder.file(kHostile + ".BVL")) << "\x1b[2J";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"settings", "o.pdf", kHostile + ".BVS"},
             {"labels", "o.pdf", kHostile + ".BVL"},
             {"keypad", "o.pdf", kHostile + ".KDI"},
             {"settings", kHostile + "/o.pdf"},
             {"settings", "o.pdf", "--" + kHostile},
         }) {
        SCOPED_TRACE(args.back());
        const ProgramRun r = runProgram(builtProgram("print_pdf"), args, {"QT_QPA_PLATFORM=offscreen"}, folder.path());
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(rawControls(r.out + r.err), "") << r.err;
        EXPECT_NE(r.err.find("\\u001b"), std::string::npos) << r.err;
    }
}

// The other way, writing to a stream or with printf directly, is not used where
// outside text is printed: every line goes through say/tell (ostilctl),
// printTerminalText (the reader, print_pdf) or jsonString (JSON). Only the progress
// lines, which are ours alone, draw with "\r" and their own cursor controls.
TEST(TerminalEscape, SourcesPrintOnlyThroughTheEscape) {
    const std::string root = OSTIL_SOURCE_DIR;
    std::vector<std::string> files = {root + "/tools/print_pdf.cpp"};
    for (const std::string folder : {"/src/cli", "/apps"})
        for (const auto& entry : std::filesystem::directory_iterator(root + folder))
            if (entry.path().extension() == ".cpp") files.push_back(entry.path().string());
    const std::regex direct(R"((\b(err|out|cerr|cout)\s*<<)|\b(f?printf|f?puts)\s*\()");
    const std::regex allowed(R"(jsonString\(|<< kLineUp|<< kClearLine|<< "\\r"|<< "\\n"|<< "\{"|<< '\\n')");
    int checked = 0;
    for (const std::string& file : files) {
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!std::regex_search(line, direct)) continue;
            ++checked;
            EXPECT_TRUE(std::regex_search(line, allowed)) << file << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(checked, 0);  // the pattern still finds the JSON lines
}

}  // namespace
}  // namespace ostil
