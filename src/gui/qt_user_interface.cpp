#include "gui/qt_user_interface.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace ostil::gui {
namespace {
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

void QtUserInterface::showMessage(const std::string& text, const std::string& caption, mainwindow::MessageIcon icon) {
    QMessageBox::Icon qi = QMessageBox::NoIcon;
    switch (icon) {
    case mainwindow::MessageIcon::Information: qi = QMessageBox::Information; break;
    case mainwindow::MessageIcon::Warning: qi = QMessageBox::Warning; break;
    case mainwindow::MessageIcon::Error: qi = QMessageBox::Critical; break;
    case mainwindow::MessageIcon::Question: qi = QMessageBox::Question; break;
    case mainwindow::MessageIcon::None: break;
    }
    QMessageBox box(qi, q(caption), q(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtUserInterface::askYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, q(caption), q(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString QtUserInterface::qtFilter(const std::string& filter) {
    QStringList parts = q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

std::optional<std::string> QtUserInterface::chooseFileToOpen(const std::string& title, const std::string& filter,
                                                             const std::string& folder) {
    QString path = QFileDialog::getOpenFileName(parent_, q(title), q(folder), qtFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::chooseFileToSave(const std::string& title, const std::string& filter,
                                                             const std::string& proposedPath) {
    // Replacing an existing file is asked by the core, in the program's own words.
    QString path = QFileDialog::getSaveFileName(parent_, q(title), q(proposedPath), qtFilter(filter), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace ostil::gui
