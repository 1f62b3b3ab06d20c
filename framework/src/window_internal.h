// A window's state and its platform side (window.cpp), and its handling of the platform's events
// (window_events.cpp). Not part of the public API.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame_widgets.h"
#include "framework/controls.h"
#include "framework/menu.h"
#include "framework/window.h"

class QKeyEvent;
class QVBoxLayout;

namespace fw {

namespace internal {
class MenuView;
}  // namespace internal

struct Window::Impl {
  explicit Impl(Window& w);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  Window& self;

  // Design state.
  int width = 300, height = 300;
  int minWidth = 64, minHeight = 64, maxWidth = 32000, maxHeight = 32000;
  std::string title;
  bool hasCloseButton = true, hasMaximizeButton = true, hasMinimizeButton = true;
  bool resizeable = true, fullScreen = false, visible = true;
  bool hasBackgroundColor = false, menuBarVisible = true;
  std::uint32_t backgroundColor = 0xFFFFFF;
  Ref<fw::MenuBar> menuBar;

  std::vector<Ref<Control>> controls;  // every control made for the window, in creation order
  std::unordered_map<std::string, Ref<Control>> byName;
  std::unordered_map<std::string, std::function<bool()>> menuHandlers;
  std::uint64_t nextOrder = 0;
  std::uint64_t sequence = 0;  // construction order among windows

  // Platform side.
  QPointer<internal::FrameWidget> frame;
  QPointer<internal::ContentWidget> content;
  QVBoxLayout* layout = nullptr;
  std::unique_ptr<internal::MenuView> menuView;

  bool constructing = false, constructed = false, closed = false, shownOnce = false;

  // Makes the frame and content widgets; raises when there is no application.
  void EnsureWidgets();
  void ApplyFrame();
  void ApplyBackground();
  void UpdateTabOrder();
  void RefreshMenuBar();
  Ref<fw::MenuBar> EffectiveMenuBar() const;
  // Stops the timers and deletes the widgets; the object stays.
  void DestroyWidgets();

  // Platform events (window_events.cpp).
  void UserClosed();
  void Activated();
  // Whether the window's KeyDown takes the key before the menus (their mnemonics, F10 and the
  // shortcuts of items that cannot run now) do: it does when the window handles KeyDown and none
  // of its controls has the focus, unless the key is the shortcut of an item that would run.
  bool TakesKeyBeforeMenus(const QKeyEvent& event);
  bool KeyDown(const QKeyEvent& event);
  void MouseDown(int x, int y);
};

}  // namespace fw
