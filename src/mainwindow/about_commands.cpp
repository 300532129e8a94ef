#include "mainwindow/about_commands.h"

#include "about/about_window.h"
#include "about/help_window.h"
#include "lang/door_phone_texts.h"
#include "lang/language_applier.h"
#include "mainwindow/window_host.h"

namespace ostil::mainwindow {

using about::AboutWindow;
using about::HelpWindow;

namespace {

// Whatever the menu left behind is drawn before the window blocks.
void letPendingMessagesRun(WindowHost& w) { w.clock().processMessages(); }

}  // namespace

void installAboutAndHelp(WindowHost& w) {
    // The texts in force now (built in until a language file is applied), then every later language.
    lang::LanguageApplier current({&w.aboutWindow().form(), &w.helpWindow().form()});
    current.programFolder = w.programFolder();
    current.apply(w.language().table());
    w.addLanguageForm(w.aboutWindow().form());
    w.addLanguageForm(w.helpWindow().form());

    form::Form& f = w.form();
    f.setClickRule("About1", [&w](form::Control&) { About1Click(w); });
    for (const char* help : {"Help2", "Help4", "Help5"}) f.setClickRule(help, [&w](form::Control&) { HelpClick(w); });
    w.scheduleState().showHelp = [&w] { HelpClick(w); };
}

void About1Click(WindowHost& w) {
    letPendingMessagesRun(w);
    w.aboutWindow().FormShow();
    w.showModal(lang::doorphone::kAboutForm);
    w.log().WriteLogLine("Go to About...");
}

void HelpClick(WindowHost& w) {
    letPendingMessagesRun(w);
    w.showModal(lang::doorphone::kHelpForm);
}

}  // namespace ostil::mainwindow
