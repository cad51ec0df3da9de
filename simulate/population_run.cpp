#include "simulate/population_run.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "simulate/player.h"
#include "simulate/scratch_folder.h"

namespace simulate {

std::vector<int> playerIds(int players, Shard shard) {
  std::vector<int> ids;
  for (int id = shard.index; id < players; id += shard.count) ids.push_back(id);
  return ids;
}

namespace {

// Hands out players to threads and keeps the first error any of them meets.
class Work {
 public:
  explicit Work(size_t count) : rows_(count) {}

  void run(const Setup& setup, const std::vector<int>& ids, const std::string& folder,
           const ProgressFn& progress) {
    for (size_t i = next_++; i < ids.size() && !failed_; i = next_++) {
      try {
        rows_[i] = simulatePlayer(setup, ids[i], folder);
      } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!error_) error_ = std::current_exception();
        failed_ = true;
        return;
      }
      const size_t done = ++done_;
      if (progress) {
        const std::lock_guard lock(mutex_);
        progress(done);
      }
    }
  }

  [[nodiscard]] Results collect(const Setup& setup) {
    if (error_) std::rethrow_exception(error_);
    Results results{{dayColumns(), {}}, {attemptColumns(setup.model), {}}};
    for (PlayerRows& player : rows_) {
      for (auto& row : player.days) results.days.rows.push_back(std::move(row));
      for (auto& row : player.attempts) results.attempts.rows.push_back(std::move(row));
    }
    return results;
  }

 private:
  std::vector<PlayerRows> rows_;
  std::atomic<size_t> next_ = 0, done_ = 0;
  std::atomic<bool> failed_ = false;
  std::mutex mutex_;
  std::exception_ptr error_;
};

}  // namespace

Results runPlayers(const Setup& setup, const std::vector<int>& ids, int jobs,
                   const ProgressFn& progress) {
  const ScratchFolder folder;
  Work work(ids.size());
  {
    std::vector<std::jthread> threads;
    for (int j = 0; j < std::max(jobs, 1); ++j) {
      threads.emplace_back([&] { work.run(setup, ids, folder.path(), progress); });
    }
  }
  return work.collect(setup);
}

}  // namespace simulate
