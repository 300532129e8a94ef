// ostilctl firmware: checks a HEX file, or upgrades the door phone's firmware with
// the firmware window's own run (the same packets, answers, waits and log).
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_device_session.h"
#include "cli/cli_json.h"
#include "firmware/firmware_window.h"
#include "firmware/hex_file.h"
#include "firmware/reply_wait.h"
#include "mainwindow/supervision_pause.h"
#include "platform/interrupt_watch.h"
#include "platform/outside_file.h"

#include <cmath>
#include <ostream>

namespace ostil::cli {
namespace {

// A cable pulled in the middle of an upgrade must be back within this time.
constexpr std::int64_t kCableBackLimitMicros = 5'000'000;

void showProgress(Streams& io, const firmware::LoaderSession& s, std::string& shown) {
    if (!io.errIsTerminal || !s.connected()) return;
    const int done = std::min(s.packetIndex() - 1, s.packetCount());
    const std::string line = "Upgrading firmware: packet " + std::to_string(done) + " of " + std::to_string(s.packetCount()) +
                             " (" + std::to_string(done * 100 / std::max(1, s.packetCount())) + "%)";
    if (line == shown) return;
    io.err << "\r" << line;
    io.err.flush();
    shown = line;
}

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
    if (!d.awaitStatus()) return kExitDevice;
    mainwindow::MainWindow& w = d.window();
    mainwindow::SupervisionPause pause(w);
    firmware::FirmwareWindow& fw = w.firmwareWindow();
    fw.FormShow();
    if (!fw.openHexFile(path)) return kExitDiffers;
    if (!fw.startUpgrade()) {
        tell(io, "nothing was sent: the upgrade was not confirmed (answer y, or give --yes)");
        fw.FormClose();
        return kExitDiffers;
    }
    // What the window says at the end goes into the command's one line.
    d.session().ui().holdMessages();
    Clock& clock = w.clock();
    firmware::LinkReplyWait wait(clock, w.link());
    std::string shown;
    bool cableGone = false;
    int interrupted = 0;
    while (fw.running()) {
        fw.Timer1Timer();
        const firmware::LoaderSession& s = *fw.session();
        showProgress(io, s, shown);
        if (!fw.running()) break;
        // A signal ends the run between two steps, its log whole.
        if ((interrupted = InterruptWatch::signal())) {
            fw.stopRun();
            break;
        }
        if (s.writeFailing() && clock.nowMicros() - s.writeFailingSinceMicros() > kCableBackLimitMicros) {
            cableGone = true;
            break;
        }
        wait.until(s.nextStepMicros());
    }
    if (!shown.empty()) say(io.err);
    const firmware::LoaderSession& s = *fw.session();
    const int done = std::min(s.packetIndex() - 1, s.packetCount());
    const int total = s.packetCount();
    const bool finished = !cableGone && s.end() == firmware::LoaderEnd::Finished;
    const std::string logPath = fw.logPath();
    fw.FormClose();  // the run is gone from here on
    const std::string said = d.session().ui().releaseMessages();
    if (finished) {
        if (!said.empty()) tell(io, said);
        return kExitOk;
    }
    if (interrupted) {
        tell(io, "the upgrade was stopped by ", InterruptWatch::name(interrupted), " after ", done, " of ", total,
             " packets sent; the door phone waits in its loader: run the command again (see ", logPath, ")");
        return 128 + interrupted;
    }
    if (cableGone)
        tell(io, "the cable was lost and has not come back; the upgrade stopped after ", done, " of ", total, " packets sent", (said.empty() ? "" : " (" + said + ")"), ". The door phone waits in its loader: run the command again");
    else
        tell(io, "the upgrade failed after ", done, " of ", total, " packets sent", (said.empty() ? "" : ": " + said), "; see ", logPath);
    return kExitDevice;
}

}  // namespace ostil::cli
