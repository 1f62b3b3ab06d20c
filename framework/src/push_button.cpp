#include <QPushButton>

#include "control.h"
#include "framework/property_list.h"
#include "framework/runtime.h"
#include "text_style.h"
#include "utf8.h"

namespace fw {

namespace internal {
namespace {

struct PushButtonImpl : Control::Impl {
  using Impl::Impl;

  std::string caption;
  TextStyle style;
  std::function<void(Ref<PushButton>)> action;

  bool ShowsWidget() const override { return true; }

  QWidget* MakeWidget(QWidget* parent) override {
    auto* b = new QPushButton(parent);
    // Neither default nor cancel: Return and Escape press no button.
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
      if (!action) return;
      Ref<PushButton> sender = self.SelfAs<PushButton>();
      RunGuarded([&] { action(sender); });
    });
    return b;
  }

  void ApplyState(bool) override {
    auto* button = static_cast<QPushButton*>(widget.data());
    // A click leaves the focus where the user was typing; only Tab brings it here.
    button->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
    button->setFont(MakeFont(style.font));
    button->setText(Q(caption).replace(u'&', QStringLiteral("&&")));
  }
};

PushButtonImpl& Of(const PushButton& button) {
  return static_cast<PushButtonImpl&>(button.impl());
}

}  // namespace
}  // namespace internal

PushButton::PushButton() : RectControl(&internal::MakeImpl<internal::PushButtonImpl>) {}

std::string PushButton::Caption() const {
  return internal::Of(*this).caption;
}

void PushButton::AddEventHandler(int eventId, const Ref<Delegate>& handler) {
  if (eventId != EventId::Action) return Control::AddEventHandler(eventId, handler);
  internal::Of(*this).action =
      internal::Bind<void, Ref<PushButton>>(*this, handler, "Action", "( PushButton )");
}

void PushButton::SetProperty(const std::string& name, const PropertyValue& value) {
  internal::PushButtonImpl& d = internal::Of(*this);
  if (d.style.Set(name, value)) {
    d.ApplyAll();
    return;
  }
  if (name == "Caption") {
    d.caption = value.Text();
    d.ApplyAll();
  } else {
    // Default and Cancel stay without effect: no button here answers Return or Escape.
    Control::SetProperty(name, value);
  }
}

}  // namespace fw
