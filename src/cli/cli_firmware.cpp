// ostilctl firmware: checks a HEX file, or upgrades the door phone's firmware with
// the loader engine the firmware window runs (the same packets, answers, waits and log).
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_device_session.h"
#include "firmware/cable_loader_port.h"
#include "firmware/firmware_file_setting.h"
#include "firmware/firmware_log.h"
#include "firmware/hex_file.h"
#include "firmware/loader_engine.h"
#include "firmware/reply_wait.h"
#include "firmware/upgrade_texts.h"
#include "platform/interrupt_watch.h"
#include "platform/outside_file.h"

#include <cmath>
#include <ostream>

namespace ostil::cli {
namespace {

// A cable pulled in the middle of an upgrade must be back within this time.
constexpr std::int64_t kCableBackLimitMicros = 5'000'000;

// Put before the question when the door phone did not answer its status poll.
constexpr const char* kWakeLoaderNote =
    "The door phone does not answer its status poll. If an interrupted upgrade left it in its loader, "
    "the upgrade starts again there.";

// The engine's face on the terminal: the firmware log, and a progress line when
// standard error is a terminal.
class TerminalLoaderFace : public firmware::LoaderEvents {
public:
    TerminalLoaderFace(Streams& io, firmware::FirmwareLog& log) : io_(io), log_(log) {}
    ~TerminalLoaderFace() override {
        if (!shown_.empty()) say(io_.err);
    }
    void exchanged(const std::string& sentHex, const std::string& reply) override { log_.exchange(sentHex, reply); }
    void progress(int done, int total) override {
        if (!io_.errIsTerminal || done == 0) return;
        const std::string line = "Upgrading firmware: packet " + std::to_string(done) + " of " + std::to_string(total) +
                                 " (" + std::to_string(done * 100 / std::max(1, total)) + "%)";
        if (line == shown_) return;
        io_.err << "\r" << line;
        io_.err.flush();
        shown_ = line;
    }
    void finished(const link::TransferOutcome&) override {
        log_.closeWithTail();
        if (!shown_.empty()) say(io_.err);
        shown_.clear();
    }

private:
    Streams& io_;
    firmware::FirmwareLog& log_;
    std::string shown_;
};

}  // namespace

int commandFirmware(const Invocation& inv, Streams& io) {
    const std::string& path = inv.args[0];
    // The window's rule for the name holds here too, --check included.
    if (const std::string fault = firmware::hexFileNameFault(path); !fault.empty()) {
        tell(io, path, ": ", fault, "; nothing was sent");
        return kExitDiffers;
    }
    const OutsideFile file = readOutsideFile(path, firmware::kFirmwareFileLimit);
    if (!file.ok()) {
        tell(io, path, ": ", file.reason, "; nothing was sent");
        return kExitDiffers;
    }
    // The whole file is checked before a single byte goes to the door phone.
    const firmware::HexReadResult hex = firmware::readFirmwareHex(file.bytes);
    if (!hex.ok) {
        tell(io, path, ": ", hex.fault.text(), "; nothing was sent");
        return kExitDiffers;
    }
    const int packets = static_cast<int>(hex.image.packets.size());
    if (!hex.image.hasEndPacket) tell(io, path, ": ", firmware::kNoEndRecordWarning);
    if (inv.hasFlag("--check")) {
        say(io.out, path, ": ", packets, " packets, about ", std::lround(firmware::estimatedUpgradeSeconds(packets)), " s to upgrade");
        return kExitOk;
    }

    InterruptWatch interrupts;
    DeviceSession d(inv, io);
    // The status tells whether the loader wants "F" first. A door phone that does not
    // answer may be waiting in its loader after an interrupted upgrade: its loader is
    // woken as it is, without the start bytes.
    const bool statusAnswered = d.awaitFirstStatus();
    document::DoorPhoneDocument& w = d.document();
    // Without a terminal and without --yes the question could not be answered anyway.
    if (!statusAnswered && (!w.link().Connected || (!inv.hasFlag("--yes") && !io.inIsTerminal))) {
        d.tellNoAnswer();
        return kExitDevice;
    }
    const lang::TLanguageTable& texts = w.language().table();
    form::Question question = firmware::upgradeQuestion(texts, packets, hex.image.hasEndPacket);
    if (!statusAnswered) question.text = std::string(kWakeLoaderNote) + "\n\n" + question.text;
    TerminalUserInterface& ui = d.session().ui();
    if (!ui.askYesNo(question)) {
        if (!statusAnswered) d.tellNoAnswer();
        else tell(io, "nothing was sent: the upgrade was not confirmed (answer y, or give --yes)");
        return statusAnswered ? kExitDiffers : kExitDevice;
    }

    Clock& clock = w.clock();
    link::TLinkState& link = w.link();
    w.log().WriteLogLine("Go to FIRMWARE programing");
    w.log().WriteLogLine("Source : " + path);
    firmware::CableLoaderPort port(link);
    // Whatever the door phone sent before is of no use now.
    port.readWaiting();
    firmware::FirmwareLog log(clock);
    const std::string logPath = w.programFolder() + firmware::FirmwareLog::kFileName;
    TerminalLoaderFace face(io, log);
    firmware::LoaderEngine engine(port, clock, hex.image.packets, w.transferState().FirmwareNeedsF, &face);
    engine.setCableBackLimit(kCableBackLimitMicros);
    engine.start(statusAnswered ? firmware::LoaderStart::Upgrade : firmware::LoaderStart::Wake);
    log.open(logPath, texts.text("Message", 36), texts.text("Message", 37));
    firmware::LinkReplyWait wait(clock, link);
    // A signal stops the run between two steps, its log whole.
    firmware::runLoader(engine, wait, [] { return InterruptWatch::signal() != 0; });
    engine.cancel();
    firmware::rememberFirmwareFile(w.programFolder(), path);
    w.log().WriteLogLine("Leave the FIRMWARE programing");

    const link::TransferOutcome outcome = engine.outcome();
    // What the window says at the end goes into the command's one line.
    ui.holdMessages();
    if (const std::string message = firmware::endMessage(outcome, texts); !message.empty())
        ui.showMessage(message, {}, form::MessageIcon::None);
    const std::string said = ui.releaseMessages();
    const int done = outcome.done, total = outcome.total;
    if (outcome.ok()) {
        if (!said.empty()) tell(io, said);
        return kExitOk;
    }
    if (outcome.kind == link::OutcomeKind::Cancelled) {
        const int signal = InterruptWatch::signal();
        tell(io, "the upgrade was stopped by ", InterruptWatch::name(signal), " after ", done, " of ", total,
             " packets sent; the door phone waits in its loader: run the command again (see ", logPath, ")");
        return 128 + signal;
    }
    if (outcome.reason == link::FailReason::CableLost) {
        tell(io, "the cable was lost and has not come back; the upgrade stopped after ", done, " of ", total,
             " packets sent. The door phone waits in its loader: run the command again");
    } else if (!statusAnswered && !engine.connected()) {
        // Neither the door phone nor a waiting loader answered.
        d.tellNoAnswer();
    } else {
        tell(io, "the upgrade failed after ", done, " of ", total, " packets sent", (said.empty() ? "" : ": " + said),
             "; see ", logPath);
    }
    return kExitDevice;
}

}  // namespace ostil::cli
