#pragma once
// What the core asks of the person at the screen: message boxes, questions and
// file choices. The window layer answers with real dialogs; tests script answers
// and record what was shown.
#include <optional>
#include <string>
#include <vector>

namespace ostil::mainwindow {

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

// Answers every question the same way and remembers what was shown (tests, batch use).
class ScriptedUserInterface : public UserInterface {
public:
    struct Shown {
        std::string text, caption;
        MessageIcon icon;
        Answer defaultButton = Answer::Yes;
    };
    void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) override {
        messages.push_back({text, caption, icon});
    }
    Answer ask(const Question& q) override {
        questions.push_back({q.text, q.caption, q.icon, q.defaultButton});
        if (!answers.empty()) {
            Answer a = answers.front();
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
    std::vector<Answer> answers;
    Answer defaultAnswer = Answer::No;
    std::optional<std::string> openChoice;
    std::optional<std::string> saveChoice;
};

}  // namespace ostil::mainwindow
