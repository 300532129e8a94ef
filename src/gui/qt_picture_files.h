#pragma once
// Picture sizes as Qt reads them: BMP, PNG, JPEG and every other format Qt knows.
#include "print/picture_files.h"

#include <QtGlobal>

namespace ostil::gui {

class QtPictureFiles : public print::PictureFiles {
public:
    // Larger files are not read (a label's picture has at most 220 x 80 pixels).
    static constexpr qint64 kLargestPictureFile = 64 * 1024 * 1024;
    std::optional<print::PictureSize> sizeOf(const std::string& path) const override;
};

}  // namespace ostil::gui
