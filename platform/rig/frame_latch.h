#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// Lets work that several callers may ask for in a frame run only for the first of them.
class FrameLatch {
 public:
  // True the first time it is asked in a frame, false after that until the frame changes.
  bool firstIn(uint64_t frame) {
    if (frame == frame_) return false;
    frame_ = frame;
    return true;
  }

 private:
  uint64_t frame_ = std::numeric_limits<uint64_t>::max();
};

}  // namespace platform
