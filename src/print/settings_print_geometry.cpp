/*
 * Derives every position of the settings printout from the printable area and the horizontal
 * resolution, through pixels per millimetre.
 */
#include "print/settings_print_geometry.h"

namespace ostil::print {

SettingsPrintGeometry::SettingsPrintGeometry(int w, int h, int dpiX) : units(dpiX), width(w), height(h) {
    const double u = units.perMm;
    const double widthMm = w / u;
    const double heightMm = h / u;
    lineHeight = units.mm(5);
    titleColumn = units.mm(14);
    labelColumn = units.mm(20);
    // (width - 20 mm) / 2 + 18 mm: a 210 mm page gives 95 + 18 = 113 mm.
    valueColumn = static_cast<int>(u * ((widthMm - 20) / 2 + 18));
    const double third = u * ((widthMm - 20) / 3 + 10);
    firstNumberColumn = static_cast<int>(5 * u + third);
    secondNumberColumn = 2 * static_cast<int>(third);
    scheduleNightColumn = valueColumn + units.mm(26);
    frame = {units.mm(10), units.mm(10), static_cast<int>(u * (widthMm - 10)), static_cast<int>(u * (heightMm - 10))};
    // On a 210 mm page: 180 / 2 / 75 * 46 = 55.2, kept as 55 characters.
    labelLimit = static_cast<int>((widthMm - 30) / 2 / 75 * 46);
    // Keeps room for one more line above the 15 mm bottom margin.
    bottomLimit = h - units.mm(15) - lineHeight;
    firstLineOfPage = units.mm(15);
    headerGap = units.mm(3);
}

}  // namespace ostil::print
