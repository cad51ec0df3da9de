#include "engine/store/store_db.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

namespace engine::store {
namespace {

// Marks a file as ours; anything else in user_version means it is not a store.
constexpr int kSchemaVersion = 1;
// How long a statement waits for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 250;

// Values of the `kind` column.
constexpr int kIntKind = 0;
constexpr int kStringKind = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER,"
    " svalue TEXT) WITHOUT ROWID";
// ON CONFLICT(key) only compiles when key is unique, so preparing it also checks the table.
constexpr const char* kPut =
    "INSERT INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO "
    "UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = excluded.svalue";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, ivalue, svalue FROM prefs";

using Cause = DbError::Cause;

// What an error code blames: only a file that SQLite finds damaged (or not a store) is the
// file's fault; busy, locked, out of descriptors and I/O errors may pass.
Cause causeOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
      return Cause::DamagedFile;
    case SQLITE_READONLY:
      return Cause::ReadOnly;
    default:
      return Cause::Transient;
  }
}

// An SQLite URI for a path, whatever characters it holds.
std::string uriOf(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

bool hasWal(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path + "-wal", error);
  return !error && size > 0;
}

std::string columnString(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

// One row as a value; rows another program could have written in are refused.
std::pair<std::string, Value> readRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
    throw DbError("not a store: a row has no text key or no kind", Cause::DamagedFile);
  }
  std::string key = columnString(row, 0);
  const int kind = sqlite3_column_int(row, 1);
  if (kind == kIntKind && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
    const int64_t number = sqlite3_column_int64(row, 2);
    if (number >= INT_MIN && number <= INT_MAX) return {std::move(key), static_cast<int>(number)};
  }
  if (kind == kStringKind && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
    return {std::move(key), columnString(row, 3)};
  }
  throw DbError("not a store: the row of key '" + key + "' holds no valid value",
                Cause::DamagedFile);
}

}  // namespace

void Db::CloseDb::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void Db::Finalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

Db::Db(const std::string& path, ValueMap& values) {
  open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Closing normally folds the WAL into the file and deletes it; a bad file moved aside must
  // keep its WAL as it was, so that only happens once the file is known to be a store.
  keepWalOnClose(true);
  // Opening a read-only file succeeds; refuse it here rather than fail on every write.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    throw DbError("the file is read-only", Cause::ReadOnly);
  }
  values = readChecked(/*mayCreate=*/true);
  useWal();
  keepWalOnClose(false);
}

ValueMap Db::readOnly(const std::string& path) {
  try {
    return Db::read(path, SQLITE_OPEN_READONLY);
  } catch (const DbError&) {
    // A store left in WAL mode cannot be read where its shared-memory file cannot be made (a
    // read-only folder, no descriptors to spare); with no WAL content to miss, the file alone
    // holds every value.
    if (hasWal(path)) throw;
  }
  return Db::read(uriOf(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

ValueMap Db::read(const std::string& name, int flags) {
  Db db;
  db.open(name, flags);
  return db.readChecked(/*mayCreate=*/false);
}

void Db::open(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) fail(rc, "cannot open it");
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
}

ValueMap Db::readChecked(bool mayCreate) {
  // Only reads until the file is known to be ours, so a foreign file is never modified.
  checkIntegrity();
  if (!checkSchema(mayCreate)) return {};  // an empty file, left as it is
  put_ = prepare(kPut, "not a store");
  erase_ = prepare(kErase, "not a store");
  eraseAll_ = prepare(kEraseAll, "not a store");
  return loadAll();
}

Db::~Db() = default;

void Db::checkIntegrity() {
  const Statement check = prepare("PRAGMA quick_check", "cannot read it");
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) fail(rc, "cannot read it");
  const std::string verdict = columnString(check.get(), 0);
  if (verdict != "ok") throw DbError("integrity check failed: " + verdict, Cause::DamagedFile);
}

bool Db::checkSchema(bool mayCreate) {
  const int version = queryInt("PRAGMA user_version");
  if (version == kSchemaVersion) return true;
  if (version != 0) {
    throw DbError("not a store: unknown user_version " + std::to_string(version),
                  Cause::DamagedFile);
  }
  if (queryInt("SELECT count(*) FROM sqlite_schema") != 0) {
    throw DbError("not a store: it holds other tables", Cause::DamagedFile);
  }
  if (!mayCreate) return false;
  const std::string markVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
  exec("BEGIN IMMEDIATE", "cannot create the table");
  exec(kCreateTable, "cannot create the table");
  exec(markVersion.c_str(), "cannot create the table");
  exec("COMMIT", "cannot create the table");
  return true;
}

void Db::keepWalOnClose(bool keep) {
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

void Db::useWal() {
  const Statement mode = prepare("PRAGMA journal_mode=WAL", "cannot use a WAL journal");
  const int rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) fail(rc, "cannot use a WAL journal");
  if (columnString(mode.get(), 0) != "wal") {
    throw DbError("cannot use a WAL journal on this file system", Cause::Transient);
  }
  exec("PRAGMA synchronous=NORMAL", "cannot set synchronous mode");
  // Checkpoints sync files; the writer thread runs them itself when it is idle.
  sqlite3_wal_autocheckpoint(db_.get(), 0);
  sqlite3_wal_hook(db_.get(), &Db::onWalCommit, this);
}

ValueMap Db::loadAll() {
  const Statement select = prepare(kSelectAll, "not a store");
  ValueMap values;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) values.insert(readRow(select.get()));
  if (rc != SQLITE_DONE) fail(rc, "cannot read it");
  return values;
}

void Db::commit(const Changes& changes) {
  exec("BEGIN IMMEDIATE", "cannot write");
  try {
    if (changes.clearAll()) run(eraseAll_.get());
    for (const auto& [key, value] : changes.entries()) {
      if (value) {
        put(key, *value);
      } else {
        erase(key);
      }
    }
    exec("COMMIT", "cannot write");
  } catch (const DbError&) {
    // May fail when SQLite already rolled back; the first error is the one worth reporting.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void Db::checkpoint() {
  int logFrames = 0;
  int copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &logFrames, &copiedFrames);
  if (rc != SQLITE_OK) fail(rc, "cannot checkpoint");
  walFrames_ = logFrames - copiedFrames;
}

Db::Statement Db::prepare(const char* sql, const char* context) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &stmt, nullptr);
  Statement statement(stmt);
  if (rc != SQLITE_OK) fail(rc, context);
  return statement;
}

int Db::queryInt(const char* sql) {
  const Statement query = prepare(sql, "cannot read it");
  const int rc = sqlite3_step(query.get());
  if (rc != SQLITE_ROW) fail(rc, "cannot read it");
  return sqlite3_column_int(query.get(), 0);
}

void Db::exec(const char* sql, const char* context) {
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc, context);
}

void Db::bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  const int rc =
      sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc != SQLITE_OK) fail(rc, "cannot write");
}

void Db::put(const std::string& key, const Value& value) {
  sqlite3_stmt* stmt = put_.get();
  bindText(stmt, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, 2, kIntKind);
    sqlite3_bind_int(stmt, 3, *number);
    sqlite3_bind_null(stmt, 4);
  } else {
    sqlite3_bind_int(stmt, 2, kStringKind);
    sqlite3_bind_null(stmt, 3);
    bindText(stmt, 4, std::get<std::string>(value));
  }
  run(stmt);
}

void Db::erase(const std::string& key) {
  bindText(erase_.get(), 1, key);
  run(erase_.get());
}

void Db::run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(stmt);
    return;
  }
  const DbError error(std::string("cannot write: ") + sqlite3_errmsg(db_.get()), causeOf(rc));
  sqlite3_reset(stmt);
  throw error;
}

void Db::fail(int rc, const char* context) const {
  const char* reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
  throw DbError(std::string(context) + ": " + reason, causeOf(rc));
}

int Db::onWalCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int frames) {
  static_cast<Db*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

}  // namespace engine::store
