#pragma once
// Decides where a program keeps its files. A writable program folder (a copy
// unpacked anywhere, the build folder) holds everything, as it always has. A
// program installed under a read-only folder (/usr/bin) keeps Config.ini under
// $XDG_CONFIG_HOME/ostil, its logs under $XDG_STATE_HOME/ostil, and looks names up
// in $XDG_DATA_HOME/ostil (where a user may drop a language file, template or
// logo), then in the shipped data: a package's ../share/ostil beside the
// executable's folder, or, for a copy unpacked into a folder it may not write, the
// data beside the executable itself.
#include "platform/program_file.h"

#include <functional>
#include <string>

namespace ostil {

struct ProgramFolders {
    // The program folder every part is handed: names are looked up here first.
    std::string folder;
    bool portable = true;
    InstalledFolders installed;  // set when not portable
};

// The variable's value, or empty when unset.
using Environment = std::function<std::string(const char*)>;

// The decision alone, for a given executable folder, whether it may hold the
// program's files (writable and not a package's bin folder beside share/ostil),
// whether a package's ../share/ostil lies beside it, and the environment.
ProgramFolders decideProgramFolders(const std::string& executableFolder, bool writable, const Environment& env,
                                    bool packaged = true);

// The user's documents folder, with a trailing separator: XDG_DOCUMENTS_DIR from the
// environment or from $XDG_CONFIG_HOME/user-dirs.dirs when it names a folder that
// exists, else ~/Documents when it exists, else the home folder; empty without one.
std::string documentsFolder(const Environment& env);

// Klavin's working folder in a copy that holds its files: the current folder when
// that is a folder of the program (its Config.ini or a language file is there), as
// the program has always worked; otherwise the executable's folder, so that a copy
// started from elsewhere (a build tree from the source folder) never leaves its
// Config.ini in whatever folder it was started from.
std::string keypadWorkingFolder(const std::string& currentFolder, const std::string& executableFolder);

// For this process: decided from the executable's folder and the environment; an
// installed layout is registered with the lookup of program_file.h.
ProgramFolders useProgramFolders();

}  // namespace ostil
