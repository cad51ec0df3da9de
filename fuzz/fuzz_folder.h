#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace fuzz {

// A folder of the fuzzing process's own, on a memory file system where there is one, so
// that each input written as a file costs little. Removed at exit.
class FuzzFolder {
 public:
  FuzzFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    root_ = base / fmt::format("mechshift-fuzz-{}", ::getpid());
    std::filesystem::create_directories(root_);
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  [[nodiscard]] std::string path(const std::string& relative) const {
    return (root_ / relative).string();
  }

  // Writes the bytes to a file under the folder, making its directories.
  std::string write(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return file.string();
  }

  // Empties a subfolder, so that an input never sees what an earlier one left.
  void clear(const std::string& relative) const {
    std::error_code ignored;
    std::filesystem::remove_all(root_ / relative, ignored);
  }

 private:
  std::filesystem::path root_;
};

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
