/*
 * Turns a Qt key press into the text a KeyDown handler receives. Lone modifier keys give nothing.
 * Editing and navigation keys give fixed one-character codes, and function and other special keys
 * all share code 16. Ctrl with a letter gives that letter's control code, and any other key gives
 * the text it types.
 */
#include "key_codes.h"

#include <QKeyEvent>

#include "utf8.h"

namespace fw::internal {

std::optional<std::string> KeyTextOf(const QKeyEvent& e) {
  auto code = [](char c) { return std::optional<std::string>(std::string(1, c)); };
  switch (e.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
      return std::nullopt;
    case Qt::Key_Backspace:
      return code(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return code(9);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return code(13);
    case Qt::Key_Escape:
      return code(27);
    case Qt::Key_Left:
      return code(28);
    case Qt::Key_Right:
      return code(29);
    case Qt::Key_Up:
      return code(30);
    case Qt::Key_Down:
      return code(31);
    case Qt::Key_Delete:
      return code(127);
    case Qt::Key_Home:
      return code(1);
    case Qt::Key_End:
      return code(4);
    case Qt::Key_PageUp:
      return code(11);
    case Qt::Key_PageDown:
      return code(12);
    case Qt::Key_Insert:
    case Qt::Key_Help:
    case Qt::Key_Print:
    case Qt::Key_SysReq:
    case Qt::Key_Pause:
    case Qt::Key_Clear:
    case Qt::Key_Menu:
      return code(16);
    default:
      break;
  }
  // Qt numbers F1 to F35 consecutively, so one range test covers every function key.
  if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F35) return code(16);
  // The switch has already claimed keys such as Backspace, so this applies to letters only: Ctrl+A
  // gives 1 and Ctrl+C gives Key_C minus Key_A plus 1, which is 3.
  if ((e.modifiers() & Qt::ControlModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
    return code(static_cast<char>(e.key() - Qt::Key_A + 1));
  // A press with no code and no typed text delivers nothing.
  if (!e.text().isEmpty()) return U(e.text());
  return std::nullopt;
}

}  // namespace fw::internal
