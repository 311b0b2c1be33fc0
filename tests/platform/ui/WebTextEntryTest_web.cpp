/*
 * Tests the link between a web page's text box and the focused InputField. Current says where and
 * how to show the box, FocusAt turns a press into focus, and Mirror passes the page's text on and
 * returns what the field kept; Submit, Escape and Leave each end the edit differently. The
 * fixture's integer field starts with 12 and takes four characters, and its events go into heard
 * in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/WebTextEntry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTestScene.h"

namespace td {
namespace {

class WebTextEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A screen taller than the reference shape: the canvas is half size, with bars top and bottom.
    ui.engine.GetInput().SetScreenSize({540, 1200});
    field = ui.Rect("field", {400, 100}, {100, 300})->AddComponent<InputField>();
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 4;
    field->onValueChanged.AddListener([this](const std::string& t) { heard.push_back("changed:" + t); });
    field->onSubmit.AddListener([this](const std::string& t) { heard.push_back("submit:" + t); });
    field->onEndEdit.AddListener([this](const std::string& t) { heard.push_back("end:" + t); });
    other = ui.Rect("other", {400, 100}, {0, -500})->AddComponent<InputField>();
    ui.engine.StartScene();
    // Set silently, so heard is still empty when a test begins.
    field->SetTextWithoutNotify("12");
  }
  uitest::UiTestScene ui;
  // Built from the engine's input, so it must be declared after ui, which is then constructed
  // first and destroyed last.
  WebTextEntry entry{ui.engine.GetInput()};
  InputField* field = nullptr;
  InputField* other = nullptr;
  std::vector<std::string> heard;
};

TEST_F(WebTextEntryTest, ShowsTheFocusedFieldWhereTheLetterboxedCanvasPutsIt) {
  EXPECT_FALSE(entry.Current().shown);
  ASSERT_TRUE(field->Focus());
  const WebTextEntry::Overlay o = entry.Current();
  ASSERT_TRUE(o.shown);
  // Canvas centre (540, 960) lands on screen (270, 600); the field sits 100 right, 300 up.
  EXPECT_FLOAT_EQ(o.x, 270 + (100 - 200) * 0.5f);
  // Screen y grows downward and canvas y upward: the top edge is 350 above the centre, or 175
  // pixels, giving 425. The left edge is 100 left of the centre, giving 220.
  EXPECT_FLOAT_EQ(o.y, 600 - (300 + 50) * 0.5f);
  EXPECT_FLOAT_EQ(o.width, 200);
  EXPECT_FLOAT_EQ(o.height, 50);
  EXPECT_EQ(o.text, "12");
  EXPECT_TRUE(o.numeric);
  EXPECT_EQ(o.characterLimit, 4);

  field->Leave();
  EXPECT_FALSE(entry.Current().shown);
  ASSERT_TRUE(other->Focus());
  EXPECT_FALSE(entry.Current().numeric);
  // Switched off while focused: nothing to type into.
  other->GetNode()->SetActive(false);
  EXPECT_FALSE(entry.Current().shown);
}

TEST_F(WebTextEntryTest, APressFocusesOnlyAFieldAndOnlyAPressableOne) {
  const WebTextEntry::Overlay none = entry.Current();
  EXPECT_FALSE(entry.FocusAt({10, 10})) << "a press in the bar above the canvas";
  EXPECT_FALSE(entry.FocusAt({270, 600})) << "a press on the canvas beside the fields";
  EXPECT_EQ(entry.Current(), none);
  field->interactable = false;
  // The field covers x 220 to 420 and y 425 to 475 on the screen, so this press is inside it.
  EXPECT_FALSE(entry.FocusAt({270, 450}));
  field->interactable = true;
  EXPECT_TRUE(entry.FocusAt({270, 450}));
  EXPECT_TRUE(field->IsFocused());
}

// One edit from the page: text is the whole box, beforeCaret the part left of the caret, kept what
// the field should hold. caretUtf16 counts in the kept text, so for 1x92 with the caret after the
// x it is 1.
struct MirrorCase {
  const char* name;
  const char* text;
  const char* beforeCaret;
  const char* kept;
  size_t caretUtf16;
};

class WebTextEntryMirrorTest : public WebTextEntryTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(WebTextEntryMirrorTest, KeepsWhatTheFieldWouldTakeTypedAndItsCaret) {
  ASSERT_TRUE(field->Focus());
  const MirrorCase& c = GetParam();
  EXPECT_EQ(entry.Mirror(c.text, c.beforeCaret), c.kept);
  EXPECT_EQ(field->GetText(), c.kept);
  EXPECT_EQ(entry.CaretUtf16(), c.caretUtf16);
  // SetUp left 12 in the field, so a case that ends with 12 expects no event, even if the page's
  // text differed.
  const bool changed = std::string(c.kept) != "12";
  EXPECT_EQ(heard, changed ? std::vector<std::string>{"changed:" + std::string(c.kept)} : std::vector<std::string>{})
      << "listeners hear the outcome once, and nothing when the text stays";
}

// -1-x7 loses its inner minus and the x but keeps the minus in front. A beforeCaret that text does
// not start with, such as 9 for 34, puts the caret at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebTextEntryMirrorTest,
    ::testing::Values(MirrorCase{"Digit", "123", "123", "123", 3}, MirrorCase{"Same", "12", "1", "12", 1},
                      MirrorCase{"CaretInside", "1x92", "1x", "192", 1}, MirrorCase{"InnerMinus", "-1-x7", "-1-x7", "-17", 3},
                      MirrorCase{"OverTheLimit", "123456", "12345", "1234", 4},
                      MirrorCase{"Cleared", "", "", "", 0}, MirrorCase{"Letters", "abc", "ab", "", 0},
                      MirrorCase{"BrokenUtf8", "1\xff\xfe" "2", "1\xff", "12", 1},
                      MirrorCase{"CaretNotAPrefix", "34", "9", "34", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTextEntryTest, TextFieldsTakeAnyCharacterAndCountTheCaretInUtf16) {
  ASSERT_TRUE(other->Focus());
  // The four bytes are one character that takes two UTF-16 units, so with the a before it the
  // caret is at 3. The literal is split because the b would be read as another hex digit of the
  // escape.
  EXPECT_EQ(entry.Mirror("a\xF0\x9F\xA5\x8A" "b", "a\xF0\x9F\xA5\x8A"), "a\xF0\x9F\xA5\x8A" "b");
  EXPECT_EQ(entry.CaretUtf16(), 3u);
}

TEST_F(WebTextEntryTest, ConfirmSubmitsEscapePutsBackBlurLeaves) {
  ASSERT_TRUE(field->Focus());
  entry.Mirror("7", "7");
  entry.Submit();
  EXPECT_EQ(heard, (std::vector<std::string>{"changed:7", "submit:7", "end:7"}));
  EXPECT_FALSE(entry.Current().shown);

  heard.clear();
  ASSERT_TRUE(field->Focus());
  entry.Mirror("99", "99");
  entry.Escape();
  // Escape brings back the text held on focus, 7, and neither that change nor the end of the edit
  // is announced.
  EXPECT_EQ(field->GetText(), "7");
  EXPECT_EQ(heard, (std::vector<std::string>{"changed:99"}));

  heard.clear();
  ASSERT_TRUE(field->Focus());
  entry.Leave();
  EXPECT_EQ(heard, (std::vector<std::string>{"end:7"}));
}

TEST_F(WebTextEntryTest, WithoutAFocusedFieldThePageIsIgnored) {
  EXPECT_EQ(entry.Mirror("55", "55"), "");
  EXPECT_EQ(entry.CaretUtf16(), 0u);
  entry.Submit();
  entry.Escape();
  entry.Leave();
  EXPECT_EQ(field->GetText(), "12");
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace td
