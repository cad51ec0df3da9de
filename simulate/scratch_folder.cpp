/*
 * Makes a uniquely named folder and deletes it with its contents when the object goes, preferring
 * shared memory over the system's temporary folder.
 */
#include "simulate/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "simulate/sim_error.h"

namespace simulate {

namespace {

std::filesystem::path base() {
  std::error_code ec;
  // With the error code, a missing path gives false instead of an exception.
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (base() / "mechshift-simulate-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in a
  // null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    throw SimError(std::string("cannot make a scratch folder: ") + std::strerror(errno));
  }
  path_ = name.data();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Errors are dropped because a destructor must not throw.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace simulate
