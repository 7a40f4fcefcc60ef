// Jobs on a pool of threads whose results are handed out in order.
#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "platform/os/OrderedJobs.h"

// Workers record how many jobs run at once and how far a starting job's index runs ahead of the
// results handed out, while the main thread reads results one by one.
TEST(OrderedJobs, ResultsComeInTheJobsOrderThoughTheyFinishOutOfIt) {
  constexpr int kCount = 40, kThreads = 4;
  std::atomic<int> running{0}, mostRunning{0}, furthestAhead{0};
  // The workers start inside the constructor: they wait until `self` names the object.
  std::atomic<OrderedJobs<int>*> self{nullptr};
  OrderedJobs<int> jobs(
      kCount,
      [&](int i) {
        // The compare-exchange loop raises mostRunning to `now` only if it is higher; a failed
        // exchange reloads `seen`, and the loop ends once `seen` is at least `now`.
        const int now = ++running;
        for (int seen = mostRunning; now > seen && !mostRunning.compare_exchange_weak(seen, now);) {
        }
        OrderedJobs<int>* owner = nullptr;
        while (!(owner = self.load())) QThread::yieldCurrentThread();
        // A job's distance from the next result: job 10 starting after 3 results were handed out
        // gives 7.
        const int ahead = i - owner->HandedOut();
        for (int seen = furthestAhead; ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead);) {
        }
        // Job 0 sleeps 40 % 7 = 5 ms, while job 5 sleeps 35 % 7 = 0 ms, so job 5 is often done
        // before job 0.
        QThread::msleep(static_cast<unsigned long>((kCount - i) % 7));  // later jobs often finish first
        --running;
        return i * i;
      },
      kThreads);
  self = &jobs;
  std::vector<int> results;
  while (!jobs.Finished()) {
    int r = -1;
    // A false return means no result came within 20 ms, so the loop checks Finished again.
    if (!jobs.Next(&r, 20)) continue;
    results.push_back(r);
    EXPECT_EQ(jobs.HandedOut(), int(results.size())) << "progress counts what was handed out";
  }
  ASSERT_EQ(int(results.size()), kCount);
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(results[size_t(i)], i * i);
  EXPECT_GT(mostRunning.load(), 1) << "the jobs ran side by side";
  EXPECT_LE(mostRunning.load(), kThreads);
  // With 4 threads the bound is 16 jobs past the next result to hand out.
  EXPECT_LE(furthestAhead.load(), 4 * kThreads) << "no job starts far beyond the next result";
  int r = 0;
  EXPECT_FALSE(jobs.Next(&r, 0));
}

TEST(OrderedJobs, CancelStopsStartingJobsAndGivesBackWhatWasMadeButNotHandedOut) {
  constexpr int kCount = 200;
  std::mutex m;
  std::set<int> started;
  OrderedJobs<int> jobs(
      kCount,
      [&](int i) {
        {
          std::lock_guard lock(m);
          started.insert(i);
        }
        // Job 6 keeps running for 60 ms while the 2 ms jobs after it finish on the other two
        // threads and wait behind it.
        QThread::msleep(i == 6 ? 60 : 2);  // job 6 holds the line, later ones finish meanwhile
        return i;
      },
      3);
  std::vector<int> handed;
  // This loop ends once results 0 to 5 are handed out, while job 6 is probably still running.
  while (int(handed.size()) < 6) {
    int r = -1;
    if (jobs.Next(&r, 20)) handed.push_back(r);
  }
  // Cancel gives back the finished results that were never handed out, and it leaves the queue
  // finished.
  const std::vector<int> left = jobs.Cancel();
  EXPECT_TRUE(jobs.Finished());
  int r = -1;
  EXPECT_FALSE(jobs.Next(&r, 0));
  std::set<int> accounted(handed.begin(), handed.end());
  for (int i : left) {
    EXPECT_GE(i, 6) << "only results never handed out come back";
    EXPECT_TRUE(accounted.insert(i).second);
  }
  std::lock_guard lock(m);
  EXPECT_EQ(accounted, started) << "every job that ran is either handed out or given back";
  EXPECT_LT(int(started.size()), kCount) << "the rest never started";
  EXPECT_EQ(handed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(OrderedJobs, OneThreadRunsTheJobsOneAfterTheOther) {
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  OrderedJobs<int> jobs(
      12,
      [&](int i) {
        // A second job running at the same time would raise `running` above 1.
        if (++running > 1) overlapped = true;
        QThread::msleep(1);
        --running;
        return i;
      },
      1);
  int expected = 0, r = -1;
  while (!jobs.Finished())
    if (jobs.Next(&r, 20)) {
      EXPECT_EQ(r, expected++);
    }
  EXPECT_EQ(expected, 12);
  EXPECT_FALSE(overlapped);

  // With zero jobs the queue is finished at once, and Next returns false.
  OrderedJobs<int> none(0, [](int i) { return i; });
  EXPECT_TRUE(none.Finished());
  EXPECT_FALSE(none.Next(&r, 0));
}
