/*
 * Implements the headless controls' setters: each stores the new value and reports what kind of
 * change it was to the owning form, skipping the report when nothing changed. Radio buttons ask
 * the owner for their group to uncheck the rest, the combo box keeps its item index and text
 * consistent, the progress bar clamps its position into its range, and the memo converts between
 * its text and lines.
 */
#include "form/controls.h"

namespace ostil::form {

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Edit: return "Edit";
    case Kind::Memo: return "Memo";
    case Kind::CheckBox: return "CheckBox";
    case Kind::RadioButton: return "RadioButton";
    case Kind::ComboBox: return "ComboBox";
    case Kind::Label: return "Label";
    case Kind::GroupBox: return "GroupBox";
    case Kind::Image: return "Image";
    case Kind::Button: return "Button";
    case Kind::Menu: return "Menu";
    case Kind::MenuItem: return "MenuItem";
    case Kind::TreeItem: return "TreeItem";
    case Kind::PageControl: return "PageControl";
    case Kind::Page: return "Page";
    case Kind::StatusBar: return "StatusBar";
    case Kind::StatusPanel: return "StatusPanel";
    case Kind::ProgressBar: return "ProgressBar";
    case Kind::Panel: return "Panel";
    }
    // Reached only for a value outside the enumerators, since every Kind has a case.
    return "Control";
}

Control::Control(ControlOwner& owner, std::string name, Kind kind, std::string parent)
    : owner_(&owner), name_(std::move(name)), kind_(kind), parent_(std::move(parent)) {}

void Control::notify(Change change) { owner_->notify(*this, change); }

// The early return on an equal value keeps views from hearing of non-changes; it needs operator==
// on the member's type, which Font gets by default.
#define OSTIL_SETTER(member, change) \
    if (member == v) return;         \
    member = v;                      \
    notify(change)

void Control::setCaption(const std::string& v) { OSTIL_SETTER(caption_, Change::Caption); }
void Control::setHint(const std::string& v) { OSTIL_SETTER(hint_, Change::Hint); }
void Control::setEnabled(bool v) { OSTIL_SETTER(enabled_, Change::Enabled); }
void Control::setVisible(bool v) { OSTIL_SETTER(visible_, Change::Visible); }
void Control::setFont(const Font& v) { OSTIL_SETTER(font_, Change::Font); }
void Control::setMaxLength(int v) { OSTIL_SETTER(maxLength_, Change::MaxLength); }
void Control::setColor(int v) { OSTIL_SETTER(color_, Change::Color); }

void Edit::setText(const std::string& v) { OSTIL_SETTER(text_, Change::Text); }
void Edit::setReadOnly(bool v) { OSTIL_SETTER(readOnly_, Change::ReadOnly); }

std::vector<std::string> Memo::lines() const {
    std::vector<std::string> out;
    const std::string& t = text();
    // An empty text gives no lines, but "a" followed by a newline gives two: "a" and an empty one.
    if (t.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t nl = t.find('\n', start);
        out.push_back(t.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void Memo::setLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += '\n';
        joined += lines[i];
    }
    // Goes through setText, so an unchanged joined text sends no notification; an empty list and a
    // list of one empty line both give the empty text.
    setText(joined);
}

void CheckBox::setChecked(bool v) { OSTIL_SETTER(checked_, Change::Checked); }

void RadioButton::setCheckedRaw(bool v) { OSTIL_SETTER(checked_, Change::Checked); }

void RadioButton::setChecked(bool v) {
    if (v) {
        // Others are unchecked through the raw setter, so each notifies its own change without
        // re-entering group handling; unchecking touches only this button.
        for (RadioButton* other : owner().radioGroup(group_))
            if (other != this) other->setCheckedRaw(false);
    }
    setCheckedRaw(v);
}

void ComboBox::setItems(std::vector<std::string> items) {
    // Always notifies, even for identical items.
    items_ = std::move(items);
    itemIndex_ = -1;
    notify(Change::Items);
}

void ComboBox::setItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        index = -1;
    }
    std::string newText = index >= 0 ? items_[static_cast<size_t>(index)] : std::string();
    // Reselecting the same index still notifies when the text had been edited away from the item's
    // text, and restores it.
    if (index == itemIndex_ && newText == text_) return;
    itemIndex_ = index;
    text_ = std::move(newText);
    notify(Change::ItemIndex);
}

void ComboBox::setText(const std::string& v) {
    int found = -1;
    // With repeated items the first match wins; a text matching no item leaves index -1.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == v) { found = static_cast<int>(i); break; }
    if (v == text_ && found == itemIndex_) return;
    text_ = v;
    itemIndex_ = found;
    notify(Change::Text);
}

void Image::setPicture(const std::string& v) { OSTIL_SETTER(picture_, Change::Picture); }
void MenuItem::setChecked(bool v) { OSTIL_SETTER(checked_, Change::Checked); }
void TreeItem::setExpanded(bool v) { OSTIL_SETTER(expanded_, Change::Expanded); }
void PageControl::setActivePage(int v) { OSTIL_SETTER(activePage_, Change::ActivePage); }
void StatusPanel::setWidth(int v) { OSTIL_SETTER(width_, Change::Width); }

void ProgressBar::setRange(int min, int max) {
    if (min == min_ && max == max_) return;
    min_ = min;
    max_ = max;
    // The position is clamped without its own Position notification; with min above max the second
    // clamp wins, so min 10, max 5 leaves position 5.
    if (position_ < min_) position_ = min_;
    if (position_ > max_) position_ = max_;
    notify(Change::Range);
}

void ProgressBar::setPosition(int v) {
    if (v < min_) v = min_;
    if (v > max_) v = max_;
    OSTIL_SETTER(position_, Change::Position);
}

#undef OSTIL_SETTER

}  // namespace ostil::form
