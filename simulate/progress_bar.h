#pragma once

#include <chrono>
#include <cstddef>

namespace simulate {

// Players done, the rate and the time left, redrawn on stderr at most a few times a second;
// silent unless shown (on a terminal).
class ProgressBar {
 public:
  ProgressBar(size_t total, bool shown);
  void update(size_t done);
  void finish();

 private:
  void draw(size_t done);
  size_t total_;
  bool shown_;
  std::chrono::steady_clock::time_point start_, lastDraw_;
};

}  // namespace simulate
