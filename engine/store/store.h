#pragma once

// The saved-progress store: ints and strings by key, kept in one SQLite file.
//
// Durability rules:
// - A write is visible to the next read at once: reads come from memory, never from the file.
// - A write is on disk (in the WAL, in the OS cache) within one writer cycle; it survives the
//   game crashing from then on. A cycle is a commit, and a sync when one was asked for: a few
//   milliseconds, longer while a sync waits for the disk. On a loaded machine the crash harness
//   found writes lost to a kill made 3.5 ms before it at the median, 39 ms at p99, 94 ms at most.
// - Writes made while a WriteGroup is open reach the file in one commit, or none of them does:
//   a kill never leaves half of one act saved. Reads see them at once all the same.
// - A write is durable against power loss once a flush() issued after it has been processed:
//   the writer commits, checkpoints and syncs. waitUntilDurable() blocks until that is done.
// - The writer also checkpoints and syncs by itself when writes pause for a moment.
// - The destructor waits until every write is committed and synced, then closes the file.
// - A failed write is retried and reported through warn, always on the owner thread.
// - The store holds its file alone (SQLite's exclusive locking, the WAL index in the heap) and
//   maps no file into memory: a file made unwritable or immutable during play fails writes,
//   which are warned of and retried, and never raises SIGBUS. Another program cannot open the
//   file while the game runs; a second store on it runs in memory only.
// - A row that holds no value (an int beyond 32 bits, a real, a blob, null, an unknown kind)
//   drops its key alone, with a warning naming it; the row is moved to the file's table of rows
//   kept aside, where a value written over by the other type also goes.
// - A path that is not a regular file (a FIFO, a folder) is refused: memory only, warned.
// - Only a file that SQLite finds damaged, or one too short to be a store, is moved aside; a store
// that is busy, locked or out
//   of file descriptors at opening is tried again a few times, and one that cannot be written
//   is read and played without saving. A healthy file is never moved nor hidden.
//
// Threads: a store is used from one thread, its owner. Commits, checkpoints and syncs all run
// on the store's own writer thread, and no call but waitUntilDurable() and the destructor ever
// waits for it: changes reach it through a lock-free queue, so a write costs the owner
// microseconds at most and never sleeps.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_value.h"

namespace engine {

namespace store {
class Writer;
}

// How opening went.
struct StoreOpenResult {
  enum class Status {
    Opened,     // the file was a healthy store, or there was none yet
    Recovered,  // the file was bad; it was moved aside and the store started empty
    ReadOnly,   // the file cannot be written: its values were read; nothing will be saved
    MemoryOnly  // no file can be used, nor read; nothing will be saved
  };
  Status status = Status::Opened;
  std::string reason;        // why the file could not be used; empty when Opened
  std::string movedAsideTo;  // where the bad file went when Recovered
};

class PersistentStore {
 public:
  using WarnFn = std::function<void(const std::string&)>;

  // While one is alive, the store's writes are held back and handed to the writer together when
  // the outermost group ends. Groups nest; a group ended by an exception still saves its writes,
  // which reads have already seen.
  class WriteGroup {
   public:
    explicit WriteGroup(PersistentStore& store);
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;
    ~WriteGroup();

   private:
    PersistentStore& store_;
  };

  // Opens the store at path, creating the file and its parent directories as needed. A file that
  // is damaged or not a store is renamed to "<path>.corrupt-<N>" (with its -wal and -shm
  // files), reported through warn, and replaced by an empty store. A file that cannot be
  // written is read and kept in memory; if no file can be used, warns and keeps values in
  // memory only. Never throws for a bad file.
  PersistentStore(std::string path, WarnFn warn);
  PersistentStore(const PersistentStore&) = delete;
  PersistentStore& operator=(const PersistentStore&) = delete;
  ~PersistentStore();

  [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const;
  [[nodiscard]] std::optional<std::string> getString(std::string_view key) const;
  [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue) const;
  [[nodiscard]] bool hasKey(std::string_view key) const;

  // A key holds one type at a time: writing it with the other type replaces the value, with a
  // warning, and keeps the old one aside in the file.
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void clear();

  // Asks the writer to commit, checkpoint and sync now; returns at once.
  void flush();
  // How many flushes were asked for: what a test reads to see that a write the player must
  // not lose (a grant paid for with a view) asked to be made durable at once.
  [[nodiscard]] int flushesAsked() const { return flushesAsked_; }
  // Blocks until everything written so far is committed and synced, or the attempt failed:
  // then warn is called, every time, before this returns.
  void waitUntilDurable();
  // Reports failures met on the writer thread, and hands over the changes that found the
  // writer's queue full while it was busy; call once per frame.
  void deliverWarnings();

  [[nodiscard]] std::vector<std::string> keys() const;  // sorted
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] const StoreOpenResult& openResult() const { return openResult_; }

 private:
  [[nodiscard]] StoreOpenResult open();
  void openFile();
  [[nodiscard]] StoreOpenResult recover(const std::string& reason);
  [[nodiscard]] StoreOpenResult readWithoutSaving(const std::string& reason);
  [[nodiscard]] StoreOpenResult runInMemory(const std::string& reason);
  void warn(const std::string& message) const;
  void warnDropped(const std::vector<std::string>& dropped, const std::string& where) const;
  template <typename Write>
  void replace(std::string_view key, bool withInt, Write write);
  void endGroup();

  std::string path_;
  WarnFn warn_;
  store::ValueMap values_;
  std::unique_ptr<store::Writer> writer_;  // null when running in memory only
  int openGroups_ = 0;
  store::Changes grouped_;  // written while a group is open
  StoreOpenResult openResult_;
  int flushesAsked_ = 0;
};

}  // namespace engine
