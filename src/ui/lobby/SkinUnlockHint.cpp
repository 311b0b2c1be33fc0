#include "ui/lobby/SkinUnlockHint.h"

#include <algorithm>

#include "data/Data.h"
#include "data/DataSO.h"
#include "platform/ui/Text.h"

namespace td {

std::optional<int> SkinUnlockHint::WinsToUnlock(const Data& data, int expPerWin_pct, td::SkinType skin) {
  if (expPerWin_pct <= 0) return std::nullopt;
  int wins = 0;
  for (const SkinSave& s : data.SkinSaves()) {
    if (s.IsOwned) {
      if (s.SkinType == skin) return std::nullopt;
      continue;
    }
    // Progress past 100 is not carried over: the win that completes a skin ends its share.
    const int left = std::max(0, 100 - s.Exp);
    wins += std::max(1, (left + expPerWin_pct - 1) / expPerWin_pct);
    if (s.SkinType == skin) return wins;
  }
  return std::nullopt;
}

std::string SkinUnlockHint::Hint(std::optional<int> wins) {
  if (!wins) return "WIN BATTLES";
  return *wins == 1 ? "1 MORE WIN" : std::to_string(*wins) + " MORE WINS";
}

void SkinUnlockHint::Refresh() {
  Text* t = txt.Get();
  if (!t || !dataSO) return;
  // The count changes only with a win; the text is made again only then.
  const std::optional<int> wins = WinsToUnlock(dataSO->Data(), dataSO->SkinExpPerWin_pct(), skinType);
  if (shown_ && *shown_ == wins) return;
  shown_ = wins;
  t->text = Hint(wins);
}

}  // namespace td
