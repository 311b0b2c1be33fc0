#pragma once
// One answer button of the battle HUD: its press reports the button's index to the panel.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Button;
class Image;
class Text;

class AnswerBtn : public Component {
 public:
  // Set by the scene.
  Handle<Button> btn;
  Handle<Image> img;
  Handle<Text> txt;

  // The index in the panel's buttons, given by the panel on its first frame.
  int Id() const { return id; }
  void SetId(int value) { id = value; }
  std::string Txt() const;
  void SetTxt(std::string value);
  // Pressable or not. A button that cannot be pressed keeps its picture as it is (the grade of
  // an answer stays readable), so this switches the button itself rather than greying it.
  void SetInteractive(bool _set);
  void SetImage(const std::string& _sprite);

  void Start() override;

 private:
  void OnBtnClick();

  int id = 0;
};

}  // namespace td
