// ostilctl's device commands against the simulated door phone, in virtual time.
#include "link/door_phone_protocol.h"
#include "document/clock_setting.h"
#include "sim/door_phone_timing.h"
#include "support/ostilctl_runner.h"
#include "support/poll_recording_phone.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace ostil {
namespace {

using NumberRecord = sim::DoorPhoneMemory::NumberRecord;

// A number of a few dial codes, the rest blank.
NumberRecord number(std::initializer_list<std::uint8_t> codes) {
    // Starts from a blank record and overwrites its first positions with the codes in order; e.g.
    // {1, 2, 3} sets positions 0 to 2 and leaves the rest blank.
    NumberRecord r = sim::DoorPhoneMemory::blankRecord();
    std::copy(codes.begin(), codes.end(), r.begin());
    return r;
}

// Collects the indexes from 1 to 199 that the simulated memory treats as number records, so
// comparisons cover every number and nothing else.
std::vector<int> numberIndexes() {
    std::vector<int> out;
    for (int i = 1; i <= 199; ++i)
        if (sim::DoorPhoneMemory::isNumberIndex(i)) out.push_back(i);
    return out;
}

TEST(OstilctlDevice, ReadWriteReadGivesTheSameFileAndKeepsTheDoorPhonesOwnState) {
    OstilctlRunner ostilctl;
    // Keeps the first phone so its numbers can be compared after ostilctl.phone is replaced.
    std::shared_ptr<sim::SimulatedDoorPhone> first = ostilctl.phone;
    first->memory().setParam(1, 1);  // pulse dialling
    first->memory().setNumberRecord(1, number({6, 0x0A, 2, 11}));
    first->memory().setNumberRecord(99, number({1, 2, 3}));
    first->memory().setNumberRecord(101, number({9, 13, 12}));
    first->memory().setNumberRecord(199, number({14, 5}));

    // Reads the first phone's parameters and numbers into a.BVS.
    auto read = ostilctl({"read", ostilctl.path("a.BVS")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err, "");  // no progress when standard error is not a terminal

    // Another door phone, in day mode with its own reset count, gets the file.
    auto second = ostilctl.newPhone();
    second->setDayMode(true);
    second->setResetCount(300);
    ostilctl.phone = second;
    auto write = ostilctl({"write", ostilctl.path("a.BVS"), "--yes"});
    ASSERT_EQ(write.status, 0) << write.err;
    // Every number record written to the second phone must equal the first phone's.
    for (int i : numberIndexes()) ASSERT_EQ(second->numberRecord(i), first->numberRecord(i)) << i;
    // The file carries parameter 1, but the second phone's own day mode and reset count must
    // survive the write unchanged.
    EXPECT_EQ(second->memory().param(1), 1);
    EXPECT_TRUE(second->dayMode());
    EXPECT_EQ(second->resetCount(), 300);

    // Reading the second phone back must give a byte-identical file, closing the read, write, read
    // round trip.
    ASSERT_EQ(ostilctl({"read", ostilctl.path("b.BVS")}).status, 0);
    EXPECT_EQ(ostilctl.contents("b.BVS"), ostilctl.contents("a.BVS"));
}

TEST(OstilctlDevice, AnUnknownSimulatorTimingIsAUsageError) {
    OstilctlRunner ostilctl;
    ::setenv(sim::kTimingVariable, "fast", 1);
    auto status = ostilctl({"--simulate", "status"});
    ::unsetenv(sim::kTimingVariable);
    EXPECT_EQ(status.status, 2);
    EXPECT_NE(status.err.find("OSTIL_SIM_TIMING is \"fast\""), std::string::npos) << status.err;
}

TEST(OstilctlDevice, WriteAsksTheBasicModuleQuestionUnlessYes) {
    const struct {
        bool terminal;
        std::string answer;
        int status;
    } cases[] = {{false, "", 1}, {true, "n\n", 1}, {true, "\n", 1}, {true, "y\n", 0}};
    for (const auto& c : cases) {
        OstilctlRunner ostilctl;
        // Number 5 is set on the phone so that a completed write, whose new file holds no numbers,
        // shows up as number 5 turned blank.
        ostilctl.phone->memory().setNumberRecord(5, number({1, 2}));
        ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0);
        ostilctl.inIsTerminal = c.terminal;
        ostilctl.input = c.answer;
        auto r = ostilctl({"write", ostilctl.path("a.BVS")});
        EXPECT_EQ(r.status, c.status) << c.answer << r.err;
        // The question text is expected in every case, whether or not it was answered.
        EXPECT_NE(r.err.find("number of buttons on basic modul is OK"), std::string::npos) << r.err;
        // The new file has no numbers: a written file blanks number 5.
        EXPECT_EQ(ostilctl.phone->numberRecord(5) == sim::DoorPhoneMemory::blankRecord(), c.status == 0) << c.answer;
    }
}

TEST(OstilctlDevice, ReadFailuresLeaveTheTargetUntouched) {
    const struct {
        const char* what;
        bool plugged;
        bool silent;
        int pullAfterBytes;
        const char* says;
    } cases[] = {
        {"no cable", false, false, 0, "no door phone answers on the \"VRDK\" cable: the cable is not found"},
        {"silent door phone", true, true, 0, "no door phone answers on the \"VRDK\" cable: check the cable"},
        {"pulled in the block", true, false, 150, "Communication error - Ostil DoorPhone is not connect"},
        {"pulled in the numbers", true, false, 2500, "Communication error - Ostil DoorPhone is not connect"},
    };
    for (const auto& c : cases) {
        OstilctlRunner ostilctl;
        // With no phone at all, ostilctl finds no cable; otherwise the faults are set on the
        // plugged phone.
        if (!c.plugged) ostilctl.phone = nullptr;
        else {
            ostilctl.phone->faults.silent = c.silent;
            ostilctl.phone->faults.pullCableAfterBytes = c.pullAfterBytes;
        }
        // The target already exists, so a failed read can be seen to have left its old contents in
        // place.
        ostilctl.put("a.BVS", "the earlier file");
        auto r = ostilctl({"read", ostilctl.path("a.BVS")});
        EXPECT_EQ(r.status, 3) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        // One line: what the window said, and what it means for the file.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        // Its advice is given once, by whoever gives it.
        const auto advice = [&](const std::string& words) {
            size_t n = 0;
            for (size_t at = r.err.find(words); at != std::string::npos; at = r.err.find(words, at + 1)) ++n;
            return n;
        };
        EXPECT_LE(advice("check the cable"), 1u) << c.what << ": " << r.err;
        EXPECT_EQ(ostilctl.contents("a.BVS"), "the earlier file") << c.what;
    }
}

TEST(OstilctlDevice, AFileThatCannotBeSavedIsRefusedBeforeTheTransfer) {
    OstilctlRunner ostilctl;
    ostilctl.put("protected.BVS", "kept");
    ::chmod(ostilctl.path("protected.BVS").c_str(), 0444);
    std::filesystem::create_directory(ostilctl.path("folder.BVS"));
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"read", "missing/a.BVS"}, "cannot be saved: the folder " + ostilctl.path("missing") + " does not exist; nothing was read"},
        {{"read", "folder.BVS"}, "cannot be saved: it is a folder"},
        {{"read", "protected.BVS"}, "cannot be saved: the file is write-protected"},
        {{"keypad", "read", "missing/a.KDI"}, "does not exist; nothing was read"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args;
        // Arguments holding a dot are made into paths in the runner's folder, so "missing/a.BVS"
        // names a subfolder that does not exist; arguments without a dot pass through as they are.
        for (const std::string& a : c.args) args.push_back(a.find(".") != std::string::npos ? ostilctl.path(a) : a);
        const std::int64_t before = ostilctl.clock.nowMicros();
        auto r = ostilctl(args);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Equal virtual time before and after shows the refusal came before any byte was sent to
        // the phone.
        EXPECT_EQ(ostilctl.clock.nowMicros(), before);  // not a byte went out: no time passed
    }
    EXPECT_EQ(ostilctl.contents("protected.BVS"), "kept");
}

TEST(OstilctlDevice, WriteStopsAtAnErrorReply) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0);
    ostilctl.phone->memory().setNumberRecord(1, number({7}));
    // The simulated phone answers a parameter write with an error, so the write must stop there
    // with status 3.
    ostilctl.phone->faults.errorAtParam = {40, 1};
    auto r = ostilctl({"write", ostilctl.path("a.BVS"), "--yes"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("Error in communication  ...E"), std::string::npos) << r.err;
    // The phone numbers were not written after the failed block.
    EXPECT_EQ(ostilctl.phone->numberRecord(1), number({7}));
}

TEST(OstilctlDevice, StatusDayNightAndClock) {
    OstilctlRunner ostilctl;
    ostilctl.phone->setResetCount(3);
    ostilctl.phone->setDayMode(true);
    auto status = ostilctl({"status", "--json"});
    ASSERT_EQ(status.status, 0) << status.err;
    // The clock is matched up to the tens digit of the seconds, leaving the last digit free for
    // the time the status exchange takes.
    const std::string start = "{\"firmwareVersion\": \"2.52\", \"resetCount\": 3, \"clock\": \"14.05.2026 / 09:30:0";
    EXPECT_EQ(status.out.substr(0, start.size()), start);
    EXPECT_NE(status.out.find("\"clockIso\": \"2026-05-14T09:30:0"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("\"mode\": \"day\"}\n"), std::string::npos) << status.out;

    // Each day-night call toggles the mode and prints the new one: day becomes night, then night
    // becomes day again.
    auto night = ostilctl({"day-night"});
    EXPECT_EQ(night.status, 0) << night.err;
    EXPECT_EQ(night.out, "Mode: night\n");
    EXPECT_FALSE(ostilctl.phone->dayMode());
    EXPECT_EQ(ostilctl({"day-night"}).out, "Mode: day\n");
    EXPECT_TRUE(ostilctl.phone->dayMode());

    auto set = ostilctl({"set-clock"});
    EXPECT_EQ(set.status, 0) << set.err;
    // The phone's clock, read at the current virtual time, must match the computer's local time to
    // the minute.
    const sim::DeviceDateTime pc = sim::localDateTime(ostilctl.clock.wallNow());
    const sim::DeviceDateTime phone = ostilctl.phone->clockAt(ostilctl.clock.nowMicros());
    EXPECT_EQ(std::tie(phone.year, phone.month, phone.day, phone.hour, phone.minute),
              std::tie(pc.year, pc.month, pc.day, pc.hour, pc.minute));
    char expected[32];
    std::snprintf(expected, sizeof expected, "%02d.%02d.%04d / %02d:%02d", pc.day, pc.month, pc.year, pc.hour, pc.minute);
    EXPECT_NE(set.out.find(std::string("Door-phone clock: ") + expected), std::string::npos) << set.out;
}

TEST(OstilctlDevice, ProgressIsDrawnOnATerminal) {
    OstilctlRunner ostilctl;
    // With standard error taken as a terminal, progress bars are drawn with carriage returns, and
    // the output must end with a newline so the shell prompt starts on a fresh line.
    ostilctl.errIsTerminal = true;
    auto r = ostilctl({"read", ostilctl.path("a.BVS")});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("\rReading parameters ["), std::string::npos);
    EXPECT_NE(r.err.find("\rReading phone numbers [##############################] 100%"), std::string::npos);
    EXPECT_EQ(r.err.back(), '\n');
}

}  // namespace
}  // namespace ostil

namespace ostil {
namespace {

TEST(OstilctlDevice, ACableWithAnotherSerialNumberIsNamedAsSuch) {
    OstilctlRunner ostilctl;
    // A VRDK cable whose serial differs from the one the kind is opened by; "devices" still lists
    // it as present but not openable, and "status" fails with status 3 and the same advice.
    constexpr link::CableKind kOtherSerial{"VRDK", "FT9XK2", "OK-Ostil"};
    ostilctl.phone = std::make_shared<sim::SimulatedDoorPhone>(kOtherSerial, OstilctlRunner::kPhoneStart);
    const std::string advice = "the \"VRDK\" cable is there, but with serial number \"FT9XK2\", and this cable kind is opened"
                               " by serial number \"TJQE-PDN\"; to use it, name it so: OSTIL_EXTRA_DEVICES=\"VRDK;TJQE-PDN;";
    auto devices = ostilctl({"devices"});
    EXPECT_EQ(devices.status, 0);
    EXPECT_NE(devices.out.find("VRDK cable: present, but it cannot be opened: " + advice), std::string::npos) << devices.out;
    EXPECT_NE(devices.out.find("Zemi cable: absent\n"), std::string::npos) << devices.out;
    auto status = ostilctl({"status"});
    EXPECT_EQ(status.status, 3);
    // rfind from position 0 checks that the error starts with this text.
    EXPECT_EQ(status.err.rfind("ostilctl: no door phone answers: " + advice, 0), 0u) << status.err;
}

}  // namespace
}  // namespace ostil

namespace ostil {
namespace {


// The first poll goes at once; a status reply that comes short is followed by one
// poll a supervisor period later, never by a second one while an answer may still
// be arriving.
TEST(OstilctlDevice, PollsAtOnceAndOnceAPeriodAfterAShortReply) {
    OstilctlRunner run;
    // Records the virtual time of each poll it receives, starting from the runner's current time.
    auto phone = std::make_shared<PollRecordingPhone>(link::kVrdkCable, OstilctlRunner::kPhoneStart, run.clock.nowMicros());
    run.phone = phone;
    const std::int64_t start = run.clock.nowMicros();
    ASSERT_EQ(run({"status"}).status, 0);
    ASSERT_FALSE(phone->polls.empty());
    // The first poll must come within 100 ms of the start.
    EXPECT_LT(phone->polls[0] - start, 100'000);

    phone->polls.clear();
    // Every status reply comes short, so status fails with 3 after at least two polls.
    phone->faults.shortReplies = 1'000'000;
    EXPECT_EQ(run({"status"}).status, 3);
    ASSERT_GE(phone->polls.size(), 2u);
    // Consecutive polls must be at least 900 ms apart, so no second poll is sent while a reply may
    // still be coming in.
    for (std::size_t i = 1; i < phone->polls.size(); ++i)
        EXPECT_GE(phone->polls[i] - phone->polls[i - 1], 900'000) << "poll " << i;
}

}  // namespace
}  // namespace ostil
