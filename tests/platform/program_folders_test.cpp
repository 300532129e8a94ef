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

Environment environment(std::map<std::string, std::string> vars) {
    return [vars](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

TEST(ProgramFolders, WritableFolderIsPortableAndReadOnlyUsesXdgFolders) {
    const Environment env = environment({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}});
    const ProgramFolders portable = decideProgramFolders("/opt/copy/", true, env);
    EXPECT_TRUE(portable.portable);
    EXPECT_EQ(portable.folder, "/opt/copy/");

    const ProgramFolders installed = decideProgramFolders("/usr/bin/", false, env);
    EXPECT_FALSE(installed.portable);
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

    registerInstalledFolders(user, {shared, config, state, "/usr/bin/", root.path()});
    EXPECT_EQ(programFilePath(user, "ENGLISH.LNG"), user + "english.lng");  // the user's copy first
    EXPECT_EQ(programFilePath(user, "cesky.lng"), shared + "Cesky.lng");    // then the shipped one
    EXPECT_EQ(programFilePath(user, "missing.jpg"), user + "missing.jpg");
    EXPECT_EQ(programFilePath(user, "../Cesky.lng"), "");
    std::vector<std::string> names = listProgramFiles(user, "*.LNG");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Cesky.lng", "Polski.lng", "english.lng"}));
    EXPECT_EQ(configFilePath(user, "Config.ini"), config + "Config.ini");
    EXPECT_EQ(stateFilePath(user, "LOG_comm_file.TXT"), state + "LOG_comm_file.TXT");
    EXPECT_TRUE(std::filesystem::is_directory(config));  // made when first asked for
    EXPECT_EQ(programFolderOfExecutables(user), "/usr/bin/");
    EXPECT_EQ(documentsFolderOf(user), root.path());
    forgetInstalledFolders(user);
    EXPECT_EQ(programFilePath(user, "cesky.lng"), user + "cesky.lng");
}

}  // namespace
}  // namespace ostil
