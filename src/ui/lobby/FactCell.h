#pragma once
// One cell of the progress grid: a fact's state by colour and by mark. A press asks the panel to
// show that fact.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Button;
class Image;

class FactCell : public Component {
 public:
  // Set by the scene.
  Handle<Button> btn;
  Handle<Image> img;
  Handle<Image> markImg;

  // The cell's index in the panel's cells, given by the panel.
  int Id() const { return id; }
  void SetId(int v) { id = v; }

  void Awake() override;

 private:
  void OnClick();
  int id = 0;
};

}  // namespace td
