/*
 * Growth and merging for the key list, kept out of the header's short inline path.
 */
#include "engine/time/key_list.h"

#include <algorithm>

namespace engine {

void KeyList::grow(size_t atLeast) {
  const size_t capacity = std::max({size_t(64), capacity_ * 2, atLeast});
  auto keys = std::make_unique_for_overwrite<uint64_t[]>(capacity);
  std::copy(begin(), end(), keys.get());
  keys_ = std::move(keys);
  capacity_ = capacity;
}

// The own keys move up starting from the last, because the old and new ranges may overlap and a
// forward copy could overwrite keys not yet moved.
void KeyList::prepend(const KeyList& other) {
  if (other.empty()) return;
  if (size_ + other.size_ > capacity_) grow(size_ + other.size_);
  std::copy_backward(begin(), end(), end() + other.size_);
  std::copy(other.begin(), other.end(), begin());
  size_ += other.size_;
}

}  // namespace engine
