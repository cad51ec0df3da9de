/*
 * Appends each line to one growing list, stamped with the clock's frame and time, and answers
 * queries by scanning it. Engine errors are handed out once each, through a cursor into that same
 * list.
 */
#include "engine/app/log.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/time/clock.h"

namespace engine {

void Log::write(Level level, std::string text, bool fromEngine) {
  lines_.push_back({level, clock_.frameCount(), clock_.time(), std::move(text), fromEngine});
  if (echo_) {
    const Line& l = lines_.back();
    // Indexed by the level's number, so the names must keep the order of Level.
    static constexpr const char* kLevels[] = {"info", "warning", "error"};
    fmt::print(stderr, "[frame {} t={:.3f}] {}{}: {}\n", l.frame, l.time,
               fromEngine ? "engine " : "", kLevels[static_cast<int>(level)], l.text);
  }
}

size_t Log::count(std::string_view text) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

bool Log::contains(std::string_view fragment) const {
  return countContaining(fragment) > 0;
}

size_t Log::countContaining(std::string_view fragment) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

std::vector<std::string> Log::takeEngineErrors() {
  std::vector<std::string> errors;
  // The cursor also moves past lines that are not engine errors; the next call starts at the first
  // line written since.
  for (; errorsTaken_ < lines_.size(); ++errorsTaken_) {
    const Line& l = lines_[errorsTaken_];
    if (l.fromEngine && l.level == Level::Error) errors.push_back(l.text);
  }
  return errors;
}

}  // namespace engine
