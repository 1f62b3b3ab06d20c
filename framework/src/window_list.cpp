#include "window_list.h"

#include <QCoreApplication>
#include <algorithm>

#include "window_internal.h"

namespace fw {

namespace internal {
namespace {

struct Registry {
  std::vector<Ref<Window>> live;     // constructed and not closed, frontmost first
  std::vector<Ref<Window>> closing;  // closed by the user; destroyed on the next turn of the loop
  std::uint64_t sequence = 0;
};

// Never destroyed: a window may be released after the static destructors have run.
Registry& Windows() {
  static auto* registry = new Registry;
  return *registry;
}

void DestroyClosing() {
  std::vector<Ref<Window>> closing = std::move(Windows().closing);
  Windows().closing.clear();
  for (const Ref<Window>& w : closing) w->impl().DestroyWidgets();
}

}  // namespace

std::vector<Ref<Window>> LiveWindows() {
  return Windows().live;
}

std::uint64_t AddLiveWindow(const Ref<Window>& window) {
  Windows().live.push_back(window);
  return ++Windows().sequence;
}

void MoveToFront(Window& w) {
  auto& live = Windows().live;
  auto it =
      std::find_if(live.begin(), live.end(), [&](const Ref<Window>& r) { return r.get() == &w; });
  if (it == live.end() || it == live.begin()) return;
  std::rotate(live.begin(), it, it + 1);
}

void Unregister(Window& w) {
  auto& live = Windows().live;
  live.erase(
      std::remove_if(live.begin(), live.end(), [&](const Ref<Window>& r) { return r.get() == &w; }),
      live.end());
}

void DestroyWidgetsLater(const Ref<Window>& window) {
  Windows().closing.push_back(window);
  QMetaObject::invokeMethod(
      qApp, [] { internal::DestroyClosing(); }, Qt::QueuedConnection);
}

void DestroyAllWindows() {
  std::vector<Ref<Window>> live = std::move(Windows().live);
  Windows().live.clear();
  for (const Ref<Window>& w : live) {
    w->impl().closed = true;
    w->impl().DestroyWidgets();
  }
  DestroyClosing();
}

void RefreshAllMenuBars() {
  for (const Ref<Window>& w : LiveWindows()) w->impl().RefreshMenuBar();
}

}  // namespace internal

Ref<Window> GetImplicitWindow(const std::string& className) {
  Ref<Window> found;
  for (const Ref<Window>& w : internal::Windows().live)
    if (w->ClassRecordOf().name == className &&
        (!found || w->impl().sequence < found->impl().sequence))
      found = w;
  return found;
}

Ref<Window> FrontWindow() {
  // A minimised window is not before the user's eyes, whatever it was last.
  for (const Ref<Window>& w : internal::Windows().live)
    if (w->impl().frame && w->impl().frame->isVisible() && !w->impl().frame->isMinimized())
      return w;
  return nullptr;
}

}  // namespace fw
