#pragma once
// A user interface for tests and headless tools: scripted answers, and a record
// of every message and question shown.
#include "form/user_interface.h"

#include <optional>
#include <string>
#include <vector>

namespace ostil::form {

// Answers questions from a script (then with defaultAnswer) and remembers what was shown.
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
    std::optional<std::string> chooseFileToOpen(const std::string&, const std::string&, const std::string& folder) override {
        ++openDialogs;
        openFolder = folder;
        return openChoice;
    }
    std::optional<std::string> chooseFileToSave(const std::string&, const std::string&, const std::string&) override {
        ++saveDialogs;
        if (!saveChoices.empty()) {
            std::optional<std::string> c = saveChoices.front();
            saveChoices.erase(saveChoices.begin());
            return c;
        }
        return saveChoice;
    }

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<Answer> answers;
    Answer defaultAnswer = Answer::No;
    std::optional<std::string> openChoice;
    int openDialogs = 0;
    // Where the last open dialog started.
    std::string openFolder;
    std::optional<std::string> saveChoice;
    // Answers of the save dialog in turn, before saveChoice.
    std::vector<std::optional<std::string>> saveChoices;
    int saveDialogs = 0;
};

}  // namespace ostil::form

namespace ostil::mainwindow {
using form::ScriptedUserInterface;
}  // namespace ostil::mainwindow
