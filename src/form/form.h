#pragma once
// A Form is one window's registry of controls by name, in creation order.
// It is also the single entry point of user input, where the entry rules run.
#include "form/controls.h"
#include "form/entry_gate.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostil::form {

class Form : public ControlOwner {
public:
    explicit Form(std::string name);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    // The window's own caption.
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& v);
    // The view's hook for window-caption changes.
    std::function<void(const std::string&)> onCaptionChanged;
    // The window's background colour as 0xRRGGBB, which the controls without a colour
    // of their own show too; -1 keeps the view's default.
    int color() const { return color_; }
    void setColor(int rgb);
    // The view's hook for background-colour changes.
    std::function<void(int)> onColorChanged;

    // Creating controls. Names are unique within the form.
    template <class T, class... Args>
    T& add(const std::string& name, const std::string& parent, Args&&... args) {
        auto control = std::make_unique<T>(*this, name, parent, std::forward<Args>(args)...);
        T& ref = *control;
        insert(std::move(control));
        return ref;
    }

    Control* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // Throws std::out_of_range when missing, std::logic_error when of another kind.
    template <class T>
    T& get(const std::string& name) const {
        Control* c = find(name);
        if (!c) throw std::out_of_range("no control named " + name + " in " + name_);
        T* t = dynamic_cast<T*>(c);
        if (!t) throw std::logic_error(name + " is a " + kindName(c->kind()));
        return *t;
    }
    Edit& edit(const std::string& n) const { return get<Edit>(n); }
    Memo& memo(const std::string& n) const { return get<Memo>(n); }
    CheckBox& checkBox(const std::string& n) const { return get<CheckBox>(n); }
    RadioButton& radio(const std::string& n) const { return get<RadioButton>(n); }
    ComboBox& combo(const std::string& n) const { return get<ComboBox>(n); }
    Label& label(const std::string& n) const { return get<Label>(n); }
    MenuItem& menuItem(const std::string& n) const { return get<MenuItem>(n); }
    Image& image(const std::string& n) const { return get<Image>(n); }
    StatusPanel& panel(const std::string& n) const { return get<StatusPanel>(n); }
    ProgressBar& progressBar(const std::string& n) const { return get<ProgressBar>(n); }
    PageControl& pageControl(const std::string& n) const { return get<PageControl>(n); }
    TreeItem& treeItem(const std::string& n) const { return get<TreeItem>(n); }

    const std::vector<Control*>& controls() const { return order_; }
    std::vector<Control*> children(const std::string& parent) const;
    std::vector<RadioButton*> radioGroup(const std::string& group) const override;
    // Index of the checked button in its group (in creation order), -1 if none.
    int checkedIndex(const std::string& group) const;
    void checkIndex(const std::string& group, int index);

    // ---- User entry -------------------------------------------------------------
    // A key filter sees each typed character and returns it, another one, or 0 to
    // discard it. Control keys arrive too (8 = backspace).
    using KeyFilter = std::function<char32_t(Control&, char32_t key)>;
    // An exit rule runs when the user leaves a field; returning true keeps the focus there.
    using ExitRule = std::function<bool(Control&)>;
    // A click rule runs after a user click has changed the control.
    using ClickRule = std::function<void(Control&)>;
    using ChangeRule = std::function<void(Control&)>;

    void setKeyFilter(const std::string& name, KeyFilter f) { keyFilters_[name] = std::move(f); }
    void setExitRule(const std::string& name, ExitRule r) { exitRules_[name] = std::move(r); }
    void setClickRule(const std::string& name, ClickRule r) { clickRules_[name] = std::move(r); }
    // Runs when the user changes a combo box's selection or an edit's text.
    void setChangeRule(const std::string& name, ChangeRule r) { changeRules_[name] = std::move(r); }
    // How the field takes text that comes in whole (entry_gate.h); without one, Filter.
    void setPasteRule(const std::string& name, PasteRule r) { pasteRules_[name] = std::move(r); }

    // selectedChars: how many characters of an edit's text are selected; a typed
    // character replaces them, so the length limit counts the text without them.
    // commandModifier: Alt, Ctrl or Meta was held; such a key never types a character.
    char32_t userKeyPress(const std::string& name, char32_t key, int selectedChars = 0, bool commandModifier = false);
    // The user has changed an edit's text or an editable list's text, whichever way
    // (typing, pasting, dropping, an input method): the entry gate lets in only what
    // the field's key filter and length take. An editable list takes only blank or
    // the beginning of one of its items. When the field ends up with another text
    // than the one proposed, the view is told to show the field's own again.
    void userEdited(const std::string& name, const std::string& text);
    // What the entry gate makes of `text` entered whole into the field when it is
    // empty (a value from outside, such as a cell of a table), changing nothing.
    GateOutcome entryInto(const std::string& name, const std::string& text) const;
    // The user leaves a field; true means the focus stays in it.
    bool userExit(const std::string& name);
    // A click: a radio button is checked, a check box toggled, a menu item or button run.
    void userClick(const std::string& name);
    // Runs a control's click rule for a program write that counts as a click (loading
    // a file sets radio buttons and check boxes this way): no toggling, no enabled check.
    void runClickRule(const std::string& name);
    // The user picks an item of a combo box.
    void userSelect(const std::string& name, int index);
    // While locked (a transfer runs), no user entry changes a value: typing, edits,
    // picks and clicks on check boxes and radio buttons are refused; menu items and
    // buttons still run. Edits are told (Change::ReadOnly) so that views show it.
    void setEntryLocked(bool locked);
    bool entryLocked() const { return entryLocked_; }
    // Asks the view to put the keyboard focus into this control.
    void requestFocus(const std::string& name);
    // Runs after the user has changed a value: typed or pasted text, a picked item,
    // a toggled check box or a checked radio button.
    std::function<void(Control&)> onUserChange;

    // ---- Views ------------------------------------------------------------------
    using Observer = std::function<void(Control&, Change)>;
    int subscribe(Observer o);
    void unsubscribe(int id);
    void notify(Control& c, Change change) override;
    // While held, notifications are collected per control and delivered once at the end.
    class Batch {
    public:
        explicit Batch(Form& f);
        ~Batch();
    private:
        Form& f_;
    };

private:
    void insert(std::unique_ptr<Control> control);

    std::string name_;
    std::string caption_;
    int color_ = -1;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    std::map<std::string, Control*> byName_;
    std::map<std::string, KeyFilter> keyFilters_;
    std::map<std::string, ExitRule> exitRules_;
    std::map<std::string, ClickRule> clickRules_;
    std::map<std::string, ChangeRule> changeRules_;
    std::map<std::string, PasteRule> pasteRules_;
    bool entryLocked_ = false;
    std::map<int, Observer> observers_;
    int nextObserver_ = 1;
    int batchDepth_ = 0;
    std::vector<std::pair<Control*, Change>> pending_;
};

}  // namespace ostil::form
