#pragma once
// The keypad window's frame and controls (TForm1): the menu, the two pages with
// every control of the parameter set, and the status bar, with the built-in
// captions. Layout: page Nastavení holds its three groups side by side.
#include "form/form.h"

#include <string>

namespace ostil::keypad {

inline const std::string kMainMenu = "MainMenu1";
inline const std::string kPageControl = "PageControl1";
inline const std::string kStatusBar = "StatusBar1";
inline const std::string kLanguageMenu = "Jazyk1";
constexpr int kLanguageEntries = 11;
constexpr int kStatusPanels = 6;
// The safeguards around a write: the Option menu's two switches, File > Open a copy,
// and the status-bar panel that tells how the last write ended.
inline constexpr const char* kOptionMenu = "Volby1";
inline constexpr const char* kVerifyAfterWritingItem = "Verifyafterwriting1";
inline constexpr const char* kKeepCopyItem = "Keepacopybeforewriting1";
inline constexpr const char* kOpenCopyItem = "Openacopy1";
constexpr int kWriteResultPanel = 5;

// The Language menu's entry i: english1, a11 .. a91, a01.
std::string languageEntryName(int i);
// Status-bar panel i (0..5).
std::string statusPanelName(int i);

// Controls the enabling rules switch with CheckBox2, and those CheckBox5 switches.
const std::vector<std::string>& doorPhoneControls();
const std::vector<std::string>& outgoingButtonSwitchControls();

void buildKeypadWindowForm(form::Form& f);

}  // namespace ostil::keypad
