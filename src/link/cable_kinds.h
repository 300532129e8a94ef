#pragma once
// The two cable kinds of the door phone: what detection looks for, which serial
// number opens it, and what the status bar shows once it is open.
namespace ostil::link {

struct CableKind {
    const char* description;   // exact, case-sensitive description seen in detection
    const char* serialNumber;  // serial-number string used to open it
    const char* linkText;      // status-bar text after opening
};

inline constexpr CableKind kZemiCable{"ID-Interface", "XONiv", "OK-Ostil-S"};
inline constexpr CableKind kVrdkCable{"VRDK", "TJQE-PDN", "OK-Ostil"};
inline constexpr const char* kNoLinkText = "------------";
inline constexpr int kLinkBaudRate = 9600;

}  // namespace ostil::link
