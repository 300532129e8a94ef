#pragma once
// Reading a whole file that comes from outside the program: settings and keypad
// files, parameter blocks, label files, firmware images, INI, language and
// template files. Every such reader reads here, so that none of them can hang or
// run out of memory on what a user or a file names:
//   - only an ordinary file is read; a folder, a device (/dev/zero, a terminal) or
//     a named pipe is refused without waiting for it;
//   - no more than the caller's limit is taken in (one byte more to tell that a
//     file is longer).
#include <cstddef>
#include <string>

namespace ostil {

enum class FileReadFault {
    None,
    CannotOpen,  // missing, or not permitted
    NotAFile,    // a folder, a device or a pipe
    TooLarge,    // longer than the limit (only when such a file is refused)
    ReadFailed,  // the disk failed part-way
};

// What a reader does with a file longer than its limit: a reader that knows the
// whole layout of its files ignores what follows it; any other refuses the file.
enum class BeyondLimit { Refuse, Ignore };

struct OutsideFile {
    FileReadFault fault = FileReadFault::None;
    std::string bytes;   // the contents (at most the limit); empty unless read
    std::string reason;  // why the file was not read, for the user; empty when read
    bool ok() const { return fault == FileReadFault::None; }
};

// Text files the programs read (INI, language, template and label files) are a few
// kilobytes; this leaves room for any real one.
constexpr std::size_t kTextFileLimit = std::size_t{1} << 20;

OutsideFile readOutsideFile(const std::string& path, std::size_t limit, BeyondLimit beyond = BeyondLimit::Refuse);

}  // namespace ostil
