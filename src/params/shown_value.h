#pragma once
// A door-phone value as the window shows it, for listings: a choice by its
// button's caption, a switch as on or off, a list by its item, a text as it stands.
#include "params/parameter_access.h"
#include "params/value_snapshot.h"

#include <string>

namespace ostil::params {

std::string shownValue(const ParameterAccess& window, const ValueSnapshot& values,
                       const Parameter& p);

}  // namespace ostil::params
