#include "gui/qt_picture_files.h"

#include <QFileInfo>
#include <QImageReader>

namespace ostil::gui {

std::optional<print::PictureSize> QtPictureFiles::sizeOf(const std::string& path) const {
    // Only regular files of a sane size: a name in a label file may point at a FIFO
    // or a device, which would block the reader or feed it without end.
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile() || info.size() > kLargestPictureFile) return std::nullopt;
    QImageReader reader(info.filePath());
    if (!reader.canRead()) return std::nullopt;
    QSize size = reader.size();
    if (!size.isValid()) size = reader.read().size();  // formats that tell their size only when read
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return print::PictureSize{size.width(), size.height()};
}

}  // namespace ostil::gui
