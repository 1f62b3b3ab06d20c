// MsgBox shown for real: modal, it returns only once the user answers it, and while it is up the
// program's windows take no click and no request to close.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "demo_window.h"
#include "framework/dialogs.h"
#include "framework/testing/testing.h"

namespace {

using namespace fw::testing;

// One answer for the box to receive; its name labels the test instance and is all PrintTo prints.
struct AnswerCase {
  const char* name;
  BoxAnswer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class MessageBoxTest : public GuiTest, public ::testing::WithParamInterface<AnswerCase> {};

// MsgBox blocks the test body, so the user's steps run inside the box's own event loop through the
// LoopDriver callback.
TEST_P(MessageBoxTest, ReturnsOnceAnsweredAndBlocksTheWindowsMeanwhile) {
  fw::Ref<DemoWnd> w = DemoWnd::Instance();
  ProcessEvents();
  int steps = 0;
  std::string shown;
  bool answered = false;
  // The user's turns come while the box's own loop runs.
  const LoopDriver user([&] {
    const MessageBoxUp box = FrontMessageBox();
    // The driver can run before the box is up; until then it does nothing.
    if (!box.id) return;
    // A second turn with the box still up fails, then clicks OK so that MsgBox can return instead
    // of hanging the test.
    if (answered) {
      ADD_FAILURE() << "the answer left the box up";
      AnswerMessageBox(BoxAnswer::ClickOk);
      return;
    }
    ++steps;
    shown = box.text;
    const fw::testing::Shown button = ShownOf(w->Button());
    // Clicks the button's centre: a button at left 10, width 80 is clicked at x 50.
    ClickWindow(w, button.left + button.width / 2, button.top + button.height / 2);
    CloseByUser(w);
    // The answer comes only after the click and the close request, so both reach the program while
    // the box is up.
    AnswerMessageBox(GetParam().answer);
    answered = true;
  });
  // The CR in the text is expected back from the box as a newline.
  fw::MsgBox("Two lines:\rthe second");
  EXPECT_TRUE(answered);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(shown, "Two lines:\nthe second");
  EXPECT_EQ(FrontMessageBox().id, nullptr);
  EXPECT_EQ(w->actions, 0) << "the button took a click through the box";
  EXPECT_TRUE(fw::GetImplicitWindow("DemoWnd.DemoWnd") == w) << "the window closed under the box";
}

INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxTest,
                         ::testing::Values(AnswerCase{"ClickOnOk", BoxAnswer::ClickOk},
                                           AnswerCase{"Return", BoxAnswer::Return},
                                           AnswerCase{"Escape", BoxAnswer::Escape},
                                           AnswerCase{"Space", BoxAnswer::Space},
                                           AnswerCase{"CloseRequest", BoxAnswer::CloseRequest}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
