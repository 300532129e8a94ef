// An INI file of any content: every section and key the reader finds is read back
// as text and as a number, then a key is written into it and read again.
#include "fuzz_program.h"
#include "platform/ini_file.h"

#include <cstdlib>
#include <string>

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ProgramFolder folder;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    folder.write("fuzz.ini", bytes);
    IniFile ini(folder.file("fuzz.ini"));
    for (const std::string& section : ini.sectionNames()) {
        ini.readString(section, "Lang", "");
        ini.readInteger(section, "Communicator", 0);
        ini.hasKey(section, section);
    }
    int value = 0;
    iniParseInteger(bytes, value);
    iniCleanValue(bytes);
    if (!ini.writeString("Setup", "Lang", "English.lng")) std::abort();
    if (IniFile(folder.file("fuzz.ini")).readString("Setup", "Lang", "") != "English.lng") std::abort();
    return 0;
}
