#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameClock;

// The debug log: every line is captured for checks; printed with frame and time on request.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    uint64_t frame;
    double time;
    std::string text;
  };

  explicit Log(const FrameClock& clock) : clock_(clock) {}
  void info(std::string text) { write(Level::Info, std::move(text)); }
  void warning(std::string text) { write(Level::Warning, std::move(text)); }
  void error(std::string text) { write(Level::Error, std::move(text)); }
  void write(Level level, std::string text);

  [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
  [[nodiscard]] size_t count(std::string_view text) const;
  [[nodiscard]] bool contains(std::string_view fragment) const;
  // Errors of content (scene files, templates) raised since the last call, for the runner.
  [[nodiscard]] std::vector<std::string> takeErrors();
  void setEcho(bool echo) { echo_ = echo; }

 private:
  const FrameClock& clock_;
  std::vector<Line> lines_;
  size_t errorsTaken_ = 0;
  bool echo_ = false;
};

}  // namespace engine
