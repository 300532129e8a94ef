#pragma once
// The phone numbers of the call buttons to and from a spreadsheet table
// (files/phone_number_sheet.h): every cell enters its number field through the
// field's own entry gate, as a paste into the empty field would, so a table holds
// only what could be typed. File > "Import phone numbers..." and "Export phone
// numbers..." in the window; ostilctl numbers from the command line.
#include "files/phone_number_sheet.h"

#include <string>
#include <string_view>

namespace ostil::form {
class Form;
}

namespace ostil::document {

class DocumentCore;

inline const std::string kImportNumbersItem = "Importphonenumbers1";
inline const std::string kExportNumbersItem = "Exportphonenumbers1";

// The numbers the window's fields hold.
files::NumberSheet numberSheetOf(const form::Form& f);
// Reads a table, each cell through the entry gate of its number field.
files::SheetReading readNumberSheetFor(const form::Form& f, std::string_view csv);
// Puts the numbers into their fields as a settings file does (no entry rule runs).
void applyNumberSheet(form::Form& f, const files::NumberSheet& numbers);

// Registers the click rules of the two File menu items.
void installNumberSheetCommands(DocumentCore& w);
// Asks for a table and takes it whole, or shows every problem and changes nothing.
void importPhoneNumbers(DocumentCore& w);
// Asks for a name (asking again before replacing a file) and writes the table.
void exportPhoneNumbers(DocumentCore& w);

}  // namespace ostil::document
