#pragma once
// Message boxes, questions and file dialogs for the core, with Qt dialogs.
#include "form/user_interface.h"

#include <QPointer>
#include <QWidget>

namespace ostil::gui {

class QtUserInterface : public form::UserInterface {
public:
    void setParentWidget(QWidget* w) { parent_ = w; }
    void showMessage(const std::string& text, const std::string& caption, form::MessageIcon icon) override;
    form::Answer ask(const form::Question& question) override;
    std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                const std::string& folder) override;
    std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                const std::string& proposedPath) override;

    // "Text|*.ext|Text|*.ext" to Qt's "Text (*.ext);;Text (*.ext)".
    static QString qtFilter(const std::string& filter);
    // The least width of a box whose title bar shows `caption` whole.
    static int captionRoom(const QString& caption);

private:
    // The window a box or dialog belongs to: the modal window running now (so that a
    // window kept on top cannot hide it), else the parent widget.
    QWidget* owner() const;

    QPointer<QWidget> parent_;
};

}  // namespace ostil::gui
