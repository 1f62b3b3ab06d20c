#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "control.h"
#include "framework/picture.h"
#include "framework/property_list.h"
#include "framework/runtime.h"
#include "picture_internal.h"

namespace fw {

namespace internal {
namespace {

// A drawn area, a canvas or a round rectangle: it takes no focus, and draws itself anew when its
// state changes.
struct DrawnArea : Control::Impl {
  using Impl::Impl;
  bool ShowsWidget() const override { return true; }
  void ApplyState(bool) override {
    widget->setFocusPolicy(Qt::NoFocus);
    widget->update();
  }
};

struct CanvasImpl : DrawnArea {
  using DrawnArea::DrawnArea;

  Ref<Picture> backdrop;
  std::function<void(Ref<Canvas>)> mouseEnter, mouseExit;
  std::function<bool(Ref<Canvas>, std::int64_t, std::int64_t)> mouseDown;

  QWidget* MakeWidget(QWidget* parent) override;
};

void DeliverCanvas(CanvasImpl& c, const std::function<void(Ref<Canvas>)>& handler) {
  if (!handler) return;
  Ref<Canvas> sender = c.self.SelfAs<Canvas>();
  RunGuarded([&] { handler(sender); });
}

void DeliverCanvasMouseDown(CanvasImpl& c, QPoint at) {
  Ref<Canvas> sender = c.self.SelfAs<Canvas>();
  RunGuarded([&] { c.mouseDown(sender, at.x(), at.y()); });
}

class CanvasWidget : public QWidget {
 public:
  CanvasWidget(CanvasImpl& c, QWidget* parent) : QWidget(parent), control(c) {}
  CanvasImpl& control;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!control.backdrop || control.backdrop->impl().pixmap.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, control.backdrop->impl().pixmap);
  }
  void enterEvent(QEnterEvent*) override { DeliverCanvas(control, control.mouseEnter); }
  void leaveEvent(QEvent*) override { DeliverCanvas(control, control.mouseExit); }
  void mousePressEvent(QMouseEvent* e) override {
    // Without a handler of its own the click goes on to the window.
    if (!control.mouseDown) {
      e->ignore();
      return;
    }
    e->accept();
    DeliverCanvasMouseDown(control, e->position().toPoint());
  }
};

// A canvas as assistive tools meet it: one that answers a click is a button, pressed by its
// action; any other is a plain area. Asked each time, since the handler may be bound after the
// tool first met the canvas. It takes no focus, as the canvas takes none, so it stays out of the
// Tab order.
class CanvasAccessible : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(CanvasWidget* canvas) : QAccessibleWidget(canvas), canvas_(canvas) {}
  QAccessible::Role role() const override {
    return Clickable() ? QAccessible::Button : QAccessibleWidget::role();
  }
  QStringList actionNames() const override {
    return Clickable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (!Clickable() || name != pressAction()) return QAccessibleWidget::doAction(name);
    // After the tool's request has been answered, as a click comes from the event loop: the
    // handler may open windows or boxes of its own.
    QPointer<CanvasWidget> canvas = canvas_;
    QMetaObject::invokeMethod(
        canvas_,
        [canvas] {
          if (canvas && canvas->control.mouseDown)
            DeliverCanvasMouseDown(canvas->control, canvas->rect().center());
        },
        Qt::QueuedConnection);
  }

 private:
  bool Clickable() const { return canvas_ && canvas_->control.mouseDown; }
  QPointer<CanvasWidget> canvas_;
};

QAccessibleInterface* CanvasAccessibleFactory(const QString&, QObject* object) {
  auto* canvas = dynamic_cast<CanvasWidget*>(object);
  return canvas ? new CanvasAccessible(canvas) : nullptr;
}

}  // namespace

QWidget* CanvasImpl::MakeWidget(QWidget* parent) {
  [[maybe_unused]] static const bool accessible = [] {
    QAccessible::installFactory(&CanvasAccessibleFactory);
    return true;
  }();
  return new CanvasWidget(*this, parent);
}

namespace {

CanvasImpl& Of(const Canvas& canvas) {
  return static_cast<CanvasImpl&>(canvas.impl());
}

struct RoundRectangleImpl : DrawnArea {
  using DrawnArea::DrawnArea;

  std::uint32_t fillColor = 0xFFFFFF, borderColor = 0x000000;
  double borderThickness = 1, cornerWidth = 10, cornerHeight = 10;

  QWidget* MakeWidget(QWidget* parent) override;
};

class RoundRectangleWidget : public QWidget {
 public:
  RoundRectangleWidget(RoundRectangleImpl& c, QWidget* parent) : QWidget(parent), control(c) {}
  RoundRectangleImpl& control;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = std::max(0.0, control.borderThickness);
    if (t > 0)
      p.setPen(QPen(Rgb(control.borderColor), t));
    else
      p.setPen(Qt::NoPen);
    p.setBrush(Rgb(control.fillColor));
    const QRectF r = QRectF(rect()).adjusted(t / 2, t / 2, -t / 2, -t / 2);
    p.drawRoundedRect(r, std::max(0.0, control.cornerWidth / 2),
                      std::max(0.0, control.cornerHeight / 2));
  }
};

RoundRectangleImpl& Of(const RoundRectangle& rectangle) {
  return static_cast<RoundRectangleImpl&>(rectangle.impl());
}

}  // namespace

QWidget* RoundRectangleImpl::MakeWidget(QWidget* parent) {
  return new RoundRectangleWidget(*this, parent);
}

}  // namespace internal

Canvas::Canvas() : RectControl(&internal::MakeImpl<internal::CanvasImpl>) {}

Ref<Picture> Canvas::Backdrop() const {
  return internal::Of(*this).backdrop;
}

void Canvas::SetBackdrop(const Ref<Picture>& picture) {
  internal::Of(*this).backdrop = picture;
  if (QWidget* w = impl_->widget) w->update();
}

void Canvas::AddEventHandler(int eventId, const Ref<Delegate>& handler) {
  internal::CanvasImpl& d = internal::Of(*this);
  switch (eventId) {
    case EventId::MouseEnter:
      d.mouseEnter = internal::Bind<void, Ref<Canvas>>(*this, handler, "MouseEnter", "( Canvas )");
      break;
    case EventId::MouseExit:
      d.mouseExit = internal::Bind<void, Ref<Canvas>>(*this, handler, "MouseExit", "( Canvas )");
      break;
    case EventId::MouseDown:
      d.mouseDown = internal::Bind<bool, Ref<Canvas>, std::int64_t, std::int64_t>(
          *this, handler, "MouseDown", "( Canvas, Integer, Integer ) as Boolean");
      break;
    default:
      Control::AddEventHandler(eventId, handler);
  }
}

void Canvas::SetProperty(const std::string& name, const PropertyValue& value) {
  // The design data gives every canvas an AllowFocus; it is taken and dropped, since a canvas
  // never takes the focus here.
  if (name != "AllowFocus") Control::SetProperty(name, value);
}

// ---- RoundRectangle ----

RoundRectangle::RoundRectangle() : RectControl(&internal::MakeImpl<internal::RoundRectangleImpl>) {}

void RoundRectangle::SetProperty(const std::string& name, const PropertyValue& value) {
  internal::RoundRectangleImpl& d = internal::Of(*this);
  if (name == "FillColor") {
    d.fillColor = value.Rgb();
  } else if (name == "BorderColor") {
    d.borderColor = value.Rgb();
  } else if (name == "BorderThickness") {
    d.borderThickness = std::isfinite(value.Real()) ? std::clamp(value.Real(), 0.0, 1000.0) : 0.0;
  } else if (name == "CornerWidth") {
    d.cornerWidth = std::isfinite(value.Real()) ? std::clamp(value.Real(), 0.0, 100000.0) : 0.0;
  } else if (name == "CornerHeight") {
    d.cornerHeight = std::isfinite(value.Real()) ? std::clamp(value.Real(), 0.0, 100000.0) : 0.0;
  } else {
    return Control::SetProperty(name, value);
  }
  if (d.widget) d.widget->update();
}

}  // namespace fw
