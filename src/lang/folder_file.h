#pragma once
// A file name in a folder. The folder may or may not end with a separator; the
// result has exactly one between the two.
#include <string>

namespace ostil::lang {

std::string fileInFolder(const std::string& folder, const std::string& name);

}  // namespace ostil::lang
