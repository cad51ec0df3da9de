#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

namespace engine {

class ContentMembers;

// A read-only view of one value of a parsed content file, whichever reader parsed it. Both
// readers look the same through it: an object's keys come sorted and the last of a repeated
// key wins, as the JSON library keeps them, so that a file means the same however it was read.
class ContentValue {
 public:
  ContentValue() = default;  // null
  explicit ContentValue(const nlohmann::json& value) : json_(&value) {}
  explicit ContentValue(simdjson::dom::element value) : element_(value), fast_(true) {}

  [[nodiscard]] bool isNull() const;
  [[nodiscard]] bool isBool() const;
  [[nodiscard]] bool isNumber() const;
  // A whole number, of any size the file could hold.
  [[nodiscard]] bool isInteger() const;
  // A whole number too large for int64_t: only its double reads it.
  [[nodiscard]] bool isBeyondInt64() const;
  [[nodiscard]] bool isString() const;
  [[nodiscard]] bool isArray() const;
  [[nodiscard]] bool isObject() const;
  // The kind as error messages name it: "object", "array", "string", "number", ...
  [[nodiscard]] const char* kindName() const;

  [[nodiscard]] bool boolean() const;
  [[nodiscard]] int64_t integer() const;
  [[nodiscard]] double number() const;
  [[nodiscard]] std::string_view text() const;

  // Elements of an array or members of an object.
  [[nodiscard]] size_t size() const;
  // The member of an object under that key (the last, when repeated).
  [[nodiscard]] std::optional<ContentValue> find(std::string_view key) const;
  [[nodiscard]] bool contains(std::string_view key) const { return find(key).has_value(); }
  // An object's members in key order, each key once.
  [[nodiscard]] ContentMembers members() const;

  // Calls f(index, element) for each element of an array, in order.
  template <class F>
  void forEachElement(F&& f) const;

 private:
  const nlohmann::json* json_ = nullptr;
  simdjson::dom::element element_;
  bool fast_ = false;
};

// An object's members as ContentValue::members() gives them; most objects of a scene file have
// a handful of keys, so those stay off the heap.
class ContentMembers {
 public:
  struct Member {
    std::string_view key;
    ContentValue value;
  };

  explicit ContentMembers(size_t count);
  void add(std::string_view key, ContentValue value);
  // Sorts by key; of a repeated key, the last one added stays.
  void sortKeepingLast();

  [[nodiscard]] const Member* begin() const { return data(); }
  [[nodiscard]] const Member* end() const { return data() + size_; }

 private:
  static constexpr size_t kInline = 8;
  [[nodiscard]] const Member* data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  Member* data() { return heap_.empty() ? inline_.data() : heap_.data(); }

  std::array<Member, kInline> inline_;
  std::vector<Member> heap_;
  size_t size_ = 0;
};

template <class F>
void ContentValue::forEachElement(F&& f) const {
  size_t index = 0;
  if (fast_) {
    for (simdjson::dom::element e : simdjson::dom::array(element_)) f(index++, ContentValue(e));
  } else {
    for (const nlohmann::json& e : *json_) f(index++, ContentValue(e));
  }
}

}  // namespace engine
