#pragma once
// One tutorial page. While it is up it can show interface elements that live elsewhere (the real
// hit slider, the answer buttons) inside itself, and put them back afterwards.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Node;
class Button;

class TutorPanel : public Component {
 public:
  // Set by the scene.
  Handle<Button> btn;
  Handle<Node> content;
  std::vector<Handle<Node>> actors;

  // True moves every actor into content, after what is there, in array order; false puts each
  // back under its former parent at its former sibling index. Each actor keeps its place on the
  // screen. Actors that share a parent return in their former order when the array lists them in
  // increasing sibling order.
  void SetActors(bool set);

  // Wired when the page is first woken rather than on its first frame: the tutorial shows a page
  // and a press may come before that page's first frame.
  void Awake() override;

  const std::vector<Handle<Node>>& ActorsParents() const { return actorsParents; }
  const std::vector<int>& ActorsPlaces() const { return actorsPlaces; }

 private:
  void OnBtnClicked();

  std::vector<Handle<Node>> actorsParents;
  std::vector<int> actorsPlaces;
};

}  // namespace td
