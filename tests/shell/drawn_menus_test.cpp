// The menu bar as a user sees it with each of the program's windows in front: the menus drawn,
// and in each its items' captions, whether they can be chosen, and their shortcuts.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/text.h"
#include "shell/menu.h"
#include "shell_fixture.h"

namespace {

struct Row {
  std::string menu, caption;
  bool enabled;
  std::string shortcut;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << r.menu << " > " << r.caption << (r.enabled ? "" : " (disabled)")
      << (r.shortcut.empty() ? "" : " " + r.shortcut);
}

// Every drawn menu of the window, each opened as a user opens it, so that the enabling runs.
std::vector<Row> DrawnMenus(const fw::Ref<fw::Window>& w) {
  std::vector<Row> rows;
  for (const std::string& menu : fw::testing::ShownTopLevelCaptions(w)) {
    fw::testing::OpenMenu(w, menu);
    for (const fw::testing::ShownMenuItem& item : fw::testing::ShownItems(w, menu))
      rows.push_back({menu, item.caption, item.separator || item.enabled, item.shortcut});
  }
  return rows;
}

const bool on = true, off = false;

struct FrontCase {
  const char* name;
  std::function<fw::Ref<fw::Window>()> bringToFront;
  std::vector<Row> menus;
};

void PrintTo(const FrontCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawnMenusTest : public ShellTest, public ::testing::WithParamInterface<FrontCase> {};

// The clipboard is empty. The main window's first cell has the focus, empty: the Edit items have
// nothing to act on. The Description window opens with the focus in its text and the heading
// selected, which can be cut and copied; the bold heading is the program's doing, not an edit
// Undo could take back.
TEST_P(DrawnMenusTest, ShowOnlyWhatCanBeChosenNoBlanks) {
  fw::testing::SetClipboardText("");
  fw::Ref<fw::Window> front = GetParam().bringToFront();
  fw::testing::ProcessEvents();
  ASSERT_TRUE(fw::FrontWindow() == front);
  EXPECT_EQ(DrawnMenus(front), GetParam().menus);
}

INSTANTIATE_TEST_SUITE_P(
    , DrawnMenusTest,
    ::testing::Values(FrontCase{"MainWindow",
                                [] { return fw::Ref<fw::Window>(ControlWnd::Instance()); },
                                {{"File", "Print", off, ""},
                                 {"File", "Quit", on, "Ctrl+Q"},
                                 {"Edit", "Undo", off, "Ctrl+Z"},
                                 {"Edit", "-", on, ""},
                                 {"Edit", "Cut", off, "Ctrl+X"},
                                 {"Edit", "Copy", off, "Ctrl+C"},
                                 {"Edit", "Paste", off, "Ctrl+V"},
                                 {"Window", "Control", off, ""},
                                 {"Window", "Description", on, ""},
                                 {"Window", "About Vantrel", on, ""},
                                 {"Help", "About Vantrel", on, ""}}},
                      FrontCase{"DescriptionWindow",
                                [] {
                                  ControlWnd::Instance();
                                  return fw::Ref<fw::Window>(DescriptionWnd::Instance());
                                },
                                {{"File", "Print", on, ""},
                                 {"File", "Quit", on, "Ctrl+Q"},
                                 {"Edit", "Undo", off, "Ctrl+Z"},
                                 {"Edit", "-", on, ""},
                                 {"Edit", "Cut", on, "Ctrl+X"},
                                 {"Edit", "Copy", on, "Ctrl+C"},
                                 {"Edit", "Paste", off, "Ctrl+V"},
                                 {"Window", "Control", on, ""},
                                 {"Window", "Description", off, ""},
                                 {"Window", "About Vantrel", on, ""},
                                 {"Help", "About Vantrel", off, ""}}},
                      FrontCase{"AboutWindow",
                                [] { return fw::Ref<fw::Window>(AboutWnd::Instance()); },
                                {{"File", "Print", off, ""},
                                 {"File", "Quit", on, "Ctrl+Q"},
                                 {"Edit", "Undo", off, "Ctrl+Z"},
                                 {"Edit", "-", on, ""},
                                 {"Edit", "Cut", off, "Ctrl+X"},
                                 {"Edit", "Copy", off, "Ctrl+C"},
                                 {"Edit", "Paste", off, "Ctrl+V"},
                                 {"Window", "Control", off, ""},
                                 {"Window", "Description", off, ""},
                                 {"Window", "About Vantrel", on, ""},
                                 {"Help", "About Vantrel", off, ""}}}),
    [](const ::testing::TestParamInfo<FrontCase>& info) { return info.param.name; });

// What the user selects in the Description window's text can be copied, and cut and pasted over
// as the text is the user's to edit. Undo is not there from the start: the bold heading, set as
// the window opens, is not the user's edit.
class DescriptionEditMenuTest : public ShellTest {};

TEST_F(DescriptionEditMenuTest, EditItemsFollowTheSelection) {
  fw::testing::SetClipboardText("");
  fw::Ref<DescriptionWnd> w = DescriptionWnd::Instance();
  fw::Ref<fw::TextArea> text = w->DescribeFld2();
  text->SetFocus();
  text->SetSelStart(0);
  text->SetSelLength(7);
  const std::vector<Row> edit = {{"Edit", "Undo", off, "Ctrl+Z"},
                                 {"Edit", "-", on, ""},
                                 {"Edit", "Cut", on, "Ctrl+X"},
                                 {"Edit", "Copy", on, "Ctrl+C"},
                                 {"Edit", "Paste", off, "Ctrl+V"}};
  std::vector<Row> shown;
  for (const Row& row : DrawnMenus(w))
    if (row.menu == "Edit") shown.push_back(row);
  EXPECT_EQ(shown, edit);
  // The menu's Copy puts the heading on the clipboard; Paste can then act.
  fw::testing::ChooseMenuItem(w, "EditCopy");
  fw::testing::OpenMenu(w, "Edit");
  EXPECT_TRUE(Menu::Instance()->Lookup("EditPaste")->Enabled());
}

// However the user reaches the Edit menu, its items are those of the field they were in, and the
// item chosen acts on that field's selection. In the main window a typed count is selected in a
// cell; the Description window opens with its heading selected. Text is on the clipboard.
struct Road {
  const char* name;
  std::function<void(const fw::Ref<fw::Window>&)> openEdit;
};

struct EditRoadCase {
  const char* name;
  bool mainWindow;
  Road road;
};

void PrintTo(const EditRoadCase& c, std::ostream* os) {
  *os << c.name;
}

const Road kAltE{"AltE", [](const fw::Ref<fw::Window>& w) { fw::testing::PressKeys(w, "Alt+E"); }};
const Road kF10ThenRight{"F10ThenRight", [](const fw::Ref<fw::Window>& w) {
                           fw::testing::PressKeys(w, "F10");
                           ASSERT_EQ(fw::testing::OpenMenuCaption(), "File");
                           fw::testing::PressKeys(w, "Right");
                         }};
// Alt+E enters the menu bar itself; over to Window and back, Edit opens anew.
const Road kAltEOverAndBack{"AltEOverAndBack", [](const fw::Ref<fw::Window>& w) {
                              fw::testing::PressKeys(w, "Alt+E");
                              fw::testing::PressKeys(w, "Right");
                              ASSERT_EQ(fw::testing::OpenMenuCaption(), "Window");
                              fw::testing::PressKeys(w, "Left");
                            }};
const Road kMouseFromFile{"MouseFromFile", [](const fw::Ref<fw::Window>& w) {
                            fw::testing::ClickMenuTitle(w, "File");
                            ASSERT_EQ(fw::testing::OpenMenuCaption(), "File");
                            fw::testing::SlideToMenuTitle(w, "Edit");
                          }};

class EditRoadTest : public ShellTest, public ::testing::WithParamInterface<EditRoadCase> {};

TEST_P(EditRoadTest, EditItemsServeTheFieldTheUserWasIn) {
  const EditRoadCase& c = GetParam();
  fw::Ref<ControlWnd> main = ControlWnd::Instance();
  fw::Ref<fw::Window> w = main;
  fw::Ref<fw::TextArea> field = main->data11();
  std::string selected = "66";
  if (!c.mainWindow) {
    fw::Ref<DescriptionWnd> description = DescriptionWnd::Instance();
    w = description;
    field = description->DescribeFld2();
    selected = "Vantrel";
  }
  fw::testing::ProcessEvents();
  ASSERT_TRUE(fw::FrontWindow() == w);
  if (c.mainWindow) {
    fw::testing::TypeText(field, selected);
    field->SetSelStart(0);
    field->SetSelLength(2);
  }
  ASSERT_EQ(field->SelLength(), fw::Len(selected));
  fw::testing::SetClipboardText("5");

  c.road.openEdit(w);
  ASSERT_EQ(fw::testing::OpenMenuCaption(), "Edit");
  std::vector<std::string> enabled;
  for (const fw::testing::ShownMenuItem& item : fw::testing::ShownItems(w, "Edit"))
    if (!item.separator && item.enabled) enabled.push_back(item.caption);
  for (const char* caption : {"Cut", "Copy", "Paste"})
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), caption), enabled.end()) << caption;

  fw::testing::ChooseInOpenMenu("EditCopy");
  EXPECT_EQ(fw::testing::ClipboardText(), selected);
  EXPECT_TRUE(fw::testing::FocusedControl(w) == field) << "the focus is back in the field";
  EXPECT_EQ(field->SelLength(), fw::Len(selected)) << "with its selection";
}

INSTANTIATE_TEST_SUITE_P(
    , EditRoadTest,
    ::testing::Values(EditRoadCase{"MainWindowAltE", true, kAltE},
                      EditRoadCase{"MainWindowF10ThenRight", true, kF10ThenRight},
                      EditRoadCase{"MainWindowAltEOverAndBack", true, kAltEOverAndBack},
                      EditRoadCase{"MainWindowMouseFromFile", true, kMouseFromFile},
                      EditRoadCase{"DescriptionAltE", false, kAltE},
                      EditRoadCase{"DescriptionF10ThenRight", false, kF10ThenRight},
                      EditRoadCase{"DescriptionAltEOverAndBack", false, kAltEOverAndBack},
                      EditRoadCase{"DescriptionMouseFromFile", false, kMouseFromFile}),
    [](const ::testing::TestParamInfo<EditRoadCase>& info) { return info.param.name; });

}  // namespace
