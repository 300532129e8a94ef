/*
 * Joins a folder and a file name with one separator between them.
 */
#include "lang/folder_file.h"

namespace ostil::lang {

namespace {
bool isSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

std::string fileInFolder(const std::string& folder, const std::string& name) {
    // Leading slashes or backslashes of the name are dropped, so "C:\x" and "\a.lng" give
    // "C:\x/a.lng".
    size_t skip = 0;
    while (skip < name.size() && isSeparator(name[skip])) ++skip;
    if (folder.empty()) return name.substr(skip);
    return folder + (isSeparator(folder.back()) ? "" : "/") + name.substr(skip);
}

}  // namespace ostil::lang
