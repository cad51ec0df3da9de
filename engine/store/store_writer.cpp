#include "engine/store/store_writer.h"

#include <exception>
#include <utility>

namespace engine::store {
namespace {

// A quiet spell this long counts as idle: time for a checkpoint.
constexpr std::chrono::milliseconds kIdleDelay{100};
// How soon a failed commit, or a warning the owner has no room for, is tried again.
constexpr std::chrono::milliseconds kRetryDelay{1000};
// Keeps the WAL bounded when writes never pause long enough to be idle.
constexpr int kCheckpointFrames = 1000;
// How often a call that must wait looks again at a full ring; the writer empties it in one go.
constexpr std::chrono::microseconds kFullRingPoll{200};
// A slot keeps its buffer for the next change, unless a long text made it large.
constexpr size_t kKeptCapacity = 1024;

void copyInto(std::string& slot, std::string_view text) {
  slot.assign(text);
  if (slot.capacity() > kKeptCapacity && text.size() <= kKeptCapacity) slot.shrink_to_fit();
}

}  // namespace

void Writer::Op::set(Kind newKind, std::string_view newKey) {
  kind = newKind;
  copyInto(key, newKey);
}

Writer::Writer(std::unique_ptr<Db> db, std::string path)
    : path_(std::move(path)), db_(std::move(db)) {
  thread_ = std::thread(&Writer::run, this);
}

Writer::~Writer() {
  finish();
}

void Writer::put(std::string_view key, int value) {
  send(
      [&](Op& op) {
        op.set(Op::Kind::PutInt, key);
        op.number = value;
      },
      [&] { backlog_.put(key, value); });
}

void Writer::put(std::string_view key, std::string_view text) {
  send(
      [&](Op& op) {
        op.set(Op::Kind::PutText, key);
        copyInto(op.text, text);
      },
      [&] { backlog_.put(key, std::string(text)); });
}

void Writer::erase(std::string_view key) {
  send([&](Op& op) { op.set(Op::Kind::Erase, key); }, [&] { backlog_.erase(key); });
}

void Writer::clear() {
  send([](Op& op) { op.kind = Op::Kind::Clear; }, [&] { backlog_.clear(); });
}

void Writer::putGroup(const Changes& group) {
  send(
      [&](Op& op) {
        op.kind = Op::Kind::Group;
        op.group = group;
      },
      [&] { backlog_.merge(group); });
}

void Writer::requestSync() {
  if (!(trySendBacklog() && trySendSync())) backlogSync_ = true;
  wake();
}

void Writer::handOverBacklog() {
  if (backlog_.empty() && !backlogSync_) return;
  (void)trySendBacklog();
  wake();
}

std::optional<std::string> Writer::waitUntilSynced() {
  sendWaiting([this] { return trySendBacklog() && trySendSync(); });
  const uint64_t ticket = syncRequests_;
  for (uint64_t done; (done = syncsDone_.load(std::memory_order_acquire)) < ticket;) {
    syncsDone_.wait(done, std::memory_order_acquire);
  }
  return syncFailure_;
}

void Writer::finish() {
  if (!thread_.joinable()) return;
  sendWaiting([this] {
    return trySendBacklog() && ops_.tryPush([](Op& op) { op.kind = Op::Kind::Stop; });
  });
  thread_.join();
}

bool Writer::hasWarnings() const {
  return !warnings_.empty() || (!thread_.joinable() && !unsentWarnings_.empty());
}

std::vector<std::string> Writer::takeWarnings() {
  std::vector<std::string> messages;
  warnings_.popAll([&](const std::string& message) { messages.push_back(message); });
  // Once the thread has ended, what it found no room for is the owner's to take.
  if (!thread_.joinable()) {
    for (std::string& message : unsentWarnings_) messages.push_back(std::move(message));
    unsentWarnings_.clear();
  }
  return messages;
}

// Behind a backlog a change waits its turn, so that the writer sees changes in their order.
template <typename Fill, typename Fold>
void Writer::send(Fill fill, Fold fold) {
  if (!(trySendBacklog() && ops_.tryPush(fill))) fold();
  wake();
}

// True when the backlog, and the sync asked for after it, are all in the ring.
bool Writer::trySendBacklog() {
  if (!backlog_.empty()) {
    if (!ops_.tryPush([this](Op& op) {
          op.kind = Op::Kind::Group;
          op.group = backlog_;
        })) {
      return false;
    }
    backlog_ = Changes();
  }
  if (backlogSync_) backlogSync_ = !trySendSync();
  return !backlogSync_;
}

bool Writer::trySendSync() {
  const uint64_t ticket = syncRequests_ + 1;
  const bool sent = ops_.tryPush([&](Op& op) {
    op.kind = Op::Kind::Sync;
    op.syncTicket = ticket;
  });
  if (sent) syncRequests_ = ticket;
  return sent;
}

// Only for calls that may wait: the writer is busy, and empties the whole ring when it is not.
template <typename Attempt>
void Writer::sendWaiting(Attempt attempt) {
  while (!attempt()) {
    wake();
    std::this_thread::sleep_for(kFullRingPoll);
  }
  wake();
}

// The writer raises writerSleeping_, then looks at the ring; the owner fills the ring, then looks
// at the flag. The fences on both sides make sure one of them sees the other's write, so a
// change never sits in the ring while the writer sleeps.
void Writer::wake() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (writerSleeping_.load(std::memory_order_relaxed) && writerSleeping_.exchange(false)) {
    wakeup_.release();
  }
}

std::optional<std::chrono::milliseconds> Writer::waitLimit(const Changes& unsaved) const {
  if (!unsaved.empty() || !unsentWarnings_.empty()) return kRetryDelay;
  if (checkpointOwed_) return kIdleDelay;
  return std::nullopt;
}

// False when the time ran out with nothing sent.
bool Writer::sleep(std::optional<std::chrono::milliseconds> limit) {
  writerSleeping_.store(true, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!ops_.empty()) {
    settleWake();
    return true;
  }
  if (!limit) {
    wakeup_.acquire();
    return true;
  }
  if (wakeup_.try_acquire_for(*limit)) return true;
  if (writerSleeping_.exchange(false)) return false;
  wakeup_.acquire();  // the owner took the flag as the time ran out: its release is coming
  return true;
}

// Lowers the flag, unless the owner took it already: then the release it makes is consumed, so
// the semaphore is back to zero for the next sleep.
void Writer::settleWake() {
  if (!writerSleeping_.exchange(false)) wakeup_.acquire();
}

// Folds everything in the ring into the unsaved changes; true when the owner asked to stop.
bool Writer::receive(Changes& unsaved) {
  bool stopping = false;
  ops_.popAll([&](const Op& op) {
    switch (op.kind) {
      case Op::Kind::PutInt:
        unsaved.put(op.key, op.number);
        break;
      case Op::Kind::PutText:
        unsaved.put(op.key, op.text);
        break;
      case Op::Kind::Erase:
        unsaved.erase(op.key);
        break;
      case Op::Kind::Clear:
        unsaved.clear();
        break;
      case Op::Kind::Group:
        unsaved.merge(op.group);
        break;
      case Op::Kind::Sync:
        syncAsked_ = op.syncTicket;
        break;
      case Op::Kind::Stop:
        stopping = true;
        break;
    }
  });
  return stopping;
}

void Writer::run() {
  // Changes received but not yet committed, kept across failed attempts.
  Changes unsaved;
  for (;;) {
    const bool idle = !sleep(waitLimit(unsaved));
    const bool stopping = receive(unsaved);
    const bool sync = syncAsked_ != syncsDone_.load(std::memory_order_relaxed);
    sendWarnings();
    save(unsaved, stopping);
    const bool walIsLong = db_->walFrames() >= kCheckpointFrames;
    if (sync || idle || stopping || walIsLong) checkpoint();
    if (sync || stopping) markSynced(unsaved);
    if (stopping) break;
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
// Frames it left in the WAL may not be synced: it stays owed.
void Writer::checkpoint() {
  if (!checkpointOwed_) return;
  try {
    db_->checkpoint();
    checkpointFailing_ = false;
    checkpointOwed_ = db_->walFrames() > 0;
    checkpointProblem_ = std::to_string(db_->walFrames()) + " pages wait in its journal";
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

// The answer is written before the ticket is published: the owner reads it only after seeing
// its ticket answered, and asks again only after reading it.
void Writer::markSynced(const Changes& unsaved) {
  syncFailure_ = notDurableBecause(unsaved);
  syncsDone_.store(syncAsked_, std::memory_order_release);
  syncsDone_.notify_all();
}

// Reports the first failure of a streak only, so a full disk does not flood the log.
void Writer::reportOnce(bool& failing, std::string message) {
  if (std::exchange(failing, true)) return;
  report(std::move(message));
}

void Writer::report(std::string message) {
  unsentWarnings_.push_back(std::move(message));
  sendWarnings();
}

void Writer::sendWarnings() {
  size_t sent = 0;
  while (sent < unsentWarnings_.size() &&
         warnings_.tryPush([&](std::string& slot) { slot.assign(unsentWarnings_[sent]); })) {
    ++sent;
  }
  unsentWarnings_.erase(unsentWarnings_.begin(), unsentWarnings_.begin() + sent);
}

}  // namespace engine::store
