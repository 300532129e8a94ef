#pragma once
// What a read-back after a write to the door phone shows: the settings of the part
// written whose value read back differs, a phone number named with its column. One
// comparison for the window and ostilctl.
#include "params/differing_values.h"

#include <string>
#include <vector>

namespace ostil::form {
class Form;
}

namespace ostil::document {

using params::DifferingValue;

// Which settings a write sent, and so which a read-back compares.
enum class WrittenPart { All, Parameters, PhoneNumbers };

std::vector<DifferingValue> differingValues(form::Form& f, const params::ValueSnapshot& written,
                                            const params::ValueSnapshot& read, WrittenPart part = WrittenPart::All);

}  // namespace ostil::document
