/*
 * Builds, parses and prints the loosely typed Value. Each factory sets the type tag and the one
 * member that belongs to it, leaving the rest at their defaults, so readers must check the tag
 * first. numbers() and describe() both branch on that tag.
 */
#include "engine/reflect/value.h"

#include <sstream>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type.h"

namespace engine {

Value Value::of(bool b) {
  Value v;
  v.type = Type::Bool;
  v.boolean = b;
  return v;
}
Value Value::of(int64_t i) {
  Value v;
  v.type = Type::Int;
  v.integer = i;
  return v;
}
Value Value::of(double d) {
  Value v;
  v.type = Type::Float;
  v.number = d;
  return v;
}
Value Value::of(std::string s) {
  Value v;
  v.type = Type::String;
  v.text = std::move(s);
  return v;
}
Value Value::name(std::string s) {
  Value v = of(std::move(s));
  // Built as a String and then retagged: the text is the same, but describe prints it without
  // quotes.
  v.type = Type::Name;
  return v;
}
Value Value::of(glm::vec3 x) {
  Value v;
  v.type = Type::Vec3;
  // The w here is only filler; numbers() returns three entries for a Vec3.
  v.vector = glm::vec4(x, 0.0f);
  return v;
}
Value Value::of(glm::vec4 x) {
  Value v;
  v.type = Type::Vec4;
  v.vector = x;
  return v;
}
Value Value::of(SceneObject* o) {
  Value v;
  v.type = Type::Object;
  v.object = o;
  return v;
}
Value Value::of(Component* c) {
  Value v;
  v.type = Type::Component;
  v.component = c;
  return v;
}

namespace {
std::string formatNumber(double d) {
  std::string s = fmt::format("{:.6g}", d);
  // Six significant digits can round a tiny negative to "-0", and negative zero prints that way as
  // well; both are shown as plain 0.
  return s == "-0" ? "0" : s;
}
}  // namespace

std::vector<double> Value::numbers() const {
  if (type == Type::Vec3) return {vector.x, vector.y, vector.z};
  if (type == Type::Vec4) return {vector.x, vector.y, vector.z, vector.w};
  if (type != Type::String) return {};
  std::istringstream in(text);
  std::vector<double> out;
  double x;
  while (in >> x) out.push_back(x);
  // The loop also stops at text that is not a number. Unless the end was reached the whole result
  // is dropped, so "1;2" gives an empty list rather than just 1.
  if (!(in >> std::ws).eof()) return {};
  return out;
}

std::string Value::describe() const {
  switch (type) {
    case Type::None:
      return "none";
    case Type::Bool:
      return boolean ? "true" : "false";
    case Type::Int:
      return std::to_string(integer);
    case Type::Float:
      return formatNumber(number);
    case Type::String:
      return fmt::format("\"{}\"", text);
    case Type::Name:
      return text;
    case Type::Vec3:
      return fmt::format("\"{} {} {}\"", formatNumber(vector.x), formatNumber(vector.y),
                         formatNumber(vector.z));
    case Type::Vec4:
      return fmt::format("\"{} {} {} {}\"", formatNumber(vector.x), formatNumber(vector.y),
                         formatNumber(vector.z), formatNumber(vector.w));
    case Type::Object:
      return object ? object->path() : "none";
    case Type::Component:
      // Prints the object's path, a colon and the type name, with "?" when the component has no
      // type info. A reference that is gone prints as none.
      return component ? component->sceneObject().path() + ":" +
                             (component->typeInfo() ? component->typeInfo()->name : "?")
                       : "none";
  }
  return "?";
}

}  // namespace engine
