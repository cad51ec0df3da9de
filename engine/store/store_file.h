#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/store_value.h"

namespace engine {

// A store file as it is on disk, read without changing it: its values, the rows it holds that
// are no values, and the rows kept aside from it before.
struct StoreSnapshot {
  store::ValueMap values;
  std::vector<std::string> dropped;
  std::vector<std::string> keptAside;
};

// Throws std::runtime_error naming the file when it cannot be read: missing, not a store, or
// held by a game that is running on it.
[[nodiscard]] StoreSnapshot readStoreFile(const std::string& path);

}  // namespace engine
