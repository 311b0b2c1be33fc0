#include "ui/lobby/Booster.h"

#include <string>

#include "data/DataSO.h"
#include "data/FmtStr.h"
#include "data/IntMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/lobby/CoinFlight.h"
#include "ui/lobby/UI_LobbyPanel.h"
#include "platform/ui/HandleSetters.h"

namespace td {

namespace {
void SetActive(const Handle<Button>& button, bool active) {
  if (Button* b = button.Get()) b->GetNode()->SetActive(active);
}
}  // namespace

Booster::Booster() { Listen(UpdateOfflineRewardUIAction, &Booster::UpdateOfflineRewardUIReaction); }

void Booster::Awake() {
  if (Button* b = btn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &Booster::OnBoosterClick);
  }
  if (Button* b = offlineRewardBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &Booster::OnGetOfflineRewardClick);
  }
}

void Booster::UpdateUI() {
  if (!dataSO) return;
  const int level = dataSO->GetBoosterLevel(boosterType);
  const bool maxed = dataSO->IsBoosterMaxed(boosterType);
  const int price = dataSO->GetBoosterUpgradeCost(boosterType);
  const int coins = dataSO->Data().Coins();

  if (Button* b = btn.Get()) b->interactable = !maxed && coins >= price;
  if (Text* t = infoTxt.Get()) t->text = std::string(EnumName(boosterType)) + " Lv." + std::to_string(SaturatingAdd(level, 1));
  const char* unit = boosterType == td::BoosterType::Coins ? "/h" : "";
  if (Text* t = valueTxt.Get()) t->text = FmtStr::GetShortNumStr(dataSO->GetBoosterValue(boosterType)) + unit;
  const std::optional<int> next = dataSO->GetBoosterNextValue(boosterType);
  if (Text* t = nextValueTxt.Get()) {
    t->GetNode()->SetActive(next.has_value());
    if (next) t->text = FmtStr::GetShortNumStr(*next) + unit;
  }
  SetActive(costObj, !maxed);
  SetActive(maxedObj, maxed);
  if (!maxed) {
    if (Text* t = upgradeCostTxt.Get()) {
      t->text = FmtStr::GetShortNumStr(price);
      t->color = coins < price ? kTooDearClr : kAffordableClr;
    }
  }
  // The coins card shows it again on the lobby's next one-second refresh if anything is due.
  SetActive(offlineRewardBtn, false);
}

void Booster::OnBoosterClick() {
  if (!dataSO || dataSO->IsBoosterMaxed(boosterType)) return;
  const int price = dataSO->GetBoosterUpgradeCost(boosterType);
  Data& data = dataSO->Data();
  // A price below 0 could only come from a broken tuning file; it must not pay the player.
  if (price < 0 || data.Coins() < price) return;
  data.AddCoins(-price);
  for (BoosterSave& s : data.BoosterSaves()) {
    if (s.BoosterType == boosterType) {
      s.Level = SaturatingAdd(s.Level, 1);
      break;
    }
  }
  dataSO->RequestSave();
  UI_LobbyPanel::UpdateBoostersUIAction.Publish();
  // Into the price just paid.
  if (CoinFlight* f = coinFlight.Get()) f->FromCounter(costObj ? *costObj.Get() : *GetNode());
}

void Booster::UpdateOfflineRewardUIReaction() {
  if (boosterType != td::BoosterType::Coins || !dataSO) return;
  const int amount = dataSO->GetOfflineReward();
  SetActive(offlineRewardBtn, amount > 0);
  if (Text* t = offlineRewardTxt.Get()) t->text = std::to_string(amount);
}

void Booster::OnGetOfflineRewardClick() {
  if (!dataSO) return;
  const int amount = dataSO->GetOfflineReward();
  // A clock set back since the button showed makes the amount negative: nothing is taken away.
  if (amount > 0) {
    dataSO->Data().AddCoins(amount);
    if (CoinFlight* f = coinFlight.Get(); f && offlineRewardBtn) f->ToCounter(*offlineRewardBtn.Get()->GetNode());
  }
  dataSO->Data().SetRewardTime(JsonDateTime::FromDateTime(GetEngine().Wall().UtcNow()));
  dataSO->RequestSave();
  // What the claim paid may make an upgrade affordable now, not only on the next arrival.
  UI_LobbyPanel::UpdateBoostersUIAction.Publish();
  UpdateOfflineRewardUIReaction();
}

}  // namespace td
