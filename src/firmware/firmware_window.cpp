/*
 * Drives the firmware upgrade window without drawing. FormShow connects the cable and resets the
 * run, and openHexFile reads and checks a HEX file into image_. startUpgrade builds a
 * CableLoaderPort and a LoaderEngine over it, opens the log and arms watch_, whose wakes call
 * stepRun until the run ends. The engine reports through the private LoaderEvents overrides:
 * exchanged feeds the log, progress moves bars and labels, and finished closes the log, shows it
 * in Memo2 and shows the end message.
 */
#include "firmware/firmware_window.h"

#include "firmware/firmware_file_setting.h"
#include "firmware/upgrade_texts.h"

#include "lang/door_phone_texts.h"
#include "lang/file_notices.h"
#include "lang/own_notices.h"
#include "platform/codepage.h"
#include "platform/outside_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace ostil::firmware {
namespace {

using about::placed;
using form::Kind;

constexpr int kHighlight = 0x000080;

// Gives the fixed placement of every control, which layout() keeps. Memos scroll on a white
// lowered background, and the title and status labels are centred.
about::WindowLayout makeLayout() {
    about::WindowLayout l;
    l.formName = lang::doorphone::kFirmwareForm;
    l.caption = "Tool for firmware upgrade";
    l.clientWidth = 670;
    l.clientHeight = 454;
    auto centred = [](about::PlacedControl c) {
        c.centred = true;
        return c;
    };
    auto scrolling = [](about::PlacedControl c) {
        c.scrolls = true;
        c.background = 0xFFFFFF;
        c.bevel = about::Bevel::Lowered;
        return c;
    };
    l.controls = {
        centred(placed(Kind::Label, "Label3", 8, 8, 654, 24)),
        placed(Kind::Button, "Button1", 8, 40, 160, 27),
        placed(Kind::Label, "Label2", 176, 46, 486, 17),
        scrolling(placed(Kind::Memo, "Memo1", 8, 76, 400, 324)),
        centred(placed(Kind::Label, "Label1", 420, 80, 242, 24)),
        placed(Kind::ProgressBar, "ProgressBar1", 420, 120, 242, 17),
        placed(Kind::Label, "Label4", 420, 140, 242, 15),
        placed(Kind::ProgressBar, "ProgressBar2", 420, 166, 242, 17),
        placed(Kind::Label, "Label5", 420, 186, 242, 15),
        scrolling(placed(Kind::Memo, "Memo2", 420, 210, 242, 190)),
        placed(Kind::Button, "Button2", 8, 414, 220, 30),
        placed(Kind::Button, "Button3", 562, 414, 100, 30),
    };
    return l;
}

form::Font font(bool bold, int size) {
    form::Font f;
    f.bold = bold;
    f.size = size;
    return f;
}

// The lines of a file's text (LF or CR LF), for a memo.
// The file's lines as the reader takes them: ended by LF, CR LF or CR, what follows
// a Ctrl-Z left out.
std::vector<std::string> textLines(std::string text) {
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        // Steps past two characters for CR LF, else one. A CR LF B CR C gives A, B and C; a final
        // line end adds no empty line, while A LF LF B keeps an empty middle line.
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The firmware file and the window's own log: ordinary files of a firmware file's size at most.
bool readFile(const std::string& path, std::string& out, std::string& error) {
    // The size limit is the firmware file's, so a larger file fails with the reason
    // readOutsideFile gives.
    OutsideFile file = readOutsideFile(path, kFirmwareFileLimit);
    error = file.reason;
    out = std::move(file.bytes);
    return file.ok();
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Keeps the trailing slash, so "/fw/a.HEX" gives "/fw/"; a path with no '/' gives an empty
    // folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

const about::WindowLayout& FirmwareWindow::layout() {
    static const about::WindowLayout l = makeLayout();
    return l;
}

// services_ is declared before log_, so the clock handed to the log is already set.
FirmwareWindow::FirmwareWindow(FirmwareWindowServices services)
    : services_(std::move(services)), form_(layout().formName), log_(services_.clock) {
    about::buildForm(form_, layout());
    form_.label("Label3").setFont(font(true, 14));
    form_.label("Label3").setColor(kHighlight);
    form_.label("Label1").setFont(font(true, 12));
    form_.memo("Memo1").setReadOnly(true);
    form_.memo("Memo2").setReadOnly(true);
    form_.memo("Memo2").setFont(font(false, 6));
    form_.setClickRule("Button1", [this](form::Control&) { Button1Click(); });
    form_.setClickRule("Button2", [this](form::Control&) { Button2Click(); });
    form_.setClickRule("Button3", [this](form::Control&) { Button3Click(); });
}

FirmwareWindow::~FirmwareWindow() = default;

void FirmwareWindow::commLog(const std::string& line) {
    if (services_.writeCommLogLine) services_.writeCommLogLine(line);
}

std::string FirmwareWindow::text(const std::string& section, int key) const { return services_.texts.text(section, key); }

void FirmwareWindow::setButtons(bool open, bool write, bool cancel) {
    form_.find("Button1")->setEnabled(open);
    form_.find("Button2")->setEnabled(write);
    form_.find("Button3")->setEnabled(cancel);
}

// ---- Showing and closing ------------------------------------------------------------------

void FirmwareWindow::FormShow() {
    commLog("Go to FIRMWARE programing");
    firmwareFile_ = rememberedFirmwareFile(services_.programFolder);
    // The engine holds the port it was built over, so it is dropped first.
    engine_.reset();
    port_.reset();
    image_ = {};
    form_.label("Label1").setCaption(kIdleStatus);
    form_.label("Label1").setColor(-1);
    setButtons(true, false, true);
    form_.memo("Memo1").setText({});
    form_.label("Label2").setCaption({});
    link::TLinkState& link = services_.link;
    link.ConnectLink();
    // Without a connection, the bars, Memo2, Label4, Label5 and the title keep what they showed,
    // and waiting input is not read.
    if (!link.Connected) return;
    // Whatever the door phone sent before is of no use now.
    CableLoaderPort(link).readWaiting();
    form_.progressBar("ProgressBar1").setPosition(0);
    form_.progressBar("ProgressBar2").setPosition(0);
    form_.memo("Memo2").setText({});
    form_.label("Label4").setCaption({});
    form_.label("Label5").setCaption({});
    form_.label("Label3").setCaption(text("Message", 29));
}

void FirmwareWindow::Button3Click() {
    if (host_) host_->closeWindow();
}

void FirmwareWindow::FormClose() {
    // The watch stops before the engine is dropped, so no step runs on a dropped engine.
    watch_.stop();
    // A run stopped by closing leaves its log as written so far.
    log_.close();
    engine_.reset();
    port_.reset();
    services_.transfer.FirmwareNeedsF = false;
    // The last path given to openHexFile is saved even if the file was refused, since it is kept
    // before the checks.
    rememberFirmwareFile(services_.programFolder, firmwareFile_);
    commLog("Leave the FIRMWARE programing");
}

// ---- Opening a file -------------------------------------------------------------------------

void FirmwareWindow::Button1Click() {
    const std::string filter = text("Message", 26) + " *.HEX|*.HEX|";
    // The dialog starts in the folder of the last file, or in no given folder when that path has
    // no '/'.
    std::optional<std::string> chosen = services_.ui.chooseFileToOpen(text("Message", 25), filter, folderOf(firmwareFile_));
    if (chosen) openHexFile(*chosen);
}

void FirmwareWindow::refuseFile(const std::string& detail) {
    std::string message = text("Message", 27);
    if (!detail.empty()) message += "\n" + detail;
    services_.ui.showMessage(message, services_.messageCaption, form::MessageIcon::Error);
}

bool FirmwareWindow::openHexFile(const std::string& path) {
    if (engine_) return false;  // an ended run is not started again in the same window
    firmwareFile_ = path;
    // The path is shown and kept, and image_ and Write are cleared before any check, so a refused
    // file leaves nothing to write.
    form_.label("Label2").setCaption(path);
    image_ = {};
    form_.find("Button2")->setEnabled(false);
    if (const std::string fault = hexFileNameFault(path); !fault.empty()) {
        refuseFile(path + "\n" + fault);
        return false;
    }
    std::string contents, error;
    if (!readFile(path, contents, error)) {
        // A file that cannot be read shows nothing, while one that fails the HEX check below keeps
        // its text in Memo1 so the faulty line can be found.
        form_.memo("Memo1").setText({});
        refuseFile(error);
        return false;
    }
    // A file with a UTF-8 byte-order mark is UTF-8 (the mark is not shown); any other Windows-1250.
    const bool utf8 = contents.rfind("\xEF\xBB\xBF", 0) == 0;
    // Other text is turned from Windows-1250 to UTF-8 for the memo; readFirmwareHex gets the raw
    // bytes either way.
    form_.memo("Memo1").setLines(textLines(utf8 ? contents.substr(3) : cp1250ToUtf8(contents)));
    form_.requestFocus("Memo1");
    // Nothing of a damaged file may reach the door phone: it is checked whole first.
    HexReadResult hex = readFirmwareHex(contents);
    if (!hex.ok) {
        refuseFile(hex.fault.text());
        return false;
    }
    image_ = std::move(hex.image);
    form_.find("Button2")->setEnabled(true);
    commLog("Source : " + path);
    return true;
}

// ---- The run --------------------------------------------------------------------------------

std::string FirmwareWindow::durationLine() const { return firmware::durationLine(services_.texts, packetCount()); }

void FirmwareWindow::Button2Click() { startUpgrade(); }

bool FirmwareWindow::startUpgrade() {
    // A window that has run once keeps its engine, so a second start is refused here too.
    if (image_.packets.empty() || engine_) return false;
    if (!services_.ui.askYesNo(upgradeQuestion(services_.texts, packetCount(), image_.hasEndPacket))) return false;

    if (host_) host_->setBusyCursor(true);
    setButtons(false, false, false);
    // The engine is built over *port_, so the port is made first and must outlive it.
    port_ = std::make_unique<CableLoaderPort>(services_.link);
    engine_ = std::make_unique<LoaderEngine>(*port_, services_.clock, image_.packets, services_.transfer.FirmwareNeedsF,
                                             static_cast<LoaderEvents*>(this));
    engine_->start();
    // ProgressBar1 counts tens of packets. 25 packets give 25/10.0 - 1 = 1.5, truncated to 1, so
    // the range is 0-1; under 20 packets the range is 0-0.
    const int tens = static_cast<int>(packetCount() / 10.0 - 1);
    form_.progressBar("ProgressBar1").setRange(0, std::max(0, tens));
    form_.progressBar("ProgressBar2").setRange(0, 10);
    // The result is not checked: a log that cannot be created leaves the run going without one,
    // and finished then shows log_.error().
    log_.open(logPath(), text("Message", 36), text("Message", 37));
    watch_.arm(0, engine_->nextStepMicros());
    if (host_) host_->setBusyCursor(false);
    return true;
}

void FirmwareWindow::exchanged(const std::string& sentHex, const std::string& reply) { log_.exchange(sentHex, reply); }

void FirmwareWindow::stepRun() {
    // A wake with no run, or after the run has ended, does nothing.
    if (!engine_ || engine_->ended()) return;
    // The engine's events show the step; the step has read all that came, so the
    // watch waits for more than nothing.
    engine_->step();
    if (!engine_->ended()) watch_.arm(0, engine_->nextStepMicros());
}

void FirmwareWindow::progress(int /*position*/, int /*maximum*/) {
    const LoaderEngine& s = *engine_;
    form_.progressBar("ProgressBar1").setPosition(s.packetIndex() / 10);
    // Packet 23 puts ProgressBar1 at 2 and ProgressBar2 at 4.
    form_.progressBar("ProgressBar2").setPosition(s.packetIndex() % 10 + 1);
    // Until the engine reports a connection only the bars move, and the status word stays as it
    // was.
    if (!s.connected()) return;
    form::Label& status = form_.label("Label1");
    status.setCaption(kConnectStatus);
    // Normal uses the window text colour; a failed write or a resend shows blue, a timeout
    // fuchsia.
    switch (s.mark()) {
    case StatusMark::Normal: status.setColor(-1); break;
    case StatusMark::WriteFailed:
    case StatusMark::SentAgain: status.setColor(kBlue); break;
    case StatusMark::TimedOut: status.setColor(kFuchsia); break;
    }
    // The packet and byte numbers are shown only while the packet index is within the packet
    // count.
    if (s.packetIndex() <= s.packetCount()) {
        form_.label("Label4").setCaption(std::to_string(s.packetIndex()));
        form_.label("Label5").setCaption(std::to_string(s.byteIndex()));
    }
}

void FirmwareWindow::finished(const link::TransferOutcome& outcome) {
    watch_.stop();
    // Closing the window stops a run where it is; it tells nothing more.
    if (outcome.kind == link::OutcomeKind::Cancelled) return;
    const form::MessageIcon icon = outcome.ok() ? form::MessageIcon::Information : form::MessageIcon::Error;
    if (outcome.ok()) {
        for (const char* bar : {"ProgressBar1", "ProgressBar2"}) {
            form::ProgressBar& b = form_.progressBar(bar);
            // Only a successful run moves the bars, each to one past its maximum.
            b.setPosition(b.maximum() + 1);
        }
    }
    form_.label("Label1").setCaption(endStatusWord(outcome));
    // Only Button3, which closes the window, stays enabled; Open and Write stay off since the
    // window keeps its engine.
    setButtons(false, false, true);
    // The log ends when the run did, not when the user has read the message.
    log_.closeWithTail();
    std::string bytes, error;
    // The log's place shows why there is none: the upgrade itself went on without it.
    if (!log_.error().empty())
        form_.memo("Memo2").setLines(
            textLines(lang::translateNotices(lang::firmwareLogNotWrittenText(logPath(), log_.error()), services_.texts)));
    else if (readFile(logPath(), bytes, error)) form_.memo("Memo2").setLines(textLines(cp1250ToUtf8(bytes)));
    services_.ui.showMessage(endMessage(outcome, services_.texts), services_.messageCaption, icon);
}

}  // namespace ostil::firmware
