// write --backup and keypad write --backup: the device is read into DIR first, and
// nothing is written when that copy cannot be made.
#include "document/backup_path.h"
#include "sim/simulated_keypad.h"
#include "support/ostilctl_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostil {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OstilctlBackup, DoorPhoneIsCopiedBeforeTheWriteAndNotWrittenWithoutACopy) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("new.BVS")}).status, 0);
    auto phone = ostilctl.phone;
    sim::DoorPhoneMemory::NumberRecord record = sim::DoorPhoneMemory::blankRecord();
    record[0] = 4, record[1] = 2;
    phone->memory().setNumberRecord(1, record);
    fs::create_directory(ostilctl.path("copies"));

    // Two writes: two copies, named by device and time, the second holding what the first wrote.
    for (int i = 0; i < 2; ++i) {
        const auto r = ostilctl({"write", ostilctl.path("new.BVS"), "--yes", "--backup", ostilctl.path("copies")});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("Copy: " + ostilctl.path("copies") + "/"), std::string::npos) << r.out;
    }
    const std::vector<std::string> copies = filesIn(ostilctl.path("copies"));
    ASSERT_EQ(copies.size(), 2u);
    // The simulated bus names its device "sim:<serial>"; the time is local time on the virtual clock.
    for (const std::string& name : copies)
        EXPECT_TRUE(name.starts_with("sim:TJQE-PDN-202") && name.ends_with(".BVS")) << name;
    const auto first = ostilctl({"numbers", "export", ostilctl.path("copies/" + copies[0]), ostilctl.path("a.csv")});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(ostilctl.contents("a.csv").find("\r\n1,42,\r\n"), std::string::npos);
    EXPECT_EQ(ostilctl({"diff", ostilctl.path("copies/" + copies[1]), ostilctl.path("new.BVS")}).status, 0);

    // A folder that takes no file (even for root): nothing reaches the door phone.
    phone->memory().setNumberRecord(1, record);
    const auto refused = ostilctl({"write", ostilctl.path("new.BVS"), "--yes", "--backup", "/proc"});
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find("nothing was written to the door phone"), std::string::npos) << refused.err;
    EXPECT_EQ(phone->numberRecord(1), record);
    // A folder that is not there is refused before the line is used.
    const auto missing = ostilctl({"write", ostilctl.path("new.BVS"), "--yes", "--backup", ostilctl.path("nowhere")});
    EXPECT_EQ(missing.status, 2) << missing.err;
    EXPECT_EQ(phone->numberRecord(1), record);
}

TEST(OstilctlBackup, KeypadIsCopiedBeforeTheWriteAndNotWrittenWhenTheCopyFails) {
    OstilctlRunner runner;
    auto keypad = std::make_shared<sim::SimulatedKeypad>();
    runner.env.makeBus = [&](const cli::GlobalOptions&) {
        auto bus = std::make_unique<sim::SimulatedBus>(runner.clock);
        bus->attach(keypad);
        return std::unique_ptr<DeviceBus>(std::move(bus));
    };
    ASSERT_EQ(runner({"keypad", "new", runner.path("a.KDI")}).status, 0);
    fs::create_directory(runner.path("copies"));
    keypad->memory()[5] ^= 0x0F;
    const auto before = keypad->memory();
    const auto r = runner({"keypad", "write", runner.path("a.KDI"), "--backup", runner.path("copies")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> copies = filesIn(runner.path("copies"));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].ends_with(".KDI")) << copies[0];
    EXPECT_NE(keypad->memory(), before);

    // The read for the copy fails: nothing is written.
    keypad->memory() = before;
    keypad->faults.pullCableAfterBytes = 2;
    const auto failed = runner({"keypad", "write", runner.path("a.KDI"), "--backup", runner.path("copies")});
    EXPECT_EQ(failed.status, 3) << failed.err;
    EXPECT_NE(failed.err.find("nothing was written to the keypad"), std::string::npos) << failed.err;
    EXPECT_EQ(keypad->memory(), before);
    EXPECT_EQ(filesIn(runner.path("copies")).size(), 1u);
}

// Cables of a kind share their serial number: a copy is named by the socket the
// cable is plugged into, else by the device's file name, else by the cable kind.
TEST(OstilctlBackup, ACopyIsNamedByWhereTheCableIsPluggedIn) {
    struct Listed : DeviceBus {
        std::vector<SerialDeviceInfo> devices;
        int listDevices(std::vector<SerialDeviceInfo>& out) override {
            out = devices;
            return port_status::Ok;
        }
        int open(const std::string&, std::unique_ptr<SerialChannel>&) override { return port_status::DeviceNotFound; }
    };
    TempDir dir;
    VirtualClock clock;
    clock.setWallBase(std::chrono::system_clock::from_time_t(0));
    const struct {
        SerialDeviceInfo device;
        const char* stem;
    } cases[] = {
        {{link::kVrdkCable.description, link::kVrdkCable.serialNumber, "/dev/ttyUSB0", "1-2.3"}, "1-2.3-"},
        {{link::kVrdkCable.description, link::kVrdkCable.serialNumber, "/dev/pts/4", ""}, "4-"},
        {{link::kVrdkCable.description, link::kVrdkCable.serialNumber, "", ""}, "VRDK-"},
    };
    for (const auto& c : cases) {
        Listed bus;
        bus.devices = {{"Other", "X", "/dev/ttyUSB9", "9-9"}, c.device};
        const std::string name = fs::path(document::backupPath(dir.path(), bus, link::kVrdkCable, clock, "BVS")).filename();
        EXPECT_EQ(name.rfind(c.stem, 0), 0u) << name;
        EXPECT_TRUE(name.ends_with(".BVS")) << name;
    }
}

}  // namespace
}  // namespace ostil
