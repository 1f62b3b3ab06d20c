// The Qt widgets of a window: its frame (the top-level widget, with the menu bar above the
// content) and its content area. They hand the platform's events to the window. Not part of the
// public API.
#pragma once

#include <QWidget>

#include "framework/window.h"

class QAccessibleInterface;

namespace fw::internal {

// A window's top-level widget: its menu bar above its content.
class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(Window::Impl& window);
  Window::Impl& window;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// The window's content area, in whose coordinates every control is placed.
class ContentWidget : public QWidget {
 public:
  ContentWidget(Window::Impl& window, QWidget* parent);
  Window::Impl& window;
  QSize sizeHint() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// For QAccessible::installFactory: a frame as assistive tools meet it, a window named by its
// title.
QAccessibleInterface* FrameAccessibleFactory(const QString& className, QObject* object);

}  // namespace fw::internal
