// The review request: request, then launch with its ticket, each answered on a later frame; a
// failure ends it silently; each request runs on its own; an inactive component cuts it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "services/GoogleReviewManager.h"

namespace td {
namespace {

struct ReviewScene {
  Engine engine;
  Node* node = engine.Root()->AddChild("Services");
  LocalServices* local = node->AddComponent<LocalServices>();
  Node* managerNode = node->AddChild("GoogleReviewManager");
  GoogleReviewManager* manager = managerNode->AddComponent<GoogleReviewManager>();
  int logged = 0;

  ReviewScene() {
    manager->services = local;
    // Subscribed before the scene starts, so messages logged during the start count as well.
    // Messages of every type are counted, and a test that expects 0 therefore rules out plain log
    // lines along with errors.
    engine.Log().Subscribe([this](const std::string&, const std::string&, LogType) { ++logged; });
    engine.StartScene();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60);
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    // Each entry becomes one "call:error" string, such as "request:NoError", so a single
    // comparison covers order, outcome and number of calls. A missing key reads as empty text
    // instead of throwing.
    for (const Json& e : local->Record()->Entries())
      calls.push_back(e.value("call", "") + ":" + e.value("error", ""));
    return calls;
  }
};

TEST(GoogleReviewManagerTest, RequestsThenLaunchesWithTheTicket) {
  ReviewScene s;
  GoogleReviewManager::RequestReviewAction.Publish();
  // No frame has run yet, so the client and the request must both come from within Publish itself.
  EXPECT_NE(s.manager->ReviewManager(), nullptr);
  EXPECT_EQ(s.local->Review()->RequestCount(), 1);
  EXPECT_EQ(s.local->Review()->LaunchCount(), 0) << "the launch waits for the request's answer";
  // Five frames are enough for both answers, the request's and then the launch's. The tests below
  // run the same number, so a launch that is missing there is not merely late.
  s.Frames(5);
  EXPECT_EQ(s.Calls(), (std::vector<std::string>{"request:NoError", "launch:NoError"}));
  EXPECT_EQ(s.local->Review()->PendingCount(), 0u);
  EXPECT_EQ(s.engine.Routines().ActiveCount(), 0u) << "the sequence is over";
}

TEST(GoogleReviewManagerTest, AFailedRequestEndsSilently) {
  ReviewScene s;
  // Set before publishing, because the request is already made during Publish.
  s.local->Review()->SetRequestError(ReviewErrorCode::ErrorRequestingFlow);
  GoogleReviewManager::RequestReviewAction.Publish();
  s.Frames(5);
  EXPECT_EQ(s.Calls(), (std::vector<std::string>{"request:ErrorRequestingFlow"}));
  EXPECT_EQ(s.logged, 0) << "nothing shown, logged or retried";
  EXPECT_EQ(s.engine.Routines().ActiveCount(), 0u);
}

TEST(GoogleReviewManagerTest, EachRequestIsItsOwnSequenceWithANewClient) {
  ReviewScene s;
  GoogleReviewManager::RequestReviewAction.Publish();
  const auto first = s.manager->ReviewManager();
  // No frame runs between the two requests, so the first sequence is still waiting for its answer
  // when the manager's client is replaced. Two launches in the end show that a sequence does not
  // go back to the manager for its client.
  GoogleReviewManager::RequestReviewAction.Publish();
  EXPECT_NE(s.manager->ReviewManager(), first) << "the newer client replaces the older";
  s.Frames(5);
  EXPECT_EQ(s.local->Review()->RequestCount(), 2);
  EXPECT_EQ(s.local->Review()->LaunchCount(), 2) << "the first sequence finished with its own client";
}

TEST(GoogleReviewManagerTest, DeactivatingTheComponentCutsTheSequenceOff) {
  ReviewScene s;
  GoogleReviewManager::RequestReviewAction.Publish();
  // Switched off before any frame, while the request is still unanswered. The launch count then
  // stays at 0, and the second Publish leaves the request count at 1.
  s.managerNode->SetActive(false);
  s.Frames(5);
  EXPECT_EQ(s.local->Review()->LaunchCount(), 0);
  GoogleReviewManager::RequestReviewAction.Publish();
  EXPECT_EQ(s.local->Review()->RequestCount(), 1) << "an inactive component hears nothing";
}

TEST(GoogleReviewManagerTest, WithoutItsServiceARequestDoesNothing) {
  ReviewScene s;
  // Cleared after the scene has started, so the missing service is met when the request arrives
  // and not at start. No client may be made in that case.
  s.manager->services = nullptr;
  GoogleReviewManager::RequestReviewAction.Publish();
  s.Frames(3);
  EXPECT_EQ(s.manager->ReviewManager(), nullptr);
  EXPECT_EQ(s.local->Review()->RequestCount(), 0);
}

}  // namespace
}  // namespace td
