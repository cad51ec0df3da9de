#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/store/store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

// A failure of the store file. fileIsBad() tells whether the file itself is at fault (corrupt,
// unreadable, not a store), as opposed to its surroundings (locked, read-only, disk full).
class DbError : public std::runtime_error {
 public:
  DbError(const std::string& message, bool fileIsBad)
      : std::runtime_error(message), fileIsBad_(fileIsBad) {}
  [[nodiscard]] bool fileIsBad() const { return fileIsBad_; }

 private:
  bool fileIsBad_;
};

// One SQLite connection to a store file. Used by one thread at a time; every method throws
// DbError on failure.
class Db {
 public:
  // Opens the file, checks that it is a healthy store (creating the schema in an empty file) and
  // reads every value into `values`. Leaves the connection in WAL mode, automatic checkpoints off.
  Db(const std::string& path, ValueMap& values);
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
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  void checkIntegrity();
  void checkSchema();
  void useWal();
  [[nodiscard]] ValueMap loadAll();
  void keepWalOnClose(bool keep);
  [[nodiscard]] Statement prepare(const char* sql, const char* context);
  [[nodiscard]] int queryInt(const char* sql);
  void exec(const char* sql, const char* context);
  void bindText(sqlite3_stmt* stmt, int index, const std::string& text);
  void put(const std::string& key, const Value& value);
  void erase(const std::string& key);
  void run(sqlite3_stmt* stmt);
  [[noreturn]] void fail(int rc, const char* context) const;
  static int onWalCommit(void* self, sqlite3* db, const char* name, int frames);

  // Declared first so that the statements are finalized before the connection closes.
  std::unique_ptr<sqlite3, CloseDb> db_;
  Statement put_;
  Statement erase_;
  Statement eraseAll_;
  int walFrames_ = 0;
};

}  // namespace engine::store
