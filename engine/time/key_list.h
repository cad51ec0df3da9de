#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// The scheduler's list of entry keys waiting for the next pass. Adding one is the busiest
// thing a sequence does, so it stays a few instructions: growth happens out of line.
class KeyList {
 public:
  void push(uint64_t key) {
    if (size_ == capacity_) [[unlikely]] {
      grow();
    }
    keys_[size_++] = key;
  }
  [[nodiscard]] size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] uint64_t* begin() { return keys_.get(); }
  [[nodiscard]] uint64_t* end() { return keys_.get() + size_; }
  [[nodiscard]] const uint64_t* begin() const { return keys_.get(); }
  [[nodiscard]] const uint64_t* end() const { return keys_.get() + size_; }
  void clear() { size_ = 0; }
  void swap(KeyList& other) noexcept {
    std::swap(keys_, other.keys_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  // Keeps the keys for which keep() holds, in order.
  template <class Keep>
  void keepIf(Keep keep) {
    size_t kept = 0;
    for (size_t i = 0; i < size_; ++i) {
      if (keep(keys_[i])) keys_[kept++] = keys_[i];
    }
    size_ = kept;
  }
  // Puts the other's keys before these.
  void prepend(const KeyList& other);

 private:
  [[gnu::noinline]] void grow(size_t atLeast = 0);

  std::unique_ptr<uint64_t[]> keys_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace engine
