#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/engine/holder.h"

namespace enginetest {

// A content folder of one test's own (scenes, templates, assets, resources, build lists),
// removed with it.
class ContentFolder {
 public:
  ContentFolder() {
    std::random_device seed;
    do {
      root_ = std::filesystem::temp_directory_path() /
              ("mechshift-content-" + std::to_string(seed()) + std::to_string(seed()));
    } while (!std::filesystem::create_directories(root_ / "content"));
  }
  ~ContentFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // The content folder itself; its parent holds files "outside" it.
  [[nodiscard]] std::string dir() const { return (root_ / "content").string(); }
  [[nodiscard]] std::string outside(const std::string& relative) const {
    return (root_ / relative).string();
  }

  // Writes a file relative to the content folder (or, with "../", beside it).
  std::string write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(dir()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.lexically_normal().string();
  }

  [[nodiscard]] engine::WorldConfig config() const {
    engine::WorldConfig config = testContent();
    config.contentDir = dir();
    return config;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace enginetest
