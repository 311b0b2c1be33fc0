/*
 * Sets up a new player's state and carries out the changes that need more than a plain setter.
 * Currency changes saturate instead of overflowing, then tell the lobby and battle panels to
 * refresh. Tab locks are found by searching the tab list.
 */
#include "data/Data.h"

#include "data/IntMath.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td {

Data::Data(DateTime createdAt)
    : rewardTime(JsonDateTime::FromDateTime(createdAt)),
      tabs{{td::TabType::Store, true, 0},
           {td::TabType::Quests, true, 0},
           {td::TabType::Fighters, false, 0},
           {td::TabType::Weapons, true, 0},
           {td::TabType::Modes, true, 0}} {}

void Data::AddCoins(int value) {
  // Stored before the labels are told, so a listener that reads the balance gets the new one.
  coins = SaturatingAdd(coins, value);
  UI_LobbyPanel::UpdateCoinsUIAction.Publish();
  UI_BattlePanel::UpdateCoinsUIAction.Publish();
}

void Data::AddGems(int value) {
  gems = SaturatingAdd(gems, value);
  UI_LobbyPanel::UpdateGemsUIAction.Publish();
  UI_BattlePanel::UpdateGemsUIAction.Publish();
}

void Data::UnlockTab(TabType tab) {
  for (TabData& t : tabs)
    if (t.TabType == tab) {
      // Only the first entry of that type is opened; a tab without an entry changes nothing.
      t.Locked = false;
      return;
    }
}

bool Data::GetTabLockStatus(TabType tab) const {
  for (const TabData& t : tabs)
    if (t.TabType == tab) return t.Locked;
  return true;
}

}  // namespace td
