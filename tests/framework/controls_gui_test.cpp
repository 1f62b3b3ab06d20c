// Controls: placement, tab order, texts and fonts, the text field's modes, pointer events,
// timers, and binding handlers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "demo_window.h"
#include "framework/testing/testing.h"

namespace {

using namespace fw::testing;

// The fixture fetches the shared DemoWnd and runs ProcessEvents before any test body, so tests
// start with no pending events. FocusName and the tests below go through the member w.
class ControlsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    w = DemoWnd::Instance();
    ProcessEvents();
  }
  // An empty Ref from FocusedControl becomes "(none)". A lost focus then shows up as a mismatched
  // name instead of a null dereference.
  std::string FocusName() {
    fw::Ref<fw::RectControl> c = FocusedControl(w);
    return c ? c->Name() : "(none)";
  }
  fw::Ref<DemoWnd> w;
};

TEST_F(ControlsTest, ChildrenOfARoundRectangleArePlacedInWindowCoordinates) {
  // ShownOf reads the on-screen widget, while Left() reads the control. Both report 20 here, so
  // the control's Left is the same number the widget is drawn at.
  const Shown field = ShownOf(w->Field1());
  EXPECT_EQ(field.left, 20);
  EXPECT_EQ(field.top, 55);
  EXPECT_EQ(field.width, 40);
  EXPECT_EQ(field.height, 20);
  EXPECT_EQ(w->Field1()->Left(), 20);

  // Moving the frame moves its children with it.
  fw::SetProperties(w->Frame(), fw::PropertyListBuilder().Add("Left", 30).Bytes());
  // Field1's Left is set after the frame moved to 30, yet it shows at exactly 40. A child's Left
  // is a window coordinate, not an offset from the frame.
  fw::SetProperties(w->Field1(), fw::PropertyListBuilder().Add("Left", 40).Bytes());
  EXPECT_EQ(ShownOf(w->Field1()).left, 40);
  EXPECT_EQ(ShownOf(w->Field2()).left, 70);
}

TEST_F(ControlsTest, TabFollowsTabIndexAmongSiblingsAndSkipsWhatCannotTakeTheFocus) {
  EXPECT_EQ(FocusName(), "Field1") << "the first control in tab order has the focus at first";
  std::vector<std::string> visited;
  // Five presses from Field1 go once round the four focusable controls and wrap. The last two
  // entries show the cycle starting over at Field1.
  for (int i = 0; i < 5; ++i) {
    PressTab(w);
    visited.push_back(FocusName());
  }
  // The frame (0) holds Field1 (1) and Field2 (2); then Button (2) and Note (3). The label,
  // the canvas and the frame itself never take the focus.
  EXPECT_EQ(visited, (std::vector<std::string>{"Field2", "Button", "Note", "Field1", "Field2"}));

  // Focus is on Field2 after the loop, so the next Tab would have reached Button if it were
  // visible.
  w->Button()->SetVisible(false);
  PressTab(w);
  EXPECT_EQ(FocusName(), "Note") << "a hidden control is passed over";
}

TEST_F(ControlsTest, SetFocusAndHasFocus) {
  w->Note()->SetFocus();
  EXPECT_TRUE(w->Note()->HasFocus());
  EXPECT_FALSE(w->Field1()->HasFocus());
  // Focus stays on Note: a label's SetFocus neither takes the focus nor clears it.
  w->Caption()->SetFocus();
  EXPECT_EQ(FocusName(), "Note") << "a label takes no focus";
}

TEST_F(ControlsTest, LabelBreaksLinesAtCarriageReturns) {
  const Shown caption = ShownOf(w->Caption());
  // The control keeps its CR breaks while the widget shows LF. The double CR keeps its empty line.
  EXPECT_EQ(caption.text, "one\ntwo\n\nfour");
  EXPECT_EQ(w->Caption()->Text(), "one\rtwo\r\rfour");
  EXPECT_EQ(caption.textColor, 0x803F02u);
  EXPECT_TRUE(caption.bold);
  EXPECT_EQ(caption.fontPixelSize, 12);

  // CR LF is shown as one break, not two.
  w->Caption()->SetText("a\r\nb");
  EXPECT_EQ(ShownOf(w->Caption()).text, "a\nb");
}

TEST_F(ControlsTest, TextAlignmentCodes) {
  // Codes 0 and 1 both show as left alignment. Each code is set on a label, a one-line field and a
  // multi-line field.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "left"}, {1, "left"}, {2, "center"}, {3, "right"}};
  for (const auto& [code, shown] : cases) {
    for (const fw::Ref<fw::RectControl>& c :
         {fw::Ref<fw::RectControl>(w->Caption()), fw::Ref<fw::RectControl>(w->Field1()),
          fw::Ref<fw::RectControl>(w->Note())}) {
      fw::SetProperties(c, fw::PropertyListBuilder().Add("TextAlignment", code).Bytes());
      EXPECT_EQ(ShownOf(c).alignment, shown) << c->Name() << " " << code;
    }
  }
}

// The design data was laid out for these faces: whatever else is installed must not win.
TEST_F(ControlsTest, FontNamesMapToFixedFacesAndSizesArePixels) {
  struct Case {
    const char* name;
    double size;
    const char* family;
  };
  // The lookup ignores case ("Courier" and "courier" give the same face), and an empty name falls
  // back to Liberation Sans.
  for (const Case& c :
       {Case{"Courier", 10, "Liberation Mono"}, Case{"courier", 12, "Liberation Mono"},
        Case{"Times", 11, "Liberation Serif"}, Case{"times", 14, "Liberation Serif"},
        Case{"System", 13, "Liberation Sans"}, Case{"", 12, "Liberation Sans"}}) {
    fw::SetProperties(
        w->Caption(),
        fw::PropertyListBuilder().Add("FontName", c.name).Add("FontSize", c.size).Bytes());
    const Shown shown = ShownOf(w->Caption());
    EXPECT_EQ(shown.fontFamily, c.family) << c.name;
    // FontSize is taken as a pixel size. The cast truncates it for the comparison.
    EXPECT_EQ(shown.fontPixelSize, static_cast<int>(c.size)) << c.name;
    // Changing face and size keeps the label's bold style from the design data.
    EXPECT_TRUE(shown.bold) << c.name << ": the bold style of the face";
  }
  EXPECT_TRUE(FaceOf("Courier", 10).monospaced);
}

TEST_F(ControlsTest, OneLineFieldHoldsAtMostItsLimitAndNoLineBreak) {
  // Field1 holds at most four characters, so only "1234" of the typed text goes in.
  TypeText(w->Field1(), "12345");
  EXPECT_EQ(w->Field1()->Text(), "1234") << "the fifth character is refused";

  // SetText keeps the text before the first CR or LF and then cuts it to the limit, for example
  // "123456" becomes "1234".
  const std::vector<std::pair<std::string, std::string>> set = {
      {"12\r34", "12"}, {"5\n6", "5"}, {"", ""}, {"123456", "1234"}};
  for (const auto& [text, held] : set) {
    w->Field2()->SetText(text);
    EXPECT_EQ(w->Field2()->Text(), held) << text;
  }

  // Still so once the window and its widgets are gone.
  fw::Ref<fw::TextArea> kept = w->Field2();
  kept->SetText("9\r9");
  fw::testing::CloseByUser(w);
  fw::testing::ProcessEvents();
  EXPECT_EQ(kept->Text(), "9");
}

// In a field without a KeyDown handler: one with a handler refuses a line break.
TEST_F(ControlsTest, PastedLineBreaksEndThePastedText) {
  w->Field2()->SetText("12");
  w->Field2()->SetSelStart(1);
  // Only the text before the pasted break goes in, at the cursor. Inserting "x" at position 1 of
  // "12" gives "1x2".
  Paste(w->Field2(), "x\r\ny");
  EXPECT_EQ(w->Field2()->Text(), "1x2") << "the text after the cursor stays";

  w->Field2()->SetText("");
  Paste(w->Field2(), "7\r8");
  EXPECT_EQ(w->Field2()->Text(), "7");
}

TEST_F(ControlsTest, MultiLineFieldKeepsLinesAndStylesTheSelection) {
  fw::Ref<fw::TextArea> note = w->Note();
  EXPECT_TRUE(note->Multiline());
  EXPECT_EQ(note->Text(), "Heading\rSecond line\rThird");

  // Characters 0 to 6 are "Heading". Bold is set on them and read back over the same range, and
  // the selection itself is left unchanged.
  note->SetSelStart(0);
  note->SetSelLength(7);
  EXPECT_FALSE(note->SelBold());
  note->SetSelBold(true);
  EXPECT_TRUE(note->SelBold());
  EXPECT_EQ(note->SelStart(), 0);
  EXPECT_EQ(note->SelLength(), 7);

  // "Heading\r" is 8 characters long, so start 8 with length 6 selects "Second".
  note->SetSelStart(8);
  note->SetSelLength(6);
  EXPECT_FALSE(note->SelBold()) << "only the heading is bold";
  // Start 3 with length 7 covers "ding\rSe", which runs past the bold heading into plain text.
  note->SetSelStart(3);
  note->SetSelLength(7);
  EXPECT_FALSE(note->SelBold()) << "a selection partly bold is not bold";
  EXPECT_EQ(note->Text(), "Heading\rSecond line\rThird") << "styling changes no text";
}

// Undo takes back what the user did, never what the program did: the design data's text, a text
// set by code and a style set by code are no steps on a field's undo stack. What the user does
// after them is.
TEST_F(ControlsTest, UndoNeverTakesBackWhatTheProgramDid) {
  fw::Ref<fw::TextArea> note = w->Note();
  const std::string design = "Heading\rSecond line\rThird";
  // Ctrl+Z right after opening finds no step, so the design text stays.
  TypeKeys(note, "Ctrl+Z");
  EXPECT_EQ(note->Text(), design) << "the design data's text";

  note->SetSelStart(0);
  note->SetSelLength(7);
  note->SetSelBold(true);
  TypeKeys(note, "Ctrl+Z");
  EXPECT_TRUE(note->SelBold()) << "a style set by code";

  note->SetSelStart(8);
  // The typed "x" at position 8 is the only step. The first Ctrl+Z removes it, and the second
  // finds nothing because the bold set by code is no step.
  TypeKeyText(note, "x");
  TypeKeys(note, "Ctrl+Z");
  EXPECT_EQ(note->Text(), design) << "the user's typing is undone";
  TypeKeys(note, "Ctrl+Z");
  EXPECT_EQ(note->Text(), design);
  note->SetSelStart(0);
  note->SetSelLength(7);
  EXPECT_TRUE(note->SelBold()) << "and the style stays";

  // Each field gets typed text, then SetText. Undo leaves "7", so the typing before SetText is not
  // brought back either.
  for (const auto& field : {w->Field1(), w->Field2(), note}) {
    SCOPED_TRACE(field->Name());
    TypeText(field, "12");
    field->SetText("7");
    TypeKeys(field, "Ctrl+Z");
    EXPECT_EQ(field->Text(), "7") << "a text set by code";
  }
}

TEST_F(ControlsTest, SelectionCountsCharactersNotBytes) {
  fw::Ref<fw::TextArea> note = w->Note();
  // These are 9 bytes but 3 characters (2, 3 and 4 bytes). SelStart 3 therefore lands after the
  // third character, at byte 9, and "X" goes in there.
  note->SetText(
      "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
      "abc");  // é € 𝄞 abc: 6 characters
  note->SetSelStart(3);
  TypeKeyText(note, "X");
  EXPECT_EQ(note->Text(),
            "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
            "Xabc");
  // The cursor moves by one character, from 3 to 4.
  EXPECT_EQ(note->SelStart(), 4);

  w->Field1()->SetText(
      "\xF0\x9D\x84\x9E"
      "1");
  // The 4-byte character counts as one, so a selection of length 1 covers all of it and typing "2"
  // replaces it whole.
  w->Field1()->SetSelStart(0);
  w->Field1()->SetSelLength(1);
  EXPECT_EQ(w->Field1()->SelLength(), 1);
  TypeText(w->Field1(), "2");
  EXPECT_EQ(w->Field1()->Text(), "21");
}

TEST_F(ControlsTest, ReadOnlyFieldRefusesTypingAndPasting) {
  // Both typing and pasting are refused, so the design text is unchanged.
  fw::SetProperties(w->Note(), fw::PropertyListBuilder().Add("ReadOnly", true).Bytes());
  EXPECT_TRUE(w->Note()->ReadOnly());
  TypeText(w->Note(), "zz");
  Paste(w->Note(), "yy");
  EXPECT_EQ(w->Note()->Text(), "Heading\rSecond line\rThird");
}

TEST_F(ControlsTest, ChangingAFieldToOneLineKeepsItsText) {
  w->Note()->SetText("kept");
  // After ProcessEvents both the control and the shown widget hold the text, and the widget shows
  // at left 220.
  fw::SetProperties(w->Note(), fw::PropertyListBuilder().Add("Multiline", false).Bytes());
  ProcessEvents();
  EXPECT_FALSE(w->Note()->Multiline());
  EXPECT_EQ(w->Note()->Text(), "kept");
  EXPECT_EQ(ShownOf(w->Note()).text, "kept");
  EXPECT_EQ(ShownOf(w->Note()).left, 220);
}

TEST_F(ControlsTest, ButtonActsOnAClickButNotOnReturnOrEscape) {
  Click(w->Button());
  EXPECT_EQ(w->actions, 1);
  // None of Return, Enter or Escape sent to the field or the button raises Action, so the count
  // stays at the one click.
  for (fw::testing::Key key : {Key::Return, Key::Enter, Key::Escape}) {
    TypeKey(w->Field1(), key);
    TypeKey(w->Button(), key);
  }
  EXPECT_EQ(w->actions, 1);
  EXPECT_EQ(ShownOf(w->Button()).text, "Press");
}

TEST_F(ControlsTest, AClickPressesAButtonWithoutTakingTheFocusFromTheField) {
  TypeText(w->Field2(), "12");
  // The click acts but leaves the focus in Field2, so the typing that follows continues there and
  // gives "123".
  Click(w->Button());
  EXPECT_EQ(w->actions, 1);
  EXPECT_EQ(FocusName(), "Field2");
  TypeText(w->Field2(), "3");
  EXPECT_EQ(w->Field2()->Text(), "123") << "typing goes on in the field";

  PressTab(w);
  EXPECT_EQ(FocusName(), "Button") << "Tab still reaches the button";

  // Without TabStop a button takes the focus in no way.
  fw::SetProperties(w->Button(), fw::PropertyListBuilder().Add("TabStop", false).Bytes());
  w->Field2()->SetFocus();
  PressTab(w);
  EXPECT_EQ(FocusName(), "Note");
  Click(w->Button());
  EXPECT_EQ(FocusName(), "Note");
  EXPECT_EQ(w->actions, 2);
}

TEST_F(ControlsTest, CanvasReportsThePointerAndClicksInItsOwnCoordinates) {
  // Moving into the canvas twice in a row reports one "enter". The click moves the pointer in
  // again, so a second "enter" comes before "down".
  MoveMouseInto(w->Picture());
  MoveMouseInto(w->Picture());
  MoveMouseOutOf(w->Picture());
  // Window point 301,239 is reported as 1,39, so the canvas's origin is at 300,200 in the window.
  ClickWindow(w, 301, 239);
  EXPECT_EQ(w->pointer, (std::vector<std::string>{"enter", "exit", "enter", "down 1,39"}));
  // Parking the pointer outside the canvas adds a final "exit".
  ParkMouse();
  EXPECT_EQ(w->pointer.back(), "exit");
}

// A screen reader meets a canvas that answers a click as a button that takes no focus, and its
// action clicks the canvas's middle; a canvas that answers no click stays a plain area, until a
// handler is bound. A control's accessible name is the one given.
TEST_F(ControlsTest, AssistiveToolsMeetClickableCanvasesAsButtons) {
  // Field1 takes the focus first so the test can show that the accessible press leaves it there.
  w->Field1()->SetFocus();
  w->Picture()->SetAccessibleName("Help");
  const AccessibleControl picture = AccessibleOf(w->Picture());
  EXPECT_EQ(picture.role, "button");
  EXPECT_EQ(picture.name, "Help");
  EXPECT_EQ(picture.actions, std::vector<std::string>{"Press"});
  EXPECT_FALSE(picture.focusable);
  // The press acts as a MouseDown at 19,19, which the accessible-action comment places at the
  // canvas's middle.
  DoAccessibleAction(w->Picture(), "Press");
  EXPECT_EQ(w->pointer, std::vector<std::string>{"down 19,19"});
  EXPECT_EQ(FocusName(), "Field1") << "the press takes no focus";

  // A new canvas with no MouseDown handler is a plain area with role "other" and no actions.
  fw::Ref<fw::Canvas> plain = w->New<fw::Canvas>();
  plain->Constructor();
  w->AddControl("Plain", plain);
  fw::SetProperties(plain, fw::PropertyListBuilder().Add("Width", 20).Add("Height", 20).Bytes());
  EXPECT_EQ(AccessibleOf(plain).role, "other");
  EXPECT_TRUE(AccessibleOf(plain).actions.empty());
  // Binding any MouseDown handler, even one that returns false, turns the canvas into a button for
  // assistive tools.
  fw::RuntimeAddEventHandler(
      plain, fw::EventId::MouseDown,
      fw::RuntimeCreateDelegate(
          std::function<bool(fw::Ref<fw::Canvas>, std::int64_t, std::int64_t)>(
              [](fw::Ref<fw::Canvas>, std::int64_t, std::int64_t) { return false; }),
          "( Canvas, Integer, Integer ) as Boolean"));
  EXPECT_EQ(AccessibleOf(plain).role, "button");

  w->Field2()->SetAccessibleName("Second field");
  EXPECT_EQ(AccessibleOf(w->Field2()).name, "Second field");
  EXPECT_EQ(AccessibleOf(w->Field2()).role, "text");
}

TEST_F(ControlsTest, CanvasShowsItsBackdropOrNothing) {
  EXPECT_FALSE(w->Picture()->Backdrop());
  // The default Backdrop is empty. Setting it to nullptr still leaves the canvas visible on
  // screen.
  w->Picture()->SetBackdrop(nullptr);
  ProcessEvents();
  EXPECT_TRUE(ShownOf(w->Picture()).visibleOnScreen);
}

TEST_F(ControlsTest, TimerRunModes) {
  fw::Ref<fw::Timer> tick = w->Tick();
  // With RunMode 0 no tick arrives while events are processed.
  ProcessEvents(60);
  EXPECT_EQ(w->ticks, 0) << "RunMode 0 never fires";

  fw::SetProperties(tick, fw::PropertyListBuilder().Add("RunMode", 1).Bytes());
  ASSERT_TRUE(WaitUntil([&] { return w->ticks == 1; }, 10000));
  ProcessEvents(100);
  EXPECT_EQ(w->ticks, 1) << "RunMode 1 fires once";
  // After its one tick, a RunMode 1 timer reads back RunMode 0 and keeps its Period of 20.
  EXPECT_EQ(tick->RunMode(), 0);
  EXPECT_EQ(tick->Period(), 20);

  fw::SetProperties(tick, fw::PropertyListBuilder().Add("RunMode", 2).Bytes());
  // RunMode 2 keeps firing until at least four ticks have counted, or the wait of 10000 ends.
  EXPECT_TRUE(WaitUntil([&] { return w->ticks >= 4; }, 10000)) << "RunMode 2 fires again and again";
}

TEST_F(ControlsTest, TimerKeepsFiringWhileItsWindowIsHidden) {
  // The timer is started after the window is hidden and still ticks.
  w->Hide();
  fw::SetProperties(w->Tick(), fw::PropertyListBuilder().Add("RunMode", 1).Bytes());
  EXPECT_TRUE(WaitUntil([&] { return w->ticks == 1; }, 10000));
}

TEST_F(ControlsTest, AControlOfAClosedWindowAnswersWithoutItsWidget) {
  fw::Ref<fw::TextArea> field = w->Field1();
  field->SetText("9");
  CloseByUser(w);
  // After the window closes, the control keeps working on its own values. SetFocus gives it no
  // focus.
  field->SetText("8");
  field->SetVisible(false);
  field->SetFocus();
  EXPECT_EQ(field->Text(), "8");
  EXPECT_FALSE(field->HasFocus());
}

// ---- Binding handlers ----

TEST_F(ControlsTest, AHandlerOfAnotherSignatureIsRefusedAtOnce) {
  auto button = [](fw::Ref<fw::PushButton>) {};
  auto canvas = [](fw::Ref<fw::Canvas>) {};
  struct Case {
    const char* what;
    fw::Ref<fw::Object> control;
    int event;
    fw::Ref<fw::Delegate> handler;
  };
  // Each case is refused: a signature text naming another control, a matching text with a function
  // of another parameter type, an event a PushButton lacks, a label that has no events, and a
  // MouseDown handler whose text has no result.
  const std::vector<Case> refused = {
      {"another control's text", w->Button(), fw::EventId::Action,
       fw::RuntimeCreateDelegate(std::function<void(fw::Ref<fw::PushButton>)>(button),
                                 "( Canvas )")},
      {"right text, wrong shape", w->Picture(), fw::EventId::MouseEnter,
       fw::RuntimeCreateDelegate(std::function<void(fw::Ref<fw::PushButton>)>(button),
                                 "( Canvas )")},
      {"an event the control lacks", w->Button(), fw::EventId::KeyDown,
       fw::RuntimeCreateDelegate(std::function<void(fw::Ref<fw::PushButton>)>(button),
                                 "( PushButton )")},
      {"a label has no events", w->Caption(), fw::EventId::MouseEnter,
       fw::RuntimeCreateDelegate(std::function<void(fw::Ref<fw::Canvas>)>(canvas), "( Canvas )")},
      {"missing result", w->Picture(), fw::EventId::MouseDown,
       fw::RuntimeCreateDelegate(std::function<void(fw::Ref<fw::Canvas>)>(canvas),
                                 "( Canvas, Integer, Integer )")},
  };
  for (const Case& c : refused)
    EXPECT_THROW(fw::RuntimeAddEventHandler(c.control, c.event, c.handler), fw::RuntimeException)
        << c.what;
  // A null control throws NilObjectException rather than RuntimeException.
  EXPECT_THROW(fw::RuntimeAddEventHandler(nullptr, fw::EventId::Action, refused[0].handler),
               fw::NilObjectException);
}

TEST_F(ControlsTest, SignatureTextsCompareWithoutBlanksAndParametersMayBeReferences) {
  int calls = 0;
  // "(PushButton)" without blanks matches a control whose signature is written with blanks, and a
  // const reference parameter is accepted.
  fw::RuntimeAddEventHandler(
      w->Button(), fw::EventId::Action,
      fw::RuntimeCreateDelegate(std::function<void(const fw::Ref<fw::PushButton>&)>(
                                    [&](const fw::Ref<fw::PushButton>& sender) {
                                      EXPECT_TRUE(sender == w->Button());
                                      ++calls;
                                    }),
                                "(PushButton)"));
  Click(w->Button());
  EXPECT_EQ(calls, 1);
  // Binding replaces DemoWnd's own Action handler, so only the new handler counts the click.
  EXPECT_EQ(w->actions, 0) << "the new handler replaced the old";
}

TEST_F(ControlsTest, AHandlerWhoseTargetIsGoneRaisesNilObjectException) {
  MessageBoxRecorder boxes;
  {
    // The only strong Ref to the target is dropped at the end of the block. Because the delegate
    // holds it weakly, the click finds no target.
    fw::Ref<DemoWnd> target = fw::RuntimeNewObject<DemoWnd>();
    fw::RuntimeAddEventHandler(
        w->Button(), fw::EventId::Action,
        fw::RuntimeCreateDelegate(&DemoWnd::Button_Action, target, "( PushButton )"));
  }  // the delegate holds its target weakly
  Click(w->Button());
  // The exception is not handled; it is reported in a message box, which the recorder captures.
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"An exception of class NilObjectException was not handled."});
}

}  // namespace
