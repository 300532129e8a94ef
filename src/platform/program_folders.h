#pragma once
// Decides where a program keeps its files. A writable program folder (a copy
// unpacked anywhere, the build folder) holds everything, as it always has. A
// program installed under a read-only folder (/usr/bin) keeps Config.ini under
// $XDG_CONFIG_HOME/ostil, its logs under $XDG_STATE_HOME/ostil, and looks names up
// in $XDG_DATA_HOME/ostil (where a user may drop a language file, template or
// logo), then in the shipped data beside the executable's folder (../share/ostil).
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
// program's files (writable and not a package's bin folder beside share/ostil), and
// the environment.
ProgramFolders decideProgramFolders(const std::string& executableFolder, bool writable, const Environment& env);

// For this process: decided from the executable's folder and the environment; an
// installed layout is registered with the lookup of program_file.h.
ProgramFolders useProgramFolders();

}  // namespace ostil
