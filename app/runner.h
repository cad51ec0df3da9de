#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/path_resolver.h"
#include "app/script_lexer.h"
#include "engine/core/world.h"

namespace mechshift {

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
};

// One script in a fresh world of its own: runs its lines and prints what failed.
class Script {
 public:
  Script(std::ostream& out, std::string file, const RunOptions& options);

  // Runs every line; stops at the first error.
  Tally run();

  [[nodiscard]] engine::World& world() { return *world_; }
  [[nodiscard]] const Resolver& resolver() const { return resolver_; }
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  // A token as a value: a literal, a {VALUE-PATH} read now, or an object path such as /Canvas.
  [[nodiscard]] engine::Value value(const Token& token) const;
  // The value path a token names (a bare word or a quoted one).
  [[nodiscard]] Node resolve(const Token& token) const;

  void pass() { ++tally_.passed; }
  // Prints "FAIL FILE:LINE: <the command> (got <got>)".
  void fail(const std::string& got);
  // Runs one frame, then reports the content errors it logged.
  void frame();

 private:
  void runLine(const std::string& line);
  void reportLoggedErrors();

  std::ostream& out_;
  std::string file_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  Resolver resolver_;
  Tally tally_;
  size_t lineNumber_ = 0;
  std::string command_;  // the current command as written
};

// Runs each script in its own world, then prints "N passed, N failed" alone on a line.
// Returns the exit status: 0 exactly when nothing failed.
int runScripts(const std::vector<std::string>& files, std::ostream& out,
               const RunOptions& options = {});

}  // namespace mechshift
