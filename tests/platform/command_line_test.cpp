// The one command-line reader, as the four programs are started from a shell, and
// the bash completion the build makes from ostilctl's description.
#include "cli/cli_command_line.h"
#include "platform/command_line.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace ostil {
namespace {

// Counts newline characters only, so one newline-ended line counts 1; the error check below relies
// on this to demand exactly one ended line.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Runs each built program as a child process in a fresh temporary folder. It checks the exit
// status together with a help or version fragment on standard output for status 0, or a single
// error line on standard error for status 2.
TEST(ArgumentReader, TheFourProgramsReadTheirArgumentsAlike) {
    TempDir folder;
    // Qt asks for a private runtime folder once print_pdf has started it.
    ::chmod(folder.path().c_str(), 0700);
    // Passed into each child's environment so the Qt programs use the 0700 folder made above
    // rather than the caller's runtime folder.
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder.path();
    // `says` is matched as a substring, so a row may give only part of a message, as in the
    // "Klingon.lng\" in " row whose folder part is left open.
    const struct {
        const char* program;
        std::vector<std::string> args;
        int status;
        const char* says;  // in the help on standard output (0) or the one error line (2)
    } cases[] = {
        {"OstilSet", {"--help"}, 0, "Usage: OstilSet [options] [SETTINGS.BVS | LABELS.BVL | LABELS.IDL]"},
        {"OstilSet", {"--version"}, 0, "OstilSet "},
        {"OstilSet", {"-v"}, 2, "unknown option -v"},
        {"OstilSet", {"--simulate=dect"}, 2, "--simulate takes vrdk or zemi, not \"dect\""},
        {"OstilSet", {"--simulate", "a.BVS", "--log"}, 2, "unknown option --log"},
        {"Klavin", {"--help"}, 0, "Usage: Klavin [options] [SETTINGS.KDI]"},
        {"Klavin", {"--version"}, 0, "Klavin "},
        {"Klavin", {"--simulate=x"}, 2, "--simulate takes no value"},
        {"ostilctl", {"--help"}, 0, "keypad show FILE.KDI [--json]"},
        {"ostilctl", {"block", "--help"}, 0, "block decode IN.bin FILE.BVS"},
        {"ostilctl", {"keypad", "--help"}, 0, "keypad diff A.KDI B.KDI"},
        {"ostilctl", {"keypad", "show", "--help"}, 0, "Usage: ostilctl [options] keypad show FILE.KDI [--json]"},
        {"ostilctl", {"show", "x.BVS", "--version"}, 0, "ostilctl "},
        {"ostilctl", {"--folder"}, 2, "--folder needs a value (--folder DIR)"},
        {"ostilctl", {"--folder", "/nonexistent", "new", "x.BVS"}, 2, "--folder: the folder \"/nonexistent\" does not exist"},
        {"ostilctl", {"--lang", "/nonexistent.lng", "show", "x.BVS"}, 2, "--lang: no language file \"/nonexistent.lng\""},
        {"ostilctl", {"--lang", "Klingon.lng", "show", "x.BVS"}, 2, "--lang: no language file \"Klingon.lng\" in "},
        {"ostilctl", {"--model", "999", "new", "x.BVS"}, 2, "--model 999 is out of range: the model list has 5 models"},
        {"ostilctl", {"--model", "two", "new", "x.BVS"}, 2, "--model takes a whole number, not \"two\""},
        {"ostilctl", {"--json", "status"}, 2, "unknown option --json"},
        {"ostilctl", {"status", "--yes"}, 2, "unknown option --yes (see ostilctl status --help)"},
        {"ostilctl", {"block"}, 2, "block needs one of encode, decode"},
        {"ostilctl", {"frobnicate"}, 2, "unknown command \"frobnicate\""},
        {"ostilctl", {"show"}, 2, "show needs FILE.BVS"},
        {"ostilctl", {"new", "a.BVS", "b.BVS"}, 2, "too many arguments for new: \"b.BVS\""},
        {"ostilctl", {}, 2, "no command given"},
        {"print_pdf", {"--version"}, 0, "print_pdf "},
        {"print_pdf", {"labels", "--help"}, 0, "labels OUT.pdf FILE.BVL|FILE.IDL [--model N] [--one-button]"},
        {"print_pdf", {"settings", "o.pdf", "--lang"}, 2, "--lang needs a value"},
        {"print_pdf", {"settings", "o.pdf", "--lang", "Klingon.lng"}, 2, "--lang: no language file \"Klingon.lng\""},
        {"print_pdf", {"settings", "o.pdf", "--model", "7"}, 2, "--model 7 is out of range"},
        {"print_pdf", {"keypad", "o.pdf", "x.KDI", "--day"}, 2, "unknown option --day (see print_pdf keypad --help)"},
        {"print_pdf", {"labels", "o.pdf"}, 2, "labels needs OUT.pdf FILE.BVL|FILE.IDL"},
    };
    for (const auto& c : cases) {
        // Builds a shown form such as "ostilctl --model 999 new x.BVS" so that a failing row can
        // be told apart in the test output.
        std::string shown = c.program;
        for (const std::string& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        // The offscreen Qt platform lets the window programs answer --help and --version without a
        // display; the temporary folder is the working folder, so any file a run made would be
        // caught after the loop.
        const ProgramRun run = runProgram(builtProgram(c.program), c.args, {"QT_QPA_PLATFORM=offscreen", runtime}, folder.path());
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0) {
            EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        } else {
            // A failing run prints nothing on standard output; its error text must start with the
            // program name and ": ", contain the expected text, and be exactly one newline-ended
            // line.
            EXPECT_EQ(run.out, "");
            const std::string line = std::string(c.program) + ": ";
            // rfind starting at position 0 only tests whether err begins with the prefix,
            // returning 0 when it does.
            EXPECT_EQ(run.err.rfind(line, 0), 0u) << run.err;
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
            EXPECT_EQ(lineCount(run.err), 1) << run.err;
        }
    }
    // Nothing was made in the folder the programs ran in.
    EXPECT_FALSE(std::ifstream(folder.file("o.pdf")).good());
    // Rows name output files such as x.BVS and o.pdf; their absence shows each argument error was
    // reported before any file was made.
    EXPECT_FALSE(std::ifstream(folder.file("x.BVS")).good());
}

// "--" ends option reading, so "-odd.BVS" is taken as the file for new rather than as an unknown
// option; status 0 and the file in the working folder show it.
TEST(ArgumentReader, AFileNamedLikeAnOptionFollowsDoubleDash) {
    TempDir folder;
    const ProgramRun run = runProgram(builtProgram("ostilctl"), {"new", "--", "-odd.BVS"}, {}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::ifstream(folder.file("-odd.BVS")).good());
}

// The completion script the build made, run in bash against stand-ins of the
// bash-completion helpers: what it offers after each beginning of a command line.
std::string complete(const std::string& words) {
    // Writes a bash script that defines small versions of the bash-completion helpers, sources the
    // script at OSTILCTL_COMPLETION, puts the cursor on the last of the given words, calls
    // _ostilctl and prints the words offered.
    TempDir folder;
    const std::string script = folder.file("run.sh");
    // _filedir records its arguments as "FILES:..." so tests can see which file filter was asked
    // for, and _init_completion splits "--opt=value" into prev and cur; the "--simulate=z" check
    // relies on that split.
    std::ofstream(script) << "_init_completion() { cur=\"${COMP_WORDS[COMP_CWORD]}\"; prev=\"${COMP_WORDS[COMP_CWORD-1]}\";"
                             " words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; split=false;\n"
                             "  if [[ $cur == --*=* ]]; then prev=${cur%%=*}; cur=${cur#*=}; split=true; fi; }\n"
                             "_filedir() { COMPREPLY=(\"FILES:$*\"); }\n"
                             "complete() { :; }\n"
                             "source '" OSTILCTL_COMPLETION "'\n"
                             "COMP_WORDS=(" + words + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                             "_ostilctl\n"
                             "echo \"${COMPREPLY[*]}\"\n";
    // Only standard output is returned, with the newline echo adds, so an empty offer comes back
    // as "\n".
    return runProgram("/bin/bash", {script}).out;
}

TEST(ArgumentReader, TheCompletionOffersEveryCommandAndOptionOfTheReader) {
    // Commands and options come from the same description the reader uses, so anything added there
    // must also be offered by the completion.
    const cmdline::CommandLine& line = cli::ostilctlCommandLine();
    // "''" makes the last word empty, asking what may follow the program name; "--" asks for the
    // global options.
    const std::string first = complete("ostilctl ''");
    const std::string global = complete("ostilctl --");
    for (const cmdline::Option& o : line.options) EXPECT_NE(global.find(o.name), std::string::npos) << o.name;
    for (const cmdline::Command& c : line.commands) {
        SCOPED_TRACE(c.name);
        // A name such as "keypad show" holds a space: the part before it must be offered as a
        // first word, and the part after it as a subcommand.
        const size_t space = c.name.find(' ');
        EXPECT_NE(first.find(c.name.substr(0, space)), std::string::npos) << first;
        if (space != std::string::npos) {
            // "--model 1" comes first so the completion must step over a global option and its
            // value to find the command word.
            const std::string sub = complete("ostilctl --model 1 " + c.name.substr(0, space) + " ''");
            EXPECT_NE(sub.find(c.name.substr(space + 1)), std::string::npos) << sub;
        }
        // "x" fills an argument so that "--" is completed as one of the command's own options, and
        // --help must be among them.
        const std::string options = complete("ostilctl " + c.name + " x --");
        for (const cmdline::Option& o : c.options) EXPECT_NE(options.find(o.name), std::string::npos) << options;
        EXPECT_NE(options.find("--help"), std::string::npos);
    }
    // These pin the exact arguments given to _filedir: "-d" for a folder, and an extglob of the
    // accepted extensions for each file argument; of --simulate's values only "zemi" starts with
    // z.
    EXPECT_EQ(complete("ostilctl --folder ''"), "FILES:-d\n");
    EXPECT_EQ(complete("ostilctl --simulate=z"), "zemi\n");
    EXPECT_EQ(complete("ostilctl keypad show ''"), "FILES:@(kdi)\n");
    EXPECT_EQ(complete("ostilctl block encode a.BVS ''"), "FILES:@(bvs|bin)\n");
}

TEST(ArgumentReader, TheReadmeSynopsisListsEveryCommandAndOption) {
    std::ifstream in(std::string(OSTIL_SOURCE_DIR) + "/README.md");
    // OSTIL_SOURCE_DIR comes from the build; if README.md cannot be opened the text is empty and
    // the ASSERT below fails.
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    const size_t synopsis = readme.find("ostilctl [--folder DIR]");
    ASSERT_NE(synopsis, std::string::npos);
    // The block runs from the synopsis start to the next ``` fence, or to the end of the file if
    // there is none; each command must then start an indented line "\n  name ".
    const std::string block = readme.substr(synopsis, readme.find("```", synopsis) - synopsis);
    for (const cmdline::Command& c : cli::ostilctlCommandLine().commands)
        EXPECT_NE(block.find("\n  " + c.name + " "), std::string::npos) << c.name << " is missing from README's synopsis";
    const cmdline::CommandLine& line = cli::ostilctlCommandLine();
    // Global options other than --help and --version must appear after a '[' as in "[--folder";
    // each command's options, except --help, only need to appear somewhere in the block.
    for (const cmdline::Option& o : line.options) {
        if (o.name == "--help" || o.name == "--version") continue;
        EXPECT_NE(block.find("[" + o.name), std::string::npos) << o.name << " is missing from README's synopsis";
    }
    for (const cmdline::Command& c : line.commands)
        for (const cmdline::Option& o : c.options)
            if (o.name != "--help")
                EXPECT_NE(block.find(o.name), std::string::npos) << c.name << " " << o.name << " is missing from README's synopsis";
}

}  // namespace
}  // namespace ostil
