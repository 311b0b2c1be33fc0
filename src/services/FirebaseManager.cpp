/*
 * Turns two channel messages into analytics events and runs the backend's dependency check on a
 * background task. Failures travel from that task through a shared queue, which Update empties
 * into the engine's log. With no service or backend, nothing is checked or sent.
 */
#include "services/FirebaseManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/EventAnalyticsBackend.h"
#include "platform/services/LocalServices.h"
#include "platform/core/Log.h"

namespace td {

std::shared_ptr<EventAnalyticsBackend> FirebaseManager::Events() const {
  const LocalServices* s = services.Get();
  return s ? s->EventAnalytics() : nullptr;
}

void FirebaseManager::Awake() {
  std::shared_ptr<EventAnalyticsBackend> events = Events();
  if (!events) return;
  // The completion runs on the checking thread: it touches only the service and the queue.
  dependencyCheck.Start([events, errors = checkErrors] {
    // The captured shared pointers keep the backend and the queue alive while this runs. The
    // default app is obtained only once the check reports Available.
    const DependencyStatus status = events->CheckAndFixDependencies();
    if (status == DependencyStatus::Available)
      events->ObtainDefaultApp();
    else
      errors->Push(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
  });
}

FirebaseManager::FirebaseManager() {
  Listen(TutorCompletedAction, &FirebaseManager::TutorCompletedReaction);
  Listen(VictoryAction, &FirebaseManager::VictoryReaction);
}

void FirebaseManager::Update() {
  dependencyCheck.Poll();
  for (const std::string& error : checkErrors->Drain()) GetEngine().Log().Error(error);
}

void FirebaseManager::TutorCompletedReaction() {
  if (auto events = Events()) events->LogEvent("tutorialComplate");
}

void FirebaseManager::VictoryReaction(int _winNum) {
  // Only an exact match is reported: a total of 9 sends "lvl9", a total of 10 sends nothing.
  if (std::find(targetVictoryNum.begin(), targetVictoryNum.end(), _winNum) == targetVictoryNum.end()) return;
  if (auto events = Events()) events->LogEvent("lvl" + std::to_string(_winNum));
}

}  // namespace td
