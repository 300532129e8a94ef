/*
 * Shows the core's messages, yes/no questions and file choices as modal Qt dialogs owned by the
 * running modal window or the parent widget. Texts arrive as UTF-8 and are converted by q. Every
 * message box is widened by a spacer to fit its caption. Filters given as "Name|patterns" pairs
 * are rewritten into Qt's filter form.
 */
#include "gui/qt_user_interface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>

namespace ostil::gui {
namespace {
// The explicit length converts the whole string, including any zero bytes inside it.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QMessageBox::Icon qtIcon(form::MessageIcon icon) {
    switch (icon) {
    case form::MessageIcon::Information: return QMessageBox::Information;
    case form::MessageIcon::Warning: return QMessageBox::Warning;
    case form::MessageIcon::Error: return QMessageBox::Critical;
    case form::MessageIcon::Question: return QMessageBox::Question;
    case form::MessageIcon::None: break;
    }
    // None and any unlisted value end here, giving no icon.
    return QMessageBox::NoIcon;
}

// Room in a title bar besides its caption: the window icon and three buttons.
constexpr int kTitleBarExtras = 120;

// A box at least as wide as its caption: a short question ("Replace file ?") would
// otherwise cut its title ("File is exists") down to a few letters.
void fitCaption(QMessageBox& box) {
    // QMessageBox lays itself out in a grid; a box with any other layout is left as it is.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // The spacer sits in a new last row across all columns, so it sets the least width to
    // captionRoom. Its height of 0 adds no height.
    grid->addItem(new QSpacerItem(QtUserInterface::captionRoom(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

int QtUserInterface::captionRoom(const QString& caption) {
    // A caption 90 pixels wide in the application font needs 90 + 120 = 210 pixels.
    return QFontMetrics(QApplication::font()).horizontalAdvance(caption) + kTitleBarExtras;
}

QWidget* QtUserInterface::owner() const {
    // parent_ is a QPointer, so a parent that has been destroyed gives null, and the dialog then
    // has no owner.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent_;
}

void QtUserInterface::showMessage(const std::string& text, const std::string& caption, form::MessageIcon icon) {
    QMessageBox box(qtIcon(icon), q(caption), q(text), QMessageBox::Ok, owner());
    // Messages quote file contents and names: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    fitCaption(box);
    box.exec();
}

form::Answer QtUserInterface::ask(const form::Question& question) {
    using form::Answer;
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    // Cancel is a third button only on request; otherwise the question is strictly yes or no.
    if (question.offerCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(qtIcon(question.icon), q(question.caption), q(question.text), buttons, owner());
    box.setTextFormat(Qt::PlainText);
    fitCaption(box);
    box.setDefaultButton(question.defaultButton == Answer::Yes  ? QMessageBox::Yes
                         : question.defaultButton == Answer::No ? QMessageBox::No
                                                                : QMessageBox::Cancel);
    // Escape and the close box give Cancel when it is offered, else No.
    box.setEscapeButton(question.offerCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result of exec, such as the box closed some other way, counts as Cancel if
    // offered, else No.
    default: return question.offerCancel ? Answer::Cancel : Answer::No;
    }
}

QString QtUserInterface::qtFilter(const std::string& filter) {
    // "Text|*.txt;*.log|All|*" splits into four parts, read as name and pattern pairs.
    QStringList parts = q(filter).split('|');
    QStringList out;
    // A trailing name with no patterns after it is dropped, because i + 1 must still be a valid
    // index.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt separates patterns with spaces, so the example gives "Text (*.txt *.log);;All (*)".
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

std::optional<std::string> QtUserInterface::chooseFileToOpen(const std::string& title, const std::string& filter,
                                                             const std::string& folder) {
    QString path = QFileDialog::getOpenFileName(owner(), q(title), q(folder), qtFilter(filter));
    // A cancelled dialog returns an empty path, reported as no choice.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::chooseFileToSave(const std::string& title, const std::string& filter,
                                                             const std::string& proposedPath) {
    // Replacing an existing file is asked by the core, in the program's own words.
    QString path = QFileDialog::getSaveFileName(owner(), q(title), q(proposedPath), qtFilter(filter), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    // Cancelling gives an empty path, which becomes no choice.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace ostil::gui
