// One window's drawing of the menu model: a Qt menu bar kept in step with the MenuBar tree.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "framework/menu.h"
#include "framework/window.h"

class QAction;
class QKeySequence;
class QKeyEvent;

namespace fw::internal {

class MenuView {
 public:
  explicit MenuView(Window::Impl& window) : window_(window) {}
  ~MenuView();
  MenuView(const MenuView&) = delete;
  MenuView& operator=(const MenuView&) = delete;

  // Shows the model (nil: no menu bar), building the Qt menus anew when the model or the shape
  // of its tree changed, else updating captions, shortcuts and states in place.
  void Show(const Ref<MenuBar>& model);
  void Sync() { Show(Model()); }
  void Remove();

  Ref<MenuBar> Model() const;
  QMenuBar* Bar() const { return bar_; }
  // The Qt menu of an item that has items (a top-level menu always has one), or null.
  QMenu* MenuOf(const MenuItem& item) const;
  // The Qt action that shows the item, or null.
  QAction* ActionOf(const MenuItem& item) const;
  // The last menu of the bar, which holds the AppleMenuItems; null before the bar is built.
  QMenu* HelpMenu() const { return help_; }
  // Whether the key is the shortcut of a drawn item that would run now. The enabling runs first,
  // as when a menu opens, so that the answer is the one the item's menu would show.
  bool ShortcutRuns(const QKeyEvent& event);

 private:
  struct Node {
    std::weak_ptr<Object> item;
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    std::vector<Node> children;
  };
  void Build(const Ref<MenuBar>& model);
  void BuildItems(QMenu* into, const MenuItem& parent, std::vector<Node>& nodes);
  bool SameShape(const MenuItem& parent, const std::vector<Node>& nodes) const;
  void Update(const MenuItem& parent, std::vector<Node>& nodes, bool topLevel);
  void UpdateTitles();
  const Node* Find(const MenuItem& item, const std::vector<Node>& nodes) const;
  QAction* ItemWithShortcut(const QKeySequence& keys, const std::vector<Node>& nodes) const;

  Window::Impl& window_;
  std::weak_ptr<Object> model_;
  QPointer<QMenuBar> bar_;
  QPointer<QMenu> help_;
  std::vector<Node> top_;
  bool rebuildQueued_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for calls queued on the loop
};

// "Cmd+Q" in the platform's form (the primary modifier is Ctrl here); empty when there is none.
QString ShortcutText(const std::string& shortcut);

// A menu item was chosen: the frontmost window's handler for its name, else the item's own
// action.
void MenuItemChosen(const Ref<MenuItem>& item);
// A menu of the bar shown is about to show its items: the framework enables the AutoEnabled
// items that would do something and disables the others, then the frontmost window's
// EnableMenuItems runs.
void DeliverEnableMenuItems(const Ref<MenuBar>& shown);
// Called by MenuItem whenever an item changes, so that every window redraws its menu bar.
void MenuModelChanged(MenuItem& item);

}  // namespace fw::internal
