// Developer tool: prints a printout of either program into a PDF file without the
// print dialog, as "print to file" and for looking at layouts.
//   print_pdf settings OUT.pdf [FILE.BVS] [--day] [--model N] [--lang FILE]
//   print_pdf labels OUT.pdf FILE.BVL|FILE.IDL [--model N] [--one-button]
//   print_pdf keypad OUT.pdf FILE.KDI [--lang FILE]
//   print_pdf --help
// The configuration is what OstilSet (or Klavin) starts with in its program folder
// (Config.ini, the model's defaults and template), with the model and language
// given here.
#include "gui/qt_picture_files.h"
#include "gui/qt_print_host.h"
#include "labels/button_label_sheet.h"
#include "labels/label_files.h"
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_main_window.h"
#include "keypad/keypad_window_form.h"
#include "labels/panel_label_sheet.h"
#include "mainwindow/main_window.h"
#include "support/scripted_user_interface.h"
#include "mainwindow/model_commands.h"
#include "mainwindow/print_command.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/program_folders.h"
#include "sim/simulated_door_phone_bus.h"
#include "sim/simulated_keypad_bus.h"

#include <QApplication>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kUsageError = 2;
constexpr int kFailed = 1;

// The command line after the subcommand: positional arguments and options.
struct Arguments {
    std::vector<std::string> positional;
    std::optional<int> model;
    std::string language;
    bool day = false;
    bool oneButton = false;
};

struct Subcommand {
    const char* name;
    const char* usage;
    const char* summary;
    size_t minPositional, maxPositional;  // OUT.pdf included
    std::vector<std::string> options;
    std::function<int(const Arguments&)> run;
};

// A headless main window as OstilSet starts in its program folder.
struct StartedWindow {
    ostil::SystemClock clock;
    std::unique_ptr<ostil::DeviceBus> bus = ostil::sim::makeSimulatedDoorPhoneBus(clock, false);
    ostil::form::ScriptedUserInterface ui;
    ostil::mainwindow::MainWindow core{{clock, *bus, ui, ostil::useProgramFolders().folder, {}}};

    StartedWindow(const Arguments& a, const std::vector<std::string>& files) {
        if (!a.language.empty()) core.overrideLanguage(core.programFolder() + a.language);
        if (a.model) core.overrideModel(*a.model);
        core.Forw(files);
        for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.text.c_str());
    }
};

ostil::gui::QtPrintHost pdfHost(const std::string& out) {
    ostil::gui::QtPrintHost host;
    host.setPdfOutput(QString::fromStdString(out));
    return host;
}

int printSettings(const Arguments& a) {
    std::vector<std::string> files(a.positional.begin() + 1, a.positional.end());
    StartedWindow window(a, files);
    window.core.transferState().DayModeFlag = a.day;
    ostil::gui::QtPrintHost host = pdfHost(a.positional[0]);
    // The window layer of this run: printing goes to the PDF, nothing else shows.
    struct PdfDisplay : ostil::mainwindow::MainWindowDisplay {
        ostil::print::PrintHost* host = nullptr;
        void showModal(const std::string&) override {}
        void closeWindow() override {}
        ostil::print::PrintHost* printer() override { return host; }
    } display;
    display.host = &host;
    window.core.setDisplay(&display);
    ostil::mainwindow::Print1Click(window.core);
    window.core.setDisplay(nullptr);
    return 0;
}

int printLabels(const Arguments& a) {
    using namespace ostil::labels;
    const std::string& file = a.positional[1];
    const std::string extension = ostil::upperExtension(file);
    if (extension != kButtonLabelExtension && extension != kPanelLabelExtension) {
        std::fprintf(stderr, "print_pdf: %s is not a label file (.BVL or .IDL)\n", file.c_str());
        return kUsageError;
    }
    if (!ostil::IniFile(file).exists()) {
        std::fprintf(stderr, "print_pdf: cannot read %s\n", file.c_str());
        return kFailed;
    }
    ostil::gui::QtPrintHost host = pdfHost(a.positional[0]);
    if (extension == kPanelLabelExtension) {
        const PanelLabelSheet sheet = readPanelLabelFile(file, PanelSize::Size22);
        const PanelPictures pictures = findPictures(sheet, ostil::gui::QtPictureFiles());
        for (const std::string& missing : pictures.missing)
            std::fprintf(stderr, "print_pdf: picture not found, its label prints without it: %s\n", missing.c_str());
        host.print([&](ostil::print::Canvas& canvas) { PrintPanelLabels(canvas, sheet, pictures); });
        return 0;
    }
    // The layout of button labels comes from the model's template.
    StartedWindow window(a, {});
    const std::string kind = window.core.models().LabelKind;
    const ButtonLabelSheet sheet = readButtonLabelFile(file);
    host.print([&](ostil::print::Canvas& canvas) { PrintButtonLabels(canvas, sheet, buttonLayoutFor(kind, a.oneButton)); });
    return 0;
}

// The keypad program as Klavin starts in its program folder with FILE.KDI on its
// command line, the language chosen from its Language menu, then its print command.
int printKeypad(const Arguments& a) {
    using namespace ostil::keypad;
    const std::string& file = a.positional[1];
    if (ostil::upperExtension(file) != kKeypadFileExtension) {
        std::fprintf(stderr, "print_pdf: %s is not a keypad settings file (.KDI)\n", file.c_str());
        return kUsageError;
    }
    ostil::SystemClock clock;
    std::unique_ptr<ostil::DeviceBus> bus = ostil::sim::makeSimulatedKeypadBus(clock);
    ostil::form::ScriptedUserInterface ui;
    HeadlessKeypadHost host(clock);
    const std::string folder = ostil::useProgramFolders().folder;
    KeypadMainWindow core({clock, *bus, ui, [folder] { return folder; }, [](const std::string&) { return false; }}, host);
    // As a file manager hands it over: the whole path.
    core.FormShow({std::filesystem::absolute(file).string()});
    for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.text.c_str());
    if (core.settingsFile().empty()) {
        std::fprintf(stderr, "print_pdf: %s was not read\n", file.c_str());
        return kFailed;
    }
    if (!a.language.empty()) {
        // The menu names each language file of the folder without its extension.
        auto lower = [](std::string s) {
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        const std::string entry = lower(a.language.substr(0, a.language.rfind('.')));
        bool found = false;
        for (int i = 0; i < kLanguageEntries && !found; ++i) {
            const ostil::form::MenuItem& item = core.form().menuItem(languageEntryName(i));
            found = item.visible() && lower(item.caption()) == entry;
            if (found) core.form().userClick(item.name());
        }
        if (!found) {
            std::fprintf(stderr, "print_pdf: no language file %s in %s\n", a.language.c_str(), folder.c_str());
            return kFailed;
        }
    }
    ostil::gui::QtPrintHost printer = pdfHost(a.positional[0]);
    core.setPrintHost(&printer);
    core.form().userClick("isk1");
    return 0;
}

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> list = {
        {"settings", "print_pdf settings OUT.pdf [FILE.BVS] [--day] [--model N] [--lang FILE]",
         "the settings printout of the configuration OstilSet starts with, or of FILE.BVS", 1, 2,
         {"--day", "--model", "--lang"}, printSettings},
        {"labels", "print_pdf labels OUT.pdf FILE.BVL|FILE.IDL [--model N] [--one-button]",
         "a label sheet: button labels in the layout of the model's template (--one-button: the big\n"
         "      label of a front panel with one button), or the four-panel sheet of an .IDL file",
         2, 2, {"--model", "--one-button"}, printLabels},
        {"keypad", "print_pdf keypad OUT.pdf FILE.KDI [--lang FILE]",
         "the keypad settings printout of FILE.KDI, as Klavin prints it", 2, 2, {"--lang"}, printKeypad},
    };
    return list;
}

void printUsage(std::FILE* to) {
    std::fprintf(to, "Prints a printout of OstilSet or Klavin into a PDF file, without the print dialog.\n\nUsage:\n");
    for (const Subcommand& s : subcommands()) std::fprintf(to, "  %s\n      %s\n", s.usage, s.summary);
    std::fprintf(to,
                 "  print_pdf --help\n\n"
                 "Options:\n"
                 "  --model N     the model at position N of the language file's model list\n"
                 "  --lang FILE   a language file of the program folder (English.lng, Cesky.lng);\n"
                 "                without it, the language Config.ini names\n"
                 "  --day         the door phone in day mode\n"
                 "  --one-button  a front panel with one button (label kind \"1\")\n"
                 "Runs without a display (offscreen) when there is none.\n");
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "print_pdf: %s\n\n", message.c_str());
    printUsage(stderr);
    return kUsageError;
}

bool parseWholeNumber(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 1000) return false;
    out = static_cast<int>(v);
    return true;
}

std::optional<int> parse(const Subcommand& s, int argc, char** argv, Arguments& a, std::string& error) {
    auto allowed = [&](const std::string& option) {
        for (const std::string& o : s.options)
            if (o == option) return true;
        return false;
    };
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            a.positional.push_back(arg);
            continue;
        }
        if (!allowed(arg)) {
            error = "unknown option " + arg + " for " + s.name;
            return kUsageError;
        }
        if (arg == "--day") a.day = true;
        else if (arg == "--one-button") a.oneButton = true;
        else if (i + 1 >= argc) {
            error = arg + " needs a value";
            return kUsageError;
        } else if (arg == "--lang") a.language = argv[++i];
        else if (int n = 0; parseWholeNumber(argv[++i], n)) a.model = n;
        else {
            error = "--model needs a number, not " + std::string(argv[i]);
            return kUsageError;
        }
    }
    if (a.positional.size() < s.minPositional || a.positional.size() > s.maxPositional) {
        error = std::string("wrong number of files for ") + s.name;
        return kUsageError;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || (i == 1 && arg == "help")) {
            printUsage(stdout);
            return 0;
        }
    }
    const Subcommand* command = nullptr;
    for (const Subcommand& s : subcommands())
        if (first == s.name) command = &s;
    if (!command) return usageError(first.empty() ? "no subcommand given" : "unknown subcommand " + first);
    Arguments arguments;
    std::string error;
    if (std::optional<int> refused = parse(*command, argc, argv, arguments, error)) return usageError(error);

    // PDF output needs no screen: without one, Qt draws offscreen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return command->run(arguments);
}
