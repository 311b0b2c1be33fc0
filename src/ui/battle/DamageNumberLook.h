#pragma once
// How a damage number shows: it pops in big, rises a little on its own and is gone within about
// a second, and a newer number on its side pushes it up and out, so a combo never leaves a stack
// of fading copies. The number's own label keeps the flight the HUD gives it (and stays unseen);
// this draws a copy of its text on a child node.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "ui/Theme.h"

namespace td {

class Text;

class DamageNumberLook : public ComponentOf<DamageNumberLook> {
 public:
  // Set by the scene: the label that is drawn.
  Handle<Text> shown;
  // Set when the blow lands: 0 plain to 1 the hardest, and its colour.
  float emphasis = 0;
  Color colour = theme::kWhite;

  // Seconds since the number came up; newly up until a blow's look is given to it.
  float Age() const { return age_; }
  bool Fresh() const { return fresh_; }
  void Style(float strength, Color c) {
    emphasis = strength;
    colour = c;
    fresh_ = false;
  }
  // How visible the drawn copy is now, 0 to 1.
  float Opacity() const { return opacity_; }

  static constexpr float kVisible_s = 1.05f;

  void RemapReferences(const CloneMap& map) override;
  void OnEnable() override;
  void Update() override;

 private:
  int NewerNeighbours() const;

  float age_ = 0, opacity_ = 0;
  bool fresh_ = true;
};

}  // namespace td
