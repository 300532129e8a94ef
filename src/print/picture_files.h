#pragma once
// Reading the size of a picture file (BMP and the other formats the window layer
// reads). The core decides with it whether a picture fits a label and how large it
// prints; the window layer answers, tests answer from a table.
#include <optional>
#include <string>

namespace ostil::print {

struct PictureSize {
    int width = 0;   // pixels
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    // The picture's size in pixels; empty when the file is missing or not a picture.
    virtual std::optional<PictureSize> sizeOf(const std::string& path) const = 0;
};

}  // namespace ostil::print
