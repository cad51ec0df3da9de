#pragma once

#include <cstddef>
#include <functional>

namespace simulate {

// Calls work(i) for every i below count on jobs threads, each i once; done(n) after each,
// one at a time, with the number done so far. The first exception stops the handing out
// and is thrown here once every thread has finished.
void parallelFor(size_t count, int jobs, const std::function<void(size_t)>& work,
                 const std::function<void(size_t)>& done = {});

}  // namespace simulate
