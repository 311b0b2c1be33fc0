/*
 * Presents both contestants before the first round. Show fills the player's card, blanks the
 * opponent's and starts a routine that steps through skin pictures, settles on the opponent's
 * skin, reveals the other details and publishes SelectionDoneAction as its last act. The
 * opponent's skin, rank, flag and name are read from dataSO, but the number range is drawn here.
 */
#include "ui/lobby/UI_SelectionPanel.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/HandleSetters.h"

namespace td {

namespace {
constexpr float kRoulette_s = 2.0f;
constexpr float kRouletteStep_s = 0.2f;

void SetSkinPicture(const Handle<Image>& image, const DataSO* dataSO, SkinType skin) {
  Image* img = image.Get();
  const SkinData* data = dataSO ? dataSO->GetSkinData(skin) : nullptr;
  if (img && data) img->sprite = data->Sprite_owned;
}
// The reveal pops in to its full size (the group is authored at scale 1).
void Pop(Node* node) {
  TweenSystem& tweens = node->GetEngine().Tweens();
  tweens.Kill(node);
  node->SetLocalScale(Vec3::One() * 0.6f);
  tweens.Scale(node, Vec3::One(), 0.25).SetEase(Ease::OutCubic);
}
}  // namespace

void UI_SelectionPanel::Show() {
  SetUI();
  if (Node* c = container.Get()) c->SetActive(true);
}

void UI_SelectionPanel::Hide() {
  if (Node* c = container.Get()) c->SetActive(false);
}

void UI_SelectionPanel::SetUI() {
  if (dataSO) {
    const td::Data& data = dataSO->Data();
    SetText(pl_numRangeTxt, std::to_string(data.Min()) + "-" + std::to_string(data.Max()));
    // Ranks are stored from 0 and shown from 1; the 64-bit sum cannot overflow at the integer
    // limit.
    SetText(pl_rankTxt, std::to_string(int64_t{data.Rank()} + 1));
    SetSkinPicture(pl_iconImg, dataSO, data.CurrSkinType());
  }
  SetText(en_numRangeTxt, "");
  SetText(en_rankTxt, "");
  if (Node* info = enInfoObj.Get()) info->SetActive(false);
  StartRoutine(EnemySelectionRoutine());
}

Routine UI_SelectionPanel::EnemySelectionRoutine() {
  // Read before the first wait, so the roulette ends on the skin held when it started.
  const SkinType enemySkin = dataSO ? dataSO->EnemySkinType() : SkinType::Sniper;
  // 2.0 s in steps of 0.2 s allows ten pictures; with fewer plain skins the index limit ends the
  // roulette sooner.
  float left_s = kRoulette_s;
  int index = 0;
  // Half a step of slack: ten subtractions of 0.2f from 2.0f need not land exactly on 0.
  while (left_s > kRouletteStep_s / 2 && index < kPlainSkinCount) {
    SetSkinPicture(en_iconImg, dataSO, static_cast<SkinType>(index));
    co_await wf_0p2_s;
    left_s -= kRouletteStep_s;
    ++index;
  }

  SetSkinPicture(en_iconImg, dataSO, enemySkin);
  const int max = dataSO ? dataSO->Data().Max() : 10;
  // A draw of 0 puts the bound five below the player's maximum, otherwise five above, kept within
  // 10 to 100: a maximum of 12 gives 10 or 17, and 98 gives 93 or 100.
  const int draw = GetEngine().Rng().Range(0, 2);
  const int64_t bound = std::clamp<int64_t>(draw == 0 ? int64_t{max} - 5 : int64_t{max} + 5, 10, 100);
  SetText(en_numRangeTxt, "1-" + std::to_string(bound));
  if (dataSO) {
    SetText(en_rankTxt, std::to_string(int64_t{dataSO->GetEnRank()} + 1));
    if (Image* flag = enFlagIcon.Get()) flag->sprite = dataSO->GetFlagSprite(dataSO->EnFlagType());
    SetText(enNameTxt, dataSO->EnName());
  }
  if (Node* info = enInfoObj.Get()) {
    info->SetActive(true);
    Pop(info);
  }
  GameManager::SelectionDoneAction.Publish();
}

}  // namespace td
