#pragma once
// Replacing a file safely: the new contents go to a temporary file beside the
// target, which replaces the target only when it is complete. A failed write
// leaves the old file as it was.
#include <string>
#include <string_view>

namespace ostil {

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace ostil
