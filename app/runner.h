#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/path_resolver.h"
#include "app/script_lexer.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/store/scratch_store_file.h"

namespace mechshift {

class Args;

// Checks counted over scripts: expectations, `until`s, presses that failed, and one
// failure for each script stopped by an error.
struct Tally {
  int passed = 0;
  int failed = 0;
  Tally& operator+=(const Tally& other) {
    passed += other.passed;
    failed += other.failed;
    return *this;
  }
};

struct RunOptions {
  bool echoLog = false;  // the game's debug log to stderr as it is written
  // The content folder a script's world reads, unless the script names its own.
  std::string contentDir = MECHSHIFT_CONTENT_DIR;
  // The build whose scene list a script runs, unless it names its own with `build`.
  std::string build = "main";
};

// Called after each frame a script runs (a window shows it).
using FrameHook = std::function<void(engine::World&)>;

// One script in a fresh world of its own: runs its lines and prints what failed.
class Script {
 public:
  Script(std::ostream& out, std::string file, const RunOptions& options, FrameHook afterFrame = {});

  // Runs every line; stops at the first error.
  Tally run();

  [[nodiscard]] engine::World& world() { return *world_; }
  [[nodiscard]] Resolver resolver() const { return Resolver(*world_); }
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  // Where the script's results (and what it says) are printed.
  [[nodiscard]] std::ostream& out() { return out_; }

  // Seeds the world's random source, and every world a restart makes.
  void seed(uint64_t seed);
  // The player closes and reopens the game: a fresh world on the same saved store, written
  // through first, with the same build, content, seed, frame length and simulated services;
  // universal time goes on. No scene is loaded until the next start.
  void restart();
  // Starts a new window for `expect played order`: the plays from now on.
  void mark();
  [[nodiscard]] size_t markedPlays() const { return markedPlays_; }

  // A token as a value: a literal, a {VALUE-PATH} read now, or an object path such as /Canvas.
  // A quoted text has its {VALUE-PATH}s read into it.
  [[nodiscard]] engine::Value value(const Token& token) const;
  // The right side of a check as the value it compares with: one value, or arithmetic on
  // numbers (`{GameManager.levelReward} * 2 + 1000`).
  [[nodiscard]] engine::Value rightSide(std::span<const Token> tokens) const;
  // The value path a token names (a bare word or a quoted one).
  [[nodiscard]] Node resolve(const Token& token) const;

  void pass() { ++tally_.passed; }
  // Prints "FAIL FILE:LINE: <the command> (got <got>)".
  void fail(const std::string& got);
  // Runs one frame, then reports the content errors it logged.
  void frame();
  // Runs before each frame until replaced or cleared (a player's hands); a restart clears it,
  // the world it acted on being gone.
  void beforeEachFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

 private:
  void runLine(const std::string& line);
  void reportLoggedErrors();
  // The one way a script's world is made, at its start and at each restart.
  [[nodiscard]] std::unique_ptr<engine::World> launch(const std::string& contentDir,
                                                      const std::string& build) const;

  std::ostream& out_;
  std::string file_;
  std::filesystem::path folder_;
  RunOptions options_;
  FrameHook afterFrame_;
  uint64_t seed_ = 0;
  engine::ScratchStoreFile storeFile_;  // the saved progress, kept across restarts
  // Meshes made by this script's worlds, for the next one after a restart.
  std::shared_ptr<engine::NavMeshCache> navMeshes_ = std::make_shared<engine::NavMeshCache>();
  std::unique_ptr<engine::World> world_;
  Tally tally_;
  size_t lineNumber_ = 0;
  size_t markedPlays_ = 0;  // the audio mixer's plays before the last mark
  std::string command_;     // the current command as written
  std::function<void()> beforeFrame_;
};

// Runs each script in its own world, then prints "N passed, N failed" alone on a line.
// Returns the exit status: 0 exactly when nothing failed.
int runScripts(const std::vector<std::string>& files, std::ostream& out,
               const RunOptions& options = {}, const FrameHook& afterFrame = {});

}  // namespace mechshift
