#pragma once
// What the weekly timetable keeps between its commands: the copied weekday and
// the row label last right-clicked.
#include <array>
#include <functional>
#include <string>

namespace ostil::document {

// The timetable's state, held by the document.
struct ScheduleState {
    // Day hour, day minute, night hour, night minute of the last copied weekday.
    std::array<std::string, 4> TimeClipboard;
    bool TimeCopied = false;
    // Weekday whose row label was last right-clicked; 0 = none.
    int SelectedDay = 0;
    // Set by the window layer: the name of the control that has the keyboard focus
    // (empty when none). Unset means no control has it.
    std::function<std::string()> focusedControl;
    // Opens the help window; unset does nothing.
    std::function<void()> showHelp;
};

}  // namespace ostil::document
