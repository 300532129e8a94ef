#pragma once
// The names of the main window's controls that code beyond its frame, pages and
// the parameter catalogue refers to, each written once. The frame
// (mainwindow/main_window_form), the pages (mainwindow/parameter_pages) and the
// catalogue (params/parameter_catalogue) build the controls under these names;
// rules, commands, the language list, the printout, the window layer and
// ostilctl reach them through these constants. A parameter's other controls are
// reached through its catalogue row (findParameter(key)).
#include <string>

namespace ostil::params::controls {

// ---- The frame -------------------------------------------------------------------
inline const std::string kPageTree = "TreeView1";
inline const std::string kPages = "PageControl1";
inline const std::string kPageTitle = "Label1";        // the selected page's title in the header
inline const std::string kDeviceClock = "Label4";      // the door phone's clock in the header
inline const std::string kPcClock = "Label5";          // the computer's clock in the header
inline const std::string kModeCaption = "Label60";     // "Mode" in the header
inline const std::string kNightImage = "Image1";       // shown in night mode; a click switches to day
inline const std::string kDayImage = "Image2";         // shown in day mode; a click switches to night
inline const std::string kStatusBar = "StatusBar1";

// ---- Parameter controls ------------------------------------------------------------
inline const std::string kModelList = "ComboBox16";           // Modl: the door-phone model
inline const std::string kBasicButtonsField = "Edit91";       // Ptla: buttons in the basic module
inline const std::string kSignallingList = "ComboBox15";      // Spih: pickup and hang-up signalling
inline const std::string kAutoDayNightSwitch = "CheckBox5";   // Auto: automatic day and night

// ---- Controls of the pages that hold no parameter ----------------------------------
inline const std::string kScheduleGroup = "GroupBox28";       // the day/night timetable
inline const std::string kScheduleDayHeading = "Label107";    // "Starting day"
inline const std::string kScheduleNightHeading = "Label106";  // "Starting night"
inline const std::string kSetClockButton = "Button1";         // "Set time from PC"
inline const std::string kFirmwareListLabel = "Label254";     // hidden: firmware the program knows
inline const std::string kHelpText = "Memo2";                 // the help page's text
inline const std::string kModelPicture = "Image3";            // the selected model's picture

}  // namespace ostil::params::controls
