/*
 * Compares two snapshots of the parameter values row by row. Each differing row becomes an entry
 * with a caption and both values as the window would show them, and the entries are then formatted
 * into a message box's text.
 */
#include "params/differing_values.h"

#include "params/parameter_catalogue.h"
#include "params/shown_value.h"

namespace ostil::params {
namespace {

// At most this many differing settings are listed in the box; the rest are counted.
constexpr std::size_t kListedDifferences = 20;

}  // namespace

std::string bareCaption(std::string caption) {
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':')) caption.pop_back();
    const std::size_t first = caption.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : caption.substr(first);
}

std::vector<DifferingValue> differingValues(const ParameterAccess& window, const ValueSnapshot& written,
                                            const ValueSnapshot& read, const RowFilter& compared,
                                            const RowCaption& caption) {
    auto listed = [&](const ValueSnapshot& values, const Parameter& p) {
        const std::string v = shownValue(window, values, p);
        // The password row shows both of its values masked.
        return p.key == kPasswordKey ? maskedValue(v) : v;
    };
    std::vector<DifferingValue> out;
    for (const Parameter* p : written.differingRows(read)) {
        // An empty filter lets every differing row through.
        if (compared && !compared(*p)) continue;
        out.push_back({p->key, caption ? caption(*p) : bareCaption(window.captionOf(*p)), listed(written, *p),
                       listed(read, *p)});
    }
    return out;
}

std::string differencesText(const std::string& heading, const std::vector<DifferingValue>& differing) {
    std::string text = heading + "\n";
    for (std::size_t i = 0; i < differing.size() && i < kListedDifferences; ++i) {
        const DifferingValue& v = differing[i];
        text += "\n" + v.caption + ": " + v.written + " -> " + v.read;
    }
    // With 25 differences, 20 lines are listed, followed by "... (+5)".
    if (differing.size() > kListedDifferences)
        text += "\n... (+" + std::to_string(differing.size() - kListedDifferences) + ")";
    return text;
}

}  // namespace ostil::params
