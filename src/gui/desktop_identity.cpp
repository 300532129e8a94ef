/*
 * Names the desktop entry the windows belong to, and builds the window icon from one resource PNG
 * for each of seven sizes.
 */
#include "gui/desktop_identity.h"

#include <QApplication>
#include <QIcon>

namespace ostil::gui {

void useDesktopIdentity(const char* desktopName) {
    const QString name = QString::fromLatin1(desktopName);
    QGuiApplication::setDesktopFileName(name);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

}  // namespace ostil::gui
