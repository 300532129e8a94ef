// ostilctl keypad new / show / diff: the keypad's settings files (.KDI).
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_json.h"
#include "cli/cli_keypad_captions.h"

#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_file.h"
#include "params/value_snapshot.h"
#include "platform/host.h"

#include <ostream>

namespace ostil::cli {
namespace {

using keypad::KeypadFileRecord;

// "CB01: " -> "CB01"
std::string bareKey(const std::string& key) { return key.substr(0, key.find(':')); }

// Only the name is checked here; the file is not opened, and the refusal is told on standard
// error.
bool checkKeypadName(const std::string& path, Streams& io) {
    if (upperExtension(path) == keypad::kKeypadFileExtension) return true;
    tell(io, path, ": a keypad settings file ends in .KDI");
    return false;
}

// The records of a keypad settings file that keypad write would take: a file it
// refuses is refused here, with the same words.
bool readRecords(const std::string& path, std::vector<KeypadFileRecord>& records, Streams& io) {
    // The file is loaded into a throwaway snapshot over the keypad rows, the same load keypad
    // write makes, so a refusal reads the same; only a file that loads has its raw records read.
    if (!checkKeypadName(path, io)) return false;
    files::LoadResult result;
    params::ValueSnapshot check(keypad::keypadRows());
    result = keypad::LoadKeypadFile(check, path);
    if (result.ok() && keypad::readKeypadFileRecords(path, records, result)) return true;
    std::string text = keypad::keypadLoadFailureText(result, path);
    // The failure text may span lines; its newlines become spaces so it stays one ostilctl
    // message.
    for (char& c : text)
        if (c == '\n') c = ' ';
    tell(io, text);
    return false;
}

}  // namespace

int commandKeypadNew(const Invocation& inv, Streams& io) {
    if (!checkKeypadName(inv.args[0], io)) return kExitDiffers;
    params::ValueSnapshot values(keypad::keypadRows());
    // Every keypad parameter is set to its row's default, so a new file holds the defaults only.
    for (const keypad::KeypadParameter& p : keypad::keypadParameters()) params::setFileValue(values, p.row, p.row.defaultValue);
    files::SaveResult saved = keypad::SaveKeypadFile(values, inv.args[0]);
    if (saved.ok) return kExitOk;
    tell(io, inv.args[0], ": ", saved.error);
    return kExitDiffers;
}

int commandKeypadShow(const Invocation& inv, Streams& io) {
    std::vector<KeypadFileRecord> records;
    if (!readRecords(inv.args[0], records, io)) return kExitDiffers;
    const auto& rows = keypad::keypadParameters();
    if (inv.hasFlag("--json")) {
        io.out << "{";
        // Record i is named by the key of parameter i, so the records are taken in the catalogue's
        // order.
        for (size_t i = 0; i < records.size(); ++i)
            io.out << (i ? ",\n  " : "\n  ") << jsonString(bareKey(rows[i].row.key)) << ": " << jsonString(records[i].value);
        say(io.out, "\n}");
        return kExitOk;
    }
    KeypadCaptions captions;
    for (size_t i = 0; i < records.size(); ++i)
        say(io.out, bareKey(rows[i].row.key), "  ", captions.of(i), ": ", records[i].value);
    return kExitOk;
}

int commandKeypadDiff(const Invocation& inv, Streams& io) {
    std::vector<KeypadFileRecord> a, b;
    // The second file is read only when the first was; either failure ends the command with
    // kExitDiffers, like a difference.
    if (!readRecords(inv.args[0], a, io) || !readRecords(inv.args[1], b, io)) return kExitDiffers;
    const auto& rows = keypad::keypadParameters();
    KeypadCaptions captions;
    bool differ = false;
    // Each record of the first file is compared with the second file's record at the same place;
    // only those that differ are printed, first value then second.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].value == b[i].value) continue;
        differ = true;
        say(io.out, bareKey(rows[i].row.key), "  ", captions.of(i), ": ", a[i].value, "  ->  ", b[i].value);
    }
    // Like diff, kExitDiffers means at least one record differs and kExitOk means none does.
    return differ ? kExitDiffers : kExitOk;
}

}  // namespace ostil::cli
