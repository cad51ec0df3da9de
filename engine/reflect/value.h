#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class Component;

// A loosely typed value: what scripts, scene event lists and bound operations pass around.
// Conversion to a field's own type happens in assign() with a clear error.
struct Value {
  enum class Type { None, Bool, Int, Float, String, Name, Vec3, Vec4, Object, Component };

  Type type = Type::None;
  bool boolean = false;
  int64_t integer = 0;
  double number = 0.0;
  std::string text;  // String and Name (a bare word: an enum value)
  glm::vec4 vector{0.0f};
  Ref<SceneObject> object;
  Ref<Component> component;

  static Value none() { return {}; }
  static Value of(bool b);
  static Value of(int64_t i);
  static Value of(int i) { return of(static_cast<int64_t>(i)); }
  static Value of(double d);
  static Value of(float f) { return of(static_cast<double>(f)); }
  static Value of(std::string s);
  static Value of(const char* s) { return of(std::string(s)); }
  static Value name(std::string s);
  static Value of(glm::vec3 v);
  static Value of(glm::vec4 v);
  static Value of(SceneObject* o);
  static Value of(Component* c);

  [[nodiscard]] bool isNumber() const { return type == Type::Int || type == Type::Float; }
  [[nodiscard]] double asNumber() const { return type == Type::Int ? double(integer) : number; }
  // The numbers of a vector value, or of a text such as "1 2 3"; empty when it is neither.
  [[nodiscard]] std::vector<double> numbers() const;
  // How a value prints in messages and inspectors: 12, 0.5, true, "text", "1 2 3", /Path.
  [[nodiscard]] std::string describe() const;
};

}  // namespace engine
