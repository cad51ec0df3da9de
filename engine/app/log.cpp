#include "engine/app/log.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/time/clock.h"

namespace engine {

void Log::write(Level level, std::string text) {
  lines_.push_back({level, clock_.frameCount(), clock_.time(), std::move(text)});
  if (echo_) {
    const Line& l = lines_.back();
    static constexpr const char* kLevels[] = {"info", "warning", "error"};
    fmt::print(stderr, "[frame {} t={:.3f}] {}: {}\n", l.frame, l.time,
               kLevels[static_cast<int>(level)], l.text);
  }
}

size_t Log::count(std::string_view text) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

bool Log::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

std::vector<std::string> Log::takeErrors() {
  std::vector<std::string> errors;
  for (; errorsTaken_ < lines_.size(); ++errorsTaken_) {
    if (lines_[errorsTaken_].level == Level::Error) errors.push_back(lines_[errorsTaken_].text);
  }
  return errors;
}

}  // namespace engine
