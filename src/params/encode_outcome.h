#pragma once
// What building an outgoing parameter block gives back: success, or the message
// that names what could not be converted (a numeric field holding other text).
#include <string>

namespace ostil::params {

struct EncodeOutcome {
    bool ok = true;
    std::string message;

    static EncodeOutcome success() { return {}; }
    static EncodeOutcome failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace ostil::params
