#include "platform/cable_lock.h"

#include <cctype>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace ostil {
namespace {

// The device path as one file name: '/' and '%' written as %2F and %25, so that
// two paths never share a lock file.
std::string encodedName(const std::string& path) {
    std::string name;
    for (char c : path) {
        if (c == '/') name += "%2F";
        else if (c == '%') name += "%25";
        else name += c;
    }
    return name;
}

// The process id written in a lock file; 0 when the text is not one.
long pidIn(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    for (ssize_t i = 0; i < n && text[i] != '\n'; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || pid > 99999999) return 0;
        pid = pid * 10 + (text[i] - '0');
    }
    return pid;
}

void writePid(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

// Refused: the holder named by the file, or an unnamed one.
DeviceHolder holderIn(int fd) {
    const long pid = pidIn(fd);
    return pid > 0 ? describeHolder(pid) : DeviceHolder{};
}

}  // namespace

std::string cableLockPath(const std::string& folder, const std::string& devicePath) {
    return folder + "cable-" + encodedName(devicePath) + ".lock";
}

DeviceHolder describeHolder(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string program;
    std::getline(comm, program);
    return {pid, program};
}

int CableLock::acquire(const std::string& folder, const std::string& devicePath, std::unique_ptr<CableLock>& out,
                       DeviceHolder& holder) {
    out.reset();
    if (folder.empty()) return port_status::Ok;
    const std::string path = cableLockPath(folder, devicePath);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return port_status::Ok;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        holder = holderIn(fd);
        ::close(fd);
        return port_status::DeviceNotOpened;
    }
    writePid(fd);
    out.reset(new CableLock(fd));
    return port_status::Ok;
}

CableLock::~CableLock() {
    // The file stays: removing it while another process waits to lock it would let
    // two processes lock two different files of the same name.
    [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
    ::close(fd_);
}

std::optional<DeviceHolder> cableHolder(const std::string& folder, const std::string& devicePath) {
    if (folder.empty()) return std::nullopt;
    const std::string path = cableLockPath(folder, devicePath);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::optional<DeviceHolder> holder;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) holder = holderIn(fd);
    ::close(fd);
    return holder;
}

}  // namespace ostil
