/*
 * Decides how two script values compare and how a value reads in messages. An operator's text goes
 * through parseCompareOp; compareValues then answers == and != through valuesEqual, contains by
 * substring search, and the orderings on numbers with the same tolerance. valuesEqual picks its
 * rule largely by the actual value's type, so the two sides are not interchangeable. describeValue
 * also serves equality: a reference matches a text when that is exactly what describeValue prints
 * for it.
 */
#include "app/compare.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "app/script_error.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace mechshift {

using engine::Value;

namespace {

// An absolute margin, not one that scales: 1000.00005 equals 1000, while 0.0002 differs from 0.
constexpr double kTolerance = 1e-4;

bool isEnum(const Value& v) {
  return v.type == Value::Type::Int && !v.text.empty();
}
bool isText(const Value& v) {
  return v.type == Value::Type::String || v.type == Value::Type::Name;
}
bool isVector(const Value& v) {
  return v.type == Value::Type::Vec3 || v.type == Value::Type::Vec4;
}
bool near(double a, double b) {
  return std::fabs(a - b) <= kTolerance;
}

// Vectors match on the numbers written: "1 2 3" against a colour leaves its alpha out.
bool vectorsEqual(const Value& actual, const Value& expected) {
  const std::vector<double> a = actual.numbers();
  const std::vector<double> e = expected.numbers();
  // A single number is no vector, and the expected side may not have more numbers than the actual
  // one: "1 2 3 4" fails against a Vec3.
  if (e.size() < 2 || e.size() > a.size()) return false;
  for (size_t i = 0; i < e.size(); ++i) {
    if (!near(a[i], e[i])) return false;
  }
  return true;
}

bool isAbsent(const Value& v) {
  return v.type == Value::Type::None || (v.type == Value::Type::Object && !v.object) ||
         (v.type == Value::Type::Component && !v.component);
}

bool referenceEqual(const Value& actual, const Value& expected) {
  if (isText(expected)) return describeValue(actual) == expected.text;
  if (expected.type == Value::Type::Object) return actual.object == expected.object;
  if (expected.type == Value::Type::Component) return actual.component == expected.component;
  return false;
}

}  // namespace

std::optional<CompareOp> parseCompareOp(std::string_view text) {
  static const std::pair<std::string_view, CompareOp> kOps[] = {
      {"==", CompareOp::Equal},         {"!=", CompareOp::NotEqual},
      {"<", CompareOp::Less},           {"<=", CompareOp::LessEqual},
      {">", CompareOp::Greater},        {">=", CompareOp::GreaterEqual},
      {"contains", CompareOp::Contains}};
  for (const auto& [name, op] : kOps) {
    if (name == text) return op;
  }
  return std::nullopt;
}

bool valuesEqual(const Value& actual, const Value& expected) {
  // Settled before the other rules so that none matches a null object or component reference, but
  // not 0 or false.
  if (expected.type == Value::Type::None || actual.type == Value::Type::None) {
    return isAbsent(actual) && isAbsent(expected);
  }
  // An enum is matched by its name here; against a number it falls through to the next rule.
  if (isEnum(actual) && isText(expected)) return actual.text == expected.text;
  if (actual.isNumber() && expected.isNumber()) return near(actual.asNumber(), expected.asNumber());
  if (isVector(actual)) return vectorsEqual(actual, expected);
  if (actual.type == Value::Type::Object || actual.type == Value::Type::Component) {
    return referenceEqual(actual, expected);
  }
  if (actual.type == Value::Type::Bool) {
    return expected.type == Value::Type::Bool && actual.boolean == expected.boolean;
  }
  // A String and a Name with the same characters still differ here, since the types must match.
  return isText(actual) && expected.type == actual.type && actual.text == expected.text;
}

bool compareValues(const Value& actual, CompareOp op, const Value& expected) {
  switch (op) {
    case CompareOp::Equal:
      return valuesEqual(actual, expected);
    case CompareOp::NotEqual:
      return !valuesEqual(actual, expected);
    case CompareOp::Contains:
      if (actual.type != Value::Type::String || expected.type != Value::Type::String) {
        throw ScriptError("contains compares a text with a quoted text, or a list with an entry");
      }
      return actual.text.find(expected.text) != std::string::npos;
    default:
      break;
  }
  if (!actual.isNumber() || !expected.isNumber()) {
    throw ScriptError(fmt::format("{} and {} cannot be ordered: both must be numbers",
                                  describeValue(actual), describeValue(expected)));
  }
  const double a = actual.asNumber(), e = expected.asNumber();
  // Values within the tolerance count as equal for ordering: with 1.00005 and 1, > is false while
  // >= and <= are true.
  const bool equal = near(a, e);
  switch (op) {
    case CompareOp::Less:
      return a < e && !equal;
    case CompareOp::LessEqual:
      return a < e || equal;
    case CompareOp::Greater:
      return a > e && !equal;
    default:
      return a > e || equal;
  }
}

std::string describeValue(const Value& value) {
  if (isEnum(value)) return fmt::format("{} ({})", value.text, value.integer);
  // Templates are named as scene files name them.
  if (value.type == Value::Type::Object && value.object && value.object->isTemplate()) {
    // Swaps the path's first character for @, so /Robot/Arm prints as @Robot/Arm; substr(1) would
    // throw on an empty path.
    return "@" + value.object->path().substr(1);
  }
  return value.describe();
}

}  // namespace mechshift
