#pragma once
// The values of a whole parameter set without any window: one value per catalogue
// row, in the row order given (for the door phone the settings file's order, so a
// snapshot is what a settings file holds). Files, diff, show and the block codec
// work on it; the window's Form stays the live home of the values while a window
// runs, and `ValueSnapshot::of(ParameterAccess(form))` takes its picture.
//
// Values are kept in settings-file form (see fileValueOf). A snapshot checks a
// list index against the catalogue's items, a choice index against its buttons.
#include "params/parameter_values.h"

#include <string>
#include <string_view>
#include <vector>

namespace ostil::params {

using Rows = std::vector<const Parameter*>;

// The door phone's rows in settings-file order (phone numbers included).
const Rows& doorPhoneRows();

class ValueSnapshot : public ParameterValues {
public:
    // Every row unset: no choice, switch off, no item, empty text.
    explicit ValueSnapshot(const Rows& rows = doorPhoneRows());
    // The values the given store holds for these rows.
    static ValueSnapshot of(const ParameterValues& values, const Rows& rows = doorPhoneRows());

    const Rows& rows() const { return *rows_; }
    // The row's value in settings-file form; nullptr for a row the snapshot lacks.
    const std::string* value(std::string_view key) const;
    const std::string& value(const Parameter& p) const;
    // Makes another store hold exactly these values, row by row, as program writes.
    void applyTo(ParameterValues& values) const;
    // The rows whose values differ, in row order (both snapshots of the same rows);
    // number fields compare by value ("01" and "1" are the same).
    Rows differingRows(const ValueSnapshot& other) const;

    int choice(const Parameter& p) const override;
    bool isOn(const Parameter& p) const override;
    int item(const Parameter& p) const override;
    std::string text(const Parameter& p) const override;
    void setChoice(const Parameter& p, int index) override;
    void clearChoice(const Parameter& p) override;
    void setOn(const Parameter& p, bool on) override;
    void setItem(const Parameter& p, int index) override;
    void setText(const Parameter& p, const std::string& text) override;

    bool operator==(const ValueSnapshot& other) const { return values_ == other.values_; }

private:
    std::string* slot(const Parameter& p);
    const std::string* slot(const Parameter& p) const;

    const Rows* rows_;
    std::vector<std::string> values_;
};

}  // namespace ostil::params
