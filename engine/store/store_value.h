#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine::store {

// What a key holds: one type at a time.
using Value = std::variant<int, std::string>;

// Lets maps keyed by std::string be searched with a string_view without building a string.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <typename T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

using ValueMap = KeyMap<Value>;

// Changes not yet on disk, folded so that only the last state of each key is kept: the pending
// work stays bounded by the number of keys however often they are written.
class Changes {
 public:
  void put(std::string_view key, Value value) { assign(key, std::move(value)); }
  void erase(std::string_view key) { assign(key, std::nullopt); }
  void clear();
  // Hands the changes over one by one, a clear first, dropping each one taken; stops at the first
  // refused (sendClear() or sendEntry(key, value) returns false). True when nothing is left.
  template <typename SendClear, typename SendEntry>
  bool handOver(SendClear sendClear, SendEntry sendEntry) {
    if (clearAll_) {
      if (!sendClear()) return false;
      clearAll_ = false;
    }
    for (auto it = entries_.begin(); it != entries_.end(); it = entries_.erase(it)) {
      if (!sendEntry(it->first, it->second)) return false;
    }
    return true;
  }

  [[nodiscard]] bool empty() const { return !clearAll_ && entries_.empty(); }
  [[nodiscard]] bool clearAll() const { return clearAll_; }
  // The last state of each changed key; nullopt means deleted.
  [[nodiscard]] const KeyMap<std::optional<Value>>& entries() const { return entries_; }

 private:
  void assign(std::string_view key, std::optional<Value> value);

  bool clearAll_ = false;
  KeyMap<std::optional<Value>> entries_;
};

}  // namespace engine::store
