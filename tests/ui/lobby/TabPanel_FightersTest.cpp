/*
 * Checks the skin collection tab: what the skin buttons show, and which skins are sent to the
 * player's fighter when a button is pressed or the collection closes. The fixture owns one extra
 * skin, opens the tab and empties the recorded list, so a test starts with nothing sent. Closing
 * sends the chosen skin, which is how the preview of a locked one is taken off again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyTestScene.h"
#include "platform/ui/Image.h"
#include "ui/lobby/TabPanel_Fighters.h"

namespace td {
namespace {

using testing::LobbyTest;

class CollectionTest : public LobbyTest {
 protected:
  // Ownership is granted before the tab opens because the buttons take their state at opening. The
  // tests therefore start with Sniper chosen, Sniper and Knight owned, and the other skins locked.
  CollectionTest() {
    Own(SkinType::Knight);
    Open();
  }
  // Changes the save alone and tells no panel; a type missing from the save is passed over without
  // a failure.
  void Own(SkinType t) {
    for (SkinSave& s : data().SkinSaves())
      if (s.SkinType == t) s.IsOwned = true;
  }
  void Open() {
    ASSERT_TRUE(Btn("TabBtn[Fighters].btn")->Press());
    scene.Frames(1);
    // Drops whatever was sent while opening, so the expectations list only what follows.
    skins->skins.clear();
  }
  bool Press(SkinType t) { return Btn("SkinBtn[" + std::string(EnumName(t)) + "].btn")->Press(); }
  std::string Name() { return TextOf("TabPanel_Fighters.skinNameTxt"); }
  bool LockShown() { return Active("TabPanel_Fighters.lockObj"); }
  using Skins = std::vector<std::string>;
};

TEST_F(CollectionTest, OpeningShowsEverySkinAsOwnedOrLocked) {
  EXPECT_EQ(Name(), "Sniper");
  EXPECT_FALSE(LockShown());
  for (const SkinData& skin : so().SkinSprites()) {
    const std::string key = "SkinBtn[" + std::string(EnumName(skin.SkinType)) + "]";
    SCOPED_TRACE(key);
    const bool owned = skin.SkinType == SkinType::Sniper || skin.SkinType == SkinType::Knight;
    EXPECT_EQ(TextOf(key + ".statusTxt"), owned ? "OWNED" : "");
    EXPECT_EQ(Active(key + ".lockObj"), !owned);
    EXPECT_EQ(scene.Control<Image>(key + ".skinImg")->sprite, owned ? skin.Sprite_owned : skin.Sprite_locked);
    EXPECT_TRUE(Pressable(key + ".btn")) << "locked skins can be previewed";
  }
}

TEST_F(CollectionTest, AnOwnedSkinIsChosen) {
  ASSERT_TRUE(Press(SkinType::Knight));
  EXPECT_EQ(data().CurrSkinType(), SkinType::Knight);
  EXPECT_EQ(Name(), "Knight");
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(skins->skins, (Skins{"player Knight"}));
  // Pressing it again sends it again; closing sends the chosen one, which it already wears.
  ASSERT_TRUE(Press(SkinType::Knight));
  ASSERT_TRUE(Btn("TabPanel_Fighters.closeBtn")->Press());
  EXPECT_EQ(skins->skins, (Skins{"player Knight", "player Knight", "player Knight"}));
}

TEST_F(CollectionTest, ALockedSkinIsPreviewedAsItsSilhouetteUntilTheCollectionCloses) {
  ASSERT_TRUE(Press(SkinType::Samurai));
  EXPECT_EQ(data().CurrSkinType(), SkinType::Sniper);
  EXPECT_EQ(Name(), "Samurai");
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(skins->skins, (Skins{"player Samurai_obsc"}));
  // The renamed skin shows its own name, and its buttons do not change on a press.
  ASSERT_TRUE(Press(SkinType::Supergirl));
  EXPECT_EQ(Name(), "Heroine");
  EXPECT_EQ(TextOf("SkinBtn[Supergirl].statusTxt"), "");

  ASSERT_TRUE(Btn("TabPanel_Fighters.closeBtn")->Press());
  // No Sniper comes between the two previews: one replaces the other directly, and the chosen skin
  // returns only on closing.
  EXPECT_EQ(skins->skins, (Skins{"player Samurai_obsc", "player Supergirl_obsc", "player Sniper"}));
}

TEST_F(CollectionTest, OpeningAnotherTabAlsoTakesThePreviewOff) {
  data().UnlockTab(TabType::Modes);
  EnterLobby();  // closes the collection: it was visible, so the chosen skin goes back on
  EXPECT_EQ(skins->skins, (Skins{"player Sniper"}));
  Open();
  ASSERT_TRUE(Press(SkinType::Viking));
  ASSERT_TRUE(Btn("TabBtn[Modes].btn")->Press());
  EXPECT_EQ(skins->skins, (Skins{"player Viking_obsc", "player Sniper"}));
}

TEST_F(CollectionTest, AHiddenCollectionLeavesTheFighterAlone) {
  ASSERT_TRUE(Btn("TabPanel_Fighters.closeBtn")->Press());
  skins->skins.clear();
  data().UnlockTab(TabType::Store);
  EnterLobby();
  ASSERT_TRUE(Btn("TabBtn[Store].btn")->Press());
  // The first press opens the store and the second closes it, so both tab changes happen with the
  // collection already hidden.
  ASSERT_TRUE(Btn("TabBtn[Store].btn")->Press());
  EXPECT_TRUE(skins->skins.empty());
}

TEST_F(CollectionTest, OwnershipWonMeanwhileShowsTheNextTimeItOpens) {
  ASSERT_TRUE(Btn("TabPanel_Fighters.closeBtn")->Press());
  Own(SkinType::Mage);
  Open();
  EXPECT_EQ(TextOf("SkinBtn[Mage].statusTxt"), "OWNED");
  EXPECT_FALSE(Active("SkinBtn[Mage].lockObj"));
}

}  // namespace
}  // namespace td
