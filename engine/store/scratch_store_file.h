#pragma once

#include <string>

namespace engine {

// A store file of its own for one run (a world, a scenario script and the worlds it
// relaunches), named without a process-wide counter and removed, with its -wal and -shm
// files, when this goes.
class ScratchStoreFile {
 public:
  ScratchStoreFile();
  ~ScratchStoreFile();
  ScratchStoreFile(const ScratchStoreFile&) = delete;
  ScratchStoreFile& operator=(const ScratchStoreFile&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
