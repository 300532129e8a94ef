#pragma once
// Millimetres on a printer: every position of a printout is computed from the
// printer's resolution, so that a layout looks the same on any printer.
namespace ostil::print {

struct PrintUnits {
    // Printer pixels per millimetre, from the horizontal pixels per inch (the
    // horizontal resolution serves both directions).
    explicit PrintUnits(int dpiX) : perMm(dpiX * 10.0 / 254.0) {}
    // n millimetres in pixels, cut to a whole number.
    int mm(double n) const { return static_cast<int>(n * perMm); }
    // A pixel count in millimetres, not cut.
    double inMm(int pixels) const { return pixels / perMm; }

    double perMm;
};

}  // namespace ostil::print
