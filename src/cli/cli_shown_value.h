#pragma once
// A door-phone value as the window shows it, for listings: a choice by its
// button's caption, a switch as on or off, a list by its item, a text as it stands.
#include "params/parameter_access.h"
#include "params/value_snapshot.h"

#include <string>

namespace ostil::cli {

std::string shownValue(const params::ParameterAccess& window, const params::ValueSnapshot& values,
                       const params::Parameter& p);

}  // namespace ostil::cli
