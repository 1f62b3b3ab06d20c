/*
 * Builds and drives a window's platform side: a frame widget with a zero-margin vertical layout,
 * one content widget and a menu view. Window::Constructor makes the widgets and registers the
 * window as live. It then runs Layout, CreateControls and AddMenuHandlers, makes and places each
 * control's widget, and sets the tab chain, menu bar and frame. Last, it shows the window and
 * fires Open. SetProperty stores sizes clamped to 1..32000, or 0..32000 for the limits, and most
 * properties reapply the frame at once. A failed construction marks the window closed, unregisters
 * it and removes its widgets before the exception leaves.
 */
#include "framework/window.h"

#include <QAccessible>
#include <QApplication>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "clamp.h"
#include "control.h"
#include "first_focus.h"
#include "framework/application.h"
#include "framework/property_list.h"
#include "framework/runtime.h"
#include "menu_view.h"
#include "runtime_internal.h"
#include "utf8.h"
#include "window_internal.h"
#include "window_list.h"

namespace fw {

namespace internal {
namespace {

// The largest width or height, in pixels, that a window's size and its limits are held to.
constexpr int kMaxExtent = 32000;

}  // namespace
}  // namespace internal

// ---- Window::Impl ----

Window::Impl::Impl(Window& w) : self(w) {}
Window::Impl::~Impl() {
  DestroyWidgets();
}

void Window::Impl::EnsureWidgets() {
  // The frame is made once; after DestroyWidgets it is null, and a later call would make it anew.
  if (frame) return;
  internal::RequireApplication();
  // The initialiser of this static runs only on the first call, so the accessibility factory is
  // installed once per process.
  [[maybe_unused]] static const bool accessible = [] {
    QAccessible::installFactory(&internal::FrameAccessibleFactory);
    return true;
  }();
  frame = new internal::FrameWidget(*this);
  layout = new QVBoxLayout(frame);
  // With no margins and no spacing, the content fills its share of the frame exactly.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  content = new internal::ContentWidget(*this, frame);
  layout->addWidget(content);
  menuView = std::make_unique<internal::MenuView>(*this);
  ApplyBackground();
  ApplyFrame();
}

void Window::Impl::ApplyFrame() {
  if (!frame) return;
  frame->setWindowTitle(internal::Q(title));

  // CustomizeWindowHint limits the title bar to the listed hints, so each button shows only when
  // its flag is added below.
  Qt::WindowFlags flags =
      Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  if (hasCloseButton) flags |= Qt::WindowCloseButtonHint;
  if (hasMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  // A window that keeps its size has nothing to maximise.
  if (hasMaximizeButton && resizeable) flags |= Qt::WindowMaximizeButtonHint;
  // Flags are set only when they differ, because setWindowFlags hides a visible window, which is
  // then shown again.
  if (frame->windowFlags() != flags) {
    const bool wasVisible = frame->isVisible();
    frame->setWindowFlags(flags);  // hides a shown window
    if (wasVisible) frame->show();
  }

  const int w = std::clamp(width, 1, internal::kMaxExtent);
  const int h = std::clamp(height, 1, internal::kMaxExtent);
  // SetFixedSize makes the frame follow the layout's size hint, so a window that is not resizeable
  // keeps exactly the content's design size.
  if (!resizeable) {
    content->setFixedSize(w, h);
    layout->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    // The limits are forced around the design size. For example, with width 300, MinimumWidth 400
    // gives a minimum of 300 and MaximumWidth 200 gives a maximum of 300.
    const int minW = std::clamp(minWidth, 0, w), minH = std::clamp(minHeight, 0, h);
    const int maxW = std::clamp(maxWidth, w, internal::kMaxExtent);
    const int maxH = std::clamp(maxHeight, h, internal::kMaxExtent);
    content->setMinimumSize(minW, minH);
    content->setMaximumSize(maxW, maxH);
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    // This lifts the fixed frame size that an earlier fixed-size pass left, so a window made
    // resizeable again can be resized.
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    content->updateGeometry();  // the layout keeps the old size hint otherwise
    layout->invalidate();
    layout->activate();
    // The frame takes its size hint, which is the content at design size plus whatever else the
    // layout holds.
    frame->resize(frame->sizeHint());
  }
  layout->activate();
}

void Window::Impl::ApplyBackground() {
  if (!content) return;
  QPalette p = content->palette();
  if (hasBackgroundColor) {
    // Only the low 24 bits count; for example, 0xFF336699 draws as 0x336699.
    p.setColor(QPalette::Window, QColor::fromRgb(backgroundColor & 0xFFFFFF));
    content->setPalette(p);
  } else {
    // Without a background colour, the content goes back to the default palette and, with
    // auto-fill off, draws no background of its own.
    content->setPalette(QPalette());
  }
  content->setAutoFillBackground(hasBackgroundColor);
}

Ref<MenuBar> Window::Impl::EffectiveMenuBar() const {
  // The window's own bar wins; otherwise the application's bar is used when there is an
  // application object.
  if (menuBar) return menuBar;
  if (Ref<Application> app = GetAppObject()) return app->MenuBar();
  return nullptr;
}

void Window::Impl::RefreshMenuBar() {
  if (!menuView || closed) return;
  menuView->Show(menuBarVisible ? EffectiveMenuBar() : nullptr);
  // Before the first showing the content keeps its design size under a new bar.
  if (!shownOnce && resizeable) ApplyFrame();
}

void Window::Impl::UpdateTabOrder() {
  if (!constructed || !frame) return;
  std::vector<QWidget*> chain;
  for (Control::Impl* c : internal::TabOrder(*this))
    if (c->widget->focusPolicy() & Qt::TabFocus) chain.push_back(c->widget);
  // Consecutive pairs are linked: widgets A, B and C give A→B and B→C. Fewer than two widgets
  // leave the order as it was.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Window::Impl::DestroyWidgets() {
  // Timers stop first, even when the platform is already gone.
  for (const Ref<Control>& c : controls) c->impl().Stop();
  if (!QCoreApplication::instance()) return;  // the platform is gone; nothing left to delete
  if (menuView) menuView->Remove();
  menuView.reset();
  // Deleting the frame also deletes its children, the layout and the content among them. The
  // layout is a raw pointer and needs clearing by hand.
  delete frame.data();
  frame = nullptr;
  content = nullptr;
  layout = nullptr;
}

// ---- Window ----

Window::Window() : impl_(std::make_unique<Impl>(*this)) {}
Window::~Window() = default;

void Window::Constructor() {
  Impl& d = *impl_;
  // A window is constructed only once; a second call, including one made during its own
  // construction, raises.
  if (d.constructed || d.constructing) throw RuntimeException("the window is constructed already");
  // weak_from_this is empty unless the window is owned by a shared pointer, which SelfAs and Adopt
  // rely on.
  if (weak_from_this().expired())
    throw RuntimeException("a window is made with RuntimeNewObject before its Constructor runs");
  Ref<Window> self = SelfAs<Window>();
  // EnsureWidgets runs before Layout and CreateControls, and it raises when there is no
  // application.
  d.EnsureWidgets();
  d.constructing = true;
  // Registered first, so that a request for the class's instance made while the window is being
  // built finds this one instead of building a second.
  d.sequence = internal::AddLiveWindow(self);
  try {
    Layout();
    CreateControls();
    AddMenuHandlers();
    d.constructing = false;
    d.constructed = true;
    // Every widget is made before any is placed, so a control placed inside another finds its
    // parent's widget whatever their creation order.
    for (const Ref<Control>& c : d.controls) c->impl().EnsureWidget();
    for (const Ref<Control>& c : d.controls) c->impl().ApplyGeometry();
    d.UpdateTabOrder();
    d.RefreshMenuBar();
    d.ApplyFrame();
  } catch (...) {
    d.constructing = false;
    d.closed = true;
    internal::Unregister(*this);
    d.DestroyWidgets();
    throw;
  }
  // The window is shown only after construction succeeded, and Open runs after that. An error in
  // Open goes to RunGuarded and does not undo the window.
  if (d.visible) Show();
  RunGuarded([&] {
    if (IsEventImplemented("Open")) Event_Open();
  });
}

bool Window::IsEventImplemented(const std::string& eventName) {
  return RuntimeIsEventHandled(*this, ClassRecordOf().name, eventName, true);
}

bool Window::Event_KeyDown(const std::string&) {
  return false;
}
bool Window::Event_MouseDown(std::int64_t, std::int64_t) {
  return false;
}

void Window::Show() {
  Impl& d = *impl_;
  d.visible = true;
  // Before construction or after closing, Show only records visible; Constructor shows the window
  // later if the flag is still set.
  if (!d.constructed || d.closed || !d.frame) return;
  // A minimised window comes back as it was, so that the window in front for the menus is the
  // one the user sees. A hidden window keeps the state too, and would show as an icon.
  const Qt::WindowStates state = d.frame->windowState();
  // Only the minimised bit is cleared, so a maximised state stays.
  if (state & Qt::WindowMinimized) d.frame->setWindowState(state & ~Qt::WindowMinimized);
  if (d.fullScreen)
    d.frame->showFullScreen();
  else
    d.frame->show();
  d.shownOnce = true;
  d.frame->raise();
  d.frame->activateWindow();
  // This makes the window first in the live list, which FrontWindow reads.
  internal::MoveToFront(*this);
}

void Window::Hide() {
  Impl& d = *impl_;
  d.visible = false;
  if (d.frame) d.frame->hide();
}

bool Window::Visible() const {
  const Impl& d = *impl_;
  // This reports what the platform shows, not the Visible property: false before construction,
  // after closing, or while hidden.
  return d.constructed && !d.closed && d.frame && d.frame->isVisible();
}

std::string Window::Title() const {
  return impl_->title;
}
int Window::Width() const {
  return impl_->width;
}
int Window::Height() const {
  return impl_->height;
}

Ref<MenuBar> Window::MenuBar() const {
  return impl_->menuBar;
}

void Window::SetMenuBar(const Ref<fw::MenuBar>& bar) {
  impl_->menuBar = bar;
  impl_->RefreshMenuBar();
}

void Window::Adopt(const Ref<Control>& control) {
  Control::Impl& ci = control->impl();
  // The control holds only a weak link to its window, and it takes its order from the window's
  // counter, which gives creation order.
  ci.window = weak_from_this();
  ci.adopted = true;
  ci.order = impl_->nextOrder++;
  impl_->controls.push_back(control);
}

void Window::AddControl(const std::string& name, const Ref<Control>& control) {
  if (!control) throw NilObjectException("AddControl with a nil control");
  Impl& d = *impl_;
  Control::Impl& ci = control->impl();
  std::shared_ptr<Object> owner = ci.window.lock();
  // A control with no window is adopted here; a control of another window is refused before its
  // name is taken.
  if (!owner) {
    Adopt(control);
  } else if (owner.get() != this) {
    throw RuntimeException("control '" + name + "' belongs to another window");
  }
  auto it = d.byName.find(name);
  if (it != d.byName.end()) {
    // Adding the same control under the same name again does nothing; a different control under a
    // taken name raises.
    if (it->second == control) return;
    throw RuntimeException("the window already has a control named '" + name + "'");
  }
  ci.name = name;
  d.byName.emplace(name, control);
  // A control added after construction gets its widget at once, and any control naming it as its
  // parent is placed again.
  if (d.constructed) {
    ci.EnsureWidget();
    // Controls waiting for a parent of this name move into it.
    for (const Ref<Control>& c : d.controls)
      if (c->impl().initialParent == name) c->impl().ApplyGeometry();
    d.UpdateTabOrder();
  }
}

Ref<Object> Window::ControlByName(const std::string& name) const {
  auto it = impl_->byName.find(name);
  if (it == impl_->byName.end()) return nullptr;
  return it->second;
}

void Window::AddMenuHandler(const std::string& itemName, const Ref<Delegate>& handler) {
  if (!handler) throw NilObjectException("AddMenuHandler with a nil delegate");
  // A menu handler takes no arguments and returns a Boolean; a later handler for the same item
  // replaces the earlier one.
  if (!internal::SameSignature(handler->Signature(), "() as Boolean"))
    throw RuntimeException("a menu handler has the signature \"(  ) as Boolean\", not \"" +
                           handler->Signature() + "\"");
  impl_->menuHandlers[itemName] = handler->Callable<bool>();
}

void Window::SetProperty(const std::string& name, const PropertyValue& value) {
  using internal::ClampToInt;
  Impl& d = *impl_;
  // Most properties change the frame's flags or size, so ApplyFrame runs after them. The branches
  // that clear this flag apply their own change.
  bool frameChanged = true;
  if (name == "Width") {
    // For example, Width 0 becomes 1 and 50000 becomes 32000.
    d.width = ClampToInt(value.Integer(), 1, internal::kMaxExtent);
  } else if (name == "Height") {
    d.height = ClampToInt(value.Integer(), 1, internal::kMaxExtent);
  } else if (name == "MinimumWidth") {
    d.minWidth = ClampToInt(value.Integer(), 0, internal::kMaxExtent);
  } else if (name == "MinimumHeight") {
    d.minHeight = ClampToInt(value.Integer(), 0, internal::kMaxExtent);
  } else if (name == "MaximumWidth") {
    d.maxWidth = ClampToInt(value.Integer(), 0, internal::kMaxExtent);
  } else if (name == "MaximumHeight") {
    d.maxHeight = ClampToInt(value.Integer(), 0, internal::kMaxExtent);
  } else if (name == "Title") {
    d.title = value.Text();
  } else if (name == "HasCloseButton") {
    d.hasCloseButton = value.Boolean();
  } else if (name == "HasMaximizeButton") {
    d.hasMaximizeButton = value.Boolean();
  } else if (name == "HasMinimizeButton") {
    d.hasMinimizeButton = value.Boolean();
  } else if (name == "Resizeable") {
    d.resizeable = value.Boolean();
  } else if (name == "FullScreen") {
    d.fullScreen = value.Boolean();
  } else if (name == "Visible") {
    frameChanged = false;
    d.visible = value.Boolean();
    // Before construction only the flag is stored, and Constructor acts on it later.
    if (d.constructed && !d.closed && d.frame) d.frame->setVisible(d.visible);
  } else if (name == "HasBackgroundColor") {
    frameChanged = false;
    d.hasBackgroundColor = value.Boolean();
    d.ApplyBackground();
  } else if (name == "BackgroundColor") {
    frameChanged = false;
    d.backgroundColor = value.Rgb();
    d.ApplyBackground();
  } else if (name == "MenuBarVisible") {
    frameChanged = false;
    d.menuBarVisible = value.Boolean();
    if (d.constructed) d.RefreshMenuBar();
  } else {
    // Type, DefaultLocation, Composite, MacProcID, LiveResize, HasFullScreenButton: the frame
    // kinds and placements of other platforms; here every window is an ordinary top-level one.
    frameChanged = false;
  }
  if (frameChanged) d.ApplyFrame();
}

}  // namespace fw
