#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/runner.h"

namespace mechshift {

inline constexpr const char* kTestContent = MECHSHIFT_TEST_DIR "/content";

// A fresh folder of scripts and scene files for one test, removed with it.
class ScriptFolder {
 public:
  struct Outcome {
    std::string output;
    int status;
  };

  ScriptFolder() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("mechshift-runner-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
  }
  ~ScriptFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScriptFolder(const ScriptFolder&) = delete;
  ScriptFolder& operator=(const ScriptFolder&) = delete;

  [[nodiscard]] std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }

  // The runner's tests read the test content (tests/content), not the game's.
  [[nodiscard]] static Outcome run(const std::vector<std::string>& files) {
    std::ostringstream out;
    const int status = runScripts(files, out, RunOptions{false, kTestContent});
    return {out.str(), status};
  }

  // Writes one script and runs it alone.
  Outcome runText(const std::string& text, const std::string& name = "t.scn") const {
    return run({write(name, text)});
  }

  // Writes one script and runs it alone on the game's own content.
  Outcome runGameText(const std::string& text) const {
    std::ostringstream out;
    const int status = runScripts({write("t.scn", text)}, out, RunOptions{});
    return {out.str(), status};
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace mechshift
