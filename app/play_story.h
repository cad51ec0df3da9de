#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace mechshift {

// One thing that happened: a line for a person, the same as fields for tools.
struct StoryEvent {
  std::string kind;
  std::string text;
  nlohmann::json fields = nlohmann::json::object();
};

// Tells the play as it goes: a line per event, flushed at once (into a pipe or a file too),
// and on a terminal one progress line per level, rewritten in place. As JSON every event
// carries the game time it happened at.
class Story {
 public:
  Story(std::ostream& out, bool json, bool quiet, bool terminal)
      : out_(out), json_(json), quiet_(quiet), terminal_(terminal) {}

  void tell(const StoryEvent& event);
  // The summary is told even when quiet.
  void summary(const StoryEvent& event);
  void progress(const std::string& text);
  // The game time told with the events from now on: seconds since the play began.
  void setTime(double gameSeconds) { time_ = gameSeconds; }

 private:
  void clearProgress();
  void write(const StoryEvent& event);

  std::ostream& out_;
  bool json_;
  bool quiet_;
  bool terminal_;
  bool progressShown_ = false;
  double time_ = 0.0;
};

}  // namespace mechshift
