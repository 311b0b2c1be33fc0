// The local review service: answers on its next pump, tickets that serve one launch, failures
// as configured, and clients that outlive it.
#include <gtest/gtest.h>

#include "platform/services/ReviewBackend.h"

namespace td {
namespace {

// The record is declared first because the backend's initialiser uses it, and members are
// initialised in that order. The backend is held by a shared pointer so that a test can let it go
// while a client lives on.
struct ReviewFixture {
  std::shared_ptr<ServiceRecord> record = std::make_shared<ServiceRecord>();
  std::shared_ptr<ReviewBackend> backend = std::make_shared<ReviewBackend>(record);
};

TEST(ReviewBackendTest, ARequestIsAnsweredOnTheNextPumpWithATicketThatLaunchesOnce) {
  ReviewFixture f;
  auto client = f.backend->CreateClient();
  auto request = client->RequestReviewFlow();
  EXPECT_FALSE(request->IsDone()) << "the store answers later";
  EXPECT_EQ(f.backend->RequestCount(), 1);
  f.backend->Pump();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
  EXPECT_NE(request->Result().id, 0u);

  // Both launches are made before one pump, with the same ticket. The first uses it up, so the
  // order of these two lines decides which one succeeds.
  auto launch = client->LaunchReviewFlow(request->Result());
  auto again = client->LaunchReviewFlow(request->Result());
  f.backend->Pump();
  EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(again->Error(), ReviewErrorCode::InvalidReviewInfo) << "a ticket serves one launch";
  // Counts attempts, refused ones included, which is also why the record holds three entries: one
  // request and two launches.
  EXPECT_EQ(f.backend->LaunchCount(), 2);

  const std::vector<Json> entries = f.record->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["call"], "request");
  EXPECT_EQ(entries[1]["call"], "launch");
}

TEST(ReviewBackendTest, AFailingStoreEndsTheRequestWithItsErrorAndNoTicket) {
  ReviewFixture f;
  f.backend->SetRequestError(ReviewErrorCode::PlayStoreNotFound);
  auto client = f.backend->CreateClient();
  auto request = client->RequestReviewFlow();
  f.backend->Pump();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::PlayStoreNotFound);
  // Id 0 stands for no ticket; the launch below passes it on and is refused.
  EXPECT_EQ(request->Result().id, 0u);
  auto launch = client->LaunchReviewFlow(request->Result());
  f.backend->Pump();
  EXPECT_EQ(launch->Error(), ReviewErrorCode::InvalidReviewInfo) << "no ticket, no dialog";
}

TEST(ReviewBackendTest, AClientWhoseServiceIsGoneFailsAtOnce) {
  ReviewFixture f;
  auto client = f.backend->CreateClient();
  // The fixture holds the backend's only reference in this test, so this ends the service unless
  // the client were to keep it alive.
  f.backend.reset();
  auto request = client->RequestReviewFlow();
  ASSERT_TRUE(request->IsDone()) << "nothing would ever answer it";
  EXPECT_NE(request->Error(), ReviewErrorCode::NoError);
  // No pump can come any more, so even a launch with an invented ticket has to be finished when it
  // is returned.
  EXPECT_TRUE(client->LaunchReviewFlow({7})->IsDone());
}

TEST(ReviewBackendTest, EachPumpAnswersOnlyWhatWasAskedBeforeIt) {
  ReviewFixture f;
  auto client = f.backend->CreateClient();
  auto first = client->RequestReviewFlow();
  f.backend->Pump();
  // Asked after the first pump, so it has to wait for the second one.
  auto second = client->RequestReviewFlow();
  EXPECT_TRUE(first->IsDone());
  EXPECT_FALSE(second->IsDone());
  f.backend->Pump();
  EXPECT_TRUE(second->IsDone());
  EXPECT_NE(first->Result().id, second->Result().id) << "each request its own ticket";
}

}  // namespace
}  // namespace td
