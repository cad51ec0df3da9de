/*
 * Wraps any index, negative ones included, into a list of unit ids that must not be empty.
 */
#include "ads/marlin_units.h"

namespace ads {

namespace {
int wrapped(int index, int count) {
  // In C++ -1 % 3 is -1; adding 3 gives 2, the last index.
  return ((index % count) + count) % count;
}
}  // namespace

const std::string& unitAt(const std::vector<std::string>& ids, int index) {
  return ids[static_cast<size_t>(wrapped(index, static_cast<int>(ids.size())))];
}

int nextUnit(const std::vector<std::string>& ids, int index) {
  // Wrapping before adding 1 avoids overflow at the largest int.
  return wrapped(wrapped(index, static_cast<int>(ids.size())) + 1, static_cast<int>(ids.size()));
}

}  // namespace ads
