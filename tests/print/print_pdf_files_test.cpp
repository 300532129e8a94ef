// print_pdf as a script runs it: every input through the window's refusals, every
// output through the safe save. Each case: what goes in, the exit status, the one
// line on standard error, and what became of OUT.
#include "support/program_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>

namespace ostil {
namespace {

// Each test gets a fresh fixture and so a fresh temporary folder. It holds a file of every kind
// the cases need: old.pdf with known contents, settings files made by ostilctl, label files,
// seeded noise, an empty file, folders, fifos and a link to /dev/zero.
class PrintPdf : public ::testing::Test {
protected:
    PrintPdf() {
        ::chmod(folder.path().c_str(), 0700);
        put("old.pdf", kOldPdf);
        // If ostilctl fails here, the failure is reported at this point, ahead of the cases that
        // read good.BVS or good.KDI.
        EXPECT_EQ(run({builtProgram("ostilctl"), {"new", "good.BVS"}}).status, 0);
        EXPECT_EQ(run({builtProgram("ostilctl"), {"keypad", "new", "good.KDI"}}).status, 0);
        put("names.BVL", "[N]\n1=Novak\n2=Svoboda\n");
        put("panels.IDL", "[N]\n1=Flat 1\n[R]\n1=1\n");
        // The fixed seed gives the same 3000 bytes on every run, and the cast to char keeps each
        // generated value's low byte.
        std::mt19937 random(25);
        std::string noise(3000, '\0');
        for (char& c : noise) c = static_cast<char>(random());
        put("random.BVS", noise);
        put("random.BVL", noise);
        put("random.KDI", noise);
        put("empty.BVS", "");
        ::mkdir(folder.file("folder.BVS").c_str(), 0755);
        ::mkfifo(folder.file("fifo.BVS").c_str(), 0644);
        ::mkfifo(folder.file("fifo.pdf").c_str(), 0644);
        ::symlink("/dev/zero", folder.file("zero.BVS").c_str());
        ::mkdir(folder.file("folder.pdf").c_str(), 0755);
    }

    // At a few dozen bytes it is far below the 1000 bytes asked of a real printout, so an
    // untouched old.pdf cannot pass as a written one.
    static constexpr const char* kOldPdf = "%PDF-1.4 the earlier printout\n%%EOF\n";

    ProgramRun run(ProgramStart start) {
        // An empty program name stands for print_pdf, and every run starts in the fixture's
        // folder, so relative names in the arguments resolve there.
        start.program = start.program.empty() ? builtProgram("print_pdf") : start.program;
        start.folder = folder.path();
        // The offscreen Qt platform and a runtime folder inside the temporary folder let the
        // program run without a display.
        start.env = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + folder.path()};
        return runProgram(start);
    }
    ProgramRun printPdf(const std::vector<std::string>& args) { return run({"", args}); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before the next call.
    void put(const std::string& name, const std::string& bytes) { std::ofstream(folder.file(name), std::ios::binary) << bytes; }
    // A file that cannot be opened reads as an empty string.
    std::string contents(const std::string& name) {
        std::ifstream in(folder.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) { return ::access(folder.file(name).c_str(), F_OK) == 0; }
    // Files of the folder other than the ones the fixture made.
    int leftovers() {
        int n = 0;
        // Only these two names are checked, so 0 means neither a temporary beside old.pdf nor a
        // stray new.pdf remains.
        for (const auto& name : {"old.pdf.tmp", "new.pdf"}) n += exists(name);
        return n;
    }

    TempDir folder;
};

// Counts newline characters: one message line ending in a newline gives 1, and a line without one
// gives 0.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST_F(PrintPdf, WhatAWindowRefusesIsRefusedAndOutStaysAsItWas) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"settings", "old.pdf", "missing.BVS"}, 1, "missing.BVS"},
        {{"settings", "old.pdf", "folder.BVS"}, 1, "Not an ordinary file"},
        {{"settings", "old.pdf", "fifo.BVS"}, 1, "Not an ordinary file"},
        {{"settings", "old.pdf", "zero.BVS"}, 1, "Not an ordinary file"},
        {{"settings", "old.pdf", "random.BVS"}, 1, "random.BVS"},
        {{"settings", "old.pdf", "empty.BVS"}, 1, "empty.BVS"},
        {{"labels", "old.pdf", "random.BVL"}, 1, "it is not a button-label file"},
        {{"labels", "old.pdf", "missing.BVL"}, 1, "missing.BVL"},
        {{"labels", "old.pdf", "names.BVL", "--model", "3"}, 1, "prints four-panel labels (.IDL)"},
        {{"labels", "old.pdf", "panels.IDL", "--model", "0"}, 1, "prints button labels (.BVL)"},
        {{"labels", "old.pdf", "names.BVL", "--model", "0", "--one-button"}, 2, "--one-button is for models of label kind \"1\""},
        {{"labels", "old.pdf", "panels.IDL", "--one-button"}, 2, "--one-button is for button labels"},
        {{"keypad", "old.pdf", "random.KDI"}, 1, "random.KDI"},
        {{"keypad", "old.pdf", "good.BVS"}, 2, "is not a keypad settings file"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The joined arguments label the trace, so a failing case names its own command.
        for (const std::string& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        const ProgramRun r = printPdf(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        // Checked after every case, so each refusal must leave old.pdf exactly as it was.
        EXPECT_EQ(contents("old.pdf"), kOldPdf);
    }
}

// old.pdf is read-only for its write-protected case, and the check after the loop shows that none
// of the other refused outputs touched it either.
TEST_F(PrintPdf, AnOutputThatCannotBeSavedIsRefusedAtOnce) {
    ::chmod(folder.file("old.pdf").c_str(), 0444);
    const struct {
        std::string out;
        const char* says;
    } cases[] = {
        {"fifo.pdf", "not an ordinary file"},  // would wait for a reader for ever
        {"/dev/full", "not an ordinary file"},
        {"folder.pdf", "it is a folder"},
        {"missing/out.pdf", "does not exist"},
        {"old.pdf", "write-protected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        ProgramStart start;
        start.args = {"settings", c.out, "good.BVS"};
        start.limitSeconds = 20;
        const ProgramRun r = run(start);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
    }
    EXPECT_EQ(contents("old.pdf"), kOldPdf);
}

TEST_F(PrintPdf, AFullDiskKeepsTheEarlierPdfWhole) {
    ProgramStart start;
    start.args = {"settings", "old.pdf", "good.BVS"};
    start.fileSizeLimit = 8 * 1024;  // every write past 8 KiB fails, as on a full disk
    const ProgramRun r = run(start);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("old.pdf was not written"), std::string::npos) << r.err;
    EXPECT_EQ(contents("old.pdf"), kOldPdf);
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(PrintPdf, EachPrintoutReplacesOutWithAWholePdf) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"settings", "old.pdf", "good.BVS", "--day"},
             {"labels", "old.pdf", "names.BVL", "--model", "0"},
             {"labels", "old.pdf", "names.BVL", "--model", "4", "--one-button"},
             {"labels", "old.pdf", "panels.IDL"},
             {"keypad", "old.pdf", "good.KDI", "--lang", "English.lng"},
         }) {
        SCOPED_TRACE(args[0] + " " + args[2]);
        // Rewritten before each case, so every printout replaces the earlier printout rather than
        // the previous case's PDF.
        put("old.pdf", kOldPdf);
        const ProgramRun r = printPdf(args);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string pdf = contents("old.pdf");
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        EXPECT_GT(pdf.size(), 1000u);
        // Searching from 8 bytes before the end requires %%EOF among the file's last bytes while
        // still allowing a line ending after it.
        EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
    }
}

}  // namespace
}  // namespace ostil
