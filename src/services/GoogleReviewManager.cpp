/*
 * Each published request starts its own routine, which polls the store's two asynchronous steps
 * once a frame, so the game keeps running meanwhile.
 */
#include "services/GoogleReviewManager.h"

#include "platform/services/LocalServices.h"
#include "platform/services/ReviewBackend.h"
#include "platform/services/ReviewClient.h"

namespace td {

GoogleReviewManager::GoogleReviewManager() {
  Listen(RequestReviewAction, &GoogleReviewManager::RequestReviewReaction);
}

void GoogleReviewManager::RequestReviewReaction() { StartRoutine(RequestReviewRoutine()); }

Routine GoogleReviewManager::RequestReviewRoutine() {
  const LocalServices* s = services.Get();
  // Without a service this also clears the client of an earlier request.
  _reviewManager = s ? s->Review()->CreateClient() : nullptr;
  if (!_reviewManager) co_return;
  // Held by this sequence: a later request replaces _reviewManager but not this one's client.
  const std::shared_ptr<ReviewClient> client = _reviewManager;
  const auto request = client->RequestReviewFlow();
  while (!request->IsDone()) co_await WaitForFrame{};
  // The result is read only after this check; the outcome of the launch is not looked at.
  if (request->Error() != ReviewErrorCode::NoError) co_return;
  const auto launch = client->LaunchReviewFlow(request->Result());
  while (!launch->IsDone()) co_await WaitForFrame{};
}

}  // namespace td
