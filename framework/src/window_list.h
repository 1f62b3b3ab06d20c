// The windows that are constructed and not closed, in front-to-back order, and the windows the
// user closed, kept until the next turn of the event loop. Not part of the public API.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/window.h"

namespace fw::internal {

// Windows that are constructed and not closed, frontmost first.
std::vector<Ref<Window>> LiveWindows();
// Registers a window as it starts its construction, behind the others; returns its place in the
// order in which windows were constructed.
std::uint64_t AddLiveWindow(const Ref<Window>& window);
void MoveToFront(Window& window);
void Unregister(Window& window);
// Keeps a window the user closed until the next turn of the loop, then destroys its widgets: not
// at once, since its own close event is under way.
void DestroyWidgetsLater(const Ref<Window>& window);
// Closes every window at once without delivering Close; for shutdown and test teardown.
void DestroyAllWindows();
// Every window redraws its menu bar (after the application's bar changed).
void RefreshAllMenuBars();

}  // namespace fw::internal
