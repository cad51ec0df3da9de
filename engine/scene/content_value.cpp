/*
 * Gives one read-only view of a JSON value, whichever library parsed it: fast_ selects the
 * simdjson element, otherwise json_ points at the JSON library's value, and a null json_ counts as
 * null. The kind tests accept any value, while boolean(), integer(), number() and text() need the
 * matching kind to be checked first. members() lists an object's fields sorted by key, with the
 * last of repeated keys kept, so both readers give the same listing.
 */
#include "engine/scene/content_value.h"

#include <algorithm>

namespace engine {

namespace {

using Type = simdjson::dom::element_type;

const nlohmann::json& nullJson() {
  static const nlohmann::json kNull;
  return kNull;
}

}  // namespace

bool ContentValue::isNull() const {
  return fast_ ? element_.is_null() : json_ == nullptr || json_->is_null();
}
bool ContentValue::isBool() const {
  return fast_ ? element_.type() == Type::BOOL : json_ != nullptr && json_->is_boolean();
}
bool ContentValue::isNumber() const {
  return fast_ ? element_.is_number() : json_ != nullptr && json_->is_number();
}
bool ContentValue::isInteger() const {
  // The JSON library counts unsigned numbers as integers here too.
  if (!fast_) return json_ != nullptr && json_->is_number_integer();
  return element_.type() == Type::INT64 || element_.type() == Type::UINT64;
}
bool ContentValue::isBeyondInt64() const {
  // The fast reader keeps whole numbers as signed whenever they fit.
  if (fast_) return element_.type() == Type::UINT64;
  // This library stores a plain 5 as unsigned as well, so the type alone does not decide.
  // 9223372036854775807 still fits; 9223372036854775808 is beyond.
  return json_ != nullptr && json_->is_number_unsigned() &&
         json_->get<uint64_t>() > uint64_t(INT64_MAX);
}
bool ContentValue::isString() const {
  return fast_ ? element_.type() == Type::STRING : json_ != nullptr && json_->is_string();
}
bool ContentValue::isArray() const {
  return fast_ ? element_.type() == Type::ARRAY : json_ != nullptr && json_->is_array();
}
bool ContentValue::isObject() const {
  return fast_ ? element_.type() == Type::OBJECT : json_ != nullptr && json_->is_object();
}

// The names match the JSON library's type_name(), so messages read the same with either reader.
const char* ContentValue::kindName() const {
  if (!fast_) return (json_ == nullptr ? nullJson() : *json_).type_name();
  switch (element_.type()) {
    case Type::ARRAY:
      return "array";
    case Type::OBJECT:
      return "object";
    case Type::STRING:
      return "string";
    case Type::BOOL:
      return "boolean";
    case Type::NULL_VALUE:
      return "null";
    default:
      return "number";
  }
}

bool ContentValue::boolean() const {
  return fast_ ? bool(element_) : json_->get<bool>();
}
int64_t ContentValue::integer() const {
  return fast_ ? int64_t(element_) : json_->get<int64_t>();
}
// Whole numbers above 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double ContentValue::number() const {
  if (!fast_) return json_->get<double>();
  switch (element_.type()) {
    case Type::INT64:
      return double(int64_t(element_));
    case Type::UINT64:
      return double(uint64_t(element_));
    default:
      return double(element_);
  }
}
// The view points into the parsed document and is valid only as long as that is.
std::string_view ContentValue::text() const {
  return fast_ ? std::string_view(element_)
               : std::string_view(json_->get_ref<const std::string&>());
}

size_t ContentValue::size() const {
  if (!fast_) return json_ == nullptr ? 0 : json_->size();
  if (isArray()) return simdjson::dom::array(element_).size();
  if (isObject()) return simdjson::dom::object(element_).size();
  return 1;
}

std::optional<ContentValue> ContentValue::find(std::string_view key) const {
  if (!fast_) {
    if (json_ == nullptr || !json_->is_object()) return std::nullopt;
    const auto it = json_->find(key);
    if (it == json_->end()) return std::nullopt;
    return ContentValue(*it);
  }
  if (!isObject()) return std::nullopt;
  std::optional<ContentValue> found;
  // Runs to the end instead of stopping at the first match, so the last of repeated keys wins:
  // {"a":1,"a":2} gives 2 for "a", as in the JSON library.
  for (const auto field : simdjson::dom::object(element_)) {
    if (field.key == key) found = ContentValue(field.value);
  }
  return found;
}

ContentMembers ContentValue::members() const {
  ContentMembers members(isObject() ? size() : 0);
  if (!isObject()) return members;
  if (!fast_) {
    // The JSON library's objects are already sorted and free of repeats, so this path needs no
    // sorting.
    for (const auto& [key, value] : json_->items()) members.add(key, ContentValue(value));
    return members;
  }
  for (const auto field : simdjson::dom::object(element_)) {
    members.add(field.key, ContentValue(field.value));
  }
  members.sortKeepingLast();
  return members;
}

ContentMembers::ContentMembers(size_t count) {
  if (count > kInline) heap_.resize(count);
}

// Does not check for room: the count given to the constructor must cover every add.
void ContentMembers::add(std::string_view key, ContentValue value) {
  data()[size_++] = Member{key, value};
}

void ContentMembers::sortKeepingLast() {
  Member* first = data();
  Member* last = first + size_;
  const auto byKey = [](const Member& a, const Member& b) { return a.key < b.key; };
  // Stable, so that repeated keys keep the order they were written in.
  if (size_ <= 16) {
    for (Member* i = first + 1; i < last; ++i) {
      if (i[-1].key <= i->key) continue;  // often written in order already
      // Moves the member behind the last key not greater than its own, so equal keys stay in
      // order. For a, c, b, the search stops at c and the rotation gives a, b, c.
      std::rotate(std::upper_bound(first, i, *i, byKey), i, i + 1);
    }
  } else {
    std::stable_sort(first, last, byKey);
  }
  // Closes the gaps in place, keeping the last of each run of equal keys: a=1, a=2, b=3 becomes
  // a=2, b=3. kept never passes i, so no unread member is overwritten.
  size_t kept = 0;
  for (size_t i = 0; i < size_; ++i) {
    if (i + 1 < size_ && first[i].key == first[i + 1].key) continue;
    first[kept++] = first[i];
  }
  size_ = kept;
}

}  // namespace engine
