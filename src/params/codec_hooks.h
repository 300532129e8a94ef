#pragma once
// What the door-phone codecs ask of whoever holds them: the communication log, a
// message box, the language's texts and the model's defaults. The codecs stay free
// of the window, the log and the language tables. Every member does nothing (or
// gives the built-in text) unless a holder overrides it.
#include <string>

namespace ostil::params {

class CodecHooks {
public:
    virtual ~CodecHooks() = default;
    // One line of the communication log (UTF-8 text); written only while the log is on.
    virtual void logLine(const std::string& /*text*/) {}
    // One log line of raw bytes, written as they are (received bytes shown as characters).
    virtual void logBytes(const std::string& /*bytes*/) {}
    // A plain modal message box with an OK button; returns when the user has closed it.
    virtual void message(const std::string& /*text*/) {}
    // A text of the language table, or builtIn when the table has none.
    virtual std::string text(const std::string& /*section*/, int /*key*/, const std::string& builtIn) const {
        return builtIn;
    }
    // Sets the parameter set to the selected model's defaults.
    virtual void restoreDefaults() {}
};

}  // namespace ostil::params
