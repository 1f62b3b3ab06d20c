/*
 * Maps the font and text properties a design names onto a TextStyle, turns alignment codes into Qt
 * alignments, and converts stored CR line breaks to the LF form that Qt widgets display.
 */
#include "text_style.h"

#include <algorithm>
#include <cmath>

#include "framework/property_list.h"
#include "utf8.h"

namespace fw::internal {

// Returns false for a name that is not a text-style property, so the caller can pass it on.
bool TextStyle::Set(const std::string& name, const PropertyValue& value) {
  if (name == "FontName") {
    font.name = value.Text();
  } else if (name == "FontSize") {
    const float size = value.Size();
    // NaN or infinite sizes become 0, and any other size is held between 0 and 1000, so 2000 gives
    // 1000.
    font.size = std::isfinite(size) ? std::clamp(static_cast<double>(size), 0.0, 1000.0) : 0.0;
  } else if (name == "Bold") {
    font.bold = value.Boolean();
  } else if (name == "Italic") {
    font.italic = value.Boolean();
  } else if (name == "Underline") {
    font.underline = value.Boolean();
  } else if (name == "TextColor") {
    textColor = value.Rgb();
  } else if (name == "TextAlignment") {
    alignment = value.Integer();
  } else {
    return false;
  }
  return true;
}

Qt::Alignment HorizontalAlignment(std::int64_t code) {
  // Code 2 centres and 3 aligns right; any other code, 0 included, aligns left.
  switch (code) {
    case 2:
      return Qt::AlignHCenter;
    case 3:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

QString DisplayText(const std::string& text) {
  QString s = Q(text);
  // CR LF is replaced before lone CR, so "a\r\nb" gives one break, not two.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

}  // namespace fw::internal
