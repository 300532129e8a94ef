// ostilctl numbers export / import: the phone numbers of a settings file as a
// spreadsheet table and back, through the window's own number fields.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/cli_settings.h"

#include "document/phone_number_sheet_commands.h"
#include "platform/atomic_file.h"
#include "platform/outside_file.h"

namespace ostil::cli {
namespace {

// A window as the file commands start it (the program folder left as it is),
// holding one settings file.
class NumbersSession {
public:
    // bus_ is declared before session_, so it already exists when session_ is built over it.
    NumbersSession(const Invocation& inv, Streams& io)
        : bus_(makeEmptyBus(inv.env->clock)), session_(inv, io, *bus_, inv.env->clock, FolderUse::ReadOnly) {
        // The session is started before any settings file is put into it by loadSettings in the
        // commands.
        session_.start();
    }
    Session& session() { return session_; }
    form::Form& form() { return session_.document().form(); }

private:
    std::unique_ptr<DeviceBus> bus_;
    Session session_;
};

}  // namespace

int commandNumbersExport(const Invocation& inv, Streams& io) {
    const std::string& settings = inv.args[0];
    const std::string& table = inv.args[1];
    // Both names are checked before a session is made, so a refused name starts nothing.
    if (!checkSettingsName(settings, io) || !checkFileToSave(table, "nothing was exported", io)) return kExitDiffers;
    NumbersSession s(inv, io);
    if (!loadSettings(s.session(), settings, io)) return kExitDiffers;
    std::string error;
    // The sheet is taken from the form's number fields after loading; a failed write is told with
    // the table's name and its error text.
    if (!writeFileAtomically(table, files::numberSheetCsv(document::numberSheetOf(s.form())), &error)) {
        tell(io, table, ": ", error);
        return kExitDiffers;
    }
    return kExitOk;
}

int commandNumbersImport(const Invocation& inv, Streams& io) {
    const std::string& settings = inv.args[0];
    const std::string& table = inv.args[1];
    // Without --output the settings file itself is rewritten; with it the given name, which must
    // also pass as a settings name, receives the result.
    const std::string target = inv.hasFlag("--output") ? inv.value("--output") : settings;
    if (!checkSettingsName(settings, io) || !checkSettingsName(target, io) ||
        !checkFileToSave(target, "nothing was imported", io))
        return kExitDiffers;
    // The table is read before the session is built, so an unreadable table costs no session and
    // writes nothing.
    const OutsideFile file = readOutsideFile(table, kTextFileLimit);
    if (!file.ok()) {
        tell(io, table, ": ", file.reason, "; nothing was imported");
        return kExitDiffers;
    }
    NumbersSession s(inv, io);
    if (!loadSettings(s.session(), settings, io)) return kExitDiffers;
    const files::SheetReading reading = document::readNumberSheetFor(s.form(), file.bytes);
    // Every problem found is told, not only the first, and the form is left unchanged.
    if (!reading.ok()) {
        for (const std::string& problem : reading.problems) tell(io, table, ", ", problem);
        tell(io, "nothing was imported and no file was written; correct the table and import it again");
        return kExitDiffers;
    }
    // The numbers reach the form only after the whole table read cleanly; saveSettings then writes
    // the form to target.
    document::applyNumberSheet(s.form(), reading.numbers);
    return saveSettings(s.session(), target, io) ? kExitOk : kExitDiffers;
}

}  // namespace ostil::cli
