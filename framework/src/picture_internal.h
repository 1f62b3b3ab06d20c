// A picture's platform side, for the framework's files that draw it. Not part of the public API.
#pragma once

#include <QPixmap>

#include "framework/picture.h"

namespace fw {

struct Picture::Impl {
  QPixmap pixmap;
};

}  // namespace fw
