// A window's design data: the property list a window's Layout applies, written from the few values
// in which windows differ. Every window's list holds the same 22 entries in the same order, as the
// design tool writes them.
#pragma once

#include <string>

namespace fw {

struct WindowDesign {
  int width = 0, height = 0;
  int maximumWidth = 32000, maximumHeight = 32000;
  int type = 0;  // the frame kind of other platforms; here every window is an ordinary one
  std::string title;
  bool hasMaximizeButton = true, hasMinimizeButton = true, resizeable = true;
  bool hasBackgroundColor = false;  // when true, a white background
};

// The window's property list. The entries no window changes: a minimum size of 64 x 64, a close
// button, shown when constructed, the menu bar shown, and the entries of other platforms
// (HasFullScreenButton, Composite, MacProcID, FullScreen, DefaultLocation, LiveResize) at their
// defaults.
std::string WindowPropertyList(const WindowDesign& design);

}  // namespace fw
