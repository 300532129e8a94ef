#pragma once
// The frame of the door-phone program's main window: header, page tree, the 26
// pages, main menu, context menus and status bar, with the form's own captions.
// The parameters on the pages are added separately.
#include "form/form.h"

#include <string>
#include <vector>

namespace ostil::document {

struct TreeEntry {
    const char* caption;
    int level;
    const char* page;  // TabSheetN
};

// The page tree in order; entry i is the control "TreeItem<i>".
const std::vector<TreeEntry>& pageTree();
std::string treeItemName(int index);
// Page index (0-based position in PageControl1) of a TabSheet name, -1 if none.
int pageIndexOf(const std::string& tabSheet);

// The Language menu entries in menu order.
const std::vector<std::string>& languageMenuEntries();
// The link commands, enabled and disabled together.
const std::vector<std::string>& linkCommands();

constexpr int kPageCount = 26;
constexpr int kMinWidth = 620;
constexpr int kMinHeight = 461;

void buildMainWindowFrame(form::Form& form);

}  // namespace ostil::document
