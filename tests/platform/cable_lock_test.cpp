#include "platform/cable_lock.h"
#include "platform/tty_bus.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace ostil {
namespace {

// A pseudo-terminal standing in for one cable; closed with the test.
class Pty {
public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) path_ = ::ptsname(master_);
    }
    ~Pty() {
        if (master_ >= 0) ::close(master_);
    }
    const std::string& path() const { return path_; }

private:
    int master_ = -1;
    std::string path_;
};

std::string programName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Each bus stands for one process; the lock file is what processes share.
class CableLockOverPty : public ::testing::Test {
protected:
    std::unique_ptr<TtyBus> bus(const std::string& extra) {
        return std::make_unique<TtyBus>(extra, locks_.path(), locks_.path(), locks_.path());
    }
    TempDir locks_;
};

TEST_F(CableLockOverPty, ASecondUserOfACableIsRefusedAndToldWhoHoldsIt) {
    Pty cable;
    ASSERT_FALSE(cable.path().empty());
    const std::string extra = "VRDK;TJQE-PDN;" + cable.path();
    auto first = bus(extra), second = bus(extra);

    std::unique_ptr<SerialChannel> channel;
    ASSERT_EQ(first->open("TJQE-PDN", channel), port_status::Ok);
    // The link closes its port between polls: the cable stays taken.
    channel->close();
    EXPECT_FALSE(first->holderOf(cable.path()));

    std::unique_ptr<SerialChannel> refused;
    EXPECT_EQ(second->open("TJQE-PDN", refused), port_status::DeviceNotOpened);
    EXPECT_FALSE(refused);
    DeviceHolder holder;
    EXPECT_EQ(second->claim(cable.path(), holder), port_status::DeviceNotOpened);
    EXPECT_EQ(holder.pid, ::getpid());
    EXPECT_EQ(holder.program, programName());
    const auto seen = second->holderOf(cable.path());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->pid, ::getpid());

    // The holder reopens at will; when it ends, the cable is free for the next.
    EXPECT_EQ(first->open("TJQE-PDN", channel), port_status::Ok);
    channel.reset();
    first.reset();
    EXPECT_FALSE(second->holderOf(cable.path()));
    EXPECT_EQ(second->open("TJQE-PDN", channel), port_status::Ok);
}

TEST_F(CableLockOverPty, DifferentCablesWorkSideBySide) {
    Pty a, b;
    auto first = bus("VRDK;TJQE-PDN;" + a.path()), second = bus("VRDK;TJQE-PDN;" + b.path());
    std::unique_ptr<SerialChannel> channelA, channelB;
    EXPECT_EQ(first->open("TJQE-PDN", channelA), port_status::Ok);
    EXPECT_EQ(second->open("TJQE-PDN", channelB), port_status::Ok);
    ASSERT_TRUE(first->holderOf(b.path()));
    EXPECT_FALSE(second->holderOf(b.path()));
}

// The lock file is anybody's text: only a process id is taken from it, and the
// program name always comes from /proc.
TEST_F(CableLockOverPty, WhatALockFileSaysIsTakenOnlyAsAProcessId) {
    const std::string cable = "/dev/ttyUSB7";
    const struct {
        const char* text;
        long pid;
    } cases[] = {
        {"../../etc/passwd\n", 0},
        {"12abc\n", 0},
        {"999999999999999999999\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        std::ofstream(cableLockPath(locks_.path(), cable), std::ios::trunc) << c.text;
        const int fd = ::open(cableLockPath(locks_.path(), cable).c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // another process holds it, as written
        const auto holder = cableHolder(locks_.path(), cable);
        ASSERT_TRUE(holder) << c.text;
        EXPECT_EQ(holder->pid, c.pid) << c.text;
        EXPECT_EQ(holder->program, "") << c.text;
        ::close(fd);
    }
    EXPECT_FALSE(cableHolder(locks_.path(), cable));
    // Device paths never share a lock file.
    EXPECT_NE(cableLockPath("/l/", "/dev/a_b"), cableLockPath("/l/", "/dev/a/b"));
    EXPECT_NE(cableLockPath("/l/", "/dev/a%2Fb"), cableLockPath("/l/", "/dev/a/b"));
}

}  // namespace
}  // namespace ostil
