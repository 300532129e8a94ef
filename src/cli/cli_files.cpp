// The commands that work on settings files and parameter blocks only.
#include "cli/cli_commands.h"
#include "cli/cli_session.h"

#include "files/settings_file.h"
#include "params/parameter_catalogue.h"
#include "platform/atomic_file.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace ostil::cli {
namespace {

bool hasBvsExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == "BVS";
}

// Refuses names that are not settings files, with the window's own words.
bool checkSettingsName(const std::string& path, Streams& io) {
    if (hasBvsExtension(path)) return true;
    io.err << "ostilctl: " << path << ": Selected file is not settings for DoorPhone Ostil (the name must end in .BVS)\n";
    return false;
}

// Loads a settings file into the session's window; false after telling why.
bool loadInto(Session& s, const std::string& path, Streams& io) {
    if (!checkSettingsName(path, io)) return false;
    files::LoadResult r = files::LoadSettingsFile(s.window().form(), path);
    if (r.status == files::LoadStatus::CannotOpen) {
        io.err << "ostilctl: " << path << ": cannot open the file\n";
        return false;
    }
    if (!r.ok()) {
        io.err << "ostilctl: " << path << ": " << r.error << " (the file is damaged: " << r.recordsApplied
               << " of 335 settings were read)\n";
        return false;
    }
    return true;
}

bool saveFrom(Session& s, const std::string& path, Streams& io) {
    files::SaveResult r = files::SaveSettingsFile(s.window().form(), path);
    if (!r.ok) io.err << "ostilctl: " << path << ": " << r.error << "\n";
    return r.ok;
}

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

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

struct FileSession {
    std::unique_ptr<DeviceBus> bus;
    Session session;
    FileSession(const Invocation& inv, Streams& io) : bus(makeEmptyBus(*defaultClock())), session(inv, io, *bus, *defaultClock()) {
        session.start();
    }
};

}  // namespace

int commandNew(const Invocation& inv, Streams& io) {
    if (!checkSettingsName(inv.args[0], io)) return kExitDiffers;
    FileSession fs(inv, io);
    return saveFrom(fs.session, inv.args[0], io) ? kExitOk : kExitDiffers;
}

int commandShow(const Invocation& inv, Streams& io) {
    FileSession fs(inv, io);
    if (!loadInto(fs.session, inv.args[0], io)) return kExitDiffers;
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
    if (!loadInto(a.session, inv.args[0], io)) return kExitDiffers;
    FileSession b(inv, io);
    if (!loadInto(b.session, inv.args[1], io)) return kExitDiffers;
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
    if (!loadInto(fs.session, inv.args[0], io)) return kExitDiffers;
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
    return saveFrom(fs.session, inv.args[1], io) ? kExitOk : kExitDiffers;
}

}  // namespace ostil::cli
