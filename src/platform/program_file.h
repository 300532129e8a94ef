#pragma once
// Where the programs find a file that a language file or Config.ini names: model
// templates, pictures, language files, sound files, the other program. This is
// the one place that decides; every such name is looked up here.
//
// The name is a plain file name in the program folder, matched in any letter case
// as on the system these files come from ("cesky.lng" finds "Cesky.lng"). A name
// with a folder part or ".." never leaves the folder: it is refused and counts as
// a missing file. A leading separator ("\pic.jpg") is how those files name the
// program folder itself and is dropped.
#include <string>

namespace ostil {

// The file's path: the existing file whose name matches, else folder + name (a
// missing file). Empty when the name is refused or empty.
std::string programFilePath(const std::string& folder, const std::string& name);

// The same for a path that may lie in the folder (folder + name, as a window holds
// its language file): a path inside the folder is looked up by its name; any other
// path, given by the user on a command line, is taken as it stands.
std::string programFilePathOf(const std::string& folder, const std::string& path);

}  // namespace ostil
