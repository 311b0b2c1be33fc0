#pragma once
// The battle HUD: coins and gems, the round clock, both hit-point bars with their lagging backing
// bars, the lose marks, the opponent's flag and name, floating damage numbers, and the task with
// its answer buttons and the two hit sliders. It reflects DataSO when a channel says so and
// computes nothing about the battle.
#include <array>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PracticeRecord.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"
#include "ui/IInterfacePanel.h"

namespace td {

class AnswerBtn;
class Button;
class DataSO;
class Image;
class Node;
class Slider;
class Text;

class UI_BattlePanel : public Component, public IInterfacePanel {
 public:
  static inline Channel<> InitUIAction;
  static inline Channel<> UpdateCoinsUIAction;
  static inline Channel<> UpdateGemsUIAction;
  static inline Channel<bool, bool> SetTaskUIAction;  // _isPlayer, _isFatality
  static inline Channel<> ClearTaskUIAction;
  static inline Channel<bool> SetRoundTimerAction;       // _set
  static inline Channel<bool> UpdateHpUIAction;          // _isPlayer
  static inline Channel<bool> UpdateHpBackingUIAction;   // _isPlayer
  static inline Channel<bool> AddLoseMarkUIAction;       // _isPlayer
  static inline Channel<int> AnswerBtnClickedAction;     // _id
  static inline Channel<> StopAction;
  static inline Channel<bool, int> ShowOutgoingTxtAction;  // _isPlayer, _dmg

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Node> container;
  Handle<Button> settingsBtn;
  Handle<Text> coinsTxt, gemsTxt;
  Handle<Text> roundTimerTxt;
  Handle<Slider> plHpSlider, enHpSlider;
  Handle<Slider> plHpBackSlider, enHpBackSlider;
  Handle<Text> plHpTxt, enHpTxt;
  std::vector<Handle<Node>> plLoseMarks, enLoseMarks;
  Handle<Slider> plHitSlider, enHitSlider;
  Handle<Text> taskTxt;
  std::vector<Handle<AnswerBtn>> btns;
  Handle<Node> outgoingTxtTemplate;  // a text label on its own node
  Handle<Node> outgoingTxtHolder_l, outgoingTxtHolder_r;
  Handle<Image> enFlagIcon;
  Handle<Text> enNameTxt;
  std::string btn_Default, btn_Wrong, btn_Correct;  // picture names
  Color taskTxt_Default_Clr = Color::White();
  Color taskTxt_Block_Clr = Color::White();
  Color taskTxt_X1_Clr = Color::White();
  Color taskTxt_X2_Clr = Color::White();
  Color taskTxt_X3_Clr = Color::White();
  Color taskTxt_X5_Clr = Color::White();

  // IInterfacePanel.
  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  void Show() override;
  void Hide() override;

  // Run-time state, read by tests and the driver.
  bool FatalityMode() const { return fatalityMode; }
  // An answer can be given now: the buttons were made pressable and no answer came yet.
  bool AnswerOpen() const { return answerOpen; }
  bool RoundTimerRunning() const;
  const std::vector<Handle<Node>>& OutgoingTxtPool(bool _isPlayer) const {
    return _isPlayer ? outgoingTxtPool_l : outgoingTxtPool_r;
  }

  static constexpr int kOutgoingTxtPoolSize = 10;

  UI_BattlePanel();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Battle HUD.
  void InitUIReaction();
  void UpdateCoinsUIReaction();
  void UpdateGemsUIReaction();
  void SetRoundTimerReaction(bool _set);
  Routine SetRoundTimerRoutine();
  void UpdateHpUIReaction(bool _isPlayer);
  void UpdateHpBackingUIReaction(bool _isPlayer);
  void AddLoseMarkUIReaction(bool _isPlayer);
  void ShowOutgoingTxtReaction(bool _isPlayer, int _dmg);
  void StopReaction();
  void OnSettingsBtnClick();
  // The side's hit points as a share of its full hit points; 0 when it has none to lose.
  float HpFraction(bool _isPlayer) const;
  void TweenSlider(Slider* slider, float to, double seconds, bool linear);

  // Task and answer buttons.
  void SetTaskUIReaction(bool _isPlayer, bool _isFatality);
  void ClearTaskUIReaction();
  void AnswerBtnClickedReaction(int _id);
  Routine SetPlayerTaskUIRoutine(bool _isFatality);
  void SetCorrectAnswer(int _id);
  void SetWrongAnswer(int _id);
  void SetTimeOutAnswer();
  void SetAllInteractive(bool _set);
  void SetGrade(AnswerType type);
  // Hands the answer to the practice record; it changes nothing of the battle.
  void RecordPractice(PracticeOutcome outcome);
  AnswerBtn* Btn(int id) const;

  // Keys 1 to 4: a key does what a thumb on that button would, so nothing happens while the
  // button cannot be pressed or something else lies over it.
  void BindKeys();
  void UnbindKeys();
  void PressAnswerKey(int id);
  bool PressLikeAThumb(Button* button) const;

  td::UIPanelType uiPanelType = td::UIPanelType::Battle;
  bool fatalityMode = false;
  bool answerOpen = false;
  double answerOpenedAt_s = 0;  // game time when the answer opened: the answer time starts there
  RoutineHandle roundTimerRoutine;
  std::vector<Handle<Node>> outgoingTxtPool_l, outgoingTxtPool_r;
  std::vector<Input::BindingId> keyBindings;

  WaitForSeconds wf_0p3_s{0.3};
  WaitForSeconds wf_0p5_s{0.5};
  WaitForSeconds wf_1_s{1.0};
  WaitForEndOfFrame wfef;
};

}  // namespace td
