#include "platform/program_folders.h"

#include "platform/host.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace ostil {
namespace {

std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// $VAR/ostil/, or $HOME/<fallback>/ostil/ when VAR is unset or not absolute.
std::string userFolder(const Environment& env, const char* var, const char* fallback) {
    std::string base = env(var);
    if (base.empty() || base.front() != '/') {
        std::string home = env("HOME");
        if (home.empty()) home = "/tmp";
        base = withSeparator(home) + fallback;
    }
    return withSeparator(base) + "ostil/";
}

std::string documentsFolder(const Environment& env) {
    std::string home = env("HOME");
    if (home.empty()) return {};
    std::error_code ec;
    const std::string documents = withSeparator(home) + "Documents/";
    return std::filesystem::is_directory(documents, ec) ? documents : withSeparator(home);
}

}  // namespace

ProgramFolders decideProgramFolders(const std::string& executableFolder, bool writable, const Environment& env) {
    ProgramFolders f;
    f.folder = withSeparator(executableFolder);
    if (writable) return f;
    f.portable = false;
    f.folder = userFolder(env, "XDG_DATA_HOME", ".local/share");
    f.installed.shared = withSeparator(std::filesystem::path(executableFolder + "/../share/ostil").lexically_normal().string());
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
    std::error_code ec;
    const bool packaged = std::filesystem::is_directory(exe + "../share/ostil", ec);
    ProgramFolders f = decideProgramFolders(exe, !packaged && ::access(exe.c_str(), W_OK) == 0, env);
    if (!f.portable) registerInstalledFolders(f.folder, f.installed);
    return f;
}

}  // namespace ostil
