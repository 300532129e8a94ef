/*
 * Writes a file's new bytes to a temporary beside it, syncs and closes it, gives it the old file's
 * permissions and renames it over the target. When no temporary can be made beside an existing
 * file, the file is rewritten in place and its earlier bytes are written back on failure.
 * whyFileCannotBeSaved runs the same checks the save runs first, and a symbolic link is resolved
 * so that the check and the write both address the file it leads to. Before each save, leftover
 * temporaries of that name owned by this user are deleted.
 */
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace ostil {
namespace {

// This suffix is shared by mkstemp's template and by the scan for stale temporaries.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // the XXXXXX of mkstemp

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A bare name lives in the current folder, and "/x" lives in "/".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string namePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string systemText(int error) { return std::strerror(error); }

// A link is saved through: the file it leads to gets the new contents, beside it,
// and the link stays a link. A link that leads nowhere is saved as itself.
std::string fileBehindLinks(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    // realpath fails for a link that leads nowhere, so the link's own path is used.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool isTemporaryOf(std::string_view name, std::string_view target) {
    // Example: for "a.ini" a temporary is "a.ini.tmp-" plus six letters, 5 + 5 + 6 = 16 characters
    // exactly.
    if (name.size() != target.size() + kTemporaryMark.size() + kTemporaryLetters) return false;
    if (name.substr(0, target.size()) != target || name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (char c : name.substr(target.size() + kTemporaryMark.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Removes what an interrupted save of this file left beside it: ordinary files of
// our temporary naming that belong to this user.
void removeStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string target = namePart(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        if (!isTemporaryOf(e->d_name, target)) continue;
        const std::string stale = folder + "/" + e->d_name;
        struct stat st{};
        // lstat keeps a link of that name from being followed; only regular files of the effective
        // user are removed.
        if (::lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

bool writeAll(int fd, std::string_view bytes, off_t at) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        // An interrupted write is retried; a write of zero bytes counts as a failure, so the loop
        // cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::string& out) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) return false;
    // The size comes from fstat; if the file shrinks meanwhile, the result is cut to what was
    // actually read.
    out.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

bool putContents(int fd, std::string_view bytes) {
    // Truncating after the write drops the old tail when the new contents are shorter.
    return writeAll(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// The file itself is rewritten; the old contents are kept here and put back when
// the new ones cannot be written whole.
bool writeInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open the file to write it (" + systemText(errno) + ")";
        return false;
    }
    std::string old;
    if (!readAll(fd, old)) {
        error = "cannot read the file before writing it (" + systemText(errno) + ")";
        ::close(fd);
        return false;
    }
    if (putContents(fd, bytes)) {
        ::close(fd);
        return true;
    }
    // errno is saved before the restore attempt can overwrite it.
    const int writeError = errno;
    const bool restored = putContents(fd, old);
    ::close(fd);
    error = "cannot write (" + systemText(writeError) + ")" +
            (restored ? "; its earlier contents were written back" : "; its earlier contents could not be written back");
    return false;
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::string whyFileCannotBeSaved(const std::string& given) {
    if (given.empty()) return "no file name was given";
    const std::string path = fileBehindLinks(given);
    const std::string folder = folderOf(path);
    struct stat folderStat{};
    if (::stat(folder.c_str(), &folderStat) != 0) return "the folder " + folder + " does not exist";
    if (!S_ISDIR(folderStat.st_mode)) return folder + " is not a folder";
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        // A file that does not yet exist needs write and search permission on its folder to be
        // created.
        if (::access(folder.c_str(), W_OK | X_OK) != 0) return "you may not create files in the folder " + folder;
        return {};
    }
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not an ordinary file (a device or a pipe)";
    // The file's own protection counts even for a user whom the system would let write.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return "the file is write-protected; remove the protection or choose another name";
    return {};
}

bool writeFileAtomically(const std::string& given, std::string_view bytes, std::string* error) {
    if (std::string why = whyFileCannotBeSaved(given); !why.empty()) return fail(error, why);
    const std::string path = fileBehindLinks(given);
    removeStaleTemporaries(path);
    struct stat st{};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    // mkstemp replaces the trailing X's in place, so tmp holds the real name afterwards.
    std::string tmp = path + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        const int e = errno;
        std::string why;
        // Only an existing file can fall back to an in-place write; a new file has no fallback.
        if (exists && writeInPlace(path, bytes, why)) return true;
        return fail(error, exists ? why : "cannot create the file (" + systemText(e) + ")");
    }
    const bool written = writeAll(fd, bytes, 0);
    // Each errno is taken right after its step, so a later call cannot replace the cause that is
    // reported.
    const int writeError = errno;
    // The descriptor is closed whether or not the data reached the disk.
    const bool synced = written && ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !synced || !closed) {
        ::unlink(tmp.c_str());
        // The error of the first step that failed is the one reported.
        return fail(error, "cannot write (" + systemText(!written ? writeError : !synced ? syncError : closeError) + ")");
    }
    // Keep the permissions of the file being replaced; a new file gets the usual 0644 less the umask.
    mode_t mode = 0644;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is set to 0 and restored at once.
        const mode_t um = ::umask(0);
        ::umask(um);
        mode &= ~um;
    }
    ::chmod(tmp.c_str(), mode);
    // A failed chmod does not stop the save; rename then replaces the target in one step within
    // the same folder, so the target is either the old file or the new one.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return fail(error, "cannot replace the file (" + systemText(e) + ")");
    }
    return true;
}

}  // namespace ostil
