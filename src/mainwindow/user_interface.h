#pragma once
// What the core asks of the person at the screen: message boxes, questions and
// file choices. The window layer answers with real dialogs; tests script answers
// and record what was shown.
#include <optional>
#include <string>
#include <vector>

namespace ostil::mainwindow {

enum class MessageIcon { None, Information, Warning, Error, Question };

class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
    virtual bool askYesNo(const std::string& text, const std::string& caption) = 0;
    // Empty when the user cancels. The filter is in the "Text|*.ext|Text|*.ext" form.
    virtual std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                        const std::string& folder) = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                        const std::string& proposedPath) = 0;
};

// Answers every question the same way and remembers what was shown (tests, batch use).
class ScriptedUserInterface : public UserInterface {
public:
    struct Shown {
        std::string text, caption;
        MessageIcon icon;
    };
    void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) override {
        messages.push_back({text, caption, icon});
    }
    bool askYesNo(const std::string& text, const std::string& caption) override {
        questions.push_back({text, caption, MessageIcon::Question});
        if (!answers.empty()) {
            bool a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return defaultAnswer;
    }
    std::optional<std::string> chooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
        return openChoice;
    }
    std::optional<std::string> chooseFileToSave(const std::string&, const std::string&, const std::string&) override {
        return saveChoice;
    }

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<bool> answers;
    bool defaultAnswer = false;
    std::optional<std::string> openChoice;
    std::optional<std::string> saveChoice;
};

}  // namespace ostil::mainwindow
