#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameClock;

// The debug log: every line is captured for checks; printed with frame and time on request.
// Game code writes its own lines (info, warning, error) as it sees fit; the engine reports
// its own failures (content that does not load, an unknown scene, a call of an operation
// that is not there) as engine errors, the only lines a scenario script stops on.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    uint64_t frame;
    double time;
    std::string text;
    bool fromEngine = false;  // an engine error, not a line of game code
  };

  explicit Log(const FrameClock& clock) : clock_(clock) {}
  void info(std::string text) { write(Level::Info, std::move(text)); }
  void warning(std::string text) { write(Level::Warning, std::move(text)); }
  void error(std::string text) { write(Level::Error, std::move(text)); }
  void engineError(std::string text) { write(Level::Error, std::move(text), true); }
  void write(Level level, std::string text, bool fromEngine = false);

  [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
  [[nodiscard]] size_t count(std::string_view text) const;
  [[nodiscard]] bool contains(std::string_view fragment) const;
  [[nodiscard]] size_t countContaining(std::string_view fragment) const;
  // The engine errors written since the last call, for the runner.
  [[nodiscard]] std::vector<std::string> takeEngineErrors();
  void setEcho(bool echo) { echo_ = echo; }

 private:
  const FrameClock& clock_;
  std::vector<Line> lines_;
  size_t errorsTaken_ = 0;
  bool echo_ = false;
};

}  // namespace engine
