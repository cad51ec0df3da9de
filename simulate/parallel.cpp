/*
 * Hands out indexes from one shared atomic counter to a group of threads, so a slow item holds up
 * only its own thread while the others go on taking the next index.
 */
#include "simulate/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace simulate {

void parallelFor(size_t count, int jobs, const std::function<void(size_t)>& work,
                 const std::function<void(size_t)>& done) {
  std::atomic<size_t> next = 0, finished = 0;
  std::atomic<bool> failed = false;
  std::mutex mutex;
  std::exception_ptr error;
  auto run = [&] {
    for (size_t i = next++; i < count && !failed; i = next++) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard lock(mutex);
        if (!error) error = std::current_exception();
        failed = true;
        return;
      }
      const size_t n = ++finished;
      if (done) {
        const std::lock_guard lock(mutex);
        done(n);
      }
    }
  };
  {
    // The jthreads join when this block closes, so error is read below with no thread left to
    // write it.
    std::vector<std::jthread> threads;
    for (int j = 0; j < std::max(jobs, 1); ++j) threads.emplace_back(run);
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace simulate
