#include "engine/store/store_writer.h"

#include <exception>
#include <utility>

namespace engine::store {
namespace {

// A quiet spell this long counts as idle: time for a checkpoint.
constexpr std::chrono::milliseconds kIdleDelay{100};
// How soon a failed commit is tried again when nothing else wakes the writer.
constexpr std::chrono::milliseconds kRetryDelay{1000};
// Keeps the WAL bounded when writes never pause long enough to be idle.
constexpr int kCheckpointFrames = 1000;

}  // namespace

Writer::Writer(std::unique_ptr<Db> db, std::string path)
    : path_(std::move(path)), db_(std::move(db)) {
  thread_ = std::thread(&Writer::run, this);
}

Writer::~Writer() {
  finish();
}

void Writer::put(std::string_view key, Value value) {
  submit([&](Changes& pending) { pending.put(key, std::move(value)); });
}

void Writer::erase(std::string_view key) {
  submit([&](Changes& pending) { pending.erase(key); });
}

void Writer::clear() {
  submit([](Changes& pending) { pending.clear(); });
}

void Writer::requestSync() {
  submit([this](Changes&) { ++syncRequests_; });
}

std::optional<std::string> Writer::waitUntilSynced() {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = ++syncRequests_;
  if (std::exchange(writerWaiting_, false)) wake_.notify_one();
  synced_.wait(lock, [&] { return syncsDone_ >= ticket; });
  return syncFailure_;
}

void Writer::finish() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::vector<std::string> Writer::takeWarnings() {
  std::lock_guard lock(mutex_);
  hasWarnings_.store(false, std::memory_order_relaxed);
  return std::exchange(warnings_, {});
}

template <typename Apply>
void Writer::submit(Apply apply) {
  bool wake;
  {
    std::lock_guard lock(mutex_);
    apply(pending_);
    // Waking costs a system call; a busy writer looks at the queue again anyway.
    wake = std::exchange(writerWaiting_, false);
  }
  if (wake) wake_.notify_one();
}

std::optional<std::chrono::milliseconds> Writer::waitLimit(const Changes& unsaved) const {
  if (!unsaved.empty()) return kRetryDelay;
  if (checkpointOwed_) return kIdleDelay;
  return std::nullopt;
}

Writer::Cycle Writer::nextCycle(std::optional<std::chrono::milliseconds> limit) {
  std::unique_lock lock(mutex_);
  const auto ready = [this] {
    return !pending_.empty() || syncRequests_ != syncsDone_ || stopping_;
  };
  writerWaiting_ = true;
  bool woken = true;
  if (limit) {
    woken = wake_.wait_for(lock, *limit, ready);
  } else {
    wake_.wait(lock, ready);
  }
  writerWaiting_ = false;
  Cycle cycle;
  cycle.changes = std::exchange(pending_, Changes());
  cycle.syncTicket = syncRequests_;
  cycle.sync = syncRequests_ != syncsDone_;
  cycle.idle = !woken;
  cycle.stopping = stopping_;
  return cycle;
}

void Writer::run() {
  // Changes taken from the queue but not yet committed, kept across failed attempts.
  Changes unsaved;
  for (;;) {
    Cycle cycle = nextCycle(waitLimit(unsaved));
    unsaved.merge(std::move(cycle.changes));
    save(unsaved, cycle.stopping);
    const bool walIsLong = db_->walFrames() >= kCheckpointFrames;
    if (cycle.sync || cycle.idle || cycle.stopping || walIsLong) checkpoint();
    if (cycle.sync || cycle.stopping) markSynced(cycle.syncTicket, unsaved);
    if (cycle.stopping) break;
  }
  db_.reset();
}

void Writer::save(Changes& unsaved, bool stopping) {
  if (unsaved.empty()) return;
  try {
    db_->commit(unsaved);
    unsaved = Changes();
    checkpointOwed_ = true;
    commitFailing_ = false;
  } catch (const std::exception& error) {
    commitProblem_ = error.what();
    if (stopping) {
      report("PersistentStore: could not save '" + path_ + "' before closing (" + error.what() +
             "); the latest changes are lost");
    } else {
      reportOnce(commitFailing_, "PersistentStore: could not save '" + path_ + "' (" +
                                     error.what() + "); will retry");
    }
  }
}

// A PASSIVE checkpoint syncs the WAL before copying it, so it is also what makes commits durable.
// Frames left in the WAL mean another connection reads an older snapshot: the checkpoint
// could not copy them, and may not have synced them; it stays owed.
void Writer::checkpoint() {
  if (!checkpointOwed_) return;
  try {
    db_->checkpoint();
    checkpointFailing_ = false;
    checkpointOwed_ = db_->walFrames() > 0;
    checkpointProblem_ = "another connection is reading it, " + std::to_string(db_->walFrames()) +
                         " pages wait in its journal";
  } catch (const std::exception& error) {
    checkpointProblem_ = error.what();
    reportOnce(checkpointFailing_,
               "PersistentStore: could not sync '" + path_ + "' (" + error.what() + ")");
  }
}

std::optional<std::string> Writer::notDurableBecause(const Changes& unsaved) const {
  if (!unsaved.empty()) return commitProblem_;
  if (checkpointOwed_) return checkpointProblem_;
  return std::nullopt;
}

void Writer::markSynced(uint64_t syncTicket, const Changes& unsaved) {
  {
    std::lock_guard lock(mutex_);
    syncsDone_ = syncTicket;
    syncFailure_ = notDurableBecause(unsaved);
  }
  synced_.notify_all();
}

// Reports the first failure of a streak only, so a full disk does not flood the log.
void Writer::reportOnce(bool& failing, std::string message) {
  if (std::exchange(failing, true)) return;
  report(std::move(message));
}

void Writer::report(std::string message) {
  std::lock_guard lock(mutex_);
  warnings_.push_back(std::move(message));
  hasWarnings_.store(true, std::memory_order_relaxed);
}

}  // namespace engine::store
