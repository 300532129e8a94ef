#pragma once
// What the core asks of the person at the screen: message boxes, questions and
// file choices. The window layer answers with real dialogs; tests script answers
// and record what was shown (tests/support/scripted_user_interface.h).
#include <optional>
#include <string>

namespace ostil::form {

enum class MessageIcon { None, Information, Warning, Error, Question };

enum class Answer { Yes, No, Cancel };

// A question with Yes and No buttons (and Cancel when offered). The default button
// is the one Enter presses.
struct Question {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    Answer defaultButton = Answer::Yes;
    bool offerCancel = false;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
    // Closing the box without a button counts as Cancel when offered, else as No.
    virtual Answer ask(const Question& question) = 0;
    bool askYesNo(const Question& question) { return ask(question) == Answer::Yes; }
    // Empty when the user cancels. The filter is in the "Text|*.ext|Text|*.ext" form.
    virtual std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                        const std::string& folder) = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                        const std::string& proposedPath) = 0;
};

}  // namespace ostil::form
