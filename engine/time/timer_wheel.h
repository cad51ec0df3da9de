#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// A timed entry: when it is due, and the scheduler's key of what waits.
struct Timer {
  double due;
  uint64_t key;
};

// The timed entries of one clock. Those due within the next few seconds sit in a ring of
// short buckets, so that adding one and taking it when due cost the same however many wait;
// those further off wait in a min-heap until they come within the ring's reach. A due time
// that is not a number is never due.
class TimerWheel {
 public:
  static constexpr int kBucketsPerSecond = 256;  // a 60 Hz frame crosses four or five
  static constexpr int64_t kBuckets = 2048;      // eight seconds ahead

  TimerWheel() : ring_(kBuckets) {}

  void push(Timer timer) {
    if (std::isnan(timer.due)) timer.due = INFINITY;
    const int64_t bucket = std::max(bucketOf(timer.due), cursor_);
    if (bucket - cursor_ < kBuckets) {
      ring_[slotOf(bucket)].push_back(timer);
    } else {
      far_.push_back(timer);
      std::push_heap(far_.begin(), far_.end(), later);
    }
    ++size_;
  }

  // Offers each entry due by limit to leaves(timer), once, in no particular order: those it
  // returns true for leave the wheel, the others stay and are offered again next time.
  template <class Leaves>
  void takeDue(double limit, Leaves leaves) {
    const int64_t last = std::max(bucketOf(limit), cursor_);
    const int64_t whole = std::min(last - cursor_, kBuckets);  // buckets due to their end
    for (int64_t b = cursor_; b < cursor_ + whole; ++b) {
      std::vector<Timer>& bucket = ring_[slotOf(b)];
      for (const Timer& t : bucket) {
        if (!leaves(t)) carried_.push_back(t);
      }
      size_ -= bucket.size();
      bucket.clear();
    }
    if (whole < kBuckets)
      keepIf(ring_[slotOf(last)], [&](const Timer& t) { return t.due > limit || !leaves(t); });
    cursor_ = last;
    bringNear(limit, leaves);
    // What stayed though due waits in the bucket of now, looked at first next time.
    std::vector<Timer>& now = ring_[slotOf(cursor_)];
    now.insert(now.end(), carried_.begin(), carried_.end());
    size_ += carried_.size();
    carried_.clear();
  }

  [[nodiscard]] size_t size() const { return size_; }

  // Calls change(timer) on every entry; those it returns false for are dropped. Due times
  // must stay as they are.
  template <class Change>
  void rewrite(Change change) {
    for (std::vector<Timer>& bucket : ring_) keepIf(bucket, change);
    keepIf(far_, change);
    std::make_heap(far_.begin(), far_.end(), later);
  }

 private:
  static int64_t bucketOf(double due) {
    constexpr double kFurthest = 0x1p60;  // buckets: a clock at its end stays within reach
    const double bucket = std::floor(due * kBucketsPerSecond);
    return bucket < kFurthest ? static_cast<int64_t>(bucket) : static_cast<int64_t>(kFurthest);
  }
  static size_t slotOf(int64_t bucket) { return static_cast<size_t>(bucket & (kBuckets - 1)); }
  static bool later(const Timer& a, const Timer& b) { return a.due > b.due; }

  // Keeps the entries keep(timer) holds for, counting the others out.
  template <class Keep>
  void keepIf(std::vector<Timer>& timers, Keep keep) {
    size_t kept = 0;
    for (Timer& t : timers) {
      if (keep(t)) timers[kept++] = t;
    }
    size_ -= timers.size() - kept;
    timers.resize(kept);
  }

  // Moves the heap's entries that came within the ring's reach into it, offering those due.
  template <class Leaves>
  void bringNear(double limit, Leaves& leaves) {
    while (!far_.empty() && bucketOf(far_.front().due) - cursor_ < kBuckets) {
      const Timer t = far_.front();
      std::pop_heap(far_.begin(), far_.end(), later);
      far_.pop_back();
      --size_;
      if (t.due <= limit) {
        if (!leaves(t)) carried_.push_back(t);
      } else {
        ring_[slotOf(std::max(bucketOf(t.due), cursor_))].push_back(t);
        ++size_;
      }
    }
  }

  std::vector<std::vector<Timer>> ring_;  // by bucket, from cursor_ on
  std::vector<Timer> far_;                // beyond the ring: a min-heap by due time
  std::vector<Timer> carried_;            // due but staying, during takeDue
  int64_t cursor_ = 0;                    // the bucket of the last limit taken
  size_t size_ = 0;
};

}  // namespace engine
