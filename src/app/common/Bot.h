#pragma once
// A player for scenarios and balancing: answers each open task after its reaction time, right
// with its accuracy and otherwise wrong, and confirms the tutorial pages, the result and the
// lobby's start. It presses the named controls as a player would, each only once it has been
// pressable, and not covered by another panel, for the reaction time, and draws from a random source of its own, so the game's own
// draws stay exactly as they would be without it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"

namespace td {

class Button;
class DataSO;

struct BotSettings {
  double accuracy = 1;    // 0 to 1: the chance of pressing the right answer
  double reaction_s = 0;  // game seconds from a control becoming pressable to the press
};

class Bot : public Component {
 public:
  // The controls it presses, by their registered names.
  static constexpr int kAnswerButtons = 4;
  static std::string AnswerButtonName(int i);      // UI_BattlePanel.btns[i]
  static std::string TutorialButtonName(int page);  // TutorPanel[page].btn
  static const std::string kClaimButton;  // UI_ResultPanel.claimBtn
  static const std::string kStartButton;  // UI_LobbyPanel.startBtn

  Bot(DataSO& dataSO, BotSettings settings, uint64_t seed);

  const BotSettings& Settings() const { return settings; }
  void SetSettings(BotSettings s) { settings = s; }
  int Answers() const { return answers; }
  int RightAnswers() const { return rightAnswers; }
  int Confirmations() const { return confirmations; }

  void Update() override;

 private:
  // A control it watches: pressable since `since` (game time), below 0 while not pressable.
  struct Watched {
    std::string name;
    Handle<Button> button;
    double since = -1;
  };
  Button* Resolve(Watched& w);
  bool Pressable(Watched& w);
  bool Reachable(const Button& b) const;
  // Due: pressable for the reaction time.
  bool Due(Watched& w, double now);
  void Answer();
  void WatchTutorialPages();

  DataSO& dataSO;
  BotSettings settings;
  Random rng;
  std::vector<Watched> answerButtons;
  std::vector<Watched> confirmButtons;  // claim, start, then the tutorial pages
  double taskSince = -1;
  int answers = 0;
  int rightAnswers = 0;
  int confirmations = 0;
};

}  // namespace td
