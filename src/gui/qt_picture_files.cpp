#include "gui/qt_picture_files.h"

#include <QImageReader>

namespace ostil::gui {

std::optional<print::PictureSize> QtPictureFiles::sizeOf(const std::string& path) const {
    QImageReader reader(QString::fromStdString(path));
    if (!reader.canRead()) return std::nullopt;
    QSize size = reader.size();
    if (!size.isValid()) size = reader.read().size();  // formats that tell their size only when read
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return print::PictureSize{size.width(), size.height()};
}

}  // namespace ostil::gui
