#pragma once
// One skin of the fighter collection: its portrait (a silhouette until owned), "OWNED" or a
// padlock. A press asks the collection to choose or preview it.
#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Node;
class Button;
class Image;
class Text;
struct SkinData;

class SkinBtn : public Component {
 public:
  // Set by the scene.
  Handle<Button> btn;
  Handle<Image> skinImg;
  Handle<Text> statusTxt;
  Handle<Node> lockObj;
  td::SkinType skinType = td::SkinType::Sniper;  // one of the plain skins

  td::SkinType SkinType() const { return skinType; }
  // Without skin data the picture stays as it is; the rest still follows ownership.
  void UpdateUI(const SkinData* skinData, bool owned);

  // Wires its buttons the moment it first shows, not a frame later: a press on the first frame
  // drawn must reach it.
  void Awake() override;

 private:
  void OnClick();
};

}  // namespace td
