// Lock flags: the edges of its window whose distance a control keeps as the window is resized.
// Not part of the public API.
#pragma once

#include <string>

#include "framework/controls.h"
#include "framework/window.h"

namespace fw {

class PropertyValue;

namespace internal {

struct Locks {
  bool left = false, top = false, right = false, bottom = false;
  // The distances to the window's right and bottom edges, taken where the control was placed
  // last (by its design data or by the system), and the place the locks left it in.
  bool anchored = false;
  int rightGap = 0, bottomGap = 0;
  int placedLeft = 0, placedTop = 0, placedWidth = 0, placedHeight = 0;
};

// SetLockProperty takes LockLeft, LockTop, LockRight and LockBottom (false for any other name);
// AnchorLocks notes the distances to the window's edges where the control was placed;
// FollowResize moves and sizes the window's locked controls to its new size.
bool SetLockProperty(Control::Impl& control, const std::string& name, const PropertyValue& value);
void AnchorLocks(Control::Impl& control);
void FollowResize(Window::Impl& window);

}  // namespace internal
}  // namespace fw
