/*
 * Checks editing in an InputField: which characters it accepts, how caret and selection shape an
 * edit, and which events come out in what order. The fixture's listeners write changes, submits
 * and ends of edits into one list, so tests can compare the order across the three. Typing needs
 * focus, and focusing selects the whole text; tests that want to insert rather than replace first
 * collapse the selection with a caret move. Submitting, escaping or focusing another field ends
 * the edit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace td {
namespace {

class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field = ui.Rect("field", {400, 100})->AddComponent<InputField>();
    field->onValueChanged.AddListener([this](const std::string& t) { heard.push_back("changed:" + t); });
    field->onSubmit.AddListener([this](const std::string& t) { heard.push_back("submit:" + t); });
    field->onEndEdit.AddListener([this](const std::string& t) { heard.push_back("end:" + t); });
    ui.engine.StartScene();
  }
  uitest::UiTestScene ui;
  InputField* field = nullptr;
  std::vector<std::string> heard;
};

struct TypingCase {
  const char* name;
  const char* typed;
  int limit;
  const char* expected;
};

// Takes WithParamInterface and not TestWithParam, because InputFieldTest already brings in
// testing::Test and a second copy of that base would be ambiguous.
class IntegerFieldTypingTest : public InputFieldTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(IntegerFieldTypingTest, KeepsDigitsAndOneLeadingMinusOnly) {
  field->contentType = ContentType::IntegerNumber;
  field->characterLimit = GetParam().limit;
  ASSERT_TRUE(field->Focus());
  field->TypeText(GetParam().typed);
  EXPECT_EQ(field->GetText(), GetParam().expected);
}

// A limit of 0 means no limit. Refused characters are skipped and the rest still goes in, so
// 1a2.5e3 becomes 1253; with a limit of 3 the sign takes one place and -1234 stops at -12.
INSTANTIATE_TEST_SUITE_P(Typing, IntegerFieldTypingTest,
                         ::testing::Values(TypingCase{"Digits", "123", 0, "123"}, TypingCase{"Negative", "-5", 0, "-5"},
                                           TypingCase{"TrailingMinus", "5-", 0, "5"},
                                           TypingCase{"SecondMinus", "--3", 0, "-3"},
                                           TypingCase{"InnerMinus", "1-2", 0, "12"},
                                           TypingCase{"Plus", "+7", 0, "7"}, TypingCase{"Blanks", " 4 ", 0, "4"},
                                           TypingCase{"LettersAndPoint", "1a2.5e3", 0, "1253"},
                                           TypingCase{"OtherScriptDigit", "\xd9\xa3", 0, ""},
                                           TypingCase{"Letters", "abc", 0, ""}, TypingCase{"Limit", "12345", 3, "123"},
                                           TypingCase{"LimitCountsTheSign", "-1234", 3, "-12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, NothingMayGoInFrontOfTheMinusSign) {
  field->contentType = ContentType::IntegerNumber;
  field->SetText("-5");
  field->Focus();
  // Collapses the selection made by Focus; otherwise the typed character would replace the whole
  // text and be accepted.
  field->CaretHome();
  EXPECT_FALSE(field->TypeChar('3'));
  EXPECT_FALSE(field->TypeChar('-'));
  field->SetText("5");
  field->CaretHome();
  EXPECT_TRUE(field->TypeChar('-'));
  EXPECT_EQ(field->GetText(), "-5");
  // Once the sign is gone a digit may lead again.
  field->CaretHome();
  EXPECT_TRUE(field->Delete());
  EXPECT_TRUE(field->TypeChar('3'));
  EXPECT_EQ(field->GetText(), "35");
}

TEST_F(InputFieldTest, EnterSubmitsThenEndsTheEditWithTheText) {
  // Set silently, so that no changed:1 precedes the events compared below.
  field->SetTextWithoutNotify("1");
  field->Focus();
  EXPECT_EQ(field->CaretPosition(), 1u);
  field->CaretEnd();
  field->TypeText("0");
  field->SubmitKey();
  EXPECT_EQ(heard, (std::vector<std::string>{"changed:10", "submit:10", "end:10"}));
  EXPECT_FALSE(field->IsFocused());
  // A second Enter with the field left does nothing.
  field->SubmitKey();
  EXPECT_EQ(heard.size(), 3u);
}

// A player who focuses a number field showing 10 and types 50 means 50.
TEST_F(InputFieldTest, FocusSelectsTheWholeTextSoThatTypingReplacesIt) {
  field->contentType = ContentType::IntegerNumber;
  // Each edit starts with the whole text selected. In the sign case the old minus is about to be
  // replaced, so it does not block the new one; in the arrow case the caret drops to the left end
  // of 10 and the 2 gives 210.
  const struct {
    const char* name;
    const char* shown;
    std::function<void(InputField&)> edit;
    const char* expected;
  } cases[] = {
      {"typing replaces", "10", [](InputField& f) { f.TypeText("50"); }, "50"},
      {"a refused character keeps the selection", "10", [](InputField& f) { f.TypeText("x5"); }, "5"},
      {"a sign may replace a signed number", "-7", [](InputField& f) { f.TypeText("-3"); }, "-3"},
      {"backspace clears it", "10", [](InputField& f) { f.Backspace(); }, ""},
      {"delete clears it", "10", [](InputField& f) { f.Delete(); }, ""},
      {"an arrow keeps it and types at that end", "10", [](InputField& f) { f.MoveCaret(-1); f.TypeChar('2'); }, "210"},
      {"end keeps it and appends", "10", [](InputField& f) { f.CaretEnd(); f.TypeChar('2'); }, "102"},
      {"an empty field simply takes the typing", "", [](InputField& f) { f.TypeText("7"); }, "7"},
  };
  for (const auto& c : cases) {
    field->SetTextWithoutNotify(c.shown);
    ASSERT_TRUE(field->Focus()) << c.name;
    EXPECT_EQ(field->SelectionStart(), 0u) << c.name;
    EXPECT_EQ(field->SelectionEnd(), std::string(c.shown).size()) << c.name;
    c.edit(*field);
    EXPECT_EQ(field->GetText(), c.expected) << c.name;
    EXPECT_FALSE(field->HasSelection()) << c.name;
    // Leaves the field so that the next Focus selects afresh.
    field->SubmitKey();
  }
}

TEST_F(InputFieldTest, ALimitedFieldTakesTypingOverItsSelectionAtTheLimit) {
  field->characterLimit = 2;
  field->SetTextWithoutNotify("99");
  field->Focus();
  // The 1 replaces both nines and the 2 fills the limit; the 3 is refused, so two characters are
  // counted.
  EXPECT_EQ(field->TypeText("123"), 2u);
  EXPECT_EQ(field->GetText(), "12");
}

TEST_F(InputFieldTest, EscapePutsBackTheTextFromWhenItWasFocusedAndTellsNoOne) {
  field->SetTextWithoutNotify("20");
  field->Focus();
  field->Backspace();
  // The first Backspace clears the selected 20, so this one runs on an empty field.
  field->Backspace();
  field->TypeText("99");
  // Drops the changes made while typing, so that the list shows only what Escape itself sends.
  heard.clear();
  field->EscapeKey();
  EXPECT_EQ(field->GetText(), "20");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(heard.empty());
}

TEST_F(InputFieldTest, ASubmitListenerMayRewriteTheTextItWasGiven) {
  field->onSubmit.RemoveAllListeners();
  field->onSubmit.AddListener([this](const std::string& t) {
    heard.push_back("submit:" + t);
    // Rewrites the text inside the submit call: the change is heard at once, and the end event
    // then carries 100, not 250.
    field->SetText("100");
  });
  field->Focus();
  field->TypeText("250");
  heard.clear();
  field->SubmitKey();
  EXPECT_EQ(heard, (std::vector<std::string>{"submit:250", "changed:100", "end:100"}));
  EXPECT_EQ(field->GetText(), "100");
}

TEST_F(InputFieldTest, OnlyAFocusedPressableFieldTakesTyping) {
  EXPECT_FALSE(field->TypeChar('1'));
  field->interactable = false;
  EXPECT_FALSE(field->Focus());
  field->interactable = true;
  field->GetNode()->SetActive(false);
  EXPECT_FALSE(field->Focus());
  field->GetNode()->SetActive(true);
  EXPECT_TRUE(field->Focus());
  EXPECT_TRUE(field->TypeChar('1'));
}

TEST_F(InputFieldTest, FocusingAnotherFieldLeavesTheFirstKeepingItsText) {
  auto* other = ui.Rect("other", {400, 100})->AddComponent<InputField>();
  field->Focus();
  field->TypeText("42");
  ASSERT_TRUE(other->Focus());
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "42");
  // Losing the focus ends the edit with the typed text; unlike Escape it puts nothing back.
  EXPECT_EQ(heard.back(), "end:42");
  EXPECT_EQ(ui.engine.GetInput().FocusedField(), other);
}

TEST_F(InputFieldTest, StandardTextEditsWholeCharactersAndRefusesControlCharacters) {
  field->Focus();
  // Seven characters come in and five are accepted: é is two bytes but counts once, and the
  // newline and tab are refused.
  EXPECT_EQ(field->TypeText("K\xc3\xa9vin\n\t"), 5u);
  EXPECT_EQ(field->GetText(), "K\xc3\xa9vin");
  field->MoveCaret(-3);  // between é and v
  EXPECT_TRUE(field->Backspace());
  EXPECT_EQ(field->GetText(), "Kvin");
  // Malformed bytes arrive as the replacement character, never as broken text.
  field->CaretEnd();
  field->TypeText("\xff");
  EXPECT_EQ(field->GetText(), "Kvin\xef\xbf\xbd");
}

TEST_F(InputFieldTest, ACharacterLimitCountsCharactersNotBytes) {
  field->characterLimit = 3;
  field->SetText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
  EXPECT_EQ(field->GetText(), "\xc3\xa9\xc3\xa9\xc3\xa9");
  field->Focus();
  // Without this the x would replace the selection and fit.
  field->CaretEnd();
  EXPECT_FALSE(field->TypeChar('x'));
}

TEST_F(InputFieldTest, TheLabelFollowsTheText) {
  auto* label = ui.Rect(field->GetNode(), "label", {400, 100})->AddComponent<Text>();
  field->SetTextComponent(label);
  field->SetText("7");
  EXPECT_EQ(label->text, "7");
  field->Focus();
  field->TypeText("8");
  EXPECT_EQ(label->text, "8");
  // Escape updates the label even though it raises no event.
  field->EscapeKey();
  EXPECT_EQ(label->text, "7");
}

}  // namespace
}  // namespace td
