/*
 * Keeps one settings-file-form string per catalogue row, in the order of a Rows list that the
 * snapshot points to but does not own, and answers every ParameterValues call by finding that
 * row's position. The door phone's rows are built once from the settings file order. of() fills a
 * snapshot from another store through fileValueOf, applyTo writes it back through setFileValue or
 * clearChoice, and differingRows compares two snapshots position by position.
 */
#include "params/value_snapshot.h"

#include "platform/text_rules.h"

namespace ostil::params {
namespace {

Rows buildDoorPhoneRows() {
    Rows rows;
    // Keys the catalogue does not know are skipped, so there can be fewer rows than keys.
    for (const std::string& key : settingsFileOrder())
        if (const Parameter* p = findParameter(key)) rows.push_back(p);
    return rows;
}

std::string unsetValue(const Parameter& p) {
    switch (p.kind) {
        case ValueKind::Choice:
        // -1 is also what choice() and item() return for a value that does not parse.
        case ValueKind::List: return "-1";
        case ValueKind::Switch: return "0";
        case ValueKind::Text: break;
    }
    return {};
}

}  // namespace

const Rows& doorPhoneRows() {
    // Built on the first call and kept until the program ends, so snapshots made with the default
    // argument keep a valid rows_ pointer.
    static const Rows rows = buildDoorPhoneRows();
    return rows;
}

// Only the address of rows is kept, so the list must outlive the snapshot.
ValueSnapshot::ValueSnapshot(const Rows& rows) : rows_(&rows) {
    values_.reserve(rows.size());
    for (const Parameter* p : rows) values_.push_back(unsetValue(*p));
}

ValueSnapshot ValueSnapshot::of(const ParameterValues& values, const Rows& rows) {
    ValueSnapshot snapshot(rows);
    for (size_t i = 0; i < rows.size(); ++i) snapshot.values_[i] = fileValueOf(values, *rows[i]);
    return snapshot;
}

const std::string* ValueSnapshot::value(std::string_view key) const {
    for (size_t i = 0; i < rows_->size(); ++i)
        if ((*rows_)[i]->key == key) return &values_[i];
    return nullptr;
}

const std::string& ValueSnapshot::value(const Parameter& p) const {
    // A static empty string lets a reference be returned for a row the snapshot lacks.
    static const std::string none;
    const std::string* v = slot(p);
    return v ? *v : none;
}

void ValueSnapshot::applyTo(ParameterValues& values) const {
    for (size_t i = 0; i < rows_->size(); ++i) {
        const Parameter& p = *(*rows_)[i];
        // An unset choice is cleared in the other store rather than written there as "-1".
        if (p.kind == ValueKind::Choice && choice(p) < 0) values.clearChoice(p);
        else setFileValue(values, p, values_[i]);
    }
}

namespace {

// A number field holds the same setting whatever its leading zeros: the door
// phone gives back "1" for the "01" of a model's defaults.
bool sameValue(const Parameter& p, const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (p.encoding != Encoding::Number && p.encoding != Encoding::NumberOrBlank) return false;
    auto digits = [](const std::string& s) {
        // At most nine digits keeps stoi within int range; empty or signed strings fail this test
        // and match only when identical.
        return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(a) && digits(b) && std::stoi(a) == std::stoi(b);
}

}  // namespace

Rows ValueSnapshot::differingRows(const ValueSnapshot& other) const {
    Rows rows;
    // Compares by position and stops at the shorter of the two, so both snapshots must hold the
    // same row list.
    for (size_t i = 0; i < rows_->size() && i < other.values_.size(); ++i)
        if (!sameValue(*(*rows_)[i], values_[i], other.values_[i])) rows.push_back((*rows_)[i]);
    return rows;
}

const std::string* ValueSnapshot::slot(const Parameter& p) const {
    for (size_t i = 0; i < rows_->size(); ++i)
        if ((*rows_)[i] == &p) return &values_[i];
    return nullptr;
}

std::string* ValueSnapshot::slot(const Parameter& p) {
    return const_cast<std::string*>(static_cast<const ValueSnapshot*>(this)->slot(p));
}

int ValueSnapshot::choice(const Parameter& p) const { return signedDecimal(value(p)).value_or(-1); }
bool ValueSnapshot::isOn(const Parameter& p) const { return value(p) == "1"; }
int ValueSnapshot::item(const Parameter& p) const { return signedDecimal(value(p)).value_or(-1); }
std::string ValueSnapshot::text(const Parameter& p) const { return value(p); }

void ValueSnapshot::setChoice(const Parameter& p, int index) {
    // An out-of-range choice index is ignored and keeps the old value, while setItem below stores
    // -1 instead.
    if (index < 0 || index >= static_cast<int>(p.controls.size())) return;
    if (std::string* v = slot(p)) *v = std::to_string(index);
}

void ValueSnapshot::clearChoice(const Parameter& p) {
    if (std::string* v = slot(p)) *v = "-1";
}

void ValueSnapshot::setOn(const Parameter& p, bool on) {
    if (std::string* v = slot(p)) *v = on ? "1" : "0";
}

void ValueSnapshot::setItem(const Parameter& p, int index) {
    if (index < 0 || index >= static_cast<int>(p.items.size())) index = -1;
    if (std::string* v = slot(p)) *v = std::to_string(index);
}

void ValueSnapshot::setText(const Parameter& p, const std::string& text) {
    if (std::string* v = slot(p)) *v = text;
}

}  // namespace ostil::params
