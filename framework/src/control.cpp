/*
 * Holds the state and work that every control shares. It finds the control behind a widget,
 * resolves a control's parent by name within its window, makes the control's widget on first need
 * and pushes geometry and shared state to it. EnsureWidget makes a widget only once the control is
 * constructed, has a place and its window is open. It parents the widget under the parent
 * control's widget or the window's content, tags it with a pointer back to its Impl, then lets
 * ApplyAll push the shared state and the kind's ApplyState. SetProperty stores design values,
 * clamped, and reapplies them; the tab order is rebuilt only once the window is constructed.
 */
#include "control.h"

#include <QCoreApplication>
#include <algorithm>

#include "clamp.h"
#include "framework/property_list.h"
#include "utf8.h"
#include "window_internal.h"

namespace fw {

namespace internal {

// Walks up through parent widgets to the nearest one tagged with the control property, so a child
// widget of a control answers for that control; it never goes past the top-level window.
Control::Impl* ControlOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant v = w->property(kControlProperty);
    if (v.isValid()) return reinterpret_cast<Control::Impl*>(v.value<quintptr>());
    if (w->isWindow()) break;
  }
  return nullptr;
}

}  // namespace internal

// ---- Control::Impl ----

Control::Impl::~Impl() {
  // The QPointer is null when Qt has already deleted the widget with its parent, and nothing is
  // deleted once the Qt application object is gone.
  if (widget && QCoreApplication::instance()) delete widget.data();
}

// Null once the window object has gone, since the control holds its window only weakly.
Window::Impl* Control::Impl::WindowImpl() const {
  std::shared_ptr<Object> w = window.lock();
  return w ? &static_cast<fw::Window&>(*w).impl() : nullptr;
}

Control::Impl* Control::Impl::ParentNamed(const std::string& name, bool* loops) const {
  if (loops) *loops = false;
  Window::Impl* w = WindowImpl();
  if (!w) return nullptr;
  auto find = [w](const std::string& n) -> Control::Impl* {
    // An empty name means the window itself, so it matches nothing, not even a control registered
    // under an empty name.
    auto it = n.empty() ? w->byName.end() : w->byName.find(n);
    return it == w->byName.end() ? nullptr : &it->second->impl();
  };
  Control::Impl* parent = find(name);
  // A control cannot sit inside itself or inside a control of its own; and design data may name
  // a loop that never comes back here. A chain longer than the window has controls is a loop.
  std::size_t steps = 0;
  // Example: A names B as parent, B names C and C names A; asking for A's parent finds B, then C,
  // then A itself, so loops is set and null returned. A cycle B, C, B that never reaches A ends
  // once steps exceeds the window's control count.
  for (Control::Impl* a = parent; a != nullptr; a = find(a->initialParent)) {
    if (a == this || ++steps > w->byName.size()) {
      if (loops) *loops = true;
      return nullptr;
    }
  }
  return parent;
}

Control::Impl* Control::Impl::ParentControl() const {
  Control::Impl* p = ParentNamed(initialParent);
  // A named parent that is not constructed or shows no widget, such as a timer, is passed over,
  // and the control sits in the window's content.
  if (!p || !p->HasPlace()) return nullptr;
  return p;
}

QWidget* Control::Impl::EnsureWidget() {
  if (widget) return widget;
  if (!HasPlace()) return nullptr;
  Window::Impl* w = WindowImpl();
  if (!w || w->closed) return nullptr;
  // The window's content widget must exist before it can parent anything.
  w->EnsureWidgets();
  QWidget* parent = w->content;
  // The parent control's widget is made first, recursively, so this widget goes inside it;
  // ParentNamed has already refused loops.
  if (Control::Impl* p = ParentControl())
    if (QWidget* pw = p->EnsureWidget()) parent = pw;

  QWidget* made = MakeWidget(parent);
  // ControlOfWidget reads this tag to get from any widget back to this Impl.
  made->setProperty(internal::kControlProperty,
                    QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  // Set before ApplyAll, which does nothing while widget is null.
  widget = made;
  ApplyAll(true);
  if (w->constructed) w->UpdateTabOrder();
  return widget;
}

void Control::Impl::ApplyGeometry() {
  // Locks are anchored even when no widget exists yet, so they are current when one is made.
  internal::AnchorLocks(*this);
  if (!widget) return;
  Window::Impl* w = WindowImpl();
  if (!w) return;
  int originX = 0, originY = 0;
  QWidget* parent = w->content;
  // Left and top are in window content coordinates, so a child's widget is offset by its parent's
  // origin: a parent at left 100 and a child at left 130 put the child's widget at x 30.
  if (Control::Impl* p = ParentControl()) {
    if (QWidget* pw = p->EnsureWidget()) {
      parent = pw;
      originX = p->left;
      originY = p->top;
    }
  }
  if (parent && widget->parentWidget() != parent) {
    // After reparenting, the widget is shown again as its visible flag says.
    widget->setParent(parent);  // hides it
    widget->setVisible(visible);
  }
  widget->setGeometry(left - originX, top - originY, std::max(0, width), std::max(0, height));
  // Each control placed in this one is laid out again, so children follow when their parent moves
  // or gets its widget.
  for (const Ref<Control>& c : w->controls)
    if (c->impl().ParentControl() == this) c->impl().ApplyGeometry();
}

void Control::Impl::ApplyAll(bool withText) {
  if (!widget) return;
  ApplyGeometry();
  widget->setEnabled(enabled);
  widget->setToolTip(internal::Q(tooltip));
  widget->setAccessibleName(internal::Q(accessibleName));
  // The kind's own state comes after the shared state, and visibility is set last.
  ApplyState(withText);
  widget->setVisible(visible);
}

// ---- Control ----

Control::Control() : Control(&internal::MakeImpl<Impl>) {}
// Each kind passes the maker of its own Impl, such as MakeImpl of its Impl type.
Control::Control(ImplMaker makeImpl) : impl_(makeImpl(*this)) {}
Control::~Control() = default;

void Control::Constructor() {
  // Until this runs, HasPlace is false and EnsureWidget makes no widget.
  impl_->constructed = true;
}

Ref<fw::Window> Control::Window() const {
  std::shared_ptr<Object> w = impl_->window.lock();
  if (!w) return nullptr;
  return Ref<fw::Window>(std::static_pointer_cast<fw::Window>(w));
}

std::string Control::Name() const {
  return impl_->name;
}

void Control::AddEventHandler(int eventId, const Ref<Delegate>&) {
  // The base raises for every event id; each kind overrides this for the events it has.
  throw RuntimeException(ClassRecordOf().name + " has no event " + std::to_string(eventId));
}

namespace {

// Bound for positions and sizes from design data, so offsets such as left minus the parent's
// origin stay within int.
constexpr int kCoordinateLimit = 1000000;

void StructureChanged(Control::Impl& c) {
  if (Window::Impl* w = c.WindowImpl(); w && w->constructed) w->UpdateTabOrder();
}

}  // namespace

void Control::SetProperty(const std::string& name, const PropertyValue& value) {
  Impl& d = *impl_;
  using internal::ClampToInt;
  // Lock properties are taken first and stop here.
  if (internal::SetLockProperty(d, name, value)) return;
  if (name == "Left") {
    d.left = ClampToInt(value.Integer(), -kCoordinateLimit, kCoordinateLimit);
    d.ApplyGeometry();
  } else if (name == "Top") {
    d.top = ClampToInt(value.Integer(), -kCoordinateLimit, kCoordinateLimit);
    d.ApplyGeometry();
  } else if (name == "Width") {
    // Width and Height are clamped to zero or more, and Left and Top to plus or minus the limit.
    d.width = ClampToInt(value.Integer(), 0, kCoordinateLimit);
    d.ApplyGeometry();
  } else if (name == "Height") {
    d.height = ClampToInt(value.Integer(), 0, kCoordinateLimit);
    d.ApplyGeometry();
  } else if (name == "Visible") {
    d.visible = value.Boolean();
    if (d.widget) d.widget->setVisible(d.visible);
  } else if (name == "Enabled") {
    d.enabled = value.Boolean();
    if (d.widget) d.widget->setEnabled(d.enabled);
  } else if (name == "TabIndex") {
    d.tabIndex = value.Integer();
    StructureChanged(d);
  } else if (name == "TabStop") {
    d.tabStop = value.Boolean();
    // ApplyAll reruns the kind's ApplyState, where the kind sets its focus policy from tabStop.
    d.ApplyAll();
    StructureChanged(d);
  } else if (name == "InitialParent") {
    d.initialParent = value.Text();
    d.ApplyGeometry();
    StructureChanged(d);
  } else if (name == "Tooltip") {
    d.tooltip = value.Text();
    if (d.widget) d.widget->setToolTip(internal::Q(d.tooltip));
  } else if (name == "Name") {
    // The window registers the control under its name; the list's Name names it when nothing
    // has yet.
    if (d.name.empty()) d.name = value.Text();
  }
}

// ---- RectControl ----

int RectControl::Left() const {
  return impl_->left;
}
int RectControl::Top() const {
  return impl_->top;
}
int RectControl::Width() const {
  return impl_->width;
}
int RectControl::Height() const {
  return impl_->height;
}
bool RectControl::Visible() const {
  return impl_->visible;
}

void RectControl::SetVisible(bool visible) {
  impl_->visible = visible;
  // Unlike the Visible property, this makes the widget when it can, so the change shows at once.
  if (QWidget* w = impl_->EnsureWidget()) w->setVisible(visible);
}

bool RectControl::Enabled() const {
  return impl_->enabled;
}

void RectControl::SetEnabled(bool enabled) {
  impl_->enabled = enabled;
  if (QWidget* w = impl_->EnsureWidget()) w->setEnabled(enabled);
}

void RectControl::SetFocus() {
  QWidget* w = impl_->EnsureWidget();
  // A widget that takes no focus, such as a canvas, is left as it is.
  if (w && w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::OtherFocusReason);
}

bool RectControl::HasFocus() const {
  const QWidget* w = impl_->widget;
  // Compared with its window's focus widget, so this stays true while that window is not the
  // active one.
  return w && w->window()->focusWidget() == w;
}

std::int64_t RectControl::TabIndex() const {
  return impl_->tabIndex;
}

std::string RectControl::AccessibleName() const {
  return impl_->accessibleName;
}

void RectControl::SetAccessibleName(const std::string& name) {
  impl_->accessibleName = name;
  if (QWidget* w = impl_->EnsureWidget()) w->setAccessibleName(internal::Q(name));
}

}  // namespace fw
