#pragma once
// The lobby: currencies, rank, the task number range, boosters and tabs.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class UI_LobbyPanel : public Component {
 public:
  static inline Channel<> InitUIAction;
  static inline Channel<> UpdateCoinsUIAction;
  static inline Channel<> UpdateGemsUIAction;
  static inline Channel<> UpdateBoostersUIAction;
  static inline Channel<TabType> TabSelectedAction;  // _tabType
};

}  // namespace td
