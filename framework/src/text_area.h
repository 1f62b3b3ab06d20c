// A text field's own state (text_area.cpp), for the files that serve fields: the roads by which
// text comes in without being typed (inserted_text.cpp) and printing. Not part of the public API.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "control.h"
#include "text_style.h"

class QKeyEvent;
class QLineEdit;
class QTextDocument;

namespace fw::internal {

// A character that breaks a line in a field's text.
inline bool IsLineBreak(char32_t c) {
  return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

struct TextAreaImpl : Control::Impl {
  using Impl::Impl;

  // The text as the design data or code gave it; the widget holds what the user made of it.
  std::string text;
  bool multiline = true, readOnly = false, hasBorder = true, styled = true;
  bool hScroll = false, vScroll = true, allowTabs = false;
  std::int64_t maxChars = 0;  // 0: no limit
  std::uint32_t background = 0xFFFFFF;
  TextStyle style;
  std::function<bool(Ref<TextArea>, std::string)> keyDown;

  bool ShowsWidget() const override { return true; }
  bool TakesTypedText() const override { return !readOnly; }
  QWidget* MakeWidget(QWidget* parent) override;
  void ApplyState(bool withText) override;
  // KeyDown for a key press in this field: true discards the key.
  bool KeyDown(const QKeyEvent& event);
};

// The field whose widget the line edit is; null for a line edit of no field (or one on its way
// out, replaced by a multi-line widget).
TextAreaImpl* FieldOf(const QLineEdit& edit);

// The document behind a text field (its styled text), for printing.
QTextDocument* DocumentOf(const TextArea& field);

}  // namespace fw::internal
