// How the controls that show text (a field, a label, a button) draw it: the design font, the text
// colour and the alignment, set by the same properties on each. Not part of the public API.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <string>

#include "fonts.h"

namespace fw {

class PropertyValue;

namespace internal {

struct TextStyle {
  FontSpec font;
  std::uint32_t textColor = 0x000000;
  std::int64_t alignment = 0;  // 0 default (left), 1 left, 2 centred, 3 right

  // Takes FontName, FontSize, Bold, Italic, Underline, TextColor and TextAlignment; false for any
  // other name.
  bool Set(const std::string& name, const PropertyValue& value);
};

// The alignment a TextAlignment code gives along the line.
Qt::Alignment HorizontalAlignment(std::int64_t code);

// Text as the design data writes it, for showing: a CR (or CR LF) breaks the line.
QString DisplayText(const std::string& text);

}  // namespace internal
}  // namespace fw
