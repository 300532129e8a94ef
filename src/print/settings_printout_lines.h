#pragma once
// The lines of the settings printout in printing order, as data: which parameter
// each row prints and how. Captions, values and section titles are read from the
// main window's controls when printing; the parameter catalogue says which
// controls those are.
#include <string>
#include <vector>

namespace ostil::print {

enum class LineKind {
    SectionTitle,    // the text of page-tree entry `index`, at the title column
    Parameter,       // caption and value of parameter `key`
    Heading,         // the caption of the group box holding parameter `key`, bold, alone on its line
    ImpulseHeading,  // external codes: the day mode's group caption, and as value the caption of the
                     // impulse group holding parameter `key`
    Status,          // the door phone's status: firmware, reset count, day or night mode
    ScheduleHeads,   // the timetable's column heads
    ScheduleDay,     // the timetable row of weekday `index` (1 = Sunday)
    ButtonPage,      // button page `index` (0-9): its title with the number column heads, then its buttons
};

struct PrintLine {
    LineKind kind;
    int index = 0;
    std::string key;
    bool cut = false;     // the caption is cut to the label width limit
    bool bold = false;    // the caption is bold
    bool masked = false;  // the value prints as one "*" per character
};

const std::vector<PrintLine>& settingsPrintoutLines();

}  // namespace ostil::print
