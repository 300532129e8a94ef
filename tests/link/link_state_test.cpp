/*
 * Checks how TLinkState finds cables and keeps its port, each case on a fresh simulated bus run by
 * a virtual clock. DetectCables lists the bus and sets the two found flags and the device list
 * text. ConnectLink then opens a TFT232 for the cable kind SetCableKind picked. The tests follow
 * Connected, LinkText and Port across a failed listing, a second device, a pulled cable and a
 * change of kind.
 */
#include "link/link_state.h"

#include "sim/simulated_bus.h"

#include <gtest/gtest.h>

namespace ostil::link {
namespace {

// The link is declared after the clock and bus it is built from, so both exist before it.
struct LinkFixture {
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    TLinkState link{bus, clock};

    // Silent devices never answer, so only listing and opening are exercised; the returned device
    // lets a test pull its cable.
    std::shared_ptr<sim::SimulatedDevice> attach(const std::string& description, const std::string& serial) {
        auto d = std::make_shared<sim::SilentDevice>(description, serial);
        bus.attach(d);
        return d;
    }
};

TEST(DetectCables, SeesOnlyExactDescriptions) {
    struct Case {
        std::vector<std::string> descriptions;
        bool zemi, vrdk;
        std::string listText;
    };
    const std::string long60(60, 'x');
    // Only exact, case-sensitive descriptions count: a trailing space or lower case is still
    // listed but finds no cable. Each listed description is followed by "---", and a 60-character
    // description is cut to 49 characters before its separator.
    const Case cases[] = {
        {{}, false, false, ""},
        {{"VRDK", "ABC"}, false, true, "VRDK---ABC---"},
        {{"ID-Interface", "VRDK"}, true, true, "ID-Interface---VRDK---"},
        {{"vrdk", "VRDK ", "id-interface", "ID-Interface "}, false, false, "vrdk---VRDK ---id-interface---ID-Interface ---"},
        {{long60}, false, false, std::string(49, 'x') + "---"},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so no earlier case's devices or flags carry over.
        LinkFixture f;
        int n = 0;
        // Serials S0, S1, … keep the devices distinct on the bus.
        for (const std::string& d : c.descriptions) f.attach(d, "S" + std::to_string(n++));
        f.link.DetectCables();
        EXPECT_EQ(f.link.ZemiCableFound, c.zemi) << c.listText;
        EXPECT_EQ(f.link.VrdkCableFound, c.vrdk) << c.listText;
        EXPECT_EQ(f.link.DeviceListText, c.listText);
    }
}

TEST(DetectCables, AFailedQueryKeepsThePreviousCount) {
    LinkFixture f;
    f.attach("VRDK", "TJQE-PDN");
    f.link.DetectCables();
    // From here on, listing the bus fails with an I/O error.
    f.bus.setListFailure(port_status::IoError);
    f.link.DetectCables();
    // The count and the description of the last successful queries are used again.
    EXPECT_EQ(f.link.DeviceListText, "VRDK---");
    EXPECT_TRUE(f.link.VrdkCableFound);
}

TEST(ConnectLink, NoDeviceChangesNothing) {
    LinkFixture f;
    f.link.ConnectLink();
    EXPECT_FALSE(f.link.Connected);
    EXPECT_EQ(f.link.LinkText, "");
    EXPECT_EQ(f.link.Port, nullptr);
}

TEST(ConnectLink, OpensTheKindTheModelNeeds) {
    for (bool zemi : {false, true}) {
        LinkFixture f;
        f.attach("VRDK", "TJQE-PDN");
        f.attach("ID-Interface", "XONiv");
        // true asks for the ID-Interface cable and false for the VRDK cable; with both attached,
        // the opened port's serial number shows which one was taken.
        f.link.SetCableKind(zemi);
        std::string shown;
        f.link.onDeviceList = [&](const std::string& t) { shown = t; };
        f.link.ConnectLink();
        ASSERT_TRUE(f.link.Connected);
        EXPECT_EQ(f.link.LinkText, zemi ? "OK-Ostil-S" : "OK-Ostil");
        EXPECT_EQ(f.link.Port->serialNumber(), zemi ? "XONiv" : "TJQE-PDN");
        EXPECT_EQ(f.bus.devices()[0]->baudRate(), 9600);
        // ConnectLink also hands the device list text to onDeviceList.
        EXPECT_EQ(shown, "VRDK---ID-Interface---");
    }
}

TEST(ConnectLink, AnOpenPortStaysInUse) {
    LinkFixture f;
    f.attach("VRDK", "TJQE-PDN");
    f.link.ConnectLink();
    // Kept only to compare identity after the second ConnectLink.
    TFT232* first = f.link.Port.get();
    f.attach("Other", "X");
    f.link.ConnectLink();  // the device refuses a second open; the first port goes on
    EXPECT_EQ(f.link.Port.get(), first);
    EXPECT_TRUE(f.link.Port->isOpen());
    EXPECT_EQ(f.link.DeviceListText, "VRDK---Other---");
}

TEST(ConnectLink, APulledCableKeepsTheLinkStateAndReopensWhenBack) {
    LinkFixture f;
    auto cable = f.attach("VRDK", "TJQE-PDN");
    f.link.ConnectLink();
    // The port is closed while the cable is still in, then the cable is pulled, so the next
    // ConnectLink meets an absent device.
    f.link.Port->Close();
    cable->setPlugged(false);
    f.link.ConnectLink();
    // The link state stays as it was; only the port is closed, and each transfer on it reports
    // failure.
    EXPECT_TRUE(f.link.Connected);
    EXPECT_EQ(f.link.LinkText, "OK-Ostil");
    EXPECT_FALSE(f.link.Port->isOpen());
    std::uint8_t b;
    EXPECT_FALSE(f.link.Port->WriteByte('V'));
    EXPECT_FALSE(f.link.Port->ReadByte(b));
    EXPECT_EQ(f.link.Port->RxQueueCount(), 0u);
    cable->setPlugged(true);
    f.link.ConnectLink();
    EXPECT_TRUE(f.link.Port->isOpen());
}

TEST(SetCableKind, OnlyAChangeClosesTheLink) {
    LinkFixture f;
    f.attach("VRDK", "TJQE-PDN");
    f.link.ConnectLink();
    // The same kind again leaves the open port alone.
    f.link.SetCableKind(false);
    EXPECT_TRUE(f.link.Connected);
    EXPECT_TRUE(f.link.Port->isOpen());
    f.link.SetCableKind(true);
    EXPECT_FALSE(f.link.Connected);
    EXPECT_EQ(f.link.LinkText, "------------");
    EXPECT_FALSE(f.link.Port->isOpen());
    f.link.ConnectLink();  // no Zemi cable attached
    EXPECT_FALSE(f.link.Connected);
}

TEST(TFT232, RefusesAnAbsentDeviceWithItsMessage) {
    LinkFixture f;
    try {
        // The constructor throws when no device on the bus has this serial number.
        TFT232 port(f.bus, f.clock, "XONiv");
        FAIL() << "opened an absent device";
    } catch (const TFT232Exception& e) {
        EXPECT_STREQ(e.what(), "Device XONiv can not open");
    }
}

}  // namespace
}  // namespace ostil::link
