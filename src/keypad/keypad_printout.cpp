/*
 * Prints the keypad window's settings as one document. keypadPrintSections lists each group as a
 * heading control and the controls of its rows, and PrintKeypadSettings walks that list in order:
 * a section headed by the heading control's caption, then one row per control, with the caption of
 * the parameter's caption control on the left and the control's current value on the right. A
 * control or parameter that is missing prints as empty text, so the printout never stops part-way.
 */
#include "keypad/keypad_printout.h"

#include "keypad/keypad_catalogue.h"
#include "print/paged_rows.h"

namespace ostil::keypad {
namespace {

// The names of ten consecutive code fields from first on; for example, first 11 gives the names of
// fields 11 to 20.
std::vector<std::string> codeFields(int first) {
    std::vector<std::string> names;
    for (int n = first; n < first + 10; ++n) names.push_back(codeFieldName(n));
    return names;
}

// A control the form does not have yields an empty caption rather than a failure.
std::string captionOf(const form::Form& form, const std::string& control) {
    const form::Control* c = form.find(control);
    return c ? c->caption() : std::string();
}

// A check box prints yes or no, a list the text it shows, a code field its text.
std::string valueOf(const form::Form& form, const std::string& control, const KeypadPrintoutInput& in) {
    const form::Control* c = form.find(control);
    if (auto* box = dynamic_cast<const form::CheckBox*>(c)) return box->checked() ? in.yes : in.no;
    if (auto* list = dynamic_cast<const form::ComboBox*>(c)) return list->text();
    if (auto* field = dynamic_cast<const form::Edit*>(c)) return field->text();
    // Any other control kind, or a missing control, prints as empty.
    return {};
}

}  // namespace

const std::vector<KeypadPrintSection>& keypadPrintSections() {
    // Built once on first call and then shared; the two code groups take their rows from
    // codeFields.
    static const std::vector<KeypadPrintSection> sections = {
        {"LMDGroupBox2", {"ComboBox1", "ComboBox4", "ComboBox5"}},
        {"LMDGroupBox5", {"ComboBox2", "ComboBox6"}},
        {"LMDGroupBox6", {"ComboBox3", "ComboBox7", "CheckBox1"}},
        {"LMDGroupBox3", {"CheckBox2", "CheckBox5"}},
        {"LMDGroupBox4", {"ComboBox8", "CheckBox3", "CheckBox4"}},
        {"Hesla1", codeFields(1)},
        {"LMDGroupBox1", codeFields(11)},
    };
    return sections;
}

void PrintKeypadSettings(print::Canvas& canvas, const form::Form& form, const KeypadPrintoutInput& input) {
    // Returns before any job begins when canPrintOn refuses the canvas.
    if (!print::canPrintOn(canvas)) return;
    // The accelerator marker is stripped so the title prints as the menu shows it.
    const std::string title = print::withoutAcceleratorMarker(input.commandCaption);
    print::PagedRows pages(canvas, {input.date, {title + kKeypadPrintTitleSuffix, {}}, {title, {}}});
    // Page 1 leaves two lines below its header.
    pages.begin(kKeypadPrintJob, 2);
    for (const KeypadPrintSection& section : keypadPrintSections()) {
        pages.section(captionOf(form, section.heading));
        for (const std::string& control : section.controls) {
            // A control with no catalogue parameter still prints its value, but with an empty
            // caption.
            const KeypadParameter* p = findKeypadParameter(control);
            const std::string caption = p ? captionOf(form, keypadCaptionControl(*p)) : std::string();
            // The caption is cut to the label limit of the page geometry so that it fits the label
            // column.
            pages.row(print::firstCharacters(caption, pages.geometry().labelLimit), valueOf(form, control, input));
        }
    }
    pages.finish();
}

}  // namespace ostil::keypad
