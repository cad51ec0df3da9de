/*
 * Writes play events to one stream as text or JSON lines, first erasing the terminal's progress
 * line so an event never lands on top of it.
 */
#include "app/play_story.h"

#include "app/play_clock.h"

namespace mechshift {

void Story::tell(const StoryEvent& event) {
  if (!quiet_) write(event);
}

void Story::summary(const StoryEvent& event) {
  write(event);
}

void Story::write(const StoryEvent& event) {
  clearProgress();
  if (json_) {
    // Starts from a copy, so `event` and `time` replace any fields of those names.
    nlohmann::json line = event.fields;
    line["event"] = event.kind;
    line["time"] = toMilliseconds(time_);
    out_ << line.dump() << '\n';
  } else {
    out_ << event.text << '\n';
  }
  out_.flush();
}

void Story::progress(const std::string& text) {
  if (quiet_ || json_ || !terminal_) return;
  out_ << '\r' << text << "\x1b[K";
  out_.flush();
  progressShown_ = true;
}

void Story::clearProgress() {
  if (!progressShown_) return;
  out_ << "\r\x1b[K";
  progressShown_ = false;
}

}  // namespace mechshift
