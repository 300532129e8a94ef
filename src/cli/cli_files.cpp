// The commands that work on settings files and parameter blocks only.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/cli_json.h"
#include "cli/cli_settings.h"
#include "params/shown_value.h"

#include "files/settings_file.h"
#include "params/parameter_access.h"
#include "params/value_snapshot.h"
#include "platform/atomic_file.h"
#include "platform/outside_file.h"
#include "params/door_phone_controls.h"

#include <array>
#include <ostream>
#include <sstream>

namespace ostil::cli {
namespace {

using params::Parameter;
using params::ValueSnapshot;

// The caption without the colon and blanks around it.
std::string bareCaption(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == ':')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// The password is masked unless --show-password asks for it.
std::string unlessSecret(const Invocation& inv, const Parameter& p, const std::string& value) {
    const bool masked = p.key == params::kPasswordKey && !inv.hasFlag("--show-password");
    return masked ? params::maskedValue(value) : value;
}

// The state the file commands start from: OstilSet's start-up (language, model
// defaults and template) on a window that leaves the program folder as it is. One
// start serves every file a command reads: each file is loaded over the start values.
class FileSession {
public:
    FileSession(const Invocation& inv, Streams& io)
        : bus_(makeEmptyBus(inv.env->clock)), session_(inv, io, *bus_, inv.env->clock, FolderUse::ReadOnly),
          values_(session_.document().form()) {
        session_.start();
        // No door phone tells the firmware: the signalling list holds every item,
        // so a file's "Silent call" is shown and encoded as it stands.
        form::ComboBox& signalling = document().form().combo(params::controls::kSignallingList);
        const int index = signalling.itemIndex();
        signalling.setItems(document::LinkSupervisor::allSignallingItems());
        signalling.setItemIndex(index);
        start_ = ValueSnapshot::of(values_);
    }

    Session& session() { return session_; }
    document::DoorPhoneDocument& document() { return session_.document(); }
    const params::ParameterAccess& values() const { return values_; }
    // The values now in the window.
    ValueSnapshot snapshot() const { return ValueSnapshot::of(values_); }
    // Loads a settings file over the start values; false after telling why not. A
    // file that write refuses (a number field that holds no number) is refused here
    // too, with the same words.
    bool load(const std::string& path, Streams& io) {
        start_.applyTo(values_);
        if (!loadSettings(session_, path, io)) return false;
        if (doorphone::OutgoingBlock check = document().transferRecords().paramBlockToSend(); !check.ok) {
            document().showMessage(check.message, form::MessageIcon::Error);
            return false;
        }
        return true;
    }

    // The value as the window shows it.
    std::string shown(const ValueSnapshot& values, const Parameter& p) const { return params::shownValue(values_, values, p); }
    // Safe for the terminal: captions come from the language file.
    std::string caption(const Parameter& p) const { return terminalText(bareCaption(values_.captionOf(p))); }
    // What a listing prints for a value: masked where it must be, safe for the terminal.
    std::string listed(const Invocation& inv, const ValueSnapshot& values, const Parameter& p) const {
        return terminalText(unlessSecret(inv, p, shown(values, p)));
    }

private:
    std::unique_ptr<DeviceBus> bus_;
    Session session_;
    params::ParameterAccess values_;
    ValueSnapshot start_;
};

bool writeBlock(const std::string& path, const std::array<int, 257>& image, Streams& io) {
    std::string block(params::kBlockSize, '\0');
    for (int pos = 1; pos <= params::kBlockSize; ++pos)
        block[static_cast<size_t>(pos - 1)] = static_cast<char>(image[static_cast<size_t>(pos)] & 0xFF);
    std::string error;
    if (writeFileAtomically(path, block, &error)) return true;
    tell(io, path, ": ", error);
    return false;
}

bool saveSnapshot(const ValueSnapshot& values, const std::string& path, Streams& io) {
    files::SaveResult r = files::SaveSettingsFile(values, path);
    if (!r.ok) tell(io, path, ": ", r.error);
    return r.ok;
}

}  // namespace

int commandNew(const Invocation& inv, Streams& io) {
    if (!checkSettingsName(inv.args[0], io)) return kExitDiffers;
    FileSession fs(inv, io);
    return saveSnapshot(fs.snapshot(), inv.args[0], io) ? kExitOk : kExitDiffers;
}

int commandShow(const Invocation& inv, Streams& io) {
    FileSession fs(inv, io);
    if (!fs.load(inv.args[0], io)) return kExitDiffers;
    const ValueSnapshot values = fs.snapshot();
    if (inv.hasFlag("--json")) {
        io.out << "{";
        bool first = true;
        for (const Parameter* p : values.rows()) {
            io.out << (first ? "\n  " : ",\n  ") << jsonString(p->key) << ": " << jsonString(unlessSecret(inv, *p, values.value(*p)));
            first = false;
        }
        say(io.out, "\n}");
        return kExitOk;
    }
    for (const Parameter* p : values.rows()) say(io.out, p->key, "  ", fs.caption(*p), ": ", fs.listed(inv, values, *p));
    return kExitOk;
}

int commandDiff(const Invocation& inv, Streams& io) {
    FileSession fs(inv, io);
    if (!fs.load(inv.args[0], io)) return kExitDiffers;
    const ValueSnapshot a = fs.snapshot();
    if (!fs.load(inv.args[1], io)) return kExitDiffers;
    const ValueSnapshot b = fs.snapshot();
    const params::Rows differing = a.differingRows(b);
    for (const Parameter* p : differing)
        say(io.out, p->key, "  ", fs.caption(*p), ": ", fs.listed(inv, a, *p), "  ->  ", fs.listed(inv, b, *p));
    return differing.empty() ? kExitOk : kExitDiffers;
}

int commandBlockEncode(const Invocation& inv, Streams& io) {
    FileSession fs(inv, io);
    if (!fs.load(inv.args[0], io)) return kExitDiffers;
    auto& w = fs.document();
    params::EncodeResult r = w.codecs().EncodeParamBlock();
    if (!r.ok) {
        tell(io, inv.args[0], ": \"", r.text, "\" in ", bareCaption(r.field), " (page ", r.pageTitle, ") is not a number; nothing was encoded");
        return kExitDiffers;
    }
    return writeBlock(inv.args[1], w.transferState().OutgoingImage, io) ? kExitOk : kExitDiffers;
}

int commandBlockDecode(const Invocation& inv, Streams& io) {
    // One byte past a block's length tells a longer file: nothing more is read.
    const OutsideFile file = readOutsideFile(inv.args[0], params::kBlockSize);
    const std::string& block = file.bytes;
    if (file.fault == FileReadFault::TooLarge || (file.ok() && block.size() != static_cast<size_t>(params::kBlockSize))) {
        tell(io, inv.args[0], ": a parameter block has ", params::kBlockSize, " bytes, this file has ", (file.ok() ? std::to_string(block.size()) : std::string("more")));
        return kExitDiffers;
    }
    if (!file.ok()) {
        tell(io, inv.args[0], ": ", file.reason);
        return kExitDiffers;
    }
    if (!checkSettingsName(inv.args[1], io)) return kExitDiffers;
    FileSession fs(inv, io);
    auto& w = fs.document();
    w.transferState().ReceiveBuffer = block;
    // What the window says of a block it refuses goes into the command's one line.
    fs.session().ui().holdMessages();
    const bool decoded = w.codecs().DecodeParamBlock();
    const std::string said = fs.session().ui().releaseMessages();
    if (!decoded) {
        tell(io, inv.args[0], ": ", said.empty() ? std::string() : said + " ",
             "(this is no parameter block: its marker at position 32 is not 85); nothing was written");
        return kExitDiffers;
    }
    return saveSnapshot(fs.snapshot(), inv.args[1], io) ? kExitOk : kExitDiffers;
}

}  // namespace ostil::cli
