/*
 * Builds the notices shown when the program's settings file, communication log or firmware log
 * cannot be written; each puts the path and the reason in parentheses on lines of their own, then
 * says what goes on.
 */
#include "lang/file_notices.h"

namespace ostil::lang {

std::string configNotSavedText(const std::string& path, const std::string& reason) {
    return "The program's settings cannot be saved:\n" + path + "\n(" + reason +
           ")\nThe program works on, but the next start will not remember the language and the other choices of this one.";
}

std::string logNotWrittenText(const std::string& path, const std::string& reason) {
    return "The communication log cannot be written:\n" + path + "\n(" + reason +
           ")\nThe program works on without the log.";
}

std::string firmwareLogNotWrittenText(const std::string& path, const std::string& reason) {
    return "The firmware log cannot be written:\n" + path + "\n(" + reason + ")\nThe upgrade went on without the log.";
}

}  // namespace ostil::lang
