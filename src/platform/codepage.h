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

// How a file read in is encoded: UTF-8 when it starts with the UTF-8 byte-order
// mark or is valid UTF-8 with at least one non-ASCII character (a Windows-1250
// text with accented letters practically never is); Windows-1250 otherwise, as
// the programs write.
enum class TextEncoding { Cp1250, Utf8, Utf8WithBom };
TextEncoding detectTextEncoding(std::string_view bytes);
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The text of a file read in, as UTF-8 (a byte-order mark is dropped).
std::string fileTextToUtf8(std::string_view bytes);

// Number of bytes the text takes in Windows-1250 (one per character).
std::size_t cp1250Length(std::string_view utf8);

}  // namespace ostil
