#pragma once
// Saving a file without losing the one it replaces: the one place every program
// writes its files (settings, keypad and label files, Config.ini, parameter blocks).
//
// The new contents go to a temporary file beside the target ("NAME.tmp-XXXXXX"),
// which replaces the target only when complete; a failed write leaves the old file
// as it was. Temporaries of that name that an interrupted save left behind are
// removed at the next save of the same file. A replaced file keeps its permissions.
// A write-protected file is refused, never replaced behind the user's back. Where
// no temporary file can be made beside a file that may be written (a folder the
// user may not write in, a name at the length limit), the file is written in place,
// its old contents kept in memory and written back if the write fails. A symbolic
// link is saved through: the file it leads to is replaced and the link stays.
#include <string>
#include <string_view>

namespace ostil {

// Why a file cannot be saved at this path, as the user reads it ("the folder
// /x does not exist"); empty when it can. The save checks the same; a command
// checks it before a long transfer whose result the file is to hold.
std::string whyFileCannotBeSaved(const std::string& path);

// False after setting `error` (when given) to why the file was not written.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace ostil
