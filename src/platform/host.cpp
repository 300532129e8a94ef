/*
 * Thin wrappers over POSIX calls for file names, folders, starting a program and a per-user lock.
 * privateLockFolder chooses and checks the folder whose path SingleInstanceLock by default puts in
 * front of the lock name. The lock is an open descriptor under flock, held until the object is
 * destroyed. The name helpers work on plain strings: withFileKindExtension relies on
 * upperExtension, and fileArgumentPath relies on currentFolder.
 */
#include "platform/host.h"

#include "version_info.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace ostil {

std::string executableFolder() {
    char buf[PATH_MAX];
    // readlink does not end the text with a null, so its length n builds the string, and on
    // failure "./" stands in. For example "/usr/bin/prog" gives "/usr/bin/".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string versionText() { return OSTIL_VERSION_TEXT; }

std::vector<std::string> listMatchingFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // FNM_PERIOD keeps a wildcard from matching a leading dot, so hidden files, "." and ".."
        // never match "*.LNG".
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
        std::string full = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
        struct stat st{};
        // stat follows links, so a link to a regular file is listed too. With an empty folder the
        // bare name is checked against the current folder.
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool startProgram(const std::string& path) {
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The started program lives on after we end: its own session, no zombie bookkeeping needed here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    int rc = ::posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0;
}

std::string currentFolder() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return "./";
    std::string folder = buf;
    // The root "/" already ends in a separator and is returned as it is.
    return folder.back() == '/' ? folder : folder + "/";
}

std::string fileArgumentPath(const std::string& argument) {
    if (argument.empty() || argument.front() == '/') return argument;
    return currentFolder() + argument;
}

std::string fileNamePart(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string upperExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!ext.empty() && blank(ext.back())) ext.pop_back();
    size_t i = 0;
    while (i < ext.size() && blank(ext[i])) ++i;
    ext.erase(0, i);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

std::string withFileKindExtension(const std::string& path, const std::string& extension) {
    // Only the path's extension is upper-cased for the comparison, so "door.bvs" with "BVS" is
    // returned unchanged, lower-case letters and all.
    return upperExtension(path) == extension ? path : path + "." + extension;
}

std::string privateLockFolder(const std::string& tmp) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder is used as given, without the ownership checks made below.
    if (runtime && *runtime) return std::string(runtime) + "/";
    std::string folder = tmp;
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder += "ostil-" + std::to_string(::getuid());
    // An existing folder (EEXIST) is accepted here and judged by the checks that follow. mkdir
    // applies the umask, which can only narrow 0700.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // Whoever made it, it must be a real folder of this user that nobody else can use.
    struct stat st{};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        return {};
    return folder + "/";
}

SingleInstanceLock::SingleInstanceLock(const std::string& name, const std::string& folder) {
    // Without a place for the lock that can be trusted, starting is better than refusing to start.
    acquired_ = true;
    if (folder.empty()) return;
    const std::string path = folder + name + ".lock";
    // O_NOFOLLOW makes the open fail on a link at the lock path, which then counts as acquired
    // with no lock held. O_CLOEXEC keeps programs started by startProgram from inheriting the
    // descriptor, and with it the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    // Any flock failure, and not only a lock held by another process, reports the lock as not
    // acquired.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        acquired_ = false;
        return;
    }
    fd_ = fd;
    path_ = path;
}

SingleInstanceLock::~SingleInstanceLock() {
    // Closing the descriptor releases the flock; the lock file itself stays behind.
    if (fd_ >= 0) ::close(fd_);
}

bool isRegularFile(const std::string& path) {
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace ostil
