// Scenario scripts from outside: every line passes, fails or stops the script with an error;
// nothing else may escape, crash or leak. Lines that only let time pass are kept short (a
// script may ask for as many frames as it likes, and gets them).
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/script_error.h"
#include "app/script_lexer.h"
#include "fuzz/fuzz_folder.h"

namespace {

constexpr int64_t kMostFrames = 10;

// Whether a line would run more than a few frames: advance, until, frame lengths, long steps.
bool runsLong(const std::string& line) {
  try {
    const std::vector<mechshift::Token> tokens = mechshift::lexLine(line);
    if (tokens.empty()) return false;
    const std::string& verb = tokens.front().text;
    if (verb == "advance" || verb == "until" || verb == "frame") return true;
    if (verb != "step" || tokens.size() < 2) return false;
    return !tokens[1].isInteger || tokens[1].integer > kMostFrames;
  } catch (const mechshift::ScriptError&) {
    return false;  // the runner reports it
  }
}

std::string withoutLongLines(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    kept += runsLong(line) ? "" : line;
    kept += '\n';
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzFolder folder;
  const std::string file = folder.write("script.scn", withoutLongLines(fuzz::bytesOf(data, size)));
  std::ostringstream out;
  mechshift::RunOptions options;
  options.contentDir = MECHSHIFT_FUZZ_CONTENT_DIR;
  (void)mechshift::runScripts({file}, out, options);
  return 0;
}
