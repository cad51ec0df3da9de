#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/store/handoff_ring.h"
#include "engine/store/store_db.h"
#include "engine/store/store_value.h"

namespace engine::store {

// The one thread that writes a store's changes to its file, so that no commit, checkpoint or sync
// ever runs on the thread that owns the store. The owner never waits for it: changes go through
// a lock-free ring whose slots keep their memory, the writer copies them into batches of its own
// and frees those itself, so neither thread frees what the other allocated (which would take the
// other's allocator lock). Only waitUntilSynced() and finish() wait, as they say.
class Writer {
 public:
  Writer(std::unique_ptr<Db> db, std::string path);
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer();

  // Owner thread.
  void put(std::string_view key, int value);
  void put(std::string_view key, std::string_view text);
  void erase(std::string_view key);
  void clear();
  // Changes that reach the file in one commit, never split from each other.
  void putGroup(const Changes& group);
  // Asks for a commit, a checkpoint and a sync soon.
  void requestSync();
  // Changes that found the ring full are kept here, folded by key, and go once it has room, all
  // in one go so that a group folded into them stays whole: call once a frame.
  void handOverBacklog();
  // Blocks until a cycle that started after this call has committed and synced, or has failed;
  // returns why it failed, nothing when everything handed over is durable.
  [[nodiscard]] std::optional<std::string> waitUntilSynced();
  // Commits and syncs everything handed over, then closes the file. Nothing may be written after.
  void finish();

  [[nodiscard]] bool hasWarnings() const;
  // Failures met on the writer thread, for the owner thread to report.
  [[nodiscard]] std::vector<std::string> takeWarnings();

 private:
  // One change on its way to the writer. A slot is reused, so its strings keep their buffers.
  struct Op {
    enum class Kind : uint8_t { PutInt, PutText, Erase, Clear, Group, Sync, Stop };
    Kind kind = Kind::Stop;
    int number = 0;
    uint64_t syncTicket = 0;
    std::string key;
    std::string text;
    Changes group;

    void set(Kind newKind, std::string_view newKey);
  };
  // Enough for seconds of a game's writes while the writer syncs; the backlog takes the rest.
  static constexpr size_t kRingSlots = 4096;
  static constexpr size_t kWarningSlots = 64;

  template <typename Fill, typename Fold>
  void send(Fill fill, Fold fold);
  [[nodiscard]] bool trySendBacklog();
  template <typename Attempt>
  void sendWaiting(Attempt attempt);
  [[nodiscard]] bool trySendSync();
  void wake();

  [[nodiscard]] std::optional<std::chrono::milliseconds> waitLimit(const Changes& unsaved) const;
  [[nodiscard]] bool sleep(std::optional<std::chrono::milliseconds> limit);
  void settleWake();
  [[nodiscard]] bool receive(Changes& unsaved);
  void run();
  void save(Changes& unsaved, bool stopping);
  void checkpoint();
  void markSynced(const Changes& unsaved);
  [[nodiscard]] std::optional<std::string> notDurableBecause(const Changes& unsaved) const;
  void reportOnce(bool& failing, std::string message);
  void report(std::string message);
  void sendWarnings();

  const std::string path_;
  std::unique_ptr<Db> db_;  // touched only by the writer thread once it runs

  // Owner to writer.
  HandoffRing<Op, kRingSlots> ops_;
  std::atomic<bool> writerSleeping_{false};  // set by the writer, taken by whoever wakes it
  std::binary_semaphore wakeup_{0};
  // Writer to owner.
  HandoffRing<std::string, kWarningSlots> warnings_;
  std::atomic<uint64_t> syncsDone_{0};      // the last sync ticket answered
  std::optional<std::string> syncFailure_;  // of the last sync cycle, written before syncsDone_

  // Owner thread only.
  Changes backlog_;           // changes that found the ring full, after everything in it
  bool backlogSync_ = false;  // a sync was asked for after the backlog's changes
  uint64_t syncRequests_ = 0;

  // Writer thread only (and the owner's once the thread has ended).
  uint64_t syncAsked_ = 0;                   // the last sync ticket received
  std::vector<std::string> unsentWarnings_;  // found the warning ring full
  bool checkpointOwed_ = false;  // commits in the WAL that are not yet synced and copied
  bool commitFailing_ = false;
  bool checkpointFailing_ = false;
  std::string commitProblem_;      // why the last commit failed
  std::string checkpointProblem_;  // why the last checkpoint left work owed

  std::thread thread_;
};

}  // namespace engine::store
