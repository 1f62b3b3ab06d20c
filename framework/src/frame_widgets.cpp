#include "frame_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include "first_focus.h"
#include "locks.h"
#include "window_internal.h"

namespace fw::internal {

namespace {

// A window as assistive tools meet it: a frame named by its title. Qt would give our plain
// top-level widget the role of a filler. A window without a title is named as its title bar
// names it, by the program's name.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Window) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString title = widget()->windowTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
  }
};

}  // namespace

QAccessibleInterface* FrameAccessibleFactory(const QString&, QObject* object) {
  if (auto* frame = dynamic_cast<FrameWidget*>(object)) return new FrameAccessible(frame);
  return nullptr;
}

FrameWidget::FrameWidget(Window::Impl& w) : QWidget(nullptr), window(w) {}

bool FrameWidget::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate:
      window.Activated();
      break;
    case QEvent::Show:
      GiveFirstFocus(window);
      break;
    case QEvent::ShortcutOverride:
      // Asked before a menu shortcut, a mnemonic or F10 takes the key: a window that handles
      // KeyDown and has no control with the focus gets every key first.
      if (window.TakesKeyBeforeMenus(static_cast<QKeyEvent&>(*e))) {
        e->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (window.KeyDown(static_cast<QKeyEvent&>(*e))) {
        e->accept();
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

void FrameWidget::closeEvent(QCloseEvent* e) {
  window.UserClosed();
  e->accept();
}

ContentWidget::ContentWidget(Window::Impl& w, QWidget* parent) : QWidget(parent), window(w) {}

QSize ContentWidget::sizeHint() const {
  return {window.width, window.height};
}

void ContentWidget::mousePressEvent(QMouseEvent* e) {
  window.MouseDown(e->position().toPoint().x(), e->position().toPoint().y());
  e->accept();
}

void ContentWidget::resizeEvent(QResizeEvent* e) {
  // Only the user resizes a shown window; while hidden, sizes come from the design data.
  if (window.frame && window.frame->isVisible() && window.resizeable) {
    window.width = e->size().width();
    window.height = e->size().height();
    FollowResize(window);
  }
  QWidget::resizeEvent(e);
}

}  // namespace fw::internal
