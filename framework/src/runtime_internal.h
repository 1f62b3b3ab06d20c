// What the run time (runtime.cpp) offers the framework's other files. Not part of the public API.
#pragma once

#include <string_view>

class QApplication;

namespace fw::internal {

// The application RuntimeInit made; raises when there is none.
QApplication* RequireApplication();

// Quit ran while the event loop runs, and the loop has not returned yet. Until it has, every
// nested event loop returns at once.
bool QuitPending();

// Signature texts are compared without their blanks: "( Canvas )" and "(Canvas)" are one.
bool SameSignature(std::string_view a, std::string_view b);

}  // namespace fw::internal
