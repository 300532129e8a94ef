/*
 * Resolves the names that language files and Config.ini give into paths inside a program folder. A
 * name matches in any letter case, and an installed layout adds a fallback to the shared data
 * folder. Installed layouts live in one process-wide map guarded by one mutex, keyed by folder
 * with a trailing separator. registerInstalledFolders fills the map, and every lookup reads it
 * through installedLayout. Each name first passes plainName. findInFolder then tries the exact
 * name and otherwise scans the directory, comparing Windows-1250 lower-cased forms. Config and
 * state files get their own folders, which pathInOwnFolder creates on demand.
 */
#include "platform/program_file.h"

#include "platform/codepage.h"
#include "platform/host.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

namespace ostil {
namespace {

// Both slash kinds count, so a name written with either separator is treated alike.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool exists(const std::string& path) {
    struct stat st{};
    // stat succeeds for any kind of entry, so a folder with the wanted name also counts as
    // existing.
    return ::stat(path.c_str(), &st) == 0;
}

// Windows-1250 letters in lower case: A-Z and the accented capitals of the code page.
unsigned char lowerCp1250(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    switch (c) {
        case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F: return static_cast<unsigned char>(c + 0x10);
        case 0xA3: return 0xB3;
        case 0xA5: return 0xB9;
        case 0xAA: return 0xBA;
        case 0xAF: return 0xBF;
        case 0xBC: return 0xBE;
        default: break;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

std::string folded(const std::string& utf8) {
    // Converting to Windows-1250 first gives each accented letter of that code page a single byte
    // that lowerCp1250 can fold.
    std::string s = utf8ToCp1250(utf8);
    for (char& c : s) c = static_cast<char>(lowerCp1250(static_cast<unsigned char>(c)));
    return s;
}

std::string withSeparator(const std::string& folder) {
    // An empty folder stays empty, so lookups stay relative to the current directory; "data"
    // becomes "data/", and "data/" or "a\\" are kept as they are.
    return folder.empty() || isSeparator(folder.back()) ? folder : folder + "/";
}

// Function-local statics are built on first use, so a registration made early in startup still
// finds an initialised mutex and map.
std::mutex& layoutsLock() {
    static std::mutex m;
    return m;
}
std::map<std::string, InstalledFolders>& layouts() {
    static std::map<std::string, InstalledFolders> m;
    return m;
}

// The installed layout registered for the folder, if any.
bool installedLayout(const std::string& folder, InstalledFolders& out) {
    std::lock_guard<std::mutex> guard(layoutsLock());
    // Keys always end with a separator, so "x" and "x/" find the same layout.
    auto it = layouts().find(withSeparator(folder));
    if (it == layouts().end()) return false;
    // The layout is copied out so the caller can use it after the lock is released.
    out = it->second;
    return true;
}

// A plain name from a language file or Config.ini, or empty when refused.
std::string plainName(const std::string& name) {
    size_t skip = 0;
    while (skip < name.size() && isSeparator(name[skip])) ++skip;
    std::string plain = name.substr(skip);
    if (plain.empty() || plain == "." || plain == ".." || plain.find_first_of("/\\") != std::string::npos) return {};
    return plain;
}

// The existing file of the folder whose name matches in any case, else empty.
std::string findInFolder(const std::string& dir, const std::string& plain) {
    // The exact name is tried first, so a correctly cased name needs no directory scan.
    if (exists(dir + plain)) return dir + plain;
    // An empty dir means the current directory for opendir, while the returned dir + match stays
    // relative.
    if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
        const std::string wanted = folded(plain);
        std::string match;
        // The first folded match in readdir order wins, so between entries that differ only in
        // case the directory order decides.
        while (dirent* e = ::readdir(d)) {
            if (folded(e->d_name) == wanted) {
                match = e->d_name;
                break;
            }
        }
        ::closedir(d);
        if (!match.empty()) return dir + match;
    }
    return {};
}

std::string pathInOwnFolder(const std::string& folder, const std::string& name) {
    const std::string plain = plainName(name);
    if (plain.empty()) return {};
    std::error_code ec;
    // A failure to create the folder is swallowed; the lookup then finds nothing and the plain
    // folder + name is returned.
    std::filesystem::create_directories(folder, ec);
    const std::string dir = withSeparator(folder);
    const std::string found = findInFolder(dir, plain);
    // A missing file yields folder + name, so the caller can create it there.
    return found.empty() ? dir + plain : found;
}

}  // namespace

void registerInstalledFolders(const std::string& folder, const InstalledFolders& installed) {
    InstalledFolders f = installed;
    // Each folder of the layout gets a trailing separator, so later lookups can append names
    // directly.
    for (std::string* s : {&f.shared, &f.config, &f.state, &f.executables, &f.documents}) *s = withSeparator(*s);
    std::lock_guard<std::mutex> guard(layoutsLock());
    // Registering the same folder again replaces the earlier layout.
    layouts()[withSeparator(folder)] = f;
}

void forgetInstalledFolders(const std::string& folder) {
    std::lock_guard<std::mutex> guard(layoutsLock());
    layouts().erase(withSeparator(folder));
}

std::string programFilePath(const std::string& folder, const std::string& name) {
    const std::string plain = plainName(name);
    if (plain.empty()) return {};
    const std::string dir = withSeparator(folder);
    std::string found = findInFolder(dir, plain);
    InstalledFolders installed;
    // The shared folder is searched only when the user's folder has no match, so a user's copy
    // overrides the shipped one.
    if (found.empty() && installedLayout(dir, installed)) found = findInFolder(installed.shared, plain);
    // When neither folder has the file, the path of the missing file lies in the user's folder,
    // never in shared.
    return found.empty() ? dir + plain : found;
}

std::string programFilePathOf(const std::string& folder, const std::string& path) {
    const std::string dir = withSeparator(folder);
    // The prefix comparison is exact bytes and needs at least one character after it: folder "/d",
    // path "/d/x.lng" looks up "x.lng" in "/d/".
    if (!dir.empty() && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0)
        return programFilePath(dir, path.substr(dir.size()));
    return path;
}

std::vector<std::string> listProgramFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names = listMatchingFiles(withSeparator(folder), pattern);
    InstalledFolders installed;
    if (!installedLayout(folder, installed)) return names;
    for (const std::string& name : listMatchingFiles(installed.shared, pattern)) {
        bool seen = false;
        // Names compare folded, so a shared "CESKY.LNG" is dropped when "Cesky.lng" was already
        // listed.
        for (const std::string& n : names) seen = seen || folded(n) == folded(name);
        if (!seen) names.push_back(name);
    }
    return names;
}

std::string configFilePath(const std::string& folder, const std::string& name) {
    InstalledFolders installed;
    // An installed copy looks only in its config folder, with no fallback to the shared data.
    return installedLayout(folder, installed) ? pathInOwnFolder(installed.config, name) : programFilePath(folder, name);
}

std::string stateFilePath(const std::string& folder, const std::string& name) {
    InstalledFolders installed;
    return installedLayout(folder, installed) ? pathInOwnFolder(installed.state, name) : programFilePath(folder, name);
}

std::string programFolderOfExecutables(const std::string& folder) {
    InstalledFolders installed;
    return installedLayout(folder, installed) ? installed.executables : withSeparator(folder);
}

std::string documentsFolderOf(const std::string& folder) {
    InstalledFolders installed;
    // An empty documents entry falls back to the program folder with a separator.
    return installedLayout(folder, installed) && !installed.documents.empty() ? installed.documents : withSeparator(folder);
}

std::string companionProgramPath(const std::string& folder, const std::string& name) {
    const std::string programs = programFolderOfExecutables(folder);
    const std::string path = programFilePath(programs, name);
    // An empty path means a refused name and is returned as it is.
    if (path.empty() || exists(path)) return path;
    // The last four characters are upper-cased, so ".exe", ".EXE" and ".Exe" all match; a missing
    // "prog.exe" is then looked up as "prog".
    std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : std::string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Installed here without the Windows extension.
    return ext == ".EXE" ? programFilePath(programs, name.substr(0, name.size() - 4)) : path;
}

}  // namespace ostil
