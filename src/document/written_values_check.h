#pragma once
// What a read-back after a write shows: the settings whose value read back differs
// from the value written, each with its caption and both values as the window shows
// them (the password masked). One comparison for the window and ostilctl.
#include "params/value_snapshot.h"

#include <string>
#include <vector>

namespace ostil::form {
class Form;
}

namespace ostil::document {

struct DifferingValue {
    std::string key;
    std::string caption;  // without its colon; a phone number's with its column
    std::string written;
    std::string read;
};

// Which settings a write sent, and so which a read-back compares.
enum class WrittenPart { All, Parameters, PhoneNumbers };

std::vector<DifferingValue> differingValues(form::Form& f, const params::ValueSnapshot& written,
                                            const params::ValueSnapshot& read, WrittenPart part = WrittenPart::All);

}  // namespace ostil::document
