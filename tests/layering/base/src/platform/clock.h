#pragma once
// A host stand-in.
#include <cstdint>
