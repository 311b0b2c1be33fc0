// Work off the game thread, and the browser's way without threads: run on the next Poll.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/core/BackgroundTask.h"
#include "platform/core/ConcurrentQueue.h"

namespace td {
namespace {

TEST(BackgroundTaskTest, WithoutThreadsTheWorkWaitsForTheNextPollOnTheCallingThread) {
  // Passing false forces the deferred mode, so this behaves the same on platforms that do have
  // threads.
  BackgroundTask task(false);
  int runs = 0;
  std::thread::id ranOn;
  task.Start([&] {
    ++runs;
    ranOn = std::this_thread::get_id();
  });
  EXPECT_EQ(runs, 0) << "not inside Start";
  EXPECT_TRUE(task.Running());
  task.Poll();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(task.Running());
  task.Poll();
  EXPECT_EQ(runs, 1) << "once";
}

// Leaving the scope destroys the task without a Poll or Wait, and that must not run the pending
// work.
TEST(BackgroundTaskTest, DeferredWorkThatNeverRanIsDroppedWithTheTask) {
  int runs = 0;
  {
    BackgroundTask task(false);
    task.Start([&] { ++runs; });
  }
  EXPECT_EQ(runs, 0);
}

TEST(BackgroundTaskTest, ANewStartFinishesTheWorkBeforeIt) {
  BackgroundTask task(false);
  std::vector<int> order;
  task.Start([&] { order.push_back(1); });
  task.Start([&] { order.push_back(2); });
  // The second Start has already run the first job, since only one can be pending. Wait then runs
  // the second itself, with no Poll needed.
  task.Wait();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(BackgroundTaskTest, WithThreadsTheWorkRunsElsewhereAndHandsBackThroughTheQueue) {
  if (!BackgroundTask::ThreadsAvailable()) GTEST_SKIP() << "no threads on this platform";
  BackgroundTask task;
  ASSERT_TRUE(task.UsesThread());
  ConcurrentQueue<std::thread::id> results;
  std::promise<void> release;
  // Shared, because the job captures it by copy and a plain future can only be moved.
  std::shared_future<void> released = release.get_future().share();
  task.Start([&results, released] {
    released.wait();  // held until the game thread has gone on without it
    results.Push(std::this_thread::get_id());
  });
  EXPECT_TRUE(task.Running());
  task.Poll();
  // The job is still blocked on the promise, so a Poll that waited for it would hang here.
  EXPECT_TRUE(results.Empty()) << "the game thread never waits for the work";
  // Must come before Wait, which would otherwise never return. Wait in turn ensures the job is
  // done with the queue before the queue is destroyed.
  release.set_value();
  task.Wait();
  EXPECT_FALSE(task.Running());
  const std::vector<std::thread::id> ids = results.Drain();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_NE(ids[0], std::this_thread::get_id());
  EXPECT_TRUE(results.Empty());
}
TEST(ConcurrentQueueTest, DrainsOldestFirstAndEmpties) {
  ConcurrentQueue<int> q;
  EXPECT_TRUE(q.Drain().empty());
  for (int i = 0; i < 3; ++i) q.Push(i);
  // Drain hands over the whole content in push order and leaves the queue empty.
  EXPECT_EQ(q.Drain(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(q.Empty());
}

}  // namespace
}  // namespace td
