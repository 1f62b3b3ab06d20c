/*
 * Turns a window design into the property list a window reads. The size, maximum limits, type,
 * title, maximise and minimise buttons, resizing and background flag come from the design. Every
 * other entry has a fixed value: minimums of 64, a close button, Visible and MenuBarVisible true,
 * and a white BackgroundColor.
 */
#include "framework/window_design.h"

#include "framework/property_list.h"

namespace fw {

std::string WindowPropertyList(const WindowDesign& d) {
  return PropertyListBuilder()
      .Add("Width", d.width)
      .Add("Height", d.height)
      .Add("MinimumWidth", 64)
      .Add("MinimumHeight", 64)
      .Add("MaximumWidth", d.maximumWidth)
      .Add("MaximumHeight", d.maximumHeight)
      .Add("Type", d.type)
      .Add("Title", d.title)
      .Add("HasCloseButton", true)
      .Add("HasMaximizeButton", d.hasMaximizeButton)
      .Add("HasMinimizeButton", d.hasMinimizeButton)
      .Add("HasFullScreenButton", false)
      .Add("Resizeable", d.resizeable)
      .Add("Composite", false)
      .Add("MacProcID", 0)
      .Add("FullScreen", false)
      .Add("DefaultLocation", 0)
      .Add("Visible", true)
      .Add("HasBackgroundColor", d.hasBackgroundColor)
      .Add("BackgroundColor", 0xFFFFFF)
      .Add("MenuBarVisible", true)
      .Add("LiveResize", false)
      .Bytes();
}

}  // namespace fw
