#pragma once

#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace crashtest {

inline int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// When a writer child made each of its writes, in memory its parent shares: it outlives the
// child's kill, so the parent sees how long a lost write had been made.
template <int Most>
class SharedTimes {
 public:
  SharedTimes() {
    void* memory =
        mmap(nullptr, sizeof(Record), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no shared memory");
    record_ = new (memory) Record;  // lives in the mapping, unmapped with it
  }
  SharedTimes(const SharedTimes&) = delete;
  SharedTimes& operator=(const SharedTimes&) = delete;
  ~SharedTimes() { munmap(record_, sizeof(Record)); }

  // The child, just after write n returned.
  void made(int n) {
    record_->at[n] = nowNanos();
    record_->made.store(n + 1, std::memory_order_release);
  }
  [[nodiscard]] int count() const { return record_->made.load(std::memory_order_acquire); }
  [[nodiscard]] int64_t at(int n) const { return record_->at[n]; }

 private:
  struct Record {
    std::atomic<int> made{0};
    int64_t at[Most];
  };
  Record* record_ = nullptr;
};

}  // namespace crashtest
