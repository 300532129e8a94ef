// The door-phone transfers end to end with the window's own codecs: the supervisor,
// the sequencer and the block, status and number codecs against the simulated door
// phone, in virtual time. The door phone also notes every byte it hears, so the
// tests can check what went over the wire.
#include "files/settings_file.h"
#include "link/door_phone_protocol.h"
#include "mainwindow/main_window.h"
#include "params/button_fields.h"
#include "params/codec_fixture.h"
#include "params/parameter_catalogue.h"
#include "sim/simulated_door_phone.h"
#include "support/text_helpers.h"
#include "support/main_window_fixture.h"
#include "support/window_timers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <regex>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

namespace protocol = link::protocol;
using doorphone::PendingCommand;
using params::Encoding;
using params::Parameter;
using params::ValueKind;

// Thursday 14 May 2026, 09:30:00 on the door phone's clock.
const sim::DeviceDateTime kStart{2026, 5, 14, 9, 30, 0, 4};
const char* const kNotConnected = "Communication error - Ostil DoorPhone is not connect";

// A door phone that notes every byte it hears; it can also answer status polls
// with a record one byte short.
class ListeningDoorPhone : public sim::SimulatedDoorPhone {
public:
    using SimulatedDoorPhone::SimulatedDoorPhone;
    struct Heard {
        std::uint8_t byte;
        std::int64_t atMicros;
    };
    std::vector<Heard> heard;
    bool shortStatus = false;

    void received(std::uint8_t byte, std::int64_t nowMicros) override {
        heard.push_back({byte, nowMicros});
        if (shortStatus && byte == 'V') {
            reply({'V', 252, 'S', 0x15, 'N', 0x30, 'H', 0x09, 'R', 0x26, 'M', 0x05, 'D', 0x14, 'I', 3, 'J', 0, 'G'},
                  nowMicros + kCommandMicros);
            return;
        }
        SimulatedDoorPhone::received(byte, nowMicros);
    }
};

// A command the door phone heard: "V", "RP", "RT 5", "WT 7", "WG", "WC", or "WP 255"
// with the number of data bytes that followed "W" "P" (the bytes of one write
// follow each other within milliseconds; the next command comes only after
// transfer mode has been left, a second or more later).
struct Command {
    std::string text;
    std::int64_t atMicros;  // when its first byte arrived
};

std::vector<Command> commandsHeard(const std::vector<ListeningDoorPhone::Heard>& heard) {
    std::vector<Command> out;
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < heard.size() ? heard[k].byte : 0; };
    while (i < heard.size()) {
        const std::uint8_t a = at(i), b = at(i + 1);
        const std::int64_t when = heard[i].atMicros;
        std::string text;
        if (a == 'V') {
            text = "V";
            i += 1;
        } else if (a == 'R' && b == 'P') {
            text = "RP";
            i += 2;
        } else if (a == 'R' && b == 'T') {
            text = "RT " + std::to_string(at(i + 2));
            i += 3;
        } else if (a == 'W' && b == 'T') {
            text = "WT " + std::to_string(at(i + 2));
            i += 3 + protocol::kNumberRecordLength;
        } else if (a == 'W' && b == 'G') {
            text = "WG";
            i += 2;
        } else if (a == 'W' && b == 'C') {
            text = "WC";
            i += 2 + 15;
        } else if (a == 'W' && b == 'P') {
            std::size_t k = i + 2;
            while (k < heard.size() && heard[k].atMicros - heard[k - 1].atMicros < 500'000) ++k;
            text = "WP " + std::to_string(k - i - 2);
            i = k;
        } else {
            text = "? " + std::to_string(a);
            i += 1;
        }
        out.push_back({text, when});
    }
    return out;
}

std::vector<int> allNumberIndexes() {
    std::vector<int> out;
    for (int i = 1; i <= 199; ++i)
        if (i != 100) out.push_back(i);
    return out;
}

// "DD.MM.YYYY / hh:mm:ss", as the header shows the door phone's clock.
std::string clockText(const sim::DeviceDateTime& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d / %02d:%02d:%02d", d.day, d.month, d.year, d.hour, d.minute, d.second);
    return buf;
}

// A value the block carries that differs from the factory default, in settings-file
// form (choice or item index, "1"/"0", text), for the k-th parameter.
std::string distinctiveValue(const Parameter& p, int k) {
    const auto differ = [&p](std::function<std::string(int)> make, int seed) {
        std::string v = make(seed);
        return v == p.defaultValue ? make(seed + 1) : v;
    };
    switch (p.kind) {
        case ValueKind::Choice:
        case ValueKind::List: {
            const int last = static_cast<int>(p.kind == ValueKind::Choice ? p.controls.size() : p.items.size()) - 1;
            return std::to_string(std::stoi(p.defaultValue) == last ? 0 : last);
        }
        case ValueKind::Switch: return p.defaultValue == "1" ? "0" : "1";
        case ValueKind::Text: break;
    }
    switch (p.encoding) {
        case Encoding::DialCodes:
            return differ(
                [&p](int s) {
                    static const std::string alphabet = "1234567890*#PRD";
                    std::string v;
                    for (int i = 0; i < p.length; ++i) v += alphabet[static_cast<std::size_t>(s * 3 + i * 5) % alphabet.size()];
                    return v;
                },
                k);
        case Encoding::DigitPairs:  // one to six digits, zeros included
            return std::to_string(100000 + (k * 48271) % 900000).substr(0, static_cast<std::size_t>(1 + k % 6));
        case Encoding::BitPairs:
            return differ(
                [](int s) {
                    std::string v;
                    for (int bit = 3; bit >= 0; --bit) v += (s % 16 >> bit) & 1 ? '1' : '0';
                    return v;
                },
                k);
        case Encoding::HalfSeconds:
            return differ([](int s) { return s % 4 == 0 ? std::string("0.5") : std::to_string(1 + s % 120); }, k);
        case Encoding::Number:
            return differ([&p](int s) { return std::to_string(p.maxLength == 1 ? 3 + s % 7 : 20 + s % 70); }, k);
        case Encoding::NumberOrBlank: return p.key == "Ctl1" ? "07" : "";  // "07" reads back as "7"
        case Encoding::Scaled:
            return differ([&p](int s) { return std::to_string(p.offset + p.scale * (3 + s % 20)); }, k);
        case Encoding::Bcd: {
            const int i = std::stoi(p.key.substr(2)) - 1;  // Ti01 is 0: Sunday's day-start hour
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02d", i % 2 == 0 ? (i * 5 + 1) % 24 : (i * 7 + 3) % 60);
            return buf;
        }
        default: return p.defaultValue;
    }
}

// The record the number encoder builds from a window's field.
sim::DoorPhoneMemory::NumberRecord encodedRecord(const form::Form& form, int index) {
    params::TransferState t;
    params::EncodeNumberRecord(form, t, index);
    sim::DoorPhoneMemory::NumberRecord r{};
    for (int i = 1; i <= protocol::kNumberRecordLength; ++i)
        r[static_cast<std::size_t>(i - 1)] = static_cast<std::uint8_t>(t.NumberImage[static_cast<std::size_t>(i)]);
    return r;
}

// Distinct numbers of 5 to 24 dial characters, "F" left out (it reads back as "R").
std::string distinctiveNumber(int k) {
    static const std::string tail = "*#PRD0123456789*#PRD";
    return "0" + std::to_string(1000 + k) + tail.substr(0, static_cast<std::size_t>(k % 20));
}

// What a door phone holds after a configuration with distinctive values was written
// to it by this program: the block and the 198 records, built by the encoders from
// a form of their own. Its "Silent call" needs firmware 2.52 or later.
struct DistinctiveDoorPhoneData {
    std::unique_ptr<form::Form> form = testing::mainWindowForm();
    sim::DoorPhoneMemory::ParamBlock block{};
    std::array<sim::DoorPhoneMemory::NumberRecord, 200> records{};
    static constexpr int kResets = 1234;

    DistinctiveDoorPhoneData() {
        int k = 0;
        for (const Parameter& p : params::parameters()) {
            if (!p.inBlock()) continue;
            const std::string v = distinctiveValue(p, ++k);
            EXPECT_NE(v, p.defaultValue) << p.key;
            testing::setValue(*form, p, v);
        }
        auto& signalling = form->combo("ComboBox15");
        signalling.setItems({"Off", "Type 1", "Type 2", "Silent call"});
        signalling.setItemIndex(3);
        k = 0;
        for (const Parameter& p : params::phoneNumbers()) form->edit(p.control()).setText(distinctiveNumber(++k));

        params::TransferState state;
        state.DayModeFlag = false;  // night
        state.ResetCount = std::to_string(kResets);
        EXPECT_TRUE(params::EncodeParamBlock(*form, state).ok);
        for (int pos = 1; pos <= 255; ++pos)
            block[static_cast<std::size_t>(pos - 1)] = static_cast<std::uint8_t>(state.OutgoingImage[static_cast<std::size_t>(pos)]);
        block[255] = 0xA7;  // position 256 is never written
        for (int index : allNumberIndexes()) records[static_cast<std::size_t>(index)] = encodedRecord(*form, index);
    }

    // What a read shows in the window: the block's texts lose their leading zeros.
    std::string expectedBack(const Parameter& p) const {
        std::string v = testing::valueOf(*form, p);
        return p.key == "Ctl1" ? std::to_string(std::stoi(v)) : v;
    }

    void loadInto(sim::SimulatedDoorPhone& phone) const {
        phone.memory().setParams(block);
        for (int index : allNumberIndexes()) phone.memory().setNumberRecord(index, records[static_cast<std::size_t>(index)]);
    }
};

// An "Ostil S" on its VRDK cable, the program started on that model, the first
// status polls answered.
struct DoorPhoneLine : MainWindowFixture {
    std::shared_ptr<ListeningDoorPhone> phone = std::make_shared<ListeningDoorPhone>(link::kVrdkCable, kStart);
    std::unique_ptr<WindowTimers> timers;

    explicit DoorPhoneLine(const std::function<void(DoorPhoneLine&)>& beforeStart = {}) {
        bus.attach(phone);
        phone->setResetCount(3);
        startWithModel(kVrdkModel);
        if (beforeStart) beforeStart(*this);
        window->Forw({});
        timers = std::make_unique<WindowTimers>(clock, *window);
        ui.defaultAnswer = Answer::Yes;  // the button-count question before a write
        timers->runFor(3100);     // two supervisor ticks: the second shows the first reply
    }

    MainWindow& w() { return *window; }
    form::Form& form() { return window->form(); }
    std::string panel(int i) { return form().panel("StatusPanel" + std::to_string(i)).caption(); }
    bool idle() {
        return !w().doorPhone().inTransferMode() && w().supervisorTimer().enabled() && !w().doorPhone().numberHalfPending();
    }
    // Clicks and runs the timers until the transfers it started have ended.
    bool run(const std::string& item, std::int64_t limitMs = 120'000) {
        form().userClick(item);
        return timers->runUntil([this] { return idle(); }, limitMs);
    }
    std::vector<std::string> commandsSince(std::size_t heardBefore) {
        std::vector<std::string> out;
        for (const Command& c :
             commandsHeard({phone->heard.begin() + static_cast<std::ptrdiff_t>(heardBefore), phone->heard.end()}))
            out.push_back(c.text);
        return out;
    }
    // The door phone's clock as its answer to the poll before the last one carried
    // it: the header shows that answer until the next supervisor tick.
    std::string clockOfShownReply() {
        std::vector<std::int64_t> polls;
        for (const Command& c : commandsHeard(phone->heard))
            if (c.text == "V") polls.push_back(c.atMicros);
        if (polls.size() < 2) return "no reply yet";
        return clockText(phone->clockAt(polls[polls.size() - 2] + sim::SimulatedDoorPhone::kCommandMicros));
    }
    // The window's field for a number index.
    std::string numberText(int index) { return form().edit(params::numberIndexField(index)).text(); }
};

std::vector<std::string> numberTransfer(const char* prefix) {
    std::vector<std::string> out;
    for (int index : allNumberIndexes()) out.push_back(prefix + std::to_string(index));
    return out;
}

TEST(EndToEnd, ReadAllThenWriteAllCarryEveryValueBothWays) {
    DistinctiveDoorPhoneData data;
    DoorPhoneLine f([&data](DoorPhoneLine& l) {
        data.loadInto(*l.phone);
        l.write("Config.ini", "[Setup]\r\nLang=English.lng\r\nCommunicator=0\r\nLOGFILE=1\r\n");
    });
    ASSERT_EQ(f.panel(3), "Reset: 1234");
    ASSERT_TRUE(f.form().image("Image1").visible());  // the block's night mode

    std::size_t heard = f.phone->heard.size();
    ASSERT_TRUE(f.run("Readall1"));
    EXPECT_TRUE(f.ui.messages.empty());
    std::vector<std::string> expected = {"RP"};
    for (const std::string& c : numberTransfer("RT ")) expected.push_back(c);
    std::vector<std::string> read = f.commandsSince(heard);
    ASSERT_GE(read.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);

    for (const Parameter& p : params::parameters())
        if (p.inBlock()) {
            EXPECT_EQ(testing::valueOf(f.form(), p), data.expectedBack(p)) << p.key;
        }
    EXPECT_EQ(f.form().edit("Edit7").text(), "7");
    EXPECT_EQ(f.form().combo("ComboBox15").text(), "Silent call");
    for (int index : allNumberIndexes())
        ASSERT_EQ(f.numberText(index), data.form->edit(params::numberIndexField(index)).text()) << index;

    // A door phone with its factory settings gets everything back.
    f.phone->memory() = sim::DoorPhoneMemory();
    f.phone->setDayMode(false);
    f.phone->setResetCount(DistinctiveDoorPhoneData::kResets);
    f.timers->runFor(1500);  // the user looks at the screen; the status keeps coming
    heard = f.phone->heard.size();
    ASSERT_TRUE(f.run("Writeall1"));
    f.timers->runFor(1500);
    EXPECT_TRUE(f.ui.messages.empty());
    expected = {"WP 255"};
    for (const std::string& c : numberTransfer("WT ")) expected.push_back(c);
    expected.push_back("V");  // record 199's reply is not awaited: polling follows
    std::vector<std::string> written = f.commandsSince(heard);
    written.resize(std::min(written.size(), expected.size()));
    EXPECT_EQ(written, expected);

    const auto& image = f.w().transferState().OutgoingImage;
    for (int pos = 1; pos <= 255; ++pos) {
        ASSERT_EQ(f.phone->memory().param(pos), image[static_cast<std::size_t>(pos)] & 0xFF) << pos;
        ASSERT_EQ(f.phone->memory().param(pos), data.block[static_cast<std::size_t>(pos - 1)]) << pos;
    }
    EXPECT_EQ(f.phone->memory().param(256), sim::DoorPhoneMemory().param(256));
    for (int index : allNumberIndexes())
        ASSERT_EQ(f.phone->numberRecord(index), data.records[static_cast<std::size_t>(index)]) << index;

    // The log shows the bytes both ways, never the programming password.
    const std::vector<std::string> log = crlfLines(f.read("LOG_comm_file.TXT"));
    auto has = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    for (int pos = 7; pos <= 10; ++pos) EXPECT_TRUE(has("Par." + std::to_string(pos) + " : *")) << pos;
    EXPECT_TRUE(has("Par.33 : " + std::string(1, static_cast<char>(data.block[32]))));
    auto readOf150 = std::find(log.begin(), log.end(), "R+T+150");
    ASSERT_NE(readOf150, log.end());
    EXPECT_EQ(*(readOf150 + 1), data.form->edit(params::numberIndexField(150)).text());
    std::string sent;
    for (int pos = 1; pos <= 255; ++pos)
        sent += pos >= 7 && pos <= 10 ? std::string("-*") : "-" + std::to_string(data.block[static_cast<std::size_t>(pos - 1)]);
    EXPECT_TRUE(has(sent));
}

TEST(EndToEnd, StatusPollShowsTheDoorPhoneThroughTheRealDecoder) {
    DoorPhoneLine f;
    EXPECT_EQ(f.panel(1), "Firmware: 2.52");
    EXPECT_EQ(f.panel(3), "Reset: 3");
    EXPECT_EQ(f.form().label("Label4").caption(), f.clockOfShownReply());
    EXPECT_TRUE(f.form().image("Image2").visible());
    EXPECT_FALSE(f.form().image("Image1").visible());
    EXPECT_EQ(f.form().combo("ComboBox15").items(),
              (std::vector<std::string>{"Off", "Type 1", "Type 2", "Silent call"}));

    // The picture follows the mode the door phone reports.
    f.phone->setDayMode(false);
    f.timers->runFor(2000);
    EXPECT_TRUE(f.form().image("Image1").visible());
    EXPECT_FALSE(f.form().image("Image2").visible());
    EXPECT_EQ(f.form().label("Label4").caption(), f.clockOfShownReply());

    // A status record one byte short shows nothing, and polling goes on.
    f.phone->shortStatus = true;
    std::size_t heard = f.phone->heard.size();
    f.timers->runFor(3000);
    EXPECT_EQ(f.panel(1), "Firmware: ");
    EXPECT_EQ(f.panel(3), "Reset: ");
    EXPECT_EQ(f.form().label("Label4").caption(), "");
    EXPECT_TRUE(f.form().find("ComboBox16")->enabled());
    EXPECT_EQ(f.commandsSince(heard), (std::vector<std::string>{"V", "V", "V"}));
    EXPECT_TRUE(f.ui.messages.empty());
    f.phone->shortStatus = false;
    f.timers->runFor(2000);
    EXPECT_EQ(f.panel(1), "Firmware: 2.52");
    EXPECT_EQ(f.form().label("Label4").caption(), f.clockOfShownReply());
}

TEST(EndToEnd, Button1SetsTheDoorPhoneClockToThePcTime) {
    using namespace std::chrono;
    DoorPhoneLine f;
    // The PC's clock reads Saturday 31 December 2022, 23:59:58.4 at the click; the
    // time is taken a little over a second later, once transfer mode is entered.
    f.clock.setWallBase(localTime(2022, 12, 31, 23, 59, 58, 400) - microseconds(f.clock.nowMicros()));
    std::size_t heard = f.phone->heard.size();
    f.form().userClick("Button1");
    ASSERT_EQ(f.commandsSince(heard), std::vector<std::string>{"WC"});
    EXPECT_TRUE(f.ui.messages.empty());

    // The PC read its clock just before the second's byte went out.
    const std::int64_t readAt = f.phone->heard[heard + 3].atMicros - f.phone->byteMicros();
    const std::int64_t setAt = f.phone->heard.back().atMicros;
    std::time_t sent = system_clock::to_time_t(floor<seconds>(f.clock.wallNow() - microseconds(f.clock.nowMicros()) +
                                                              microseconds(readAt) + milliseconds(864)));
    std::tm tm{};
    ::localtime_r(&sent, &tm);
    const sim::DeviceDateTime expected{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                       tm.tm_min,         tm.tm_sec,     tm.tm_wday};
    EXPECT_EQ(expected, (sim::DeviceDateTime{2023, 1, 1, 0, 0, 0, 0}));  // the lead carried it into Sunday
    EXPECT_EQ(f.phone->clockAt(setAt), expected);

    f.timers->runFor(2000);
    EXPECT_EQ(f.form().label("Label4").caption(), f.clockOfShownReply());
    EXPECT_EQ(f.form().label("Label4").caption().substr(0, 20), "01.01.2023 / 00:00:0");
    EXPECT_EQ(f.panel(1), "Firmware: 2.52");
}

TEST(EndToEnd, GarbledNumberRepliesAreRetriedUpToTheSixtyNinthTime) {
    struct Case {
        int errorTimes;  // how often record 5 is answered "E" with a stray byte; 0 = always
        int sendsOfRecord5;
        const char* message;  // nullptr: none
    };
    for (const Case& c : {Case{1, 2, nullptr}, Case{0, 69, "Error in communication of phone numbers"}}) {
        DoorPhoneLine f;
        for (int index : allNumberIndexes())
            f.form().edit(params::numberIndexField(index)).setText(distinctiveNumber(index));
        std::size_t heard = f.phone->heard.size();
        f.form().userClick("Writephonenumbers1");
        // Once record 4 has gone out, record 5's replies turn bad.
        ASSERT_TRUE(f.timers->runUntil([&] { return f.w().doorPhone().numberIndex() == 5; }, 10'000));
        f.phone->faults.errorAtNumber = {5, c.errorTimes};
        f.phone->faults.extraByteReplies = c.errorTimes == 0 ? 1000 : c.errorTimes;
        f.phone->faults.extraByte = '?';
        ASSERT_TRUE(f.timers->runUntil([&] { return f.idle(); }, 400'000));

        std::vector<std::string> sent = f.commandsSince(heard);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "WT 5"), c.sendsOfRecord5) << c.errorTimes;
        if (c.message) {
            ASSERT_EQ(f.ui.messages.size(), 1u);
            EXPECT_EQ(f.ui.messages[0].text, c.message);
            EXPECT_EQ(sent.back(), "WT 5");
            f.phone->faults = {};
        } else {
            EXPECT_TRUE(f.ui.messages.empty());
            std::vector<std::string> expected = numberTransfer("WT ");
            expected.insert(expected.begin() + 5, "WT 5");
            EXPECT_EQ(sent, expected);
            for (int index : allNumberIndexes())
                ASSERT_EQ(f.phone->numberRecord(index), encodedRecord(f.form(), index)) << index;
        }
        f.timers->runFor(2000);
        EXPECT_EQ(f.panel(1), "Firmware: 2.52") << c.errorTimes;
    }
}

TEST(EndToEnd, FaultsEndTheTransferWithAClearMessageAndTheLinkRecovers) {
    using Block = sim::DoorPhoneMemory::ParamBlock;
    struct Case {
        const char* name;
        const char* command;
        std::function<void(DoorPhoneLine&)> fault;
        std::function<void(DoorPhoneLine&)> mend;
        const char* message;
        // What the door phone heard first, and what it holds afterwards (nullptr: not checked).
        const char* firstHeard;
        std::function<void(DoorPhoneLine&, const Block& before)> memoryAfter;
    };
    const auto plugBack = [](DoorPhoneLine& f) { f.phone->setPlugged(true); };
    const Case cases[] = {
        {"E to a parameter byte", "Writeparameters1", [](DoorPhoneLine& f) { f.phone->faults.errorAtParam = {100, 1}; },
         [](DoorPhoneLine&) {}, "Error in communication  ...E", "WP 100",
         [](DoorPhoneLine& f, const Block& before) {
             // What came before the refused byte stays written.
             for (int pos = 1; pos <= 255; ++pos)
                 ASSERT_EQ(f.phone->memory().param(pos),
                           pos < 100 ? f.w().transferState().OutgoingImage[static_cast<std::size_t>(pos)] & 0xFF
                                     : before[static_cast<std::size_t>(pos - 1)])
                     << pos;
         }},
        {"silent door phone", "Readparameters1", [](DoorPhoneLine& f) { f.phone->faults.silent = true; },
         [](DoorPhoneLine& f) { f.phone->faults.silent = false; }, kNotConnected, "RP", nullptr},
        {"cable pulled while idle", "Readall1",
         [](DoorPhoneLine& f) {
             f.phone->setPlugged(false);
             f.timers->runFor(2000);
             EXPECT_EQ(f.panel(1), "Firmware: ");
             EXPECT_EQ(f.panel(3), "Reset: ");
             EXPECT_EQ(f.form().label("Label4").caption(), "");
             EXPECT_TRUE(f.form().menuItem("Readall1").enabled());
         },
         plugBack, kNotConnected, nullptr, nullptr},
        {"cable pulled during a parameter write", "Writeall1",
         [](DoorPhoneLine& f) { f.phone->faults.pullCableAfterBytes = 300; }, plugBack, kNotConnected, "WP 149", nullptr},
        {"cable pulled during a number read", "Readphonenumbers1",
         [](DoorPhoneLine& f) { f.phone->faults.pullCableAfterBytes = 600; }, plugBack, kNotConnected, "RT 1", nullptr},
    };
    for (const Case& c : cases) {
        DoorPhoneLine f;
        const Block before = f.phone->memory().params();
        c.fault(f);
        std::size_t heard = f.phone->heard.size();
        ASSERT_TRUE(f.run(c.command, 20'000)) << c.name;
        ASSERT_EQ(f.ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(firstParagraph(f.ui.messages[0].text), c.message) << c.name;
        f.timers->runFor(3000);  // no follow-up transfer, no second message
        EXPECT_EQ(f.ui.messages.size(), 1u) << c.name;
        const std::vector<std::string> sent = f.commandsSince(heard);
        if (c.firstHeard) {
            ASSERT_FALSE(sent.empty()) << c.name;
            EXPECT_EQ(sent.front(), c.firstHeard) << c.name;
        }
        for (const std::string& cmd : sent)
            EXPECT_TRUE(cmd == "V" || cmd == "RP" || cmd.rfind("WP", 0) == 0 || cmd.rfind("RT", 0) == 0) << c.name << ": " << cmd;
        if (c.memoryAfter) c.memoryAfter(f, before);

        // Mended, the line works again: the status shows and a write goes through whole.
        c.mend(f);
        f.timers->runFor(2000);
        EXPECT_EQ(f.panel(1), "Firmware: 2.52") << c.name;
        heard = f.phone->heard.size();
        ASSERT_TRUE(f.run("Writeparameters1")) << c.name;
        EXPECT_EQ(f.ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(f.commandsSince(heard), std::vector<std::string>{"WP 255"}) << c.name;
        for (int pos = 1; pos <= 255; ++pos)
            ASSERT_EQ(f.phone->memory().param(pos), f.w().transferState().OutgoingImage[static_cast<std::size_t>(pos)] & 0xFF)
                << c.name << " " << pos;
    }
}

// Cancel (the button, or Esc in the window) ends a transfer at its next safe point:
// the reply to the command or record that went out is taken in, nothing more is sent,
// what was read stays, and the status bar and, after a write, a message say what
// went through. The door phone then answers its polls as before.
TEST(EndToEnd, CancelEndsATransferAtItsNextSafePointAndSaysWhatWentThrough) {
    using Block = sim::DoorPhoneMemory::ParamBlock;
    const std::string kRestKeeps = "What was not written keeps its earlier value in the door phone. To write it all, choose ";
    struct Case {
        const char* name;
        const char* command;
        // The cancel comes once this holds (checked after every sequencer tick).
        std::function<bool(DoorPhoneLine&)> when;
        const char* whatWentThrough;  // after "<command>: cancelled (x s) - "
        bool message;                 // a write says it in a message too
        const char* lastHeard;        // the last command the door phone heard
        std::function<void(DoorPhoneLine&, const DistinctiveDoorPhoneData&, const Block& sent)> after;
    };
    const auto pendingAt = [](PendingCommand pending, int index) {
        return [pending, index](DoorPhoneLine& f) {
            const doorphone::DoorPhoneEngine& s = f.w().doorPhone();
            return s.pendingCommand() == pending &&
                   (pending == PendingCommand::ParamWrite ? s.paramIndex() : s.numberIndex()) >= index;
        };
    };
    const Case cases[] = {
        {"write all, in the numbers: record 30 was sent", "Writeall1", pendingAt(PendingCommand::NumberWrite, 31),
         "parameters written, phone numbers written: 30 of 198", true, "WT 30",
         [](DoorPhoneLine& f, const DistinctiveDoorPhoneData& data, const Block&) {
             for (int index = 1; index <= 31; ++index)
                 EXPECT_EQ(f.phone->numberRecord(index),
                           index <= 30 ? encodedRecord(f.form(), index) : data.records[static_cast<std::size_t>(index)])
                     << index;
         }},
        {"write parameters: byte 100 was sent", "Writeparameters1", pendingAt(PendingCommand::ParamWrite, 101),
         "parameter bytes written: 100 of 255", true, "WP 100",
         [](DoorPhoneLine& f, const DistinctiveDoorPhoneData& data, const Block& sent) {
             for (int pos = 1; pos <= 255; ++pos)
                 ASSERT_EQ(f.phone->memory().param(pos), pos <= 100 ? sent[static_cast<std::size_t>(pos - 1)]
                                                                    : data.block[static_cast<std::size_t>(pos - 1)])
                     << pos;
         }},
        {"write all, between its halves", "Writeall1",
         [](DoorPhoneLine& f) { return !f.w().doorPhone().inTransferMode() && f.w().doorPhone().writeAllPending(); },
         "parameters written", true, "WP 255", nullptr},
        {"read all, in the numbers: record 41 was asked for", "Readall1", pendingAt(PendingCommand::NumberRead, 41),
         "parameters read, phone numbers read: 41 of 198", false, "RT 41",
         [](DoorPhoneLine& f, const DistinctiveDoorPhoneData& data, const Block&) {
             // What was read stays in the window; the rest keeps what it held.
             for (int index = 1; index <= 41; ++index)
                 EXPECT_EQ(f.numberText(index), data.form->edit(params::numberIndexField(index)).text()) << index;
             EXPECT_EQ(f.numberText(42), "");
             EXPECT_EQ(f.form().combo("ComboBox15").text(), "Silent call");
         }},
        {"read all, while the block comes in", "Readall1", pendingAt(PendingCommand::ParamRead, 0), "parameters read",
         false, "RP", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DistinctiveDoorPhoneData data;
        DoorPhoneLine f([&data](DoorPhoneLine& l) { data.loadInto(*l.phone); });
        struct Notes : DocumentObserver {
            std::vector<std::string> cancelled;
            void transferCancelled(const std::string& note) override { cancelled.push_back(note); }
        } observer;
        f.w().addObserver(observer);
        const std::vector<std::string>& notes = observer.cancelled;
        const std::size_t heard = f.phone->heard.size();
        f.form().userClick(c.command);
        ASSERT_TRUE(f.timers->runUntil([&] { return c.when(f); }, 60'000));
        ASSERT_TRUE(f.form().find("CancelTransfer")->visible());
        Block sent{};
        for (int pos = 1; pos <= 255; ++pos)
            sent[static_cast<std::size_t>(pos - 1)] = static_cast<std::uint8_t>(f.w().transferState().OutgoingImage[static_cast<std::size_t>(pos)]);

        f.form().userClick("CancelTransfer");
        ASSERT_TRUE(f.timers->runUntil([&] { return f.idle(); }, 10'000));
        EXPECT_FALSE(f.form().find("CancelTransfer")->visible());
        EXPECT_FALSE(f.form().progressBar("pbPB").visible());
        EXPECT_TRUE(f.form().menuItem("Readall1").enabled());
        ASSERT_FALSE(notes.empty());
        std::string caption = f.form().menuItem(c.command).caption();
        std::erase(caption, '&');  // the mnemonic
        EXPECT_TRUE(std::regex_match(notes.back(), std::regex(caption + R"(: cancelled \(\d+\.\d s\) - )" + c.whatWentThrough)))
            << notes.back();
        if (c.message) {
            ASSERT_EQ(f.ui.messages.size(), 1u);
            EXPECT_EQ(f.ui.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(f.ui.messages[0].text, caption + ": cancelled.\n\nDone before it stopped: " + c.whatWentThrough + ".\n" +
                                                 kRestKeeps + "\"" + caption + "\" again.");
        } else {
            EXPECT_TRUE(f.ui.messages.empty());
        }
        if (c.after) c.after(f, data, sent);

        // Nothing more went out, and the door phone answers its polls again.
        f.timers->runFor(3000);
        std::vector<std::string> commands = f.commandsSince(heard);
        std::erase(commands, "V");
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), c.lastHeard);
        EXPECT_EQ(f.panel(1), "Firmware: 2.52");
        EXPECT_EQ(f.ui.messages.size(), c.message ? 1u : 0u);
        f.w().removeObserver(observer);
    }
}

// A cancel does not wait out a reply that never comes: it ends the transfer after a
// short wait, before the time-out's Message 9.
TEST(EndToEnd, CancelOfATransferTheDoorPhoneDoesNotAnswerEndsItWithoutMessage9) {
    DoorPhoneLine f;
    f.phone->faults.silent = true;
    struct Notes : DocumentObserver {
        std::vector<std::string> cancelled;
        void transferCancelled(const std::string& note) override { cancelled.push_back(note); }
    } observer;
    f.w().addObserver(observer);
    f.form().userClick("Readall1");
    ASSERT_TRUE(f.timers->runUntil([&] { return f.w().doorPhone().pendingCommand() == PendingCommand::ParamRead; }, 5'000));
    const std::int64_t cancelledAt = f.clock.nowMicros();
    f.form().userClick("CancelTransfer");
    ASSERT_TRUE(f.timers->runUntil([&] { return !observer.cancelled.empty(); }, 10'000));
    EXPECT_LT(f.clock.nowMicros() - cancelledAt, (protocol::kCancelReplyWaitMs + 1500) * 1000LL);
    EXPECT_TRUE(std::regex_match(observer.cancelled[0], std::regex(R"(Read all: cancelled \(\d+\.\d s\) - nothing was read)")))
        << observer.cancelled[0];
    f.timers->runFor(5000);
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_FALSE(f.w().doorPhone().inTransferMode());
    EXPECT_FALSE(f.w().doorPhone().numberHalfPending());
    f.w().removeObserver(observer);
}

// A transfer that gets no answer ends with Message 9 and a warning that says what
// went through and what to do; the status bar says at once when the cable is gone.
TEST(EndToEnd, ALostLinkEndsTheTransferWithAWarningThatSaysWhatToDo) {
    const std::string kNotConnectedWarning = std::string(kNotConnected) + "\n\n";
    const struct {
        const char* name;
        const char* command;
        std::function<void(DoorPhoneLine&)> fault;
        std::string message;
        const char* usbPanel;  // when the message shows
    } cases[] = {
        {"cable pulled in the numbers of Write all", "Writeall1",
         // Bytes both ways: the block with its answers, ten records with theirs, and a few more.
         [](DoorPhoneLine& f) { f.phone->faults.pullCableAfterBytes = 2 + 2 * 255 + 10 * 28 + 5; },
         kNotConnectedWarning + "Done before it stopped: parameters written, phone numbers written: 10 of 198.\n"
                                "The USB cable of the door phone is disconnected. Connect it, then choose \"Write all\" again.",
         "USB: no cable"},
        {"door phone silent at Read all", "Readall1", [](DoorPhoneLine& f) { f.phone->faults.silent = true; },
         kNotConnectedWarning +
             "Check the cable and that the door phone is connected to the line, then choose \"Read all\" again.",
         "USB: OK-Ostil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DoorPhoneLine f;
        c.fault(f);
        f.form().userClick(c.command);
        ASSERT_TRUE(f.timers->runUntil([&] { return !f.ui.messages.empty(); }, 30'000));
        EXPECT_EQ(f.ui.messages[0].text, c.message);
        EXPECT_EQ(f.ui.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(f.panel(0), c.usbPanel);
        f.timers->runFor(2000);
        EXPECT_EQ(f.panel(0), c.usbPanel);
        EXPECT_EQ(f.ui.messages.size(), 1u);
    }
}

TEST(EndToEnd, AWriteThatCannotStartSendsNothingAndPollingGoesOn) {
    DoorPhoneLine f;
    const sim::DoorPhoneMemory::ParamBlock before = f.phone->memory().params();

    // Declined at the button-count question.
    f.ui.answers = {Answer::No};
    std::size_t heard = f.phone->heard.size();
    f.form().userClick("Writeall1");
    f.timers->runFor(3000);
    EXPECT_EQ(f.ui.questions.size(), 1u);
    EXPECT_FALSE(f.w().doorPhone().writeAllPending());
    EXPECT_EQ(f.commandsSince(heard), (std::vector<std::string>{"V", "V", "V"}));
    EXPECT_EQ(f.panel(1), "Firmware: 2.52");

    // A settings file whose DTMF duration is not a number.
    f.form().edit("Edit59").setText("1O0");
    ASSERT_TRUE(files::SaveSettingsFile(f.form(), f.folder.file("BADVALUE.BVS")).ok);
    f.form().userClick("New1");
    ASSERT_EQ(f.form().edit("Edit59").text(), "100");
    f.ui.openChoice = f.folder.file("BADVALUE.BVS");
    f.form().userClick("Open1");
    ASSERT_EQ(f.form().edit("Edit59").text(), "1O0");
    ASSERT_TRUE(f.ui.messages.empty());

    for (const char* command : {"Writeparameters1", "Writeall1"}) {
        heard = f.phone->heard.size();
        f.ui.messages.clear();
        f.form().userClick(command);
        f.timers->runFor(3000);
        ASSERT_EQ(f.ui.messages.size(), 1u) << command;
        EXPECT_NE(f.ui.messages[0].text.find("\"1O0\""), std::string::npos) << f.ui.messages[0].text;
        EXPECT_NE(f.ui.messages[0].text.find("nothing was sent"), std::string::npos) << f.ui.messages[0].text;
        EXPECT_FALSE(f.w().doorPhone().writeAllPending());
        EXPECT_EQ(f.commandsSince(heard), (std::vector<std::string>{"V", "V", "V"})) << command;
        EXPECT_EQ(f.panel(1), "Firmware: 2.52");
    }
    EXPECT_EQ(f.phone->memory().params(), before);
}

}  // namespace
}  // namespace ostil::mainwindow
