// ostilctl and the cables of the host: where each is plugged in, and one process
// per cable. The host is a fake sysfs tree and pseudo-terminals.
#include "platform/tty_bus.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

namespace ostil {
namespace {
namespace fs = std::filesystem;

// Creates every missing parent folder first, so one call can write a deep attribute such as
// devices/usb1/1-2/1-2.1/idVendor; the temporary ofstream is flushed and closed at the end of the
// statement.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Reads this process's short name from /proc/self/comm; the holder of a claimed cable in these
// tests is the test process itself, so expected "in use by process" lines quote this name and
// getpid().
std::string programName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Two VRDK cables behind a hub, and a pseudo-terminal named by hand; every bus
// ostilctl makes sees them, and `holder` is another process on the same host.
struct CableHost {
    // Declared before the string members because their default initializers call root.file(...),
    // and members are initialized in declaration order.
    TempDir root;
    // Stays -1 when posix_openpt fails; the destructor closes it only when it is not negative.
    int master = -1;
    // Set only when posix_openpt, grantpt and unlockpt all succeed, so tests assert it is
    // non-empty before building the extra-device text from it.
    std::string pty;
    std::string sys = root.file("sys"), dev = root.file("dev"), locks = root.file("locks/");

    // Builds two USB interfaces under hub 1-2, at ports 1-2.1 and 1-2.3, with the same vendor,
    // product and serial, so the two cables differ only in their port and tty name.
    CableHost() {
        const fs::path hub = fs::path(sys) / "devices" / "usb1" / "1-2";
        for (const char* port : {"1-2.1", "1-2.3"}) {
            writeFile(hub / port / "idVendor", "0403\n");
            writeFile(hub / port / "product", "VRDK\n");
            writeFile(hub / port / "serial", "TJQE-PDN\n");
        }
        // Numbers the ttys in port order: 1-2.1 gets ttyUSB0 and 1-2.3 gets ttyUSB1, which is what
        // usb(0) and usb(1) return.
        int n = 0;
        for (const char* port : {"1-2.1", "1-2.3"}) {
            const std::string tty = "ttyUSB" + std::to_string(n++);
            // The tty sits under the interface folder "<port>:1.0", e.g.
            // .../1-2/1-2.1/1-2.1:1.0/ttyUSB0; class/tty/<tty>/device links there, so a bus can go
            // from a tty name back to its port.
            const fs::path target = hub / port / (std::string(port) + ":1.0") / tty;
            fs::create_directories(target);
            fs::create_directories(fs::path(sys) / "class" / "tty" / tty);
            fs::create_directory_symlink(target, fs::path(sys) / "class" / "tty" / tty / "device");
            // Gives each tty a path under dev, matching what usb(n) returns.
            writeFile(fs::path(dev) / tty, "");
        }
        fs::create_directories(locks);
        // The master is opened non-blocking and without becoming the controlling terminal; grantpt
        // and unlockpt must both succeed, in that order, before ptsname names a usable slave.
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) pty = ::ptsname(master);
    }
    ~CableHost() {
        if (master >= 0) ::close(master);
    }
    // Each call makes a separate TtyBus over the same sys, dev and lock folders, so two buses
    // compete for a cable as two processes would; extra is the "kind;serial;path" text.
    std::unique_ptr<TtyBus> bus(const std::string& extra) const { return std::make_unique<TtyBus>(extra, sys, dev, locks); }
    std::string usb(int n) const { return dev + "/ttyUSB" + std::to_string(n); }
};

// One cable is claimed through a second bus before "devices" runs, so the listing shows ttyUSB0
// free, ttyUSB1 held by this process, and the hand-named pty with no port; text and JSON are each
// compared whole.
TEST(OstilctlCables, DevicesListsPortKindSerialAndWhoHoldsEachCable) {
    CableHost host;
    ASSERT_FALSE(host.pty.empty());
    OstilctlRunner ostilctl;
    const std::string extra = "ID-Interface;XONiv;" + host.pty;
    ostilctl.env.makeBus = [&](const cli::GlobalOptions&) { return std::unique_ptr<DeviceBus>(host.bus(extra)); };
    // A bus separate from ostilctl's but sharing the lock folder; its claim on ttyUSB1 is what
    // ostilctl must report as held.
    auto other = host.bus(extra);
    DeviceHolder none;
    ASSERT_EQ(other->claim(host.usb(1), none), port_status::Ok);
    const std::string pid = std::to_string(::getpid());

    auto text = ostilctl({"devices"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, host.usb(0) + "  port 1-2.1  \"VRDK\"  serial \"TJQE-PDN\"  free\n" +
                            host.usb(1) + "  port 1-2.3  \"VRDK\"  serial \"TJQE-PDN\"  in use by process " + pid +
                            " (" + programName() + ")\n" + host.pty +
                            "  port -  \"ID-Interface\"  serial \"XONiv\"  free\n"
                            "VRDK cable: present\nZemi cable: present\n");

    auto json = ostilctl({"devices", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "{\"devices\": [\n"
                        "  {\"path\": \"" + host.usb(0) + "\", \"port\": \"1-2.1\", \"kind\": \"VRDK\", \"serial\": \"TJQE-PDN\", \"heldBy\": null},\n"
                        "  {\"path\": \"" + host.usb(1) + "\", \"port\": \"1-2.3\", \"kind\": \"VRDK\", \"serial\": \"TJQE-PDN\", \"heldBy\": {\"pid\": " + pid +
                            ", \"program\": \"" + programName() + "\"}},\n"
                        "  {\"path\": \"" + host.pty + "\", \"port\": null, \"kind\": \"ID-Interface\", \"serial\": \"XONiv\", \"heldBy\": null}\n"
                        "],\n \"vrdkCable\": \"present\",\n \"zemiCable\": \"present\"}\n");
}

// A second process on a cable ends at once, naming the one that holds it.
TEST(OstilctlCables, ACommandOnACableAnotherProcessHoldsEndsAtOnce) {
    // Two VRDK commands and one keypad command on the ID-Interface kind, each run against the
    // pseudo-terminal named in the extra text.
    const struct {
        std::string cable;
        std::vector<std::string> args;
    } cases[] = {
        {"VRDK;TJQE-PDN;", {"status"}},
        {"VRDK;TJQE-PDN;", {"read", "x.BVS"}},
        {"ID-Interface;XONiv;", {"keypad", "status"}},
    };
    for (const auto& c : cases) {
        // A fresh host per case, so no claim or lock carries over from the case before.
        CableHost host;
        ASSERT_FALSE(host.pty.empty());
        OstilctlRunner ostilctl;
        const std::string extra = c.cable + host.pty;
        // ostilctl's bus reads sys and dev from a folder that does not exist, so it finds no USB
        // cable and only the extra pty is left; it shares host.locks and so sees the other bus's
        // claim.
        ostilctl.env.makeBus = [&](const cli::GlobalOptions&) {
            return std::unique_ptr<DeviceBus>(std::make_unique<TtyBus>(extra, host.root.file("none"), host.root.file("none"), host.locks));
        };
        auto other = host.bus(extra);
        DeviceHolder none;
        ASSERT_EQ(other->claim(host.pty, none), port_status::Ok);

        // In virtual time: the check below requires the command to give up in under a second
        // instead of waiting for the cable to be freed.
        const std::int64_t before = ostilctl.clock.nowMicros();
        auto r = ostilctl(c.args);
        EXPECT_EQ(r.status, 3) << c.args[0];
        // The kind is the cable text up to its first ';': "VRDK;TJQE-PDN;" gives "VRDK",
        // "ID-Interface;XONiv;" gives "ID-Interface".
        EXPECT_EQ(r.err, "ostilctl: the \"" + c.cable.substr(0, c.cable.find(';')) + "\" cable " + host.pty +
                             " is in use by process " + std::to_string(::getpid()) + " (" + programName() +
                             "); wait until it has finished, then try again\n");
        EXPECT_LT(ostilctl.clock.nowMicros() - before, 1'000'000) << c.args[0];
    }
}

// Cables of one kind carry one serial number: with several, the user picks one.
TEST(OstilctlCables, SeveralCablesOfTheKindNeedADeviceToPickOne) {
    CableHost host;
    OstilctlRunner ostilctl;
    // No extra device, so the two VRDK ttys are the only cables; --device is handed to pick only
    // when it was given.
    ostilctl.env.makeBus = [&](const cli::GlobalOptions& options) {
        auto bus = host.bus("");
        if (!options.device.empty()) bus->pick(options.device);
        return std::unique_ptr<DeviceBus>(std::move(bus));
    };
    const std::string both = "  " + host.usb(0) + "  (port 1-2.1)\n  " + host.usb(1) + "  (port 1-2.3)\n";
    const struct {
        std::vector<std::string> args;
        int status;
        // Where err is empty the expected status 3 comes from steps after the cable choice.
        std::string err;  // the whole of it; empty: the choice was made and the command went on
    } cases[] = {
        {{"status"}, 2, "ostilctl: several \"VRDK\" cables are plugged in; pick one with --device PATH or --device PORT:\n" + both},
        {{"--device", "1-2.9", "read", "x.BVS"}, 2,
         "ostilctl: --device 1-2.9: there is no \"VRDK\" cable there; the \"VRDK\" cables are:\n" + both},
        {{"--device", "1-2.3", "status"}, 3, ""},
        {{"--device", host.usb(0), "day-night"}, 3, ""},
        {{"keypad", "status"}, 3, ""},  // the keypad's cable is another kind: none to choose from
        {{"--device", "1-2.3", "--simulate", "status"}, 2,
         "ostilctl: --device picks a cable; the simulated door phone (--simulate) has none to pick\n"},
        {{"show", ostilctl.path("none.BVS")}, 1, ""},  // no device: no choice
    };
    // When no exact message is expected, the run must at least not complain about --device, which
    // shows the choice was not what stopped it.
    for (const auto& c : cases) {
        auto r = ostilctl(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << r.err;
        if (!c.err.empty()) EXPECT_EQ(r.err, c.err);
        else EXPECT_EQ(r.err.find("--device"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace ostil
