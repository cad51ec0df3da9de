/*
 * Picks a store path under the system's temporary directory and removes the files at its end; only
 * the directory is created here.
 */
#include "engine/store/scratch_store_file.h"

#include <filesystem>
#include <random>

#include <fmt/format.h>
#include <unistd.h>

namespace engine {

ScratchStoreFile::ScratchStoreFile() {
  auto dir = std::filesystem::temp_directory_path() / "mechshift-stores";
  std::filesystem::create_directories(dir);
  std::random_device entropy;
  path_ =
      (dir / fmt::format("world-{}-{:08x}{:08x}.db", ::getpid(), entropy(), entropy())).string();
}

ScratchStoreFile::~ScratchStoreFile() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ignored);
}

}  // namespace engine
