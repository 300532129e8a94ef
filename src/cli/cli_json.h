#pragma once
// Text as a JSON string literal, for the --json outputs.
#include <string>

namespace ostil::cli {

std::string jsonString(const std::string& s);

}  // namespace ostil::cli
