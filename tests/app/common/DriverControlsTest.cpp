#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/Driver.h"
#include "platform/ControlRegistry.h"
#include "platform/Engine.h"
#include "platform/Node.h"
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

class DriverControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = engine.Root()->AddChild("Canvas");
    canvas->AddComponent<Canvas>();

    start = Add<Button>("UI_LobbyPanel.startBtn", {0, 0}, {300, 120});
    start->GetNode()->AddComponent<Image>()->sprite = "btn_Default";
    start->onClick.AddListener([this] { heard.push_back("start"); });
    Node* label = Child(start->GetNode(), "label");
    label->AddComponent<Text>()->text = "START";

    inputMin = Add<InputField>("UI_LobbyPanel.inputMin", {-200, -400}, {300, 100});
    inputMin->contentType = ContentType::IntegerNumber;
    inputMin->SetTextWithoutNotify("1");
    inputMin->onSubmit.AddListener([this](const std::string& t) { heard.push_back("submit " + t); });

    music = Add<Toggle>("UI_SettingsPanel.bgmToggle", {0, 400}, {100, 100});
    music->onValueChanged.AddListener([this](bool v) { heard.push_back(v ? "music on" : "music off"); });

    hp = Add<Slider>("UI_BattlePanel.plHpSlider", {0, 800}, {800, 40});
    hp->SetValue(0.75f);
    taskTxt = Add<Text>("UI_BattlePanel.taskTxt", {0, 600}, {900, 150});
    taskTxt->text = "3 x ? = 12";
    engine.StartScene();
  }

  Node* Child(Node* parent, const std::string& name) {
    Node* n = parent->AddChild(name);
    n->AddComponent<RectTransform>()->StretchToParent();
    return n;
  }
  template <class T>
  T* Add(const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = canvas->AddChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    T* control = n->AddComponent<T>();
    engine.Controls().Register(name, control);
    return control;
  }
  json Run(const std::string& line) {
    json reply = json::parse(driver.Handle(line), nullptr, false);
    EXPECT_FALSE(reply.is_discarded()) << line;
    return reply;
  }
  static std::string Error(const json& reply) { return reply.value("error", std::string("<none>")); }

  Engine engine;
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
  EXPECT_EQ(Error(Run("click UI_BattlePanel.taskTxt")), "not a button: UI_BattlePanel.taskTxt");
  EXPECT_EQ(Error(Run("click UI_SettingsPanel.bgmToggle")), "not a button: UI_SettingsPanel.bgmToggle");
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
  json reply = Run("submit UI_LobbyPanel.inputMin -1x5");
  // Typed after the "1" it showed, where a minus sign may not go.
  EXPECT_EQ(reply, (json{{"ok", true}, {"text", "115"}}));
  inputMin->onSubmit.AddListener([this](const std::string&) { inputMin->SetText("20"); });
  reply = Run("submit UI_LobbyPanel.inputMin abc");
  EXPECT_EQ(reply["text"], "20");
  EXPECT_EQ(heard, (std::vector<std::string>{"submit 115", "submit 115"}));
  EXPECT_FALSE(inputMin->IsFocused());
}

TEST_F(DriverControlsTest, SubmitRefusesWhatIsNotAnEditableField) {
  EXPECT_EQ(Error(Run("submit UI_LobbyPanel.startBtn 5")), "not an input field: UI_LobbyPanel.startBtn");
  EXPECT_EQ(Error(Run("submit nope 5")), "no such control: nope");
  inputMin->interactable = false;
  EXPECT_EQ(Error(Run("submit UI_LobbyPanel.inputMin 5")), "not pressable: UI_LobbyPanel.inputMin");
  inputMin->GetNode()->SetActive(false);
  EXPECT_EQ(Error(Run("submit UI_LobbyPanel.inputMin 5")), "hidden: UI_LobbyPanel.inputMin");
  EXPECT_EQ(inputMin->GetText(), "1");
  EXPECT_TRUE(heard.empty());
}

TEST_F(DriverControlsTest, ToggleSetsTheValueAndListenersHearOnlyChanges) {
  EXPECT_EQ(Run("toggle UI_SettingsPanel.bgmToggle on"), (json{{"ok", true}, {"isOn", true}}));
  EXPECT_EQ(Run("toggle UI_SettingsPanel.bgmToggle on"), (json{{"ok", true}, {"isOn", true}}));
  EXPECT_EQ(Run("toggle UI_SettingsPanel.bgmToggle off"), (json{{"ok", true}, {"isOn", false}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"music on", "music off"}));
}

TEST_F(DriverControlsTest, ToggleSaysWhyItCannotSetTheToggle) {
  EXPECT_EQ(Error(Run("toggle UI_LobbyPanel.startBtn on")), "not a toggle: UI_LobbyPanel.startBtn");
  EXPECT_EQ(Error(Run("toggle ghost off")), "no such control: ghost");
  music->interactable = false;
  EXPECT_EQ(Error(Run("toggle UI_SettingsPanel.bgmToggle on")), "not pressable: UI_SettingsPanel.bgmToggle");
  music->interactable = true;
  music->GetNode()->SetActive(false);
  EXPECT_EQ(Error(Run("toggle UI_SettingsPanel.bgmToggle on")), "hidden: UI_SettingsPanel.bgmToggle");
  EXPECT_FALSE(music->IsOn());
}

TEST_F(DriverControlsTest, ClickingAButtonLeavesAFieldBeingEdited) {
  std::vector<std::string> ended;
  inputMin->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  ASSERT_TRUE(inputMin->Focus());
  inputMin->TypeChar('7');
  Run("click UI_LobbyPanel.startBtn");
  EXPECT_FALSE(inputMin->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"17"}));
}

TEST_F(DriverControlsTest, StateDescribesEachControlAsItApplies) {
  start->interactable = false;
  json controls = Run("state")["controls"];
  EXPECT_EQ(controls["UI_LobbyPanel.startBtn"],
            (json{{"active", true}, {"interactable", false}, {"text", "START"}, {"sprite", "btn_Default"},
                  {"rect", {390, 900, 300, 120}}}));
  EXPECT_EQ(controls["UI_LobbyPanel.inputMin"]["text"], "1");
  EXPECT_EQ(controls["UI_LobbyPanel.inputMin"]["rect"], (json{190, 1310, 300, 100}));
  EXPECT_EQ(controls["UI_SettingsPanel.bgmToggle"]["isOn"], false);
  EXPECT_EQ(controls["UI_BattlePanel.plHpSlider"]["value"], 0.75);
  EXPECT_EQ(controls["UI_BattlePanel.taskTxt"], (json{{"active", true}, {"text", "3 x ? = 12"}, {"rect", {90, 285, 900, 150}}}));

  canvas->SetActive(false);
  controls = Run("state")["controls"];
  EXPECT_EQ(controls["UI_BattlePanel.taskTxt"]["active"], false);
  // A control that is gone drops out of the report.
  engine.Destroy(taskTxt->GetNode());
  engine.RunFrame(1.0 / 60);
  EXPECT_FALSE(Run("state")["controls"].contains("UI_BattlePanel.taskTxt"));
}

}  // namespace
}  // namespace td
