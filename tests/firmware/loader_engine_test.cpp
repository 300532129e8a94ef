/*
 * Drives LoaderEngine, which writes firmware packets a byte at a time through a LoaderPort and
 * picks its next byte from each one-letter answer. It runs against a simulated door phone on a
 * simulated bus in virtual time, and against a scripted port that shows every byte written. Rig
 * wires the cable port, link and reply wait on one VirtualClock, reads the packets from a HEX file
 * of its program, and runs the engine to its end or until a stop predicate holds. Exchanges keeps
 * what the engine reports through LoaderEvents. A test may run the engine in pieces and change
 * faults between them.
 */
#include "firmware/loader_engine.h"

#include "firmware/cable_loader_port.h"
#include "firmware/hex_file.h"
#include "firmware/reply_wait.h"
#include "link/link_state.h"
#include "params/status_record_codec.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"
#include "support/hex_text.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace ostil::firmware {
namespace {

using sim::SimulatedDoorPhone;

// The fixed date and time the simulated door phone's clock starts from.
const sim::DeviceDateTime kStart{2026, 12, 31, 12, 0, 0, 4};

// What a face sees of a run.
struct Exchanges : LoaderEvents {
    // One entry per byte that got a reply, as sent and reply joined by "<=>", for example
    // "77<=>Y".
    std::vector<std::string> lines;
    int starts = 0;
    std::vector<int> packetsDone;  // stepDone
    // Stays -1 until progress() is first called.
    int lastProgress = -1;
    // Every finished() call is kept, so a test can check there was exactly one.
    std::vector<link::TransferOutcome> outcomes;
    void exchanged(const std::string& sent, const std::string& reply) override { lines.push_back(sent + "<=>" + reply); }
    void started() override { ++starts; }
    void progress(int position, int) override { lastProgress = position; }
    void stepDone(int index) override { packetsDone.push_back(index); }
    void finished(const link::TransferOutcome& o) override { outcomes.push_back(o); }
};

// The real cable port and waiting on a simulated door phone, in virtual time.
struct Rig {
    // Members are built in declaration order, and bus, link, port and wait each take a reference
    // to members declared before them.
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    std::shared_ptr<SimulatedDoorPhone> phone = std::make_shared<SimulatedDoorPhone>(link::kVrdkCable, kStart);
    link::TLinkState link{bus, clock};
    CableLoaderPort port{link};
    LinkReplyWait wait{clock, link};
    Exchanges events;
    // A test may replace this before start(); start() builds the HEX from whatever it holds then.
    std::vector<std::uint8_t> program = sampleProgram(16 * 12);  // 22 program packets and the end packet
    // Each start() replaces it, destroying the previous engine.
    std::unique_ptr<LoaderEngine> engine;

    Rig() {
        // The phone is attached and the link connected before any start(), so the first byte
        // written reaches the phone.
        bus.attach(phone);
        link.ConnectLink();
    }
    // As the window does: "F" first when the door phone's version asks for it.
    LoaderEngine& start() { return start(params::firmwareNeedsF(phone->firmwareVersionByte())); }
    // Builds and reads the HEX text again on each call, gives the engine its packets, unlock
    // choice and events sink, and starts it at once with how.
    LoaderEngine& start(bool needsUnlock, LoaderStart how = LoaderStart::Upgrade) {
        HexReadResult hex = readFirmwareHex(hexFileFor(program));
        engine = std::make_unique<LoaderEngine>(port, clock, hex.image.packets, needsUnlock, &events);
        engine->start(how);
        return *engine;
    }
    // With a stop predicate this can return before the engine has ended, as the cable test shows;
    // it returns engine->end() either way.
    LoaderEnd run(const std::function<bool()>& stop = {}) {
        runLoader(*engine, wait, stop);
        return engine->end();
    }
    // Compares the door phone's flash with what program should leave in it, so a run that ended
    // early or skipped a packet fails here.
    bool flashIsTheFile() const { return phone->loader().flash() == expectedFlash(program); }
};

TEST(LoaderEngine, FlashesTheWholeFileAndEndsWithTheEndPacket) {
    Rig rig;
    rig.start();
    EXPECT_EQ(rig.run(), LoaderEnd::Finished);
    EXPECT_TRUE(rig.flashIsTheFile());
    EXPECT_TRUE(rig.phone->loader().endPacketSeen());
    // The door phone runs its (new) firmware again.
    EXPECT_EQ(rig.phone->mode(), SimulatedDoorPhone::Mode::Normal);
    ASSERT_GE(rig.events.lines.size(), 3u);
    // The wake byte 0x77 answered by Y is the first exchange listed.
    EXPECT_EQ(rig.events.lines[0], "77<=>Y");
    EXPECT_EQ(rig.events.lines[1], "08<=>O");  // the first packet's word address, low byte
    // The end packet's last byte is FF, and the loader answers it with K.
    EXPECT_EQ(rig.events.lines.back(), "FF<=>K");
    // One wake exchange plus ten bytes for each of the 22 program packets and the end packet: 1 +
    // 230 = 231.
    EXPECT_EQ(rig.events.lines.size(), 1u + 23u * 10u);
}

TEST(LoaderEngine, AFullImageTakesTheWireTimeAndTheFlashTime) {
    Rig rig;
    // Set before start() so the packets come from fullProgram, 1983 of them.
    rig.program = fullProgram();
    LoaderEngine& s = rig.start();
    const std::int64_t begin = rig.clock.nowMicros();
    EXPECT_EQ(rig.run(), LoaderEnd::Finished);
    EXPECT_EQ(s.packetCount(), 1983);
    EXPECT_TRUE(rig.flashIsTheFile());
    // Virtual time: the run's own figure, well under a minute with the modelled loader.
    const double seconds = double(rig.clock.nowMicros() - begin) / 1e6;
    // The estimate for 1983 packets is about 49.23 s, so the run must end under 1.05 × 49.63 ≈
    // 52.1 s of virtual time.
    EXPECT_LT(seconds, 1.05 * (estimatedUpgradeSeconds(1983) + 0.4));
}

// wholeImage is false for the cases that end early and leave the flash partial.
struct FaultCase {
    const char* name;
    std::function<void(Rig&)> arrange;
    LoaderEnd end;
    bool wholeImage;
};

TEST(LoaderEngine, LoaderFaults) {
    const std::vector<FaultCase> cases = {
        {"P to a packet's tenth byte sends that packet again",
         [](Rig& r) { r.phone->loader().faults.resendAtPacket = 3; r.phone->loader().faults.resendTimes = 2; },
         LoaderEnd::Finished, true},
        {"E ends with ERROR", [](Rig& r) { r.phone->loader().faults.errorAtPacket = 3; }, LoaderEnd::LoaderError, false},
        {"Z ends early and successfully", [](Rig& r) { r.phone->loader().faults.finishAtPacket = 4; }, LoaderEnd::Finished,
         false},
        {"a lost O: the packet starts again after the time-out",
         [](Rig& r) { r.phone->loader().faults.loseReplyToByte = 25; }, LoaderEnd::Finished, true},
        {"a lost K: the time-out goes on with the next packet",
         [](Rig& r) { r.phone->loader().faults.loseReplyToByte = 30; }, LoaderEnd::Finished, true},
        {"no Y after 100 wake bytes", [](Rig& r) { r.phone->loader().faults.silent = true; }, LoaderEnd::NoConnection, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Faults are set before start(), so they hold from the first byte.
        c.arrange(rig);
        rig.start();
        EXPECT_EQ(rig.run(), c.end);
        EXPECT_EQ(rig.flashIsTheFile(), c.wholeImage);
    }
}

TEST(LoaderEngine, OnlyFThenXStartsAVersionThatNeedsF) {
    for (bool unlock : {false, true}) {
        Rig rig;
        // Version 152 needs F. start(unlock) passes the choice itself rather than asking
        // firmwareNeedsF, so both answers are tried on the same version.
        rig.phone->setFirmwareVersionByte(152);
        rig.start(unlock);
        EXPECT_EQ(rig.run(), unlock ? LoaderEnd::Finished : LoaderEnd::NoConnection);
        // The loader boots before it answers; without "F" it never starts.
        EXPECT_EQ(rig.engine->wakeBytes() > loader::kMaxWakeBytes, !unlock);
    }
    // A version that does not need it starts with "x" alone.
    Rig rig;
    rig.phone->setFirmwareVersionByte(200);
    rig.start(false);
    EXPECT_EQ(rig.run(), LoaderEnd::Finished);
}

TEST(LoaderEngine, ElevenTimeOutsWithoutProgressEndWithErrorTime) {
    Rig rig;
    LoaderEngine& s = rig.start();
    // The loader falls silent after its first packets.
    rig.run([&] { return s.packetIndex() > 3; });
    rig.phone->faults.silent = true;
    const std::int64_t before = rig.clock.nowMicros();
    EXPECT_EQ(rig.run(), LoaderEnd::Timeout);
    // Eleven time-outs in a row without progress end the run, and the counter holds that number at
    // the end.
    EXPECT_EQ(s.timeouts(), 11);
    // Each time-out keeps the wall-clock length of 51 timer steps.
    EXPECT_NEAR(double(rig.clock.nowMicros() - before), 11.0 * loader::kAnswerTimeoutMicros, 30'000.0);
}

TEST(LoaderEngine, APulledCableIsReopenedAndTheRunGoesOn) {
    Rig rig;
    LoaderEngine& s = rig.start();
    // The cable is pulled after the phone has seen 150 bytes.
    rig.phone->faults.pullCableAfterBytes = 150;
    rig.run([&] { return !rig.phone->plugged(); });
    // Some steps without the cable: writes fail and are tried again.
    std::int64_t pulledAt = rig.clock.nowMicros();
    // Two more seconds of virtual time without the cable: the engine neither ends nor stops, and
    // writeFailing() reports the failing writes.
    rig.run([&] { return rig.clock.nowMicros() - pulledAt > 2'000'000; });
    EXPECT_FALSE(s.ended());
    EXPECT_TRUE(s.writeFailing());
    // The same engine resumes once the cable is back, and the flash still ends up as the whole
    // file.
    rig.phone->setPlugged(true);
    EXPECT_EQ(rig.run(), LoaderEnd::Finished);
    EXPECT_TRUE(rig.flashIsTheFile());
}

// How every end reaches the face: one finished() with the typed outcome, what went
// through in packets, and stepDone for each packet's tenth byte.
TEST(LoaderEngine, OutcomeOfEachEnd) {
    using link::FailReason;
    using link::OutcomeKind;
    struct Case {
        const char* name;
        std::function<void(Rig&)> arrange;
        OutcomeKind kind;
        FailReason reason;
        int messageId;
        // The -2 in the table stands for any count above 0.
        int done;  // packets through; -1: all of them
    };
    const std::vector<Case> cases = {
        {"finished", [](Rig&) {}, OutcomeKind::Ok, FailReason::None, kFinishedMessage, -1},
        {"E: refused", [](Rig& r) { r.phone->loader().faults.errorAtPacket = 3; }, OutcomeKind::Failed,
         FailReason::Refused, 0, 3},
        {"no Y: no answer", [](Rig& r) { r.phone->loader().faults.silent = true; }, OutcomeKind::Failed,
         FailReason::NoAnswer, kNoReadyAnswerMessage, 0},
        {"eleven time-outs: no answer",
         [](Rig& r) {
             r.run([&] { return r.engine->packetIndex() > 3; });
             r.phone->faults.silent = true;
         },
         OutcomeKind::Failed, FailReason::NoAnswer, kTimeoutMessage, 3},
        {"a cable that does not come back",
         [](Rig& r) {
             // The engine gives up after 5'000'000 µs, 5 seconds, without the cable, and nothing
             // in this case plugs it back.
             r.engine->setCableBackLimit(5'000'000);
             // Pulled after 60 bytes, once some packets are through, so done is above 0.
             r.phone->faults.pullCableAfterBytes = 60;
         },
         OutcomeKind::Failed, FailReason::CableLost, 0, -2},
        {"cancelled between two steps",
         [](Rig& r) {
             r.run([&] { return r.engine->packetIndex() > 5; });
             // A cancel between steps ends the run with a Cancelled outcome.
             r.engine->cancel();
         },
         OutcomeKind::Cancelled, FailReason::None, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        LoaderEngine& e = rig.start();
        // arrange runs after start() here, unlike in LoaderFaults, so it may step the engine
        // itself before the final run.
        c.arrange(rig);
        rig.run();
        ASSERT_EQ(rig.events.outcomes.size(), 1u);
        const link::TransferOutcome& o = rig.events.outcomes[0];
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.reason, c.reason);
        EXPECT_EQ(o.messageId, c.messageId);
        // total is the packet count whatever the end. done must match both the last progress
        // position and the number of stepDone calls.
        EXPECT_EQ(o.total, e.packetCount());
        if (c.done == -1) EXPECT_EQ(o.done, e.packetCount());
        else if (c.done >= 0) EXPECT_EQ(o.done, c.done);
        else EXPECT_GT(o.done, 0);  // the cable went somewhere in the middle
        EXPECT_EQ(rig.events.starts, 1);
        EXPECT_EQ(rig.events.lastProgress, o.done);
        EXPECT_EQ(static_cast<int>(rig.events.packetsDone.size()), o.done);
        // Nothing more is reported once the run has ended.
        e.step();
        e.cancel();
        EXPECT_EQ(rig.events.outcomes.size(), 1u);
    }
}

// An upgrade stopped in the middle leaves the loader waiting; a run that wakes it
// without the start bytes writes the whole file.
TEST(LoaderEngine, AWakeRunFinishesAnUpgradeLeftInTheLoader) {
    Rig rig;
    LoaderEngine& first = rig.start();
    rig.run([&] { return first.packetIndex() > 8; });
    first.cancel();
    // The door phone stays in its loader after the cancel.
    EXPECT_EQ(rig.phone->mode(), SimulatedDoorPhone::Mode::Loader);
    rig.clock.sleepMs(3000);  // the host is gone for a while

    // Clears what the first run reported, so the counts below belong to the second run.
    rig.events = {};
    // A wake start without F. rig.start replaces the engine, so first is not used after this.
    LoaderEngine& again = rig.start(false, LoaderStart::Wake);
    EXPECT_EQ(rig.run(), LoaderEnd::Finished);
    // One wake byte is enough, because the loader is still waiting and answers it at once.
    EXPECT_EQ(again.wakeBytes(), 1);
    EXPECT_TRUE(rig.flashIsTheFile());
    EXPECT_EQ(rig.phone->mode(), SimulatedDoorPhone::Mode::Normal);
    // A door phone in its normal mode does not answer a wake byte.
    rig.start(false, LoaderStart::Wake);
    // Back in normal mode, the phone gives no Y, so the run ends with NoConnection.
    EXPECT_EQ(rig.run(), LoaderEnd::NoConnection);
}

// A loader that answers from a script, to see exactly which bytes the run writes.
struct ScriptedPort : LoaderPort {
    // Every byte in the order written, the start byte included.
    std::vector<std::uint8_t> written;
    std::deque<std::string> answers;  // one per write of a packet byte; "" = none
    // The reply waiting for the next readWaiting(); a later write's answer replaces one not yet
    // read.
    std::string pending;
    bool writeByte(std::uint8_t b) override {
        written.push_back(b);
        // The start byte never gets an answer and takes none from the script.
        if (b == loader::kStart) return true;
        // Every wake byte gets Y outside the script, so a script lists only answers to packet
        // bytes.
        if (b == loader::kWake) pending = "Y";
        else if (!answers.empty()) {
            pending = answers.front();
            answers.pop_front();
        }
        return true;
    }
    // Hands over the waiting reply once and leaves it empty, so no answer is read twice.
    std::string readWaiting() override { return std::exchange(pending, {}); }
};

// Two packets of ten bytes, 0x10 to 0x19 and 0x20 to 0x29, so the written bytes show which packet
// and which byte went out.
std::vector<loader::Packet> twoPackets() {
    loader::Packet a, b;
    for (int i = 0; i < 10; ++i) {
        a[std::size_t(i)] = std::uint8_t(0x10 + i);
        b[std::size_t(i)] = std::uint8_t(0x20 + i);
    }
    return {a, b};
}

// Expands inclusive ranges: {{0x10, 0x12}} gives 0x10, 0x11, 0x12.
std::vector<std::uint8_t> bytesOf(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<std::uint8_t> out;
    for (auto [from, to] : runs)
        for (int b = from; b <= to; ++b) out.push_back(std::uint8_t(b));
    return out;
}

TEST(LoaderEngine, WhatEachAnswerSendsNext) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        std::vector<std::uint8_t> packetBytes;  // written after "x" "w"
        LoaderEnd end;
    };
    // The answers to a packet's first nine bytes.
    const std::string o9[] = {"O", "O", "O", "O", "O", "O", "O", "O", "O"};
    // All ten answers for one packet: nine O, then the given answer to the tenth byte.
    auto packet = [&](const std::string& last) {
        std::vector<std::string> v(std::begin(o9), std::end(o9));
        v.push_back(last);
        return v;
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"O and K", join(packet("K"), packet("K")), bytesOf({{0x10, 0x19}, {0x20, 0x29}}), LoaderEnd::Finished},
        {"P after the tenth byte sends that packet again",
         join(join(packet("P"), packet("K")), packet("K")), bytesOf({{0x10, 0x19}, {0x10, 0x19}, {0x20, 0x29}}),
         LoaderEnd::Finished},
        {"P after the third byte starts the packet again",
         join({"O", "O", "P"}, join(packet("K"), packet("K"))), bytesOf({{0x10, 0x12}, {0x10, 0x19}, {0x20, 0x29}}),
         LoaderEnd::Finished},
        {"O where K was due ends with ERROR", packet("O"), bytesOf({{0x10, 0x19}}), LoaderEnd::LoaderError},
        {"E ends with ERROR", {"O", "E"}, bytesOf({{0x10, 0x11}}), LoaderEnd::LoaderError},
        {"Z ends at once, successfully", {"O", "Z"}, bytesOf({{0x10, 0x11}}), LoaderEnd::Finished},
        {"O and K read together are no answer: the packet starts again after the time-out",
         join({"OK"}, join(packet("K"), packet("K"))), bytesOf({{0x10, 0x10}, {0x10, 0x19}, {0x20, 0x29}}),
         LoaderEnd::Finished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        ScriptedPort port;
        port.answers.assign(c.answers.begin(), c.answers.end());
        // No events sink and no unlock, so the engine writes x then w before the packets.
        LoaderEngine s(port, clock, twoPackets(), false);
        s.start();
        // Steps at most 5000 times, sleeping until each step is due but never more than 1 ms at
        // once; the cap stops a case that never ends.
        for (int i = 0; i < 5000 && !s.ended(); ++i) {
            clock.sleepUntilMicros(std::min(s.nextStepMicros(), clock.nowMicros() + 1000));
            s.step();
        }
        EXPECT_EQ(s.end(), c.end);
        std::vector<std::uint8_t> expected = {'x', 'w'};
        expected.insert(expected.end(), c.packetBytes.begin(), c.packetBytes.end());
        // The bytes must match exactly, so a resend, a restart or an extra byte shows as a
        // difference.
        EXPECT_EQ(port.written, expected);
    }
}

}  // namespace
}  // namespace ostil::firmware
