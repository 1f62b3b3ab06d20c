// A window's handling of the platform's events: the user closing it, its activation, keys and
// clicks that no control took.
#include <QKeyEvent>

#include "control.h"
#include "framework/runtime.h"
#include "key_codes.h"
#include "menu_view.h"
#include "window_internal.h"
#include "window_list.h"

namespace fw {

void Window::Impl::UserClosed() {
  if (closed) return;
  Ref<Window> keep = self.SelfAs<Window>();
  RunGuarded([&] {
    if (self.IsEventImplemented("Close")) self.Event_Close();
  });
  closed = true;
  for (const Ref<Control>& c : controls) c->impl().Stop();
  internal::Unregister(self);
  // With no window left the user could reach no menu and nothing could end the program.
  if (internal::LiveWindows().empty()) Quit(0);
  internal::DestroyWidgetsLater(keep);
}

void Window::Impl::Activated() {
  if (closed || !constructed) return;
  Ref<Window> keep = self.SelfAs<Window>();
  internal::MoveToFront(self);
  RunGuarded([&] {
    if (self.IsEventImplemented("Activate")) self.Event_Activate();
  });
}

bool Window::Impl::TakesKeyBeforeMenus(const QKeyEvent& event) {
  // With a control focused the menus keep their keys: a field takes none of them.
  if (closed || !constructed || !frame || frame->focusWidget() || !internal::KeyTextOf(event))
    return false;
  Ref<Window> keep = self.SelfAs<Window>();
  bool implemented = false;
  RunGuarded([&] { implemented = self.IsEventImplemented("KeyDown"); });
  // A menu shortcut whose item would run reaches the menus first, as in every window (Quit's
  // Ctrl+Q quits); F10, the mnemonics and a shortcut whose item cannot run come to KeyDown.
  if (implemented && menuView && menuView->ShortcutRuns(event)) return false;
  return implemented;
}

bool Window::Impl::KeyDown(const QKeyEvent& event) {
  if (closed || !constructed) return false;
  std::optional<std::string> key = internal::KeyTextOf(event);
  if (!key) return false;
  Ref<Window> keep = self.SelfAs<Window>();
  bool implemented = false;
  bool discard = true;  // a handler that fails does not let its key through
  RunGuarded([&] {
    implemented = self.IsEventImplemented("KeyDown");
    if (implemented) discard = self.Event_KeyDown(*key);
  });
  return implemented && discard;
}

void Window::Impl::MouseDown(int x, int y) {
  if (closed || !constructed) return;
  Ref<Window> keep = self.SelfAs<Window>();
  RunGuarded([&] {
    if (self.IsEventImplemented("MouseDown")) self.Event_MouseDown(x, y);
  });
}

}  // namespace fw
