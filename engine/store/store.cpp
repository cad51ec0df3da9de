/*
 * Serves every read from values_ in memory and passes changes on to a writer that owns the SQLite
 * database. open() runs once, from the constructor, and settles whether the file is used, replaced
 * after being moved aside, only read, or given up for memory alone. In the last two cases writer_
 * stays null, so setters still change values_ but nothing is saved. While a WriteGroup is open,
 * changes gather in grouped_ and go to the writer together when the outermost group ends. The
 * writer's warnings are collected by later calls on the store and passed to warn_.
 */
#include "engine/store/store.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/store/store_db.h"
#include "engine/store/store_writer.h"
#include "engine/text/format.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A store that is busy, locked or out of file descriptors at start-up gets this many tries.
constexpr int kOpenAttempts = 3;
// With three tries there are at most two waits, so opening sleeps for 200 ms at the longest.
constexpr std::chrono::milliseconds kOpenRetryDelay{100};

// The files SQLite keeps for one database: they belong together, so they move together.
constexpr std::array<const char*, 4> kCompanionSuffixes = {"", "-wal", "-shm", "-journal"};

// A name counts as taken even if only a companion is there, so a moved database never lands beside
// a stray -wal of another one.
bool anyExists(const std::string& base) {
  return std::any_of(kCompanionSuffixes.begin(), kCompanionSuffixes.end(), [&](const char* suffix) {
    std::error_code error;
    return fs::exists(base + suffix, error);
  });
}

// Renames the database and its companions to the first free "<path>.corrupt-<N>", so a bad file
// is kept to be looked at later and never overwritten. Throws fs::filesystem_error.
std::string moveAside(const std::string& path) {
  std::string target;
  // The empty target forces the first pass, which tries "-1"; if any file of that name exists, the
  // next pass tries "-2", and so on.
  for (int n = 1; target.empty() || anyExists(target); ++n) {
    target = path + ".corrupt-" + std::to_string(n);
  }
  // A -wal or -journal left behind would sit beside the new database made under the old name, and
  // SQLite would take it as that database's own.
  for (const char* suffix : kCompanionSuffixes) {
    std::error_code error;
    if (fs::exists(path + suffix, error)) fs::rename(path + suffix, target + suffix);
  }
  return target;
}

// SQLite reads a file shorter than its first page as an empty database; no store is that short.
constexpr std::uintmax_t kShortestStore = 512;

// Why the file at path is no store without asking SQLite: something other than a regular file
// (a FIFO would hang the opening), or a file too short to be one.
struct PathProblem {
  std::string reason;
  // True lets open() rename the file and start a new one; false leaves it where it is and the
  // store runs in memory.
  bool moveAside = false;
};

// No result means SQLite decides: the file is missing, cannot be examined, is empty (a valid new
// database) or has at least 512 bytes. A file of 100 bytes is reported and moved aside.
std::optional<PathProblem> problemOf(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) return PathProblem{"it is not a regular file", false};
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size == 0 || size >= kShortestStore) return std::nullopt;
  return PathProblem{"not a store: " + std::to_string(size) + " bytes are too short", true};
}

void assign(store::ValueMap& values, std::string_view key, store::Value value) {
  // Look up first so that rewriting a known key does not build a new string.
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace

PersistentStore::PersistentStore(std::string path, WarnFn warn)
    : path_(std::move(path)), warn_(std::move(warn)) {
  // Runs in the body because open() needs path_ and may already call warn_, so the callback must
  // be usable before the constructor returns.
  openResult_ = open();
}

PersistentStore::~PersistentStore() {
  if (!writer_) return;
  // Finishing comes before the last delivery, so that warnings it leaves behind still reach warn_.
  writer_->finish();
  deliverWarnings();
}

// A key holding a text gives the default, just like an absent key, with no warning; hasKey() tells
// the two apart.
int PersistentStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* number = std::get_if<int>(&it->second);
  return number != nullptr ? *number : defaultValue;
}

std::optional<std::string> PersistentStore::getString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

std::string PersistentStore::getString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  const std::string* text = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

bool PersistentStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

PersistentStore::WriteGroup::WriteGroup(PersistentStore& store) : store_(store) {
  ++store_.openGroups_;
}

PersistentStore::WriteGroup::~WriteGroup() {
  store_.endGroup();
}

// Groups nest by counting: an inner group only lowers the count, and the outermost one sends
// everything. There is no rollback, so a group left through an exception still hands over what it
// gathered.
void PersistentStore::endGroup() {
  if (--openGroups_ > 0) return;
  if (writer_ && !grouped_.empty()) writer_->putGroup(grouped_);
  grouped_ = store::Changes();
}

void PersistentStore::setInt(std::string_view key, int value) {
  replace(key, /*withInt=*/true, [&] {
    assign(values_, key, value);
    if (!writer_) return;
    if (openGroups_ > 0) {
      grouped_.put(key, value);
    } else {
      writer_->put(key, value);
    }
  });
}

void PersistentStore::setString(std::string_view key, std::string_view value) {
  replace(key, /*withInt=*/false, [&] {
    if (writer_ && openGroups_ > 0) {
      grouped_.put(key, std::string(value));
    } else if (writer_) {
      writer_->put(key, value);
    }
    // Memory is updated last: if value were a view into the text already held under this key,
    // assigning first would leave the writer reading freed characters.
    assign(values_, key, store::Value{std::string(value)});
  });
}

// A value of the other type may be the player's progress misread (coins saved as text): it is
// kept aside in the same commit as the write that replaces it.
template <typename Write>
void PersistentStore::replace(std::string_view key, bool withInt, Write write) {
  deliverWarnings();
  const auto it = values_.find(key);
  if (it == values_.end() || std::holds_alternative<int>(it->second) == withInt) return write();
  // Opening a group, even inside another, makes write() take its grouped path, so the old value
  // and its replacement reach the writer together. For "coins" held as the text "250",
  // setInt("coins", 10) keeps "250" aside and puts 10 in one step.
  const WriteGroup group(*this);
  const std::string* text = std::get_if<std::string>(&it->second);
  const std::string old = text ? "the text '" + excerpt(*text) + "'"
                               : "the int " + std::to_string(std::get<int>(it->second));
  warn("PersistentStore: '" + path_ + "': the key '" + excerpt(key) + "' held " + old +
       ", and is written over as " + (withInt ? "an int" : "a text") +
       "; the old value is kept aside in the file");
  // Must come before write(), which overwrites the value that `it` points at.
  if (writer_) grouped_.keepAside(key, it->second);
  write();
}

void PersistentStore::deleteKey(std::string_view key) {
  deliverWarnings();
  const auto it = values_.find(key);
  // An absent key sends nothing to the writer, whereas clear() is passed on even when values_ is
  // already empty.
  if (it == values_.end()) return;
  values_.erase(it);
  if (writer_ && openGroups_ > 0) {
    grouped_.erase(key);
  } else if (writer_) {
    writer_->erase(key);
  }
}

void PersistentStore::clear() {
  deliverWarnings();
  values_.clear();
  if (writer_ && openGroups_ > 0) {
    grouped_.clear();
  } else if (writer_) {
    writer_->clear();
  }
}

// Only asks for a sync and returns; waitUntilDurable() is the call that waits. Changes of a group
// still open are not covered, since they have not reached the writer yet. The request is counted
// even when there is no writer.
void PersistentStore::flush() {
  ++flushesAsked_;
  deliverWarnings();
  if (writer_) writer_->requestSync();
}

void PersistentStore::waitUntilDurable() {
  if (!writer_) return;
  const std::optional<std::string> failure = writer_->waitUntilSynced();
  deliverWarnings();
  // A failed sync is reported as a warning, not thrown, so a caller cannot tell from the return
  // that the data is on disk.
  if (failure) {
    warn("PersistentStore: '" + path_ + "' is not saved to disk yet (" + *failure +
         "); it will be tried again");
  }
}

// Runs warn_ on the calling thread. The backlog is handed over on each call, before the check for
// warnings, so ordinary writes and flushes also move it along.
void PersistentStore::deliverWarnings() {
  if (!writer_) return;
  writer_->handOverBacklog();
  if (!writer_->hasWarnings()) return;
  for (const std::string& message : writer_->takeWarnings()) warn(message);
}

std::vector<std::string> PersistentStore::keys() const {
  std::vector<std::string> names;
  names.reserve(values_.size());
  for (const auto& [key, value] : values_) names.push_back(key);
  // Sorted so that the result does not depend on the map's own order.
  std::sort(names.begin(), names.end());
  return names;
}

StoreOpenResult PersistentStore::open() {
  const fs::path parent = fs::path(path_).parent_path();
  std::error_code error;
  // A bare file name has an empty parent, which create_directories would report as an error.
  if (!parent.empty()) fs::create_directories(parent, error);
  if (error) {
    return runInMemory("cannot create the directory '" + parent.string() + "': " + error.message());
  }
  if (const std::optional<PathProblem> problem = problemOf(path_)) {
    return problem->moveAside ? recover(problem->reason) : runInMemory(problem->reason);
  }
  // Leaves only by returning. A bad file is dealt with at once; other failures are retried until
  // the third, then the store falls back to reading without saving.
  for (int attempt = 1;; ++attempt) {
    try {
      openFile();
      return {};
    } catch (const store::DbError& failure) {
      if (failure.fileIsBad()) {
        return fs::exists(path_, error) ? recover(failure.what()) : runInMemory(failure.what());
      }
      // Waiting does not make a read-only file writable, so this cause skips the remaining tries.
      const bool lasting = failure.cause() == store::DbError::Cause::ReadOnly;
      if (lasting || attempt == kOpenAttempts) return readWithoutSaving(failure.what());
    }
    std::this_thread::sleep_for(kOpenRetryDelay);
  }
}

StoreOpenResult PersistentStore::readWithoutSaving(const std::string& reason) {
  try {
    // No writer is made here: later changes live in values_ until the store goes, on top of the
    // values read from the file.
    store::Loaded loaded = store::Db::readOnly(path_);
    values_ = std::move(loaded.values);
    warnDropped(loaded.dropped, "; the file cannot be written, so it stays there");
  } catch (const store::DbError& failure) {
    return runInMemory(reason + "; reading it failed too: " + failure.what());
  }
  warn("PersistentStore: cannot save to '" + path_ + "' (" + reason +
       "); its saved values were read, but progress will not be saved");
  return {StoreOpenResult::Status::ReadOnly, reason, {}};
}

void PersistentStore::openFile() {
  store::Loaded loaded;
  // The constructor fills loaded. If it throws, values_ and writer_ are still untouched, so open()
  // can simply call this again.
  auto db = std::make_unique<store::Db>(path_, loaded);
  values_ = std::move(loaded.values);
  writer_ = std::make_unique<store::Writer>(std::move(db), path_);
  warnDropped(loaded.dropped, "; its row is kept aside in the file");
}

void PersistentStore::warnDropped(const std::vector<std::string>& dropped,
                                  const std::string& where) const {
  for (const std::string& why : dropped) warn("PersistentStore: '" + path_ + "': " + why + where);
}

// Needs the old path free before a new database can be made there, so a failed move ends in
// memory-only mode, without trying openFile().
StoreOpenResult PersistentStore::recover(const std::string& reason) {
  std::string aside;
  try {
    aside = moveAside(path_);
  } catch (const fs::filesystem_error& failure) {
    return runInMemory(reason + "; moving it aside failed: " + failure.what());
  }
  try {
    openFile();
  } catch (const store::DbError& failure) {
    StoreOpenResult result = runInMemory(reason + "; moved it to '" + aside +
                                         "', then a new file failed too: " + failure.what());
    // runInMemory() leaves this empty; it is filled in so the caller can still learn where the old
    // file went.
    result.movedAsideTo = aside;
    return result;
  }
  warn("PersistentStore: '" + path_ + "' could not be used (" + reason + "); moved it to '" +
       aside + "' and started empty");
  return {StoreOpenResult::Status::Recovered, reason, aside};
}

StoreOpenResult PersistentStore::runInMemory(const std::string& reason) {
  warn("PersistentStore: cannot save to '" + path_ + "' (" + reason +
       "); running in memory only, nothing will be saved");
  return {StoreOpenResult::Status::MemoryOnly, reason, {}};
}

void PersistentStore::warn(const std::string& message) const {
  // An empty callback is allowed; messages are then dropped.
  if (warn_) warn_(message);
}

}  // namespace engine
