#pragma once
// The button-label printout: framed labels, two per row, in the layout the model
// needs; or, for a front panel with one button, one big label of four rows.
#include "labels/label_files.h"
#include "labels/label_geometry.h"
#include "print/canvas.h"

namespace ostil::labels {

inline const std::string kButtonLabelJobTitle = "Label Ostil";

// The whole print job, from beginDocument to endDocument. Empty texts take no place.
void PrintButtonLabels(print::Canvas& canvas, const ButtonLabelSheet& sheet, ButtonLayout layout);

}  // namespace ostil::labels
