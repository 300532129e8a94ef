#pragma once
// Headless controls. Every setting and every visible text of a window lives in one
// of these; the Qt layer only shows them and forwards the user's input to the Form.
//
// Program writes (setText, setChecked, setItemIndex ...) never run entry rules.
// User entry goes through Form::userKeyPress / userEdited / userExit / userClick.
#include <cstdint>
#include <string>
#include <vector>

namespace ostil::form {

class Control;
class RadioButton;
enum class Change;

// What a control asks of the form that holds it.
class ControlOwner {
public:
    // Tells the form's views that the control changed.
    virtual void notify(Control& control, Change change) = 0;
    // The radio buttons of a group, in creation order.
    virtual std::vector<RadioButton*> radioGroup(const std::string& group) const = 0;

protected:
    ~ControlOwner() = default;
};

enum class Kind {
    Edit, Memo, CheckBox, RadioButton, ComboBox, Label, GroupBox, Image, Button,
    Menu, MenuItem, TreeItem, PageControl, Page, StatusBar, StatusPanel, ProgressBar, Panel,
};

const char* kindName(Kind kind);

// What changed, so that a view can refresh just that.
enum class Change {
    Caption, Hint, Enabled, Visible, Font, MaxLength, Text, Checked, Items, ItemIndex,
    Picture, Range, Position, ActivePage, Expanded, Width, Focus, Color, ReadOnly,
};

struct Font {
    int size = 0;            // points; 0 keeps the view's default
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string name;        // empty keeps the view's default
    bool operator==(const Font&) const = default;
};

class Control {
public:
    Control(ControlOwner& owner, std::string name, Kind kind, std::string parent);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    // The control this one sits in (a page, group box, menu, status bar ...); empty for top level.
    const std::string& parent() const { return parent_; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& v);
    const std::string& hint() const { return hint_; }
    void setHint(const std::string& v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const Font& font() const { return font_; }
    void setFont(const Font& v);
    // Maximum number of characters a user may type; 0 = no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int v);
    // Text colour as 0xRRGGBB; -1 keeps the view's default.
    int color() const { return color_; }
    void setColor(int rgb);

    // Layout hints for the view: a label names the field it stands in front of,
    // and a control may ask for a column width in characters.
    const std::string& buddy() const { return buddy_; }
    void setBuddy(std::string name) { buddy_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int v) { tag_ = v; }

protected:
    void notify(Change change);
    ControlOwner& owner() const { return *owner_; }

private:
    ControlOwner* owner_;
    std::string name_;
    Kind kind_;
    std::string parent_;
    std::string caption_;
    std::string hint_;
    bool enabled_ = true;
    bool visible_ = true;
    Font font_;
    int maxLength_ = 0;
    int color_ = -1;
    std::string buddy_;
    int tag_ = 0;
};

class Edit : public Control {
public:
    Edit(ControlOwner& f, std::string name, std::string parent, Kind kind = Kind::Edit) : Control(f, std::move(name), kind, std::move(parent)) {}
    const std::string& text() const { return text_; }
    void setText(const std::string& v);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v);

private:
    std::string text_;
    bool readOnly_ = false;
};

// A multi-line text: the text holds the lines joined by "\n".
class Memo : public Edit {
public:
    Memo(ControlOwner& f, std::string name, std::string parent) : Edit(f, std::move(name), std::move(parent), Kind::Memo) {}
    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);
};

class CheckBox : public Control {
public:
    CheckBox(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::CheckBox, std::move(parent)) {}
    bool checked() const { return checked_; }
    void setChecked(bool v);

private:
    bool checked_ = false;
};

// Radio buttons of one group exclude each other: checking one unchecks the rest.
class RadioButton : public Control {
public:
    RadioButton(ControlOwner& f, std::string name, std::string parent, std::string group)
        : Control(f, std::move(name), Kind::RadioButton, std::move(parent)), group_(std::move(group)) {}
    const std::string& group() const { return group_; }
    bool checked() const { return checked_; }
    void setChecked(bool v);

private:
    friend class Form;
    void setCheckedRaw(bool v);
    std::string group_;
    bool checked_ = false;
};

class ComboBox : public Control {
public:
    ComboBox(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::ComboBox, std::move(parent)) {}
    const std::vector<std::string>& items() const { return items_; }
    // Replacing the items keeps the text and selects nothing (item index -1).
    void setItems(std::vector<std::string> items);
    int itemIndex() const { return itemIndex_; }
    // Selects an item and shows its text; -1 or an index out of range clears the selection and the text.
    void setItemIndex(int index);
    const std::string& text() const { return text_; }
    // Sets the edit text; selects the item with exactly this text, if any, else none.
    void setText(const std::string& v);
    // Whether the user may type into the box (the others only offer their list).
    bool editable() const { return editable_; }
    void setEditable(bool v) { editable_ = v; }

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
    bool editable_ = false;
};

class Label : public Control {
public:
    Label(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::Label, std::move(parent)) {}
};

class GroupBox : public Control {
public:
    GroupBox(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::GroupBox, std::move(parent)) {}
};

// A plain container without a frame: a row of controls, or a column when vertical.
class Panel : public Control {
public:
    Panel(ControlOwner& f, std::string name, std::string parent, bool vertical = false)
        : Control(f, std::move(name), Kind::Panel, std::move(parent)), vertical_(vertical) {}
    bool vertical() const { return vertical_; }
    // A row whose children go side by side while the window has room for them and
    // continue on the next line when it has not (groups on a narrow page).
    bool flows() const { return flows_; }
    void setFlows(bool v) { flows_ = v; }
    // A row of a table: its children sit in the columns of the grid around it, lined
    // up with the table's other rows. A row with fewer children (the headings)
    // spreads them evenly over the columns of the longest row.
    bool tableRow() const { return tableRow_; }
    void setTableRow(bool v) { tableRow_ = v; }

private:
    bool vertical_;
    bool flows_ = false;
    bool tableRow_ = false;
};

class Button : public Control {
public:
    Button(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::Button, std::move(parent)) {}
};

class Image : public Control {
public:
    Image(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::Image, std::move(parent)) {}
    // Path of the picture file shown; empty shows nothing.
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& path);

private:
    std::string picture_;
};

// A menu bar or a context menu: the parent of its menu items.
class Menu : public Control {
public:
    Menu(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::Menu, std::move(parent)) {}
};

class MenuItem : public Control {
public:
    MenuItem(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::MenuItem, std::move(parent)) {}
    bool checked() const { return checked_; }
    void setChecked(bool v);

private:
    bool checked_ = false;
};

// An entry of a tree view: its level (1 = top) and the page index it shows (tag).
class TreeItem : public Control {
public:
    TreeItem(ControlOwner& f, std::string name, std::string parent, int level)
        : Control(f, std::move(name), Kind::TreeItem, std::move(parent)), level_(level) {}
    int level() const { return level_; }
    bool expanded() const { return expanded_; }
    void setExpanded(bool v);

private:
    int level_;
    bool expanded_ = true;
};

class PageControl : public Control {
public:
    PageControl(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::PageControl, std::move(parent)) {}
    // Index among the control's pages in creation order.
    int activePage() const { return activePage_; }
    void setActivePage(int index);

private:
    int activePage_ = 0;
};

class Page : public Control {
public:
    Page(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::Page, std::move(parent)) {}
};

class StatusBar : public Control {
public:
    StatusBar(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::StatusBar, std::move(parent)) {}
};

// A status-bar panel: its caption is the text shown.
class StatusPanel : public Control {
public:
    StatusPanel(ControlOwner& f, std::string name, std::string parent, int width)
        : Control(f, std::move(name), Kind::StatusPanel, std::move(parent)), width_(width) {}
    int width() const { return width_; }
    void setWidth(int w);
    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool v) { rightToLeft_ = v; }

private:
    int width_;
    bool rightToLeft_ = false;
};

class ProgressBar : public Control {
public:
    ProgressBar(ControlOwner& f, std::string name, std::string parent) : Control(f, std::move(name), Kind::ProgressBar, std::move(parent)) {}
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setRange(int min, int max);
    int position() const { return position_; }
    void setPosition(int p);

private:
    int min_ = 0, max_ = 100, position_ = 0;
};

}  // namespace ostil::form
