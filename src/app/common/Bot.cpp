#include "app/common/Bot.h"

#include "data/DataSO.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/TutorPanel.h"
#include "ui/lobby/UI_LobbyPanel.h"
#include "ui/lobby/UI_ResultPanel.h"

namespace td {

namespace {
constexpr int kMaxTutorialPages = 64;
// Game time is a sum of frame steps: a reaction of n frames may come out a hair short.
constexpr double kTimeTolerance = 1e-6;

// A uniform double in [0, 1): 1 is never drawn, so an accuracy of 1 is always right and 0 never.
double Unit(Random& rng) { return static_cast<double>(rng.Next() >> 11) * 0x1.0p-53; }
}  // namespace

const std::string Bot::kClaimButton = TD_CONTROL(UI_ResultPanel, claimBtn);
const std::string Bot::kStartButton = TD_CONTROL(UI_LobbyPanel, startBtn);

std::string Bot::AnswerButtonName(int i) { return TD_CONTROL(UI_BattlePanel, btns).At(static_cast<size_t>(i)); }
std::string Bot::TutorialButtonName(int page) { return TD_KEYED_CONTROL(TutorPanel, std::to_string(page), btn); }

Bot::Bot(DataSO& dataSO, BotSettings settings, uint64_t seed) : dataSO(dataSO), settings(settings), rng(seed) {
  for (int i = 0; i < kAnswerButtons; ++i) answerButtons.push_back({AnswerButtonName(i), nullptr, -1});
  confirmButtons.push_back({kClaimButton, nullptr, -1});
  confirmButtons.push_back({kStartButton, nullptr, -1});
}

Button* Bot::Resolve(Watched& w) {
  if (Button* b = w.button.Get()) return b;
  w.button = dynamic_cast<Button*>(GetEngine().Controls().Find(w.name));
  return w.button.Get();
}

bool Bot::Pressable(Watched& w) {
  const Button* b = Resolve(w);
  return b && b->IsPressable();
}

// Not covered by another panel, as a thumb finds it; asked only at the press, since a hit test
// every frame would weigh on the frames it plays.
bool Bot::Reachable(const Button& b) const { return GetEngine().GetInput().ReachesCentre(b); }

bool Bot::Due(Watched& w, double now) {
  if (!Pressable(w)) {
    w.since = -1;
    return false;
  }
  if (w.since < 0) w.since = now;
  return now - w.since >= settings.reaction_s - kTimeTolerance;
}

void Bot::WatchTutorialPages() {
  // The pages are registered with the scene; their count is the scene's.
  if (confirmButtons.size() > 2) return;
  for (int page = 0; page < kMaxTutorialPages; ++page) {
    Watched w{TutorialButtonName(page), nullptr, -1};
    if (!Resolve(w)) break;
    confirmButtons.push_back(std::move(w));
  }
}

void Bot::Update() {
  const double now = GetEngine().Clock().time;
  WatchTutorialPages();

  // A task is open while its answer buttons can be pressed.
  bool open = false;
  for (Watched& w : answerButtons) open = Pressable(w) || open;
  if (!open) {
    taskSince = -1;
  } else {
    if (taskSince < 0) taskSince = now;
    if (now - taskSince >= settings.reaction_s - kTimeTolerance) Answer();
  }

  for (Watched& w : confirmButtons)
    if (Due(w, now) && Reachable(*w.button) && w.button->Press()) {
      ++confirmations;
      w.since = -1;
    }
}

void Bot::Answer() {
  const int count = static_cast<int>(answerButtons.size());
  const int right = dataSO.RightAnswerId();
  int pick = right;
  const bool correct = Unit(rng) < settings.accuracy;
  if (!correct) {
    // Any other button, each as likely.
    pick = rng.Range(0, count - 1);
    if (pick >= right) ++pick;
  }
  if (pick < 0 || pick >= count) return;
  Button* b = Resolve(answerButtons[static_cast<size_t>(pick)]);
  if (!b || !Reachable(*b) || !b->Press()) return;
  ++answers;
  if (pick == right) ++rightAnswers;
  taskSince = -1;
}

}  // namespace td
