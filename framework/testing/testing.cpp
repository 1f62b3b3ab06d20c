/*
 * Drives the running GUI as a user would, for tests, and reads back what it shows. Helpers turn a
 * Ref into its window, frame or widget and throw RuntimeException for a nil or unshown target.
 * Each action brings the frame to the front, sends QTest or Qt events through the platform window,
 * then calls ProcessEvents so the effects settle before it returns. Menus are opened and chosen on
 * the drawn menu bar, found through the MenuView's model. The recorders swap the framework's
 * message box and beep hooks and stack the previous ones. pointerWindow remembers which window the
 * simulated pointer has entered; ParkMouse clears it, and GuiTest calls ParkMouse at setup and
 * destroys all windows at teardown.
 */
#include "framework/testing/testing.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "control.h"
#include "edit_commands.h"
#include "faces.h"
#include "framework/runtime.h"
#include "menu_view.h"
#include "runtime_internal.h"
#include "seams.h"
#include "utf8.h"
#include "window_internal.h"
#include "window_list.h"

namespace fw::testing {

namespace {

using internal::Q;
using internal::U;

// Recorders nest: each restores what was there before it.
std::vector<std::function<void(const std::string&)>>& PresenterStack() {
  // Each MessageBoxRecorder pushes the presenter it replaces here and pops it when it ends, so
  // recorders must end in the reverse order of their creation.
  static std::vector<std::function<void(const std::string&)>> stack;
  return stack;
}
std::vector<std::function<void()>>& BeepStack() {
  static std::vector<std::function<void()>> stack;
  return stack;
}

[[noreturn]] void Fail(const std::string& what) {
  throw RuntimeException("testing: " + what);
}

Window::Impl& WindowOf(const Ref<Window>& window) {
  // Throws for a nil window instead of dereferencing it.
  if (!window) Fail("a nil window");
  return window->impl();
}

internal::FrameWidget& FrameOf(const Ref<Window>& window) {
  Window::Impl& w = WindowOf(window);
  // The frame is null before the platform window is built and after it is closed.
  if (!w.frame) Fail("the window has no platform window (not constructed, or closed)");
  return *w.frame;
}

QWidget& WidgetOf(const Ref<RectControl>& control) {
  if (!control) Fail("a nil control");
  // EnsureWidget may create the widget on demand. A control that still has none fails.
  QWidget* w = control->impl().EnsureWidget();
  if (!w) Fail("control '" + control->Name() + "' has no platform widget");
  return *w;
}

QWindow& ShownWindowHandle(QWidget& widget) {
  QWidget* top = widget.window();
  // Events go through the top-level QWindow, so the window must be visible and have a platform
  // handle.
  if (!top->isVisible() || !top->windowHandle()) Fail("the window is not shown");
  return *top->windowHandle();
}

void ActivateFrame(QWidget& frame) {
  // Does nothing when the frame is already active.
  if (frame.isActiveWindow()) return;
  frame.raise();
  frame.activateWindow();
  // Waits up to 2 s for the platform to activate the frame. If it does not, Qt is told directly
  // which window is active.
  if (!WaitUntil([&] { return frame.isActiveWindow(); }, 2000))
    QApplication::setActiveWindow(&frame);
}

// Prepares a key press in the control: its window in front, the control focused.
QWidget& FocusFor(const Ref<RectControl>& control) {
  QWidget& widget = WidgetOf(control);
  ActivateFrame(*widget.window());
  control->SetFocus();
  ProcessEvents();
  QWidget* focus = widget.window()->focusWidget();
  // The focus may land on a child widget inside the control's widget. The key goes there, or to
  // the window when nothing has focus.
  return focus ? *focus : *widget.window();
}

Qt::Key KeyFor(char32_t c) {
  switch (c) {
    case U'\t':
      return Qt::Key_Tab;
    case U'\r':
    case U'\n':
      return Qt::Key_Return;
    case U'\b':
      return Qt::Key_Backspace;
    case 0x1B:
      return Qt::Key_Escape;
    case 0x7F:
      return Qt::Key_Delete;
    default:
      break;
  }
  // Other control characters, and anything outside the Basic Multilingual Plane, have no key.
  if (c < 0x20 || c > 0xFFFF) return Qt::Key_unknown;
  // ASCII lower case maps to its upper-case key. For example, 'a' (0x61) becomes 0x41, which is
  // Qt::Key_A.
  if (c < 0x80) return static_cast<Qt::Key>(c >= U'a' && c <= U'z' ? c - 0x20 : c);
  // Keyboards report a character's key as its upper-case code point.
  return static_cast<Qt::Key>(QChar(static_cast<char16_t>(c)).toUpper().unicode());
}

std::vector<QString> Characters(const std::string& text) {
  std::vector<QString> out;
  const QString s = Q(text);
  for (qsizetype i = 0; i < s.size();) {
    // Keeps a surrogate pair together as one character. A high surrogate at the very end is taken
    // alone.
    const qsizetype n = (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    out.push_back(s.mid(i, n));
    i += n;
  }
  return out;
}

char32_t FirstCodePoint(const QString& s) {
  // Gives 0 for an empty string.
  return s.isEmpty() ? 0 : s.toUcs4().value(0);
}

void Press(QWidget& target, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods) {
  // The press may destroy its target, for example by closing the window. The release is sent only
  // if the target still exists.
  QPointer<QWidget> guard(&target);
  QTest::sendKeyEvent(QTest::Press, &target, key, text, mods);
  if (guard) QTest::sendKeyEvent(QTest::Release, guard, key, text, mods);
  ProcessEvents();
}

// A point in the window's platform window for a point of its content.
QPoint InFrame(Window::Impl& w, QPoint contentPoint) {
  // The content sits inside the frame below the menu bar, so content points are offset into frame
  // coordinates.
  return w.content->mapTo(w.frame.data(), contentPoint);
}

internal::MenuView& ViewOf(const Ref<Window>& window) {
  Window::Impl& w = WindowOf(window);
  // All three parts are needed before any menu can be found or clicked.
  if (!w.menuView || !w.menuView->Bar() || !w.menuView->Model())
    Fail("the window shows no menu bar");
  return *w.menuView;
}

// A caption as the user reads it: without the mnemonic marks.
std::string CaptionOf(const QAction& a) {
  const QString text = a.text();
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Each '&' is dropped and the character after it is kept. So "&File" reads "File" and "&&"
    // reads "&". A trailing '&' is kept.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return U(shown);
}

// A top-level menu of the drawn bar: by the name of its model item, by its caption in the
// model, or by the caption it shows (the Help menu has no model item).
QMenu& TopLevelMenu(internal::MenuView& view, const std::string& name) {
  Ref<MenuBar> model = view.Model();
  Ref<MenuItem> item = model->Child(name);
  // When no child has this name, an item whose Value equals the name is taken instead.
  for (std::int64_t i = 0; !item && i < model->Count(); ++i)
    if (model->Item(i)->Value() == name) item = model->Item(i);
  if (item) {
    if (QMenu* menu = view.MenuOf(*item)) return *menu;
    // A model item that exists but has no drawn menu fails, without falling back to the captions.
    Fail("menu '" + name + "' is not drawn");
  }
  for (QAction* a : view.Bar()->actions())
    if (a->menu() && CaptionOf(*a) == name) return *a->menu();
  Fail("no top-level menu '" + name + "'");
}

// Opens a top-level menu by a click on the menu bar, as a user does.
QMenu& OpenTopLevel(const Ref<Window>& window, QMenu& menu) {
  internal::MenuView& view = ViewOf(window);
  ActivateFrame(FrameOf(window));
  if (!menu.menuAction()->isVisible()) Fail("menu '" + U(menu.title()) + "' is not drawn");
  QMenuBar* bar = view.Bar();
  // Clicks the centre of the title on the bar.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu.menuAction()).center());
  ProcessEvents();
  // If the click left the menu closed, it is popped up directly below the title.
  if (!menu.isVisible())
    menu.popup(bar->mapToGlobal(bar->actionGeometry(menu.menuAction()).bottomLeft()));
  return menu;
}

// The window the simulated pointer is in, as far as these functions moved it.
QPointer<QWindow> pointerWindow;

// The first move into a window only enters the window itself; the next one reaches the widget
// under the pointer. So the pointer comes in at a spot that is not the target.
void EnterWindow(QWindow& handle, QWidget& top, const QRect& avoid) {
  // Nothing is done while the pointer is already counted as inside this window.
  if (pointerWindow == &handle) return;
  pointerWindow = &handle;
  // Tries the four corners. If each of them lies inside avoid, no move is made, but the window
  // still counts as entered.
  for (QPoint p : {QPoint(0, 0), QPoint(top.width() - 1, top.height() - 1),
                   QPoint(0, top.height() - 1), QPoint(top.width() - 1, 0)}) {
    if (!avoid.contains(p)) {
      QTest::mouseMove(&handle, p);
      return;
    }
  }
}

void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  ProcessEvents();
  // The offscreen platform may hand the activation to a popup; on a desktop the frontmost window
  // stays active through a menu.
  if (Ref<Window> front = FrontWindow())
    if (QWidget* frame = front->impl().frame; frame && !frame->isActiveWindow())
      ActivateFrame(*frame);
}

}  // namespace

// ---- Recorders ----

MessageBoxRecorder::MessageBoxRecorder() {
  // Saves the current presenter before replacing it. The destructor puts that one back.
  PresenterStack().push_back(internal::MessageBoxPresenter());
  internal::MessageBoxPresenter() = [this](const std::string& text) {
    // Each box is stored with the moment of the window that was in front when it was shown.
    boxes_.push_back({text, MomentOf(FrontWindow())});
  };
}

std::vector<std::string> MessageBoxRecorder::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(boxes_.size());
  for (const Box& box : boxes_) texts.push_back(box.text);
  return texts;
}

MessageBoxRecorder::~MessageBoxRecorder() {
  // Restores the presenter on top of the stack, which is the one this recorder replaced as long as
  // recorders end in reverse order.
  internal::MessageBoxPresenter() = PresenterStack().back();
  PresenterStack().pop_back();
}

BeepRecorder::BeepRecorder() {
  // Saves the current beep hook. Recorded beeps are only counted, not played.
  BeepStack().push_back(internal::BeepSound());
  internal::BeepSound() = [this] { ++count_; };
}

BeepRecorder::~BeepRecorder() {
  internal::BeepSound() = BeepStack().back();
  BeepStack().pop_back();
}

// ---- Keys ----

void TypeText(const Ref<RectControl>& control, const std::string& text) {
  for (const QString& c : Characters(text)) {
    // Focus is set again before each character, in case the previous key moved it.
    QWidget& target = FocusFor(control);
    const char32_t cp = FirstCodePoint(c);
    // A newline is typed as the Return key, with the "\r" text a keyboard gives.
    Press(target, KeyFor(cp), cp == U'\n' ? QStringLiteral("\r") : c, Qt::NoModifier);
  }
}

void TypeKey(const Ref<RectControl>& control, Key key, bool ctrl) {
  QWidget& target = FocusFor(control);
  Qt::Key k = Qt::Key_unknown;
  QString text;
  // ctrl only adds the Control modifier. Keys that carry text keep it.
  Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
  switch (key) {
    case Key::Backspace:
      k = Qt::Key_Backspace;
      text = QStringLiteral("\b");
      break;
    case Key::Tab:
      k = Qt::Key_Tab;
      text = QStringLiteral("\t");
      break;
    case Key::Return:
      k = Qt::Key_Return;
      text = QStringLiteral("\r");
      break;
    case Key::Enter:
      k = Qt::Key_Enter;
      text = QStringLiteral("\r");
      // Enter is the keypad's key, so it carries KeypadModifier and is told apart from Return.
      mods |= Qt::KeypadModifier;
      break;
    case Key::Escape:
      k = Qt::Key_Escape;
      text = QString(QChar(0x1B));
      break;
    // Navigation keys, Delete, F1 and the modifier keys carry no text.
    case Key::Left:
      k = Qt::Key_Left;
      break;
    case Key::Right:
      k = Qt::Key_Right;
      break;
    case Key::Up:
      k = Qt::Key_Up;
      break;
    case Key::Down:
      k = Qt::Key_Down;
      break;
    case Key::Delete:
      k = Qt::Key_Delete;
      break;
    case Key::Home:
      k = Qt::Key_Home;
      break;
    case Key::End:
      k = Qt::Key_End;
      break;
    case Key::PageUp:
      k = Qt::Key_PageUp;
      break;
    case Key::PageDown:
      k = Qt::Key_PageDown;
      break;
    case Key::F1:
      k = Qt::Key_F1;
      break;
    case Key::Shift:
      k = Qt::Key_Shift;
      break;
    case Key::Control:
      k = Qt::Key_Control;
      break;
  }
  Press(target, k, text, mods);
}

void TypeCtrlKey(const Ref<RectControl>& control, char letter) {
  // For example, 'c' becomes 'C', which is sent as Qt::Key_C with text U+0003.
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  if (upper < 'A' || upper > 'Z') Fail("TypeCtrlKey takes a letter");
  QWidget& target = FocusFor(control);
  // The text a real keyboard gives: the letter's control code.
  Press(target, static_cast<Qt::Key>(Qt::Key_A + (upper - 'A')), QString(QChar(upper - 'A' + 1)),
        Qt::ControlModifier);
}

void TypeKeyText(const Ref<RectControl>& control, const std::string& text) {
  QWidget& target = FocusFor(control);
  const QString t = Q(text);
  // A single character gets its own key. Longer text goes out as one event with Key_unknown and
  // all the text.
  const bool single = Characters(text).size() == 1;
  Press(target, single ? KeyFor(FirstCodePoint(t)) : Qt::Key_unknown, t, Qt::NoModifier);
}

void TypeKeyInWindow(const Ref<Window>& window, const std::string& text) {
  QWidget& frame = FrameOf(window);
  ActivateFrame(frame);
  const QString t = Q(text);
  const bool single = Characters(text).size() == 1;
  // The event goes to the frame itself, not to its focused widget.
  Press(frame, single ? KeyFor(FirstCodePoint(t)) : Qt::Key_unknown, t, Qt::NoModifier);
}

void Paste(const Ref<TextArea>& control, const std::string& text) {
  // Replaces whatever the system clipboard held.
  QApplication::clipboard()->setText(Q(text));
  PasteFromEditMenu(control);
}

void PasteFromEditMenu(const Ref<TextArea>& control) {
  // The control gets the focus first, so the edit command acts on it.
  FocusFor(control);
  internal::RunEditCommand(internal::EditCommand::Paste);
  ProcessEvents();
}

void UndoFromEditMenu(const Ref<TextArea>& control) {
  FocusFor(control);
  internal::RunEditCommand(internal::EditCommand::Undo);
  ProcessEvents();
}

void SetClipboardText(const std::string& text) {
  // Empty text clears the clipboard instead of setting it to an empty string.
  if (text.empty())
    QApplication::clipboard()->clear();
  else
    QApplication::clipboard()->setText(Q(text));
  ProcessEvents();
}

std::string ClipboardText() {
  return U(QApplication::clipboard()->text());
}

// ---- Pointer ----

void Click(const Ref<RectControl>& control) {
  QWidget& widget = WidgetOf(control);
  QWindow& handle = ShownWindowHandle(widget);
  // The pointer enters the window away from the control, so the click itself reaches the control.
  // The click lands at the control's centre, in top-level coordinates.
  EnterWindow(handle, *widget.window(),
              QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()));
  QTest::mouseClick(&handle, Qt::LeftButton, {},
                    widget.mapTo(widget.window(), widget.rect().center()));
  ProcessEvents();
}

void ClickWindow(const Ref<Window>& window, int x, int y, int clicks) {
  Window::Impl& w = WindowOf(window);
  QWindow& handle = ShownWindowHandle(FrameOf(window));
  const QPoint at = InFrame(w, {x, y});
  EnterWindow(handle, *w.frame, QRect(at, QSize(1, 1)));
  // 2 clicks give a double click, and 3 give a double click followed by one more click. Any other
  // count gives a single click.
  if (clicks >= 2) {
    QTest::mouseDClick(&handle, Qt::LeftButton, {}, at);
    // The third click of a triple click comes within the double-click interval.
    if (clicks >= 3) QTest::mouseClick(&handle, Qt::LeftButton, {}, at);
  } else {
    QTest::mouseClick(&handle, Qt::LeftButton, {}, at);
  }
  ProcessEvents();
}

void RightClickWindow(const Ref<Window>& window, int x, int y) {
  Window::Impl& w = WindowOf(window);
  QWindow& handle = ShownWindowHandle(FrameOf(window));
  const QPoint at = InFrame(w, {x, y});
  EnterWindow(handle, *w.frame, QRect(at, QSize(1, 1)));
  // A context menu that runs a loop of its own (a scroll bar's) would hold the click until it is
  // left: it is left with Escape once it shows, as the user leaves it. One that does not (a
  // field's) stays open.
  bool clicked = false;
  QTimer leave;
  leave.setSingleShot(true);
  // The timer can only fire while no click has finished if it fires inside the click, that is, in
  // a menu's own loop. Once the click returns, clicked is true and an open menu is left alone.
  QObject::connect(&leave, &QTimer::timeout, [&clicked] {
    if (QWidget* menu = QApplication::activePopupWidget(); menu && !clicked)
      QTest::keyClick(menu, Qt::Key_Escape);
  });
  leave.start(0);
  QTest::mouseClick(&handle, Qt::RightButton, {}, at);
  clicked = true;
  ProcessEvents();
}

void WheelInWindow(const Ref<Window>& window, int x, int y, int notches) {
  Window::Impl& w = WindowOf(window);
  QWindow& handle = ShownWindowHandle(FrameOf(window));
  const QPoint at = InFrame(w, {x, y});
  EnterWindow(handle, *w.frame, QRect(at, QSize(1, 1)));
  QTest::mouseMove(&handle, at);
  // One notch of a wheel is 120 eighths of a degree.
  QWheelEvent wheel(at, handle.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&handle, &wheel);
  ProcessEvents();
}

void DragInWindow(const Ref<Window>& window, int fromX, int fromY, int toX, int toY) {
  Window::Impl& w = WindowOf(window);
  QWindow& handle = ShownWindowHandle(FrameOf(window));
  const QPoint from = InFrame(w, {fromX, fromY});
  const QPoint to = InFrame(w, {toX, toY});
  EnterWindow(handle, *w.frame, QRect(from, QSize(1, 1)));
  QTest::mousePress(&handle, Qt::LeftButton, {}, from);
  // Through a point between, as a hand moves.
  QTest::mouseMove(&handle, (from + to) / 2);
  QTest::mouseMove(&handle, to);
  QTest::mouseRelease(&handle, Qt::LeftButton, {}, to);
  ProcessEvents();
}

void MoveMouseInto(const Ref<RectControl>& control) {
  QWidget& widget = WidgetOf(control);
  QWindow& handle = ShownWindowHandle(widget);
  EnterWindow(handle, *widget.window(),
              QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()));
  QTest::mouseMove(&handle, widget.mapTo(widget.window(), widget.rect().center()));
  ProcessEvents();
}

void MoveMouseOutOf(const Ref<RectControl>& control) {
  QWidget& widget = WidgetOf(control);
  QWindow& handle = ShownWindowHandle(widget);
  QWidget* top = widget.window();
  const QRect inTop(widget.mapTo(top, QPoint(0, 0)), widget.size());
  EnterWindow(handle, *top, inTop);
  // Tries 2 px outside each corner of the control, then the window's origin. The first point that
  // is inside the window but outside the control is used.
  for (QPoint p : {inTop.topLeft() - QPoint(2, 2), inTop.bottomRight() + QPoint(2, 2),
                   QPoint(inTop.left() - 2, inTop.bottom() + 2),
                   QPoint(inTop.right() + 2, inTop.top() - 2), QPoint(0, 0)}) {
    if (top->rect().contains(p) && !inTop.contains(p)) {
      QTest::mouseMove(&handle, p);
      ProcessEvents();
      return;
    }
  }
  // The control fills its window: the pointer leaves the window.
  QEvent leave(QEvent::Leave);
  // No point inside the window lies outside the control, so the pointer leaves the window itself.
  QCoreApplication::sendEvent(&handle, &leave);
  ProcessEvents();
}

void ParkMouse() {
  // Every visible top-level window is told the pointer left it.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || !top->windowHandle()) continue;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(top->windowHandle(), &leave);
  }
  // Puts the cursor far outside any screen and clears pointerWindow, so the next action enters its
  // window afresh.
  QCursor::setPos(-10000, -10000);
  pointerWindow = nullptr;
  ProcessEvents();
}

// ---- Focus and windows ----

Ref<RectControl> FocusedControl(const Ref<Window>& window) {
  Window::Impl& w = WindowOf(window);
  if (!w.frame) return nullptr;
  // A focus widget that belongs to no control, or no focus at all, gives nullptr.
  Control::Impl* c = internal::ControlOfWidget(w.frame->focusWidget());
  // Only a RectControl has a widget that takes the focus.
  return c ? RuntimeCheckCast<RectControl>(c->self.SelfAs<Control>()) : nullptr;
}

void PressTab(const Ref<Window>& window) {
  QWidget& frame = FrameOf(window);
  ActivateFrame(frame);
  QWidget* focus = frame.focusWidget();
  Press(focus ? *focus : frame, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
}

void CloseByUser(const Ref<Window>& window) {
  QWidget& frame = FrameOf(window);
  // While a modal box is up, the platform refuses the window manager's request to close any other
  // window.
  if (QWidget* modal = QApplication::activeModalWidget(); !modal || modal == &frame) frame.close();
  ProcessEvents();
}

void Activate(const Ref<Window>& window) {
  ActivateFrame(FrameOf(window));
  ProcessEvents();
}

void MinimizeByUser(const Ref<Window>& window) {
  FrameOf(window).showMinimized();
  ProcessEvents();
}

void MaximizeByUser(const Ref<Window>& window) {
  FrameOf(window).showMaximized();
  ProcessEvents();
}

void RestoreByUser(const Ref<Window>& window) {
  FrameOf(window).showNormal();
  ProcessEvents();
}

void ResizeByUser(const Ref<Window>& window, int width, int height) {
  Window::Impl& w = WindowOf(window);
  QWidget& frame = FrameOf(window);
  // The frame holds the menu bar above the content.
  const QSize around = frame.size() - w.content->size();
  frame.resize(width + around.width(), height + around.height());
  ProcessEvents();
}

// ---- Menus ----

void OpenMenu(const Ref<Window>& window, const std::string& topLevelName) {
  internal::MenuView& view = ViewOf(window);
  OpenTopLevel(window, TopLevelMenu(view, topLevelName));
  // The menu is opened and then closed again, as a user who looks at it and leaves.
  CloseMenus();
}

void ChooseMenuItem(const Ref<Window>& window, const std::string& itemName) {
  internal::MenuView& view = ViewOf(window);
  Ref<MenuItem> item = view.Model()->Lookup(itemName);
  if (!item) Fail("no menu item '" + itemName + "'");
  QAction* action = view.ActionOf(*item);
  if (!action) Fail("menu item '" + itemName + "' is not drawn");
  // The menus that lead to the item as drawn (an AppleMenuItem sits in the Help menu), the
  // top-level one first.
  std::vector<QMenu*> path;
  // Walks up the action's parent menus. Each is inserted at the front, so the top-level menu ends
  // up first.
  for (QMenu* m = qobject_cast<QMenu*>(action->parent()); m; m = qobject_cast<QMenu*>(m->parent()))
    path.insert(path.begin(), m);
  if (path.empty()) Fail("'" + itemName + "' is a top-level menu, not an item");
  QMenu* menu = &OpenTopLevel(window, *path.front());
  for (std::size_t i = 1; i < path.size(); ++i) {
    QMenu* sub = path[i];
    // Each submenu is popped up at the right edge of its item in the menu above it.
    sub->popup(menu->mapToGlobal(menu->actionGeometry(sub->menuAction()).topRight()));
    ProcessEvents();
    menu = sub;
  }
  // A disabled, hidden or separator item is not clicked. The menus are still opened and then
  // closed.
  if (action->isEnabled() && action->isVisible() && !action->isSeparator() && menu->isVisible()) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    ProcessEvents();
  }
  CloseMenus();
}

void ClickMenuTitle(const Ref<Window>& window, const std::string& topLevelName) {
  internal::MenuView& view = ViewOf(window);
  // Unlike OpenMenu, this leaves the menu open.
  OpenTopLevel(window, TopLevelMenu(view, topLevelName));
}

void SlideToMenuTitle(const Ref<Window>& window, const std::string& topLevelName) {
  internal::MenuView& view = ViewOf(window);
  QMenu& menu = TopLevelMenu(view, topLevelName);
  QMenuBar* bar = view.Bar();
  QWidget* top = bar->window();
  if (!top->windowHandle()) Fail("the window is not shown");
  const QRect title = bar->actionGeometry(menu.menuAction());
  // Two steps along the bar, as a pointer that slides comes in over the title's edge first.
  for (QPoint at : {title.topLeft() + QPoint(1, title.height() / 2), title.center()}) {
    QTest::mouseMove(top->windowHandle(), bar->mapTo(top, at));
    ProcessEvents();
  }
}

void ChooseInOpenMenu(const std::string& itemName) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) Fail("no menu is open");
  for (QAction* a : menu->actions()) {
    // Items are matched by their fwMenuItem property, not by caption.
    if (a->property("fwMenuItem").toString() != Q(itemName)) continue;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    ProcessEvents();
    CloseMenus();
    return;
  }
  Fail("the open menu has no item '" + itemName + "'");
}

std::vector<std::string> ShownTopLevelCaptions(const Ref<Window>& window) {
  std::vector<std::string> out;
  for (QAction* a : ViewOf(window).Bar()->actions())
    if (a->isVisible()) out.push_back(CaptionOf(*a));
  return out;
}

std::vector<ShownMenuItem> ShownItems(const Ref<Window>& window, const std::string& topLevelName) {
  internal::MenuView& view = ViewOf(window);
  QMenu& menu = TopLevelMenu(view, topLevelName);
  std::vector<ShownMenuItem> out;
  for (QAction* a : menu.actions()) {
    if (!a->isVisible()) continue;
    ShownMenuItem s;
    s.name = U(a->property("fwMenuItem").toString());
    s.separator = a->isSeparator();
    s.caption = s.separator ? "-" : CaptionOf(*a);
    s.shortcut = U(a->shortcut().toString(QKeySequence::NativeText));
    s.enabled = a->isEnabled();
    out.push_back(s);
  }
  // The menu draws no separator first, last or after another.
  if (menu.separatorsCollapsible()) {
    std::vector<ShownMenuItem> drawn;
    for (const ShownMenuItem& s : out)
      if (!s.separator || (!drawn.empty() && !drawn.back().separator)) drawn.push_back(s);
    if (!drawn.empty() && drawn.back().separator) drawn.pop_back();
    out = std::move(drawn);
  }
  return out;
}

void PressKeys(const Ref<Window>& window, const std::string& keys) {
  QWidget& frame = FrameOf(window);
  // Parses portable text such as "Ctrl+S". Only the first combination of the sequence is pressed.
  const QKeySequence sequence = QKeySequence::fromString(Q(keys), QKeySequence::PortableText);
  if (sequence.isEmpty()) Fail("no key combination '" + keys + "'");
  // An open menu takes the keys before the window does.
  QWidget* target = QApplication::activePopupWidget();
  if (!target) {
    ActivateFrame(frame);
    target = frame.focusWidget() ? frame.focusWidget() : &frame;
  }
  const QKeyCombination combination = sequence[0];
  const Qt::Key key = combination.key();
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  // The text a keyboard gives with the key: its character, whatever Alt is held with it.
  QString text;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) text = QChar(u'0' + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    text = QChar((mods & Qt::ShiftModifier ? u'A' : u'a') + (key - Qt::Key_A));
  if (key == Qt::Key_Return) text = QStringLiteral("\r");
  if (key == Qt::Key_Escape) text = QString(QChar(0x1B));
  if (key == Qt::Key_Space) text = QStringLiteral(" ");
  // Any key with Control carries no text.
  if (mods & Qt::ControlModifier) text.clear();
  Press(*target, key, text, mods);
}

void PressKeysWherever(const std::string& keys) {
  const QKeySequence sequence = QKeySequence::fromString(Q(keys), QKeySequence::PortableText);
  if (sequence.isEmpty()) Fail("no key combination '" + keys + "'");
  // Where the keyboard is: an open menu, else the modal box up (its focused button), else the
  // focused widget of the active window.
  QWidget* target = QApplication::activePopupWidget();
  if (QWidget* modal = QApplication::activeModalWidget(); !target && modal)
    target = modal->focusWidget() ? modal->focusWidget() : modal;
  if (!target) target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) Fail("nothing has the keyboard");
  const QKeyCombination combination = sequence[0];
  const Qt::Key key = combination.key();
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  QString text;
  // Control clears only a letter's text here. Return, Escape, Space and Tab keep theirs, and
  // digits get none.
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !(mods & Qt::ControlModifier))
    text = QChar((mods & Qt::ShiftModifier ? u'A' : u'a') + (key - Qt::Key_A));
  if (key == Qt::Key_Return) text = QStringLiteral("\r");
  if (key == Qt::Key_Escape) text = QString(QChar(0x1B));
  if (key == Qt::Key_Space) text = QStringLiteral(" ");
  if (key == Qt::Key_Tab) text = QStringLiteral("\t");
  Press(*target, key, text, mods);
}

bool MenuOpen() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

std::string OpenMenuCaption() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // Gives an empty string when no menu is open.
  return menu ? CaptionOf(*menu->menuAction()) : std::string();
}

void CloseOpenMenus() {
  CloseMenus();
}

// ---- The loop ----

void ProcessEvents(int milliseconds) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The extra wait is a WaitUntil whose predicate never holds, so it handles events for the full
  // time.
  if (milliseconds > 0) WaitUntil([] { return false; }, milliseconds);
  // Objects passed to deleteLater are deleted here. A second pass then handles anything their
  // deletion posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Never by a nested event loop: once a quit is pending each returns at once, so a wait built on
// them spins without handling an event.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMilliseconds) {
  // The deadline covers the whole wait. A timeout of 0 or less expires at once, after one check of
  // pred.
  const QDeadlineTimer deadline(timeoutMilliseconds);
  // One timer for the whole wait, so that each pass below sleeps at most this long.
  QTimer wake;
  // The 10 ms timer wakes WaitForMoreEvents, so pred is checked again at least that often even
  // when no other event arrives.
  wake.setInterval(10);
  wake.start();
  while (!pred()) {
    // On a timeout or a pending quit, the result is the predicate's value at that point, not plain
    // false.
    if (deadline.hasExpired() || internal::QuitPending()) return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Deferred deletes are handled on every pass, since processEvents alone leaves them queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// ---- What is shown ----

Shown ShownOf(const Ref<RectControl>& control) {
  Shown s;
  if (!control) Fail("a nil control");
  QWidget* w = control->impl().EnsureWidget();
  Window::Impl* win = control->impl().WindowImpl();
  // A control with no widget, window or content gives a default-built Shown.
  if (!w || !win || !win->content) return s;
  const QPoint at = w->mapTo(win->content.data(), QPoint(0, 0));
  s.left = at.x();
  s.top = at.y();
  s.width = w->width();
  s.height = w->height();
  s.visibleOnScreen = w->isVisible();
  const QFontInfo info(w->font());
  s.fontFamily = U(info.family());
  s.fontPixelSize = info.pixelSize();
  s.bold = info.bold();
  s.monospaced = Monospaced(w->font());
  QPalette::ColorRole role = QPalette::WindowText;
  auto alignment = [](Qt::Alignment a) -> std::string {
    if (a & Qt::AlignHCenter) return "center";
    if (a & Qt::AlignRight) return "right";
    return "left";
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    s.text = U(label->text());
    s.alignment = alignment(label->alignment());
    const QFontMetricsF metrics(label->font());
    double widest = 0;
    for (const QString& line : label->text().split(u'\n'))
      widest = std::max(widest, metrics.horizontalAdvance(line));
    s.textWidth = static_cast<int>(std::ceil(widest));
    // QLabel's own indent when it has a frame and none was set.
    const int indent = label->indent() >= 0 ? label->indent()
                       : label->frameWidth() > 0
                           ? static_cast<int>(metrics.horizontalAdvance(u'x') / 2)
                           : 0;
    // The room for text is the contents width less the margin on both sides and the indent.
    s.textRoom = label->contentsRect().width() - 2 * label->margin() - indent;
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    s.text = U(line->text());
    s.alignment = alignment(line->alignment());
    role = QPalette::Text;
  } else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
    s.text = U(edit->toPlainText());
    s.alignment = alignment(edit->document()->defaultTextOption().alignment());
    role = QPalette::Text;
  } else if (auto* button = qobject_cast<QPushButton*>(w)) {
    s.text = U(button->text());
    role = QPalette::ButtonText;
  }
  // The mask drops alpha and keeps 0xRRGGBB.
  s.textColor = w->palette().color(role).rgb() & 0xFFFFFF;
  return s;
}

ShownWindow ShownWindowOf(const Ref<Window>& window) {
  ShownWindow s;
  Window::Impl& w = WindowOf(window);
  if (!w.frame || !w.content) return s;
  s.width = w.content->width();
  s.height = w.content->height();
  s.title = U(w.frame->windowTitle());
  // A window counts as resizable unless its minimum and maximum sizes are equal.
  s.resizable = w.frame->minimumSize() != w.frame->maximumSize();
  const Qt::WindowFlags f = w.frame->windowFlags();
  s.minimizeButton = f.testFlag(Qt::WindowMinimizeButtonHint);
  s.maximizeButton = f.testFlag(Qt::WindowMaximizeButtonHint);
  s.closeButton = f.testFlag(Qt::WindowCloseButtonHint);
  s.visible = w.frame->isVisible();
  s.active = w.frame->isActiveWindow();
  s.minimized = w.frame->isMinimized();
  // Without an accessible interface, both accessible fields keep their defaults.
  if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.frame.data())) {
    s.accessibleAsWindow = a->role() == QAccessible::Window;
    s.accessibleName = U(a->text(QAccessible::Name));
  }
  s.background = w.content->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
  return s;
}

AccessibleControl AccessibleOf(const Ref<RectControl>& control) {
  AccessibleControl a;
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&WidgetOf(control));
  if (!i) return a;
  // Only these three roles are named. Every other role reads "other".
  switch (i->role()) {
    case QAccessible::Button:
      a.role = "button";
      break;
    case QAccessible::EditableText:
      a.role = "text";
      break;
    case QAccessible::StaticText:
      a.role = "label";
      break;
    default:
      a.role = "other";
  }
  a.name = U(i->text(QAccessible::Name));
  if (QAccessibleActionInterface* actions = i->actionInterface())
    for (const QString& name : actions->actionNames()) a.actions.push_back(U(name));
  a.focusable = i->state().focusable;
  return a;
}

void DoAccessibleAction(const Ref<RectControl>& control, const std::string& action) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&WidgetOf(control));
  QAccessibleActionInterface* actions = i ? i->actionInterface() : nullptr;
  // The action must be one the control lists, or the call fails.
  if (!actions || !actions->actionNames().contains(Q(action)))
    Fail("the control has no action '" + action + "'");
  actions->doAction(Q(action));
  ProcessEvents();
}

void DestroyAllWindows() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  internal::DestroyAllWindows();
  ProcessEvents();
}

// ---- Fixture ----

void GuiTest::SetUp() {
  // Each test starts with the pointer outside every window.
  ParkMouse();
}
void GuiTest::TearDown() {
  DestroyAllWindows();
}

}  // namespace fw::testing
