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
#include <vector>

namespace ostil {

// Where an installed program keeps what a portable one keeps in its program folder.
// A portable program folder (the executable's, writable) registers nothing and
// holds everything. An installed one's "program folder" is the user's data folder;
// the names missing there are looked up in `shared` (the data that came with the
// package), Config.ini lives in `config`, the logs in `state`, the other program in
// `executables`, and the file dialogs start in `documents`.
struct InstalledFolders {
    std::string shared;
    std::string config;
    std::string state;
    std::string executables;
    std::string documents;
};
void registerInstalledFolders(const std::string& folder, const InstalledFolders& installed);
void forgetInstalledFolders(const std::string& folder);

// The file's path: the existing file whose name matches, else folder + name (a
// missing file). Empty when the name is refused or empty.
std::string programFilePath(const std::string& folder, const std::string& name);

// The same for a path that may lie in the folder (folder + name, as a window holds
// its language file): a path inside the folder is looked up by its name; any other
// path, given by the user on a command line, is taken as it stands.
std::string programFilePathOf(const std::string& folder, const std::string& path);

// Names of the files matching a wildcard ("*.LNG") in the folder and, installed, in
// the shared data after them; a name already found (in any case) is not repeated.
std::vector<std::string> listProgramFiles(const std::string& folder, const std::string& pattern);

// Config.ini and the logs: in the folder when portable, else in the config or
// state folder (created when missing). Empty for a refused name.
std::string configFilePath(const std::string& folder, const std::string& name);
std::string stateFilePath(const std::string& folder, const std::string& name);

// Another program of the pair: in the folder when portable, else among the
// installed executables.
std::string programFolderOfExecutables(const std::string& folder);

// The path of the other program of the pair, named by a language text, looked up
// among the executables as programFilePath does; a name ending in ".exe" that does not exist there is
// taken without that ending. Empty when the name is refused.
std::string companionProgramPath(const std::string& folder, const std::string& name);

// Where file dialogs start: the folder when portable, else the user's documents.
std::string documentsFolderOf(const std::string& folder);

}  // namespace ostil
