/*
 * Decides for one process whether the program runs portable from its executable's folder or as an
 * installed copy spread over per-user XDG folders. useProgramFolders gathers the executable
 * folder, a getenv-backed Environment, whether ../share/ostil exists and whether the folder is
 * writable. It hands these to decideProgramFolders and registers any installed layout with
 * program_file's lookup. Every folder these functions return ends in '/'. keypadWorkingFolder
 * separately picks the working folder for a copy that holds its own files.
 */
#include "platform/program_folders.h"

#include "platform/host.h"
#include "platform/outside_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace ostil {
namespace {

std::string withSeparator(std::string folder) {
    // Only '/' counts as a separator here, and an empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// $VAR/ostil/, or $HOME/<fallback>/ostil/ when VAR is unset or not absolute.
std::string userBase(const Environment& env, const char* var, const char* fallback) {
    std::string base = env(var);
    // A relative value counts as unset: XDG_CONFIG_HOME="cfg" with HOME=/home/u gives
    // /home/u/.config/.
    if (base.empty() || base.front() != '/') {
        std::string home = env("HOME");
        // Without HOME the fallback base is /tmp, giving for example /tmp/.config/.
        if (home.empty()) home = "/tmp";
        base = withSeparator(home) + fallback;
    }
    return withSeparator(base);
}

std::string userFolder(const Environment& env, const char* var, const char* fallback) {
    return userBase(env, var, fallback) + "ostil/";
}

// XDG_DOCUMENTS_DIR as user-dirs.dirs writes it: XDG_DOCUMENTS_DIR="$HOME/Documents"
// (a path relative to the home folder or an absolute one; nothing else is expanded).
std::string documentsFromUserDirs(const Environment& env, const std::string& home) {
    // The file is read with a 64 KiB limit; a missing or unreadable file gives an empty result.
    const OutsideFile file = readOutsideFile(userBase(env, "XDG_CONFIG_HOME", ".config") + "user-dirs.dirs", 64 * 1024);
    if (!file.ok()) return {};
    std::istringstream lines(file.bytes);
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(lines, line);) {
        // Only a line starting with the key at its first column counts, so commented or indented
        // lines are skipped, and the first match decides.
        if (line.compare(0, key.size(), key) != 0) continue;
        const size_t end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        // "$HOME/Documents" with home "/home/u" gives "/home/u/Documents"; any other value must be
        // absolute.
        if (value.compare(0, 5, "$HOME") == 0) return home + value.substr(5);
        return value.empty() || value.front() != '/' ? std::string() : value;
    }
    return {};
}

}  // namespace

std::string documentsFolder(const Environment& env) {
    const std::string home = env("HOME");
    std::string named = env("XDG_DOCUMENTS_DIR");
    // The environment's value is used only when absolute; otherwise user-dirs.dirs is read, and
    // only when HOME is set.
    if (named.empty() || named.front() != '/') named = home.empty() ? std::string() : documentsFromUserDirs(env, home);
    // A named folder that does not exist falls through to ~/Documents, then to home.
    if (isFolder(named)) return withSeparator(named);
    if (home.empty()) return {};
    const std::string documents = withSeparator(home) + "Documents/";
    return isFolder(documents) ? documents : withSeparator(home);
}

ProgramFolders decideProgramFolders(const std::string& executableFolder, bool writable, const Environment& env,
                                    bool packaged) {
    ProgramFolders f;
    f.folder = withSeparator(executableFolder);
    // A writable folder stays portable with an empty installed layout.
    if (writable) return f;
    f.portable = false;
    f.folder = userFolder(env, "XDG_DATA_HOME", ".local/share");
    // A package's data lies in ../share/ostil; an unpacked copy's beside the executable.
    f.installed.shared =
        packaged ? withSeparator(std::filesystem::path(executableFolder + "/../share/ostil").lexically_normal().string())
                 : withSeparator(executableFolder);
    f.installed.config = userFolder(env, "XDG_CONFIG_HOME", ".config");
    f.installed.state = userFolder(env, "XDG_STATE_HOME", ".local/state");
    f.installed.executables = withSeparator(executableFolder);
    f.installed.documents = documentsFolder(env);
    return f;
}

ProgramFolders useProgramFolders() {
    const std::string exe = executableFolder();
    const Environment env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    // A package puts the data in ../share/ostil: such a copy is installed even where
    // its folder is writable (root may write anywhere), so /usr is never written.
    const bool packaged = isFolder(exe + "../share/ostil");
    // A packaged copy is never treated as writable, whatever access reports.
    ProgramFolders f = decideProgramFolders(exe, !packaged && ::access(exe.c_str(), W_OK) == 0, env, packaged);
    // Only installed layouts are registered; portable lookups need nothing beyond the folder.
    if (!f.portable) registerInstalledFolders(f.folder, f.installed);
    return f;
}

std::string keypadWorkingFolder(const std::string& currentFolder, const std::string& executableFolder) {
    const std::string current = withSeparator(currentFolder);
    // The current folder is kept when it is the executable's folder, holds Config.ini or holds any
    // file matching *.LNG.
    if (current == withSeparator(executableFolder) || isRegularFile(current + "Config.ini") ||
        !listMatchingFiles(current, "*.LNG").empty())
        return current;
    return withSeparator(executableFolder);
}

}  // namespace ostil
