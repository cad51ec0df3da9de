#pragma once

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
    appendTo(out);
    return out;
  }

 private:
  void appendTo(std::string& out) const {
    if (parent_ == nullptr) {
      if (path_ != nullptr) out += *path_;
      return;
    }
    parent_->appendTo(out);
    out += '/';
    if (isIndex_) {
      out += std::to_string(index_);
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
