/*
 * Pins the numbers by which a player advances: rank, opponent strength, booster levels, skins and
 * the offline reward. A DataWorld supplies the tuning data, which a test may edit as JSON first;
 * Loaded then returns the DataSO, and the tests set saved values through Data() before they call
 * the rule in question. Time and chance come from the world's engine, so a test can move the clock
 * or seed the generator itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "data/DataTestSupport.h"
#include "platform/core/Log.h"

namespace td {
namespace {

using nlohmann::ordered_json;

// Returns a reference into j, so assigning through it edits the tuning data. When no entry
// matches, the first one is returned, so type must be spelled as in the list.
ordered_json& BoosterEntry(ordered_json& j, const char* type) {
  for (auto& b : j["boosters"])
    if (b["BoosterType"] == type) return b;
  return j["boosters"][0];
}

TEST(Progression, RankNeedsSixtyFourMorePerRankAndRisesAtMostOnceABattle) {
  // Leaving a rank takes 53 + 64 * rank points, and what is over is carried on. With "WW" at 200 a
  // win: 200 - 53 = 147 at rank 1, then 147 + 200 - 117 = 230 at rank 2.
  const struct {
    int perWin, perLose, rank, exp;
    const char* outcomes;
    int endRank, endExp;
  } cases[] = {
      {60, 10, 0, 0, "W", 1, 7},
      {200, 10, 0, 0, "W", 1, 147},      // already past the 117 the next rank needs
      {200, 10, 0, 0, "WW", 2, 230},     // which comes with the next battle
      {60, 10, 0, 0, "LLLLL", 0, 50},
      {60, 10, 0, 0, "LLLLLL", 1, 7},
      {0, 0, 3, 0, "WL", 3, 0},
      {60, 10, 2, 180, "L", 3, 9},       // rank 2 needs 181
      {10, 10, INT_MAX, INT_MAX, "W", INT_MAX, 0},  // the ends of int hold, nothing wraps
  };
  for (const auto& c : cases) {
    testing::DataWorld w([&](ordered_json& j) {
      j["rankExpPerWin"] = c.perWin;
      j["rankExpPerLose"] = c.perLose;
    });
    DataSO& so = w.Loaded();
    so.Data().SetRank(c.rank);
    so.Data().SetRankExp(c.exp);
    for (const char* o = c.outcomes; *o; ++o) so.AddRankExp(*o == 'W');
    EXPECT_EQ(so.Data().Rank(), c.endRank) << c.outcomes << " from rank " << c.rank;
    EXPECT_EQ(so.Data().RankExp(), c.endExp) << c.outcomes << " from rank " << c.rank;
  }
}

TEST(Progression, NextRankNeeds) {
  testing::DataWorld w;
  DataSO& so = w.Loaded();
  const int needs[][2] = {{0, 53}, {1, 117}, {2, 181}, {10, 693}};
  for (const auto& n : needs) {
    so.Data().SetRank(n[0]);
    EXPECT_EQ(so.GetNextRankExp(), n[1]) << n[0];
  }
}

TEST(Progression, OpponentRankFollowsTheDifficultyButNeverGoesBelowZero) {
  // From VeryEasy to VeryHard the steps are -2, -1, 0, 1, 2 and 3 ranks, held between 0 and
  // INT_MAX: rank 1 less 2 gives 0.
  const struct {
    int rank;
    DifficultyType difficulty;
    int enRank;
  } cases[] = {
      {1, DifficultyType::VeryEasy, 0}, {0, DifficultyType::Easy, 0},   {3, DifficultyType::VeryEasy, 1},
      {5, DifficultyType::Easy, 4},     {5, DifficultyType::Normal, 5}, {5, DifficultyType::Middle, 6},
      {5, DifficultyType::Hard, 7},     {1, DifficultyType::VeryHard, 4}, {INT_MAX, DifficultyType::VeryHard, INT_MAX},
  };
  for (const auto& c : cases) {
    testing::DataWorld w;
    DataSO& so = w.Loaded();
    so.Data().SetRank(c.rank);
    so.Data().SetDifficultyType(c.difficulty);
    EXPECT_EQ(so.GetEnRank(), c.enRank) << c.rank << " " << EnumName(c.difficulty);
  }
}

TEST(Progression, OpponentStrengthIsDrawnFromThePlayersBoosters) {
  testing::DataWorld w([](ordered_json& j) {
    BoosterEntry(j, "Damage")["Value"][0] = 10;
    BoosterEntry(j, "Health")["Value"][0] = 100;
  });
  DataSO& so = w.Loaded();
  // Seeding after loading keeps any draws made while loading out of the sequence. replay has the
  // same seed, so it must draw as the game does: health first, then damage, one number each.
  w.engine.Rng().Seed(5);
  Random replay(5);
  std::set<int> hp, dmg;
  for (int i = 0; i < 600; ++i) {
    so.SetEnMaxHp();
    so.SetEnDmg();
    const int n = replay.Range(0, 6), m = replay.Range(0, 6);
    // Opponent health is the player's damage of 10 times 13 to 18. Opponent damage is the player's
    // health of 100 divided by 13 to 18 with the fraction dropped, so 100 / 18 = 5 and 100 / 13 =
    // 7.
    ASSERT_EQ(so.EnMaxHp(), 10 * (13 + n));
    ASSERT_EQ(so.EnDmg(), 100 / (18 - m));
    hp.insert(so.EnMaxHp());
    dmg.insert(so.EnDmg());
  }
  EXPECT_EQ(hp, (std::set<int>{130, 140, 150, 160, 170, 180}));
  EXPECT_EQ(dmg, (std::set<int>{5, 6, 7}));
}

TEST(Progression, BoostersReadTheirTableAtTheSavedLevel) {
  testing::DataWorld w;
  DataSO& so = w.Loaded();
  const int top = so.BoostersMaxLvl() - 1;
  for (const BoosterData& b : so.Boosters()) {
    for (BoosterSave& s : so.Data().BoosterSaves()) {
      if (s.BoosterType != b.BoosterType) continue;
      for (int level = 0; level <= top; ++level) {
        // s refers to the live save entry, so the level set here is what the lookups below read.
        // At the top there is no next level to pay for, and the cost is 0.
        s.Level = level;
        EXPECT_EQ(so.GetBoosterLevel(b.BoosterType), level);
        EXPECT_EQ(so.GetBoosterValue(b.BoosterType), b.Value[static_cast<size_t>(level)]);
        EXPECT_EQ(so.IsBoosterMaxed(b.BoosterType), level == top);
        EXPECT_EQ(so.GetBoosterUpgradeCost(b.BoosterType), level == top ? 0 : b.UpgradeCost[static_cast<size_t>(level)]);
      }
      s.Level = 0;
    }
  }
}

TEST(Progression, SkinsUnlockInListOrderAndProgressIsNotCapped) {
  testing::DataWorld w([](ordered_json& j) { j["skinExpPerWin_pct"] = 10; });
  DataSO& so = w.Loaded();
  auto& skins = so.Data().SkinSaves();
  ASSERT_EQ(skins.size(), 10u);
  ASSERT_TRUE(skins[0].IsOwned);
  skins[1].Exp = 95;
  EXPECT_EQ(so.GetSkinToUnlockData(), so.GetSkinData(skins[1].SkinType));
  so.AddSkinExp();
  // 95 + 10 = 105 is enough to unlock the skin, and the surplus stays with it: the next skin
  // starts from 0 and gets just its own 10 on the following win.
  EXPECT_EQ(skins[1], (SkinSave{skins[1].SkinType, true, 105}));
  EXPECT_EQ(so.GetSkinToUnlockData(), so.GetSkinData(skins[2].SkinType));
  so.AddSkinExp();
  EXPECT_EQ(skins[2].Exp, 10);
  EXPECT_FALSE(skins[2].IsOwned);
  EXPECT_EQ(skins[3].Exp, 0);
  // A skin owned out of order is passed over.
  skins[2].IsOwned = true;
  so.AddSkinExp();
  EXPECT_EQ(skins[2].Exp, 10);
  EXPECT_EQ(skins[3].Exp, 10);
  // Owning a skin does not choose it.
  EXPECT_EQ(so.Data().CurrSkinType(), SkinType::Sniper);

  // With nothing left to unlock, a win changes no skin and the lookup gives null, which callers
  // have to expect.
  for (SkinSave& s : skins) s.IsOwned = true;
  const std::vector<SkinSave> before = skins;
  so.AddSkinExp();
  EXPECT_EQ(skins, before);
  EXPECT_EQ(so.GetSkinToUnlockData(), nullptr);
}

TEST(Progression, LookupsByKey) {
  testing::DataWorld w;
  DataSO& so = w.Loaded();
  for (int s = 0; s < 10; ++s) {
    const SkinData* skin = so.GetSkinData(static_cast<SkinType>(s));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->SkinType, static_cast<SkinType>(s));
  }
  EXPECT_EQ(so.GetSkinData(SkinType::Knight_obsc), nullptr);
  EXPECT_EQ(so.GetFlagSprite(FlagType::Norway), "flags/Norway");
  EXPECT_EQ(so.GetFlagSprite(static_cast<FlagType>(42)), "");
}

TEST(Progression, OfflineRewardCountsWholeHoursUpToThePriceOfTheNextLevel) {
  // Hours are cut toward zero, multiplied by the hourly value, then limited: 2 h 59 min gives 2 *
  // 50 = 100, and -3.5 h gives -3 * 50 = -150. The price caps gains only; a loss is bounded by
  // INT_MIN. Without these limits the products for millennia would overflow an int.
  const struct {
    const char* what;
    int perHour, nextPrice;
    double hours;
    int reward;
  } cases[] = {
      {"2 h 59 min", 50, 1000, 2 + 59.0 / 60, 100},
      {"59 min", 50, 1000, 59.0 / 60, 0},
      {"exactly 3 h", 50, 1000, 3, 150},
      {"capped by the price", 50, 80, 2 + 59.0 / 60, 80},
      {"clock set back", 50, 1000, -3.5, -150},
      {"clock set back an instant", 50, 1000, -0.01, 0},
      {"years away", 50, 1000, 24.0 * 365 * 30, 1000},
      {"millennia away", 2000000000, 2000000000, 24.0 * 365 * 7000, 2000000000},
      {"millennia back", 2000000000, 2000000000, -24.0 * 365 * 1500, INT_MIN},
  };
  for (const auto& c : cases) {
    testing::DataWorld w([&](ordered_json& j) {
      BoosterEntry(j, "Coins")["Value"][0] = c.perHour;
      BoosterEntry(j, "Coins")["UpgradeCost"][0] = c.nextPrice;
    });
    DataSO& so = w.Loaded();
    EXPECT_EQ(so.Data().RewardTime(), JsonDateTime::FromDateTime(testing::kTestNow));
    w.engine.Wall().Advance(c.hours);
    EXPECT_EQ(so.GetOfflineReward(), c.reward) << c.what;
  }
}

TEST(Progression, AFirstStartPastTheYear9999SavesARewardTimeTheNextStartTakesAsItIs) {
  testing::DataWorld w;
  // Puts the clock past the last date a reward time can hold, so the first load has to store
  // kMaxValue instead.
  w.engine.Wall().Advance(24.0 * 365.25 * 8000);
  DataSO& so = w.Loaded();
  EXPECT_EQ(so.Data().RewardTime().value, JsonDateTime::kMaxValue);
  so.SaveData();
  int reports = 0;
  // Subscribed after the first load and save, so the count covers the second load alone; a reward
  // time that needed repair would show up here.
  w.engine.Log().Subscribe([&](const std::string&, const std::string&, LogType) { ++reports; });
  so.LoadData();
  EXPECT_EQ(reports, 0);
  w.engine.Wall().Advance(5);
  EXPECT_EQ(so.GetOfflineReward(), 0) << "no hour past the last date counts";
}

TEST(Progression, OfflineRewardStopsAtTheTopLevel) {
  testing::DataWorld w;
  DataSO& so = w.Loaded();
  for (BoosterSave& s : so.Data().BoosterSaves())
    if (s.BoosterType == BoosterType::Coins) s.Level = so.BoostersMaxLvl() - 1;
  // 48 hours would earn something at a lower level, but at the top the next price is 0, and so is
  // the cap.
  w.engine.Wall().Advance(48);
  EXPECT_EQ(so.GetOfflineReward(), 0);
}

}  // namespace
}  // namespace td
