#pragma once
// The one reader of the programs' command lines (OstilSet, Klavin, ostilctl,
// print_pdf). A program describes its options, its commands and their arguments
// once, as a CommandLine; the reader, the help texts and the bash completion are
// all made from that description.
//
// The rules, alike in every program:
//   - "--help" (or "-h") and "--version" work everywhere, after a command too;
//   - an option takes its value as "--name VALUE" or "--name=VALUE";
//   - anything else starting with "-" is an unknown option, and "--" ends the
//     options (a file named "-x.BVS" follows it);
//   - the program's options come before its command, a command's options anywhere
//     after it;
//   - an unknown option or command, a missing value, a value that fails its check
//     (a folder that does not exist, a number out of range) and a wrong count of
//     arguments are refused with one line that names what was wrong.
#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostil::cmdline {

constexpr int kExitUsage = 2;

enum class ValueCheck {
    Any,
    Folder,       // an existing folder
    WholeNumber,  // 0 to 1000
};

struct Option {
    Option(std::string name, std::string valueName, std::string help, ValueCheck check = ValueCheck::Any,
           std::vector<std::string> choices = {}, bool valueOptional = false, std::string completion = {})
        : name(std::move(name)), valueName(std::move(valueName)), help(std::move(help)), check(check),
          choices(std::move(choices)), valueOptional(valueOptional), completion(std::move(completion)) {}
    std::string name;       // "--lang"
    std::string valueName;  // "FILE"; empty for a switch
    std::string help;       // one line (or more, broken by "\n")
    ValueCheck check = ValueCheck::Any;
    // The only values taken, when given.
    std::vector<std::string> choices;
    // A switch that may also be given a value: "--simulate" or "--simulate=zemi".
    bool valueOptional = false;
    // What the completion offers for the value: "dir", a file pattern ("lng"),
    // "serial" (the USB serial devices), or empty for nothing.
    std::string completion;
};

struct Command {
    Command(std::string name, std::string arguments, std::size_t minArguments, std::size_t maxArguments,
            std::vector<Option> options, std::string summary, std::string help)
        : name(std::move(name)), arguments(std::move(arguments)), minArguments(minArguments), maxArguments(maxArguments),
          options(std::move(options)), summary(std::move(summary)), help(std::move(help)) {}
    std::string name;       // "show", or two words: "block encode"
    std::string arguments;  // "FILE.BVS [--json]" as the usage line shows them
    std::size_t minArguments, maxArguments;
    std::vector<Option> options;
    std::string summary;    // one line of the program's help
    std::string help;       // the command's own help, after its usage line
};

struct CommandLine {
    CommandLine(std::string program, std::string arguments, std::string description, std::vector<Option> options,
                std::vector<Command> commands, std::size_t minArguments, std::size_t maxArguments, std::string epilogue)
        : program(std::move(program)), arguments(std::move(arguments)), description(std::move(description)),
          options(std::move(options)), commands(std::move(commands)), minArguments(minArguments),
          maxArguments(maxArguments), epilogue(std::move(epilogue)) {}
    std::string program;    // "ostilctl"
    std::string arguments;  // the usage line after the program's options
    std::string description;
    std::vector<Option> options;
    std::vector<Command> commands;  // none: the program takes arguments itself
    std::size_t minArguments, maxArguments;  // without commands
    std::string epilogue;
};

struct Reading {
    enum class Outcome { Run, Help, Version, Refused };
    Outcome outcome = Outcome::Run;
    const Command* command = nullptr;
    // Every option given, by name, with its value ("" for a switch).
    std::map<std::string, std::string> options;  // an option given twice: its last value
    std::map<std::string, std::vector<std::string>> allValues;  // every value, in the order given
    std::vector<std::string> arguments;
    // For Help and Version, what to print on standard output; for Refused, the one
    // line for standard error (ended by a line break).
    std::string text;

    bool has(const std::string& option) const { return options.count(option) != 0; }
    std::string value(const std::string& option) const;
};

Reading readCommandLine(const CommandLine& line, const std::vector<std::string>& args);

// What a program does with a reading that does not run it: help and version on
// `out` (exit status 0), a refusal on `err` (exit status 2). Empty for Run.
std::optional<int> answerWithoutRunning(const Reading& reading, std::ostream& out, std::ostream& err);

// The one line a refusal prints: "ostilctl: MESSAGE (see ostilctl --help)".
std::string refusalLine(const CommandLine& line, const std::string& message, const Command* command = nullptr);

std::string programHelp(const CommandLine& line);
std::string commandHelp(const CommandLine& line, const Command& command);
// The commands whose names begin with `group` ("block", "keypad").
std::string groupHelp(const CommandLine& line, const std::string& group);

// A bash completion script for the program: its options, commands, their options
// and the files they take.
std::string bashCompletion(const CommandLine& line);

// The arguments of main() without the program name.
std::vector<std::string> argumentsOf(int argc, char** argv);

}  // namespace ostil::cmdline
