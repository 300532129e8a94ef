#pragma once
// The settings printout: the model, the door phone's status, every parameter page
// by page in the order of the page tree, and the button phone numbers, as rows of
// caption and value under section titles, with a page header and a frame on every
// page. It reads the main window's controls and changes nothing.
#include "form/form.h"
#include "print/canvas.h"
#include "print/paged_rows.h"

#include <string>

namespace ostil::print {

struct SettingsPrintoutInput {
    // The print job's name in the spooler.
    std::string jobTitle;
    // The page title: the Print menu caption and the title suffix. The caption's "&"
    // (the accelerator marker) is not printed, but counted when centring.
    std::string pageTitle;
    // Today in the short date format.
    std::string date;
    // The door phone's day/night mode as last reported.
    bool dayMode = false;
};

// Draws the whole printout as one document on the canvas.
void PrintSettings(Canvas& canvas, form::Form& form, const SettingsPrintoutInput& input);

}  // namespace ostil::print
