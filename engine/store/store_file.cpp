/*
 * Reads a store file through a read-only connection and turns a DbError into a runtime_error that
 * starts with the path.
 */
#include "engine/store/store_file.h"

#include <filesystem>
#include <system_error>

#include "engine/store/store_db.h"

namespace engine {

StoreSnapshot readStoreFile(const std::string& path) {
  std::error_code error;
  // With the error code passed, a failed lookup gives false rather than throwing, so a missing
  // path and a folder end alike.
  if (!std::filesystem::is_regular_file(path, error)) {
    throw std::runtime_error(path + ": no store file there");
  }
  try {
    store::Loaded loaded = store::Db::readOnly(path);
    return {std::move(loaded.values), std::move(loaded.dropped), std::move(loaded.keptAside)};
  } catch (const store::DbError& failure) {
    // Db::readOnly rethrows Busy before its immutable retry, so a held lock arrives here.
    const bool held = failure.cause() == store::DbError::Cause::Busy;
    throw std::runtime_error(path + ": " + failure.what() +
                             (held ? " (a game running on it holds it alone)" : ""));
  }
}

}  // namespace engine
