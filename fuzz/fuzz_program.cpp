/*
 * Builds the fixtures the fuzz harnesses share: a temporary program folder filled with the shipped
 * data and removed on destruction, and a door-phone or keypad main window on a virtual clock,
 * simulated bus and a user who answers yes. Each program constructor creates its window last, runs
 * its start-up handler, then clears what start-up showed, so every input starts with empty message
 * and question logs.
 */
#include "fuzz_program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ostil::fuzz {

ProgramFolder::ProgramFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used only when set and non-empty.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostil-fuzz-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so pattern then names the created folder.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a program folder for fuzzing");
    path_ = pattern + "/";
    for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data"))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), path_ + entry.path().filename().string());
}

ProgramFolder::~ProgramFolder() {
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ProgramFolder::write(const std::string& name, std::string_view bytes) const {
    // Truncating ensures no bytes of a previous, longer input remain.
    std::ofstream(file(name), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FuzzProgram::FuzzProgram(std::shared_ptr<sim::SimulatedDevice> device) {
    if (device) bus.attach(std::move(device));
    ui.defaultAnswer = form::Answer::Yes;
    window = std::make_unique<mainwindow::MainWindow>(mainwindow::MainWindowServices{
        clock, bus, ui, folder.path(), [](const std::string&) { return false; }});
    window->Forw({});
    forgetMessages();
}

void FuzzProgram::forgetMessages() {
    ui.messages.clear();
    ui.questions.clear();
}

KeypadFuzzProgram::KeypadFuzzProgram() {
    ui.defaultAnswer = form::Answer::Yes;
    ui.openChoice = folder.file(kOpenName);
    ui.saveChoice = folder.file(kSaveName);
    window = std::make_unique<keypad::KeypadMainWindow>(
        keypad::KeypadServices{clock, bus, ui, [this] { return folder.path(); }, [](const std::string&) { return false; }},
        host);
    window->FormShow({});
    forgetMessages();
}

void KeypadFuzzProgram::openThenSaveAs() {
    // Open reads kOpenName and Save as writes kSaveName, as the dialog choices set in the
    // constructor direct.
    window->form().userClick("Otevrit1");
    window->form().userClick("Ulozitjako1");
}

void KeypadFuzzProgram::forgetMessages() {
    ui.messages.clear();
    ui.questions.clear();
}

}  // namespace ostil::fuzz
