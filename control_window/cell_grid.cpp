/*
 * Makes the grid's 100 text cells and defines each cell's accessor and key handler from the one
 * cell list. A cell's place comes from two offset tables and its design from a 46-entry property
 * list applied in order. It then gets its screen-reader name and its KeyDown delegate.
 * CreateCellRows walks kCells row-major over a range of rows and skips data11, which
 * CreateControls3 makes after all the others. Every cell names RoundRectangle1 as its parent, so
 * the frame must exist before the first cell is made.
 */
#include "control_window/cell_grid.h"

#include "framework/events.h"
#include "framework/property_list.h"

namespace {

// Left edges of columns 1..10, so column 1 is at 61 and column 10 at 426.
constexpr std::array<int, kGridSize> kColumnLeft = {61,  101, 142, 182, 223,
                                                    263, 304, 344, 385, 426};
constexpr std::array<int, kGridSize> kRowTop = {122, 145, 169, 193, 217, 241, 265, 289, 313, 337};

}  // namespace

int CellLeft(int column) {
  // Column 3 reads index 2, giving 142; at() throws std::out_of_range for a column outside 1..10
  // rather than reading past the table.
  return kColumnLeft.at(static_cast<std::size_t>(column - 1));
}
int CellTop(int row) {
  return kRowTop.at(static_cast<std::size_t>(row - 1));
}

std::string CellPropertyList(const GridCell& cell) {
  // data11 and data12 carry no lock flags; the window cannot be resized, so the flags move
  // nothing either way.
  const bool locked = !(cell.row == 1 && (cell.column == 1 || cell.column == 2));
  // Tab order runs row-major over 1..100: row 2, column 3 gives 10 * 1 + 3 = 13.
  const std::int64_t tabIndex = 10 * (cell.row - 1) + cell.column;
  fw::PropertyListBuilder b;
  // Integer literals given for colours and the font unit pass through the int and unsigned
  // overloads, and the builder converts each to the byte form of its name's type.
  // MaximumCharactersAllowed 4 holds each cell to four characters.
  b.Add("Name", cell.name)
      .Add("Index", fw::kNoControlSet)
      .Add("Left", CellLeft(cell.column))
      .Add("Top", CellTop(cell.row))
      .Add("Width", kCellWidth)
      .Add("Height", kCellHeight)
      .Add("LockLeft", locked)
      .Add("LockTop", locked)
      .Add("LockRight", locked)
      .Add("LockBottom", locked)
      .Add("TabIndex", tabIndex)
      .Add("TabPanelIndex", 0)
      .Add("TabStop", true)
      .Add("AllowAutoDeactivate", true)
      .Add("BackgroundColor", 0xFFFFFFu)
      .Add("HasBorder", true)
      .Add("Enabled", true)
      .Add("Format", "")
      .Add("Tooltip", "")
      .Add("HideSelection", true)
      .Add("LineHeight", 0.0)
      .Add("LineSpacing", 1.0)
      .Add("Multiline", false)
      .Add("HasHorizontalScrollbar", false)
      .Add("HasVerticalScrollbar", false)
      .Add("AllowStyledText", false)
      .Add("TextColor", 0x000000u)
      .Add("Transparent", true)
      .Add("AllowFocusRing", true)
      .Add("Visible", true)
      .Add("Bold", false)
      .Add("Italic", false)
      .Add("FontName", "Courier")
      .Add("FontSize", 10.0)
      .Add("FontUnit", 0)
      .Add("Underline", false)
      .Add("Value", "")
      .Add("AllowTabs", false)
      .Add("TextAlignment", 2)
      .Add("AllowSpellChecking", true)
      .Add("MaximumCharactersAllowed", 4)
      .Add("ValidationMask", "")
      .Add("ReadOnly", false)
      .Add("DataSource", "")
      .Add("DataField", "")
      .Add("InitialParent", "RoundRectangle1");
  return b.Bytes();
}

void ControlWnd::CreateCell(const GridCell& cell) {
  Make<fw::TextArea>(cell.name);
  fw::SetProperties(Find<fw::TextArea>(cell.name), CellPropertyList(cell));
  // A screen reader would otherwise announce 100 text fields alike.
  Find<fw::TextArea>(cell.name)->SetAccessibleName(cell.accessibleName);
  // Each cell binds its own generated KeyDown member, and every one of those forwards to
  // RefuseCellKey, so all cells filter keys alike.
  fw::RuntimeAddEventHandler(
      Find<fw::TextArea>(cell.name), fw::EventId::KeyDown,
      fw::RuntimeCreateDelegate(cell.keyDown, Self(), "( TextArea, String ) as Boolean"));
}

// Rows firstRow..lastRow, row-major; data11 is left out, since it is made last of all cells.
void ControlWnd::CreateCellRows(int firstRow, int lastRow) {
  for (const GridCell& cell : kCells) {
    if (cell.row < firstRow || cell.row > lastRow) continue;
    // CellAt returns a reference into kCells, so comparing addresses singles out data11 itself.
    if (&cell == &CellAt(1, 1)) continue;
    CreateCell(cell);
  }
}

#define VANTREL_DEFINE_CELL(name, row, column)                                         \
  fw::Ref<fw::TextArea> ControlWnd::name() {                                           \
    return Find<fw::TextArea>(#name);                                                  \
  }                                                                                    \
  bool ControlWnd::name##_KeyDown(fw::Ref<fw::TextArea> /*sender*/, std::string key) { \
    return RefuseCellKey(key);                                                         \
  }
VANTREL_CELLS(VANTREL_DEFINE_CELL)
#undef VANTREL_DEFINE_CELL
