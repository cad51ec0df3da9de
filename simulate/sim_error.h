#pragma once

#include <stdexcept>

namespace simulate {

// The game did not go the way the road expects, or a simulation file is wrong: the run stops
// and says where, rather than writing results of a session that did not happen.
class SimError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace simulate
