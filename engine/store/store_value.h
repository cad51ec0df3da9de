#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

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
  // Keeps a key's old value of the other type, which the next write replaces, to be looked at.
  void keepAside(std::string_view key, Value old) { asides_.emplace_back(key, std::move(old)); }
  // Drops every value; what was kept aside stays.
  void clear();
  // Folds in changes made after these ones.
  void merge(const Changes& later);

  [[nodiscard]] bool empty() const { return !clearAll_ && entries_.empty() && asides_.empty(); }
  [[nodiscard]] bool clearAll() const { return clearAll_; }
  // The last state of each changed key; nullopt means deleted.
  [[nodiscard]] const KeyMap<std::optional<Value>>& entries() const { return entries_; }
  [[nodiscard]] const std::vector<std::pair<std::string, Value>>& asides() const { return asides_; }

 private:
  void assign(std::string_view key, std::optional<Value> value);

  bool clearAll_ = false;
  KeyMap<std::optional<Value>> entries_;
  std::vector<std::pair<std::string, Value>> asides_;
};

}  // namespace engine::store
