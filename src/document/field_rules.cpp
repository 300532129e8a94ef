#include "document/field_rules.h"

#include "platform/codepage.h"
#include "platform/text_rules.h"

#include "lang/door_phone_texts.h"
#include "document/document_core.h"
#include "document/model_commands.h"
#include "params/door_phone_controls.h"
#include "params/parameter_catalogue.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>

namespace ostil::document {
namespace {

using form::ComboBox;
using form::Control;
using form::Edit;
using form::Form;

constexpr char32_t kBackspace = 8;
// Plain message boxes carry the program's title and no icon.
constexpr const char* kPlainMessageCaption = DocumentCore::kApplicationTitle;

using params::Encoding;
using params::Parameter;

// ---- Field groups, as the catalogue knows them -------------------------------

// The fields of the parameters with these keys.
std::vector<std::string> fieldsOf(std::initializer_list<const char*> keys) {
    std::vector<std::string> out;
    for (const char* key : keys) out.push_back(params::findParameter(key)->control());
    return out;
}

// The fields of every parameter held in the block with this encoding (and length,
// when one is given), in catalogue order.
std::vector<std::string> fieldsEncodedAs(Encoding encoding, int length = 0) {
    std::vector<std::string> out;
    for (const Parameter& p : params::parameters())
        if (p.encoding == encoding && (length == 0 || p.length == length)) out.push_back(p.control());
    return out;
}

// Every list of the parameter pages but the one named.
std::vector<std::string> listsBut(const char* key) {
    std::vector<std::string> out;
    for (const Parameter& p : params::parameters())
        if (p.kind == params::ValueKind::List && p.key != key) out.push_back(p.control());
    return out;
}

std::vector<std::string> twoCharacterCodes() { return fieldsEncodedAs(Encoding::DialCodes, 2); }
std::vector<std::string> halfSecondTimes() { return fieldsEncodedAs(Encoding::HalfSeconds); }
std::vector<std::string> externalCodes() { return fieldsEncodedAs(Encoding::DigitPairs); }
std::vector<std::string> codeRelayCodes() { return fieldsEncodedAs(Encoding::BitPairs); }
std::vector<std::string> relayButtonNumbers() { return fieldsEncodedAs(Encoding::NumberOrBlank); }
std::vector<std::string> dialTimings() { return fieldsEncodedAs(Encoding::Scaled); }
std::vector<std::string> timetable() { return fieldsEncodedAs(Encoding::Bcd); }

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A number typed into a field: a sign and up to nine digits, nothing else.
std::optional<int> upToNineDigits(const std::string& t) { return signedDecimalOfDigits(t, 9); }

// The item of a list nearest to the number its text holds; the fallback item when
// the text is no number.
int nearestItem(const ComboBox& box, int fallback) {
    const auto wanted = upToNineDigits(trimmedText(box.text()));
    if (!wanted) return fallback;
    int best = fallback;
    long bestDistance = -1;
    for (size_t i = 0; i < box.items().size(); ++i) {
        const auto value = upToNineDigits(trimmedText(box.items()[i]));
        if (!value) continue;
        const long distance = std::labs(static_cast<long>(*value) - *wanted);
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Key filters -------------------------------------------------------------

// One rule per field kind: the keys it takes while typing, and how it takes text
// that comes in whole (a paste, a drop, an input method). Such text passes the same
// keys one by one; most kinds drop what they refuse, while a phone number is refused
// whole rather than dialled as another number (form/entry_gate.h).
struct KeyFilterSpec {
    std::vector<std::string> fields;
    std::u32string accepted;
    // Keys typed as another character: mappedFrom[i] becomes mappedTo[i].
    std::u32string mappedFrom;
    std::u32string mappedTo;
    bool backspace = true;
    form::PasteHandling paste = form::PasteHandling::Filter;
    // Left out of a paste without a word: what only separates the groups of a number.
    std::u32string ignorable = U"";
};

std::vector<KeyFilterSpec> keyFilters() {
    std::vector<std::string> phoneNumbers;
    for (const params::Parameter& p : params::phoneNumbers()) phoneNumbers.push_back(p.control());
    return {
        // Edit1KeyPress: password, relay button numbers, external codes, rings, dial timing,
        // timetable, and the permanent tone's list.
        {joined({fieldsOf({params::kPasswordKey}), relayButtonNumbers(), externalCodes(), fieldsOf({"Pvno"}), dialTimings(),
                 timetable(), fieldsOf({"Dpto"})}),
         U"0123456789", U"", U""},
        // Edit2KeyPress: two-character codes.
        {twoCharacterCodes(), U"0123456789*", U"", U""},
        // Edit10KeyPress: half-second times.
        {halfSecondTimes(), U"0123456789,.", U"", U""},
        {fieldsOf({"Pznv", "Cmst"}), U"123456789", U"", U""},
        {fieldsOf({"Cpzv", "Czpo"}), U"12345", U"", U""},
        // Edit53KeyPress: code-relay codes.
        {codeRelayCodes(), U"01", U"", U""},
        {{params::controls::kBasicButtonsField}, U"01234", U"", U""},
        // Edit92KeyPress: phone numbers; H stands for the star and K for the hash key.
        {phoneNumbers, U"0123456789*#PRF", U"prfHhKk", U"PRF**##", true, form::PasteHandling::RefuseWhole, U" -/.()"},
        // Lists offer their items only; the help text and the page tree take no keys either.
        {listsBut("Dpto"), U"", U"", U"", false},
        {{params::controls::kHelpText, params::controls::kPageTree}, U"", U"", U"", false},
    };
}

char32_t filtered(const KeyFilterSpec& spec, char32_t key) {
    if (key == kBackspace) return spec.backspace ? key : 0;
    if (size_t i = spec.mappedFrom.find(key); i != std::u32string::npos) return spec.mappedTo[i];
    return spec.accepted.find(key) != std::u32string::npos ? key : 0;
}

void installKeyFilters(DocumentCore& w) {
    Form& f = w.form();
    const form::PasteRule refuseNumber{form::PasteHandling::RefuseWhole, U"", [&w](Control&) {
        w.ui().showMessage(w.text(lang::doorphone::entryText(lang::doorphone::EntryText::PhoneNumberPasteRefused)),
                           kPlainMessageCaption, MessageIcon::Information);
    }};
    for (KeyFilterSpec& spec : keyFilters()) {
        auto shared = std::make_shared<const KeyFilterSpec>(std::move(spec));
        form::PasteRule paste = shared->paste == form::PasteHandling::RefuseWhole ? refuseNumber : form::PasteRule{};
        paste.ignorable = shared->ignorable;
        for (const std::string& field : shared->fields) {
            f.setKeyFilter(field, [shared](Control&, char32_t key) { return filtered(*shared, key); });
            f.setPasteRule(field, paste);
        }
    }
}

// ---- Messages ----------------------------------------------------------------

enum class RuleMessage { Code, Password, ExternalCode };

void show(DocumentCore& w, RuleMessage m) {
    switch (m) {
    case RuleMessage::Code: w.ui().showMessage(messageText(w, 16), messageText(w, 17), MessageIcon::Information); break;
    case RuleMessage::Password: w.ui().showMessage(messageText(w, 18), messageText(w, 19), MessageIcon::Warning); break;
    case RuleMessage::ExternalCode:
        w.ui().showMessage(messageText(w, 20), messageText(w, 17), MessageIcon::Information);
        break;
    }
}

void showPlain(DocumentCore& w, const std::string& text) { w.ui().showMessage(text, kPlainMessageCaption, MessageIcon::None); }

// ---- Exit rules --------------------------------------------------------------

// An edit's exit rule: returns true to keep the user in the field.
using EditRule = std::function<bool(Edit&)>;

void onExit(Form& f, const std::vector<std::string>& fields, const EditRule& rule) {
    for (const std::string& field : fields)
        f.setExitRule(field, [rule](Control& c) { return rule(static_cast<Edit&>(c)); });
}

struct DialTiming {
    const char* key;
    long lower, upper, step;
};

const DialTiming kDialTimings[] = {
    {"Dton", 40, 160, 10},
    {"Dmez", 40, 160, 10},
    {"Dfla", 100, 600, 100},
    {"Dpau", 500, 1400, 100},
};

struct ListFallback {
    const char* key;
    int index;
};

const ListFallback kListFallbacks[] = {
    {"Mdho", 2}, {"Foft", 2}, {"Nobt", 3}, {"Dpto", 2}, {"Ldtt", 6}, {"Pree", 0}, {"Conf", 1}, {"Lmic", 7}, {"Ltra", 7},
    {"Lrec", 7}, {"Lsig", 6}, {"Blev", 2}, {"Spee", 1}, {"Dcma", 1}, {"Loos", 0}, {"Spih", 1}, {"Modl", 0},
};

void installExitRules(DocumentCore& w) {
    Form& f = w.form();

    // Password: exactly four characters, or the user stays.
    onExit(f, fieldsOf({params::kPasswordKey}), [&w](Edit& e) {
        if (cp1250Length(trimmedText(e.text())) == 4) return false;
        show(w, RuleMessage::Password);
        return true;
    });

    // Two-character codes: blank or two characters; a trailing star moves to the front.
    onExit(f, twoCharacterCodes(), [&w](Edit& e) {
        const std::string t = trimmedText(e.text());
        const size_t n = cp1250Length(t);
        if (n == 1) {
            show(w, RuleMessage::Code);
            return true;
        }
        if (n == 2 && t.back() == '*') {
            const std::string moved = "*" + t.substr(0, t.size() - 1);
            e.setText(moved == "**" ? "" : moved);
        }
        return false;
    });

    // External codes: blank or two to six digits.
    onExit(f, externalCodes(), [&w](Edit& e) {
        if (cp1250Length(trimmedText(e.text())) != 1) return false;
        show(w, RuleMessage::ExternalCode);
        return true;
    });

    // Half-second times: "0.5" or a whole number of seconds from 1 to 99.
    onExit(f, halfSecondTimes(), [](Edit& e) {
        const std::string t = trimmedText(e.text());
        const auto v = upToNineDigits(t);
        if (t.empty() || cp1250Length(t) == 3 || !v || *v <= 0) e.setText("0.5");
        return false;
    });

    // Relay button numbers: blank, or 1 to 99. Text that is not a number (only a
    // paste can bring one) counts as blank.
    onExit(f, relayButtonNumbers(), [](Edit& e) {
        const auto v = upToNineDigits(trimmedText(e.text()));
        if (!v) e.setText("");
        else if (*v <= 0) e.setText("1");
        else if (*v >= 100) e.setText("99");
        return false;
    });

    // Operation-time digits never stay blank.
    onExit(f, fieldsOf({"Pznv", "Cmst", "Cpzv", "Czpo"}), [](Edit& e) {
        if (trimmedText(e.text()).empty()) e.setText("1");
        return false;
    });

    // Rings before hang-up or redial: two digits, at least 4.
    onExit(f, fieldsOf({"Pvno"}), [](Edit& e) {
        const std::string t = trimmedText(e.text());
        const auto v = upToNineDigits(t);
        if (!v || *v < 4) e.setText("04");
        else if (cp1250Length(t) == 1) e.setText("0" + t);
        return false;
    });

    // Dial timing: within the limits and a multiple of the step, halves rounded up.
    for (const DialTiming& d : kDialTimings) {
        onExit(f, fieldsOf({d.key}), [d](Edit& e) {
            const auto v = upToNineDigits(trimmedText(e.text()));
            const long value = !v || *v < d.lower ? d.lower : *v > d.upper ? d.upper : *v;
            const long steps = (2 * value + d.step) / (2 * d.step);
            e.setText(std::to_string(steps * d.step));
            return false;
        });
    }

    // Code-relay codes: four characters, else the field's factory code comes back
    // (the untrimmed text counts).
    for (const Parameter& p : params::parameters()) {
        if (p.encoding != Encoding::BitPairs) continue;
        const std::string factory = p.defaultValue;
        onExit(f, {p.control()}, [factory](Edit& e) {
            if (cp1250Length(e.text()) == 4) return false;
            e.setText(factory);
            return true;
        });
    }

    // Lists: a blank text selects the fallback item. The signalling list also takes
    // texts too short to be an item; the model list goes back to "no model" and lets go.
    for (const ListFallback& l : kListFallbacks) {
        const std::string name = params::findParameter(l.key)->control();
        const size_t shortest = name == params::controls::kSignallingList ? 3 : 1;
        const bool refocus = name != params::controls::kModelList;
        const int index = l.index;
        f.setExitRule(name, [shortest, refocus, index](Control& c) {
            auto& box = static_cast<ComboBox&>(c);
            if (cp1250Length(trimmedText(box.text())) < shortest) {
                box.setItemIndex(index);
                return refocus;
            }
            // A list the user types into keeps only its items: another text becomes
            // the nearest item, so that no value outside the list is saved or sent.
            if (box.editable() && box.itemIndex() < 0) box.setItemIndex(nearestItem(box, index));
            return false;
        });
    }

    // Buttons in the basic module: within the model's maximum, and never 3 on models
    // with four-panel labels. Text that is not a number counts as blank.
    onExit(f, {params::controls::kBasicButtonsField}, [&w](Edit& e) {
        const int most = w.models().MaxBasicButtons;
        const std::string& labelKind = w.models().LabelKind;
        auto v = upToNineDigits(trimmedText(e.text()));
        if (!v) {
            e.setText(std::to_string(most));
            v = most;
        }
        if (*v > most) {
            e.setText(std::to_string(most));
            showPlain(w, messageText(w, 55));
            return true;
        }
        // With a maximum of 3 the repair could never succeed; the user is let go.
        if (labelKind == "4" && *v == 3 && most != 3) {
            e.setText(std::to_string(most));
            showPlain(w, w.language().table().stored(lang::doorphone::kThreeButtonsMessage));
            return true;
        }
        return false;
    });
}

// ---- Click rules ---------------------------------------------------------------

// Relay 2's sequential mode (mode 5) drives relay 1 itself, which then has to stay
// in mode 1: any click that leaves both set puts relay 1 back.
void installRelayInterlock(Form& f) {
    const params::Parameter* relay1 = params::findParameter("Mor1");
    const params::Parameter* relay2 = params::findParameter("Mor2");
    if (!relay1 || !relay2) return;
    const std::string sequential = relay2->controls[4];
    const std::string relay1Mode1 = relay1->controls[0];
    auto rule = [&f, sequential, relay1Mode1](Control&) {
        if (f.radio(sequential).checked()) f.radio(relay1Mode1).setChecked(true);
    };
    f.setClickRule(sequential, rule);
    for (size_t mode = 1; mode < relay1->controls.size(); ++mode) f.setClickRule(relay1->controls[mode], rule);
}

}  // namespace

std::string messageText(const DocumentCore& w, int key) {
    return w.text("Message", key, w.language().table().text("Message", key));
}

std::string trimmedText(const std::string& text) { return std::string(withoutOuterBlanks(text)); }

void installFieldRules(DocumentCore& w) {
    installKeyFilters(w);
    installExitRules(w);
    installRelayInterlock(w.form());
}

}  // namespace ostil::document
