/*
 * Chooses the file the play saves to. With --fresh it is a scratch file owned by PlaySave;
 * otherwise it is the --store path or a file named after the build in the data folder. A wrong
 * choice throws std::invalid_argument before the play begins.
 */
#include "app/play_save.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "app/play_command.h"
#include "engine/store/scratch_store_file.h"

namespace mechshift {

namespace {

// A build's name becomes a file name: letters, digits, '-' and '_' only.
bool isPlainName(const std::string& name) {
  // Refusing '/' and '.' keeps the name a single file inside the mechshift folder; "a/b" would
  // name a subfolder.
  return !name.empty() && name.find_first_not_of(
                              "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST"
                              "UVWXYZ0123456789-_") == std::string::npos;
}

std::filesystem::path dataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    throw std::invalid_argument(
        "no folder for the save: set XDG_DATA_HOME or HOME, or give --store PATH");
  }
  return std::filesystem::path(home) / ".local" / "share";
}

}  // namespace

std::string defaultSavePath(const std::string& build) {
  if (!isPlainName(build))
    throw std::invalid_argument(fmt::format("--build: bad name \"{}\"", build));
  return (dataFolder() / "mechshift" / (build + ".save")).string();
}

PlaySave::PlaySave(const PlayOptions& options) {
  if (options.fresh) {
    // The path belongs to the scratch file, so this object must outlive the worlds that use it.
    scratch_ = std::make_unique<engine::ScratchStoreFile>();
    path_ = scratch_->path();
    return;
  }
  path_ = options.store.empty() ? defaultSavePath(options.build) : options.store;
  // With an error code the file checks do not throw; a path that cannot be examined counts as not
  // existing.
  std::error_code error;
  // Looked up before the play can create the file, so description() can tell "new" from
  // "continued".
  existed_ = std::filesystem::exists(path_, error);
  if (std::filesystem::is_directory(path_, error)) {
    throw std::invalid_argument(fmt::format("--store: {} is a folder", path_));
  }
}

// Defined here, where ScratchStoreFile is a complete type, as the unique_ptr needs to delete it.
PlaySave::~PlaySave() = default;

std::string PlaySave::description() const {
  if (!kept()) return "save: a fresh one, not kept";
  return fmt::format("save: {} ({})", path_, existed_ ? "continued" : "new");
}

}  // namespace mechshift
