#pragma once
// Runs numbered jobs 0 .. count - 1 on a pool of threads and hands their results out in the
// jobs' order, each as soon as it and all before it are done. At most `ahead` jobs run or wait
// beyond the next result to hand out, so a slow job does not let the others pile up. Cancel stops
// starting jobs, waits for the running ones and gives back the results that were made but never
// handed out (so that their caller can undo what they made).
//
// Jobs run on the pool's threads and must not touch widgets; Next and Cancel belong to one
// thread (the user interface's), which stays free to handle events between results.

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

template <typename Result>
class OrderedJobs {
 public:
  using Job = std::function<Result(int index)>;

  // threads 0: one per core.
  OrderedJobs(int count, Job job, int threads = 0)
      : count_(std::max(0, count)), job_(std::move(job)) {
    const int n = std::max(1, std::min(threads > 0 ? threads : QThread::idealThreadCount(), std::max(1, count_)));
    ahead_ = 4 * n;
    pool_.setMaxThreadCount(n);
    for (int i = 0; i < n; ++i) pool_.start([this] { Work(); });
  }
  ~OrderedJobs() { Cancel(); }
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // Waits up to `msecs` for the next result in order: true and the result when it came.
  bool Next(Result* result, int msecs) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, std::chrono::milliseconds(msecs),
                    [&] { return cancelled_ || handedOut_ >= count_ || done_.count(handedOut_) > 0; });
    const auto it = done_.find(handedOut_);
    if (cancelled_ || it == done_.end()) return false;
    *result = std::move(it->second);
    done_.erase(it);
    ++handedOut_;
    room_.notify_all();
    return true;
  }

  int Count() const { return count_; }
  int HandedOut() const {
    std::lock_guard lock(mutex_);
    return handedOut_;
  }
  // Every result handed out, or the jobs cancelled.
  bool Finished() const {
    std::lock_guard lock(mutex_);
    return cancelled_ || handedOut_ >= count_;
  }

  std::vector<Result> Cancel() {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = true;
    }
    room_.notify_all();
    pool_.waitForDone();
    std::lock_guard lock(mutex_);
    std::vector<Result> left;
    for (auto& [index, result] : done_) left.push_back(std::move(result));
    done_.clear();
    return left;
  }

 private:
  void Work() {
    for (;;) {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [&] { return cancelled_ || started_ >= count_ || started_ < handedOut_ + ahead_; });
      if (cancelled_ || started_ >= count_) return;
      const int index = started_++;
      lock.unlock();
      Result result = job_(index);
      lock.lock();
      done_.emplace(index, std::move(result));
      ready_.notify_all();
    }
  }

  const int count_;
  const Job job_;
  int ahead_ = 4;
  mutable std::mutex mutex_;
  std::condition_variable ready_;  // a result came
  std::condition_variable room_;   // a result was handed out, or the jobs were cancelled
  int started_ = 0;
  int handedOut_ = 0;
  bool cancelled_ = false;
  std::map<int, Result> done_;
  QThreadPool pool_;
};
