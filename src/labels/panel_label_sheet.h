#pragma once
// The four-panel label printout: four framed 62 mm labels, two per row, each with
// up to six rows of text or, in the two larger sizes, a picture above its last rows.
#include "labels/label_files.h"
#include "print/canvas.h"
#include "print/picture_files.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ostil::labels {

inline const std::string kPanelLabelJobTitle = "Label Ostil DoorPhone";

// The pictures a sheet prints, each with its size in pixels; a label without one
// (none named, or its file could not be read) has none.
struct PanelPictures {
    std::array<std::optional<print::PictureSize>, kPanelCount> sizes;
    // Named pictures whose files could not be read.
    std::vector<std::string> missing;
};

// Whether a label names a picture: its path has 4 or more characters.
bool namesPicture(const std::string& path);
// Looks up the size of every picture the sheet's size can print.
PanelPictures findPictures(const PanelLabelSheet& sheet, const print::PictureFiles& files);

// The whole print job, from beginDocument to endDocument. Labels with nothing to
// print take no place.
void PrintPanelLabels(print::Canvas& canvas, const PanelLabelSheet& sheet, const PanelPictures& pictures);

// The size of a picture on paper in whole millimetres: five printer pixels for each
// of its pixels.
print::PictureSize printedPictureMm(const print::PictureSize& pixels, int dpi);

}  // namespace ostil::labels
