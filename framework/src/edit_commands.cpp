#include "edit_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

#include "composition.h"
#include "framework/window.h"
#include "inserted_text.h"
#include "window_internal.h"

namespace fw::internal {

namespace {

bool IsMenuWidget(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// QLineEdit and QTextEdit share these four slots.
template <class Edit>
void RunEditCommandOn(Edit& edit, EditCommand command) {
  const bool editable = !edit.isReadOnly();
  switch (command) {
    case EditCommand::Undo:
      if (editable) edit.undo();
      break;
    case EditCommand::Cut:
      if (editable) edit.cut();
      break;
    case EditCommand::Copy:
      edit.copy();
      break;
    case EditCommand::Paste:
      if (editable) edit.paste();
      break;
  }
}

}  // namespace

std::optional<EditCommand> EditCommandOf(const std::string& itemName) {
  if (itemName == "EditUndo") return EditCommand::Undo;
  if (itemName == "EditCut") return EditCommand::Cut;
  if (itemName == "EditCopy") return EditCommand::Copy;
  if (itemName == "EditPaste") return EditCommand::Paste;
  return std::nullopt;
}

// The widget that last had the focus other than a menu bar or a menu. Qt moves the focus to the
// bar without telling anyone while it switches from one open menu to the next, and with notice
// when the bar is entered from the keyboard; either way this still names the user's field.
QPointer<QWidget>& FocusBeforeMenus() {
  static QPointer<QWidget> before;
  static bool watching = false;
  if (!watching && qApp) {
    watching = true;
    if (!IsMenuWidget(QApplication::focusWidget())) before = QApplication::focusWidget();
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
      if (!IsMenuWidget(now)) FocusBeforeMenus() = now;
    });
  }
  return before;
}

bool CanRunEditCommand(EditCommand command) {
  QWidget* focus = EditTarget();
  auto clipboardHasText = [] {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
  };
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    const bool editable = !line->isReadOnly();
    const bool selection = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
    switch (command) {
      case EditCommand::Undo:
        return editable && line->isUndoAvailable();
      case EditCommand::Cut:
        return editable && selection;
      case EditCommand::Copy:
        return selection;
      case EditCommand::Paste:
        return editable && clipboardHasText();
    }
  }
  if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    const bool editable = !text->isReadOnly();
    const bool selection = text->textCursor().hasSelection();
    switch (command) {
      case EditCommand::Undo:
        return editable && text->document()->isUndoAvailable();
      case EditCommand::Cut:
        return editable && selection;
      case EditCommand::Copy:
        return selection;
      case EditCommand::Paste:
        return editable && text->canPaste();
    }
  }
  return false;
}

QWidget* EditTarget() {
  QWidget* focus = QApplication::focusWidget();
  QPointer<QWidget>& before = FocusBeforeMenus();
  const bool inMenus = IsMenuWidget(focus) || (!focus && QApplication::activePopupWidget());
  if (!inMenus) return focus;
  // The menus act for the front window, so only a field of that window counts.
  Ref<Window> front = FrontWindow();
  if (!before || !front || !front->impl().frame || before->window() != front->impl().frame)
    return nullptr;
  return before;
}

bool RunEditCommand(EditCommand command) {
  QWidget* focus = EditTarget();
  // What the command changes, the composition would not survive.
  if (focus && command != EditCommand::Copy) EndComposition(*focus);
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    if (command == EditCommand::Paste)
      PasteInto(*line);
    else
      RunEditCommandOn(*line, command);
    return true;
  }
  if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    RunEditCommandOn(*text, command);
    return true;
  }
  return false;
}

}  // namespace fw::internal
