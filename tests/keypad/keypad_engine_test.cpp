// The keypad engine alone, on the simulated bus in virtual time: how each command
// ends (its outcome), what it tells its face, and what goes on the wire.
#include "keypad/keypad_engine.h"
#include "keypad/keypad_texts.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_keypad.h"
#include "support/slow_host_clock.h"

#include <gtest/gtest.h>

namespace ostil::keypad {
namespace {

using link::FailReason;
using link::OutcomeKind;

// Records the events; stops the command once `stopAfterWakes` wakes have run (a face
// that was asked to stop, as ostilctl is by a signal).
class RecordingFace : public link::EngineEvents, public WaitingExchangeRunner {
public:
    explicit RecordingFace(Clock& clock) : WaitingExchangeRunner(clock) {}
    void started() override { ++starts; }
    void progress(int position, int maximum) override {
        lastProgress = position;
        EXPECT_LE(position, maximum);
    }
    void statusReceived() override { ++statuses; }
    void finished(const link::TransferOutcome& outcome) override {
        ++finishes;
        EXPECT_EQ(finishes, starts) << "one finished() per started()";
        last = outcome;
    }
    int starts = 0, statuses = 0, finishes = 0, lastProgress = -1;
    int stopAfterWakes = -1;
    link::TransferOutcome last;

protected:
    bool stopRequested() override { return stopAfterWakes >= 0 && wakes_++ >= stopAfterWakes; }

private:
    int wakes_ = 0;
};

// A keypad that counts the version queries it is sent (no block here holds a "B").
class CountingKeypad : public sim::SimulatedKeypad {
public:
    void received(std::uint8_t byte, std::int64_t nowMicros) override {
        if (byte == protocol::kVersionQuery) ++versionQueries;
        sim::SimulatedKeypad::received(byte, nowMicros);
    }
    int versionQueries = 0;
};

struct Rig {
    Rig() {
        bus.attach(keypad);
        std::fill(keypad->memory().begin(), keypad->memory().end(), 0);
        keypad->memory()[0] = protocol::kMarker;
        keypad->memory()[3] = 30;
    }
    SlowHostClock clock;
    sim::SimulatedBus bus{clock};
    std::shared_ptr<CountingKeypad> keypad = std::make_shared<CountingKeypad>();
    RecordingFace face{clock};
    KeypadEngine engine{bus, clock, face, face};
};

KeypadBlock sampleBlock() {
    KeypadBlock block{};
    block.fill(kReservedByte);
    block[0] = protocol::kMarker;
    for (int i = 1; i < 14; ++i) block[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
    return block;
}

TEST(KeypadEngine, ReadReturnsTheBlockAndWriteSendsItWithOneVersionQueryEach) {
    Rig rig;
    const KeypadReadResult read = rig.engine.read();
    EXPECT_EQ(read.outcome.kind, OutcomeKind::Ok);
    EXPECT_EQ(read.outcome.done, protocol::kBlockLength);
    EXPECT_EQ(read.block[3], 30);
    EXPECT_EQ(rig.engine.versionText(), "1.02");
    EXPECT_EQ(rig.face.statuses, 1);
    EXPECT_EQ(rig.face.lastProgress, KeypadEngine::kProgressMax);

    const link::TransferOutcome written = rig.engine.write(sampleBlock());
    EXPECT_EQ(written.kind, OutcomeKind::Ok);
    EXPECT_EQ(written.done, protocol::kBlockLength);
    EXPECT_EQ(rig.keypad->memory(), sampleBlock());
    EXPECT_EQ(rig.keypad->blocksWritten(), 1);

    EXPECT_EQ(rig.engine.queryVersion().kind, OutcomeKind::Ok);
    EXPECT_EQ(rig.keypad->versionQueries, 3) << "one version query per command";
    EXPECT_EQ(rig.face.starts, 3);
    EXPECT_FALSE(rig.engine.connected()) << "the cable is released after every exchange";
}

TEST(KeypadEngine, AWriteGoesThroughWhenEachDComesBackBeforeTheEngineWaitsForIt) {
    Rig rig;
    // Each look at the clock takes longer than a byte out and its "D" back.
    rig.clock.lagMicros = 2 * 2 * protocol::kByteMicros;
    const link::TransferOutcome written = rig.engine.write(sampleBlock());
    EXPECT_EQ(written.kind, OutcomeKind::Ok) << written.detail;
    EXPECT_EQ(written.done, protocol::kBlockLength);
    EXPECT_EQ(rig.keypad->memory(), sampleBlock());
}

TEST(KeypadEngine, ABlockWithoutTheMarkerIsReadWithAWarning) {
    Rig rig;
    std::fill(rig.keypad->memory().begin(), rig.keypad->memory().end(), 0xFF);
    const KeypadReadResult read = rig.engine.read();
    EXPECT_EQ(read.outcome.kind, OutcomeKind::Warning);
    EXPECT_TRUE(read.outcome.ok());
    EXPECT_EQ(read.outcome.messageId, 0);
    EXPECT_EQ(read.outcome.detail, kNoMarkerText);
    EXPECT_EQ(read.block[0], 0xFF);
    EXPECT_EQ(rig.face.last.kind, OutcomeKind::Warning);
}

TEST(KeypadEngine, EachFailureEndsWithItsReasonAndMessage) {
    struct Case {
        const char* name;
        void (*arm)(sim::SimulatedKeypad&);
        bool write;
        FailReason reason;
        int messageId;
        std::string detail;
        int done;  // block bytes of a write that reached the cable
    };
    const std::vector<Case> cases = {
        {"no cable", [](sim::SimulatedKeypad& k) { k.setPlugged(false); }, false, FailReason::NoCable,
         msg::kCommunicationError, "", 0},
        {"silent", [](sim::SimulatedKeypad& k) { k.faults.silent = true; }, false, FailReason::NoAnswer,
         msg::kCommunicationError, "  ", 0},
        {"another device", [](sim::SimulatedKeypad& k) { k.faults.noKeypadTag = true; }, true, FailReason::WrongDevice,
         msg::kNoKeypad, "", 0},
        // B, S: the cable refuses the "M".
        {"cable refuses", [](sim::SimulatedKeypad& k) { k.faults.refuseWritesAfterBytes = 2; }, false,
         FailReason::CableLost, msg::kUsbNotRecognised, "", 0},
        {"Z before the end", [](sim::SimulatedKeypad& k) { k.faults.finishedAfterOffset = 40; }, true,
         FailReason::Garbled, msg::kCommunicationError, "  Z", 41},
        {"D instead of Z", [](sim::SimulatedKeypad& k) { k.faults.nextPleaseInsteadOfFinished = true; }, true,
         FailReason::NoAnswer, msg::kCommunicationError, "  D", protocol::kBlockLength},
        // B, D, M, 0x55, offsets 1..9: the cable goes during the block.
        {"pulled cable", [](sim::SimulatedKeypad& k) { k.faults.pullCableAfterBytes = 13; }, true, FailReason::NoAnswer,
         msg::kCommunicationError, "  D", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.arm(*rig.keypad);
        const link::TransferOutcome outcome = c.write ? rig.engine.write(sampleBlock()) : rig.engine.read().outcome;
        EXPECT_EQ(outcome.kind, OutcomeKind::Failed);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(outcome.messageId, c.messageId);
        EXPECT_EQ(outcome.detail, c.detail);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(rig.face.finishes, 1);
        // Only a keypad that took the whole block has it.
        EXPECT_EQ(rig.keypad->blocksWritten(), c.done == protocol::kBlockLength ? 1 : 0);
    }
}

TEST(KeypadEngine, AFirstQueryAfterStartUpFailsQuietlyTheNextOneSaysSo) {
    Rig rig;
    rig.keypad->faults.silent = true;
    rig.engine.startUp();
    rig.engine.runPendingVersionQuery();
    EXPECT_EQ(rig.face.last.reason, FailReason::NoAnswer);
    EXPECT_EQ(rig.face.last.messageId, 0) << "the automatic query at start-up tells nobody";
    EXPECT_FALSE(rig.engine.versionQueryPending());
    EXPECT_EQ(rig.engine.queryVersion().messageId, msg::kCommunicationError);
}

TEST(KeypadEngine, AStopEndsTheCommandBetweenTwoBytesAndSaysHowFarItGot) {
    // Stopped in the version query: nothing of the block goes.
    Rig early;
    early.face.stopAfterWakes = 0;
    link::TransferOutcome outcome = early.engine.write(sampleBlock());
    EXPECT_EQ(outcome.kind, OutcomeKind::Cancelled);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.done, 0);
    EXPECT_EQ(early.keypad->memory()[3], 30);

    // Stopped during the block: part of it went, none after the stop.
    Rig late;
    late.face.stopAfterWakes = 40;
    outcome = late.engine.write(sampleBlock());
    EXPECT_EQ(outcome.kind, OutcomeKind::Cancelled);
    EXPECT_GT(outcome.done, 0);
    EXPECT_LT(outcome.done, protocol::kBlockLength);
    EXPECT_EQ(late.keypad->blocksWritten(), 0);
    EXPECT_FALSE(late.engine.exchangeRunning());
    EXPECT_FALSE(late.engine.connected());
    // The keypad holds the bytes that went, and none after the stop (the last one
    // may still have been on the wire).
    const KeypadBlock sent = sampleBlock();
    for (int i = 1; i < protocol::kBlockLength; ++i) {
        const auto at = static_cast<size_t>(i);
        if (i < outcome.done - 1) EXPECT_EQ(late.keypad->memory()[at], sent[at]) << "offset " << i;
        if (i >= outcome.done) EXPECT_EQ(late.keypad->memory()[at], i == 3 ? 30 : 0) << "offset " << i;
    }

    // A read stopped part-way returns no block.
    Rig reading;
    reading.face.stopAfterWakes = 3;
    EXPECT_EQ(reading.engine.read().outcome.kind, OutcomeKind::Cancelled);
}

}  // namespace
}  // namespace ostil::keypad
