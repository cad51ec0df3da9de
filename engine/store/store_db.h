#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_value.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace engine::store {

// A failure of the store file, with what it blames: the file itself (damaged, not a store),
// a file or folder that may not be written, another connection holding it, or the moment (out
// of file descriptors or memory, an I/O error); the last two may pass.
class DbError : public std::runtime_error {
 public:
  enum class Cause { DamagedFile, ReadOnly, Busy, Transient };
  DbError(const std::string& message, Cause cause) : std::runtime_error(message), cause_(cause) {}
  [[nodiscard]] Cause cause() const { return cause_; }
  [[nodiscard]] bool fileIsBad() const { return cause_ == Cause::DamagedFile; }

 private:
  Cause cause_;
};

// What opening read: every value, and for each row that holds none, why it was dropped.
struct Loaded {
  ValueMap values;
  std::vector<std::string> dropped;
  std::vector<std::string> keptAside;  // rows kept aside before, described; read-only reads only
};

// One SQLite connection to a store file. Used by one thread at a time; every method throws
// DbError on failure.
class Db {
 public:
  // Opens the file, checks that it is a healthy store (creating the schema in an empty file) and
  // reads every value into `loaded`; a row that holds no value is dropped, and moved to the
  // table of rows kept aside. Leaves the connection holding the file alone, in WAL mode,
  // automatic checkpoints off.
  Db(const std::string& path, Loaded& loaded);
  // Reads every value of a store that cannot be written (a read-only file or folder) without
  // changing anything; a new, empty file reads as an empty store.
  [[nodiscard]] static Loaded readOnly(const std::string& path);
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db();

  // Applies the changes in one transaction: all of them or none.
  void commit(const Changes& changes);
  // A PASSIVE checkpoint: syncs the WAL and copies it into the database file without waiting
  // for readers.
  void checkpoint();
  // Frames in the WAL after the last commit; large values mean a checkpoint is due.
  [[nodiscard]] int walFrames() const { return walFrames_; }

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct Finalize {
    void operator()(sqlite3_stmt* stmt) const;
  };
  struct FreeValue {
    void operator()(sqlite3_value* value) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  Db() = default;
  [[nodiscard]] static Loaded read(const std::string& name, int flags);
  void open(const std::string& name, int flags);
  // The integrity and schema checks, then every value; mayCreate makes the table in an
  // empty file.
  [[nodiscard]] Loaded readChecked(bool mayCreate);
  void checkIntegrity();
  // False for an empty file that may not be given its table.
  [[nodiscard]] bool checkSchema(bool mayCreate);
  void useWal();
  [[nodiscard]] Loaded loadAll();
  [[nodiscard]] std::vector<std::string> readAside();
  void setBadRowsAside(const std::vector<std::string>& reasons);
  void keepWalOnClose(bool keep);
  [[nodiscard]] Statement prepare(const char* sql, const char* context);
  [[nodiscard]] int queryInt(const char* sql);
  void exec(const char* sql, const char* context);
  // Bound without a copy: the text must outlive the statement's next step.
  void bindText(sqlite3_stmt* stmt, int index, std::string_view text);
  void bindText(sqlite3_stmt* stmt, int index, std::string&& text) = delete;
  void bindValue(sqlite3_stmt* stmt, int kindIndex, const Value& value);
  void put(const std::string& key, const Value& value);
  void putAside(const std::string& key, const Value& value);
  void erase(const std::string& key);
  void run(sqlite3_stmt* stmt);
  [[noreturn]] void fail(int rc, const char* context) const;
  static int onWalCommit(void* self, sqlite3* db, const char* name, int frames);

  // Declared first so that the statements are finalized before the connection closes.
  std::unique_ptr<sqlite3, CloseDb> db_;
  Statement put_;
  Statement erase_;
  Statement eraseAll_;
  Statement putAside_;
  std::vector<std::unique_ptr<sqlite3_value, FreeValue>> badKeys_;  // read, not yet kept aside
  int walFrames_ = 0;
};

}  // namespace engine::store
