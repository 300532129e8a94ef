#pragma once
// The keypad configurator's language texts (built-in Czech) and the names its
// language step relies on. The list itself is data (keypad_texts.cpp), written once.
#include "lang/language_list.h"

#include <string>

namespace ostil::keypad {

// Windows by class name.
inline const std::string kKeypadMainForm = "TForm1";
inline const std::string kKeypadAboutForm = "TForm2";
inline const std::string kExchangeForm = "TForm6";
inline const std::string kIntroForm = "TForm8";

// Named stored texts.
inline const std::string kProgramTitle = "ProgramTitle";          // Info 17
inline const std::string kStatusFilePrefix = "StatusFilePrefix";  // Menu 28 + ": "
inline const std::string kDoorPhoneProgram = "DoorPhoneProgram";  // Menu 48
inline const std::string kMailAddress = "MailAddress";            // Info 10
inline const std::string kMailSubject = "MailSubject";            // Message 119
inline const std::string kWebAddress = "WebAddress";              // Info 14
inline const std::string kLogoFile = "LogoFile";                  // Name 8

// Message texts by key (section "Message").
namespace msg {
constexpr int kNoFileChosen = 116;
constexpr int kNotKeypadFile = 117;
constexpr int kFileFilter = 122;
constexpr int kSaveTitle = 123;
constexpr int kOverwriteQuestion = 124;
constexpr int kOverwriteCaption = 125;
constexpr int kOpenTitle = 126;
constexpr int kAllFilesFilter = 127;
constexpr int kCommunicationError = 135;
constexpr int kUsbNotRecognised = 139;
constexpr int kSaveQuestion = 147;
constexpr int kSaveCaption = 148;
constexpr int kOpenQuestion = 149;
constexpr int kOpenCaption = 150;
constexpr int kYes = 153;
constexpr int kNo = 154;
constexpr int kNoKeypad = 201;
constexpr int kExchangeText = 250;
}  // namespace msg

// Missing language file.
inline const std::string kConfigFileName = "Config.ini";
inline const std::string kFallbackLanguageFile = "Cesky.lng";
inline const std::string kLanguageFileError = "Language file error / chybí jazykový soubor";

// A block read that does not begin with the marker (our own wording).
inline const std::string kNoMarkerText = "The data read do not begin with the 0x55 marker and may not be valid.";

// The built-in Czech texts and their targets, in the order they are applied.
const lang::LanguageList& keypadTexts();
// The built-in text of a key of the list (empty for keys the list does not read).
const std::string& keypadBuiltIn(const std::string& section, int key);

}  // namespace ostil::keypad
