/*
 * Builds the firmware window from the host's clock, link, UI, language table, log and transfer
 * state, gives it the texts in force, and binds the Firmwareupgrade1 menu entry. The click handler
 * reaches the window through the host's firmwareWindow(), so the returned pointer must be stored
 * before the entry is clicked.
 */
#include "mainwindow/firmware_command.h"

#include "firmware/firmware_window.h"
#include "lang/door_phone_texts.h"
#include "lang/language_applier.h"
#include "mainwindow/window_host.h"
#include "document/supervision_pause.h"

namespace ostil::mainwindow {

namespace {
// Lets the menu close and the window settle before the firmware window takes the link.
constexpr int kSettleMs = 50;
}  // namespace

std::unique_ptr<firmware::FirmwareWindow> installFirmwareUpgrade(WindowHost& w) {
    // The log callback captures the host by reference, so the host has to outlive the firmware
    // window.
    auto window = std::make_unique<firmware::FirmwareWindow>(firmware::FirmwareWindowServices{
        w.clock(), w.link(), w.ui(), w.language().table(),
        [&w](const std::string& line) { w.log().WriteLogLine(line); }, w.transferState(), w.programFolder(),
        WindowHost::kApplicationTitle});
    lang::LanguageApplier current({&window->form()});
    current.programFolder = w.programFolder();
    // The texts in force are applied once here, and registering the form afterwards lets later
    // language changes reach it as well.
    current.apply(w.language().table());
    w.addLanguageForm(window->form());
    w.form().setClickRule("Firmwareupgrade1", [&w](form::Control&) { Firmwareupgrade1Click(w); });
    return window;
}

void Firmwareupgrade1Click(WindowHost& w) {
    // The pause lasts for the whole function, so supervision resumes only after the window has
    // closed and the line has been logged.
    document::SupervisionPause pause(w);
    w.clock().sleepMs(kSettleMs);
    w.clock().processMessages();
    firmware::FirmwareWindow& fw = w.firmwareWindow();
    fw.FormShow();
    w.showModal(lang::doorphone::kFirmwareForm);
    fw.FormClose();
    w.log().WriteLogLine("Firmware upgrade");
}

}  // namespace ostil::mainwindow
