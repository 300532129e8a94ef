/*
 * Moves one button phone number between a 24-byte number record and the edit field that the number
 * index selects, using the dial-code encoding.
 */
#include "params/number_record_codec.h"

#include "params/button_fields.h"
#include "params/dial_codes.h"

#include <span>
#include <string>

namespace ostil::params {

namespace {

form::Edit* numberField(const form::Form& form, int numberIndex) {
    const std::string name = numberIndexField(numberIndex);
    if (name.empty()) return nullptr;
    // A control that is not an Edit gives nullptr here, so the callers treat it like an index
    // without a field.
    return dynamic_cast<form::Edit*>(form.find(name));
}

}  // namespace

void DecodeNumberRecord(form::Form& form, TransferState& state, int numberIndex) {
    form::Edit* field = numberField(form, numberIndex);
    if (!field) return;
    const std::string text =
        decodeDialCodes(std::string_view(state.ReceiveBuffer).substr(0, kNumberRecordLength));
    field->setText(text);
    state.ReceiveBuffer = text;
}

void EncodeNumberRecord(const form::Form& form, TransferState& state, int numberIndex) {
    const form::Edit* field = numberField(form, numberIndex);
    if (!field) return;
    // Slot 0 of NumberImage is not written; the record's bytes are slots 1-24.
    encodeDialCodes(field->text(), std::span<int>(state.NumberImage).subspan(1, kNumberRecordLength),
                    DialAlphabet::PhoneNumber);
}

}  // namespace ostil::params
