/*
 * A read-only text control drawn by a QLabel. LabelImpl keeps the text, flags and style as the
 * model, and ApplyState copies all of them onto the widget in one pass. SetProperty tries style
 * names first, then the label's own names, then Control's. Each change it accepts reapplies the
 * whole state. SetText updates the model and, when EnsureWidget yields a QLabel, only the shown
 * text.
 */
#include <QLabel>

#include "control.h"
#include "framework/property_list.h"
#include "text_style.h"

namespace fw {

namespace internal {
namespace {

struct LabelImpl : Control::Impl {
  using Impl::Impl;

  std::string text;
  bool multiline = false, selectable = false, transparent = true;
  TextStyle style;

  bool ShowsWidget() const override { return true; }

  QWidget* MakeWidget(QWidget* parent) override { return new QLabel(parent); }

  void ApplyState(bool) override {
    // The static_cast relies on the widget having been made by MakeWidget.
    auto* label = static_cast<QLabel*>(widget.data());
    label->setFocusPolicy(Qt::NoFocus);
    label->setFont(MakeFont(style.font));
    // Plain text keeps markup in the text shown as its characters.
    label->setTextFormat(Qt::PlainText);
    label->setText(DisplayText(text));
    label->setWordWrap(multiline);
    // Multi-line text starts at the top whatever the label's height.
    label->setAlignment(HorizontalAlignment(style.alignment) | Qt::AlignTop);
    label->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Rgb(style.textColor));
    label->setPalette(p);
    // An opaque label shows the window's background over what lies beneath it.
    label->setAutoFillBackground(!transparent);
  }
};

// The static_cast holds because the Label constructor always builds a LabelImpl.
LabelImpl& Of(const Label& label) {
  return static_cast<LabelImpl&>(label.impl());
}

}  // namespace
}  // namespace internal

Label::Label() : RectControl(&internal::MakeImpl<internal::LabelImpl>) {}

std::string Label::Text() const {
  return internal::Of(*this).text;
}

void Label::SetText(const std::string& text) {
  internal::Of(*this).text = text;
  if (auto* label = qobject_cast<QLabel*>(impl_->EnsureWidget()))
    label->setText(internal::DisplayText(text));
}

void Label::SetProperty(const std::string& name, const PropertyValue& value) {
  internal::LabelImpl& d = internal::Of(*this);
  // Style names win, so a name that TextStyle accepts never reaches the cases below.
  if (d.style.Set(name, value)) {
    d.ApplyAll();
    return;
  }
  if (name == "Value") {
    // Only the model changes here; ApplyAll below puts the text on the widget.
    d.text = value.Text();
  } else if (name == "Multiline") {
    d.multiline = value.Boolean();
  } else if (name == "Selectable") {
    d.selectable = value.Boolean();
  } else if (name == "Transparent") {
    d.transparent = value.Boolean();
  } else {
    // Unknown names go to Control, which does its own applying, so ApplyAll is skipped.
    return Control::SetProperty(name, value);
  }
  d.ApplyAll();
}

}  // namespace fw
