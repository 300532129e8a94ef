#pragma once
// Where the settings printout puts things on a page of a given size and resolution.
#include "print/canvas.h"
#include "print/print_units.h"

namespace ostil::print {

struct SettingsPrintGeometry {
    SettingsPrintGeometry(int width, int height, int dpiX);

    PrintUnits units;
    int width, height;       // printable area, pixels
    int lineHeight;          // 5 mm
    int titleColumn;         // section titles and the date, 14 mm
    int labelColumn;         // captions, 20 mm
    int valueColumn;         // values: the middle of the page less 2 mm (113 mm on a 210 mm page)
    int firstNumberColumn;   // phone numbers: about 78 mm and 147 mm on a 210 mm page
    int secondNumberColumn;
    int scheduleNightColumn; // the timetable's night start, 26 mm right of the value column
    Rect frame;              // 10 mm in from every edge
    int labelLimit;          // characters kept of a cut caption (55 on a 210 mm page)
    // A line at or below this starts the next page.
    int bottomLimit;
    int firstLineOfPage;     // where the page header stands, 15 mm
    int headerGap;           // below the header, 3 mm
};

}  // namespace ostil::print
