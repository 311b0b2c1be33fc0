#pragma once
// The fighter collection tab.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class TabPanel_Fighters : public Component {
 public:
  static inline Channel<SkinType> OnSkinBtnClickAction;  // _skinType
};

}  // namespace td
