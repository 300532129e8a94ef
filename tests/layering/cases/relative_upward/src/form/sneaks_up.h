#pragma once
// A control that reaches the window by a relative path.
#include "../gui/view.h"
