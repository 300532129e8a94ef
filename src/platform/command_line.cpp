/*
 * Turns a program's CommandLine description into a reading of its arguments, its help texts and a
 * bash completion script. readCommandLine runs a Reader that walks the words with one index: the
 * program's options first, then, when there are commands, a command word (two when the first names
 * a group), then the command's options and arguments, and finally the argument count. Every early
 * stop goes through done(), which fills the outcome and text of the single Reading being built;
 * answerWithoutRunning prints that text. Help texts are laid out by columns(), and bashCompletion
 * emits case branches built from the same options and commands.
 */
#include "platform/command_line.h"

#include "platform/host.h"
#include "platform/terminal_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace ostil::cmdline {
namespace {

using Outcome = Reading::Outcome;

bool isHelp(const std::string& a) { return a == "--help" || a == "-h"; }
// A lone "-" does not count as an option, so it is read as an argument.
bool looksLikeOption(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

const Option* findOption(const std::vector<Option>& options, const std::string& name) {
    for (const Option& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

// stat follows symbolic links, so a link to a folder passes; any stat failure counts as no folder.
bool isFolder(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// At most four digits, so stoi cannot overflow; "1000" passes, "1001" fails, no sign is accepted,
// and "0007" is read as 7.
bool isWholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::stoi(text) <= 1000;
}

std::string joined(const std::vector<std::string>& words, const std::string& between) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : between) + w;
    return out;
}

// Why the value cannot be taken; empty when it can.
std::string valueProblem(const Option& o, const std::string& value) {
    // The choice list is checked before the kind of check, so with choices {"a","b"} the value "c"
    // gives "--x takes a or b, not "c"" and the check kind is never reached.
    const std::string shown = terminalText(value);
    if (!o.choices.empty() && std::find(o.choices.begin(), o.choices.end(), value) == o.choices.end())
        return o.name + " takes " + joined(o.choices, " or ") + ", not \"" + shown + "\"";
    switch (o.check) {
    case ValueCheck::Any: break;
    case ValueCheck::Folder:
        if (!isFolder(value)) return o.name + ": the folder \"" + shown + "\" does not exist";
        break;
    case ValueCheck::WholeNumber:
        if (!isWholeNumber(value)) return o.name + " takes a whole number, not \"" + shown + "\"";
        break;
    }
    return {};
}

// The commands named by a group word ("block" of "block encode").
std::vector<const Command*> groupMembers(const CommandLine& line, const std::string& group) {
    // A prefix match on the group word plus a space: "block" finds "block encode" but neither a
    // command named "block" nor "blocks".
    std::vector<const Command*> members;
    for (const Command& c : line.commands)
        if (c.name.rfind(group + " ", 0) == 0) members.push_back(&c);
    return members;
}

const Command* findCommand(const CommandLine& line, const std::string& name) {
    for (const Command& c : line.commands)
        if (c.name == name) return &c;
    return nullptr;
}

// Holds a reading in progress; it keeps references to the description and the words, so it must
// not outlive either.
class Reader {
public:
    Reader(const CommandLine& line, const std::vector<std::string>& args) : line_(line), args_(args) {}

    // With commands, the program's options take no arguments, and readOptions stops with i_ on the
    // first plain word, which is then taken as the command.
    Reading read() {
        if (!readOptions(line_.options, nullptr, line_.commands.empty())) return result_;
        if (line_.commands.empty()) return checkCount(line_.minArguments, line_.maxArguments, nullptr);
        if (i_ >= args_.size()) return refuse("no command given", nullptr);
        std::string name = args_[i_++];
        const auto members = groupMembers(line_, name);
        // For commands "block encode" and "block decode", the word "block" alone refuses with
        // "block needs one of encode, decode".
        if (!members.empty()) {
            if (i_ < args_.size() && isHelp(args_[i_])) return done(Outcome::Help, groupHelp(line_, name));
            std::vector<std::string> words;
            for (const Command* c : members) words.push_back(c->name.substr(name.size() + 1));
            if (i_ >= args_.size() || looksLikeOption(args_[i_]))
                return refuse(name + " needs one of " + joined(words, ", "), nullptr);
            name += " " + args_[i_++];
        }
        const Command* command = findCommand(line_, name);
        if (!command) return refuse("unknown command \"" + terminalText(name) + "\"", nullptr);
        // The pointer aims into line_.commands, so the CommandLine must outlive the returned
        // Reading.
        result_.command = command;
        // optionsEnded_ carries over, so a "--" given before the command makes every word after
        // the command an argument.
        if (!readOptions(command->options, command, true)) return result_;
        return checkCount(command->minArguments, command->maxArguments, command);
    }

private:
    // Reads options (and, where `takesArguments`, arguments among them) up to the
    // end or the first argument of a program with commands; false when the reading
    // is over (help, version, refusal).
    bool readOptions(const std::vector<Option>& options, const Command* command, bool takesArguments) {
        for (; i_ < args_.size(); ++i_) {
            const std::string& a = args_[i_];
            // Only the first "--" is consumed; a later one is read as an argument.
            if (!optionsEnded_ && a == "--") {
                optionsEnded_ = true;
                continue;
            }
            if (optionsEnded_ || !looksLikeOption(a)) {
                if (!takesArguments) return true;
                result_.arguments.push_back(a);
                continue;
            }
            // Help and version are recognised even though no option lists them; an earlier bad
            // option has already stopped the loop, so they are never reached after one.
            if (isHelp(a)) {
                done(Outcome::Help, command ? commandHelp(line_, *command) : programHelp(line_));
                return false;
            }
            if (a == "--version") {
                done(Outcome::Version, line_.program + " " + versionText() + "\n");
                return false;
            }
            // "--lang=cs" splits into the name "--lang" and the value "cs"; without '=' the whole
            // word is the name.
            const size_t equals = a.find('=');
            const std::string name = a.substr(0, equals);
            // Only names starting with "--" are looked up, so any other single-dash word is
            // refused as an unknown option.
            const Option* o = a.rfind("--", 0) == 0 ? findOption(options, name) : nullptr;
            if (!o) {
                refuse("unknown option " + terminalText(name), command);
                return false;
            }
            std::string value;
            if (equals != std::string::npos) {
                if (o->valueName.empty() && !o->valueOptional) {
                    refuse(o->name + " takes no value", command);
                    return false;
                }
                value = a.substr(equals + 1);
            } else if (!o->valueName.empty() && !o->valueOptional) {
                // The next word is taken as the value unless it starts with "--", so "-x.BVS" or
                // "-5" can be given as a value.
                if (i_ + 1 >= args_.size() || args_[i_ + 1].rfind("--", 0) == 0) {
                    refuse(o->name + " needs a value (" + o->name + " " + o->valueName + ")", command);
                    return false;
                }
                value = args_[++i_];
            }
            // A valueOptional option without '=' gets its first choice, or "" when it has none; a
            // plain switch skips valueProblem, since it has no value to check.
            if (o->valueOptional && equals == std::string::npos) {
                value = o->choices.empty() ? "" : o->choices.front();
            } else if (equals != std::string::npos || !o->valueName.empty()) {
                if (std::string why = valueProblem(*o, value); !why.empty()) {
                    refuse(why, command);
                    return false;
                }
            }
            // A repeated option overwrites its entry in `options` but keeps every value in
            // `allValues`.
            result_.options[o->name] = value;
            result_.allValues[o->name].push_back(value);
        }
        return true;
    }

    Reading checkCount(size_t min, size_t max, const Command* command) {
        const size_t n = result_.arguments.size();
        if (n < min || n > max) {
            const std::string what = command ? command->name : line_.program;
            if (n < min) return refuse(what + " needs " + (command ? command->arguments : line_.arguments), command);
            // The refusal quotes the first surplus argument: with max 1 and arguments "a" and "b",
            // it names "b".
            return refuse("too many arguments for " + what + ": \"" + terminalText(result_.arguments[max]) + "\"", command);
        }
        return result_;
    }

    // Returns a copy of result_, so each exit path hands back the reading as it stands.
    Reading done(Outcome outcome, std::string text) {
        result_.outcome = outcome;
        result_.text = std::move(text);
        return result_;
    }
    Reading refuse(const std::string& message, const Command* command) {
        return done(Outcome::Refused, refusalLine(line_, message, command));
    }

    const CommandLine& line_;
    const std::vector<std::string>& args_;
    // Index of the next word to read, shared by both calls to readOptions.
    size_t i_ = 0;
    bool optionsEnded_ = false;
    Reading result_;
};

// Two columns: what is typed, and what it does; longer entries push their text
// onto lines of their own below.
std::string columns(const std::vector<std::pair<std::string, std::string>>& rows) {
    // An entry of "  " plus a left text of 31 or more characters is too long, so its text starts
    // on the next line; a 30-character left text is padded with two spaces to reach the column.
    constexpr size_t kColumn = 34;
    std::string out;
    for (const auto& [left, right] : rows) {
        std::string entry = "  " + left;
        if (entry.size() + 2 > kColumn) entry += "\n" + std::string(kColumn, ' ');
        else entry += std::string(kColumn - entry.size(), ' ');
        // Line breaks inside the help text are indented to the same column.
        for (char c : right) entry += c == '\n' ? "\n" + std::string(kColumn, ' ') : std::string(1, c);
        out += entry + "\n";
    }
    return out;
}

std::string optionUsage(const Option& o) {
    // With choices {"a","b"} this gives "--x[=a|b]".
    if (o.valueOptional) return o.name + "[=" + joined(o.choices, "|") + "]";
    return o.valueName.empty() ? o.name : o.name + " " + o.valueName;
}

std::string optionTable(const std::vector<Option>& options) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Option& o : options) rows.push_back({optionUsage(o), o.help});
    // Every option table ends with --version and --help, which readOptions accepts everywhere.
    rows.push_back({"--version", "print the version and end"});
    rows.push_back({"--help", "print this help and end"});
    return columns(rows);
}

// "show FILE.BVS [--json] [--show-password]"
std::string commandUsage(const Command& c) {
    std::string usage = c.name + (c.arguments.empty() ? "" : " " + c.arguments);
    for (const Option& o : c.options)
        if (usage.find(o.name) == std::string::npos) usage += " [" + optionUsage(o) + "]";
    return usage;
}

std::string usagePrefix(const CommandLine& line) {
    return "Usage: " + line.program + (line.options.empty() ? "" : " [options]");
}

// The file kinds an argument list names: "FILE.BVS OUT.bin" gives bvs and bin.
std::vector<std::string> fileKinds(const std::string& arguments) {
    std::vector<std::string> kinds;
    // Takes the letters after each dot, lowercased, and keeps each kind once; a dot not followed
    // by a letter, as in "...", gives nothing.
    for (size_t dot = arguments.find('.'); dot != std::string::npos; dot = arguments.find('.', dot + 1)) {
        std::string kind;
        for (size_t k = dot + 1; k < arguments.size() && std::isalpha(static_cast<unsigned char>(arguments[k])); ++k)
            kind += static_cast<char>(std::tolower(static_cast<unsigned char>(arguments[k])));
        if (!kind.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    return kinds;
}

std::string optionWords(const std::vector<Option>& options) {
    std::vector<std::string> words;
    for (const Option& o : options) {
        // An option whose value may be left out is offered bare and in each "=choice" form.
        if (o.valueOptional) {
            words.push_back(o.name);
            for (const std::string& c : o.choices) words.push_back(o.name + "=" + c);
        } else {
            words.push_back(o.name);
        }
    }
    words.push_back("--help");
    words.push_back("--version");
    return joined(words, " ");
}

std::string completeFiles(const std::string& arguments) {
    const std::vector<std::string> kinds = fileKinds(arguments);
    if (kinds.empty()) return "";
    // Passes an extglob pattern to bash-completion's _filedir, so only files of those extensions
    // and folders are offered.
    return "_filedir '@(" + joined(kinds, "|") + ")'";
}

}  // namespace

std::string Reading::value(const std::string& option) const {
    auto it = options.find(option);
    // An absent option and a bare switch both give ""; has() tells them apart.
    return it == options.end() ? std::string() : it->second;
}

Reading readCommandLine(const CommandLine& line, const std::vector<std::string>& args) { return Reader(line, args).read(); }

std::optional<int> answerWithoutRunning(const Reading& reading, std::ostream& out, std::ostream& err) {
    switch (reading.outcome) {
    case Outcome::Run: return std::nullopt;
    case Outcome::Help:
    // Help and version go to `out` with status 0; a refusal goes to `err` with kExitUsage.
    case Outcome::Version: printTerminalText(out, reading.text); return 0;
    case Outcome::Refused: printTerminalText(err, reading.text); return kExitUsage;
    }
    // Reached only for an Outcome value outside the enumerators.
    return std::nullopt;
}

std::string refusalLine(const CommandLine& line, const std::string& message, const Command* command) {
    // A refusal inside a command points to that command's own help.
    return line.program + ": " + message + " (see " + line.program + (command ? " " + command->name : "") + " --help)\n";
}

std::string programHelp(const CommandLine& line) {
    std::string out = usagePrefix(line) + " " + line.arguments + "\n\n" + line.description + "\n\nOptions:\n" +
                      optionTable(line.options);
    if (!line.commands.empty()) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const Command& c : line.commands) rows.push_back({commandUsage(c), c.summary});
        out += "\nCommands:\n" + columns(rows);
    }
    if (!line.epilogue.empty()) out += "\n" + line.epilogue;
    return out;
}

std::string commandHelp(const CommandLine& line, const Command& command) {
    std::string out = usagePrefix(line) + " " + commandUsage(command) + "\n\n" + command.help + "\nOptions:\n" + optionTable(command.options);
    return out;
}

std::string groupHelp(const CommandLine& line, const std::string& group) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Command* c : groupMembers(line, group)) rows.push_back({commandUsage(*c), c->summary});
    return usagePrefix(line) + " " + group + " COMMAND [arguments]\n\nCommands:\n" + columns(rows) + "\n" + line.program +
           " " + group + " COMMAND --help tells more about a command.\n";
}

std::string bashCompletion(const CommandLine& line) {
    const std::string fn = "_" + line.program;
    // _init_completion -s splits "--name=value" words and sets $split, which the branches below
    // rely on.
    std::string out = "# bash completion for " + line.program + "; made by the build from the program's own\n"
                      "# description of its command line: edit that, not this file.\n" +
                      fn + "() {\n"
                      "    local cur prev words cword split\n"
                      "    _init_completion -s || return\n";
    // Values of options.
    std::vector<const Option*> valued;
    auto addValued = [&](const std::vector<Option>& options) {
        for (const Option& o : options)
            if (!o.valueName.empty() || o.valueOptional) valued.push_back(&o);
    };
    addValued(line.options);
    for (const Command& c : line.commands) addValued(c.options);
    std::set<std::string> seen;
    out += "    case \"$prev\" in\n";
    for (const Option* o : valued) {
        // An option name defined by several commands gets one branch, from its first definition.
        if (!seen.insert(o->name).second) continue;
        // A valued option with no choices and no completion offers nothing for its value.
        std::string action = "return";
        const std::string choices = "COMPREPLY=($(compgen -W \"" + joined(o->choices, " ") + "\" -- \"$cur\"))";
        // A value that may be left out is completed only after "=".
        if (o->valueOptional) action = "if $split; then " + choices + "; return; fi";
        else if (!o->choices.empty()) action = choices + "; return";
        else if (o->completion == "dir") action = "_filedir -d; return";
        else if (o->completion == "serial")
            action = "COMPREPLY=($(compgen -W \"$(compgen -G '/dev/ttyUSB*'; compgen -G '/dev/ttyACM*')\" -- \"$cur\")); return";
        else if (!o->completion.empty()) action = "_filedir '" + o->completion + "'; return";
        out += "        " + o->name + ") " + action + " ;;\n";
    }
    out += "    esac\n";
    // After "--name=" with no branch above, nothing more is offered.
    out += "    $split && return\n";
    if (line.commands.empty()) {
        out += "    if [[ \"$cur\" == -* ]]; then\n        COMPREPLY=($(compgen -W \"" + optionWords(line.options) +
               "\" -- \"$cur\"))\n        return\n    fi\n";
        if (std::string files = completeFiles(line.arguments); !files.empty()) out += "    " + files + "\n";
        out += "}\ncomplete -F " + fn + " " + line.program + "\n";
        return out;
    }
    // The command: the first word after the program's options (two for a group).
    std::vector<std::string> valueOptions;
    // Program options taking a separate value are listed, so the scan skips their value word
    // instead of taking it for the command.
    for (const Option& o : line.options)
        if (!o.valueName.empty() && !o.valueOptional) valueOptions.push_back(o.name);
    std::vector<std::string> firstWords, groups;
    for (const Command& c : line.commands) {
        const std::string first = c.name.substr(0, c.name.find(' '));
        if (std::find(firstWords.begin(), firstWords.end(), first) == firstWords.end()) firstWords.push_back(first);
        // A command whose name has a second word makes its first word a group.
        if (first != c.name && std::find(groups.begin(), groups.end(), first) == groups.end()) groups.push_back(first);
    }
    out += "    local i command=\"\" at=0\n"
           "    for ((i = 1; i < cword; i++)); do\n"
           "        case \"${words[i]}\" in\n";
    if (!valueOptions.empty()) out += "            " + joined(valueOptions, "|") + ") ((i++)) ;;\n";
    out += "            -*) ;;\n"
           "            *) command=\"${words[i]}\"; at=$i; break ;;\n"
           "        esac\n"
           "    done\n"
           "    if [[ -z \"$command\" ]]; then\n"
           "        if [[ \"$cur\" == -* ]]; then COMPREPLY=($(compgen -W \"" + optionWords(line.options) + "\" -- \"$cur\"))\n"
           "        else COMPREPLY=($(compgen -W \"" + joined(firstWords, " ") + "\" -- \"$cur\")); fi\n"
           "        return\n"
           "    fi\n";
    // Right after a group word the script offers the second words plus --help; further on it joins
    // both words into the command name matched below.
    if (!groups.empty()) {
        out += "    case \"$command\" in\n        " + joined(groups, "|") + ")\n"
               "            if ((at + 1 == cword)); then\n"
               "                case \"$command\" in\n";
        for (const std::string& g : groups) {
            std::vector<std::string> words;
            for (const Command* c : groupMembers(line, g)) words.push_back(c->name.substr(g.size() + 1));
            out += "                    " + g + ") COMPREPLY=($(compgen -W \"" + joined(words, " ") + " --help\" -- \"$cur\")) ;;\n";
        }
        out += "                esac\n"
               "                return\n"
               "            fi\n"
               "            command=\"$command ${words[at + 1]}\" ;;\n"
               "    esac\n";
    }
    out += "    case \"$command\" in\n";
    for (const Command& c : line.commands) {
        out += "        \"" + c.name + "\")\n"
               "            if [[ \"$cur\" == -* ]]; then COMPREPLY=($(compgen -W \"" + optionWords(c.options) +
               "\" -- \"$cur\")); return; fi\n";
        // After the command's options, its arguments' file kinds are offered.
        if (std::string files = completeFiles(c.arguments); !files.empty()) out += "            " + files + "\n";
        out += "            ;;\n";
    }
    out += "    esac\n}\ncomplete -F " + fn + " " + line.program + "\n";
    return out;
}

std::vector<std::string> argumentsOf(int argc, char** argv) {
    // With argc of 1 or less there are no arguments, so the result is empty.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

}  // namespace ostil::cmdline
