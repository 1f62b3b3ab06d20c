// The order in which Tab visits a window's controls, and the control that has the focus when a
// window appears. Not part of the public API.
#pragma once

#include <vector>

#include "framework/controls.h"
#include "framework/window.h"

namespace fw::internal {

// The window's controls that have widgets, in the order Tab visits them (whether or not they
// take the focus).
std::vector<Control::Impl*> TabOrder(const Window::Impl& window);
// When no control of the shown window has the focus, the first in tab order that takes it and
// can be typed into (an enabled, visible field that is not read-only) gets it; when there is no
// such field, the first that takes it.
void GiveFirstFocus(Window::Impl& window);

}  // namespace fw::internal
