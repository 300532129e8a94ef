// One copy per user and display; a second start hands its file to the first
// through a private socket, which takes only a plain absolute path.
#include "platform/single_instance.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>

namespace ostil {
namespace {

// Serves one connection on the listener while `client` runs on another thread.
std::optional<std::string> serveOne(HandOverListener& listener, const std::function<bool()>& client, bool& clientResult) {
    std::future<bool> done = std::async(std::launch::async, client);
    pollfd p{listener.descriptor(), POLLIN, 0};
    std::optional<std::string> file;
    if (::poll(&p, 1, 5000) == 1) file = listener.takeFile();
    clientResult = done.get();
    return file;
}

// Sends raw bytes as a second start would, and says whether the listener answered.
bool sendRaw(const std::string& socketPath, const std::string& bytes) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, socketPath.c_str(), sizeof a.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return ::close(fd), false;
    (void)!::write(fd, bytes.data(), bytes.size());
    ::shutdown(fd, SHUT_WR);
    char reply[8] = {};
    const bool answered = ::read(fd, reply, sizeof reply) > 0;
    ::close(fd);
    return answered;
}

TEST(SingleInstance, TheNameCarriesTheDisplayInPlainCharacters) {
    EXPECT_EQ(instanceName("OstilSet", ":0"), "OstilSet-_0");
    EXPECT_EQ(instanceName("OstilSet", "localhost:10.0"), "OstilSet-localhost_10.0");
    EXPECT_EQ(instanceName("Klavin", "wayland-1"), "Klavin-wayland-1");
    EXPECT_EQ(instanceName("OstilSet", "../x/y"), "OstilSet-.._x_y");
    EXPECT_EQ(instanceName("OstilSet", ""), "OstilSet-");
}

TEST(SingleInstance, OnlyAWholeAbsolutePathWithoutControlCharactersIsTaken) {
    EXPECT_EQ(acceptableHandedPath("/home/u/Nové dveře.BVS"), "/home/u/Nové dveře.BVS");
    for (const std::string bad : {std::string(), std::string("relative.BVS"), std::string("/a\nb.BVS"),
                                  std::string("/a\x1b[2Jb.BVS"), std::string("/a\0b", 4), "/" + std::string(5000, 'a')})
        EXPECT_FALSE(acceptableHandedPath(bad)) << bad;
}

TEST(SingleInstance, TheRunningCopyTakesTheFileAndRefusesWhatIsNoPath) {
    TempDir dir;
    const std::string socketPath = dir.file("OstilSet-_0.socket");
    std::ofstream(socketPath) << "left by a copy that died";
    HandOverListener listener(socketPath);
    ASSERT_GE(listener.descriptor(), 0);
    struct stat st{};
    ASSERT_EQ(::stat(socketPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    bool taken = false;
    EXPECT_EQ(serveOne(listener, [&] { return handFileOver(socketPath, "/home/u/a b.BVS"); }, taken), "/home/u/a b.BVS");
    EXPECT_TRUE(taken);
    // A name the listener would refuse is not even sent.
    EXPECT_FALSE(handFileOver(socketPath, "a.BVS"));
    // A peer sending a terminal sequence or no line end gets no answer and opens nothing.
    for (const std::string raw : {std::string("/a\x1b]0;x\x07.BVS\n"), std::string("/a.BVS")}) {
        bool answered = true;
        EXPECT_FALSE(serveOne(listener, [&] { return sendRaw(socketPath, raw); }, answered));
        EXPECT_FALSE(answered);
    }
}

TEST(SingleInstance, ASecondStartOnTheSameDisplayHandsOverAndOneOnAnotherStarts) {
    TempDir runtime;
    ::chmod(runtime.path().c_str(), 0700);
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string keepRuntime = oldRuntime ? oldRuntime : "", keepDisplay = oldDisplay ? oldDisplay : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DISPLAY", ":7", 1);
    {
        SingleInstance first("OstilSet", "");
        ASSERT_TRUE(first.first());
        bool secondEndedWell = false;
        const auto file = serveOne(
            first.listener(),
            [] {
                SingleInstance second("OstilSet", "/home/u/door.BVS");
                return !second.first() && second.exitCode() == 0;
            },
            secondEndedWell);
        EXPECT_EQ(file, "/home/u/door.BVS");
        EXPECT_TRUE(secondEndedWell);
        // Without a file the second start just ends.
        SingleInstance quiet("OstilSet", "");
        EXPECT_FALSE(quiet.first());
        EXPECT_EQ(quiet.exitCode(), 0);

        ::setenv("DISPLAY", ":8", 1);
        SingleInstance otherDisplay("OstilSet", "");
        EXPECT_TRUE(otherDisplay.first());
    }
    // The first copy gone, the next start is the first again.
    ::setenv("DISPLAY", ":7", 1);
    EXPECT_TRUE(SingleInstance("OstilSet", "").first());
    if (oldRuntime) ::setenv("XDG_RUNTIME_DIR", keepRuntime.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    if (oldDisplay) ::setenv("DISPLAY", keepDisplay.c_str(), 1);
    else ::unsetenv("DISPLAY");
}

}  // namespace
}  // namespace ostil
