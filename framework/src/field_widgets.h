// The Qt widgets a text field is drawn with, one-line and multi-line. A key goes to the field's
// KeyDown handler first (key_codes.h); a typed character the field's limit has no room for is
// refused with the alert sound; every other road for text goes through inserted_text.h. Not part
// of the public API.
#pragma once

#include "text_area.h"

class QWidget;

namespace fw::internal {

// A new widget for the field, in parent: a multi-line field's or a one-line field's, as the field
// is now.
QWidget* MakeFieldWidget(TextAreaImpl& field, QWidget* parent);

}  // namespace fw::internal
