// write --verify and keypad write --verify: everything read back after a write and
// compared value by value, against simulated devices with a worn memory cell or a
// cable pulled during the read-back.
#include "sim/simulated_keypad.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace ostil {
namespace {

// Each case writes the same file to a new door phone with one fault set, then checks the exit
// status and what stderr must contain.
TEST(OstilctlVerify, DoorPhoneWriteIsReadBackAndEveryDifferenceListed) {
    const struct {
        const char* what;
        std::function<void(sim::DoorPhoneFaults&)> fault;
        int status;
        // Every text in says must appear in stderr. An empty list means stderr must be empty.
        std::vector<std::string> says;
    } cases[] = {
        {"equal", [](sim::DoorPhoneFaults&) {}, 0, {}},
        // Number index 101 is button 1's second number, M011 in the file.
        {"a worn cell", [](sim::DoorPhoneFaults& f) { f.flipBitOfNumber = 101; }, 3,
         {"M011  Button  1, Night / Group2: written 9P#, read 8P#", "verifying failed: 1 of 335 settings read back differ"}},
        {"the read-back fails", [](sim::DoorPhoneFaults& f) { f.pullCableAfterBytes = 8000; }, 3,
         {"reading back for --verify failed", "the write went through but is not verified"}},
    };
    for (const auto& c : cases) {
        OstilctlRunner ostilctl;
        // The runner's first phone is the source: it gets the two number records and is read into
        // a.BVS.
        auto source = ostilctl.phone;
        sim::DoorPhoneMemory::NumberRecord record = sim::DoorPhoneMemory::blankRecord();
        record[0] = 9, record[1] = 13, record[2] = 12;  // 9 P #
        // The worn-cell case expects this 9 to read back as 8 ("read 8P#"). Record 1 below gets
        // 6P#, so the file holds more than one set number.
        source->memory().setNumberRecord(101, record);
        record[0] = 6;
        source->memory().setNumberRecord(1, record);
        ASSERT_EQ(ostilctl({"read", ostilctl.path("a.BVS")}).status, 0);

        // The write goes to a fresh phone, so the read-back compares the device against the file,
        // not against the source phone's memory.
        ostilctl.phone = ostilctl.newPhone();
        // The fault is set on the target phone only, after the source read is done.
        c.fault(ostilctl.phone->faults);
        const auto r = ostilctl({"write", ostilctl.path("a.BVS"), "--yes", "--verify"});
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        if (c.says.empty()) EXPECT_EQ(r.err, "") << c.what;
        for (const std::string& s : c.says) EXPECT_NE(r.err.find(s), std::string::npos) << c.what << ": " << r.err;
    }
}

// The same table shape for the keypad. Here a worn cell shows up as "1 of 33 records", and the
// cable is pulled after 133 bytes.
TEST(OstilctlVerify, KeypadWriteIsReadBackAndEveryDifferenceListed) {
    const struct {
        const char* what;
        std::function<void(sim::KeypadFaults&)> fault;
        int status;
        std::vector<std::string> says;
    } cases[] = {
        {"equal", [](sim::KeypadFaults&) {}, 0, {}},
        {"a worn cell", [](sim::KeypadFaults& f) { f.flipBitAtOffset = 1; }, 3,
         {": written ", ", read ", "verifying failed: 1 of 33 records read back differ"}},
        {"the read-back fails", [](sim::KeypadFaults& f) { f.pullCableAfterBytes = 133; }, 3,
         {"not verified"}},
    };
    for (const auto& c : cases) {
        OstilctlRunner runner;
        auto keypad = std::make_shared<sim::SimulatedKeypad>();
        // Each command builds a new bus, but every bus is attached to the same keypad. The keypad
        // therefore keeps its faults and memory across the commands of one case.
        runner.env.makeBus = [&](const cli::GlobalOptions&) {
            auto bus = std::make_unique<sim::SimulatedBus>(runner.clock);
            bus->attach(keypad);
            return std::unique_ptr<DeviceBus>(std::move(bus));
        };
        ASSERT_EQ(runner({"keypad", "new", runner.path("a.KDI")}).status, 0);
        // The fault is set after "keypad new", so it only touches the write and its read-back.
        c.fault(keypad->faults);
        const auto r = runner({"keypad", "write", runner.path("a.KDI"), "--verify"});
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        if (c.says.empty()) EXPECT_EQ(r.err, "") << c.what;
        for (const std::string& s : c.says) EXPECT_NE(r.err.find(s), std::string::npos) << c.what << ": " << r.err;
    }
}

}  // namespace
}  // namespace ostil
