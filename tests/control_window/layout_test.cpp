// The main window as it first appears: the frame, the fixed controls, the grid and the tab order.
#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "framework/property_list.h"
#include "framework/text.h"
#include "main_window_fixture.h"

namespace {

using fw::testing::ShownOf;

// The frame is fixed at 500 by 475 with white as its background; with resizing, minimizing and
// maximizing all off, the close button is the only title-bar control left.
TEST_F(MainWindowTest, WindowIsFixedWhiteTitledWithOnlyACloseButton) {
  const fw::testing::ShownWindow shown = fw::testing::ShownWindowOf(w);
  EXPECT_EQ(shown.width, 500);
  EXPECT_EQ(shown.height, 475);
  EXPECT_EQ(shown.title, "Vantrel");
  EXPECT_FALSE(shown.resizable);
  EXPECT_FALSE(shown.minimizeButton);
  EXPECT_FALSE(shown.maximizeButton);
  EXPECT_TRUE(shown.closeButton);
  EXPECT_TRUE(shown.visible);
  EXPECT_EQ(shown.background, 0xFFFFFFu);
}

// Instance and the lookup by class name must give the same window. An accessor called twice must
// give the same control, and two different cell accessors must give different ones.
TEST_F(MainWindowTest, InstanceIsTheOneLiveWindowAndAccessorsFindTheSameControls) {
  EXPECT_TRUE(ControlWnd::Instance() == w);
  EXPECT_TRUE(fw::GetImplicitWindow("ControlWnd.ControlWnd") == w);
  EXPECT_TRUE(w->CalcBtn() == w->CalcBtn());
  EXPECT_TRUE(w->data1010() == w->data1010());
  EXPECT_FALSE(w->data11() == w->data12());
}

// The user's close destroys the window, so Instance builds a fresh one; the "12" typed into the
// old data11 must not reach the new data11.
TEST_F(MainWindowTest, AClosedWindowIsMadeAnewOnTheNextRequest) {
  fw::Ref<fw::TextArea> oldCell = w->data11();
  fw::testing::TypeText(oldCell, "12");
  fw::testing::CloseByUser(w);
  fw::testing::ProcessEvents();
  fw::Ref<ControlWnd> again = ControlWnd::Instance();
  EXPECT_FALSE(again == w);
  EXPECT_EQ(again->data11()->Text(), "");
}

// Holds one row per control outside the grid. get wraps each typed accessor as a RectControl so
// that labels, buttons, the frame and the picture fit one table. visible is checked both on screen
// and as the Visible property.
struct FixedControl {
  const char* name;
  std::function<fw::Ref<fw::RectControl>(ControlWnd&)> get;
  int left, top, width, height;
  bool visible;
};

// The notice and the four result lines start hidden. The result lines stand at tops 371, 387 and
// 403 (twice), each 18 high, which is where the two-row overlaps in the next test come from.
const FixedControl kFixed[] = {
    {"ChiTitle", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.ChiTitle()); }, 18, 6, 462,
     48, true},
    {"CalcBtn", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.CalcBtn()); }, 21, 435, 80,
     30, true},
    {"ClearBtn", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.ClearBtn()); }, 404, 435, 80,
     30, true},
    {"copyright", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.copyright()); }, 174, 49,
     294, 16, false},
    {"var1Text", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.var1Text()); }, 152, 92, 225,
     17, true},
    {"var2Text", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.var2Text()); }, 22, 149, 17,
     179, true},
    {"ctext", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.ctext()); }, 50, 371, 422, 18,
     false},
    {"cctext", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.cctext()); }, 50, 387, 250, 18,
     false},
    {"ktext", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.ktext()); }, 343, 403, 125, 18,
     false},
    {"ptext", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.ptext()); }, 50, 403, 250, 18,
     false},
    {"RoundRectangle1", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.RoundRectangle1()); },
     48, 111, 424, 256, true},
    {"Canvas1", [](ControlWnd& w) { return fw::Ref<fw::RectControl>(w.Canvas1()); }, 242, 436, 27,
     32, true},
};

// Visibility is checked twice, on screen and as a property, so a control hidden only by a covering
// control or only by its property fails one of the two checks.
TEST_F(MainWindowTest, FixedControlsStandAtTheirPlacesWithTheirVisibility) {
  for (const FixedControl& f : kFixed) {
    SCOPED_TRACE(f.name);
    fw::Ref<fw::RectControl> control = f.get(*w);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->Name(), f.name);
    const fw::testing::Shown shown = ShownOf(control);
    EXPECT_EQ(shown.left, f.left);
    EXPECT_EQ(shown.top, f.top);
    EXPECT_EQ(shown.width, f.width);
    EXPECT_EQ(shown.height, f.height);
    EXPECT_EQ(shown.visibleOnScreen, f.visible);
    EXPECT_EQ(control->Visible(), f.visible);
  }
}

// The result lines stand 16 apart and 18 high, so each overlaps the line above or below it by
// two rows; as shown, they overlap nothing else and stay inside the window.
TEST_F(MainWindowTest, ResultLabelsOverlapOnlyTheirNeighboursAndStayInTheWindow) {
  // overlapped lists names in the order they are pushed into others: kFixed first, then the cells.
  // cctext therefore expects ctext before ptext.
  const struct {
    fw::Ref<fw::Label> line;
    std::vector<std::string> overlapped;  // by two rows each
  } cases[] = {
      {w->ctext(), {"cctext"}},
      {w->cctext(), {"ctext", "ptext"}},
      {w->ptext(), {"cctext"}},
      {w->ktext(), {}},
  };
  // Gathers every fixed control and all 100 cells; the line under test is skipped by name below.
  std::vector<std::pair<std::string, fw::testing::Shown>> others;
  for (const FixedControl& f : kFixed) others.emplace_back(f.name, ShownOf(f.get(*w)));
  for (const GridCell& cell : kCells)
    others.emplace_back(cell.name, ShownOf((w.get()->*cell.accessor)()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line->Name());
    const fw::testing::Shown line = ShownOf(c.line);
    // Only the right edge is checked against the window width. Left and top stay positive by the
    // table's values.
    EXPECT_LE(line.left + line.width, fw::testing::ShownWindowOf(w).width);
    std::vector<std::string> overlapped;
    for (const auto& [name, other] : others) {
      if (name == c.line->Name()) continue;
      // across and down are the lengths of the intersection. For ctext (50..472, 371..389) against
      // cctext (50..300, 387..405), across is 300-50=250 and down is 389-387=2.
      const int across = std::min(line.left + line.width, other.left + other.width) -
                         std::max(line.left, other.left);
      const int down = std::min(line.top + line.height, other.top + other.height) -
                       std::max(line.top, other.top);
      // Zero means the edges only touch, so both zero and negative values count as no overlap.
      if (across <= 0 || down <= 0) continue;
      overlapped.push_back(name);
      EXPECT_EQ(down, 2) << name;
    }
    // Compared as ordered vectors, so both a missing neighbour and an extra neighbour fail.
    EXPECT_EQ(overlapped, c.overlapped);
  }
}

// Each label's text, pixel size, boldness and text colour come from one table; the family checks
// follow it.
TEST_F(MainWindowTest, LabelsHoldTheirTextsInTheirFontsAndColours) {
  const struct {
    fw::Ref<fw::Label> label;
    std::string text;
    int pixelSize;
    bool bold;
    std::uint32_t color;
  } labels[] = {
      {w->copyright(), "Vantrel - Copyright (c) 2026 The Vantrel authors", 10, false, 0x803F02},
      {w->var1Text(), "V    a    r    i    a    b    l    e         #1", 12, true, 0},
      {w->var2Text(), "V\ra\rr\ri\ra\rb\rl\re\r\r#\r2", 12, true, 0},
      {w->ctext(), "Chi-square = ", 12, false, 0},
      {w->cctext(), "Contingency coefficient = ", 12, false, 0},
      {w->ktext(), "Kappa = ", 12, false, 0},
      {w->ptext(), "Phi coefficient = ", 12, false, 0},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.label->Name());
    EXPECT_EQ(l.label->Text(), l.text);
    const fw::testing::Shown shown = ShownOf(l.label);
    EXPECT_EQ(shown.fontPixelSize, l.pixelSize);
    EXPECT_EQ(shown.bold, l.bold);
    EXPECT_EQ(shown.textColor, l.color);
  }
  // "courier" and "Courier" name one face; the captions use the system face.
  EXPECT_EQ(ShownOf(w->copyright()).fontFamily, ShownOf(w->ctext()).fontFamily);
  // The cells share the result lines' face, while var1Text's caption face must differ from it.
  EXPECT_EQ(ShownOf(w->data11()).fontFamily, ShownOf(w->ctext()).fontFamily);
  EXPECT_NE(ShownOf(w->var1Text()).fontFamily, ShownOf(w->ctext()).fontFamily);
}

// fw::Len and the byte count must both be 48. That holds only if every character takes one byte,
// which is what makes the notice ASCII.
TEST_F(MainWindowTest, CopyrightNoticeIsOneAsciiLineOf48Characters) {
  const std::string notice = w->copyright()->Text();
  EXPECT_EQ(fw::Len(notice), 48);
  EXPECT_EQ(notice.size(), 48u);
  EXPECT_EQ(notice.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(notice.find("Vantrel authors"), std::string::npos);
}

// Size 12 and var1Text's family tie the button captions to the same face as the variable captions.
TEST_F(MainWindowTest, ButtonsAreCaptionedInTheSystemFont) {
  EXPECT_EQ(w->CalcBtn()->Caption(), "Calculate");
  EXPECT_EQ(w->ClearBtn()->Caption(), "Clear");
  EXPECT_EQ(ShownOf(w->CalcBtn()).fontPixelSize, 12);
  EXPECT_EQ(ShownOf(w->CalcBtn()).fontFamily, ShownOf(w->var1Text()).fontFamily);
}

// Every one of the 100 cells must be 32 by 20, empty, editable and single-line, limited to 4
// characters, and inside RoundRectangle1. Its tab index is row-major, so data34 gets 10*(3-1)+4 =
// 24.
TEST_F(MainWindowTest, CellsSitInTheirColumnsAndRowsInsideTheFrame) {
  const fw::testing::Shown frame = ShownOf(w->RoundRectangle1());
  for (const GridCell& cell : kCells) {
    SCOPED_TRACE(cell.name);
    fw::Ref<fw::TextArea> area = (w.get()->*cell.accessor)();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->Name(), cell.name);
    const fw::testing::Shown shown = ShownOf(area);
    EXPECT_EQ(shown.left, CellLeft(cell.column));
    EXPECT_EQ(shown.top, CellTop(cell.row));
    EXPECT_EQ(shown.width, 32);
    EXPECT_EQ(shown.height, 20);
    EXPECT_TRUE(shown.visibleOnScreen);
    EXPECT_EQ(shown.text, "");
    EXPECT_EQ(shown.fontPixelSize, 10);
    EXPECT_FALSE(shown.bold);
    EXPECT_EQ(shown.textColor, 0u);
    EXPECT_GE(shown.left, frame.left);
    EXPECT_GE(shown.top, frame.top);
    EXPECT_LE(shown.left + shown.width, frame.left + frame.width);
    EXPECT_LE(shown.top + shown.height, frame.top + frame.height);
    EXPECT_EQ(area->MaximumCharactersAllowed(), 4);
    EXPECT_FALSE(area->Multiline());
    EXPECT_FALSE(area->ReadOnly());
    EXPECT_EQ(area->TabIndex(), 10 * (cell.row - 1) + cell.column);
  }
}

// The frame's right edge is 48+424=472 and its bottom is 111+256=367. The first row step is 23,
// every later one is 24, and each column step is at least one cell width.
TEST(CellGeometry, ColumnsAndRowsStepUnevenlyAndNeverOverlap) {
  // 426+32=458, which is 472-14.
  EXPECT_EQ(CellLeft(10), 426);  // data110 and data1010 end at 458, 14 inside the frame
  // 337+20=357, which is 367-10.
  EXPECT_EQ(CellTop(10), 337);   // data101 and data1010 end at 357, 10 inside the frame
  EXPECT_EQ(CellLeft(1), 61);
  EXPECT_EQ(CellTop(2) - CellTop(1), 23);
  for (int i = 2; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(CellLeft(i) - CellLeft(i - 1), kCellWidth);
    EXPECT_GE(CellTop(i) - CellTop(i - 1), kCellHeight);
    if (i > 2) {
      EXPECT_EQ(CellTop(i) - CellTop(i - 1), 24);
    }
  }
}

// Index i maps to row i/10+1 and column i%10+1. For example, i=9 gives row 1, column 10, named
// "data110", and i=90 gives row 10, column 1, named "data101".
TEST(CellTable, NamesAreDistinctAndRowMajor) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    const GridCell& cell = kCells[i];
    EXPECT_EQ(cell.row, static_cast<int>(i / 10) + 1);
    EXPECT_EQ(cell.column, static_cast<int>(i % 10) + 1);
    EXPECT_EQ(std::string(cell.name),
              "data" + std::to_string(cell.row) + std::to_string(cell.column));
    names.insert(cell.name);
  }
  // Names are plain concatenations of row and column, so the set size confirms that none of the
  // 100 collide.
  EXPECT_EQ(names.size(), 100u);
  EXPECT_STREQ(CellAt(1, 10).name, "data110");
  EXPECT_STREQ(CellAt(10, 1).name, "data101");
}

// The byte sizes 692, 693 and 694 go with names of 6, 7 and 8 characters. The four entries 6 to 9
// are false for the first two cells and true for the others listed.
TEST(CellPropertyList, HoldsTheFortySixEntriesWithThePerCellValues) {
  const struct {
    int row, column;
    std::size_t bytes;
    bool locked;
  } cases[] = {
      {1, 1, 692, false}, {1, 2, 692, false}, {1, 3, 692, true},
      {1, 10, 693, true}, {7, 4, 692, true},  {10, 10, 694, true},
  };
  for (const auto& c : cases) {
    const GridCell& cell = CellAt(c.row, c.column);
    SCOPED_TRACE(cell.name);
    const std::string list = CellPropertyList(cell);
    EXPECT_EQ(list.size(), c.bytes);
    const std::vector<fw::PropertyEntry> entries = fw::ReadPropertyList(list);
    ASSERT_EQ(entries.size(), 46u);
    EXPECT_EQ(entries[0].name, "Name");
    EXPECT_EQ(entries[0].value.Text(), cell.name);
    // Entry 1 holds the smallest 32-bit integer for every cell listed.
    EXPECT_EQ(entries[1].value.Integer(), -2147483648LL);
    EXPECT_EQ(entries[2].value.Integer(), CellLeft(c.column));
    EXPECT_EQ(entries[3].value.Integer(), CellTop(c.row));
    // The entries from 6 to 9 all share the one per-cell value.
    for (int lock = 6; lock <= 9; ++lock) EXPECT_EQ(entries[lock].value.Boolean(), c.locked);
    EXPECT_EQ(entries[10].name, "TabIndex");
    EXPECT_EQ(entries[10].value.Integer(), 10 * (c.row - 1) + c.column);
    EXPECT_EQ(entries[33].name, "FontSize");
    EXPECT_EQ(entries[33].value.Size(), 10.0f);
    EXPECT_EQ(entries[40].name, "MaximumCharactersAllowed");
    EXPECT_EQ(entries[40].value.Integer(), 4);
    EXPECT_EQ(entries[45].name, "InitialParent");
    EXPECT_EQ(entries[45].value.Text(), "RoundRectangle1");
  }
}

// A screen reader tells the cells apart by where they are.
TEST_F(MainWindowTest, CellsAreNamedForScreenReadersByRowAndColumn) {
  // The set must reach 100, so no two cells read out the same name.
  std::set<std::string> names;
  for (const GridCell& cell : kCells) {
    const fw::testing::AccessibleControl a = fw::testing::AccessibleOf((w.get()->*cell.accessor)());
    EXPECT_EQ(a.role, "text") << cell.name;
    EXPECT_EQ(a.name, "Row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column))
        << cell.name;
    names.insert(a.name);
  }
  EXPECT_EQ(names.size(), 100u);
}

// Starting from a click on data11, Tab walks kCells in table order, then Calculate, then Clear,
// and then wraps back to data11.
TEST_F(MainWindowTest, TabWalksTheGridRowByRowThenTheTwoButtons) {
  fw::testing::Click(w->data11());
  ASSERT_TRUE(Focused() == w->data11());
  // Starts at 1 because the click has already focused kCells[0].
  for (std::size_t i = 1; i < kCells.size(); ++i) {
    fw::testing::PressTab(w);
    ASSERT_TRUE(Focused() == (w.get()->*kCells[i].accessor)()) << "after Tab " << i;
  }
  fw::testing::PressTab(w);
  EXPECT_TRUE(Focused() == w->CalcBtn());
  fw::testing::PressTab(w);
  EXPECT_TRUE(Focused() == w->ClearBtn());
  // Neither picture nor any label takes the focus on the way round.
  fw::testing::PressTab(w);
  EXPECT_TRUE(Focused() == w->data11());
  // All cells still empty after the whole round shows Tab moved the focus and put no text into any
  // cell.
  for (const GridCell& cell : kCells) EXPECT_EQ((w.get()->*cell.accessor)()->Text(), "");
}

}  // namespace
