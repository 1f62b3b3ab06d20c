// An input method's composition left open in a multi-line field ends before anything else changes
// the field: a key, text that comes by another road, the Edit menu, or code. Without an input
// method to commit it (the offscreen platform has none) it is cancelled: what was composed does
// not go in, and the field takes what came.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "demo_window.h"
#include "framework/testing/testing.h"

namespace {

using namespace fw::testing;

struct Road {
  const char* name;
  std::function<void(const fw::Ref<DemoWnd>&, const fw::Ref<fw::TextArea>&)> act;
  std::string textAfter;  // the field's text afterwards; it held "ab" with the cursor at its end
};

void PrintTo(const Road& road, std::ostream* os) {
  *os << road.name;
}

class CompositionTest : public GuiTest, public ::testing::WithParamInterface<Road> {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    w = DemoWnd::Instance();
    ProcessEvents();
  }
  fw::Ref<DemoWnd> w;
  MessageBoxRecorder boxes;
};

TEST_P(CompositionTest, EndsBeforeTheFieldChangesAndLetsNothingComposedIn) {
  const fw::Ref<fw::TextArea> note = w->Note();
  note->SetText("ab");
  TypeKeys(note, "Ctrl+End");
  CommitFromInputMethod(note, "", "", "x");
  ASSERT_EQ(PreeditOf(note), "x");

  GetParam().act(w, note);
  EXPECT_EQ(PreeditOf(note), "");
  EXPECT_EQ(note->Text(), GetParam().textAfter);
  // The field goes on taking what the input method commits.
  CommitFromInputMethod(note, "z");
  const std::string now = note->Text();
  EXPECT_EQ(now.size(), GetParam().textAfter.size() + 1);
  EXPECT_NE(now.find('z'), std::string::npos);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CompositionTest,
    ::testing::Values(Road{"a typed letter", [](auto&, auto& f) { TypeText(f, "c"); }, "abc"},
                      Road{"Page Down", [](auto&, auto& f) { TypeKey(f, Key::PageDown); }, "ab"},
                      Road{"Ctrl+V",
                           [](auto&, auto& f) {
                             SetClipboardText("12");
                             TypeKeys(f, "Ctrl+V");
                           },
                           "ab12"},
                      Road{"the Edit menu's Paste", [](auto&, auto& f) { Paste(f, "12"); }, "ab12"},
                      Road{"the context menu's Paste",
                           [](auto&, auto& f) {
                             SetClipboardText("12");
                             PasteFromContextMenu(f);
                           },
                           "ab12"},
                      // The drop falls in the middle of the field, below its one line.
                      Road{"a drop", [](auto&, auto& f) { DropText(f, "12"); }, "ab12"},
                      Road{"the Edit menu's Undo", [](auto&, auto& f) { UndoFromEditMenu(f); },
                           "ab"},
                      Road{"text set by code", [](auto&, auto& f) { f->SetText("new"); }, "new"}),
    [](const auto& info) {
      std::string name;
      for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

}  // namespace
