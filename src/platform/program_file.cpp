#include "platform/program_file.h"

#include "platform/codepage.h"

#include <dirent.h>
#include <sys/stat.h>

namespace ostil {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool exists(const std::string& path) {
    struct stat st{};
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
    std::string s = utf8ToCp1250(utf8);
    for (char& c : s) c = static_cast<char>(lowerCp1250(static_cast<unsigned char>(c)));
    return s;
}

std::string withSeparator(const std::string& folder) {
    return folder.empty() || isSeparator(folder.back()) ? folder : folder + "/";
}

}  // namespace

std::string programFilePath(const std::string& folder, const std::string& name) {
    size_t skip = 0;
    while (skip < name.size() && isSeparator(name[skip])) ++skip;
    const std::string plain = name.substr(skip);
    if (plain.empty() || plain == "." || plain == ".." || plain.find_first_of("/\\") != std::string::npos) return {};
    const std::string dir = withSeparator(folder);
    if (exists(dir + plain)) return dir + plain;
    if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
        const std::string wanted = folded(plain);
        std::string match;
        while (dirent* e = ::readdir(d)) {
            if (folded(e->d_name) == wanted) {
                match = e->d_name;
                break;
            }
        }
        ::closedir(d);
        if (!match.empty()) return dir + match;
    }
    return dir + plain;
}

std::string programFilePathOf(const std::string& folder, const std::string& path) {
    const std::string dir = withSeparator(folder);
    if (!dir.empty() && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0)
        return programFilePath(dir, path.substr(dir.size()));
    return path;
}

}  // namespace ostil
