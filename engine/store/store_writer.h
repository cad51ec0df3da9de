#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/store/store_db.h"
#include "engine/store/store_value.h"

namespace engine::store {

// The one thread that writes a store's changes to its file, so that no commit, checkpoint or sync
// ever runs on the thread that owns the store. The owner hands changes over under a mutex; the
// writer takes everything queued at once and commits it as one transaction.
class Writer {
 public:
  Writer(std::unique_ptr<Db> db, std::string path);
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer();

  void put(std::string_view key, Value value);
  void erase(std::string_view key);
  void clear();
  // Asks for a commit, a checkpoint and a sync soon.
  void requestSync();
  // Blocks until a cycle that started after this call has committed and synced, or has failed;
  // returns why it failed, nothing when everything handed over is durable.
  [[nodiscard]] std::optional<std::string> waitUntilSynced();
  // Commits and syncs everything handed over, then closes the file. Nothing may be written after.
  void finish();

  [[nodiscard]] bool hasWarnings() const { return hasWarnings_.load(std::memory_order_relaxed); }
  // Failures met on the writer thread, for the owner thread to report.
  [[nodiscard]] std::vector<std::string> takeWarnings();

 private:
  struct Cycle {
    Changes changes;
    uint64_t syncTicket = 0;  // the sync requests this cycle answers
    bool sync = false;        // the owner asked for a sync
    bool idle = false;        // nothing arrived for a while
    bool stopping = false;
  };

  template <typename Apply>
  void submit(Apply apply);
  [[nodiscard]] std::optional<std::chrono::milliseconds> waitLimit(const Changes& unsaved) const;
  [[nodiscard]] Cycle nextCycle(std::optional<std::chrono::milliseconds> limit);
  void run();
  void save(Changes& unsaved, bool stopping);
  void checkpoint();
  void markSynced(uint64_t syncTicket, const Changes& unsaved);
  [[nodiscard]] std::optional<std::string> notDurableBecause(const Changes& unsaved) const;
  void reportOnce(bool& failing, std::string message);
  void report(std::string message);

  const std::string path_;
  std::unique_ptr<Db> db_;  // touched only by the writer thread once it runs

  // Shared with the owner thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable synced_;
  Changes pending_;
  uint64_t syncRequests_ = 0;
  uint64_t syncsDone_ = 0;
  std::optional<std::string> syncFailure_;  // of the last sync cycle
  bool writerWaiting_ = false;  // lets the owner skip the wake-up call while the writer is busy
  bool stopping_ = false;
  std::vector<std::string> warnings_;
  std::atomic<bool> hasWarnings_{false};

  // Writer thread only.
  bool checkpointOwed_ = false;  // commits in the WAL that are not yet synced and copied
  bool commitFailing_ = false;
  bool checkpointFailing_ = false;
  std::string commitProblem_;      // why the last commit failed
  std::string checkpointProblem_;  // why the last checkpoint left work owed

  std::thread thread_;
};

}  // namespace engine::store
