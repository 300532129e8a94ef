// Developer tool: prints a printout of either program into a PDF file without the
// print dialog, as "print to file" and for looking at layouts. `print_pdf --help`
// tells the commands. The configuration is what OstilSet (or Klavin) starts with in
// its program folder (Config.ini, the model's defaults and template), with the model
// and language given here. Every input goes through the window's own readers and
// refusals; the PDF is saved as every file is, so a failure leaves OUT as it was.
#include "gui/qt_picture_files.h"
#include "gui/qt_print_host.h"
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_main_window.h"
#include "keypad/keypad_window_form.h"
#include "labels/button_label_sheet.h"
#include "labels/label_files.h"
#include "labels/panel_label_sheet.h"
#include "mainwindow/main_window.h"
#include "document/model_commands.h"
#include "mainwindow/print_command.h"
#include "params/door_phone_controls.h"
#include "platform/atomic_file.h"
#include "platform/command_line.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/outside_file.h"
#include "platform/program_file.h"
#include "platform/program_folders.h"
#include "platform/terminal_text.h"
#include "sim/simulated_door_phone_bus.h"
#include "sim/simulated_keypad_bus.h"
#include "support/scripted_user_interface.h"

#include <QApplication>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using ostil::cmdline::Reading;

constexpr int kFailed = 1;
constexpr int kUsageError = ostil::cmdline::kExitUsage;

const ostil::cmdline::CommandLine& printPdfCommandLine() {
    using ostil::cmdline::Option;
    using ostil::cmdline::ValueCheck;
    const Option model{"--model", "N", "the model at position N of the language file's model list", ValueCheck::WholeNumber};
    const Option lang{"--lang", "FILE", "a language file of the program folder (English.lng, Cesky.lng);\n"
                                        "without it, the language Config.ini names", ValueCheck::Any, {}, false, "lng"};
    static const ostil::cmdline::CommandLine line{
        "print_pdf",
        "COMMAND OUT.pdf [FILE] [options]",
        "Prints a printout of OstilSet or Klavin into a PDF file, without the print dialog.\n"
        "OUT.pdf is replaced only by a whole printout; anything refused leaves it as it was.",
        {},
        {
            {"settings", "OUT.pdf [FILE.BVS]", 1, 2,
             {{"--day", "", "the door phone in day mode"}, model, lang},
             "the settings printout of the configuration OstilSet starts with, or of FILE.BVS",
             "The settings printout of the configuration OstilSet starts with in its program\n"
             "folder, or of FILE.BVS loaded into it as the window loads a file; a file the\n"
             "window refuses is refused here (exit status 1, nothing written).\n"},
            {"labels", "OUT.pdf FILE.BVL|FILE.IDL", 2, 2,
             {model, {"--one-button", "", "a front panel with one button (models of label kind \"1\")"}},
             "a label sheet of a button-label (.BVL) or four-panel (.IDL) file",
             "A label sheet: the button labels of FILE.BVL in the layout of the model's\n"
             "template, or the four-panel sheet of FILE.IDL. A model whose labels are of the\n"
             "other kind, or that has none, is refused.\n"},
            {"keypad", "OUT.pdf FILE.KDI", 2, 2, {lang}, "the keypad settings printout of FILE.KDI, as Klavin prints it",
             "The keypad settings printout of FILE.KDI, as Klavin prints it, in the language\n"
             "of the Language menu's entry for --lang (else the one Config.ini names).\n"},
        },
        0, 0,
        "Exit status: 0 the PDF was written, 1 an input was refused or OUT.pdf could not be\n"
        "written, 2 a usage error. Runs without a display (offscreen) when there is none.\n",
    };
    return line;
}

// The one way this tool tells something: one line on standard error, outside text
// escaped.
void say(const std::string& line) { ostil::printTerminalText(std::cerr, "print_pdf: " + line + "\n"); }

int usageError(const std::string& message, const Reading& r) {
    ostil::printTerminalText(std::cerr, ostil::cmdline::refusalLine(printPdfCommandLine(), message, r.command));
    return kUsageError;
}

void tellMessages(const ostil::form::ScriptedUserInterface& ui) {
    for (const auto& m : ui.messages) {
        std::string text = m.text;
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        say(text);
    }
}

// A headless main window as OstilSet starts in its program folder, reading the
// folder only.
struct StartedWindow {
    ostil::SystemClock clock;
    std::unique_ptr<ostil::DeviceBus> bus = ostil::sim::makeSimulatedDoorPhoneBus(clock, false);
    ostil::form::ScriptedUserInterface ui;
    ostil::mainwindow::MainWindow core{{clock, *bus, ui, ostil::useProgramFolders().folder, {}, true}};

    int modelCount() { return static_cast<int>(core.form().combo(ostil::params::controls::kModelList).items().size()); }
    int start(const Reading& r, const std::vector<std::string>& files) {
        if (r.has("--lang")) {
            const std::string path = ostil::programFilePath(core.programFolder(), r.value("--lang"));
            if (path.empty() || !ostil::isRegularFile(path))
                return usageError("--lang: no language file \"" + r.value("--lang") + "\" in " + core.programFolder(), r);
            core.overrideLanguage(path);
        }
        if (r.has("--model")) core.overrideModel(std::stoi(r.value("--model")));
        core.Forw(files);
        if (r.has("--model") && std::stoi(r.value("--model")) >= modelCount())
            return usageError("--model " + r.value("--model") + " is out of range: the model list has " +
                                  std::to_string(modelCount()) + " models (0 to " + std::to_string(modelCount() - 1) + ")",
                              r);
        return 0;
    }
};

int saved(const ostil::gui::QtPrintHost& host, const std::string& out) {
    if (host.pdfError().empty()) return 0;
    say(out + " was not written: " + host.pdfError());
    return kFailed;
}

ostil::gui::QtPrintHost pdfHost(const std::string& out) {
    ostil::gui::QtPrintHost host;
    host.setPdfOutput(QString::fromStdString(out));
    return host;
}

int printSettings(const Reading& r) {
    const std::string& out = r.arguments[0];
    std::vector<std::string> files;
    // As the desktop hands a file over: the whole path.
    if (r.arguments.size() > 1) files.push_back(ostil::fileArgumentPath(r.arguments[1]));
    StartedWindow window;
    if (int refused = window.start(r, files)) return refused;
    tellMessages(window.ui);
    if (!files.empty() && window.core.settingsFileName() != files[0]) {
        if (window.ui.messages.empty()) say(r.arguments[1] + " was not read; nothing was printed");
        return kFailed;
    }
    window.core.transferState().DayModeFlag = r.has("--day");
    ostil::gui::QtPrintHost host = pdfHost(out);
    // The window layer of this run: printing goes to the PDF, nothing else shows.
    struct PdfDisplay : ostil::mainwindow::MainWindowDisplay {
        ostil::print::PrintHost* host = nullptr;
        void closeWindow() override {}
        ostil::print::PrintHost* printer() override { return host; }
    } display;
    display.host = &host;
    window.core.setDisplay(&display);
    ostil::mainwindow::Print1Click(window.core);
    window.core.setDisplay(nullptr);
    return saved(host, out);
}

// Why a label file cannot be printed; empty when it can. A file that is no INI file
// of labels (a picture, a settings file renamed) would print a blank sheet.
std::string labelFileProblem(const std::string& file, bool buttonLabels) {
    const ostil::OutsideFile read = ostil::readOutsideFile(file, ostil::kTextFileLimit);
    if (!read.ok()) return read.reason;
    const ostil::IniFile ini(file);
    const std::vector<std::string> sections = ini.sectionNames();
    auto has = [&](const std::string& name) {
        for (const std::string& s : sections)
            if (s.size() == name.size() && std::toupper(static_cast<unsigned char>(s[0])) == name[0]) return true;
        return false;
    };
    if (buttonLabels ? has("N") : (has("N") || has("R") || has("F"))) return {};
    return buttonLabels ? "it is not a button-label file (it has no [N] section)"
                        : "it is not a four-panel label file (it has no [N], [R] or [F] section)";
}

int printPanelLabels(ostil::gui::QtPrintHost& host, const std::string& file, const std::string& out) {
    using namespace ostil::labels;
    const PanelLabelSheet sheet = readPanelLabelFile(file, PanelSize::Size22);
    const PanelPictures pictures = findPictures(sheet, ostil::gui::QtPictureFiles());
    for (const std::string& missing : pictures.missing) say("picture not found, its label prints without it: " + missing);
    host.print([&](ostil::print::Canvas& canvas) { PrintPanelLabels(canvas, sheet, pictures); });
    return saved(host, out);
}

int printLabels(const Reading& r) {
    using namespace ostil::labels;
    const std::string& out = r.arguments[0];
    const std::string& file = r.arguments[1];
    const std::string extension = ostil::upperExtension(file);
    if (extension != kButtonLabelExtension && extension != kPanelLabelExtension)
        return usageError(file + " is not a label file (.BVL or .IDL)", r);
    const bool buttonLabels = extension == kButtonLabelExtension;
    if (!buttonLabels && r.has("--one-button")) return usageError("--one-button is for button labels (.BVL)", r);
    if (std::string why = labelFileProblem(file, buttonLabels); !why.empty()) {
        say(file + ": " + why + "; nothing was printed");
        return kFailed;
    }
    ostil::gui::QtPrintHost host = pdfHost(out);
    // A four-panel sheet has one layout: a model is asked only when one is named.
    if (!buttonLabels && !r.has("--model")) return printPanelLabels(host, file, out);
    // The layout of button labels comes from the model's template; a model whose
    // labels are of the other kind prints none of this file.
    StartedWindow window;
    if (int refused = window.start(r, {})) return refused;
    const std::string kind = window.core.models().LabelKind;
    const std::string model = "the model " + window.core.form().combo(ostil::params::controls::kModelList).text();
    if (kind == kNoLabels) {
        say(model + " has no labels to print; nothing was printed");
        return kFailed;
    }
    if (buttonLabels == (kind == kPanelLabelKind)) {
        say(model + (buttonLabels ? " prints four-panel labels (.IDL)" : " prints button labels (.BVL)") +
            ", not " + file + "; choose its model with --model");
        return kFailed;
    }
    if (r.has("--one-button") && kind != kButtonLabelKind)
        return usageError("--one-button is for models of label kind \"1\"; " + model + " has kind \"" + kind + "\"", r);
    if (!buttonLabels) return printPanelLabels(host, file, out);
    const ButtonLabelSheet sheet = readButtonLabelFile(file);
    host.print([&](ostil::print::Canvas& canvas) {
        PrintButtonLabels(canvas, sheet, buttonLayoutFor(kind, r.has("--one-button")));
    });
    return saved(host, out);
}

// The keypad program as Klavin starts in its program folder with FILE.KDI on its
// command line, the language chosen from its Language menu, then its print command.
int printKeypad(const Reading& r) {
    using namespace ostil::keypad;
    const std::string& out = r.arguments[0];
    const std::string& file = r.arguments[1];
    if (ostil::upperExtension(file) != kKeypadFileExtension)
        return usageError(file + " is not a keypad settings file (.KDI)", r);
    ostil::SystemClock clock;
    std::unique_ptr<ostil::DeviceBus> bus = ostil::sim::makeSimulatedKeypadBus(clock);
    ostil::form::ScriptedUserInterface ui;
    HeadlessKeypadHost host(clock);
    const std::string folder = ostil::useProgramFolders().folder;
    KeypadMainWindow core({clock, *bus, ui, [folder] { return folder; }, [](const std::string&) { return false; }}, host);
    // As a file manager hands it over: the whole path.
    core.FormShow({ostil::fileArgumentPath(file)});
    tellMessages(ui);
    if (core.settingsFile().empty()) {
        if (ui.messages.empty()) say(file + " was not read; nothing was printed");
        return kFailed;
    }
    if (r.has("--lang")) {
        // The menu names each language file of the folder without its extension.
        auto lower = [](std::string s) {
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        const std::string language = r.value("--lang");
        const std::string entry = lower(language.substr(0, language.rfind('.')));
        bool found = false;
        for (int i = 0; i < kLanguageEntries && !found; ++i) {
            const ostil::form::MenuItem& item = core.form().menuItem(languageEntryName(i));
            found = item.visible() && lower(item.caption()) == entry;
            if (found) core.form().userClick(item.name());
        }
        if (!found) return usageError("--lang: no language file \"" + language + "\" in " + folder, r);
    }
    ostil::gui::QtPrintHost printer = pdfHost(out);
    core.setPrintHost(&printer);
    core.form().userClick("isk1");
    return saved(printer, out);
}

}  // namespace

int main(int argc, char** argv) {
    const Reading r = ostil::cmdline::readCommandLine(printPdfCommandLine(), ostil::cmdline::argumentsOf(argc, argv));
    switch (r.outcome) {
    case Reading::Outcome::Help:
    case Reading::Outcome::Version: ostil::printTerminalText(std::cout, r.text); return 0;
    case Reading::Outcome::Refused: ostil::printTerminalText(std::cerr, r.text); return kUsageError;
    case Reading::Outcome::Run: break;
    }
    // A pipe, a device or a folder as OUT is refused before anything is drawn.
    const std::string& out = r.arguments[0];
    if (std::string why = ostil::whyFileCannotBeSaved(out); !why.empty()) {
        say(out + " cannot be written: " + why + "; nothing was printed");
        return kFailed;
    }
    // PDF output needs no screen: without one, Qt draws offscreen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::string& command = r.command->name;
    if (command == "settings") return printSettings(r);
    if (command == "labels") return printLabels(r);
    return printKeypad(r);
}
