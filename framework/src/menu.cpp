/*
 * A menu tree in which each item holds its children strongly and its parent weakly. Every setter
 * stores its value and then calls Changed. Changed climbs to the root, and only a root that is a
 * MenuBar is touched and has its drawings redrawn.
 */
#include "framework/menu.h"

#include "menu_view.h"

namespace fw {

void MenuItem::SetValue(const std::string& caption) {
  value_ = caption;
  Changed();
}

void MenuItem::SetVisible(bool v) {
  visible_ = v;
  Changed();
}

void MenuItem::SetShortcut(const std::string& shortcut) {
  shortcut_ = shortcut;
  Changed();
}

void MenuItem::SetEnabled(bool v) {
  enabled_ = v;
  Changed();
}

void MenuItem::AddMenu(const Ref<MenuItem>& item) {
  if (!item) throw NilObjectException("AddMenu with a nil item");
  // A weak link, so a child never keeps its parent alive.
  item->parent_ = weak_from_this();
  children_.push_back(item);
  Changed();
}

Ref<MenuItem> MenuItem::Item(std::int64_t index) const {
  // An out-of-range index gives nil rather than throwing.
  if (index < 0 || index >= Count()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Ref<MenuItem> MenuItem::Child(const std::string& name) const {
  for (const auto& c : children_)
    if (c->Name() == name) return c;
  return nullptr;
}

// Searches depth first, so a match inside an earlier child beats a later direct child with the
// same name.
Ref<MenuItem> MenuItem::Lookup(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->Name() == name) return c;
    if (Ref<MenuItem> found = c->Lookup(name)) return found;
  }
  return nullptr;
}

Ref<MenuItem> MenuItem::Parent() const {
  auto p = parent_.lock();
  return p ? Ref<MenuItem>(std::static_pointer_cast<MenuItem>(p)) : nullptr;
}

void MenuItem::Changed() {
  MenuItem* top = this;
  // The climb stops at the first item whose parent link is empty or expired.
  for (std::shared_ptr<Object> p = parent_.lock(); p; p = top->parent_.lock())
    top = static_cast<MenuItem*>(p.get());
  // Items under no bar change nothing on screen.
  if (top->ClassRecordOf().IsA(MenuBar::Class())) {
    static_cast<MenuBar*>(top)->Touch();
    internal::MenuModelChanged(*top);
  }
}

}  // namespace fw
