// Text crosses to the platform here: the framework's text is UTF-8 in std::string, Qt's is
// QString. Not part of the public API.
#pragma once

#include <QString>
#include <string>

namespace fw::internal {

QString Q(const std::string& utf8);
std::string U(const QString& text);

}  // namespace fw::internal
