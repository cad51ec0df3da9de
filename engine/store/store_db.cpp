#include "engine/store/store_db.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "engine/text/format.h"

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
// Rows that hold no value, and values written over by another type, are kept here as they were.
constexpr const char* kCreateAside =
    "CREATE TABLE IF NOT EXISTS aside(key, kind, ivalue, svalue, reason TEXT NOT NULL,"
    " at TEXT NOT NULL DEFAULT (datetime('now')))";
constexpr const char* kMoveAside =
    "INSERT INTO aside(key, kind, ivalue, svalue, reason)"
    " SELECT key, kind, ivalue, svalue, ?2 FROM prefs WHERE key IS ?1";
constexpr const char* kEraseExactly = "DELETE FROM prefs WHERE key IS ?1";
constexpr const char* kPutAside =
    "INSERT INTO aside(key, kind, ivalue, svalue, reason) VALUES(?1, ?2, ?3, ?4, ?5)";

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
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Cause::Busy;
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

const char* typeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

// A column as a warning may show it: its type and the start of its value.
std::string describe(sqlite3_stmt* row, int column) {
  const int type = sqlite3_column_type(row, column);
  if (type == SQLITE_NULL) return "null";
  if (type == SQLITE_BLOB) {
    return fmt::format("a blob of {} bytes", sqlite3_column_bytes(row, column));
  }
  return fmt::format("{} '{}'", typeName(type), excerpt(columnString(row, column)));
}

// One row as a value, or why it holds none (an int beyond 32 bits, a real, a blob, null, a kind
// that no version of the store writes).
std::variant<Value, std::string> readRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "its key is " + describe(row, 0);
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return "its kind is " + describe(row, 1);
  const int64_t kind = sqlite3_column_int64(row, 1);
  if (kind == kIntKind && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
    const int64_t number = sqlite3_column_int64(row, 2);
    if (number >= INT_MIN && number <= INT_MAX) return Value{static_cast<int>(number)};
    return fmt::format("it holds {}, beyond a 32-bit int", number);
  }
  if (kind == kIntKind) return "it holds " + describe(row, 2) + " where an int belongs";
  if (kind == kStringKind && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
    return Value{columnString(row, 3)};
  }
  if (kind == kStringKind) return "it holds " + describe(row, 3) + " where a text belongs";
  return fmt::format("its kind {} is unknown", kind);
}

}  // namespace

void Db::CloseDb::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void Db::FreeValue::operator()(sqlite3_value* value) const {
  sqlite3_value_free(value);
}

void Db::Finalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

Db::Db(const std::string& path, Loaded& loaded) {
  open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // No memory maps of any file: a mapped page whose file became unwritable (made immutable, its
  // disk full) kills the process with SIGBUS. Holding the file exclusively keeps the WAL index
  // in the heap instead of a shared-memory file; set before the first read, or the index is
  // mapped already. Another program cannot open the store while the game holds it.
  exec("PRAGMA mmap_size=0", "cannot open it");
  exec("PRAGMA locking_mode=EXCLUSIVE", "cannot open it");
  // Closing normally folds the WAL into the file and deletes it; a bad file moved aside must
  // keep its WAL as it was, so that only happens once the file is known to be a store.
  keepWalOnClose(true);
  // Opening a read-only file succeeds; refuse it here rather than fail on every write.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    throw DbError("the file is read-only", Cause::ReadOnly);
  }
  loaded = readChecked(/*mayCreate=*/true);
  useWal();
  keepWalOnClose(false);
  exec(kCreateAside, "cannot make its table of rows kept aside");
  putAside_ = prepare(kPutAside, "cannot keep a row aside");
  setBadRowsAside(loaded.dropped);
}

Loaded Db::readOnly(const std::string& path) {
  try {
    return Db::read(path, SQLITE_OPEN_READONLY);
  } catch (const DbError& failure) {
    // A store left in WAL mode cannot be read where its shared-memory file cannot be made (a
    // read-only folder, no descriptors to spare); with no WAL content to miss, the file alone
    // holds every value. A file another connection holds is never read past its lock.
    if (failure.cause() == Cause::Busy || hasWal(path)) throw;
  }
  return Db::read(uriOf(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

Loaded Db::read(const std::string& name, int flags) {
  Db db;
  db.open(name, flags);
  Loaded loaded = db.readChecked(/*mayCreate=*/false);
  loaded.keptAside = db.readAside();
  return loaded;
}

std::vector<std::string> Db::readAside() {
  if (queryInt("SELECT count(*) FROM sqlite_schema WHERE name = 'aside'") == 0) return {};
  const Statement select = prepare(
      "SELECT key, kind, ivalue, svalue, reason, at FROM aside ORDER BY rowid", "not a store");
  std::vector<std::string> rows;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    rows.push_back(fmt::format("{}, kind {}, int {}, text {}: {} ({})", describe(row, 0),
                               describe(row, 1), describe(row, 2), describe(row, 3),
                               columnString(row, 4), columnString(row, 5)));
  }
  if (rc != SQLITE_DONE) fail(rc, "cannot read it");
  return rows;
}

void Db::open(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) fail(rc, "cannot open it");
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
}

Loaded Db::readChecked(bool mayCreate) {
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

Loaded Db::loadAll() {
  const Statement select = prepare(kSelectAll, "not a store");
  Loaded loaded;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::variant<Value, std::string> read = readRow(select.get());
    if (Value* value = std::get_if<Value>(&read)) {
      loaded.values.emplace(columnString(select.get(), 0), std::move(*value));
      continue;
    }
    const bool textKey = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
    const std::string name =
        textKey ? "'" + excerpt(columnString(select.get(), 0)) + "'" : describe(select.get(), 0);
    loaded.dropped.push_back("the key " + name + " was dropped: " + std::get<std::string>(read));
    badKeys_.emplace_back(sqlite3_value_dup(sqlite3_column_value(select.get(), 0)));
  }
  if (rc != SQLITE_DONE) fail(rc, "cannot read it");
  return loaded;
}

// One transaction: a row is never both kept aside and still in place, nor gone from both.
void Db::setBadRowsAside(const std::vector<std::string>& reasons) {
  if (badKeys_.empty()) return;
  const Statement move = prepare(kMoveAside, "cannot keep a row aside");
  const Statement drop = prepare(kEraseExactly, "cannot keep a row aside");
  exec("BEGIN IMMEDIATE", "cannot keep a row aside");
  for (size_t i = 0; i < badKeys_.size(); ++i) {
    sqlite3_bind_value(move.get(), 1, badKeys_[i].get());
    bindText(move.get(), 2, reasons[i]);
    run(move.get());
    sqlite3_bind_value(drop.get(), 1, badKeys_[i].get());
    run(drop.get());
  }
  exec("COMMIT", "cannot keep a row aside");
  badKeys_.clear();
}

void Db::commit(const Changes& changes) {
  exec("BEGIN IMMEDIATE", "cannot write");
  try {
    for (const auto& [key, value] : changes.asides()) putAside(key, value);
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

void Db::bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  const int rc =
      sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc != SQLITE_OK) fail(rc, "cannot write");
}

// The kind, ivalue and svalue columns from kindIndex on.
void Db::bindValue(sqlite3_stmt* stmt, int kindIndex, const Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, kindIndex, kIntKind);
    sqlite3_bind_int(stmt, kindIndex + 1, *number);
    sqlite3_bind_null(stmt, kindIndex + 2);
  } else {
    sqlite3_bind_int(stmt, kindIndex, kStringKind);
    sqlite3_bind_null(stmt, kindIndex + 1);
    bindText(stmt, kindIndex + 2, std::get<std::string>(value));
  }
}

void Db::put(const std::string& key, const Value& value) {
  bindText(put_.get(), 1, key);
  bindValue(put_.get(), 2, value);
  run(put_.get());
}

void Db::putAside(const std::string& key, const Value& value) {
  bindText(putAside_.get(), 1, key);
  bindValue(putAside_.get(), 2, value);
  static constexpr std::string_view kWrittenOver = "written over by a value of the other type";
  bindText(putAside_.get(), 5, kWrittenOver);
  run(putAside_.get());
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
