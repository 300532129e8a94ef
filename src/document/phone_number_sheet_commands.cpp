/*
 * Moves the call buttons' phone numbers between the window's number fields and a CSV table. Import
 * reads the chosen file and passes each cell through its field's entry gate with
 * readNumberSheetFor. Only when no cell is refused does applyNumberSheet write every number in one
 * batch and mark the document modified; otherwise the problems are listed and the fields stay as
 * they were. Export collects the fields with numberSheetOf, settles on a .csv name, confirms any
 * replacement and writes the table atomically. installNumberSheetCommands binds both commands to
 * their File menu items.
 */
#include "document/phone_number_sheet_commands.h"

#include "form/form.h"
#include "document/document_core.h"
#include "platform/atomic_file.h"
#include "platform/host.h"
#include "platform/outside_file.h"

#include <sys/stat.h>

namespace ostil::document {
namespace {

using files::NumberColumn;

// Any column other than First is taken as the second number of the button.
std::string fieldOf(int button, NumberColumn column) {
    return column == NumberColumn::First ? params::firstNumberField(button) : params::secondNumberField(button);
}

// What is wrong with a cell the gate refused: the characters no number takes, or its length.
std::string cellProblem(const std::string& cell, const form::GateOutcome& entry, int maxLength) {
    // Refused characters are reported before length, so a cell with both faults shows only the
    // characters. Each character is listed once, in order of first appearance: if the gate refused
    // "x" twice in "1x2x", the text reads "1x2x": "x" is not a dial character (0-9 * # P R F).
    const std::string quoted = "\"" + cell + "\"";
    if (!entry.refusedCharacters.empty()) {
        std::u32string distinct;
        for (char32_t c : entry.refusedCharacters)
            if (distinct.find(c) == std::u32string::npos) distinct.push_back(c);
        std::string listed;
        for (char32_t c : distinct) listed += (listed.empty() ? "\"" : ", \"") + form::toUtf8({c}) + "\"";
        return quoted + ": " + listed + (distinct.size() == 1 ? " is not a dial character" : " are not dial characters") +
               " (0-9 * # P R F)";
    }
    return quoted + ": longer than " + std::to_string(maxLength) + " dial characters";
}

constexpr const char* kSheetFilter = "Spreadsheet tables (CSV)|*.csv|All files|*";
// At most this many problems are listed in the window; the rest are counted.
constexpr size_t kListedProblems = 12;

// Any successful stat counts, so a folder of that name also counts as existing.
bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

void show(DocumentCore& w, const std::string& text, form::MessageIcon icon) {
    w.ui().showMessage(text, DocumentCore::kApplicationTitle, icon);
}

// The settings file's name with .csv, in its folder; else the settings folder.
std::string proposedSheetName(DocumentCore& w) {
    // The folder is used when there is no name, no dot, or the last dot lies in a folder name:
    // "/a.b/settings" gives the folder, while "/data/door.BVS" gives "/data/door.csv".
    const std::string settings = w.settingsFileName();
    const size_t dot = settings.rfind('.');
    if (settings.empty() || dot == std::string::npos || settings.find('/', dot) != std::string::npos)
        return w.settingsFolder();
    return settings.substr(0, dot) + ".csv";
}

}  // namespace

// Button b fills row b-1. The texts are taken as the fields hold them, with no gate run.
files::NumberSheet numberSheetOf(const form::Form& f) {
    files::NumberSheet sheet;
    for (int b = 1; b <= params::kButtonCount; ++b) {
        sheet[static_cast<size_t>(b - 1)] = {f.edit(params::firstNumberField(b)).text(),
                                             f.edit(params::secondNumberField(b)).text()};
    }
    return sheet;
}

// Each cell is tried as a paste into its own field. A refused cell gives an empty number and a
// problem text. An accepted cell keeps the text the gate produced, not the raw cell.
files::SheetReading readNumberSheetFor(const form::Form& f, std::string_view csv) {
    return files::readNumberSheet(csv, [&f](int button, NumberColumn column, const std::string& cell) {
        const std::string field = fieldOf(button, column);
        const form::GateOutcome entry = f.entryInto(field, cell);
        if (entry.refused) return files::CellEntry{{}, cellProblem(cell, entry, f.edit(field).maxLength())};
        return files::CellEntry{entry.text, {}};
    });
}

void applyNumberSheet(form::Form& f, const files::NumberSheet& numbers) {
    // The batch lives across all the setText calls and ends when the function returns.
    form::Form::Batch batch(f);
    for (int b = 1; b <= params::kButtonCount; ++b) {
        f.edit(params::firstNumberField(b)).setText(numbers[static_cast<size_t>(b - 1)].first);
        f.edit(params::secondNumberField(b)).setText(numbers[static_cast<size_t>(b - 1)].second);
    }
}

void importPhoneNumbers(DocumentCore& w) {
    const std::optional<std::string> chosen =
        w.ui().chooseFileToOpen("Import phone numbers", kSheetFilter, w.settingsFolder());
    // An empty name is handled like a cancelled dialog.
    if (!chosen || chosen->empty()) return;
    // The read is bounded by kTextFileLimit; a failed read shows its reason together with the
    // path.
    const OutsideFile file = readOutsideFile(*chosen, kTextFileLimit);
    if (!file.ok()) {
        show(w, file.reason + "\n" + *chosen, form::MessageIcon::Error);
        return;
    }
    const files::SheetReading reading = readNumberSheetFor(w.form(), file.bytes);
    // All or nothing: a single problem leaves every field untouched.
    if (!reading.ok()) {
        std::string text = "The phone numbers were not imported; the window is as it was. Correct the table:";
        // At most 12 problems are listed; with 15 the message ends "(3 more problems)".
        for (size_t i = 0; i < reading.problems.size() && i < kListedProblems; ++i) text += "\n" + reading.problems[i];
        if (reading.problems.size() > kListedProblems)
            text += "\n(" + std::to_string(reading.problems.size() - kListedProblems) + " more problems)";
        show(w, text + "\n" + *chosen, form::MessageIcon::Error);
        return;
    }
    // Only a successful import marks the document modified and refreshes the status bar.
    applyNumberSheet(w.form(), reading.numbers);
    w.setModified(true);
    w.refreshStatusBar();
}

void exportPhoneNumbers(DocumentCore& w) {
    std::string proposed = proposedSheetName(w);
    // The loop reopens the dialog each time the user declines to replace an existing file, and
    // proposes the name just declined.
    for (;;) {
        const std::optional<std::string> chosen = w.ui().chooseFileToSave("Export phone numbers", kSheetFilter, proposed);
        if (!chosen || chosen->empty()) return;
        // A name whose upperExtension is not "CSV" gets ".csv" appended, so "numbers.txt" becomes
        // "numbers.txt.csv".
        const std::string path = upperExtension(*chosen) == "CSV" ? *chosen : *chosen + ".csv";
        if (exists(path) && !w.ui().askYesNo({w.text("Message", 6, "Replace file ?"), w.text("Message", 7, "File is exists"),
                                              form::MessageIcon::None, form::Answer::No})) {
            proposed = path;
            continue;
        }
        std::string error;
        // A write error is shown and still ends the command; the dialog does not come back.
        if (!writeFileAtomically(path, files::numberSheetCsv(numberSheetOf(w.form())), &error))
            show(w, "The file could not be written (" + error + "). A file saved there before is unchanged.\n" + path,
                 form::MessageIcon::Error);
        return;
    }
}

void installNumberSheetCommands(DocumentCore& w) {
    // Both rules capture w by reference, so the DocumentCore must outlive the form's click rules.
    w.form().setClickRule(kImportNumbersItem, [&w](form::Control&) { importPhoneNumbers(w); });
    w.form().setClickRule(kExportNumbersItem, [&w](form::Control&) { exportPhoneNumbers(w); });
}

}  // namespace ostil::document
