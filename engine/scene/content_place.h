#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace engine {

// Where a value stands in a content file, as errors name it ("/objects/3/components/0"):
// spelled out only when an error or a later step needs it, since building a scene passes one
// for every value it reads. A place refers to its parent's, so it lives no longer than that.
class ContentPlace {
 public:
  ContentPlace() = default;  // the file's root
  explicit ContentPlace(const std::string& path) : path_(&path) {}
  explicit ContentPlace(std::string&&) = delete;
  ContentPlace(const ContentPlace& parent, std::string_view key) : parent_(&parent), key_(key) {}
  ContentPlace(const ContentPlace& parent, size_t index)
      : parent_(&parent), index_(index), isIndex_(true) {}

  [[nodiscard]] std::string str() const {
    std::string out;
    out.reserve(length());
    appendTo(out);
    return out;
  }

 private:
  [[nodiscard]] size_t length() const {
    if (parent_ == nullptr) return path_ == nullptr ? 0 : path_->size();
    size_t digits = 1;
    for (size_t i = index_; i >= 10; i /= 10) ++digits;
    return parent_->length() + 1 + (isIndex_ ? digits : key_.size());
  }
  void appendTo(std::string& out) const {
    if (parent_ == nullptr) {
      if (path_ != nullptr) out += *path_;
      return;
    }
    parent_->appendTo(out);
    out += '/';
    if (isIndex_) {
      char digits[20];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, index_).ptr);
    } else {
      out += key_;
    }
  }

  const ContentPlace* parent_ = nullptr;
  const std::string* path_ = nullptr;
  std::string_view key_;
  size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace engine
