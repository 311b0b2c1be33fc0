#pragma once
// The event analytics service: reports the end of the tutorial and a few win totals, and on
// load runs the service's dependency check on another thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/BackgroundTask.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/ConcurrentQueue.h"
#include "platform/core/Handle.h"

namespace td {

class EventAnalyticsBackend;
class LocalServices;

class FirebaseManager : public Component {
 public:
  static inline Channel<int> VictoryAction;  // _winNum: wins in total
  static inline Channel<> TutorCompletedAction;

  // Set by the scene.
  Handle<LocalServices> services;

  const std::vector<int> targetVictoryNum{1, 3, 9, 15, 20, 50};

  FirebaseManager();

  void Awake() override;
  // Writes what the dependency check had to say, on the game thread.
  void Update() override;

  bool DependencyCheckRunning() const { return dependencyCheck.Running(); }
  // Until the check is over; what it reports still waits for the next Update.
  void WaitForDependencyCheck() { dependencyCheck.Wait(); }

 private:
  void TutorCompletedReaction();
  void VictoryReaction(int _winNum);
  std::shared_ptr<EventAnalyticsBackend> Events() const;

  // Shared with the checking thread, which may outlive a frame but never this component.
  std::shared_ptr<ConcurrentQueue<std::string>> checkErrors = std::make_shared<ConcurrentQueue<std::string>>();
  BackgroundTask dependencyCheck;
};

}  // namespace td
