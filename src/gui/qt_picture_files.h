#pragma once
// Picture sizes as Qt reads them: BMP, PNG, JPEG and every other format Qt knows.
#include "print/picture_files.h"

namespace ostil::gui {

class QtPictureFiles : public print::PictureFiles {
public:
    std::optional<print::PictureSize> sizeOf(const std::string& path) const override;
};

}  // namespace ostil::gui
