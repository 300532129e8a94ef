#pragma once
// What a read-back after a write shows, for any device's window: the settings whose
// value read back differs from the value written, each with its caption and both
// values as the window shows them (the password masked), and the box that lists them.
#include "params/parameter_access.h"
#include "params/value_snapshot.h"

#include <functional>
#include <string>
#include <vector>

namespace ostil::params {

struct DifferingValue {
    std::string key;
    std::string caption;  // without its colon
    std::string written;
    std::string read;
};

// Which rows a write sent (and so which are compared), and how a row is named.
using RowFilter = std::function<bool(const Parameter&)>;
using RowCaption = std::function<std::string(const Parameter&)>;

// In row order. Without a caption function a row is named by its caption in the window.
std::vector<DifferingValue> differingValues(const ParameterAccess& window, const ValueSnapshot& written,
                                            const ValueSnapshot& read, const RowFilter& compared = {},
                                            const RowCaption& caption = {});

// A caption without the blanks around it and its closing colon ("Ring time :" -> "Ring time").
std::string bareCaption(std::string caption);

// The text of the box: the heading, then "caption: written -> read" per setting; a
// long list is cut and the rest counted, so that the box fits on the screen.
std::string differencesText(const std::string& heading, const std::vector<DifferingValue>& differing);

}  // namespace ostil::params
