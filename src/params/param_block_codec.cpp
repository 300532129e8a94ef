#include "params/param_block_codec.h"

#include "params/dial_codes.h"
#include "params/parameter_catalogue.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace ostil::params {

using form::CheckBox;
using form::ComboBox;
using form::Edit;
using form::Form;
using form::RadioButton;

namespace {

constexpr int kPasswordFirst = 7;
constexpr int kPasswordLast = 10;
constexpr int kLastSentPosition = 255;

template <class T>
T* control(const Form& form, const std::string& name) {
    return dynamic_cast<T*>(form.find(name));
}

// ---- Decoding -------------------------------------------------------------------

void decodeChoice(const Form& form, const Parameter& p, int byte) {
    std::optional<int> index = p.indexOfBlockValue(byte);
    if (!index || *index < 0 || *index >= static_cast<int>(p.controls.size())) return;
    if (auto* button = control<RadioButton>(form, p.controls[static_cast<size_t>(*index)])) button->setChecked(true);
}

void decodeList(const Form& form, const Parameter& p, int byte) {
    auto* box = control<ComboBox>(form, p.control());
    if (!box) return;
    // nullopt keeps the selection; an index the list lacks selects nothing.
    if (std::optional<int> index = p.indexOfBlockValue(byte)) box->setItemIndex(*index);
}

void decodeSwitch(const Form& form, const Parameter& p, int byte) {
    auto* box = control<CheckBox>(form, p.control());
    if (!box) return;
    switch (p.encoding) {
        case Encoding::Bool:
            if (byte == 0 || byte == 1) box->setChecked(byte == 1);
            break;
        case Encoding::BoolOthersOff: box->setChecked(byte == 1); break;
        case Encoding::InvertedBool:
            if (byte == 0 || byte == 1) box->setChecked(byte == 0);
            break;
        default: break;
    }
}

// The text a field's bytes give; nullopt leaves the field as it is.
std::optional<std::string> decodedText(const Parameter& p, std::string_view bytes) {
    const int byte = static_cast<unsigned char>(bytes.front());
    switch (p.encoding) {
        case Encoding::DialCodes: return decodeDialCodes(bytes);
        case Encoding::DigitPairs: return decodeDigitPairs(bytes);
        case Encoding::BitPairs: return decodeBitPairs(byte);
        case Encoding::HalfSeconds: return decodeHalfSeconds(byte);
        case Encoding::Number: return std::to_string(byte);
        case Encoding::NumberOrBlank: return byte == kFillerValue ? std::string() : std::to_string(byte);
        case Encoding::Scaled: return std::to_string(byte * p.scale + p.offset);
        case Encoding::Bcd: return decodeBcd(byte);
        default: return std::nullopt;
    }
}

void decodeText(const Form& form, const Parameter& p, std::string_view bytes) {
    auto* field = control<Edit>(form, p.control());
    if (!field) return;
    if (std::optional<std::string> text = decodedText(p, bytes)) field->setText(*text);
}

// bytes: the row's positions of the block.
void decodeRow(const Form& form, const Parameter& p, std::string_view bytes) {
    const int first = static_cast<unsigned char>(bytes.front());
    switch (p.kind) {
        case ValueKind::Choice: decodeChoice(form, p, first); break;
        case ValueKind::List: decodeList(form, p, first); break;
        case ValueKind::Switch: decodeSwitch(form, p, first); break;
        case ValueKind::Text: decodeText(form, p, bytes); break;
    }
}

std::string logLineOf(int position, char byte) {
    const bool hidden = position >= kPasswordFirst && position <= kPasswordLast;
    return "Par." + std::to_string(position) + " : " + (hidden ? '*' : byte);
}

// "<Message a>" CR LF "      - <Message b> -"
std::string twoPartMessage(const CodecHooks& hooks, int first, const char* firstText, int second,
                           const char* secondText) {
    return hooks.text("Message", first, firstText) + "\r\n" + "      - " + hooks.text("Message", second, secondText) +
           " -";
}

// ---- Encoding -------------------------------------------------------------------

using Image = std::array<int, 257>;

// The block value of the checked button or selected item; nullopt keeps the slot.
std::optional<int> encodedIndex(const Parameter& p, int index) {
    if (index < 0) {
        if (p.unsetValue) return p.unsetValue;
        if (p.kind == ValueKind::Choice || p.encoding == Encoding::Value) return std::nullopt;
    }
    return p.blockValueOf(index);
}

int checkedChoice(const Form& form, const Parameter& p) {
    for (size_t i = 0; i < p.controls.size(); ++i)
        if (auto* button = control<RadioButton>(form, p.controls[i]); button && button->checked())
            return static_cast<int>(i);
    return -1;
}

// Writes the row's slots; false when its text is not the number the encoding needs.
bool encodeRow(const Form& form, const Parameter& p, std::span<int> slots) {
    int& slot = slots.front();
    auto put = [&slot](std::optional<int> v) {
        if (v) slot = *v;
    };
    switch (p.kind) {
        case ValueKind::Choice: put(encodedIndex(p, checkedChoice(form, p))); return true;
        case ValueKind::List:
            if (auto* box = control<ComboBox>(form, p.control())) put(encodedIndex(p, box->itemIndex()));
            return true;
        case ValueKind::Switch:
            if (auto* box = control<CheckBox>(form, p.control()))
                slot = (p.encoding == Encoding::InvertedBool) != box->checked() ? 1 : 0;
            return true;
        case ValueKind::Text: break;
    }
    const auto* field = control<Edit>(form, p.control());
    if (!field) return true;
    const std::string& text = field->text();
    switch (p.encoding) {
        case Encoding::DialCodes: encodeDialCodes(text, slots, DialAlphabet::Block); return true;
        case Encoding::DigitPairs: encodeDigitPairs(text, slots); return true;
        case Encoding::BitPairs: put(encodeBitPairs(text)); return true;
        case Encoding::HalfSeconds: {
            std::optional<int> v = encodeHalfSeconds(text);
            put(v);
            return v.has_value();
        }
        case Encoding::Bcd: {
            std::optional<int> v = encodeBcd(text);
            put(v);
            return v.has_value();
        }
        case Encoding::NumberOrBlank:
            if (text.empty()) {
                slot = kFillerValue;
                return true;
            }
            [[fallthrough]];
        case Encoding::Number: {
            std::optional<int> v = wholeNumber(text);
            put(v);
            return v.has_value();
        }
        case Encoding::Scaled: {
            std::optional<int> v = wholeNumber(text);
            if (v) slot = divideRoundingHalfToEven(*v - p.offset, p.scale);
            return v.has_value();
        }
        default: return true;
    }
}

// The reset counter as the status record reported it; 0 when never reported.
int resetCountValue(const std::string& text) { return wholeNumber(text).value_or(0); }

void encodeFixed(const FixedBlockRange& range, int position, const TransferState& state, Image& image) {
    int& slot = image[static_cast<size_t>(position)];
    const std::string& resetCount = state.ResetCount.empty() ? state.LastResetCount : state.ResetCount;
    switch (range.content) {
        case FixedContent::NeverSet: break;
        case FixedContent::DayModeFlag: slot = state.DayModeFlag ? 1 : 0; break;
        case FixedContent::ResetCountHigh:
            slot = resetCount.size() < 2 ? 0 : resetCountValue(resetCount) / 256;
            break;
        case FixedContent::ResetCountLow:
            slot = resetCount.empty() ? 0 : resetCountValue(resetCount) % 256;
            break;
        case FixedContent::Marker: slot = kMarkerValue; break;
        case FixedContent::Filler: slot = kFillerValue; break;
    }
}

// The tree entry that shows a page: tree items and pages carry the page index as tag.
std::string pageTitleOf(const Form& form, const std::string& pageName) {
    const form::Control* page = form.find(pageName);
    if (!page) return {};
    for (const form::Control* c : form.controls())
        if (c->kind() == form::Kind::TreeItem && c->tag() == page->tag()) return c->caption();
    return {};
}

EncodeResult notANumber(const Form& form, const Parameter& p) {
    EncodeResult r;
    r.ok = false;
    r.key = p.key;
    r.control = p.control();
    if (const auto* field = control<Edit>(form, p.control())) r.text = field->text();
    const form::Control* captionControl = form.find(p.captionControl);
    r.field = captionControl && !captionControl->caption().empty() ? captionControl->caption() : p.caption;
    if (!p.code.empty() && r.field.rfind(p.code, 0) != 0) r.field = p.code + " " + r.field;
    r.page = p.page;
    r.pageTitle = pageTitleOf(form, p.page);
    return r;
}

}  // namespace

bool DecodeParamBlock(Form& form, TransferState& state, const CodecHooks& hooks) {
    const std::string& block = state.ReceiveBuffer;
    if (block.size() != static_cast<size_t>(kBlockSize)) {
        hooks.logLine("Error in data: restore defaults");
        hooks.message(twoPartMessage(hooks, 51, "Error in data reading - length of data", 52, "not reading any data"));
        hooks.restoreDefaults();
        return false;
    }

    // A block with a wrong marker is not the door phone's data: the user is told that
    // the defaults are loaded, so the defaults stay whole and no byte is decoded over
    // them, not even those before the marker. Every byte is still logged.
    const bool markerOk = static_cast<unsigned char>(block[kMarkerPosition - 1]) == kMarkerValue;
    std::optional<Form::Batch> batch;
    if (markerOk) batch.emplace(form);
    for (int pos = 1; pos <= kBlockSize; ++pos) {
        hooks.logBytes(logLineOf(pos, block[static_cast<size_t>(pos - 1)]));
        if (pos == kMarkerPosition && !markerOk) {
            hooks.message(twoPartMessage(hooks, 49, "Error in data reading - EEPROM", 50, "default data"));
            hooks.restoreDefaults();
        }
        if (!markerOk) continue;
        // A field spread over several positions is written at its last one.
        const Parameter* p = parameterAtPosition(pos);
        if (p && pos == p->lastPosition())
            decodeRow(form, *p, std::string_view(block).substr(static_cast<size_t>(p->position - 1),
                                                               static_cast<size_t>(p->length)));
    }
    return markerOk;
}

EncodeResult EncodeParamBlock(const Form& form, TransferState& state) {
    // Built on a copy, so a field that stops the write leaves the image as it was.
    Image image = state.OutgoingImage;
    for (int pos = 1; pos <= kLastSentPosition; ++pos) {
        if (const Parameter* p = parameterAtPosition(pos)) {
            if (pos != p->position) continue;
            std::span<int> slots(image.data() + pos, static_cast<size_t>(p->length));
            if (!encodeRow(form, *p, slots)) return notANumber(form, *p);
        } else if (const FixedBlockRange* range = fixedRangeAt(pos)) {
            encodeFixed(*range, pos, state, image);
        }
    }
    state.OutgoingImage = image;
    return {};
}

}  // namespace ostil::params
