/*
 * Sends text commands to a Driver and checks its JSON replies and their effect on real controls.
 * The fixture registers one control of each kind on a canvas under its panel name, and the
 * listeners write what they hear to heard. Run passes a line to the Driver and parses the reply,
 * and Error takes the refusal out of it. Tests compare the reply with heard and with the control's
 * own state, so a command that replies well but does nothing, or acts after refusing, fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/Driver.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace td {
namespace {

using nlohmann::json;

// Holds the engine, the driver and the controls; the control pointers stay plain because their
// nodes belong to the engine's tree.
class DriverControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = engine.Root()->AddChild("Canvas");
    canvas->AddComponent<Canvas>();

    start = Add<Button>("UI_LobbyPanel.startBtn", {0, 0}, {300, 120});
    // The image and the label give the state report a sprite and a caption to find for this
    // button.
    start->GetNode()->AddComponent<Image>()->sprite = "btn_Default";
    start->onClick.AddListener([this] { heard.push_back("start"); });
    Node* label = Child(start->GetNode(), "label");
    label->AddComponent<Text>()->text = "START";

    inputMin = Add<InputField>("UI_LobbyPanel.inputMin", {-200, -400}, {300, 100});
    inputMin->contentType = ContentType::IntegerNumber;
    // Set without notifying, so the starting text "1" raises no change event.
    inputMin->SetTextWithoutNotify("1");
    inputMin->onSubmit.AddListener([this](const std::string& t) { heard.push_back("submit " + t); });

    music = Add<Toggle>("UI_SettingsPanel.bgmToggle", {0, 400}, {100, 100});
    music->onValueChanged.AddListener([this](bool v) { heard.push_back(v ? "music on" : "music off"); });

    hp = Add<Slider>("UI_BattlePanel.plHpSlider", {0, 800}, {800, 40});
    // 0.75 is exact in binary, so the float survives the trip through JSON and can be compared for
    // equality.
    hp->SetValue(0.75f);
    taskTxt = Add<Text>("UI_BattlePanel.taskTxt", {0, 600}, {900, 150});
    taskTxt->text = "3 x ? = 12";
    engine.StartScene();
  }

  // Fills its parent, so a child given an Image covers everything the parent spans.
  Node* Child(Node* parent, const std::string& name) {
    Node* n = parent->AddChild(name);
    n->AddComponent<RectTransform>()->StretchToParent();
    return n;
  }
  template <class T>
  T* Add(const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = canvas->AddChild(name);
    // The rect comes before the control, and the name is registered last, when the control exists.
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    T* control = n->AddComponent<T>();
    engine.Controls().Register(name, control);
    return control;
  }
  json Run(const std::string& line) {
    // With exceptions turned off, a malformed reply becomes a discarded value, and the check below
    // names the command that caused it instead of the test ending in a parse error.
    json reply = json::parse(driver.Handle(line), nullptr, false);
    EXPECT_FALSE(reply.is_discarded()) << line;
    return reply;
  }
  static std::string Error(const json& reply) { return reply.value("error", std::string("<none>")); }

  Engine engine;
  // Takes the engine, so it has to be declared after it.
  Driver driver{engine};
  Node* canvas = nullptr;
  Button* start = nullptr;
  InputField* inputMin = nullptr;
  Toggle* music = nullptr;
  Slider* hp = nullptr;
  Text* taskTxt = nullptr;
  std::vector<std::string> heard;
};

TEST_F(DriverControlsTest, ClickPressesAButtonAPlayerCouldPress) {
  EXPECT_EQ(Run("click UI_LobbyPanel.startBtn"), (json{{"ok", true}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
}

TEST_F(DriverControlsTest, ClickSaysWhyItCannotPress) {
  EXPECT_EQ(Error(Run("click UI_LobbyPanel.nothing")), "no such control: UI_LobbyPanel.nothing");
  EXPECT_EQ(Error(Run("click UI_BattlePanel.taskTxt")), "not a control a player presses: UI_BattlePanel.taskTxt");
  // Stays off for the rest of the test, so the later "hidden" reply shows which of the two reasons
  // is given when both hold.
  start->interactable = false;
  EXPECT_EQ(Error(Run("click UI_LobbyPanel.startBtn")), "not pressable: UI_LobbyPanel.startBtn");
  // Hidden wins over not pressable: it is the first thing a player would notice.
  canvas->SetActive(false);
  json reply = Run("click UI_LobbyPanel.startBtn");
  EXPECT_EQ(reply["ok"], false);
  EXPECT_EQ(Error(reply), "hidden: UI_LobbyPanel.startBtn");
  EXPECT_TRUE(heard.empty());
}

TEST_F(DriverControlsTest, SubmitTypesAsAPlayerWouldAndRepliesWithTheFieldsText) {
  // The "1" and the "5" pass the integer filter, while the "-" after a digit and the "x" are
  // dropped, which leaves "15".
  json reply = Run("submit UI_LobbyPanel.inputMin 1-x5");
  // In place of the "1" it showed, each character through the field's filter.
  EXPECT_EQ(reply, (json{{"ok", true}, {"text", "15"}}));
  // This listener replaces the text during the submit. The reply has to say "20", so it is read
  // after the listeners have run, while heard still gets the typed "-3".
  inputMin->onSubmit.AddListener([this](const std::string&) { inputMin->SetText("20"); });
  reply = Run("submit UI_LobbyPanel.inputMin -3");
  EXPECT_EQ(reply["text"], "20");
  // Without a value the command submits an empty text rather than failing.
  reply = Run("submit UI_LobbyPanel.inputMin");
  EXPECT_EQ(heard, (std::vector<std::string>{"submit 15", "submit -3", "submit "}));
  EXPECT_FALSE(inputMin->IsFocused());
}

TEST_F(DriverControlsTest, SubmitRefusesWhatIsNotAnEditableField) {
  EXPECT_EQ(Error(Run("submit UI_LobbyPanel.startBtn 5")), "not an input field: UI_LobbyPanel.startBtn");
  EXPECT_EQ(Error(Run("submit nope 5")), "no such control: nope");
  inputMin->interactable = false;
  EXPECT_EQ(Error(Run("submit UI_LobbyPanel.inputMin 5")), "not pressable: UI_LobbyPanel.inputMin");
  // The field is still not interactable here, so this also checks that hidden is reported first.
  inputMin->GetNode()->SetActive(false);
  EXPECT_EQ(Error(Run("submit UI_LobbyPanel.inputMin 5")), "hidden: UI_LobbyPanel.inputMin");
  EXPECT_EQ(inputMin->GetText(), "1");
  EXPECT_TRUE(heard.empty());
}

TEST_F(DriverControlsTest, ToggleSetsTheValueAndListenersHearOnlyChanges) {
  EXPECT_EQ(Run("toggle UI_SettingsPanel.bgmToggle on"), (json{{"ok", true}, {"isOn", true}}));
  // Asking for the value the toggle already has succeeds but raises no event: three commands leave
  // two entries in heard.
  EXPECT_EQ(Run("toggle UI_SettingsPanel.bgmToggle on"), (json{{"ok", true}, {"isOn", true}}));
  EXPECT_EQ(Run("toggle UI_SettingsPanel.bgmToggle off"), (json{{"ok", true}, {"isOn", false}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"music on", "music off"}));
}

TEST_F(DriverControlsTest, ToggleSaysWhyItCannotSetTheToggle) {
  EXPECT_EQ(Error(Run("toggle UI_LobbyPanel.startBtn on")), "not a toggle: UI_LobbyPanel.startBtn");
  EXPECT_EQ(Error(Run("toggle ghost off")), "no such control: ghost");
  music->interactable = false;
  EXPECT_EQ(Error(Run("toggle UI_SettingsPanel.bgmToggle on")), "not pressable: UI_SettingsPanel.bgmToggle");
  // Made pressable again so that being hidden is the only reason left to refuse.
  music->interactable = true;
  music->GetNode()->SetActive(false);
  EXPECT_EQ(Error(Run("toggle UI_SettingsPanel.bgmToggle on")), "hidden: UI_SettingsPanel.bgmToggle");
  EXPECT_FALSE(music->IsOn());
}

TEST_F(DriverControlsTest, ClickingAButtonLeavesAFieldBeingEdited) {
  std::vector<std::string> ended;
  inputMin->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  ASSERT_TRUE(inputMin->Focus());
  // Puts the caret after the "1", so the typed 7 is appended and the field ends with "17".
  inputMin->CaretEnd();
  inputMin->TypeChar('7');
  Run("click UI_LobbyPanel.startBtn");
  EXPECT_FALSE(inputMin->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"17"}));
}

// A press lands where a finger on the control's centre would: on whatever is drawn on top.
TEST_F(DriverControlsTest, ClickPressesThroughThePointersHitTestAndNamesWhatCoversTheControl) {
  // Added last, so it is drawn over the controls. Only the Container has an Image, and it is the
  // one named. It is not registered, so the reply gives its path below the canvas.
  Node* panel = Child(canvas, "UI_LogPanel");
  Node* backdrop = Child(panel, "Container");
  backdrop->AddComponent<Image>();
  json reply = Run("click UI_LobbyPanel.startBtn");
  EXPECT_EQ(reply, (json{{"ok", false}, {"error", "covered by UI_LogPanel/Container"}}));
  EXPECT_EQ(Error(Run("submit UI_LobbyPanel.inputMin 5")), "covered by UI_LogPanel/Container");
  EXPECT_EQ(Error(Run("toggle UI_SettingsPanel.bgmToggle on")), "covered by UI_LogPanel/Container");
  EXPECT_EQ(inputMin->GetText(), "1");
  EXPECT_FALSE(music->IsOn());

  // A control drawn over another takes the press, and is named by its registered name.
  backdrop->SetActive(false);
  // Smaller than the start button but over its centre, which is the point a click uses, so it
  // takes the press even though the button's edges stay free.
  Button* over = Add<Button>("UI_ResultPanel.claimBtn", {0, 0}, {100, 100});
  EXPECT_EQ(Error(Run("click UI_LobbyPanel.startBtn")), "covered by UI_ResultPanel.claimBtn");
  over->interactable = false;  // a control that is not pressable lets presses through
  EXPECT_TRUE(Run("click UI_LobbyPanel.startBtn")["ok"]);
  EXPECT_EQ(heard, (std::vector<std::string>{"start"}));

  // A toggle flips and a field takes the keyboard, its text selected.
  EXPECT_TRUE(Run("click UI_SettingsPanel.bgmToggle")["ok"]);
  EXPECT_TRUE(music->IsOn());
  EXPECT_TRUE(Run("click UI_LobbyPanel.inputMin")["ok"]);
  EXPECT_TRUE(inputMin->IsFocused());
  // The field holds just "1", so a selection of one character is the whole text.
  EXPECT_EQ(inputMin->SelectionEnd() - inputMin->SelectionStart(), 1u);
}

TEST_F(DriverControlsTest, TapPressesAPointInTheRectsUnitsAndSaysWhatItHit) {
  // The start button's rect is {390, 900, 300, 120}: from the top left, y down.
  EXPECT_EQ(Run("tap 400 910"), (json{{"ok", true}, {"hit", "UI_LobbyPanel.startBtn"}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(engine.GetInput().TouchScreen()) << "a tap is a finger's";
  // A tap on empty space is no error: it succeeds and reports a null hit.
  EXPECT_EQ(Run("tap 5 5"), (json{{"ok", true}, {"hit", nullptr}}));
  // The button's caption is part of the button; a bare picture stops the press.
  Node* cover = Child(canvas, "Cover");
  cover->AddComponent<Image>();
  // This point is the button's centre, yet the picture takes the tap and heard does not grow.
  EXPECT_EQ(Run("tap 540 960"), (json{{"ok", true}, {"hit", "Cover"}}));
  EXPECT_EQ(heard.size(), 1u);
  cover->SetActive(false);
  EXPECT_TRUE(Run("click UI_LobbyPanel.startBtn")["ok"]);
  EXPECT_FALSE(engine.GetInput().TouchScreen()) << "a click is a mouse's";
}

TEST_F(DriverControlsTest, KeySendsWhatTheWindowsKeyboardWould) {
  std::vector<std::string> keys;
  // Both bindings write to the local list by reference and are used only within this test.
  engine.GetInput().Bind(Key::Key2, [&] { keys.push_back("2"); });
  engine.GetInput().Bind(Key::Enter, [&] { keys.push_back("enter"); });
  EXPECT_EQ(Run("key Digit2"), (json{{"ok", true}}));
  EXPECT_EQ(Run("key Enter"), (json{{"ok", true}}));
  EXPECT_EQ(keys, (std::vector<std::string>{"2", "enter"}));

  // With a field focused the keys type into it and the bindings hear nothing.
  ASSERT_TRUE(Run("click UI_LobbyPanel.inputMin")["ok"]);
  // The click selected the "1", so 5 replaces it; x is filtered out though its command still
  // succeeds; 0 makes "50", Backspace "5" and 2 "52".
  for (const char* k : {"5", "x", "Digit0", "Backspace", "2"}) EXPECT_TRUE(Run(std::string("key ") + k)["ok"]) << k;
  EXPECT_EQ(inputMin->GetText(), "52");
  // With the field focused, Enter submits the text instead of reaching its binding, so keys stays
  // as it was.
  EXPECT_EQ(Run("key Enter"), (json{{"ok", true}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"submit 52"}));
  EXPECT_EQ(keys, (std::vector<std::string>{"2", "enter"}));

  ASSERT_TRUE(Run("click UI_LobbyPanel.inputMin")["ok"]);
  // Changes the text first, so Escape has an edit to undo.
  Run("key 9");
  Run("key Escape");
  EXPECT_EQ(inputMin->GetText(), "52") << "Escape puts back what the field had";
  EXPECT_FALSE(inputMin->IsFocused());
}

TEST_F(DriverControlsTest, StateDescribesEachControlAsItApplies) {
  start->interactable = false;
  json controls = Run("state")["controls"];
  // The whole object is compared, so an extra or missing key fails too. The text comes from the
  // child label and the sprite from the Image on the button's own node.
  EXPECT_EQ(controls["UI_LobbyPanel.startBtn"],
            (json{{"active", true}, {"interactable", false}, {"text", "START"}, {"sprite", "btn_Default"},
                  {"rect", {390, 900, 300, 120}}}));
  EXPECT_EQ(controls["UI_LobbyPanel.inputMin"]["text"], "1");
  // The canvas centre is (540, 960) with y down, so the anchored position (-200, -400) puts the
  // field's centre at (340, 1360). Taking off half of 300 by 100 gives the corner (190, 1310).
  EXPECT_EQ(controls["UI_LobbyPanel.inputMin"]["rect"], (json{190, 1310, 300, 100}));
  EXPECT_EQ(controls["UI_SettingsPanel.bgmToggle"]["isOn"], false);
  EXPECT_EQ(controls["UI_BattlePanel.plHpSlider"]["value"], 0.75);
  // A text cannot be pressed, so its entry has no interactable key.
  EXPECT_EQ(controls["UI_BattlePanel.taskTxt"], (json{{"active", true}, {"text", "3 x ? = 12"}, {"rect", {90, 285, 900, 150}}}));

  // Hiding the canvas alone is enough: active reflects the parents as well, and a hidden control
  // stays in the report.
  canvas->SetActive(false);
  controls = Run("state")["controls"];
  EXPECT_EQ(controls["UI_BattlePanel.taskTxt"]["active"], false);
  // A control that is gone drops out of the report.
  engine.Destroy(taskTxt->GetNode());
  // A frame runs between the Destroy call and the next report; taskTxt must not be used from here
  // on.
  engine.RunFrame(1.0 / 60);
  EXPECT_FALSE(Run("state")["controls"].contains("UI_BattlePanel.taskTxt"));
}

}  // namespace
}  // namespace td
