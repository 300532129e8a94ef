// The door-phone transfers end to end: the main window's supervisor and the door-phone engine
// against the simulated door phone, in virtual time.
#include "link/door_phone_protocol.h"
#include "mainwindow/main_window.h"
#include "document/main_window_form.h"
#include "sim/simulated_door_phone.h"
#include "support/text_helpers.h"
#include "support/main_window_fixture.h"
#include "support/poll_recording_phone.h"
#include "support/stand_in_codecs.h"
#include "support/window_timers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

namespace protocol = link::protocol;

// Thursday 14 May 2026, 09:30:00 on the door phone's clock.
const sim::DeviceDateTime kStart{2026, 5, 14, 9, 30, 0, 4};
// The first paragraph of every message that ends a transfer with no answer; the tests compare only
// that paragraph.
const char* const kNotConnected = "Communication error - Ostil DoorPhone is not connect";

// Gives the 198 number indexes, 1 to 199 without 100, in the order the transfers walk them.
std::vector<int> allNumberIndexes() {
    std::vector<int> out;
    for (int i = 1; i <= 199; ++i)
        if (i != 100) out.push_back(i);
    return out;
}

// A number record per index: a few dial codes, the rest blank.
std::array<int, 25> numberPattern(int index) {
    // Slot 0 is unused and blank is 255. For index 27, index % 25 is 2, so r[1] = 28 % 15 = 13,
    // r[2] = 29 % 15 = 14, and the rest stay 255; index 25 stays all blank.
    std::array<int, 25> r{};
    r.fill(255);
    for (int k = 1; k <= index % 25; ++k) r[static_cast<std::size_t>(k)] = (index + k) % 15;
    return r;
}

std::string bytesOf(const std::array<int, 25>& r) {
    std::string s;
    // Takes positions 1 to 24 as bytes, so a pattern compares directly with a stored record.
    for (int k = 1; k <= 24; ++k) s.push_back(static_cast<char>(r[static_cast<std::size_t>(k)] & 0xFF));
    return s;
}

// Lets a stored record and a pattern be compared as strings.
std::string bytesOf(const sim::DoorPhoneMemory::NumberRecord& r) { return std::string(r.begin(), r.end()); }

// A door phone on a VRDK cable, the program started, and its first status poll answered.
struct DoorPhoneLine : MainWindowFixture {
    // The door phone's clock starts at kStart, and it sits on the VRDK cable the window looks for.
    std::shared_ptr<sim::SimulatedDoorPhone> phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, kStart);
    StandInCodecs codecs;
    std::unique_ptr<WindowTimers> timers;
    // Filled by the subscription below, so tests can check that the bar only climbs and that it is
    // reset at the end.
    std::vector<int> progress;  // every position the progress bar took

    explicit DoorPhoneLine(bool logOn = false) {
        bus.attach(phone);
        phone->setResetCount(3);
        // Written before Forw, so the log setting is already in place when the window starts.
        if (logOn) write("Config.ini", "[Setup]\r\nLOGFILE=1\r\n");
        window->Forw({});
        codecs.install(*window);
        timers = std::make_unique<WindowTimers>(clock, *window);
        ui.defaultAnswer = Answer::Yes;  // the button-count question before a write
        // Only position changes of pbPB are recorded; every other control and change is ignored.
        w().form().subscribe([this](form::Control& c, form::Change change) {
            if (c.name() == "pbPB" && change == form::Change::Position)
                progress.push_back(static_cast<form::ProgressBar&>(c).position());
        });
        timers->runFor(2100);  // the first supervisor tick enables the commands and polls
    }

    MainWindow& w() { return *window; }
    std::string panel(int i) { return w().form().panel("StatusPanel" + std::to_string(i)).caption(); }
    // All three must hold. Between the halves of Read all or Write all, transfer mode has been
    // left but the numbers are still to come, so the third condition keeps run from stopping
    // there.
    bool idle() {
        return !w().doorPhone().inTransferMode() && w().supervisorTimer().enabled() && !w().doorPhone().numberHalfPending();
    }
    // Clicks a menu item and runs the timers until the transfers it started have ended.
    bool run(const std::string& item, std::int64_t limitMs = 60'000) {
        w().form().userClick(item);
        // Returns false if the limit passes first, which the tests turn into an assertion failure.
        return timers->runUntil([this] { return idle(); }, limitMs);
    }
    std::int64_t nowMs() { return clock.nowMs(); }
};

TEST(StatusPoll, ShowsTheDoorPhoneAndBlanksItWhenItFallsSilent) {
    DoorPhoneLine f;
    f.timers->runFor(1000);
    EXPECT_EQ(f.panel(0), "USB: OK-Ostil");
    EXPECT_EQ(f.panel(1), "Firmware: 2.52");
    EXPECT_EQ(f.panel(3), "Reset: 3");
    EXPECT_EQ(f.w().form().label("Label4").caption(), "14.05.2026 / 09:30:02");
    EXPECT_TRUE(f.w().form().image("Image2").visible());  // the factory state is day mode
    EXPECT_FALSE(f.w().form().image("Image1").visible());
    // Between polls the port is closed and the sequencer rests.
    EXPECT_FALSE(f.w().link().Port->isOpen());
    EXPECT_FALSE(f.w().replyWatch().enabled());
    int ticks = f.timers->timer1Ticks;
    f.timers->runFor(10'000);
    // Fewer than 100 ticks in 10 s, that is fewer than ten a second.
    EXPECT_LT(f.timers->timer1Ticks - ticks, 10 * 10);  // a handful per poll, not a tick every few ms

    // The last answered poll is still shown by the next tick; the one after is blank.
    f.phone->faults.silent = true;
    f.timers->runFor(2000);
    EXPECT_EQ(f.panel(1), "Firmware: ");
    EXPECT_EQ(f.panel(3), "Reset: ");
    EXPECT_EQ(f.w().form().label("Label4").caption(), "");
    // The commands stay enabled even though the door phone no longer answers.
    EXPECT_TRUE(f.w().form().menuItem("Readparameters1").enabled());
    f.timers->runFor(10'000);
    EXPECT_TRUE(f.ui.messages.empty());  // an unanswered poll never times out
}

// A door phone whose status replies lose their last byte: one poll a supervisor
// period, never a second one while the first one's answer is still arriving.
TEST(StatusPoll, AShortReplyIsFollowedByOnePollAPeriod) {
    // Uses the plain fixture, because the door phone here records the time of each poll.
    MainWindowFixture f;
    auto phone = std::make_shared<PollRecordingPhone>(link::kVrdkCable, kStart);
    // A count this large keeps every reply short for the whole run.
    phone->faults.shortReplies = 1'000'000;
    f.bus.attach(phone);
    f.window->Forw({});
    WindowTimers timers(f.clock, *f.window);
    timers.runFor(8'000);
    ASSERT_GE(phone->polls.size(), 5u);
    for (std::size_t i = 1; i < phone->polls.size(); ++i)
        EXPECT_GE(phone->polls[i] - phone->polls[i - 1], 900'000) << "poll " << i;
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(StatusPoll, SignallingListFollowsTheFirmwareVersion) {
    DoorPhoneLine f;  // the log is off: the list follows the door phone all the same
    f.timers->runFor(1000);
    // At firmware 2.52 the signalling list has four items.
    auto& box = f.w().form().combo("ComboBox15");
    ASSERT_EQ(box.items().size(), 4u);
    EXPECT_EQ(box.items()[3], "Silent call");
    // Selects the fourth item, so the next step shows where the choice lands when that item
    // disappears.
    box.setItemIndex(3);

    f.phone->setFirmwareVersion("2.51");
    f.timers->runFor(2000);
    EXPECT_EQ(box.items(), (std::vector<std::string>{"Off", "Type 1", "Type 2"}));
    EXPECT_EQ(box.text(), "Type 2");

    // Versions 2.52 and above give four items; lower ones and texts that are not a plain version
    // number give three.
    const std::pair<const char*, bool> versions[] = {{"2.52", true}, {"2.55", true}, {"2.5", false}, {"1.99", false},
                                                     {"2", false},   {"2.x9", false}, {"", false}};
    for (const auto& [version, silent] : versions)
        EXPECT_EQ(LinkSupervisor::signallingItems(version).size(), silent ? 4u : 3u) << version;
}

TEST(ReadParameters, DeliversTheDeviceBlockToTheDecoder) {
    DoorPhoneLine f;
    sim::DoorPhoneMemory::ParamBlock block;
    // The cast keeps the low byte: p = 40 gives 283, stored as 27.
    for (int p = 0; p < 256; ++p) block[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(p * 7 + 3);
    f.phone->memory().setParams(block);
    // Drops the positions from start-up, so only this read's positions are checked.
    f.progress.clear();

    ASSERT_TRUE(f.run("Readparameters1"));
    ASSERT_EQ(f.codecs.blocks.size(), 1u);
    EXPECT_EQ(f.codecs.blocks[0], std::string(block.begin(), block.end()));
    EXPECT_TRUE(f.ui.messages.empty());
    // The bar climbs while the block comes in, and is hidden and reset at the end.
    EXPECT_TRUE(std::is_sorted(f.progress.begin(), f.progress.end() - 1));
    EXPECT_GT(std::count_if(f.progress.begin(), f.progress.end(), [](int p) { return p > 1 && p < 250; }), 10);
    EXPECT_EQ(f.progress.back(), 1);
    EXPECT_FALSE(f.w().form().progressBar("pbPB").visible());
    // Afterwards the commands are enabled again and polling is back on.
    EXPECT_TRUE(f.w().form().menuItem("Writeall1").enabled());
    EXPECT_TRUE(f.w().doorPhone().pollEnabled());
}

TEST(WriteParameters, SendsPositions1To255AfterTheQuestion) {
    DoorPhoneLine f;
    // The block is indexed from 1. Values pass 255 from p = 85, so the check masks them: p = 100
    // gives 301, and 301 & 0xFF is 45.
    for (int p = 1; p <= 256; ++p) f.codecs.block[static_cast<std::size_t>(p)] = p * 3 + 1;
    // -1 & 0xFF is 255.
    f.codecs.block[20] = -1;  // a list with nothing selected goes out as 255
    // Position 256 is taken before the write so the test can show that it stays untouched.
    const std::uint8_t position256 = f.phone->memory().param(256);
    // The button count that the question before the write shows.
    f.w().form().edit("Edit91").setText("4");

    ASSERT_TRUE(f.run("Writeparameters1"));
    EXPECT_TRUE(f.ui.messages.empty());
    for (int p = 1; p <= 255; ++p)
        ASSERT_EQ(f.phone->memory().param(p), f.codecs.block[static_cast<std::size_t>(p)] & 0xFF) << p;
    EXPECT_EQ(f.phone->memory().param(256), position256);
    // The index ends one past the last position written.
    EXPECT_EQ(f.w().doorPhone().paramIndex(), 256);
    ASSERT_EQ(f.ui.questions.size(), 1u);
    // 57 characters: half is 28.5, rounded to even 28, plus 7 blanks.
    EXPECT_EQ(f.ui.questions[0].text,
              "Are you sure, that number of buttons on basic modul is OK\r\r" + std::string(35, ' ') + "-->>>  4  <<<--");
    EXPECT_EQ(f.ui.questions[0].caption, "Atention!!!");
}

TEST(WriteParameters, NothingIsSentWhenDeclinedOrWhenTheBlockCannotBeBuilt) {
    DoorPhoneLine f;
    const sim::DoorPhoneMemory::ParamBlock before = f.phone->memory().params();
    f.w().TreeView1Change(3);

    // A queued answer is used for the next question instead of the default Yes.
    f.ui.answers = {Answer::No};
    f.w().form().userClick("Writeall1");
    EXPECT_FALSE(f.w().doorPhone().inTransferMode());
    EXPECT_FALSE(f.w().doorPhone().writeAllPending());
    // After the refusal, the window is on TabSheet25.
    EXPECT_EQ(f.w().form().pageControl("PageControl1").activePage(), pageIndexOf("TabSheet25"));
    f.timers->runFor(3000);
    EXPECT_EQ(f.panel(1), "Firmware: 2.52");  // the supervisor keeps polling

    // The encoder's failure text is shown word for word, and no transfer starts.
    f.codecs.encodeOutcome = params::EncodeOutcome::failure("'12a' is not a valid integer value");
    f.w().form().userClick("Writeall1");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "'12a' is not a valid integer value");
    EXPECT_FALSE(f.w().doorPhone().inTransferMode());
    EXPECT_FALSE(f.w().doorPhone().writeAllPending());
    f.timers->runFor(3000);
    // Neither the refused write nor the failed encoding changed the stored block.
    EXPECT_EQ(f.phone->memory().params(), before);
    // Write all never reached its number half.
    EXPECT_TRUE(f.codecs.numbersEncoded.empty());
}

TEST(PhoneNumbers, AllRecordsTravelBothWaysSkippingIndex100) {
    DoorPhoneLine f;
    // Supplies the record that the write sends for each index.
    f.codecs.numberToWrite = numberPattern;
    ASSERT_TRUE(f.run("Writephonenumbers1"));
    EXPECT_TRUE(f.ui.messages.empty());
    // Each index is encoded exactly once, in order, and 100 is never encoded.
    EXPECT_EQ(f.codecs.numbersEncoded, allNumberIndexes());
    for (int i : allNumberIndexes()) ASSERT_EQ(bytesOf(f.phone->numberRecord(i)), bytesOf(numberPattern(i))) << i;
    // The bar followed the index up to its maximum.
    EXPECT_TRUE(std::is_sorted(f.progress.begin(), f.progress.end() - 1));
    EXPECT_EQ(*std::max_element(f.progress.begin(), f.progress.end()), 255);

    ASSERT_TRUE(f.run("Readphonenumbers1"));
    EXPECT_TRUE(f.ui.messages.empty());
    // 198 is 199 records less index 100.
    ASSERT_EQ(f.codecs.numbersRead.size(), 198u);
    for (int i : allNumberIndexes()) ASSERT_EQ(f.codecs.numbersRead[i], bytesOf(numberPattern(i))) << i;
}

TEST(ReadAllAndWriteAll, TheNumbersFollowTheParameters) {
    DoorPhoneLine f;
    // Position 100 gets 255 - 100 = 155, which both halves check.
    for (int p = 1; p <= 256; ++p) f.codecs.block[static_cast<std::size_t>(p)] = 255 - p;
    f.codecs.numberToWrite = numberPattern;
    std::int64_t start = f.nowMs();
    ASSERT_TRUE(f.run("Writeall1", 120'000));
    // Puts the duration in the test's recorded properties; no limit is asserted on it.
    RecordProperty("WriteAllMs", static_cast<int>(f.nowMs() - start));
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_EQ(f.phone->memory().param(100), 155);
    EXPECT_EQ(f.codecs.numbersEncoded.size(), 198u);
    EXPECT_EQ(bytesOf(f.phone->numberRecord(199)), bytesOf(numberPattern(199)));

    start = f.nowMs();
    ASSERT_TRUE(f.run("Readall1", 120'000));
    // A full Read all takes about 12.9 s of (virtual) wall-clock time: 4 s in and out
    // of transfer mode twice, 1 s until the supervisor starts the numbers, 0.3 s for
    // the block and about 38 ms per number record on the wire.
    RecordProperty("ReadAllMs", static_cast<int>(f.nowMs() - start));
    EXPECT_TRUE(f.ui.messages.empty());
    ASSERT_EQ(f.codecs.blocks.size(), 1u);
    // The block string starts at position 1, so offset 99 is position 100.
    EXPECT_EQ(static_cast<unsigned char>(f.codecs.blocks[0][99]), 155);
    EXPECT_EQ(f.codecs.numbersRead.size(), 198u);
    EXPECT_EQ(f.codecs.numbersRead[150], bytesOf(numberPattern(150)));
}

TEST(ReadAllAndWriteAll, ARefusedBlockStopsWriteAllBeforeTheNumbers) {
    DoorPhoneLine f;
    f.codecs.numberToWrite = numberPattern;
    // The door phone answers E once, at parameter byte 10.
    f.phone->faults.errorAtParam = {10, 1};
    ASSERT_TRUE(f.run("Writeall1", 120'000));
    f.timers->runFor(3000);  // the supervisor ticks that would have started the numbers
    ASSERT_EQ(f.ui.messages.size(), 1u);
    // The message text has two spaces before the dots.
    EXPECT_EQ(f.ui.messages[0].text, "Error in communication  ...E");
    EXPECT_FALSE(f.w().doorPhone().writeAllPending());
    EXPECT_TRUE(f.codecs.numbersEncoded.empty());
}

// Each command gets a fresh fixture and a door phone that never answers.
TEST(TimeOuts, ASilentDoorPhoneEndsEveryCommandWithMessage9) {
    for (const char* command : {"Readparameters1", "Readphonenumbers1", "Readall1", "Writeparameters1",
                                "Writephonenumbers1", "Writeall1"}) {
        DoorPhoneLine f;
        f.phone->faults.silent = true;
        std::int64_t start = f.nowMs();
        f.w().form().userClick(command);
        ASSERT_TRUE(f.timers->runUntil([&] { return !f.ui.messages.empty(); }, 10'000)) << command;
        // In, then the reply time-out, then the pauses out of transfer mode after the message.
        std::int64_t waited = f.nowMs() - start - protocol::kTransferModeFirstPauseMs -
                              protocol::kTransferModeSecondPauseMs - protocol::kTransferEndPauseMs -
                              protocol::kTransferModeFirstPauseMs - protocol::kTransferModeSecondPauseMs;
        // What is left must be just over the reply time-out, within 20 ms.
        EXPECT_GT(waited, protocol::kReplyTimeoutMs) << command;
        EXPECT_LT(waited, protocol::kReplyTimeoutMs + 20) << command;
        EXPECT_EQ(firstParagraph(f.ui.messages[0].text), kNotConnected) << command;
        EXPECT_TRUE(f.idle()) << command;
        EXPECT_TRUE(f.w().doorPhone().pollEnabled()) << command;
        f.timers->runFor(5000);  // no follow-up transfer
        EXPECT_EQ(f.ui.messages.size(), 1u) << command;
        // After the time-out, the pending command is back to the status poll.
        EXPECT_EQ(doorphone::pendingCommandName(f.w().doorPhone().pendingCommand()), "VER") << command;
        // A number write may already have encoded record 1 before the time-out, but nothing more.
        EXPECT_TRUE(f.codecs.numbersEncoded.empty() || f.codecs.numbersEncoded == std::vector<int>{1}) << command;
    }
}

TEST(Retries, ANumberRecordAnsweredEAndMoreIsSentAgain) {
    DoorPhoneLine f;
    f.codecs.numberToWrite = numberPattern;
    bool injected = false;
    // Runs before each index is encoded. The flag arms the injection only once, so the resend of
    // record 99 finds no error.
    f.codecs.beforeEncodingNumber = [&](int index) {
        if (index != 99 || injected) return;
        injected = true;
        f.phone->faults.errorAtNumber = {99, 1};
        f.phone->faults.extraByteReplies = 1;
        f.phone->faults.extraByte = 'x';
    };
    ASSERT_TRUE(f.run("Writephonenumbers1"));
    EXPECT_TRUE(f.ui.messages.empty());
    // One retry, which shows up as record 99 being encoded twice.
    EXPECT_EQ(f.w().doorPhone().retryCount(), 1);
    EXPECT_EQ(std::count(f.codecs.numbersEncoded.begin(), f.codecs.numbersEncoded.end(), 99), 2);
    EXPECT_EQ(std::count(f.codecs.numbersEncoded.begin(), f.codecs.numbersEncoded.end(), 100), 0);
    EXPECT_EQ(bytesOf(f.phone->numberRecord(99)), bytesOf(numberPattern(99)));
    EXPECT_EQ(bytesOf(f.phone->numberRecord(199)), bytesOf(numberPattern(199)));
}

TEST(Retries, TheSixtyNinthRetryGivesMessage8) {
    DoorPhoneLine f;
    // Re-arms the extra byte each time record 5 is encoded; its E answer is set for every attempt.
    f.codecs.beforeEncodingNumber = [&](int index) {
        if (index != 5) return;
        f.phone->faults.errorAtNumber = {5, 0};  // every time
        f.phone->faults.extraByteReplies = 1;
    };
    // A generous limit, so that all 69 attempts have time to run.
    ASSERT_TRUE(f.run("Writephonenumbers1", 400'000));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Error in communication of phone numbers");
    EXPECT_EQ(std::count(f.codecs.numbersEncoded.begin(), f.codecs.numbersEncoded.end(), 5), 69);
    // Nothing after record 5 is encoded once the retries run out.
    EXPECT_EQ(f.codecs.numbersEncoded.back(), 5);
}

TEST(BadReplies, EEndsAWriteAtOnceAndAGarbledReplyTimesOut) {
    struct Case {
        const char* command;
        std::function<void(DoorPhoneLine&)> fault;
        const char* message;
        bool prompt;  // before the reply time-out could have run
    };
    // Two E answers, which must end the write promptly, and two garbled replies, which must wait
    // for the time-out.
    const Case cases[] = {
        {"Writeparameters1", [](DoorPhoneLine& f) { f.phone->faults.errorAtParam = {10, 1}; },
         "Error in communication  ...E", true},
        {"Writephonenumbers1", [](DoorPhoneLine& f) { f.phone->faults.errorAtNumber = {7, 1}; },
         "Error in communication  ...E", true},
        {"Writephonenumbers1",
         [](DoorPhoneLine& f) {
             // The hook sets the garbling when record 3 is about to be encoded, so the first reply
             // affected is the one to record 3.
             f.codecs.beforeEncodingNumber = [&f](int index) {
                 if (index == 3) f.phone->faults.garbleReplies = 1;
             };
         },
         kNotConnected, false},
        {"Writeparameters1", [](DoorPhoneLine& f) { f.phone->faults.garbleReplies = 1; }, kNotConnected, false},
    };
    for (const Case& c : cases) {
        DoorPhoneLine f;
        c.fault(f);
        std::int64_t start = f.nowMs();
        ASSERT_TRUE(f.run(c.command)) << c.command;
        ASSERT_EQ(f.ui.messages.size(), 1u) << c.command;
        EXPECT_EQ(firstParagraph(f.ui.messages[0].text), c.message) << c.command;
        // Prompt cases must finish under this bound, and garbled ones must reach it.
        EXPECT_EQ(f.nowMs() - start < 1005 * 2 + protocol::kReplyTimeoutMs, c.prompt) << c.command;
    }
}

TEST(Cable, PulledMidTransferTimesOutAndReconnectsWhenPluggedBack) {
    DoorPhoneLine f;
    // The cable drops after 400 bytes, partway through the number read, so only some records
    // arrive.
    f.phone->faults.pullCableAfterBytes = 400;
    ASSERT_TRUE(f.run("Readphonenumbers1"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(firstParagraph(f.ui.messages[0].text), kNotConnected);
    EXPECT_GT(f.codecs.numbersRead.size(), 5u);
    EXPECT_LT(f.codecs.numbersRead.size(), 198u);
    f.timers->runFor(3000);
    // With the cable gone, the status fields blank but the commands stay enabled.
    EXPECT_EQ(f.panel(1), "Firmware: ");
    EXPECT_TRUE(f.w().form().menuItem("Readparameters1").enabled());

    // Plugged back in, the next polls show the status again, and a read then succeeds.
    f.phone->setPlugged(true);
    f.timers->runFor(2000);
    EXPECT_EQ(f.panel(1), "Firmware: 2.52");
    ASSERT_TRUE(f.run("Readparameters1"));
    EXPECT_EQ(f.codecs.blocks.size(), 1u);
    // The successful read adds no message to the earlier one.
    EXPECT_EQ(f.ui.messages.size(), 1u);
}

TEST(DayNight, EitherPictureTogglesTheDoorPhonesMode) {
    DoorPhoneLine f;
    f.timers->runFor(1000);
    ASSERT_TRUE(f.phone->dayMode());
    // Clicking the day picture switches the door phone to night. Both pictures stay hidden until a
    // poll reports the new mode.
    f.w().form().userClick("Image2");
    EXPECT_FALSE(f.phone->dayMode());
    EXPECT_FALSE(f.w().form().image("Image1").visible());
    EXPECT_FALSE(f.w().form().image("Image2").visible());
    f.timers->runFor(2000);
    EXPECT_TRUE(f.w().form().image("Image1").visible());
    EXPECT_FALSE(f.w().form().image("Image2").visible());

    f.w().form().userClick("Image1");
    EXPECT_TRUE(f.phone->dayMode());
    f.timers->runFor(2000);
    EXPECT_TRUE(f.w().form().image("Image2").visible());
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(CommLog, EveryTransferWritesItsLines) {
    // Passing true turns the communication log on.
    DoorPhoneLine f(true);
    // p % 200 + 20 keeps every value within one byte.
    for (int p = 1; p <= 256; ++p) f.codecs.block[static_cast<std::size_t>(p)] = p % 200 + 20;
    f.timers->runFor(1000);
    ASSERT_TRUE(f.run("Readparameters1"));
    ASSERT_TRUE(f.run("Writeparameters1"));
    ASSERT_TRUE(f.run("Writephonenumbers1"));
    ASSERT_TRUE(f.run("Readphonenumbers1"));
    f.w().form().userClick("Image2");
    // Close asks whether to save; No closes the window without saving, and FormClose reports true.
    f.ui.answers = {Answer::No};  // closes without saving
    ASSERT_TRUE(f.w().FormClose());
    ASSERT_TRUE(f.ui.messages.empty());

    std::vector<std::string> l = crlfLines(f.read("LOG_comm_file.TXT"));
    // Finds the first matching line and flags it if the line is missing.
    auto at = [&](const std::string& line) {
        auto it = std::find(l.begin(), l.end(), line);
        EXPECT_NE(it, l.end()) << line;
        return static_cast<std::size_t>(it - l.begin());
    };
    std::size_t connect = at("Connect to communicator");
    // The connect entry is followed by four status lines.
    ASSERT_LT(connect + 4, l.size());
    EXPECT_EQ(l[connect + 1], "Version: 2.52");
    EXPECT_EQ(l[connect + 2], "No. of resets: 3");
    EXPECT_TRUE(std::regex_match(l[connect + 3], std::regex(R"(Time in communicator: 14\.05\.2026 / 09:30:0\d)")))
        << l[connect + 3];
    EXPECT_EQ(l[connect + 4], "Mode : Day");

    std::size_t read = at(">>> Read parameters <<<");
    EXPECT_EQ(l[read + 1], "R+P");

    std::size_t write = at(">>> Write parameters <<<");
    EXPECT_EQ(l[write + 1], "W+P");
    // After "W+P", 254 "D" lines come, then one "Z".
    for (std::size_t i = 0; i < 254; ++i) ASSERT_EQ(l[write + 2 + i], "D") << i;
    EXPECT_EQ(l[write + 256], "Z");
    std::string sent;
    // Positions 7 to 10 are logged as "*", never as their values.
    for (int p = 1; p <= 255; ++p) sent += p >= 7 && p <= 10 ? std::string("-*") : "-" + std::to_string(p % 200 + 20);
    EXPECT_EQ(l[write + 257], sent);

    // Each written record is logged as 24 values of 255.
    const std::string blank = "-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255-255";
    std::size_t writeNumbers = at(">>> Write buttons memory <<<");
    std::size_t i = writeNumbers + 1;
    for (int index : allNumberIndexes()) {
        ASSERT_EQ(l[i++], "W+T+" + std::to_string(index));
        ASSERT_EQ(l[i++], blank);
        if (index != 199) {
            ASSERT_EQ(l[i++], "Z") << index;  // the last reply is not awaited
        }
    }
    EXPECT_EQ(l[i], ">>> Read buttons memory <<<");
    ++i;
    for (int index : allNumberIndexes()) {
        ASSERT_EQ(l[i++], "R+T+" + std::to_string(index));
        // Each read record is logged as its 24 raw bytes, here all 0xFF.
        ASSERT_EQ(l[i++], std::string(24, '\xFF')) << index;
    }
    // The Day-Night entry from the picture click is followed by the close entry.
    EXPECT_EQ(l[i], ">>> Day-Night <<<");
    EXPECT_EQ(l[i + 1], "Night");
    EXPECT_EQ(l[i + 2], "Program close");
}

}  // namespace
}  // namespace ostil::mainwindow
