// Where the programs keep their files: a writable program folder holds everything;
// an installed program uses the user's XDG folders and the shipped data.
#include "platform/program_folders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>

namespace ostil {
namespace {

// Wraps a fixed map as an Environment; a name missing from the map yields "", which the folder
// logic treats as unset.
Environment environment(std::map<std::string, std::string> vars) {
    return [vars](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

TEST(ProgramFolders, WritableFolderIsPortableAndReadOnlyUsesXdgFolders) {
    const Environment env = environment({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}});
    // The second argument says whether the program folder can be written: true keeps everything
    // there as a portable copy, false sends the working folder to the user's XDG data folder.
    const ProgramFolders portable = decideProgramFolders("/opt/copy/", true, env);
    EXPECT_TRUE(portable.portable);
    EXPECT_EQ(portable.folder, "/opt/copy/");

    const ProgramFolders installed = decideProgramFolders("/usr/bin/", false, env);
    EXPECT_FALSE(installed.portable);
    // With XDG_DATA_HOME unset, HOME + "/.local/share" is used and "ostil/" appended; "/usr/bin/"
    // gives its sibling "/usr/share/ostil/" as shipped data.
    EXPECT_EQ(installed.folder, "/home/u/.local/share/ostil/");  // XDG_DATA_HOME unset
    EXPECT_EQ(installed.installed.config, "/cfg/ostil/");
    EXPECT_EQ(installed.installed.state, "/home/u/.local/state/ostil/");
    EXPECT_EQ(installed.installed.shared, "/usr/share/ostil/");
    EXPECT_EQ(installed.installed.executables, "/usr/bin/");
    // A relative XDG value is ignored, as the XDG rules say.
    EXPECT_EQ(decideProgramFolders("/usr/bin/", false, environment({{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}})).folder,
              "/h/.local/share/ostil/");
}

TEST(ProgramFolders, InstalledLookupPrefersTheUsersDataAndKeepsConfigAndLogsApart) {
    TempDir root;
    const std::string user = root.file("data/"), shared = root.file("share/"), config = root.file("config/"),
                      state = root.file("state/");
    for (const std::string& f : {user, shared}) std::filesystem::create_directories(f);
    std::ofstream(shared + "English.lng") << "shared";
    std::ofstream(shared + "Cesky.lng") << "shared";
    std::ofstream(user + "english.lng") << "user";
    std::ofstream(user + "Polski.lng") << "user";

    // Before registration the folder is portable: everything in it.
    EXPECT_EQ(programFilePath(user, "Cesky.lng"), user + "Cesky.lng");
    EXPECT_EQ(configFilePath(user, "Config.ini"), user + "Config.ini");

    // Registration is keyed by the user folder, and the checks below read back shared, config,
    // state, executables and documents in that order; forgetInstalledFolders undoes it.
    registerInstalledFolders(user, {shared, config, state, "/usr/bin/", root.path()});
    // Lookup ignores letter case and tries the user's data before the shipped copy; a name found
    // in neither comes back as named in the user folder, and a name with a folder part is refused
    // with "".
    EXPECT_EQ(programFilePath(user, "ENGLISH.LNG"), user + "english.lng");  // the user's copy first
    EXPECT_EQ(programFilePath(user, "cesky.lng"), shared + "Cesky.lng");    // then the shipped one
    EXPECT_EQ(programFilePath(user, "missing.jpg"), user + "missing.jpg");
    EXPECT_EQ(programFilePath(user, "../Cesky.lng"), "");
    // The listing merges both folders; English exists in both but appears once, as the user's
    // "english.lng".
    std::vector<std::string> names = listProgramFiles(user, "*.LNG");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Cesky.lng", "Polski.lng", "english.lng"}));
    EXPECT_EQ(configFilePath(user, "Config.ini"), config + "Config.ini");
    EXPECT_EQ(stateFilePath(user, "LOG_comm_file.TXT"), state + "LOG_comm_file.TXT");
    // Asking configFilePath for a path also created the config folder.
    EXPECT_TRUE(std::filesystem::is_directory(config));  // made when first asked for
    EXPECT_EQ(programFolderOfExecutables(user), "/usr/bin/");
    EXPECT_EQ(documentsFolderOf(user), root.path());
    forgetInstalledFolders(user);
    // After forgetting, the lookup is portable again: cesky.lng is not in user, so the path comes
    // back as named.
    EXPECT_EQ(programFilePath(user, "cesky.lng"), user + "cesky.lng");
}

TEST(ProgramFolders, UnpackedCopyInAFolderItCannotWriteReadsItsDataBesideItself) {
    const Environment env = environment({{"HOME", "/home/u"}});
    // With the fourth argument false, the copy's own folder serves as both shared data and
    // executables, while data, config and state still go under HOME's XDG defaults.
    const ProgramFolders copy = decideProgramFolders("/opt/copy/", false, env, false);
    EXPECT_FALSE(copy.portable);
    EXPECT_EQ(copy.folder, "/home/u/.local/share/ostil/");
    EXPECT_EQ(copy.installed.shared, "/opt/copy/");
    EXPECT_EQ(copy.installed.config, "/home/u/.config/ostil/");
    EXPECT_EQ(copy.installed.state, "/home/u/.local/state/ostil/");
    EXPECT_EQ(copy.installed.executables, "/opt/copy/");
}

TEST(ProgramFolders, DocumentsFolderFollowsTheUsersDirectories) {
    TempDir root;
    const std::string home = root.file("home");
    const std::string papers = home + "/Papíry", documents = home + "/Documents";
    std::filesystem::create_directories(papers);
    std::filesystem::create_directories(home + "/.config");
    const Environment plain = environment({{"HOME", home}});
    // With no XDG_DOCUMENTS_DIR and no user-dirs.dirs, ~/Documents is used if it exists, otherwise
    // the home folder.
    EXPECT_EQ(documentsFolder(plain), home + "/");  // nothing named, no ~/Documents
    std::filesystem::create_directories(documents);
    EXPECT_EQ(documentsFolder(plain), documents + "/");

    // "$HOME" in user-dirs.dirs is replaced with HOME from the environment, and the folder it
    // names exists, so it is chosen over ~/Documents.
    std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       "XDG_DESKTOP_DIR=\"$HOME/Plocha\"\n"
                                                       "XDG_DOCUMENTS_DIR=\"$HOME/Papíry\"\n";
    EXPECT_EQ(documentsFolder(plain), papers + "/");
    // The environment wins; a folder that does not exist counts as none named.
    EXPECT_EQ(documentsFolder(environment({{"HOME", home}, {"XDG_DOCUMENTS_DIR", documents}})), documents + "/");
    // Opening the ofstream truncates the file, so only this line naming a missing folder remains.
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/gone\"\n";
    EXPECT_EQ(documentsFolder(plain), documents + "/");
    // With no HOME and nothing named, no documents folder is known and "" is returned.
    EXPECT_EQ(documentsFolder(environment({})), "");
}

TEST(ProgramFolders, KeypadWorksInTheCurrentFolderOnlyWhenItIsOneOfItsOwn) {
    TempDir root;
    const std::string exe = root.file("bin/"), own = root.file("own/"), other = root.file("source tree/"),
                      configured = root.file("configured/");
    for (const std::string& f : {exe, own, other, configured}) std::filesystem::create_directories(f);
    // own holds a language file whose name is in mixed letter case and configured holds
    // Config.ini, so both are used as working folders; "source tree/" holds neither and falls back
    // to exe.
    std::ofstream(own + "cesky.LNG") << "";
    std::ofstream(configured + "Config.ini") << "";
    EXPECT_EQ(keypadWorkingFolder(exe, exe), exe);
    EXPECT_EQ(keypadWorkingFolder(own, exe), own);
    EXPECT_EQ(keypadWorkingFolder(configured, exe), configured);
    EXPECT_EQ(keypadWorkingFolder(other, exe), exe);  // a build started from the source folder
}

}  // namespace
}  // namespace ostil
