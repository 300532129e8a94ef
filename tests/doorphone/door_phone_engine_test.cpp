// The door-phone engine on its own: no window, only the clock, the cable, records
// that keep what they are given, and events that are written down. Every way a
// transfer ends, on the simulated door phone in virtual time.
#include "doorphone/door_phone_engine.h"
#include "link/cable_kinds.h"
#include "link/door_phone_protocol.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostil::doorphone {
namespace {

using link::FailReason;
using link::OutcomeKind;
namespace protocol = link::protocol;

// A fixed device date and time, so every Line starts its phone from the same clock.
const sim::DeviceDateTime kStart{2026, 5, 14, 9, 30, 0, 4};

struct Records : DoorPhoneRecords {
    int statuses = 0;
    std::vector<std::string> blocks;
    bool acceptBlocks = true;
    std::map<int, std::string> numbersRead;
    // Per the encode test below, a false first field makes start() fail with Rejected, and the
    // second field becomes the outcome's detail.
    OutgoingBlock toSend{true, {}, {}};
    void takeStatus(const std::string&) override { ++statuses; }
    bool takeParamBlock(const std::string& block) override {
        blocks.push_back(block);
        // A false return makes the engine treat the block as not decoding: a Warning with reason
        // Rejected and message 49.
        return acceptBlocks;
    }
    std::string takeNumberRecord(int index, const std::string& record) override {
        numbersRead[index] = record;
        return record;
    }
    OutgoingBlock paramBlockToSend() override { return toSend; }
    // Each record sent is all 0xFF except the first byte, which is index % 10. For example, index
    // 12 sends 2 first.
    NumberRecordBytes numberRecordToSend(int index) override {
        NumberRecordBytes r{};
        r.fill(0xFF);
        r[0] = static_cast<std::uint8_t>(index % 10);
        return r;
    }
};

// Counts the bytes that reach it.
class CountingPhone : public sim::SimulatedDoorPhone {
public:
    using sim::SimulatedDoorPhone::SimulatedDoorPhone;
    // The count rises before the phone handles the byte, so bytesIn includes every byte already
    // delivered.
    void received(std::uint8_t byte, std::int64_t nowMicros) override {
        ++bytesIn;
        sim::SimulatedDoorPhone::received(byte, nowMicros);
    }
    int bytesIn = 0;
};

struct Log : TransferLog {
    std::vector<std::string> lines;
    // How many bytes the door phone had when each "D" was logged.
    const CountingPhone* phone = nullptr;
    // One entry per "D" line, in order. It is filled only while phone is set, which the Line
    // constructor does.
    std::vector<int> bytesInAtNextPlease;
    void line(const std::string& text) override {
        lines.push_back(text);
        if (text == "D" && phone) bytesInAtNextPlease.push_back(phone->bytesIn);
    }
    void bytes(const std::string&) override {}
};

struct Events : DoorPhoneEvents {
    int starts = 0;
    int lastProgress = 0;
    std::vector<ModeStep> steps;
    std::optional<link::TransferOutcome> outcome;
    void started() override { ++starts; }
    void progress(int position, int) override { lastProgress = position; }
    void transferMode(ModeStep step, bool) override { steps.push_back(step); }
    void finished(const link::TransferOutcome& o) override { outcome = o; }
};

// Members are built in declaration order. The bus needs the clock, the link needs both, and the
// engine, declared last, takes references to all the others.
struct Line {
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    std::shared_ptr<CountingPhone> phone = std::make_shared<CountingPhone>(link::kVrdkCable, kStart);
    link::TLinkState link{bus, clock};
    Records records;
    Log log;
    Events events;
    DoorPhoneEngine engine{clock, link, records, log, events};

    // The phone must be on the bus before ConnectLink, so the link opens onto a device that
    // answers.
    Line() {
        log.phone = phone.get();
        bus.attach(phone);
        link.ConnectLink();
    }
    // Runs the engine as a face does (the number half of an "all" command when the
    // first has ended) until it tells how the command ended.
    bool run(TransferCommand command, std::int64_t limitMs = 120'000) {
        // When start() refuses, the engine may already have reported an outcome, as with a block
        // that does not encode. The result tells whether it did.
        if (!engine.start(command)) return events.outcome.has_value();
        // limitMs is virtual milliseconds. The default 120'000 gives 120 s, which is 120'000'000
        // µs.
        const std::int64_t end = clock.nowMicros() + limitMs * 1000;
        while (!events.outcome && clock.nowMicros() < end) {
            // Once the parameter half of an "all" command has left transfer mode with numbers
            // pending, the loop starts the number half itself and checks again.
            if (!engine.inTransferMode() && engine.numberHalfPending()) {
                engine.startNumberHalf();
                continue;
            }
            link::ReceiveWatch& watch = engine.replyWatch();
            // fire() is called only when wait() returns true before end, so the engine handles a
            // reply or its timeout.
            if (watch.wait(clock, end)) watch.fire();
        }
        return events.outcome.has_value();
    }
};

TEST(DoorPhoneEngine, EndsEveryCommandWithItsOutcome) {
    struct Case {
        const char* name;
        TransferCommand command;
        void (*fault)(Line&);
        OutcomeKind kind;
        FailReason reason;
        int messageId;
    };
    // Each case sets one fault on a fresh Line, then checks the kind, reason and message id of the
    // outcome.
    const Case cases[] = {
        {"read all", TransferCommand::ReadAll, [](Line&) {}, OutcomeKind::Ok, FailReason::None, 0},
        {"write all", TransferCommand::WriteAll, [](Line&) {}, OutcomeKind::Ok, FailReason::None, 0},
        {"silent door phone", TransferCommand::ReadParameters, [](Line& l) { l.phone->faults.silent = true; },
         OutcomeKind::Failed, FailReason::NoAnswer, 9},
        {"block refused", TransferCommand::WriteAll, [](Line& l) { l.phone->faults.errorAtParam = {40, 1}; },
         OutcomeKind::Failed, FailReason::Refused, 53},
        {"record refused", TransferCommand::WriteNumbers, [](Line& l) { l.phone->faults.errorAtNumber = {12, 1}; },
         OutcomeKind::Failed, FailReason::Refused, 53},
        {"block read does not decode", TransferCommand::ReadParameters, [](Line& l) { l.records.acceptBlocks = false; },
         OutcomeKind::Warning, FailReason::Rejected, 49},
    };
    for (const Case& c : cases) {
        Line line;
        c.fault(line);
        ASSERT_TRUE(line.run(c.command)) << c.name;
        const link::TransferOutcome& o = *line.events.outcome;
        EXPECT_EQ(o.kind, c.kind) << c.name;
        EXPECT_EQ(o.reason, c.reason) << c.name;
        EXPECT_EQ(o.messageId, c.messageId) << c.name;
        EXPECT_EQ(line.events.starts, 1) << c.name;  // an "all" command is one transfer
        EXPECT_GT(o.elapsedMs, 0) << c.name;
        // Only outcomes that are not Failed are required to end with the engine leaving transfer
        // mode.
        if (c.kind != OutcomeKind::Failed) EXPECT_EQ(line.events.steps.back(), ModeStep::Left) << c.name;
    }
}

TEST(DoorPhoneEngine, SaysWhatWentThroughBeforeTheEnd) {
    Line read;
    ASSERT_TRUE(read.run(TransferCommand::ReadAll));
    EXPECT_TRUE(read.engine.wentThrough().params);
    // A full read delivers 198 number records, and the outcome counts the same 198 as done.
    EXPECT_EQ(read.records.numbersRead.size(), 198u);
    EXPECT_EQ(read.events.outcome->done, 198);

    // Refused at record 12 of the numbers: the block and eleven records went through.
    Line write;
    // The engine reports what it got through even when the command ends in a failure.
    write.phone->faults.errorAtNumber = {12, 1};
    ASSERT_TRUE(write.run(TransferCommand::WriteAll));
    EXPECT_EQ(write.events.outcome->kind, OutcomeKind::Failed);
    EXPECT_TRUE(write.engine.wentThrough().params);
    EXPECT_EQ(write.engine.wentThrough().numbers, 11);
}

TEST(DoorPhoneEngine, EachParameterByteGoesOutInTheWakeOfItsDBeforeTheDIsLogged) {
    Line line;
    ASSERT_TRUE(line.run(TransferCommand::WriteParameters));
    ASSERT_EQ(line.events.outcome->kind, OutcomeKind::Ok);
    // "W" "P" and position 1 went before the first "D"; the k-th "D" lets position k + 1 go.
    ASSERT_EQ(line.log.bytesInAtNextPlease.size(), static_cast<size_t>(protocol::kParamWriteCount - 1));
    for (size_t k = 1; k <= line.log.bytesInAtNextPlease.size(); ++k)
        EXPECT_EQ(line.log.bytesInAtNextPlease[k - 1], 2 + static_cast<int>(k) + 1) << "D number " << k;
}

TEST(DoorPhoneEngine, ABlockThatDoesNotEncodeEndsAtOnceWithNothingSent) {
    Line line;
    // A block that reports it cannot be encoded, with the text the outcome must carry as its
    // detail.
    line.records.toSend = {false, "not a number", {}};
    EXPECT_FALSE(line.engine.start(TransferCommand::WriteAll));
    ASSERT_TRUE(line.events.outcome);
    EXPECT_EQ(line.events.outcome->kind, OutcomeKind::Failed);
    EXPECT_EQ(line.events.outcome->reason, FailReason::Rejected);
    EXPECT_EQ(line.events.outcome->detail, "not a number");
    // started() never fires, and parameter 1 still equals a fresh memory's, so nothing reached the
    // phone.
    EXPECT_EQ(line.events.starts, 0);
    EXPECT_FALSE(line.engine.inTransferMode());
    EXPECT_EQ(line.phone->memory().param(1), sim::DoorPhoneMemory().param(1));
}

TEST(DoorPhoneEngine, CancelStopsAtASafePointAndSaysSo) {
    Line line;
    ASSERT_TRUE(line.engine.start(TransferCommand::ReadNumbers));
    // Let some records come in, then cancel as the Cancel button does.
    const std::int64_t until = line.clock.nowMicros() + 2'000'000;
    while (line.clock.nowMicros() < until) {
        link::ReceiveWatch& watch = line.engine.replyWatch();
        if (watch.wait(line.clock, until)) watch.fire();
    }
    line.engine.cancel();
    // The engine gets up to five more virtual seconds to reach its stopping point and report.
    const std::int64_t end = line.clock.nowMicros() + 5'000'000;
    while (!line.events.outcome && line.clock.nowMicros() < end) {
        link::ReceiveWatch& watch = line.engine.replyWatch();
        if (watch.wait(line.clock, end)) watch.fire();
    }
    ASSERT_TRUE(line.events.outcome);
    EXPECT_EQ(line.events.outcome->kind, OutcomeKind::Cancelled);
    // Between 0 and 198 records done shows the read stopped partway, not before the first record
    // or after the last.
    EXPECT_GT(line.events.outcome->done, 0);
    EXPECT_LT(line.events.outcome->done, 198);
    EXPECT_FALSE(line.engine.inTransferMode());
}

}  // namespace
}  // namespace ostil::doorphone
