#pragma once
// The running window's side of a second start: files handed over through the
// program's socket are opened in the window once nothing is in the way.
#include "platform/single_instance.h"

#include <QWidget>

#include <functional>
#include <string>

namespace ostil::gui {

// Watches the listener in the event loop. Each file taken is opened with `open`
// when no modal window is up and `ready` says the window may take it (no transfer
// running); until then it waits. The window comes to the front first.
void watchHandedFiles(QWidget& window, HandOverListener& listener, std::function<bool()> ready,
                      std::function<void(const std::string&)> open);

}  // namespace ostil::gui
