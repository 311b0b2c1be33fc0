#pragma once
// A hit effect a spawner can clone: its template and how long a clone lives.
#include "data/Enums.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace td {

struct HitVfxData {
  td::HitVfxType HitVfxType = td::HitVfxType::Normal;
  Handle<Node> HitVfxTemplate;
  float lifeTime_s = 0.0f;
};

}  // namespace td
