#pragma once
// Under a locked skin's padlock: how many more won battles bring it, counted the way skins unlock,
// one after another in the collection's order, each win adding its share to the first one still
// locked. It follows the save while it shows, so a win's progress is there the next time.
#include <optional>
#include <string>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Data;
class DataSO;
class Text;

class SkinUnlockHint : public Component {
 public:
  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Text> txt;
  td::SkinType skinType = td::SkinType::Sniper;

  // Wins still to come before that skin is owned; none when it is owned, missing, or no win brings
  // skins at all.
  static std::optional<int> WinsToUnlock(const Data& data, int expPerWin_pct, td::SkinType skin);
  static std::string Hint(std::optional<int> wins);

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
  std::optional<std::optional<int>> shown_;  // the count the text shows, once it shows one
};

}  // namespace td
