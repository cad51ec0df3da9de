#include "engine/store/store_value.h"

namespace engine::store {

void Changes::clear() {
  clearAll_ = true;
  entries_.clear();
}

void Changes::merge(const Changes& later) {
  if (later.clearAll_) clear();
  asides_.insert(asides_.end(), later.asides_.begin(), later.asides_.end());
  for (const auto& [key, value] : later.entries_) assign(key, value);
}

void Changes::assign(std::string_view key, std::optional<Value> value) {
  // Look up first so that rewriting a known key does not build a new string.
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace engine::store
