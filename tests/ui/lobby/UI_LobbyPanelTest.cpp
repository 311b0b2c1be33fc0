/*
 * Checks the lobby panel through its controls: the two range fields, the currency and rank labels,
 * the frame rate readout and the row of tabs. Most tests change the stored data, arrive in the
 * lobby so that the panel takes it over, then submit or press and compare the stored values with
 * what is shown. The range tests hold the bounds to one set of limits, first by chosen cases and
 * then by random text. The tab tests expect exactly one panel's content to be visible at a time,
 * the lobby's own counting as one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyTestScene.h"
#include "platform/core/Random.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/ITabPanel.h"
#include "ui/lobby/TabBtn.h"

namespace td {
namespace {

using testing::LobbyTest;

const std::string kMin = "UI_LobbyPanel.inputMin";
const std::string kMax = "UI_LobbyPanel.inputMax";

class RangeTest : public LobbyTest {
 protected:
  // The text in the field and Enter, whatever bytes it holds (the window would refuse most).
  void Submit(const std::string& field, const std::string& text) {
    // The text goes in without notifying and the submit event is raised by hand, so neither focus
    // nor the typing filter stands between the test and the parser.
    InputField* f = Field(field);
    f->SetTextWithoutNotify(text);
    f->onSubmit.Invoke(text);
  }
  // Arrival copies the stored bounds into the fields, so it has to come after both setters;
  // otherwise the fields could still show an earlier step's values.
  void Bounds(int min, int max) {
    data().SetMin(min);
    data().SetMax(max);
    EnterLobby();
  }
  std::string Shown(const std::string& field) { return Field(field)->GetText(); }
};

TEST_F(RangeTest, TheFieldsShowTheStoredBoundsOnArrival) {
  Bounds(12, 40);
  EXPECT_EQ(Shown(kMin), "12");
  EXPECT_EQ(Shown(kMax), "40");
}

// The wanted bounds are compared with both the stored values and the two fields, since submitting
// one field can also change the other bound.
struct RangeCase {
  const char* name;
  int min, max;     // before
  bool isMin;       // which field is submitted
  const char* text;
  int wantMin, wantMax;
};

class RangeRuleTest : public RangeTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeRuleTest, KeepsTheBoundsApartAndInRange) {
  const RangeCase& c = GetParam();
  Bounds(c.min, c.max);
  Submit(c.isMin ? kMin : kMax, c.text);
  EXPECT_EQ(data().Min(), c.wantMin);
  EXPECT_EQ(data().Max(), c.wantMax);
  EXPECT_EQ(Shown(kMin), std::to_string(c.wantMin));
  EXPECT_EQ(Shown(kMax), std::to_string(c.wantMax));
}

// The limits are 1 to 100, a span of at least 5 and a maximum of at least 10. Submitting 30 as the
// minimum of 20 to 32 leaves a span of 2, so the minimum drops to 32 - 5 = 27. With 4 in 1 to 6 it
// drops to 6 - 5 = 1, and the maximum is then raised from 6 to 10. A minimum of 50 over a maximum
// of 20 is swapped to 20 and 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeRuleTest,
    ::testing::Values(RangeCase{"ZeroBecomesOne", 30, 60, true, "0", 1, 60},
                      RangeCase{"NegativeBecomesOne", 30, 60, true, "-7", 1, 60},
                      RangeCase{"TooBigBecomesHundred", 1, 10, false, "250", 1, 100},
                      RangeCase{"MinAboveMaxSwaps", 1, 20, true, "50", 20, 50},
                      RangeCase{"SpanZeroAtTheBottomRaisesTheMax", 1, 10, false, "1", 1, 10},
                      RangeCase{"NarrowSpanLowersTheMin", 20, 32, true, "30", 27, 32},
                      RangeCase{"LoweringBelowOneRaisesTheMaxThenToTen", 1, 10, true, "2", 2, 10},
                      RangeCase{"BothHundredLowersTheMin", 1, 100, true, "100", 95, 100},
                      RangeCase{"WideningOntoOneExactlyMovesTheMinThere", 1, 6, true, "4", 1, 10},
                      RangeCase{"MaxBelowTenIsRaised", 1, 40, false, "8", 1, 10},
                      RangeCase{"BlanksAndASignAreAccepted", 1, 50, true, " \t+12 \n", 12, 50},
                      RangeCase{"LeadingZeros", 1, 50, false, "0042", 1, 42},
                      RangeCase{"LowestIntegerIsOne", 30, 60, true, "-2147483648", 1, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Min 1 and max 1 through both fields: the first widening can only raise the maximum.
TEST_F(RangeTest, MinOneAndMaxOneEndAtOneAndTen) {
  Bounds(1, 40);
  Submit(kMax, "1");
  EXPECT_EQ(data().Min(), 1);
  EXPECT_EQ(data().Max(), 10);
  EXPECT_EQ(Shown(kMax), "10");
}

TEST_F(RangeTest, TextThatIsNotANumberClearsOnlyTheEditedField) {
  // 2147483648 and -2147483649 lie one step outside a 32-bit int and are refused, whereas
  // -2147483648 still parses and is raised to 1 in the cases above.
  for (const char* text : {"", "abc", "12a", "1 2", "+", "-", "+-3", "2147483648", "-2147483649", "99999999999999999999",
                           "\xD9\xA3", "1.5", "0x10", "\xFF\xFE"}) {
    for (bool isMin : {true, false}) {
      SCOPED_TRACE(std::string(isMin ? "min: \"" : "max: \"") + text + "\"");
      // Set again for each text, because a refused submit leaves the edited field empty.
      Bounds(7, 33);
      Submit(isMin ? kMin : kMax, text);
      EXPECT_EQ(data().Min(), 7);
      EXPECT_EQ(data().Max(), 33);
      EXPECT_EQ(Shown(isMin ? kMin : kMax), "");
      EXPECT_EQ(Shown(isMin ? kMax : kMin), isMin ? "33" : "7");
    }
  }
}

// Any bytes of any length: nothing breaks, and a bound the tasks could not use never appears.
TEST_F(RangeTest, RandomSubmissionsAlwaysLeaveUsableBounds) {
  // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
  Random rng(20240611);
  const std::string pieces[] = {"-", "+", " ", "\t", "0", "00", "5", "9", "42", "100", "101", "2147483647", "x", "\xC3"};
  for (int round = 0; round < 10000; ++round) {
    std::string text;
    // The upper end of Range is exclusive, as the index into pieces below relies on, so the length
    // runs from 0 to 11.
    const int length = rng.Range(0, 12);
    for (int i = 0; i < length; ++i) {
      // One piece in three is a random byte, zero included; the rest come from the list, which
      // makes signs, blanks and near-limit numbers frequent enough to matter.
      if (rng.Range(0, 3) == 0)
        text += static_cast<char>(rng.Range(0, 256));
      else
        text += pieces[rng.Range(0, static_cast<int>(std::size(pieces)))];
    }
    const bool isMin = rng.Range(0, 2) == 0;
    const std::string other = Shown(isMin ? kMax : kMin);
    // Taken before the submit, to prove that a refused text changes nothing. Bounds carry over
    // from round to round, so the rules are also tried from states that earlier submissions
    // produced.
    const int min = data().Min(), max = data().Max();
    Submit(isMin ? kMin : kMax, text);

    ASSERT_GE(data().Min(), 1) << "after \"" << text << "\"";
    ASSERT_GE(data().Max(), data().Min() + 5) << "after \"" << text << "\"";
    ASSERT_GE(data().Max(), 10) << "after \"" << text << "\"";
    ASSERT_LE(data().Max(), 100) << "after \"" << text << "\"";
    const std::string edited = Shown(isMin ? kMin : kMax);
    // An empty field is the sign of a refused text; an accepted one is always rewritten as the
    // resulting number.
    if (edited.empty()) {
      ASSERT_EQ(data().Min(), min) << "after \"" << text << "\"";
      ASSERT_EQ(data().Max(), max) << "after \"" << text << "\"";
      ASSERT_EQ(Shown(isMin ? kMax : kMin), other);
      // The next round starts from fields that show the bounds again.
      EnterLobby();
    } else {
      ASSERT_EQ(Shown(kMin), std::to_string(data().Min())) << "after \"" << text << "\"";
      ASSERT_EQ(Shown(kMax), std::to_string(data().Max())) << "after \"" << text << "\"";
    }
  }
}

// Typed as a player types: only a submit applies, and leaving the field puts its bound back.
TEST_F(RangeTest, TypingAppliesOnEnterOnly) {
  Bounds(1, 50);
  InputField* f = Field(kMin);
  ASSERT_TRUE(f->Focus());
  // The field holds \"1\", so one backspace empties it before the new digits go in.
  f->Backspace();
  EXPECT_EQ(f->TypeText("3a0"), 2u) << "letters are not typed";
  EXPECT_EQ(data().Min(), 1);
  f->SubmitKey();
  EXPECT_EQ(data().Min(), 30);
  EXPECT_EQ(Shown(kMin), "30");

  ASSERT_TRUE(f->Focus());
  // Typed but never submitted: leaving must discard the 5 and show the stored 30 again.
  f->TypeText("5");
  f->Leave();
  EXPECT_EQ(data().Min(), 30);
  EXPECT_EQ(Shown(kMin), "30");
}

TEST_F(LobbyTest, ArrivalShowsCurrenciesAndRank) {
  data().AddCoins(15750);
  data().AddGems(999);
  data().SetRank(1);
  data().SetRankExp(7);
  EnterLobby();
  // The thousands are cut off, not rounded: 15750 is 15.75K and shows as 15.7K. The rank label is
  // one above the stored rank, so 1 shows as 2.
  EXPECT_EQ(TextOf("UI_LobbyPanel.coinsTxt"), "15.7K");
  EXPECT_EQ(TextOf("UI_LobbyPanel.gemsTxt"), "999");
  EXPECT_EQ(TextOf("UI_LobbyPanel.rankTxt"), "2");
  EXPECT_EQ(TextOf("UI_LobbyPanel.rankExpTxt"), "7/117");
  EXPECT_FLOAT_EQ(scene.Control<Slider>("UI_LobbyPanel.rankExpSlider")->Value(), 7.0f / 117.0f);
  // Coins change the label at once, even with the lobby hidden.
  lobby()->Hide();
  data().AddCoins(-15000);
  EXPECT_EQ(TextOf("UI_LobbyPanel.coinsTxt"), "750");
}

TEST_F(LobbyTest, TheFrameRateReadoutComesEverySecondAndStopsWhilePaused) {
  auto* fps = scene.Control<Text>("UI_LobbyPanel.fpsTxt");
  fps->text = "";
  // 1.05 s is 63 frames, three past the full second, so the readout is due even if the timer falls
  // slightly short at frame 60.
  scene.Seconds(1.05);
  EXPECT_EQ(fps->text, "fps: 60");
  fps->text = "";
  scene.engine.Clock().timeScale = 0;
  // The 180 frames still run, but at time scale 0 they add no game time, so the emptied label must
  // stay empty.
  scene.Seconds(3);
  EXPECT_EQ(fps->text, "") << "the readout waits in game time";
  scene.engine.Clock().timeScale = 1;
  scene.Seconds(1.05);
  EXPECT_EQ(fps->text, "fps: 60");
}

class TabsTest : public LobbyTest {
 protected:
  // The arrival after unlocking lets the tab buttons take up the new state; it also closes any
  // open tab.
  void Unlock(TabType t) {
    data().UnlockTab(t);
    EnterLobby();
  }
  TabBtn* Tab(TabType t) {
    for (TabBtn* b : scene.canvas->GetComponentsInChildren<TabBtn>())
      if (b->TabType() == t) return b;
    ADD_FAILURE() << "no tab button for " << EnumName(t);
    return nullptr;
  }
  // Judges a panel by its Container child, not by its own node, and returns the names in the
  // lobby's panel order. A reference whose owner is gone is left out.
  std::vector<std::string> ShownPanels() {
    std::vector<std::string> out;
    for (const auto& ref : lobby()->TabPanels()) {
      auto* owner = ref.owner.Get();
      if (owner && owner->GetNode()->FindChild("Container")->ActiveSelf())
        out.emplace_back(EnumName(ref.Get()->TabType()));
    }
    return out;
  }
  static float Width(TabBtn* b) { return b->GetNode()->GetComponent<LayoutElement>()->minWidth; }
  // Selection lifts the icon by its top offset, so 0 means not selected and kSelectedIconRise
  // means selected.
  static float Rise(TabBtn* b) { return b->iconRt->OffsetMax().y; }
};

TEST_F(TabsTest, ANewGameHasOnlyTheFightersTabOpenAndTheLobbyContentShown) {
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Lobby"}));
  // The five content tabs and the lobby's own content, which takes part in the switching like a
  // tab.
  EXPECT_EQ(lobby()->TabPanels().size(), 6u);
  for (TabType t : {TabType::Store, TabType::Quests, TabType::Weapons, TabType::Modes}) {
    const std::string key = "TabBtn[" + std::string(EnumName(t)) + "]";
    SCOPED_TRACE(key);
    EXPECT_FALSE(Pressable(key + ".btn"));
    EXPECT_TRUE(Active(key + ".lockImgObj"));
    EXPECT_FALSE(Active(key + ".contentImgObj"));
  }
  EXPECT_TRUE(Pressable("TabBtn[Fighters].btn"));
  EXPECT_FALSE(Active("TabBtn[Fighters].lockImgObj"));
  EXPECT_TRUE(Active("TabBtn[Fighters].contentImgObj"));
  // A locked button refuses the press, and the shown panel must stay as it was.
  EXPECT_FALSE(Btn("TabBtn[Store].btn")->Press());
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Lobby"}));
}

TEST_F(TabsTest, ATabOpensAloneAndClosesByItsButtonOrItsCloseButton) {
  Unlock(TabType::Store);
  ASSERT_TRUE(Btn("TabBtn[Store].btn")->Press());
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Store"}));
  EXPECT_EQ(lobby()->SelectedTab(), TabType::Store);
  EXPECT_EQ(Width(Tab(TabType::Store)), TabBtn::kSelectedMinWidth);
  EXPECT_EQ(Rise(Tab(TabType::Store)), TabBtn::kSelectedIconRise);
  EXPECT_EQ(Width(Tab(TabType::Fighters)), 0);
  EXPECT_FALSE(Active("UI_LobbyPanel.startBtn")) << "no battle starts from under a tab";

  // Another tab replaces it.
  scene.Frames(1);
  ASSERT_TRUE(Btn("TabBtn[Fighters].btn")->Press());
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Fighters"}));
  EXPECT_EQ(Width(Tab(TabType::Store)), 0);
  EXPECT_EQ(Rise(Tab(TabType::Store)), 0);

  // Its own button again closes it.
  ASSERT_TRUE(Btn("TabBtn[Fighters].btn")->Press());
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Lobby"}));
  EXPECT_EQ(lobby()->SelectedTab(), TabType::Lobby);
  for (TabBtn* b : scene.canvas->GetComponentsInChildren<TabBtn>()) {
    EXPECT_EQ(Width(b), 0) << EnumName(b->TabType());
    EXPECT_EQ(Rise(b), 0) << EnumName(b->TabType());
  }

  // And so does its close button.
  ASSERT_TRUE(Btn("TabBtn[Store].btn")->Press());
  scene.Frames(1);
  ASSERT_TRUE(Btn("TabPanel_Store.closeBtn")->Press());
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Lobby"}));
  EXPECT_TRUE(Active("UI_LobbyPanel.startBtn"));
}

TEST_F(TabsTest, EveryContentTabHasACloseButtonThatClosesIt) {
  for (TabType t : {TabType::Store, TabType::Quests, TabType::Fighters, TabType::Weapons, TabType::Modes}) {
    const std::string name(EnumName(t));
    SCOPED_TRACE(name);
    Unlock(t);
    // Published directly instead of pressing the tab's button, so this covers the channel itself,
    // with the closing left to each panel's own button.
    UI_LobbyPanel::TabSelectedAction.Publish(t);
    scene.Frames(1);
    ASSERT_EQ(ShownPanels(), (std::vector<std::string>{name}));
    ASSERT_TRUE(Btn("TabPanel_" + name + ".closeBtn")->Press());
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Lobby"}));
  }
}

TEST_F(TabsTest, ArrivingInTheLobbyClosesAnOpenTab) {
  ASSERT_TRUE(Btn("TabBtn[Fighters].btn")->Press());
  EnterLobby();
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Lobby"}));
  EXPECT_EQ(Width(Tab(TabType::Fighters)), 0);
}

// Rises are made on the icon's top edge alone: the bottom stays where the row put it.
TEST_F(TabsTest, SelectionMovesOnlyTheIconsTopEdge) {
  TabBtn* b = Tab(TabType::Fighters);
  const Vec2 min = b->iconRt->OffsetMin();
  const float x = b->iconRt->OffsetMax().x;
  b->SetSelected(true);
  EXPECT_EQ(b->iconRt->OffsetMin(), min);
  // x is compared as well, since OffsetMax is set as a whole vector and a careless write would
  // shift the right edge.
  EXPECT_EQ(b->iconRt->OffsetMax(), (Vec2{x, TabBtn::kSelectedIconRise}));
  b->SetSelected(false);
  EXPECT_EQ(b->iconRt->OffsetMax(), (Vec2{x, 0}));
}

}  // namespace
}  // namespace td
