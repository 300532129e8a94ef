#pragma once
// Memo text as the window's line list sees it: a line ends at CR LF, at LF or at a
// lone CR (so LF followed by CR is two line ends), and a final line end adds no
// empty line. Joining ends every line with CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace ostil::lang {

std::vector<std::string> splitMemoText(std::string_view text);
std::string joinMemoLines(const std::vector<std::string>& lines);

}  // namespace ostil::lang
