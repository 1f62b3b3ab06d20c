// The key texts KeyDown handlers receive: a key's code as one character (Backspace 8, Tab 9,
// Return 13, the arrows 28 to 31, ...), else the text the key types. Not part of the public API.
#pragma once

#include <optional>
#include <string>

class QKeyEvent;

namespace fw::internal {

// The text KeyDown receives for a key press; nullopt for a press that delivers nothing (a
// modifier key alone).
std::optional<std::string> KeyTextOf(const QKeyEvent& event);

}  // namespace fw::internal
