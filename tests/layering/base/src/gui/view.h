#pragma once
// The window draws the control.
#include <QWidget>
#include "form/control.h"
