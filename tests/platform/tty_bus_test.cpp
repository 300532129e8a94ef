#include "platform/tty_bus.h"
#include "platform/usb_sysfs.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace ostil {
namespace {
namespace fs = std::filesystem;

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A USB device directory as the kernel lays it out; a null text leaves the file out.
void usbDevice(const fs::path& dir, const char* product, const char* serial) {
    writeFile(dir / "idVendor", "0403\n");
    if (product) writeFile(dir / "product", std::string(product) + "\n");
    if (serial) writeFile(dir / "serial", std::string(serial) + "\n");
}

void ttyLink(const fs::path& sys, const std::string& name, const fs::path& target) {
    fs::create_directories(target);
    fs::create_directories(sys / "class" / "tty" / name);
    fs::create_directory_symlink(target, sys / "class" / "tty" / name / "device");
}

TEST(TtyBus, ListsAdaptersWithTheirUsbIdentityFromSysfs) {
    TempDir tmp;
    const fs::path sys = tmp.file("sys"), dev = tmp.file("dev");
    const fs::path hub = sys / "devices" / "pci0000:00" / "usb1";
    usbDevice(hub, "xHCI Host Controller", "0000:00:14.0");
    // usb-serial: the tty's device is a port below the interface.
    usbDevice(hub / "1-1", "VRDK", "TJQE-PDN");
    ttyLink(sys, "ttyUSB0", hub / "1-1" / "1-1:1.0" / "ttyUSB0");
    // No product string: the hub's product must not be taken instead.
    usbDevice(hub / "1-2", nullptr, "NOPROD");
    ttyLink(sys, "ttyUSB10", hub / "1-2" / "1-2:1.0" / "ttyUSB10");
    // cdc-acm: the tty's device is the interface itself; blanks are kept.
    usbDevice(hub / "1-3", "ID-Interface ", "XONiv");
    ttyLink(sys, "ttyACM0", hub / "1-3" / "1-3:1.0");
    for (const char* node : {"ttyUSB0", "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyUSBx", "tty"}) {
        writeFile(dev / node, "");
    }

    TtyBus bus("Extra;E-1;/dev/pts/9", sys.string(), dev.string());
    std::vector<SerialDeviceInfo> devices;
    ASSERT_EQ(bus.listDevices(devices), port_status::Ok);

    const SerialDeviceInfo expected[] = {
        {"ID-Interface ", "XONiv", (dev / "ttyACM0").string(), "1-3"},
        {"VRDK", "TJQE-PDN", (dev / "ttyUSB0").string(), "1-1"},
        {"", "", (dev / "ttyUSB2").string(), ""},  // no sysfs entry at all
        {"", "NOPROD", (dev / "ttyUSB10").string(), "1-2"},
        {"Extra", "E-1", "/dev/pts/9", ""},  // named by hand: no port
    };
    ASSERT_EQ(devices.size(), std::size(expected));
    for (std::size_t i = 0; i < devices.size(); ++i) {
        EXPECT_EQ(devices[i].description, expected[i].description) << i;
        EXPECT_EQ(devices[i].serialNumber, expected[i].serialNumber) << i;
        EXPECT_EQ(devices[i].path, expected[i].path) << i;
        EXPECT_EQ(devices[i].portLocation, expected[i].portLocation) << i;
    }
}

// Two cables of one kind carry the same serial number: they differ by the port,
// which names the socket below a hub ("1-4.2").
TEST(TtyBus, CablesBehindAHubAreToldApartByTheirPort) {
    TempDir tmp;
    const fs::path sys = tmp.file("sys"), dev = tmp.file("dev");
    const fs::path hub = sys / "devices" / "usb1" / "1-4";
    usbDevice(hub, "USB2.0 Hub", "");
    usbDevice(hub / "1-4.1", "VRDK", "TJQE-PDN");
    ttyLink(sys, "ttyUSB0", hub / "1-4.1" / "1-4.1:1.0" / "ttyUSB0");
    usbDevice(hub / "1-4.2", "VRDK", "TJQE-PDN");
    ttyLink(sys, "ttyUSB1", hub / "1-4.2" / "1-4.2:1.0" / "ttyUSB1");
    for (const char* node : {"ttyUSB0", "ttyUSB1"}) writeFile(dev / node, "");
    std::vector<SerialDeviceInfo> devices;
    TtyBus("", sys.string(), dev.string(), tmp.path()).listDevices(devices);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].portLocation, "1-4.1");
    EXPECT_EQ(devices[1].portLocation, "1-4.2");
}

TEST(TtyBus, DefaultConstructorTakesExtraDevicesFromTheEnvironment) {
    ::setenv("OSTIL_EXTRA_DEVICES", "FromEnv;ENV-1;/nonexistent/tty", 1);
    TtyBus bus;
    ::unsetenv("OSTIL_EXTRA_DEVICES");
    std::vector<SerialDeviceInfo> devices;
    ASSERT_EQ(bus.listDevices(devices), port_status::Ok);
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.back().description, "FromEnv");
    EXPECT_EQ(devices.back().serialNumber, "ENV-1");
    // Listed but not there: the open reports the device as missing.
    std::unique_ptr<SerialChannel> channel;
    EXPECT_EQ(bus.open("ENV-1", channel), port_status::DeviceNotFound);
    EXPECT_FALSE(channel);
}

// A pseudo-terminal stands in for the cable: the channel opens the slave, the test
// plays the device on the master. No real devices are listed (empty roots).
class TtyBusOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        slavePath_ = ::ptsname(master_);
        bus_ = std::make_unique<TtyBus>("VRDK;PTY-1;" + slavePath_, empty_.path(), empty_.path(), empty_.path());
    }
    void TearDown() override { closeMaster(); }

    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    std::unique_ptr<SerialChannel> openChannel() {
        std::unique_ptr<SerialChannel> channel;
        EXPECT_EQ(bus_->open("PTY-1", channel), port_status::Ok);
        return channel;
    }

    // What the device side receives; waits for the bytes to cross the pty, not for a time.
    std::string readMaster(std::size_t count) {
        std::string got;
        while (got.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) break;
            char buf[64];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }

    static std::uint32_t waitForQueue(SerialChannel& channel, std::uint32_t count) {
        std::uint32_t waiting = 0;
        for (int i = 0; i < 5000 && waiting < count; ++i) {
            if (channel.receiveQueue(waiting) != port_status::Ok) break;
            if (waiting < count) ::poll(nullptr, 0, 1);
        }
        return waiting;
    }

    // A byte each way, with bytes a cooked tty would translate or swallow
    // (LF, CR, Ctrl-C, XON): the line must be raw.
    void expectBytesCrossBothWays(SerialChannel& channel) {
        const std::uint8_t out[] = {0x0A, 0x0D, 0x03, 0x11};
        std::uint32_t done = 0;
        ASSERT_EQ(channel.write(out, sizeof out, done), port_status::Ok);
        ASSERT_EQ(done, sizeof out);
        EXPECT_EQ(readMaster(sizeof out), std::string("\x0A\x0D\x03\x11", 4));

        ASSERT_EQ(::write(master_, "\x0D\x03\x11\x0A", 4), 4);
        EXPECT_EQ(waitForQueue(channel, 4), 4u);
        std::uint8_t in[8] = {};
        ASSERT_EQ(channel.read(in, sizeof in, done), port_status::Ok);
        ASSERT_EQ(done, 4u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(in), 4), std::string("\x0D\x03\x11\x0A", 4));
        // Nothing left: an empty read is not an error.
        EXPECT_EQ(channel.read(in, sizeof in, done), port_status::Ok);
        EXPECT_EQ(done, 0u);
    }

    TempDir empty_;
    int master_ = -1;
    std::string slavePath_;
    std::unique_ptr<TtyBus> bus_;
};

TEST_F(TtyBusOverPty, ListsAndOpensBySerialNumberExclusively) {
    std::vector<SerialDeviceInfo> devices;
    ASSERT_EQ(bus_->listDevices(devices), port_status::Ok);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].description, "VRDK");
    EXPECT_EQ(devices[0].serialNumber, "PTY-1");
    EXPECT_EQ(devices[0].path, slavePath_);

    std::unique_ptr<SerialChannel> second;
    EXPECT_EQ(bus_->open("pty-1", second), port_status::DeviceNotFound);
    EXPECT_EQ(bus_->open("", second), port_status::DeviceNotFound);

    auto channel = openChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(bus_->open("PTY-1", second), port_status::DeviceNotOpened);
    EXPECT_FALSE(second);

    // Closing releases the device for the next open.
    EXPECT_EQ(channel->close(), port_status::Ok);
    EXPECT_EQ(bus_->open("PTY-1", second), port_status::Ok);
    EXPECT_TRUE(second);
}

TEST_F(TtyBusOverPty, CarriesRawBytesBothWays) {
    auto channel = openChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->setBaudRate(9600), port_status::Ok);
    EXPECT_EQ(channel->setBaudRate(12345), port_status::InvalidBaudRate);
    expectBytesCrossBothWays(*channel);
}

TEST_F(TtyBusOverPty, ModemLinesAndBitModesAreRefusedWithoutHarm) {
    auto channel = openChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->setDtr(true), port_status::NotSupported);
    EXPECT_EQ(channel->setRts(false), port_status::NotSupported);
    EXPECT_EQ(channel->setBitMode(0, 0), port_status::Ok);
    EXPECT_EQ(channel->setBitMode(0xFF, 1), port_status::NotSupported);
    expectBytesCrossBothWays(*channel);
}

TEST_F(TtyBusOverPty, EveryCallAfterCloseIsInvalidHandle) {
    auto channel = openChannel();
    ASSERT_TRUE(channel);
    ASSERT_EQ(channel->close(), port_status::Ok);
    std::uint8_t byte = 0x55;
    std::uint32_t done = 7, count = 7;
    EXPECT_EQ(channel->close(), port_status::InvalidHandle);
    EXPECT_EQ(channel->setBaudRate(9600), port_status::InvalidHandle);
    EXPECT_EQ(channel->setDtr(true), port_status::InvalidHandle);
    EXPECT_EQ(channel->setRts(true), port_status::InvalidHandle);
    EXPECT_EQ(channel->setBitMode(0, 0), port_status::InvalidHandle);
    EXPECT_EQ(channel->receiveQueue(count), port_status::InvalidHandle);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(channel->read(&byte, 1, done), port_status::InvalidHandle);
    EXPECT_EQ(done, 0u);
    done = 7;
    EXPECT_EQ(channel->write(&byte, 1, done), port_status::InvalidHandle);
    EXPECT_EQ(done, 0u);
}

// The wait wakes for bytes it has not counted yet; bytes it has seen leave the
// descriptor quiet, so an event loop watching it does not spin on them.
TEST_F(TtyBusOverPty, WaitsForNewBytesOrItsTimeout) {
    auto channel = openChannel();
    ASSERT_TRUE(channel);
    const int fd = channel->readableDescriptor();
    ASSERT_GE(fd, 0);
    auto readable = [fd] {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    };
    std::uint32_t count = 9;
    EXPECT_EQ(channel->waitReceive(0, 20'000, count), port_status::Ok);
    EXPECT_EQ(count, 0u);

    ASSERT_EQ(::write(master_, "DZ", 2), 2);
    ASSERT_EQ(channel->waitReceive(0, 5'000'000, count), port_status::Ok);
    ASSERT_GE(count, 1u);
    if (count < 2) {
        ASSERT_EQ(channel->waitReceive(count, 5'000'000, count), port_status::Ok);
    }
    EXPECT_EQ(count, 2u);
    EXPECT_FALSE(readable());
    EXPECT_EQ(channel->waitReceive(2, 20'000, count), port_status::Ok);
    EXPECT_EQ(count, 2u);

    ASSERT_EQ(::write(master_, "E", 1), 1);
    ASSERT_EQ(channel->waitReceive(2, 5'000'000, count), port_status::Ok);
    EXPECT_EQ(count, 3u);
    std::uint8_t in[4] = {};
    std::uint32_t done = 0;
    ASSERT_EQ(channel->read(in, sizeof in, done), port_status::Ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in), done), "DZE");

    // A pulled cable ends the wait with an error, not at its timeout.
    closeMaster();
    EXPECT_EQ(channel->waitReceive(0, 60'000'000, count), port_status::IoError);
}

TEST_F(TtyBusOverPty, PulledCableGivesIoErrorNotACrash) {
    auto channel = openChannel();
    ASSERT_TRUE(channel);
    closeMaster();
    std::uint8_t byte = 0x55;
    std::uint32_t done = 7;
    EXPECT_EQ(channel->read(&byte, 1, done), port_status::IoError);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(channel->write(&byte, 1, done), port_status::IoError);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(channel->close(), port_status::Ok);
}

}  // namespace
}  // namespace ostil

namespace ostil {
namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The adapter's latency timer goes down to 1 ms when its cable is opened, so that a
// one-byte answer is not held back; a tty without the timer is left as it is.
TEST(TtyBus, OpeningACableLowersItsAdaptersLatencyTimer) {
    TempDir tmp;
    const fs::path sys = tmp.file("sys"), dev = tmp.file("dev");
    const fs::path hub = sys / "devices" / "usb1";
    usbDevice(hub / "1-1", "VRDK", "TJQE-PDN");
    const fs::path port = hub / "1-1" / "1-1:1.0" / "ttyUSB0";
    ttyLink(sys, "ttyUSB0", port);
    writeFile(port / "latency_timer", "16\n");
    usbDevice(hub / "1-2", "ID-Interface", "XONiv");
    ttyLink(sys, "ttyACM0", hub / "1-2" / "1-2:1.0");
    for (const char* node : {"ttyUSB0", "ttyACM0"}) writeFile(dev / node, "");

    TtyBus bus("", sys.string(), dev.string(), tmp.path());
    std::unique_ptr<SerialChannel> channel;
    bus.open("TJQE-PDN", channel);  // the node is no tty here: only the timer matters
    EXPECT_EQ(readText(port / "latency_timer"), "1");
    bus.open("XONiv", channel);
    EXPECT_FALSE(fs::exists(hub / "1-2" / "1-2:1.0" / "latency_timer"));
    EXPECT_FALSE(lowerLatencyTimer(sys.string(), "ttyACM0"));
    EXPECT_TRUE(lowerLatencyTimer(sys.string(), "ttyUSB0"));
}

}  // namespace
}  // namespace ostil
