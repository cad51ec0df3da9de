#pragma once

#include <memory>
#include <string>

namespace engine {
class ScratchStoreFile;
}

namespace mechshift {

struct PlayOptions;

// Where the play keeps its progress: the user's data folder by default, one file per build.
class PlaySave {
 public:
  // Throws std::invalid_argument naming what is missing or wrong.
  explicit PlaySave(const PlayOptions& options);
  ~PlaySave();
  PlaySave(const PlaySave&) = delete;
  PlaySave& operator=(const PlaySave&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] bool kept() const { return scratch_ == nullptr; }
  [[nodiscard]] bool existed() const { return existed_; }
  // The story's first line: which save this is.
  [[nodiscard]] std::string description() const;

 private:
  std::unique_ptr<engine::ScratchStoreFile> scratch_;  // a fresh save, removed at the end
  std::string path_;
  bool existed_ = false;
};

// $XDG_DATA_HOME/mechshift/BUILD.save, else ~/.local/share/mechshift/BUILD.save.
[[nodiscard]] std::string defaultSavePath(const std::string& build);

}  // namespace mechshift
