// What every control holds (control.cpp), and the questions and hooks by which each kind of
// control, in the file named for it (text_area.cpp, label.cpp, push_button.cpp, canvas.cpp,
// timer.cpp), makes its widget and dresses it with its own state. Nothing outside a kind's own
// file asks which kind a control is. Not part of the public API.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/controls.h"
#include "framework/events.h"
#include "framework/window.h"
#include "locks.h"
#include "runtime_internal.h"

namespace fw {

struct Control::Impl {
  explicit Impl(Control& c) : self(c) {}
  virtual ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  Control& self;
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

  QPointer<QWidget> widget;

  // ---- What each kind answers and does ----

  // Whether the kind shows a widget in its window, as every RectControl kind does (a timer does
  // not): once constructed, such a control has a place, follows its locks and may hold others.
  virtual bool ShowsWidget() const { return false; }
  // Whether the user can type into the control as it is now (an editable field): when a window
  // appears, the focus goes to such a control first.
  virtual bool TakesTypedText() const { return false; }
  // Makes the kind's widget in parent.
  virtual QWidget* MakeWidget(QWidget* /*parent*/) { return nullptr; }
  // Pushes the kind's own state to its widget, after ApplyAll has pushed what every control
  // shares; withText also its text (a fresh widget), which otherwise stays as the user left it.
  virtual void ApplyState(bool /*withText*/) {}
  // Stops what the control does on its own (a timer's firing), as its window closes.
  virtual void Stop() {}

  // ---- Shared by every kind ----

  // Constructed as a kind that shows a widget.
  bool HasPlace() const { return constructed && ShowsWidget(); }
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
};

namespace internal {

// The property of a control's widget that points back to its Control::Impl.
constexpr const char* kControlProperty = "fwControl";

// The framework control a widget shows, or null.
Control::Impl* ControlOfWidget(const QWidget* widget);

// For the constructor of each kind: makes the kind's own state.
template <class KindImpl>
std::unique_ptr<Control::Impl> MakeImpl(Control& self) {
  return std::make_unique<KindImpl>(self);
}

// A design colour, 0x00RRGGBB.
inline QColor Rgb(std::uint32_t rgb) {
  return QColor::fromRgb(rgb & 0xFFFFFF);
}

// A handler for one of the control's events, in the C++ shape of the event; raises when the
// delegate is nil or its signature is not the event's.
template <class R, class... A>
std::function<R(A...)> Bind(const Control& control, const Ref<Delegate>& handler, const char* event,
                            const char* signature) {
  if (!handler) throw NilObjectException(std::string("a nil handler for ") + event);
  if (!internal::SameSignature(handler->Signature(), signature))
    throw RuntimeException(control.ClassRecordOf().name + "." + event + " takes a handler \"" +
                           signature + "\", not \"" + handler->Signature() + "\"");
  return handler->Callable<R, A...>();
}

}  // namespace internal
}  // namespace fw
