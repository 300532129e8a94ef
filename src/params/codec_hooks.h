#pragma once
// What the door-phone codecs need from the main window, handed in as callbacks so
// that the codecs stay free of the window, the log and the language tables.
// Every hook may be left empty: an empty log hook writes nothing, an empty message
// hook shows nothing, an empty language hook gives the built-in text and an empty
// defaults hook leaves the controls as they are.
#include <functional>
#include <string>

namespace ostil::params {

struct CodecHooks {
    // One line of the communication log (UTF-8 text); writes only while the log is on.
    std::function<void(const std::string& text)> writeLogLine;
    // One log line of raw bytes, written as they are (received bytes shown as characters).
    std::function<void(const std::string& bytes)> writeLogBytes;
    // A plain modal message box with an OK button; returns when the user has closed it.
    std::function<void(const std::string& text)> showMessage;
    // A text of the language table, or builtIn when the table has none.
    std::function<std::string(const std::string& section, int key, const std::string& builtIn)> languageText;
    // Sets the parameter set to the selected model's defaults.
    std::function<void()> applyModelDefaults;

    void logLine(const std::string& text) const {
        if (writeLogLine) writeLogLine(text);
    }
    void logBytes(const std::string& bytes) const {
        if (writeLogBytes) writeLogBytes(bytes);
    }
    void message(const std::string& text) const {
        if (showMessage) showMessage(text);
    }
    std::string text(const std::string& section, int key, const std::string& builtIn) const {
        return languageText ? languageText(section, key, builtIn) : builtIn;
    }
    void restoreDefaults() const {
        if (applyModelDefaults) applyModelDefaults();
    }
};

}  // namespace ostil::params
