#pragma once
// Text inside the programs is UTF-8; files shared with existing installations are
// single-byte Windows-1250. These two functions are the only crossing point.
#include <string>
#include <string_view>

namespace ostil {

// Windows-1250 bytes to UTF-8. Bytes the code page leaves undefined become U+FFFD.
std::string cp1250ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1250 bytes. Characters the code page cannot hold, and invalid
// UTF-8 sequences, become '?'.
std::string utf8ToCp1250(std::string_view text);

// Number of bytes the text takes in Windows-1250 (one per character).
std::size_t cp1250Length(std::string_view utf8);

}  // namespace ostil
