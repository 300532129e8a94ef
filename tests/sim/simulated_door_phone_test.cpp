/*
 * Runs a simulated door phone in virtual time and talks to it through a simulated bus and the
 * FT232 port class, the way the link layer opens the port. Line holds the clock, bus, phone and
 * port for one cable, and its helpers move the virtual clock forward and empty the receive queue,
 * so byte timings are checked to the microsecond without real waits. Each test builds its own
 * Line, so phone memory, mode and faults never carry over between tests. The cases cover device
 * listing, the status reply, timing profiles, firmware texts, clock setting, parameter and number
 * transfers, the day/night switch, recovery from garbage, injected faults and a pulled cable.
 */
#include "sim/simulated_door_phone.h"

#include "link/ft232.h"
#include "params/status_record_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostil::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Thursday 31 December 2026, two seconds before midnight.
const DeviceDateTime kStart{2026, 12, 31, 23, 59, 58, 4};

// Builds a record of kRecordSize bytes filled with 255 and puts the given digits at its front, so
// recordOf({1, 2, 3}) is 1, 2, 3 followed by 255s; the reads below collect 24 bytes for one
// record.
Bytes recordOf(std::initializer_list<std::uint8_t> digits) {
    Bytes r(DoorPhoneMemory::kRecordSize, 255);
    std::copy(digits.begin(), digits.end(), r.begin());
    return r;
}

// Takes the first argument by value, so a braced command prefix can be passed straight in and
// extended.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The host's side of one cable in virtual time: the port as the link layer opens it.
struct Line {
    // Members are built in declaration order, so the clock exists before the bus that takes it;
    // kind is kept by reference, so the cable constant must outlive the Line.
    explicit Line(const link::CableKind& kind = link::kVrdkCable)
        : kind(kind), phone(std::make_shared<SimulatedDoorPhone>(kind, kStart)) {
        bus.attach(phone);
        open();
    }
    void open() {
        // Releases the current handle before the new one is made; in the cable test the old handle
        // has already been moved out, so nothing is released there.
        port.reset();
        // The cable's serial number selects which device on the bus the port opens.
        port = std::make_unique<link::TFT232>(bus, clock, kind.serialNumber);
        port->SetBaudRate(link::kLinkBaudRate);
    }
    // Sends the bytes with the host's pause after each.
    void send(const Bytes& bytes, int pauseMs = 2) {
        for (std::uint8_t b : bytes) {
            port->WriteByte(b);
            clock.sleepMs(pauseMs);
        }
    }
    // Waits until at least n bytes wait (or limitMs passes), then reads all that wait.
    Bytes collect(std::size_t n, int limitMs = 2000) {
        // Each step is 100 µs, so limitMs * 10 steps cover limitMs; with the default that is 20000
        // steps, or two seconds. It stops as soon as n bytes are queued, and readWaiting may still
        // return more than n.
        for (int i = 0; i < limitMs * 10 && port->RxQueueCount() < n; ++i) clock.advanceMicros(100);
        return readWaiting();
    }
    // Everything that arrives within the next limitMs.
    Bytes replyWithin(int limitMs = 500) {
        // Moves the whole window forward at once and then reads, so it also shows that nothing
        // arrived within it.
        clock.advanceMs(limitMs);
        return readWaiting();
    }
    // Reads as the bytes come, every millisecond, for ms.
    Bytes readFor(int ms) {
        // Reads after every millisecond, so bytes are taken as they arrive rather than left in the
        // queue.
        Bytes out;
        for (int i = 0; i < ms; ++i) {
            clock.advanceMs(1);
            out = concat(out, readWaiting());
        }
        return out;
    }
    Bytes readWaiting() {
        Bytes out;
        std::uint8_t b;
        // Reads at most the count seen at the start and stops early if a read fails.
        for (std::uint32_t n = port->RxQueueCount(); n > 0 && port->ReadByte(b); --n) out.push_back(b);
        return out;
    }

    const link::CableKind& kind;
    VirtualClock clock;
    SimulatedBus bus{clock};
    std::shared_ptr<SimulatedDoorPhone> phone;
    std::unique_ptr<link::TFT232> port;
};

// The status record as the program decodes it.
struct Status {
    std::string version, clock;
    int resets = -1;
    bool day = false;
};

// Puts the bytes into a fresh transfer state and runs the program's own decoder on it. An empty
// reset-count text becomes -1, and any other text is converted with stoi.
Status decodeStatus(const Bytes& r) {
    params::TransferState t;
    t.ReceiveBuffer.assign(r.begin(), r.end());
    params::DecodeStatusRecord(t);
    return {t.FirmwareVersionText, t.DeviceClockText, t.ResetCount.empty() ? -1 : std::stoi(t.ResetCount), t.DayModeFlag};
}

TEST(SimulatedDoorPhone, ListsAndOpensOnEitherCable) {
    for (const link::CableKind* kind : {&link::kVrdkCable, &link::kZemiCable}) {
        Line line(*kind);
        std::vector<SerialDeviceInfo> list;
        // Each cable shows exactly one device, carrying that cable's description and serial
        // number.
        ASSERT_EQ(line.bus.listDevices(list), port_status::Ok);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].description, kind->description);
        EXPECT_EQ(list[0].serialNumber, kind->serialNumber);
        line.send({'V'});
        EXPECT_EQ(line.collect(20).size(), 20u) << kind->description;
    }
}

TEST(SimulatedDoorPhone, StatusReplyArrivesAtWireSpeedAndDecodes) {
    Line line;
    line.phone->setResetCount(1234);
    ASSERT_TRUE(line.phone->setFirmwareVersion("2.52"));
    // At 1042 µs a byte, the first reply byte is due at 1042 + kCommandMicros + 1042 after the
    // write.
    const std::int64_t byte = line.phone->byteMicros();
    ASSERT_EQ(byte, 1042);
    line.port->WriteByte('V');

    // "V" takes a byte time to arrive, the device prepares, then the first byte travels.
    const std::int64_t first = byte + SimulatedDoorPhone::kCommandMicros + byte;
    // Checking one microsecond before and exactly at that moment pins the arrival time down to the
    // microsecond.
    line.clock.advanceMicros(first - 1);
    EXPECT_EQ(line.port->RxQueueCount(), 0u);
    line.clock.advanceMicros(1);
    EXPECT_EQ(line.port->RxQueueCount(), 1u);
    // 18 more byte times after the first byte make 19 queued bytes, and one more makes all 20.
    line.clock.advanceMicros(18 * byte);
    EXPECT_EQ(line.port->RxQueueCount(), 19u);
    line.clock.advanceMicros(byte);
    ASSERT_EQ(line.port->RxQueueCount(), 20u);

    Bytes r = line.readWaiting();
    EXPECT_EQ(r[0], 'V');
    // 252 is the status byte for the text "2.52"; the firmware-text test shows the same mapping,
    // with "1.52" becoming 152.
    EXPECT_EQ(r[1], 252);
    Status s = decodeStatus(r);
    EXPECT_EQ(s.version, "2.52");
    // The clock shows kStart unchanged, because the reply arrives well within the two seconds left
    // before midnight.
    EXPECT_EQ(s.clock, "31.12.2026 / 23:59:58");
    EXPECT_EQ(s.resets, 1234);
    EXPECT_TRUE(s.day);
}

// The zero profile leaves only the wire; the programs take the profile from
// OSTIL_SIM_TIMING and refuse a name that is none.
TEST(SimulatedDoorPhone, TimingProfiles) {
    Line line;
    line.phone->setTiming(DoorPhoneTiming::zero());
    const std::int64_t byte = line.phone->byteMicros();
    line.port->WriteByte('V');
    EXPECT_EQ(line.port->WaitRxQueue(19, 1'000'000), 20u);
    // One byte time carries 'V' and twenty carry the reply, so without the command delay the last
    // byte arrives after exactly 21 byte times.
    EXPECT_EQ(line.clock.nowMicros(), 21 * byte);

    DoorPhoneTiming timing;
    std::string problem;
    const struct {
        const char* value;  // nullptr: unset
        bool ok;
        std::int64_t commandMicros;
    } cases[] = {{nullptr, true, 2'000}, {"", true, 2'000}, {"modelled", true, 2'000}, {"zero", true, 0}, {"fast", false, 2'000}};
    for (const auto& c : cases) {
        // This changes the process environment, which is why the variable is removed again after
        // the loop.
        if (c.value) ::setenv(kTimingVariable, c.value, 1);
        else ::unsetenv(kTimingVariable);
        EXPECT_EQ(timingFromEnvironment(timing, problem), c.ok) << (c.value ? c.value : "unset");
        EXPECT_EQ(timing.commandMicros, c.commandMicros) << (c.value ? c.value : "unset");
        EXPECT_EQ(problem.empty(), c.ok);
    }
    EXPECT_NE(problem.find("zero or modelled"), std::string::npos) << problem;
    ::unsetenv(kTimingVariable);
}

TEST(SimulatedDoorPhone, StartsFromTheHostsLocalTimeWhenGivenTheBusClock) {
    const char* oldTz = std::getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    // With TZ set to UTC, the host's local time matches the virtual calendar. tzset is called
    // after every change so the C library reads TZ again.
    setenv("TZ", "UTC", 1);
    tzset();
    VirtualClock clock;  // its calendar starts at 1 January 2027, 00:00 UTC, a Friday
    clock.advanceMs(5000);
    SimulatedDoorPhone phone(link::kZemiCable, clock);
    clock.advanceMs(2000);
    // The phone is built 5 s in and read 2 s later, which gives 00:00:07 on the Friday. Weekday 5
    // is Friday here, just as kStart's Thursday is 4.
    EXPECT_EQ(phone.clockAt(clock.nowMicros()), (DeviceDateTime{2027, 1, 1, 0, 0, 7, 5}));
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(SimulatedDoorPhone, FirmwareVersionTextsMapToTheStatusByte) {
    SimulatedDoorPhone phone(link::kVrdkCable, kStart);
    struct Case {
        const char* text;
        bool ok;
        int byte;
    };
    for (const Case& c : {Case{"1.52", true, 152}, Case{"2.5", true, 25}, Case{"5.", true, 5}, Case{"2.55", true, 255},
                          Case{"2.56", false, 0}, Case{"0.52", false, 0}, Case{"252", false, 0}, Case{"2.x", false, 0}}) {
        // Setting 200 before each case shows that a refused text leaves the byte unchanged.
        phone.setFirmwareVersionByte(200);
        EXPECT_EQ(phone.setFirmwareVersion(c.text), c.ok) << c.text;
        // An accepted text reads back exactly as it was given; for example "5." gives byte 5 and
        // reads back as "5.", not "5".
        EXPECT_EQ(phone.firmwareVersionByte(), c.ok ? c.byte : 200) << c.text;
        if (c.ok) {
            EXPECT_EQ(phone.firmwareVersionText(), c.text);
        }
    }
}

TEST(SimulatedDoorPhone, ClockRunsWithVirtualTimeAndTheSetClockSequenceSetsIt) {
    Line line;
    line.clock.advanceMs(3000);
    line.send({'V'});
    // Three seconds after kStart, the second, minute, hour, day, month and year have all rolled
    // over.
    EXPECT_EQ(decodeStatus(line.collect(20)).clock, "01.01.2027 / 00:00:01");
    EXPECT_EQ(line.phone->clockAt(line.clock.nowMicros()).weekday, 5);  // the weekday rolled over too

    // 29 February 2028, 23:59:37, a Tuesday.
    line.send({'W', 'C', 'S', 0x37, 'N', 0x59, 'H', 0x23, 'R', 0x28, 'M', 0x02, 'D', 0x29, 'W', 2, '~'}, 10);
    EXPECT_EQ(line.phone->clockAt(line.clock.nowMicros()), (DeviceDateTime{2028, 2, 29, 23, 59, 37, 2}));
    EXPECT_TRUE(line.replyWithin().empty());  // no reply
    line.send({'V'});
    EXPECT_EQ(decodeStatus(line.collect(20)).clock, "29.02.2028 / 23:59:37");

    // A value the clock cannot hold leaves it running as it was.
    struct Case {
        const char* what;
        std::uint8_t sec, day, month, weekday;
    };
    for (const Case& c : {Case{"30 February", 0x10, 0x30, 0x02, 1}, Case{"non-decimal seconds", 0x1A, 0x01, 0x03, 1},
                          Case{"month 13", 0x10, 0x01, 0x13, 1}, Case{"weekday 7", 0x10, 0x01, 0x03, 7}}) {
        // The loop starts one second on, so the seconds since the set time stay well short of
        // midnight.
        line.clock.advanceMs(1000);
        DeviceDateTime before = line.phone->clockAt(line.clock.nowMicros());
        line.send({'W', 'C', 'S', c.sec, 'N', 0x00, 'H', 0x12, 'R', 0x28, 'M', c.month, 'D', c.day, 'W', c.weekday, '~'}, 10);
        // Sending 17 bytes with 10 ms pauses takes 170 ms, and 830 more make exactly one second,
        // so an ignored sequence shows as 'before' plus one second on the same day.
        line.clock.advanceMs(1000 - 17 * 10);  // whole seconds since "before"
        DeviceDateTime after = line.phone->clockAt(line.clock.nowMicros());
        EXPECT_EQ(after.day, before.day) << c.what;
        EXPECT_EQ(after.hour * 3600 + after.minute * 60 + after.second,
                  before.hour * 3600 + before.minute * 60 + before.second + 1)
            << c.what;
    }
}

TEST(SimulatedDoorPhone, ReadParametersReturnsTheMemoryWithItsMarker) {
    Line line;
    // Parameters are numbered from 1, so parameter 33 is reply byte 32 and parameter 32 is reply
    // byte 31.
    line.phone->memory().setParam(33, 7);
    line.send({'R', 'P'});
    Bytes r = line.collect(256);
    ASSERT_EQ(r.size(), 256u);
    // Byte 31 of an unchanged memory holds 85, the same value the write test puts there.
    EXPECT_EQ(r[31], 85);
    EXPECT_EQ(r[32], 7);
    EXPECT_EQ(r, Bytes(line.phone->memory().params().begin(), line.phone->memory().params().end()));
}

TEST(SimulatedDoorPhone, WriteParametersAcknowledgesEachByteAndEndsWithZ) {
    Line line;
    DoorPhoneMemory::ParamBlock block{};
    // p * 7 is cut to a byte, so position 40 holds 280 - 256 = 24.
    for (int p = 1; p <= 256; ++p) block[p - 1] = std::uint8_t(p * 7);
    block[31] = 85;
    block[27] = 0;                   // night
    // Bytes 29 and 30 hold the reset counter high byte first: 4 * 256 + 210 = 1234. Byte 27 is
    // parameter 28, whose 0 selects night.
    block[29] = 4, block[30] = 210;  // reset counter 1234

    line.send({'W', 'P'});
    EXPECT_TRUE(line.replyWithin(50).empty()) << "position 1 goes out without waiting";
    // Only 255 positions are sent. Each byte is answered with 'D', except the 255th, which is
    // answered with 'Z' to end the write.
    for (int p = 1; p <= 255; ++p) {
        line.port->WriteByte(block[p - 1]);
        Bytes r = line.collect(1);
        ASSERT_EQ(r, Bytes{std::uint8_t(p < 255 ? 'D' : 'Z')}) << "position " << p;
    }
    EXPECT_TRUE(line.replyWithin().empty());

    const auto& mem = line.phone->memory();
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 255, mem.params().begin()));
    // Position 256 keeps the value from the factory image, because the write ends before it.
    EXPECT_EQ(mem.param(256), DoorPhoneMemory::factoryImage()[255]) << "position 256 is never written";
    EXPECT_FALSE(line.phone->dayMode());
    EXPECT_EQ(line.phone->resetCount(), 1234);

    line.send({'R', 'P'});
    EXPECT_EQ(line.collect(256), Bytes(mem.params().begin(), mem.params().end()));
}

TEST(SimulatedDoorPhone, NumberRecordsAreStoredAndReadBack) {
    Line line;
    const Bytes five = recordOf({6, 0x0A, 2, 11, 13, 14});
    const Bytes last = recordOf({1, 2, 3});
    // A number write is 'W' 'T', the record index, then the 24 record bytes, and it is answered
    // with a single 'Z'.
    line.send(concat({'W', 'T', 5}, five));
    EXPECT_EQ(line.collect(1), Bytes{'Z'});
    line.send(concat({'W', 'T', 199}, last));
    EXPECT_EQ(line.collect(1), Bytes{'Z'});

    line.send({'R', 'T', 5});
    // Reading record 5 returns the written bytes exactly, including values such as 0x0A; record
    // 199 is checked in the phone's memory instead.
    EXPECT_EQ(line.collect(24), five);
    line.send({'R', 'T', 105});
    EXPECT_EQ(line.collect(24), Bytes(24, 255)) << "second numbers start blank";
    auto stored = line.phone->numberRecord(199);
    EXPECT_EQ(Bytes(stored.begin(), stored.end()), last);
}

TEST(SimulatedDoorPhone, DayNightSwitchTogglesTheModeSilently) {
    Line line;
    for (bool expectDay : {false, true}) {
        // The phone starts in day mode, so the first 'W' 'G' switches it to night and the second
        // switches it back to day.
        line.port->WriteByte('W');
        line.clock.sleepMs(5);
        line.port->WriteByte('G');
        line.clock.sleepMs(100);
        EXPECT_TRUE(line.readWaiting().empty());
        EXPECT_EQ(line.phone->dayMode(), expectDay);
        line.send({'V'});
        EXPECT_EQ(decodeStatus(line.collect(20)).day, expectDay);
    }
}

TEST(SimulatedDoorPhone, GarbledCommandsAreDroppedUntilTheLineIsQuiet) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"unknown letter", {'Q'}},
        {"unknown read", {'R', 'X'}},
        {"unknown write", {'W', 'Y'}},
        {"number index 100", {'R', 'T', 100}},
        {"number index 0 in a write", {'W', 'T', 0}},
        {"wrong letter in the clock sequence", {'W', 'C', 'S', 0x10, 'X'}},
    };
    for (const Case& c : cases) {
        Line line;
        line.send(c.bytes);
        // Because this 'V' is swallowed, a following command gets no reply until the line has been
        // quiet for kSilenceResetMicros.
        line.send({'V'});  // read as part of the garbage
        // Index 100 on a read and index 0 on a write are among the rejected bytes; indices 5, 105
        // and 199 are accepted elsewhere.
        EXPECT_TRUE(line.replyWithin(100).empty()) << c.what;
        line.clock.advanceMicros(SimulatedDoorPhone::kSilenceResetMicros);
        line.send({'V'});
        EXPECT_EQ(line.collect(20).size(), 20u) << c.what;
    }

    // An unfinished command is abandoned after the same silence.
    Line line;
    // A lone 'R' waits for a second letter, and only the silence lets the following 'V' be read as
    // a new command.
    line.send({'R'});
    line.clock.advanceMicros(SimulatedDoorPhone::kSilenceResetMicros);
    line.send({'V'});
    EXPECT_EQ(line.collect(20).size(), 20u);
}

TEST(SimulatedDoorPhone, ReplyFaultsChangeTheNextStatusReply) {
    Line clean;
    clean.send({'V'});
    // The reply from a clean line is the reference that each fault's expected reply is derived
    // from.
    const Bytes good = clean.collect(20);
    const std::int64_t byte = clean.phone->byteMicros();
    const std::int64_t onTime = byte + SimulatedDoorPhone::kCommandMicros + byte;

    struct Case {
        const char* what;
        std::function<void(DoorPhoneFaults&)> arm;
        std::function<Bytes(Bytes)> expected;
        std::int64_t firstByteAt;  // -1: nothing arrives
    };
    // Garbling inverts byte 3 once, the extra byte 0x99 is appended once, the slow fault delays
    // every reply by 40 ms, and the silent phone never replies at all.
    const Case cases[] = {
        {"silent", [](DoorPhoneFaults& f) { f.silent = true; }, [](Bytes) { return Bytes{}; }, -1},
        {"garbled byte",
         [](DoorPhoneFaults& f) { f.garbleReplies = 1, f.garbleAt = 3; },
         [](Bytes b) { b[3] = std::uint8_t(~b[3]); return b; }, onTime},
        {"extra byte",
         [](DoorPhoneFaults& f) { f.extraByteReplies = 1, f.extraByte = 0x99; },
         [](Bytes b) { b.push_back(0x99); return b; }, onTime},
        {"slow", [](DoorPhoneFaults& f) { f.extraDelayMicros = 40'000; }, [](Bytes b) { return b; }, onTime + 40'000},
    };
    for (const Case& c : cases) {
        Line line;
        c.arm(line.phone->faults);
        line.port->WriteByte('V');
        std::int64_t at = -1;
        // Stepping one microsecond at a time for at most 100000 steps (100 ms) finds the exact
        // arrival time; a silent phone leaves at as -1.
        for (int i = 0; i < 100'000 && at < 0; ++i) {
            if (line.port->RxQueueCount() > 0) at = line.clock.nowMicros();
            else line.clock.advanceMicros(1);
        }
        EXPECT_EQ(at, c.firstByteAt) << c.what;
        EXPECT_EQ(line.replyWithin(), c.expected(good)) << c.what;
        // One-shot faults are spent; the others stay.
        line.send({'V'});
        Bytes again = line.replyWithin();
        // Only the garble and extra-byte cases are checked again, because their faults fire for a
        // single reply.
        if (c.firstByteAt == onTime) {
            EXPECT_EQ(again, good) << c.what;
        }
    }
}

TEST(SimulatedDoorPhone, ErrorRepliesStopParameterAndNumberTransfers) {
    {
        Line line;
        // The fault is at position 3, firing once; the number fault below uses 0 for every time.
        line.phone->faults.errorAtParam = {3, 1};
        line.send({'W', 'P'});
        Bytes replies;
        // Positions 1 and 2 are accepted with 'D', and position 3 gets 'E', which ends the write.
        for (std::uint8_t v : {41, 42, 43}) {
            line.port->WriteByte(v);
            replies = concat(replies, line.collect(1));
        }
        EXPECT_EQ(replies, (Bytes{'D', 'D', 'E'}));
        EXPECT_EQ(line.phone->memory().param(2), 42);
        EXPECT_EQ(line.phone->memory().param(3), DoorPhoneMemory::factoryImage()[2]) << "the refused byte is not stored";
        EXPECT_EQ(line.phone->faults.errorAtParam.at, 0) << "spent";
        // The 'E' has already ended the write, so 'V' is answered without waiting for silence.
        line.send({'V'});  // the write is over: no silence needed
        EXPECT_EQ(line.collect(20).size(), 20u);
    }
    {
        Line line;
        line.phone->faults.errorAtNumber = {7, 0};  // every time
        line.send({'R', 'T', 7});
        // Both a read and a write of record 7 get only 'E', and the refused write leaves the
        // record blank.
        EXPECT_EQ(line.replyWithin(), Bytes{'E'});
        line.send(concat({'W', 'T', 7}, recordOf({1})));
        EXPECT_EQ(line.replyWithin(), Bytes{'E'});
        auto stored = line.phone->numberRecord(7);
        EXPECT_EQ(Bytes(stored.begin(), stored.end()), Bytes(24, 255));
        line.send({'R', 'T', 8});
        EXPECT_EQ(line.replyWithin().size(), 24u) << "other records are unaffected";
    }
}

TEST(SimulatedDoorPhone, CablePulledMidTransferFailsReadsUntilPluggedBackAndReopened) {
    Line line;
    // The count covers bytes in both directions: the two command bytes and the first 100 reply
    // bytes.
    line.phone->faults.pullCableAfterBytes = 2 + 100;  // "R" "P", then 100 reply bytes
    line.send({'R', 'P'});
    Bytes got = line.readFor(500);
    // The expected range allows between 90 and 100 of those reply bytes to reach the queue before
    // the pull.
    EXPECT_GE(got.size(), 90u);
    EXPECT_LE(got.size(), 100u);
    std::uint8_t b;
    EXPECT_EQ(line.port->RxQueueCount(), 0u);
    EXPECT_FALSE(line.port->ReadByte(b));
    EXPECT_FALSE(line.port->WriteByte('V'));
    EXPECT_FALSE(line.phone->plugged());

    line.phone->setPlugged(true);
    EXPECT_FALSE(line.port->WriteByte('V')) << "a handle from before the pull stays dead";
    // It does not hold the device either: a new open succeeds while it is still around.
    auto stale = std::move(line.port);
    line.open();
    line.send({'V'});
    EXPECT_EQ(line.collect(20).size(), 20u);
    stale->Close();  // closing it leaves the new connection alone
    line.send({'V'});
    EXPECT_EQ(line.collect(20).size(), 20u);
}

TEST(SimulatedDoorPhone, CablePulledWhileTheHostWrites) {
    Line line;
    // The three bytes 'W' 'T' 9 reach the count, so the first record byte after them already fails
    // and unplugs the phone.
    line.phone->faults.pullCableAfterBytes = 3;
    line.send({'W', 'T', 9});
    EXPECT_FALSE(line.port->WriteByte(1));
    EXPECT_FALSE(line.phone->plugged());
}

}  // namespace
}  // namespace ostil::sim
