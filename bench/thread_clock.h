#pragma once

#include <time.h>

namespace bench {

// The calling thread's own time on a core, in seconds: what other programs sharing the core
// do not lengthen, unlike the wall clock.
inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
