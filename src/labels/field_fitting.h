#pragma once
// Texts from a label file put into the label window's fields: a field shows, prints
// and saves the same text, so a text longer than its field takes is shortened to it
// when the file is opened, and the window says which fields were shortened.
#include "labels/label_window_host.h"

#include <string>
#include <vector>

namespace ostil::labels {

// The first `maxCharacters` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, int maxCharacters);

// Collects the fields (by number) whose texts were shortened and tells the user once.
class FieldFitting {
public:
    explicit FieldFitting(int maxCharacters) : max_(maxCharacters) {}
    // The text as its field `number` takes it.
    std::string fit(int number, const std::string& text);
    // Says which fields were shortened, when any were.
    void report(LabelWindowHost& host) const;

private:
    int max_;
    std::vector<int> shortened_;
};

}  // namespace ostil::labels
