// The design-data byte format: builder, reader and SetProperties; a window's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "demo_window.h"
#include "framework/controls.h"
#include "framework/property_list.h"
#include "framework/testing/testing.h"
#include "framework/window_design.h"

namespace {

using fw::PropertyListBuilder;
using fw::PropertyType;
using fw::PropertyValue;

// The 46 entries of a grid cell, in their order, with the values of row 1.
std::string CellList(const std::string& name) {
  // Each Add call appends one entry in call order, so the built list keeps exactly the 46 entries
  // in the order written here, and only the Name text differs between calls.
  PropertyListBuilder b;
  b.Add("Name", name).Add("Index", std::int64_t{-2147483648}).Add("Left", 61).Add("Top", 122);
  b.Add("Width", 32).Add("Height", 20).Add("LockLeft", true).Add("LockTop", true);
  b.Add("LockRight", true).Add("LockBottom", true).Add("TabIndex", 1).Add("TabPanelIndex", 0);
  b.Add("TabStop", true).Add("AllowAutoDeactivate", true).Add("BackgroundColor", 0xFFFFFF);
  b.Add("HasBorder", true).Add("Enabled", true).Add("Format", "").Add("Tooltip", "");
  b.Add("HideSelection", true).Add("LineHeight", 0.0).Add("LineSpacing", 1.0);
  b.Add("Multiline", false).Add("HasHorizontalScrollbar", false);
  b.Add("HasVerticalScrollbar", false).Add("AllowStyledText", false).Add("TextColor", 0);
  b.Add("Transparent", true).Add("AllowFocusRing", true).Add("Visible", true);
  b.Add("Bold", false).Add("Italic", false).Add("FontName", "Courier").Add("FontSize", 10.0);
  b.Add("FontUnit", 0).Add("Underline", false).Add("Value", "").Add("AllowTabs", false);
  b.Add("TextAlignment", 2).Add("AllowSpellChecking", true).Add("MaximumCharactersAllowed", 4);
  b.Add("ValidationMask", "").Add("ReadOnly", false).Add("DataSource", "");
  b.Add("DataField", "").Add("InitialParent", "RoundRectangle1");
  return b.Bytes();
}

// Text is stored as a four-byte count followed by its bytes, so each extra character in the name
// adds one byte: "data11" (6 bytes) gives 692, "data110" (7) gives 693 and "data1010" (8) gives
// 694.
TEST(PropertyList, CellListHasTheLengthsOfTheDesignData) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"data11", 692}, {"data110", 693}, {"data1010", 694}};
  for (const auto& [name, length] : cases) {
    const std::string list = CellList(name);
    EXPECT_EQ(list.size(), length) << name;
    // Reading the list back must give all 46 entries whatever the name, so no entry's bytes may be
    // taken for part of its neighbour.
    EXPECT_EQ(fw::ReadPropertyList(list).size(), 46u) << name;
  }
}

// One entry per type, with its exact bytes.
struct Encoded {
  // Label added to each failure message, so a failing case can be told apart inside the loop.
  const char* what;
  // The builder's output for a single entry, compared byte for byte with expected.
  std::string bytes;  // as the builder writes it
  std::string expected;
  // What the reader must return for these bytes; it may have another type than the value passed to
  // Add, for example 16 passed for CornerWidth reads back as the real 16.0.
  PropertyValue value;
};

std::vector<Encoded> OneOfEachType() {
  using namespace std::string_literals;
  // The literals carry the s suffix so that embedded zero bytes stay in the std::string; a plain
  // literal would end at the first zero byte. Each entry is the name, one blank and then the
  // value, whose width follows the property's type rather than the C++ type passed to Add:
  // FontUnit 0 takes one byte and FontSize 12 takes four.
  return {
      {"integer", PropertyListBuilder().Add("Left", -2).Bytes(),
       "Left \xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s, PropertyValue(std::int64_t{-2})},
      {"integer max",
       PropertyListBuilder().Add("Width", std::numeric_limits<std::int64_t>::max()).Bytes(),
       "Width \xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s,
       PropertyValue(std::numeric_limits<std::int64_t>::max())},
      {"real", PropertyListBuilder().Add("BorderThickness", 2.0).Bytes(),
       "BorderThickness \x00\x00\x00\x00\x00\x00\x00\x40"s, PropertyValue(2.0)},
      {"real from an integer", PropertyListBuilder().Add("CornerWidth", 16).Bytes(),
       "CornerWidth \x00\x00\x00\x00\x00\x00\x30\x40"s, PropertyValue(16.0)},
      {"boolean true", PropertyListBuilder().Add("Visible", true).Bytes(), "Visible \x01"s,
       PropertyValue(true)},
      {"boolean false", PropertyListBuilder().Add("Bold", false).Bytes(), "Bold \x00"s,
       PropertyValue(false)},
      {"font unit", PropertyListBuilder().Add("FontUnit", 0).Bytes(), "FontUnit \x00"s,
       PropertyValue(fw::FontUnit{0})},
      {"colour", PropertyListBuilder().Add("TextColor", 0x803F02).Bytes(),
       "TextColor \x02\x3F\x80\x00"s, PropertyValue(fw::Color{0x803F02})},
      {"font size", PropertyListBuilder().Add("FontSize", 12).Bytes(), "FontSize \x00\x00\x40\x41"s,
       PropertyValue(fw::FontSize{12.0f})},
      {"font size, a fraction", PropertyListBuilder().Add("FontSize", 10.5).Bytes(),
       "FontSize \x00\x00\x28\x41"s, PropertyValue(fw::FontSize{10.5f})},
      {"text", PropertyListBuilder().Add("Title", "Vantrel").Bytes(),
       "Title \x07\x00\x00\x00Vantrel"s, PropertyValue(std::string("Vantrel"))},
      {"text, UTF-8", PropertyListBuilder().Add("Value", "\xC2\xA9 1").Bytes(),
       "Value \x04\x00\x00\x00\xC2\xA9 1"s, PropertyValue(std::string("\xC2\xA9 1"))},
      {"text, empty", PropertyListBuilder().Add("InitialParent", "").Bytes(),
       "InitialParent \x00\x00\x00\x00"s, PropertyValue(std::string())},
  };
}

// Checks each type in both directions: the builder's bytes against the literal, then the reader's
// value against the expected PropertyValue.
TEST(PropertyList, EveryTypeIsWrittenInItsByteFormAndReadBack) {
  for (const Encoded& e : OneOfEachType()) {
    EXPECT_EQ(e.bytes, e.expected) << e.what;
    const std::vector<fw::PropertyEntry> entries = fw::ReadPropertyList(e.bytes);
    // ASSERT rather than EXPECT, because the next line indexes entries[0] and must not run on an
    // empty result.
    ASSERT_EQ(entries.size(), 1u) << e.what;
    EXPECT_EQ(entries[0].value, e.value) << e.what;
  }
}

TEST(PropertyList, BuilderRefusesUnknownNamesAndValuesOfAnotherType) {
  // Every case must throw while its single Add runs. The builder refuses a name it does not know
  // and a value that does not fit the property's type or range: a colour must fit in 32 unsigned
  // bits, a font unit in one byte and a font size in a single-precision real.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"unknown name", [] { PropertyListBuilder().Add("Colour", 1); }},
      {"boolean for an integer", [] { PropertyListBuilder().Add("Left", true); }},
      {"text for a boolean", [] { PropertyListBuilder().Add("Visible", "yes"); }},
      {"integer for a text", [] { PropertyListBuilder().Add("Title", 3); }},
      {"real for an integer", [] { PropertyListBuilder().Add("Width", 2.5); }},
      {"negative colour", [] { PropertyListBuilder().Add("FillColor", -1); }},
      {"colour beyond 32 bits",
       [] { PropertyListBuilder().Add("FillColor", std::int64_t{1} << 32); }},
      {"font unit beyond a byte", [] { PropertyListBuilder().Add("FontUnit", 256); }},
      {"font size beyond a single", [] { PropertyListBuilder().Add("FontSize", 1e300); }},
  };
  // Structured bindings give the label and the callable; each callable is run on its own, so one
  // missing throw does not hide the others.
  for (const auto& [what, add] : cases) EXPECT_THROW(add(), fw::RuntimeException) << what;
}

// A list with an entry of every type, so that a cut falls into every kind of value.
std::string MixedList() {
  // Concatenating single-entry lists gives a valid list of 13 entries, one of each encoded form.
  std::string list;
  for (const Encoded& e : OneOfEachType()) list += e.bytes;
  return list;
}

// Cuts the mixed list at every length from 0 to the full size, including the empty list.
TEST(PropertyList, ReaderRejectsEveryTruncationAndNeverReadsPastTheEnd) {
  const std::string list = MixedList();
  // Running sums of the entry sizes: the first entry "Left " plus 8 bytes is 13 bytes long, so the
  // boundaries start 0, 13, and so on.
  std::vector<std::size_t> boundaries{0};
  for (const Encoded& e : OneOfEachType()) boundaries.push_back(boundaries.back() + e.bytes.size());
  for (std::size_t cut = 0; cut <= list.size(); ++cut) {
    // The prefix lives in a buffer of its own size, so a read past its end shows under ASan.
    const std::string prefix = list.substr(0, cut);
    const bool atBoundary =
        std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end();
    // A cut on a boundary leaves only whole entries, and the empty prefix at 0 must read as an
    // empty list without throwing. Any other cut, such as 5 (just past "Left "), ends inside an
    // entry and must be rejected.
    if (atBoundary) {
      EXPECT_NO_THROW(fw::ReadPropertyList(prefix)) << "cut at " << cut;
    } else {
      EXPECT_THROW(fw::ReadPropertyList(prefix), fw::RuntimeException) << "cut at " << cut;
    }
  }
}

TEST(PropertyList, ReaderNamesTheDamagedEntry) {
  using namespace std::string_literals;
  // This valid first entry is 13 bytes long, so every damaged second entry starts at byte 13 and
  // is counted as entry 2.
  const std::string good = PropertyListBuilder().Add("Left", 1).Bytes();
  // Each case pairs damaged bytes with a piece of the expected message: an integer with 2 of its 8
  // bytes, an unknown name, a name with no blank after it, a boolean byte other than 0 or 1, and a
  // text count far larger than the 2 bytes that remain.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {good + "Top \x01\x02"s, "entry 2 ('Top' at byte 13) is truncated"},
      {good + "Shade \x01"s, "entry 2 ('Shade' at byte 13) names an unknown property"},
      {good + "Visible"s, "entry 2 ('Visible' at byte 13) is truncated: no blank"},
      {good + "Visible \x02"s, "which is not a boolean"},
      // A byte count larger than what is left, up to the largest one.
      {good + "Title \xFF\xFF\xFF\xFF"s + "ab", "its text of 4294967295 bytes has 2 left"},
  };
  for (const auto& [bytes, message] : cases) {
    try {
      fw::ReadPropertyList(bytes);
      // Reached only when the reader accepts the damaged list; the test then fails without
      // checking any message.
      ADD_FAILURE() << "no exception for " << message;
    } catch (const fw::RuntimeException& e) {
      // Substring match, so the message may carry more text around the expected part.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(PropertyList, KnowsTheTypeOfEveryPropertyOfTheDesignData) {
  // Names from the design data paired with the type the lookup must report.
  const std::vector<std::pair<const char*, PropertyType>> cases = {
      {"MinimumWidth", PropertyType::Integer},
      {"MaximumHeight", PropertyType::Integer},
      {"Type", PropertyType::Integer},
      {"MacProcID", PropertyType::Integer},
      {"DefaultLocation", PropertyType::Integer},
      {"MacButtonStyle", PropertyType::Integer},
      {"Period", PropertyType::Integer},
      {"RunMode", PropertyType::Integer},
      {"MaximumCharactersAllowed", PropertyType::Integer},
      {"CornerHeight", PropertyType::Real},
      {"LineHeight", PropertyType::Real},
      {"HasFullScreenButton", PropertyType::Boolean},
      {"Resizeable", PropertyType::Boolean},
      {"Composite", PropertyType::Boolean},
      {"LiveResize", PropertyType::Boolean},
      {"MenuBarVisible", PropertyType::Boolean},
      {"DoubleBuffer", PropertyType::Boolean},
      {"AllowFocus", PropertyType::Boolean},
      {"Selectable", PropertyType::Boolean},
      {"Cancel", PropertyType::Boolean},
      {"Default", PropertyType::Boolean},
      {"AllowSpellChecking", PropertyType::Boolean},
      {"HideSelection", PropertyType::Boolean},
      {"FontUnit", PropertyType::FontUnit},
      {"BorderColor", PropertyType::Color},
      {"FontSize", PropertyType::FontSize},
      {"Caption", PropertyType::Text},
      {"DataField", PropertyType::Text},
      {"ValidationMask", PropertyType::Text},
  };
  for (const auto& [name, type] : cases) {
    // ASSERT guards the dereference on the next line against an empty optional.
    ASSERT_TRUE(fw::PropertyTypeOf(name).has_value()) << name;
    EXPECT_EQ(*fw::PropertyTypeOf(name), type) << name;
  }
  // The lowercase spelling of the known name Visible must not be found.
  EXPECT_FALSE(fw::PropertyTypeOf("visible").has_value()) << "names are case-sensitive";
}

// The main window's list as the design tool writes it, entry by entry.
std::string MainWindowList() {
  PropertyListBuilder b;
  b.Add("Width", 500).Add("Height", 475).Add("MinimumWidth", 64).Add("MinimumHeight", 64);
  b.Add("MaximumWidth", 500).Add("MaximumHeight", 500).Add("Type", 0).Add("Title", "Vantrel");
  b.Add("HasCloseButton", true).Add("HasMaximizeButton", false).Add("HasMinimizeButton", false);
  b.Add("HasFullScreenButton", false).Add("Resizeable", false).Add("Composite", false);
  b.Add("MacProcID", 0).Add("FullScreen", false).Add("DefaultLocation", 0).Add("Visible", true);
  b.Add("HasBackgroundColor", true).Add("BackgroundColor", 0xFFFFFF);
  b.Add("MenuBarVisible", true).Add("LiveResize", false);
  return b.Bytes();
}

// Only the fields that differ from the design's defaults are set here; the rest must come out as
// the defaults in MainWindowList.
TEST(WindowPropertyList, WritesTheDesignToolsListEntryForEntry) {
  fw::WindowDesign main;
  main.width = 500;
  main.height = 475;
  main.maximumWidth = 500;
  main.maximumHeight = 500;
  main.title = "Vantrel";
  main.hasMaximizeButton = false;
  main.hasMinimizeButton = false;
  main.resizeable = false;
  main.hasBackgroundColor = true;
  // Comparing whole byte strings checks order, types and values together.
  EXPECT_EQ(fw::WindowPropertyList(main), MainWindowList());
}

// Only the size is set, so every other entry must carry its default.
TEST(WindowPropertyList, WhatADesignLeavesOutIsAnOrdinaryResizableWindow) {
  fw::WindowDesign plain;
  plain.width = 427;
  plain.height = 491;
  const std::vector<fw::PropertyEntry> entries =
      fw::ReadPropertyList(fw::WindowPropertyList(plain));
  // An unset design still writes all 22 entries, the same count as MainWindowList.
  ASSERT_EQ(entries.size(), 22u);
  auto integer = [](std::int64_t v) { return PropertyValue(v); };
  const std::vector<std::pair<const char*, PropertyValue>> expected = {
      {"Width", integer(427)},
      {"Height", integer(491)},
      {"MaximumWidth", integer(32000)},
      {"MaximumHeight", integer(32000)},
      {"Type", integer(0)},
      {"Title", PropertyValue(std::string())},
      {"HasMaximizeButton", PropertyValue(true)},
      {"HasMinimizeButton", PropertyValue(true)},
      {"Resizeable", PropertyValue(true)},
      {"HasBackgroundColor", PropertyValue(false)},
  };
  // Entries are looked up by name, so this check does not depend on their order.
  for (const auto& [name, value] : expected) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const fw::PropertyEntry& e) { return e.name == name; });
    // Stops before the dereference below when the name is missing.
    ASSERT_NE(it, entries.end()) << name;
    EXPECT_EQ(it->value, value) << name;
  }
}

// Records what SetProperties applies.
class Recorder : public fw::Object {
  FW_CLASS(Recorder, fw::Object, "Recorder")
 public:
  // One pair per SetProperty call, in the order of the calls.
  std::vector<std::pair<std::string, PropertyValue>> applied;
  void SetProperty(const std::string& name, const PropertyValue& value) override {
    applied.emplace_back(name, value);
  }
};

// Transparent is given twice; both entries must arrive in list order, with no merging, so the
// later false is the last one applied.
TEST(SetProperties, AppliesEntriesInListOrderAndANameMayStandTwice) {
  fw::Ref<Recorder> r = fw::RuntimeNewObject<Recorder>();
  fw::SetProperties(r, PropertyListBuilder()
                           .Add("Transparent", true)
                           .Add("Left", 3)
                           .Add("Transparent", false)
                           .Bytes());
  ASSERT_EQ(r->applied.size(), 3u);
  EXPECT_EQ(r->applied[0].first, "Transparent");
  EXPECT_EQ(r->applied[1].first, "Left");
  EXPECT_EQ(r->applied[2].first, "Transparent");
  EXPECT_FALSE(r->applied[2].second.Boolean());
}

// The second entry "Top \x01" is truncated, yet the intact first entry must not be applied either,
// so nothing may reach the object before the whole list has been read.
TEST(SetProperties, ADamagedListChangesNothing) {
  fw::Ref<Recorder> r = fw::RuntimeNewObject<Recorder>();
  const std::string list = PropertyListBuilder().Add("Left", 3).Bytes() + "Top \x01";
  EXPECT_THROW(fw::SetProperties(r, list), fw::RuntimeException);
  EXPECT_TRUE(r->applied.empty());
  // A null object is rejected with its own exception type, distinct from the one for a bad list.
  EXPECT_THROW(fw::SetProperties(nullptr, list), fw::NilObjectException);
}

// The PropertyValue is built directly, bypassing the builder's type check, so the refusal must
// come from the Label's own SetProperty.
TEST(SetProperties, AValueOfTheWrongTypeIsRefusedByTheObject) {
  fw::Ref<fw::Label> label = fw::RuntimeNewObject<fw::Label>();
  label->Constructor();
  EXPECT_THROW(label->SetProperty("Left", PropertyValue(std::string("3"))), fw::RuntimeException);
}

class SetPropertiesOnControls : public fw::testing::GuiTest {};

// The caption gets entries it has no use for mixed with Value; they must be skipped without
// throwing while Value still takes effect, both in the control's Text and in what is shown.
TEST_F(SetPropertiesOnControls, PropertiesWithoutMeaningHereAreIgnored) {
  fw::Ref<DemoWnd> w = DemoWnd::Instance();
  fw::SetProperties(w->Caption(), PropertyListBuilder()
                                      .Add("LockRight", true)
                                      .Add("DataSource", "x")
                                      .Add("AllowAutoDeactivate", false)
                                      .Add("MacButtonStyle", 3)
                                      .Add("Value", "after")
                                      .Bytes());
  EXPECT_EQ(w->Caption()->Text(), "after");
  EXPECT_EQ(fw::testing::ShownOf(w->Caption()).text, "after");
}

// Wraps a list with a single InitialParent entry, so any refusal names entry 1 of that list.
void SetParent(const fw::Ref<fw::Object>& control, const std::string& parent) {
  fw::SetProperties(control, PropertyListBuilder().Add("InitialParent", parent).Bytes());
}

// Design data is not to be trusted: a chain of parents that loops, of any length, is refused as a
// bad list naming the entry, and the control is left as it was.
TEST_F(SetPropertiesOnControls, AParentChainThatLoopsIsRefusedAndChangesNothing) {
  // Describes one looping parent chain to reject.
  struct Case {
    const char* name;
    // Parent links applied first, which must be accepted; they build the chain that the last link
    // closes.
    std::vector<std::pair<std::string, std::string>> accepted;  // control, parent
    // The single link that would close the loop and must be refused.
    std::string control, parent;                                // closes the loop
  };
  const Case cases[] = {
      {"itself", {}, "Field1", "Field1"},
      {"two", {{"Caption", "Note"}}, "Note", "Caption"},
      {"three", {{"Caption", "Note"}, {"Note", "Button"}}, "Button", "Caption"},
      {"a frame into its own child", {}, "Frame", "Field2"},
  };
  for (const Case& c : cases) {
    // Parent links persist on the window, so each case starts from a fresh DemoWnd.
    fw::testing::DestroyAllWindows();
    fw::Ref<DemoWnd> w = DemoWnd::Instance();
    for (const auto& [control, parent] : c.accepted) SetParent(w->ControlByName(control), parent);
    // Cast so that Left() can be compared afterwards; the cast throws if the control is not a
    // RectControl.
    fw::Ref<fw::RectControl> control =
        fw::RuntimeCheckCast<fw::RectControl>(w->ControlByName(c.control));
    const fw::testing::Shown before = fw::testing::ShownOf(control);
    try {
      // Left comes first and InitialParent second, at byte 13 ("Left " plus 8 bytes), so the
      // message must name entry 2, and Left must not have been applied once entry 2 is refused.
      fw::SetProperties(
          control, PropertyListBuilder().Add("Left", 123).Add("InitialParent", c.parent).Bytes());
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const fw::RuntimeException& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("entry 2 ('InitialParent' at byte 13)"), std::string::npos) << message;
      EXPECT_NE(message.find("'" + c.parent + "'"), std::string::npos) << message;
    }
    const fw::testing::Shown after = fw::testing::ShownOf(control);
    // The control's own Left and its shown position must both match the state before the call.
    EXPECT_EQ(control->Left(), before.left) << c.name;
    EXPECT_EQ(std::pair(after.left, after.top), std::pair(before.left, before.top)) << c.name;
  }
}

// A loop can also come about as controls get their names; such controls sit in the window, and a
// chain into the loop that never comes back to the asking control is refused all the same.
TEST_F(SetPropertiesOnControls, ALoopOfNamesLeavesItsControlsInTheWindow) {
  // Two new text areas are given parents before they have names: a names B and b names A, and only
  // AddControl gives them those names, which closes a loop of two.
  fw::Ref<DemoWnd> w = DemoWnd::Instance();
  fw::Ref<fw::TextArea> a = w->New<fw::TextArea>();
  fw::Ref<fw::TextArea> b = w->New<fw::TextArea>();
  for (const fw::Ref<fw::TextArea>& c : {a, b}) {
    c->Constructor();
    fw::SetProperties(c, PropertyListBuilder().Add("Left", 5).Add("Top", 250).Bytes());
  }
  SetParent(a, "B");
  SetParent(b, "A");
  w->AddControl("A", a);
  w->AddControl("B", b);
  // Controls inside the loop must still be shown at the place their lists gave them.
  EXPECT_EQ(fw::testing::ShownOf(a).left, 5);
  EXPECT_EQ(fw::testing::ShownOf(b).top, 250);

  // Field2's chain would run A, B, A and never return to Field2, but it must be refused anyway,
  // leaving Field2 at its old left of 70.
  EXPECT_THROW(SetParent(w->Field2(), "A"), fw::RuntimeException);
  EXPECT_EQ(fw::testing::ShownOf(w->Field2()).left, 70) << "still in the frame";
}

}  // namespace
