// The state behind every control and its platform widget (controls.cpp). Not part of the public
// API.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fonts.h"
#include "framework/controls.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "locks.h"

class QKeyEvent;
class QTextDocument;

namespace fw {

namespace internal {

enum class ControlKind { None, TextArea, Label, PushButton, Canvas, RoundRectangle, Timer };

// The framework control a widget shows, or null.
Control::Impl* ControlOfWidget(const QWidget* widget);

// The document behind a text field (its styled text), for printing.
QTextDocument* DocumentOf(const TextArea& field);

}  // namespace internal

struct Control::Impl {
  explicit Impl(Control& c) : self(c) {}
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  Control& self;
  internal::ControlKind kind = internal::ControlKind::None;
  std::weak_ptr<Object> window;
  std::string name;
  std::uint64_t order = 0;  // creation order within its window
  bool adopted = false;     // made for a window, so it goes with that window
  bool constructed = false;

  // RectControl, in window content coordinates.
  int left = 0, top = 0, width = 80, height = 22;
  bool visible = true, enabled = true, tabStop = true;
  std::int64_t tabIndex = 0;
  internal::Locks locks;
  std::string initialParent;  // "" is the window itself
  std::string tooltip;
  std::string accessibleName;
  internal::FontSpec font;
  std::uint32_t textColor = 0x000000;
  std::int64_t alignment = 0;  // 0 default (left), 1 left, 2 centred, 3 right

  // TextArea (and the texts of Label and PushButton).
  std::string text;
  bool multiline = true, readOnly = false, hasBorder = true, styled = true;
  bool hScroll = false, vScroll = true, allowTabs = false;
  std::int64_t maxChars = 0;  // 0: no limit
  std::uint32_t background = 0xFFFFFF;

  // Label
  bool labelMultiline = false, selectable = false, transparent = true;

  // Canvas
  Ref<Picture> backdrop;
  bool allowFocus = false;

  // RoundRectangle
  std::uint32_t fillColor = 0xFFFFFF, borderColor = 0x000000;
  double borderThickness = 1, cornerWidth = 10, cornerHeight = 10;

  // Timer
  std::int64_t period = 1000, runMode = 2;
  std::unique_ptr<QTimer> timer;

  // Handlers, in the C++ shape of their events.
  std::function<bool(Ref<TextArea>, std::string)> keyDown;
  std::function<void(Ref<PushButton>)> action;
  std::function<void(Ref<Canvas>)> mouseEnter, mouseExit;
  std::function<bool(Ref<Canvas>, std::int64_t, std::int64_t)> mouseDown;
  std::function<void(Ref<Timer>)> timerAction;

  QPointer<QWidget> widget;

  Window::Impl* WindowImpl() const;
  // The platform widget, made on first need once the control is constructed and belongs to a
  // window; null otherwise.
  QWidget* EnsureWidget();
  void PropertiesApplied() { EnsureWidget(); }
  // The control this one is placed in, or null for the window itself.
  Control::Impl* ParentControl() const;
  // The control of the window that name names, as a parent for this one; null for none, and
  // when the chain of parents from it loops (loops then says so).
  Control::Impl* ParentNamed(const std::string& name, bool* loops = nullptr) const;
  void ApplyGeometry();
  // Pushes the whole state to the widget; withText also its text (a fresh widget), which
  // otherwise stays as the user left it.
  void ApplyAll(bool withText = false);
  void RestartTimer();
  void StopTimer();
  // KeyDown for a key press in this control: true discards the key.
  bool KeyDown(const QKeyEvent& event);
};

}  // namespace fw
