/*
 * Converts the 256-byte parameter block between the wire and the window's parameter values, one
 * catalogue row at a time. Decoding checks the block's length and marker, logs every byte, and
 * decodes each row at its last position. When a check fails, it loads the model's defaults through
 * the hooks. Encoding builds positions 1-255 of the outgoing image on a copy: each row writes its
 * own slots, fixed ranges are filled from the transfer state, and the first unconvertible numeric
 * field stops the write. The Form overloads add a window batch and name the failing field as the
 * window shows it.
 */
#include "params/param_block_codec.h"

#include "params/dial_codes.h"
#include "params/parameter_access.h"
#include "params/parameter_catalogue.h"
#include "platform/text_rules.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace ostil::params {

using form::Form;

namespace {

// Block positions 7 to 10 are shown as '*' in the communication log.
constexpr int kPasswordFirst = 7;
constexpr int kPasswordLast = 10;
// The encoder stops at this position, so image slots 0 and 256 keep whatever they held.
constexpr int kLastSentPosition = 255;

// ---- Decoding -------------------------------------------------------------------

void decodeSwitch(ParameterValues& values, const Parameter& p, int byte) {
    switch (p.encoding) {
        case Encoding::Bool:
            // A Bool row keeps its state for any byte other than 0 or 1, while BoolOthersOff turns
            // off for every byte except 1.
            if (byte == 0 || byte == 1) values.setOn(p, byte == 1);
            break;
        case Encoding::BoolOthersOff: values.setOn(p, byte == 1); break;
        case Encoding::InvertedBool:
            if (byte == 0 || byte == 1) values.setOn(p, byte == 0);
            break;
        default: break;
    }
}

// The text a field's bytes give; nullopt leaves the field as it is.
std::optional<std::string> decodedText(const Parameter& p, std::string_view bytes) {
    // The bytes must hold at least one byte; single-byte encodings read only this first one.
    const int byte = static_cast<unsigned char>(bytes.front());
    switch (p.encoding) {
        case Encoding::DialCodes: return decodeDialCodes(bytes);
        case Encoding::DigitPairs: return decodeDigitPairs(bytes);
        case Encoding::BitPairs: return decodeBitPairs(byte);
        case Encoding::HalfSeconds: return decodeHalfSeconds(byte);
        case Encoding::Number: return std::to_string(byte);
        // The filler byte shows as an empty field, matching the encoder, which sends the filler
        // for an empty text.
        case Encoding::NumberOrBlank: return byte == kFillerValue ? std::string() : std::to_string(byte);
        // Byte 12 with scale 5 and offset 0 shows as "60".
        case Encoding::Scaled: return std::to_string(byte * p.scale + p.offset);
        case Encoding::Bcd: return decodeBcd(byte);
        default: return std::nullopt;
    }
}

}  // namespace

void decodeBlockRow(ParameterValues& values, const Parameter& p, std::string_view bytes) {
    // Choice and list rows are read from the first byte only.
    const int first = static_cast<unsigned char>(bytes.front());
    switch (p.kind) {
        case ValueKind::Choice:
            // An index the buttons lack leaves the choice as it was.
            if (std::optional<int> index = p.indexOfBlockValue(first)) values.setChoice(p, *index);
            break;
        case ValueKind::List:
            // nullopt keeps the selection; an index the list lacks selects nothing.
            if (std::optional<int> index = p.indexOfBlockValue(first)) values.setItem(p, *index);
            break;
        case ValueKind::Switch: decodeSwitch(values, p, first); break;
        case ValueKind::Text:
            if (std::optional<std::string> text = decodedText(p, bytes)) values.setText(p, *text);
            break;
    }
}

namespace {

std::string logLineOf(int position, char byte) {
    const bool hidden = position >= kPasswordFirst && position <= kPasswordLast;
    // Position 8 logs "Par.8 : *" whatever its byte.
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
    // A negative index means no button is checked and no item is selected.
    if (index < 0) {
        if (p.unsetValue) return p.unsetValue;
        // Other rows pass the negative index on to blockValueOf.
        if (p.kind == ValueKind::Choice || p.encoding == Encoding::Value) return std::nullopt;
    }
    return p.blockValueOf(index);
}

}  // namespace

bool encodeBlockRow(const ParameterValues& values, const Parameter& p, std::span<int> slots) {
    int& slot = slots.front();
    auto put = [&slot](std::optional<int> v) {
        if (v) slot = *v;
    };
    switch (p.kind) {
        case ValueKind::Choice: put(encodedIndex(p, values.choice(p))); return true;
        case ValueKind::List: put(encodedIndex(p, values.item(p))); return true;
        // A Bool row sends 1 when on and 0 when off; InvertedBool reverses this.
        case ValueKind::Switch: slot = (p.encoding == Encoding::InvertedBool) != values.isOn(p) ? 1 : 0; return true;
        case ValueKind::Text: break;
    }
    // Only Text rows reach this point. The result is false only when a numeric text cannot be
    // converted, and the caller then stops the whole write.
    const std::string text = values.text(p);
    switch (p.encoding) {
        // Dial codes and digit pairs fill or keep their own slots and never fail the write.
        case Encoding::DialCodes: encodeDialCodes(text, slots, DialAlphabet::Block); return true;
        case Encoding::DigitPairs: encodeDigitPairs(text, slots); return true;
        // A bit-pair text shorter than four characters keeps its slot without failing.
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
                // An empty NumberOrBlank field sends the filler byte; any other text is parsed as
                // a Number.
                slot = kFillerValue;
                return true;
            }
            [[fallthrough]];
        case Encoding::Number: {
            std::optional<int> v = signedDecimalWithin(text, kLargestFieldNumber);
            put(v);
            return v.has_value();
        }
        case Encoding::Scaled: {
            std::optional<int> v = signedDecimalWithin(text, kLargestFieldNumber);
            // This inverts the decoder's byte*scale+offset with rounding: text "7" with scale 2
            // and offset 0 is 3.5, which rounds to 4.
            if (v) slot = divideRoundingHalfToEven(*v - p.offset, p.scale);
            return v.has_value();
        }
        // Other encodings leave the slot as it is and still succeed.
        default: return true;
    }
}

namespace {

// The reset counter as the status record reported it; 0 when never reported.
int resetCountValue(const std::string& text) { return signedDecimalWithin(text, kLargestFieldNumber).value_or(0); }

void encodeFixed(const FixedBlockRange& range, int position, const TransferState& state, Image& image) {
    int& slot = image[static_cast<size_t>(position)];
    // The current reset count is used when it has text; otherwise the last one reported.
    const std::string& resetCount = state.ResetCount.empty() ? state.LastResetCount : state.ResetCount;
    switch (range.content) {
        // The slot keeps whatever the copied image held.
        case FixedContent::NeverSet: break;
        case FixedContent::DayModeFlag: slot = state.DayModeFlag ? 1 : 0; break;
        case FixedContent::ResetCountHigh:
            // A count of "300" gives high 1 and low 44; a count of fewer than two characters gives
            // high 0.
            slot = resetCount.size() < 2 ? 0 : resetCountValue(resetCount) / 256;
            break;
        case FixedContent::ResetCountLow:
            slot = resetCount.empty() ? 0 : resetCountValue(resetCount) % 256;
            break;
        case FixedContent::Marker: slot = kMarkerValue; break;
        case FixedContent::Filler: slot = kFillerValue; break;
    }
}

EncodeResult notANumber(const ParameterValues& values, const Parameter& p) {
    EncodeResult r;
    r.ok = false;
    r.key = p.key;
    r.control = p.control();
    r.text = values.text(p);
    r.field = p.caption;
    // The code goes in front of the caption unless the caption already starts with it: code "Ptla"
    // and caption "Buttons" give "Ptla Buttons".
    if (!p.code.empty() && r.field.rfind(p.code, 0) != 0) r.field = p.code + " " + r.field;
    r.page = p.page;
    return r;
}

// The tree entry that shows a page: tree items and pages carry the page index as tag.
std::string pageTitleOf(const Form& form, const std::string& pageName) {
    const form::Control* page = form.find(pageName);
    if (!page) return {};
    // The first tree item with the page's tag gives the title; with no match, the title is empty.
    for (const form::Control* c : form.controls())
        if (c->kind() == form::Kind::TreeItem && c->tag() == page->tag()) return c->caption();
    return {};
}

}  // namespace

bool DecodeParamBlock(ParameterValues& values, TransferState& state, CodecHooks& hooks) {
    const std::string& block = state.ReceiveBuffer;
    // On a wrong length, none of the bytes are logged; the error box is shown and the defaults are
    // loaded before returning false.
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
    for (int pos = 1; pos <= kBlockSize; ++pos) {
        hooks.logBytes(logLineOf(pos, block[static_cast<size_t>(pos - 1)]));
        // The box appears when the loop reaches the marker, so the bytes before it are already
        // logged, and the defaults are restored only once.
        if (pos == kMarkerPosition && !markerOk) {
            hooks.message(twoPartMessage(hooks, 49, "Error in data reading - EEPROM", 50, "default data"));
            hooks.restoreDefaults();
        }
        if (!markerOk) continue;
        // A field spread over several positions is written at its last one.
        const Parameter* p = parameterAtPosition(pos);
        // Decoding at the last position handles each multi-byte row once; its bytes are taken
        // starting at the row's first position.
        if (p && pos == p->lastPosition())
            decodeBlockRow(values, *p, std::string_view(block).substr(static_cast<size_t>(p->position - 1),
                                                               static_cast<size_t>(p->length)));
    }
    // True only when the marker matched and the rows were decoded; false means the defaults were
    // loaded.
    return markerOk;
}

bool DecodeParamBlock(Form& form, TransferState& state, CodecHooks& hooks) {
    // The block's values reach the window as one change.
    const bool markerOk = state.ReceiveBuffer.size() == static_cast<size_t>(kBlockSize) &&
                          static_cast<unsigned char>(state.ReceiveBuffer[kMarkerPosition - 1]) == kMarkerValue;
    // The batch is opened only when the size and marker tests, which the inner decode repeats,
    // pass. It closes on return, after every row is set.
    std::optional<Form::Batch> batch;
    if (markerOk) batch.emplace(form);
    ParameterAccess access(form);
    return DecodeParamBlock(static_cast<ParameterValues&>(access), state, hooks);
}

EncodeResult EncodeParamBlock(const ParameterValues& values, TransferState& state) {
    // Built on a copy, so a field that stops the write leaves the image as it was.
    Image image = state.OutgoingImage;
    for (int pos = 1; pos <= kLastSentPosition; ++pos) {
        // A row spanning several positions is found at each of them; only its first position
        // writes, through a span over all of its slots.
        if (const Parameter* p = parameterAtPosition(pos)) {
            if (pos != p->position) continue;
            // Image index equals block position, so slot 0 is not part of the block.
            std::span<int> slots(image.data() + pos, static_cast<size_t>(p->length));
            // The copy is discarded, so state.OutgoingImage keeps the values of the previous
            // write.
            if (!encodeBlockRow(values, *p, slots)) return notANumber(values, *p);
        } else if (const FixedBlockRange* range = fixedRangeAt(pos)) {
            encodeFixed(*range, pos, state, image);
        }
    }
    // The image is copied back only after every position has converted.
    state.OutgoingImage = image;
    return {};
}

EncodeResult EncodeParamBlock(Form& form, TransferState& state) {
    ParameterAccess access(form);
    EncodeResult r = EncodeParamBlock(static_cast<const ParameterValues&>(access), state);
    if (r.ok) return r;
    // Named as the window shows the field: its caption in the window's language and its page's entry.
    if (const Parameter* p = findParameter(r.key)) {
        // When the window's caption control shows text, it replaces the catalogue caption, so the
        // message uses the window's language.
        const form::Control* captionControl = form.find(p->captionControl);
        if (captionControl && !captionControl->caption().empty()) {
            r.field = captionControl->caption();
            if (!p->code.empty() && r.field.rfind(p->code, 0) != 0) r.field = p->code + " " + r.field;
        }
    }
    // The page title is the tree entry whose tag matches the row's page.
    r.pageTitle = pageTitleOf(form, r.page);
    return r;
}

}  // namespace ostil::params
