/*
 * Owns a window's controls in creation order, finds them by name, and is where user input enters.
 * The view calls userKeyPress, userEdited, userClick, userSelect and userExit. These check the
 * enabled state and the entry lock, run the per-name key filter, paste, change, click or exit
 * rule, and then onUserChange. notify reaches every observer, except that while a Batch is held it
 * queues each change for later delivery, once per control and change.
 */
#include "form/form.h"

#include "platform/codepage.h"

#include <algorithm>

namespace ostil::form {

Form::Form(std::string name) : name_(std::move(name)) {}

void Form::setCaption(const std::string& v) {
    if (caption_ == v) return;
    caption_ = v;
    if (onCaptionChanged) onCaptionChanged(caption_);
}

void Form::setColor(int rgb) {
    if (color_ == rgb) return;
    color_ = rgb;
    if (onColorChanged) onColorChanged(color_);
}

void Form::insert(std::unique_ptr<Control> control) {
    const std::string& n = control->name();
    // A duplicate name throws before anything is stored, so the form stays unchanged.
    if (byName_.count(n)) throw std::logic_error("control " + n + " exists twice in " + name_);
    byName_[n] = control.get();
    order_.push_back(control.get());
    // Moved last because control is empty afterwards. owned_ keeps alive the controls that order_
    // and byName_ point to.
    owned_.push_back(std::move(control));
}

Control* Form::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<Control*> Form::children(const std::string& parent) const {
    std::vector<Control*> out;
    for (Control* c : order_)
        if (c->parent() == parent) out.push_back(c);
    return out;
}

std::vector<RadioButton*> Form::radioGroup(const std::string& group) const {
    std::vector<RadioButton*> out;
    for (Control* c : order_)
        if (c->kind() == Kind::RadioButton) {
            auto* r = static_cast<RadioButton*>(c);
            if (r->group() == group) out.push_back(r);
        }
    return out;
}

int Form::checkedIndex(const std::string& group) const {
    auto buttons = radioGroup(group);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->checked()) return static_cast<int>(i);
    return -1;
}

void Form::checkIndex(const std::string& group, int index) {
    auto buttons = radioGroup(group);
    // An index outside the group, including -1, changes nothing.
    if (index >= 0 && index < static_cast<int>(buttons.size())) buttons[static_cast<size_t>(index)]->setChecked(true);
}

namespace {

// The controls that hold a value the user can change.
bool holdsValue(const Control& c) {
    switch (c.kind()) {
    case Kind::Edit:
    case Kind::ComboBox:
    case Kind::CheckBox:
    case Kind::RadioButton: return true;
    default: return false;
    }
}

bool beginsAnItem(const ComboBox& box, const std::string& text) {
    // Blank is always allowed. Otherwise some item must start with the text: with items "North"
    // and "South", "No" passes and "Nx" does not.
    if (text.empty()) return true;
    return std::any_of(box.items().begin(), box.items().end(),
                       [&](const std::string& item) { return item.compare(0, text.size(), text) == 0; });
}

}  // namespace

char32_t Form::userKeyPress(const std::string& name, char32_t key, int selectedChars, bool commandModifier) {
    Control* c = find(name);
    // A return of 0 tells the caller to discard the key.
    if (!c || !c->enabled()) return 0;
    if (entryLocked_ && holdsValue(*c)) return 0;
    // Alt, Ctrl or Meta with a key is a command (a menu's letter, a shortcut), never text.
    if (commandModifier && key >= 32) return 0;
    auto it = keyFilters_.find(name);
    // The filter runs before the length check, so a key it turns into 0 or a control key is not
    // held to the limit.
    if (it != keyFilters_.end()) key = it->second(*c, key);
    // The length limit applies to printable characters only, and to the text as it
    // will be once the key has replaced the selection.
    if (key >= 32 && c->maxLength() > 0) {
        if (auto* e = dynamic_cast<Edit*>(c)) {
            // Example: 5 characters with 2 selected leave 3 kept. With maxLength 3 the key is
            // refused; with 4 it passes. A negative selection counts as 0.
            const int kept = static_cast<int>(cp1250Length(e->text())) - std::max(selectedChars, 0);
            if (kept >= c->maxLength()) return 0;
        }
    }
    return key;
}

void Form::setEntryLocked(bool locked) {
    if (entryLocked_ == locked) return;
    entryLocked_ = locked;
    // The ReadOnly notices are held until this function returns, then delivered once per edit.
    Batch batch(*this);
    for (Control* c : order_)
        if (c->kind() == Kind::Edit) notify(*c, Change::ReadOnly);
}

GateOutcome Form::entryInto(const std::string& name, const std::string& text) const {
    Control* c = find(name);
    // An unknown name gives a default outcome: empty text, nothing refused.
    if (!c) return {};
    CharacterFilter filter;
    if (auto it = keyFilters_.find(name); it != keyFilters_.end())
        filter = [&f = it->second, c](char32_t key) { return f(*c, key); };
    auto rule = pasteRules_.find(name);
    // Starting from an empty text makes all of text incoming, so all of it is filtered and
    // measured.
    return gateEdit("", text, filter, c->maxLength(), rule != pasteRules_.end() ? rule->second : PasteRule{});
}

void Form::userEdited(const std::string& name, const std::string& text) {
    Control* c = find(name);
    if (!c || !c->enabled()) return;
    auto* e = dynamic_cast<Edit*>(c);
    auto* box = dynamic_cast<ComboBox*>(c);
    if (!e && !box) return;
    if (entryLocked_ || (e && e->readOnly())) {
        // The view shows what it was given; it goes back to the field's own text.
        notify(*c, Change::Text);
        return;
    }
    const std::string& before = e ? e->text() : box->text();
    CharacterFilter filter;
    if (auto it = keyFilters_.find(name); it != keyFilters_.end())
        filter = [&f = it->second, c](char32_t key) { return f(*c, key); };
    auto rule = pasteRules_.find(name);
    const PasteRule& paste = rule != pasteRules_.end() ? rule->second : PasteRule{};
    GateOutcome outcome = gateEdit(before, text, filter, c->maxLength(), paste);
    // A combo-box text that no item begins with is refused whole, with no refused characters and
    // no tooLong flag.
    if (box && !beginsAnItem(*box, outcome.text)) outcome = {before, true};
    if (outcome.text == before) {
        // The field keeps its text. The view is told only if it shows something other than that
        // text.
        if (outcome.text != text) notify(*c, Change::Text);
        // The callback runs only for RefuseWhole rules, so a combo-box refusal under a Filter rule
        // calls nothing.
        if (outcome.refused && paste.refused && paste.handling == PasteHandling::RefuseWhole) paste.refused(*c);
        return;
    }
    if (e) e->setText(outcome.text);
    else box->setText(outcome.text);
    // The view is told only when the gate changed the proposed text, since otherwise it already
    // shows it.
    if (outcome.text != text) notify(*c, Change::Text);
    // The change rule sees the stored new text and runs before onUserChange.
    auto it = changeRules_.find(name);
    if (it != changeRules_.end()) it->second(*c);
    if (onUserChange) onUserChange(*c);
}

bool Form::userExit(const std::string& name) {
    Control* c = find(name);
    if (!c) return false;
    auto it = exitRules_.find(name);
    if (it == exitRules_.end()) return false;
    bool stay = it->second(*c);
    if (stay) requestFocus(name);
    return stay;
}

void Form::userClick(const std::string& name) {
    Control* c = find(name);
    if (!c || !c->enabled()) return;
    if (entryLocked_ && holdsValue(*c)) {
        // Under the lock the view is told to show the unchanged state again, and no click rule
        // runs.
        notify(*c, Change::Checked);
        return;
    }
    if (c->kind() == Kind::RadioButton) static_cast<RadioButton*>(c)->setChecked(true);
    else if (c->kind() == Kind::CheckBox) {
        auto* cb = static_cast<CheckBox*>(c);
        cb->setChecked(!cb->checked());
    }
    auto it = clickRules_.find(name);
    if (it != clickRules_.end()) it->second(*c);
    // Menu items and buttons run their click rule but do not count as a user change.
    if (onUserChange && (c->kind() == Kind::RadioButton || c->kind() == Kind::CheckBox)) onUserChange(*c);
}

void Form::runClickRule(const std::string& name) {
    Control* c = find(name);
    auto it = clickRules_.find(name);
    if (c && it != clickRules_.end()) it->second(*c);
}

void Form::userSelect(const std::string& name, int index) {
    Control* c = find(name);
    if (!c || !c->enabled() || c->kind() != Kind::ComboBox) return;
    if (entryLocked_) {
        // Under the lock the view is told to show the box's own item index again.
        notify(*c, Change::ItemIndex);
        return;
    }
    static_cast<ComboBox*>(c)->setItemIndex(index);
    auto it = changeRules_.find(name);
    if (it != changeRules_.end()) it->second(*c);
    if (onUserChange) onUserChange(*c);
}

void Form::requestFocus(const std::string& name) {
    if (Control* c = find(name)) notify(*c, Change::Focus);
}

int Form::subscribe(Observer o) {
    // Ids start at 1 and only grow, so an id is not handed out twice.
    int id = nextObserver_++;
    observers_[id] = std::move(o);
    return id;
}

void Form::unsubscribe(int id) { observers_.erase(id); }

void Form::notify(Control& c, Change change) {
    // With no observers nothing is queued either, even inside a batch.
    if (observers_.empty()) return;
    if (batchDepth_ > 0 && change != Change::Focus) {
        pending_.emplace_back(&c, change);
        return;
    }
    // Copy: an observer may subscribe or unsubscribe while being called.
    auto observers = observers_;
    for (auto& [id, o] : observers) o(c, change);
}

Form::Batch::Batch(Form& f) : f_(f) { ++f_.batchDepth_; }

Form::Batch::~Batch() {
    // Batches nest; only the outermost one to end delivers.
    if (--f_.batchDepth_ > 0) return;
    auto pending = std::move(f_.pending_);
    // Cleared after the move, so pending_ is empty again whatever state the move left it in.
    f_.pending_.clear();
    // Deliver each (control, change) once, in first-seen order.
    std::vector<std::pair<Control*, Change>> unique;
    for (auto& p : pending)
        if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
    // batchDepth_ is 0 here, so each notify goes straight to the observers.
    for (auto& [c, ch] : unique) f_.notify(*c, ch);
}

}  // namespace ostil::form
