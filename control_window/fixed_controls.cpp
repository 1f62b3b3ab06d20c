// Design data of the window and of every control but the cells, and their creation.
#include "control_window/fixed_controls.h"

#include <cstdint>
#include <string>

#include "control_window/control_wnd.h"
#include "framework/events.h"
#include "framework/property_list.h"
#include "framework/window_design.h"
#include "shell/pictures.h"

namespace {

// Label breaks lines at CR, so Var2Caption puts one after each character to stack the caption
// vertically.
constexpr char kCR = '\r';

// Left, top, width and height in window content coordinates, in the order Head writes them.
struct Place {
  int left, top, width, height;
};

struct Locks {
  bool left, top, right, bottom;
};
// Pins a control on all four sides; the window is not resizeable, so no lock flag ever moves
// anything.
constexpr Locks kAllLocked{true, true, true, true};

// The head every fixed control's list starts with. RoundRectangle1 has no TabStop entry.
fw::PropertyListBuilder Head(const char* name, Place at, Locks locks, int tabIndex,
                             const bool* tabStop) {
  // Writes the twelve entries from Name to TabPanelIndex, then TabStop when one is given, then
  // AllowAutoDeactivate. The builder is returned by value so that each kind of list appends its
  // own entries after these.
  fw::PropertyListBuilder b;
  b.Add("Name", name)
      .Add("Index", fw::kNoControlSet)
      .Add("Left", at.left)
      .Add("Top", at.top)
      .Add("Width", at.width)
      .Add("Height", at.height)
      .Add("LockLeft", locks.left)
      .Add("LockTop", locks.top)
      .Add("LockRight", locks.right)
      .Add("LockBottom", locks.bottom)
      .Add("TabIndex", tabIndex)
      .Add("TabPanelIndex", 0);
  // A null tabStop leaves the entry out rather than writing false; only RoundRectangleList passes
  // null.
  if (tabStop != nullptr) b.Add("TabStop", *tabStop);
  b.Add("AllowAutoDeactivate", true);
  return b;
}

std::string CanvasList(const char* name, Place at, Locks locks, int tabIndex) {
  const bool tabStop = false;
  fw::PropertyListBuilder b = Head(name, at, locks, tabIndex, &tabStop);
  // Transparent stands twice. SetProperties applies entries in list order, so the later one is
  // what stays, and both are true.
  b.Add("Enabled", true)
      .Add("Tooltip", "")
      .Add("AllowFocusRing", true)
      .Add("Visible", true)
      .Add("AllowFocus", false)
      .Add("AllowTabs", false)
      .Add("Transparent", true)
      .Add("DoubleBuffer", false)
      .Add("Transparent", true)
      .Add("InitialParent", "");
  return b.Bytes();
}

std::string ButtonList(const char* name, Place at, int tabIndex, const char* caption) {
  const bool tabStop = true;
  fw::PropertyListBuilder b = Head(name, at, kAllLocked, tabIndex, &tabStop);
  // Neither default nor cancel, so Return and Escape press neither button.
  b.Add("MacButtonStyle", 0)
      .Add("Cancel", false)
      .Add("Caption", caption)
      .Add("Default", false)
      .Add("Enabled", true)
      .Add("Tooltip", "")
      .Add("Transparent", true)
      .Add("Visible", true)
      .Add("FontName", "System")
      .Add("FontSize", 12.0)
      .Add("FontUnit", 0)
      .Add("Bold", false)
      .Add("Italic", false)
      .Add("Underline", false)
      .Add("InitialParent", "");
  return b.Bytes();
}

// The entries that differ between labels; everything else in a label's list is fixed by LabelList.
struct LabelLook {
  bool tabStop;
  bool multiline;
  int alignment;  // 0 left, 2 centred
  std::uint32_t textColor;
  bool visible;
  bool bold;
  const char* fontName;
  double fontSize;
};

std::string LabelList(const char* name, Place at, int tabIndex, const std::string& value,
                      const LabelLook& look) {
  fw::PropertyListBuilder b = Head(name, at, kAllLocked, tabIndex, &look.tabStop);
  b.Add("Enabled", true)
      .Add("Tooltip", "")
      .Add("Multiline", look.multiline)
      .Add("Selectable", false)
      .Add("TextAlignment", look.alignment)
      .Add("TextColor", look.textColor)
      .Add("Transparent", false)
      .Add("Value", value)
      .Add("Visible", look.visible)
      .Add("Bold", look.bold)
      .Add("Italic", false)
      .Add("FontName", look.fontName)
      .Add("Underline", false)
      .Add("FontSize", look.fontSize)
      .Add("FontUnit", 0)
      .Add("DataSource", "")
      .Add("DataField", "")
      .Add("InitialParent", "");
  return b.Bytes();
}

// Axis captions: shown from the start, bold System 12, left out of Tab.
constexpr LabelLook kCaption{false, false, 0, 0x000000, true, true, "System", 12.0};
// Result lines: Courier 12, reached by Tab, and hidden until CalcBtn_Action shows them with a
// result.
constexpr LabelLook kResultLine{true, false, 0, 0x000000, false, false, "Courier", 12.0};

// Gives V, CR, a, CR, ... e, CR, then CR, #, CR, 2: eleven one-character lines, with a blank line
// between the word and the number.
std::string Var2Caption() {
  std::string s;
  for (char letter : std::string("Variable")) {
    s += letter;
    s += kCR;
  }
  s += kCR;
  s += '#';
  s += kCR;
  s += '2';
  return s;
}

std::string RoundRectangleList() {
  // The frame spans x 48..472 and y 111..367, around the cells, which run from 61 to 426 + 32 =
  // 458 and from 122 to 337 + 20 = 357. It has no TabStop entry and tab index 0.
  fw::PropertyListBuilder b =
      Head("RoundRectangle1", {48, 111, 424, 256}, {false, false, false, false}, 0, nullptr);
  b.Add("BorderColor", 0x8C0000u)
      .Add("BorderThickness", 2.0)
      .Add("Enabled", true)
      .Add("FillColor", 0xFFCC66u)
      .Add("Tooltip", "")
      .Add("CornerHeight", 16.0)
      .Add("CornerWidth", 16.0)
      .Add("Transparent", true)
      .Add("Visible", true)
      .Add("InitialParent", "");
  return b.Bytes();
}

}  // namespace

namespace design {

const char* const kCopyrightNotice = "Vantrel - Copyright (c) 2026 The Vantrel authors";
// Blanks between the letters spread the one-line caption over var1Text, above the grid's columns.
constexpr const char* kVar1Caption = "V    a    r    i    a    b    l    e         #1";

// A 500 x 475 content area that the user cannot resize, maximize or minimize; the buttons' bottom
// edge at 435 + 30 = 465 lies inside it.
std::string WindowList() {
  fw::WindowDesign window;
  window.width = 500;
  window.height = 475;
  window.maximumWidth = 500;
  window.maximumHeight = 500;
  window.title = "Vantrel";
  window.hasMaximizeButton = false;
  window.hasMinimizeButton = false;
  window.resizeable = false;
  window.hasBackgroundColor = true;
  return fw::WindowPropertyList(window);
}

// Tab indexes run 1..11 through ChiTitle, the buttons, the labels and Canvas1; the frame has 0.
std::string ChiTitleList() {
  return CanvasList("ChiTitle", {18, 6, 462, 48}, kAllLocked, 1);
}
std::string CalcBtnList() {
  return ButtonList("CalcBtn", {21, 435, 80, 30}, 2, "Calculate");
}
std::string ClearBtnList() {
  return ButtonList("ClearBtn", {404, 435, 80, 30}, 3, "Clear");
}
std::string CopyrightList() {
  // The notice starts hidden (visible false), in 10-point courier and a colour of its own.
  return LabelList("copyright", {174, 49, 294, 16}, 4, kCopyrightNotice,
                   {false, false, 0, 0x803F02, false, false, "courier", 10.0});
}
std::string Var1TextList() {
  return LabelList("var1Text", {152, 92, 225, 17}, 5, kVar1Caption, kCaption);
}
std::string Var2TextList() {
  LabelLook look = kCaption;
  // Multiline and centred, so each CR-separated character sits on its own line in the
  // 17-pixel-wide column left of the grid.
  look.multiline = true;
  look.alignment = 2;
  return LabelList("var2Text", {22, 149, 17, 179}, 6, Var2Caption(), look);
}
// The chi-square line runs to 46 characters (seven integer digits, a two-digit df), about 332
// pixels of Courier 12; its label reaches the frame's right edge, where its row is free.
std::string CtextList() {
  return LabelList("ctext", {50, 371, 422, 18}, 7, "Chi-square = ", kResultLine);
}
std::string CctextList() {
  return LabelList("cctext", {50, 387, 250, 18}, 8, "Contingency coefficient = ", kResultLine);
}
std::string KtextList() {
  // Kappa shares row 403 with ptext, which ends at 50 + 250 = 300. Kappa starts at 343 and ends at
  // 468, inside the frame's right edge at 472.
  return LabelList("ktext", {343, 403, 125, 18}, 9, "Kappa = ", kResultLine);
}
std::string PtextList() {
  return LabelList("ptext", {50, 403, 250, 18}, 10, "Phi coefficient = ", kResultLine);
}
std::string RoundRectangle1List() {
  return RoundRectangleList();
}
std::string Canvas1List() {
  // Pinned at left and top only; tab index 11, the last.
  return CanvasList("Canvas1", {242, 436, 27, 32}, {true, true, false, false}, 11);
}

}  // namespace design

// Makes ChiTitle, the two buttons, the seven labels and the frame, in that order. Each control is
// made by name, then looked up again for its backdrop, properties and handlers.
void ControlWnd::CreateTitleToFrame() {
  Make<fw::Canvas>("ChiTitle");
  Find<fw::Canvas>("ChiTitle")->SetBackdrop(chi());
  fw::SetProperties(Find<fw::Canvas>("ChiTitle"), design::ChiTitleList());
  fw::RuntimeAddEventHandler(
      Find<fw::Canvas>("ChiTitle"), fw::EventId::MouseExit,
      fw::RuntimeCreateDelegate(&ControlWnd::ChiTitle_MouseExit, Self(), "( Canvas )"));
  fw::RuntimeAddEventHandler(
      Find<fw::Canvas>("ChiTitle"), fw::EventId::MouseEnter,
      fw::RuntimeCreateDelegate(&ControlWnd::ChiTitle_MouseEnter, Self(), "( Canvas )"));

  Make<fw::PushButton>("CalcBtn");
  fw::SetProperties(Find<fw::PushButton>("CalcBtn"), design::CalcBtnList());
  fw::RuntimeAddEventHandler(
      Find<fw::PushButton>("CalcBtn"), fw::EventId::Action,
      fw::RuntimeCreateDelegate(&ControlWnd::CalcBtn_Action, Self(), "( PushButton )"));

  Make<fw::PushButton>("ClearBtn");
  fw::SetProperties(Find<fw::PushButton>("ClearBtn"), design::ClearBtnList());
  fw::RuntimeAddEventHandler(
      Find<fw::PushButton>("ClearBtn"), fw::EventId::Action,
      fw::RuntimeCreateDelegate(&ControlWnd::ClearBtn_Action, Self(), "( PushButton )"));

  // Pairs of control name and list function; the loop creates the labels in this order.
  const struct {
    const char* name;
    std::string (*list)();
  } labels[] = {
      {"copyright", design::CopyrightList}, {"var1Text", design::Var1TextList},
      {"var2Text", design::Var2TextList},   {"ctext", design::CtextList},
      {"cctext", design::CctextList},       {"ktext", design::KtextList},
      {"ptext", design::PtextList},
  };
  for (const auto& label : labels) {
    Make<fw::Label>(label.name);
    fw::SetProperties(Find<fw::Label>(label.name), label.list());
  }

  // Made last here, yet before CreateCellRows runs, since every cell names it as InitialParent.
  Make<fw::RoundRectangle>("RoundRectangle1");
  fw::SetProperties(Find<fw::RoundRectangle>("RoundRectangle1"), design::RoundRectangle1List());
}

void ControlWnd::CreateCanvas1() {
  Make<fw::Canvas>("Canvas1");
  Find<fw::Canvas>("Canvas1")->SetBackdrop(Quest32());
  fw::SetProperties(Find<fw::Canvas>("Canvas1"), design::Canvas1List());
  // The picture takes no focus and no Tab; a screen reader's user reaches it as a button by this
  // name, whose action is the click.
  Find<fw::Canvas>("Canvas1")->SetAccessibleName("Description");
  // With a MouseDown handler the canvas counts to assistive tools as a button whose action is a
  // click in its middle; the Boolean in the signature is the handler's return.
  fw::RuntimeAddEventHandler(Find<fw::Canvas>("Canvas1"), fw::EventId::MouseDown,
                             fw::RuntimeCreateDelegate(&ControlWnd::Canvas1_MouseDown, Self(),
                                                       "( Canvas, Integer, Integer ) as Boolean"));
}
