// The Edit menu's commands (Undo, Cut, Copy, Paste) on the text field the user was in, however
// the menu is reached: by a click, by F10, by Alt with a letter. Not part of the public API.
#pragma once

#include <QPointer>
#include <optional>
#include <string>

class QWidget;

namespace fw::internal {

enum class EditCommand { Undo, Cut, Copy, Paste };

// The command an Edit item of that name runs; nullopt for any other item.
std::optional<EditCommand> EditCommandOf(const std::string& itemName);

// The widget that last had the focus other than a menu bar or a menu; watched from the first call
// on, which a window's menu bar makes before the user can reach a field.
QPointer<QWidget>& FocusBeforeMenus();

// The widget the Edit items act on: the focused one. While the menu bar holds the focus (entered
// from the keyboard, or for a moment between two of its menus), the one the user was in before,
// when it is in the front window.
QWidget* EditTarget();

// Whether the text field the Edit items act on would do something with the command now.
bool CanRunEditCommand(EditCommand command);

// Runs the command on the text field the Edit items act on; false when there is none.
bool RunEditCommand(EditCommand command);

}  // namespace fw::internal
