#pragma once
// Choosing a label file to open or to save, as both label windows do it: the
// dialogs, the name checks and the question before a file is replaced.
#include "labels/label_window_host.h"

#include <optional>
#include <string>

namespace ostil::labels {

// What Open says when no file was chosen (cancelled, or a name too short): the
// button-label window says so, the four-panel window says nothing.
enum class NoFileChosen { Say, SayNothing };

// Open: the chosen name, or empty after a message (no file chosen as `noFile` tells,
// wrong extension, a file that cannot be read: missing, no ordinary file, far too
// large). `labelFileName` becomes the choice, cleared again for a wrong extension.
std::optional<std::string> chooseLabelFileToOpen(LabelWindowHost& host, const std::string& extension,
                                                 std::string& labelFileName,
                                                 NoFileChosen noFile = NoFileChosen::Say);
// The same checks and messages for a file named without the dialog (a start or a
// second start with the file); `labelFileName` becomes `path`. True when it may be read.
bool acceptLabelFileToOpen(LabelWindowHost& host, const std::string& extension, const std::string& path,
                           std::string& labelFileName, NoFileChosen noFile = NoFileChosen::Say);
// Save: the chosen name with the extension added when it does not end in it, after asking
// before an existing file is replaced; empty when cancelled or too short.
std::optional<std::string> chooseLabelFileToSave(LabelWindowHost& host, const std::string& extension);
// Tells the user that a label file could not be written, and why.
void reportWriteFailure(LabelWindowHost& host, const std::string& path, const std::string& reason);

}  // namespace ostil::labels
