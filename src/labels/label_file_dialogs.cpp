/*
 * Runs the open and save dialogs for label files and checks the names they give back. Both dialogs
 * start in the documents folder beside the program and filter by the label kind's extension.
 * Opening goes through acceptLabelFileToOpen, which also serves a path named without a dialog. It
 * stores the path into the shared labelFileName first, then refuses names that are too short, have
 * the wrong extension or cannot be read. For the last two it clears the name again. Saving adds
 * the extension and asks before replacing an existing file.
 */
#include "labels/label_file_dialogs.h"

#include "platform/codepage.h"
#include "platform/host.h"
#include "platform/outside_file.h"
#include "platform/program_file.h"

#include <sys/stat.h>

namespace ostil::labels {
namespace {

// A cancelled dialog gives an empty name, which these lengths refuse as well.
constexpr size_t kShortestOpenName = 7;
// Both lengths are counted in cp1250 characters.
constexpr size_t kShortestSaveName = 8;

std::string filterName(LabelWindowHost& host) { return host.text("Message", 41, "Files with labels for Ostil"); }

bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<std::string> chooseLabelFileToOpen(LabelWindowHost& host, const std::string& extension,
                                                 std::string& labelFileName, NoFileChosen noFile) {
    // The filter is description|pattern pairs: label files first, then all files.
    const std::string filter = filterName(host) + " |*." + extension + "|" +
                               host.text("Message", 42, "All files") + "    *.*|*.*";
    const std::string chosen = host.chooseFileToOpen(host.text("Message", 40, "Open - file with labels"), filter,
                                                     documentsFolderOf(host.programFolder()))
                                   .value_or(std::string());
    if (!acceptLabelFileToOpen(host, extension, chosen, labelFileName, noFile)) return std::nullopt;
    return labelFileName;
}

bool acceptLabelFileToOpen(LabelWindowHost& host, const std::string& extension, const std::string& path,
                           std::string& labelFileName, NoFileChosen noFile) {
    // The path is stored before any check, so a name refused as too short stays in labelFileName.
    labelFileName = path;
    if (cp1250Length(labelFileName) <= kShortestOpenName) {
        if (noFile == NoFileChosen::Say) host.showMessage(host.text("Message", 21, "Nebyl vybrán žádný soubor"));
        return false;
    }
    // The file's extension is compared in upper case, so `extension` is expected in capitals.
    if (upperExtension(labelFileName) != extension) {
        host.showMessage(host.text("Message", 48, "Selected file isn't file for labels Ostil collection"));
        labelFileName.clear();
        return false;
    }
    // The file is read only to prove it can be opened within kTextFileLimit. Its contents are not
    // kept here.
    if (const OutsideFile file = readOutsideFile(labelFileName, kTextFileLimit); !file.ok()) {
        host.showMessage("The label file could not be opened:\n" + labelFileName + "\n" + file.reason);
        labelFileName.clear();
        return false;
    }
    return true;
}

std::optional<std::string> chooseLabelFileToSave(LabelWindowHost& host, const std::string& extension) {
    std::string folder = documentsFolderOf(host.programFolder());
    for (;;) {
        std::optional<std::string> chosen = host.chooseFileToSave(host.text("Message", 43, "Save - file with labels"),
                                                                  filterName(host) + "  |*." + extension, folder);
        // A cancelled dialog or a name that is too short gives no path and no message.
        if (!chosen || cp1250Length(*chosen) <= kShortestSaveName) return std::nullopt;
        const std::string path = withFileKindExtension(*chosen, extension);
        // An existing file is replaced only when the user answers Yes, which is not the default.
        if (!exists(path) ||
            host.askYesNoDefaultNo(host.text("Message", 6, "Replace file ?"), host.text("Message", 7, "File is exists")))
            return path;
        // No: the dialog comes back with the name the user gave.
        folder = path;
    }
}

void reportWriteFailure(LabelWindowHost& host, const std::string& path, const std::string& reason) {
    // The reason is shown in parentheses between the path and the advice.
    host.showMessage("The label file could not be written:\n" + path + "\n(" + reason +
                     ")\nThe labels are still in the window; save them again under another name or elsewhere.");
}

}  // namespace ostil::labels
