/*
 * Reads a whole file under a byte limit without blocking on a pipe or a device. The file is opened
 * non-blocking and checked with fstat on the same descriptor, so the file checked is the file
 * read. It is then compared with the limit by its reported size and read into a buffer that grows
 * to at most one byte past the limit. Failures come back as an OutsideFile carrying a fault and a
 * reason for the user instead of bytes.
 */
#include "platform/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ostil {
namespace {

OutsideFile refused(FileReadFault fault, std::string reason) {
    OutsideFile f;
    f.fault = fault;
    f.reason = std::move(reason);
    return f;
}

std::string systemReason(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

std::string tooLarge(std::size_t limit) {
    return "The file is larger than " + std::to_string(limit) + " bytes: it is not a file of this kind";
}

}  // namespace

OutsideFile readOutsideFile(const std::string& path, std::size_t limit, BeyondLimit beyond) {
    // Non-blocking, so that opening a named pipe does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(FileReadFault::CannotOpen, systemReason("The file cannot be opened", errno));
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(FileReadFault::NotAFile, "Not an ordinary file (a folder, a device or a pipe); choose a file");
    }
    // A reported size of 0 is not trusted to mean an empty file, so this early check is skipped
    // and the read below enforces the limit.
    if (beyond == BeyondLimit::Refuse && st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return refused(FileReadFault::TooLarge, tooLarge(limit));
    }
    // One byte past the limit tells a longer file (its size may have changed since).
    const std::size_t wanted = limit + 1;
    OutsideFile f;
    // The first buffer is the reported size plus one, or 4096 when the size is 0, and never more
    // than limit + 1. A 10-byte file under a 1 MiB limit starts with 11 bytes, reads 10, then sees
    // the end of the file.
    f.bytes.resize(std::min<std::size_t>(wanted, st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096));
    std::size_t got = 0;
    for (;;) {
        if (got == f.bytes.size()) {
            if (got == wanted) break;
            // A full buffer doubles in size, capped at limit + 1; once that many bytes are in,
            // reading stops.
            f.bytes.resize(std::min(wanted, f.bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, f.bytes.data() + got, f.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return refused(FileReadFault::ReadFailed, systemReason("The file could not be read", e));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    f.bytes.resize(got);
    if (got > limit) {
        if (beyond == BeyondLimit::Refuse) return refused(FileReadFault::TooLarge, tooLarge(limit));
        // With Ignore, the extra byte is cut off, leaving exactly the first limit bytes.
        f.bytes.resize(limit);
    }
    return f;
}

}  // namespace ostil
