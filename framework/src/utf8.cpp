/*
 * Converts text between UTF-8 in std::string and Qt's QString, in both directions.
 */
#include "utf8.h"

namespace fw::internal {

QString Q(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string U(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace fw::internal
