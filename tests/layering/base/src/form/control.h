#pragma once
// A headless control.
#include "platform/clock.h"
#include "control_kind.h"
#include "../platform/clock.h"
