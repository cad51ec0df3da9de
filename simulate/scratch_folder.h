#pragma once

#include <string>

namespace simulate {

// A folder of the run's own for the players' store files, in memory where the system has a
// memory file system (the stores sync on every close), removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace simulate
