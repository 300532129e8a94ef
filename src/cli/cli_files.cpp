// The commands that work on settings files and parameter blocks only.
#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "cli/cli_json.h"
#include "cli/cli_settings.h"

#include "files/settings_file.h"
#include "params/parameter_catalogue.h"
#include "platform/atomic_file.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace ostil::cli {
namespace {

// The caption of a setting as the window shows it, programming code included.
std::string captionOf(const form::Form& f, const params::Parameter& p) {
    if (form::Control* c = f.find(p.captionControl); c && !c->caption().empty()) return c->caption();
    return p.caption;
}

// The value as the window shows it.
std::string shownValue(const form::Form& f, const params::Parameter& p) {
    switch (p.kind) {
    case params::ValueKind::Choice: {
        int i = f.checkedIndex(p.radioGroup());
        return i < 0 ? std::string("(none)") : f.find(p.controls[static_cast<size_t>(i)])->caption();
    }
    case params::ValueKind::Switch: return f.checkBox(p.control()).checked() ? "on" : "off";
    case params::ValueKind::List: return f.combo(p.control()).text();
    case params::ValueKind::Text: return f.edit(p.control()).text();
    }
    return {};
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == ':')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

struct FileSession {
    std::unique_ptr<DeviceBus> bus;
    Session session;
    FileSession(const Invocation& inv, Streams& io) : bus(makeEmptyBus(inv.env->clock)), session(inv, io, *bus, inv.env->clock) {
        session.start();
    }
};

}  // namespace

int commandNew(const Invocation& inv, Streams& io) {
    if (!checkSettingsName(inv.args[0], io)) return kExitDiffers;
    FileSession fs(inv, io);
    return saveSettings(fs.session, inv.args[0], io) ? kExitOk : kExitDiffers;
}

int commandShow(const Invocation& inv, Streams& io) {
    FileSession fs(inv, io);
    if (!loadSettings(fs.session, inv.args[0], io)) return kExitDiffers;
    const form::Form& f = fs.session.window().form();
    if (inv.hasFlag("--json")) {
        io.out << "{";
        bool first = true;
        for (const std::string& key : params::settingsFileOrder()) {
            const params::Parameter* p = params::findParameter(key);
            if (!p) continue;
            io.out << (first ? "\n  " : ",\n  ") << jsonString(key) << ": " << jsonString(files::settingsValueOf(f, *p));
            first = false;
        }
        io.out << "\n}\n";
        return kExitOk;
    }
    for (const std::string& key : params::settingsFileOrder()) {
        const params::Parameter* p = params::findParameter(key);
        if (!p) continue;
        io.out << key << "  " << trimmed(captionOf(f, *p)) << ": " << shownValue(f, *p) << "\n";
    }
    return kExitOk;
}

int commandDiff(const Invocation& inv, Streams& io) {
    FileSession a(inv, io);
    if (!loadSettings(a.session, inv.args[0], io)) return kExitDiffers;
    FileSession b(inv, io);
    if (!loadSettings(b.session, inv.args[1], io)) return kExitDiffers;
    const form::Form& fa = a.session.window().form();
    const form::Form& fb = b.session.window().form();
    int differences = 0;
    for (const std::string& key : params::settingsFileOrder()) {
        const params::Parameter* p = params::findParameter(key);
        if (!p || files::settingsValueOf(fa, *p) == files::settingsValueOf(fb, *p)) continue;
        ++differences;
        io.out << key << "  " << trimmed(captionOf(fa, *p)) << ": " << shownValue(fa, *p) << "  ->  " << shownValue(fb, *p)
               << "\n";
    }
    return differences ? kExitDiffers : kExitOk;
}

int commandBlockEncode(const Invocation& inv, Streams& io) {
    FileSession fs(inv, io);
    if (!loadSettings(fs.session, inv.args[0], io)) return kExitDiffers;
    auto& w = fs.session.window();
    params::EncodeResult r = w.codecs().EncodeParamBlock();
    if (!r.ok) {
        io.err << "ostilctl: " << inv.args[0] << ": \"" << r.text << "\" in " << trimmed(r.field) << " (page "
               << r.pageTitle << ") is not a number; nothing was encoded\n";
        return kExitDiffers;
    }
    std::string block(256, '\0');
    for (int pos = 1; pos <= 256; ++pos) block[static_cast<size_t>(pos - 1)] = static_cast<char>(w.transfer.OutgoingImage[static_cast<size_t>(pos)] & 0xFF);
    std::string error;
    if (!writeFileAtomically(inv.args[1], block, &error)) {
        io.err << "ostilctl: " << inv.args[1] << ": " << error << "\n";
        return kExitDiffers;
    }
    return kExitOk;
}

int commandBlockDecode(const Invocation& inv, Streams& io) {
    std::ifstream in(inv.args[0], std::ios::binary);
    if (!in) {
        io.err << "ostilctl: " << inv.args[0] << ": cannot open the file\n";
        return kExitDiffers;
    }
    std::string block((std::istreambuf_iterator<char>(in)), {});
    if (block.size() != 256) {
        io.err << "ostilctl: " << inv.args[0] << ": a parameter block has 256 bytes, this file has " << block.size() << "\n";
        return kExitDiffers;
    }
    if (!checkSettingsName(inv.args[1], io)) return kExitDiffers;
    FileSession fs(inv, io);
    auto& w = fs.session.window();
    w.transfer.ReceiveBuffer = block;
    if (!w.codecs().DecodeParamBlock()) {
        io.err << "ostilctl: " << inv.args[0] << ": the block's data are not valid; the model's defaults were kept\n";
        return kExitDiffers;
    }
    return saveSettings(fs.session, inv.args[1], io) ? kExitOk : kExitDiffers;
}

}  // namespace ostil::cli
