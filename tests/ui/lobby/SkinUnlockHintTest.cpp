// How many wins a locked skin is away, counted as skins unlock: in the collection's order, each
// win adding its share to the first one still locked, without carrying progress past 100.
#include "ui/lobby/SkinUnlockHint.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/Data.h"

namespace td {
namespace {

Data WithSkins(std::vector<SkinSave> skins) {
  Data d;
  d.SetSkinSaves(std::move(skins));
  return d;
}

TEST(SkinUnlockHint, CountsTheWinsOfEverySkinBeforeItInTheOrder) {
  const Data d = WithSkins({{SkinType::Sniper, true, 100},
                            {SkinType::Knight, false, 95},
                            {SkinType::Bandit, false, 0},
                            {SkinType::Samurai, false, 130}});
  struct Case {
    int pct;
    SkinType skin;
    std::optional<int> wins;
  };
  const Case cases[] = {
      {10, SkinType::Sniper, std::nullopt},  // owned
      {10, SkinType::Knight, 1},             // 95 + 10 passes 100
      {10, SkinType::Bandit, 11},             // the overflow of the one before is lost
      {10, SkinType::Samurai, 12},           // past 100 but not owned: the next win owns it
      {30, SkinType::Bandit, 5},              // 100 / 30 rounds up to 4
      {150, SkinType::Bandit, 2},             // every win a skin
      {0, SkinType::Knight, std::nullopt},   // no win brings a skin
      {10, SkinType::Viking, std::nullopt},  // not in the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.skin)) + " at " + std::to_string(c.pct));
    EXPECT_EQ(SkinUnlockHint::WinsToUnlock(d, c.pct, c.skin), c.wins);
  }
}

TEST(SkinUnlockHint, SaysOneWinAndManyWinsApart) {
  EXPECT_EQ(SkinUnlockHint::Hint(1), "1 MORE WIN");
  EXPECT_EQ(SkinUnlockHint::Hint(12), "12 MORE WINS");
  EXPECT_EQ(SkinUnlockHint::Hint(std::nullopt), "WIN BATTLES");
}

}  // namespace
}  // namespace td
